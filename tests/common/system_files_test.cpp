// The one list of the system's own files, which no listing, print or
// backup may be written over: every name of it, in any folder and letter
// case, through a link too; names that only look alike are the user's.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <string>

#include "common/system_files.h"
#include "tests/support/temp_folder.h"

namespace {

using common::IsSystemFileName;

TEST(SystemFiles, EveryOwnNameIsRefusedInAnyFolderAndCase) {
  const char* own[] = {"rpto.dat",     "vobk.dat", "fima.dat",   "query.dat",  "grs.dat",    "acf.dat",
                       "ensif.dat",    "cole.dat", "prsc",       "glbdat",     "acctmain",   "acctmain.exe",
                       "main.ppk",     "ab01.dat", "Readme.TXT", "logo",       "PLtmp3.ppk", "PLtmp2.ppk",
                       "PAndLtmp.ppk", "tempfil3", "SRTFILE",    "SRTFILE2",   "srt23",      "srt126tm",
                       "srtspill",     "srtspil2", "ensif.jnl",  "orvanta.lck"};
  for (const char* name : own) {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& path :
         {std::string(name), upper, "..\\..\\" + std::string(name), "C:\\ORVANTA\\DATA\\DATA1\\" + upper,
          "a:" + std::string(name), "/tmp/x/" + std::string(name)})
      EXPECT_TRUE(IsSystemFileName(path)) << path;
    // The temporary of a save of one of them is no name for a print either.
    EXPECT_TRUE(IsSystemFileName("." + std::string(name) + ".Ab12cD")) << name;
  }
  for (const char* path : {"Report.txt", "ensif.da", "ensif.dat2", "ensif.dat.txt", "prsc2", "C:\\glbdat\\report",
                           "A:\\company.bak", ".ensif.dat.toolong", ""})
    EXPECT_FALSE(IsSystemFileName(path)) << path;
}

TEST(SystemFiles, ALinkToOneOfThemIsRefused) {
  fixture::TempFolder folder("orvanta-system-files");
  fixture::ScopedCurrentDirectory here(folder.Path());
  folder.WriteText("vobk.dat", "program");
  ASSERT_EQ(symlink((folder / "vobk.dat").c_str(), (folder / "mine.txt").c_str()), 0);
  EXPECT_TRUE(IsSystemFileName("mine.txt"));
  EXPECT_FALSE(IsSystemFileName("other.txt"));
}

}  // namespace
