#pragma once
// A program folder "books" whose child program file is a stand-in, with its
// data folder "books/data" current and homeDataPath pointing there: the
// tests of child runs start the stand-in the way acctmain starts a child.
#include <optional>
#include <string>

#include "tests/support/temp_folder.h"

namespace fixture {

class StandInChildFolder {
 public:
  // standIn: the stand-in program's host path; programFile: the name it
  // takes in the program folder ("vobk.dat"). Takes the headless machine,
  // the no-company header and ExitWithError for a child that cannot start.
  StandInChildFolder(const TempFolder& root, const std::string& standIn, const char* programFile);
  ~StandInChildFolder();
  StandInChildFolder(const StandInChildFolder&) = delete;
  StandInChildFolder& operator=(const StandInChildFolder&) = delete;

 private:
  std::optional<ScopedCurrentDirectory> here_;
};

}  // namespace fixture
