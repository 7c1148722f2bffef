// acctmain's layers as tools/check-includes.sh holds them: the working state
// under the books, the books under the company side, and nothing that
// includes upwards. The tree itself keeps to them, and a back-include
// planted in a small tree of its own is named.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

struct CheckRun {
  int status = -1;
  std::string output;
};

CheckRun RunCheck(const std::string& script) {
  CheckRun run;
  FILE* pipe = popen(("bash '" + script + "' 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

const std::string kScript = std::string(ORVANTA_SOURCE_DIR) + "/tools/check-includes.sh";

TEST(IncludeLayers, TheTreeKeepsToThem) {
  const CheckRun run = RunCheck(kScript);
  EXPECT_EQ(run.status, 0) << run.output;
}

struct PlantedInclude {
  const char* file;
  const char* include;
  bool named;  // reported as wrong
};

class IncludeLayersPlanted : public testing::TestWithParam<PlantedInclude> {};

TEST_P(IncludeLayersPlanted, OnlyDownwardIncludesPass) {
  const PlantedInclude& c = GetParam();
  fixture::TempFolder tree("layers");
  tree.MakeFolder("tools");
  std::filesystem::copy_file(kScript, tree / "tools/check-includes.sh");
  for (const char* folder : {"acctmain/state", "acctmain/books", "acctmain/company", "acctmain/extra"})
    std::filesystem::create_directories(tree / folder);
  tree.WriteText(c.file, std::string("#include \"") + c.include + "\"\n");
  const CheckRun run = RunCheck(tree / "tools/check-includes.sh");
  EXPECT_EQ(run.status, c.named ? 1 : 0) << run.output;
  EXPECT_EQ(run.output.find(c.file) != std::string::npos, c.named) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IncludeLayersPlanted,
    testing::Values(PlantedInclude{"acctmain/books/menus.cpp", "acctmain/company/log_in.h", true},
                    PlantedInclude{"acctmain/state/working_state.cpp", "acctmain/books/books.h", true},
                    PlantedInclude{"acctmain/state/working_state.h", "acctmain/company/start_up.h", true},
                    PlantedInclude{"acctmain/books/menus.cpp", "vobk/posting_program.h", true},
                    // A folder of acctmain outside the layers has none to keep to.
                    PlantedInclude{"acctmain/extra/loose.h", "common/packed_date.h", true},
                    PlantedInclude{"acctmain/company/period.cpp", "acctmain/books/books.h", false},
                    PlantedInclude{"acctmain/books/status_panel.cpp", "acctmain/state/working_state.h", false},
                    PlantedInclude{"acctmain/main.cpp", "acctmain/company/start_up.h", false},
                    PlantedInclude{"acctmain/state/working_state.cpp", "widgets/screen_state.h", false}));

}  // namespace
