#include "tests/support/stand_in_child.h"

#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "common/child_run.h"
#include "common/exchange_file.h"
#include "common/exits.h"
#include "platform/dos.h"
#include "tests/support/program_hooks.h"

using namespace common;

namespace fixture {

StandInChildFolder::StandInChildFolder(const TempFolder& root, const std::string& standIn, const char* programFile) {
  UseHeadlessMachine();
  root.MakeFolder("books/data");
  std::filesystem::copy_file(standIn, root / (std::string("books/") + programFile));
  here_.emplace(root / "books/data");
  const std::string home = dos::DosPathOfHost(root / "books/data");
  // An equal length is refused too, for strcpy also writes the closing NUL.
  if (home.empty() || home.size() >= sizeof homeDataPath) throw std::runtime_error("no DOS path for " + home);
  std::strcpy(homeDataPath, home.c_str());
  UseGlbFileSource(&NoCompanyGlbFile);
  UseChildRunFatalError(&ExitWithError);
}

StandInChildFolder::~StandInChildFolder() {
  exchangeStream.Close();
  here_.reset();
  UseChildRunFatalError(&ExitWithError);
}

}  // namespace fixture
