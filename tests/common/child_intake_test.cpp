// The children's start: GLBFILE read from the current directory, as much of
// it as the child uses, and its working dates taken.
#include "common/child_intake.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "common/working_dates.h"
#include "tests/support/company_folder.h"
#include "tests/support/temp_folder.h"

using namespace common;

namespace {

// The same bytes are offered whole, cut to the head and cut inside it, because a reader that asks
// only for the head must accept a file that is too short for the whole.
TEST(ChildIntake, TakesThePartItReadsOrSaysWhyNot) {
  fixture::GlbContents contents;
  // The command code lies in the head, so it can be checked whichever part was asked for.
  contents.commandCode = 19;
  const std::vector<uint8_t> whole = EncodeGlbFile(fixture::MakeGlbFile(contents));
  struct Case {
    const char* what;
    std::optional<std::vector<uint8_t>> file;  // none: no "glbdat"
    GlbFilePart part;
    // Tells a missing file from one that was there but too short: the short cases fail with opened
    // still true.
    bool opened;
    const char* failure;  // null: taken
  };
  const std::vector<uint8_t> headOnly(whole.begin(), whole.begin() + kGlbHeadSize);
  const std::vector<uint8_t> cutInHead(whole.begin(), whole.begin() + 12);
  const Case cases[] = {
      {"whole", whole, GlbFilePart::kWhole, true, nullptr},
      {"head of a whole file", whole, GlbFilePart::kHead, true, nullptr},
      {"head alone", headOnly, GlbFilePart::kHead, true, nullptr},
      {"head alone, whole asked", headOnly, GlbFilePart::kWhole, true, "GLBFILE is too short"},
      {"cut inside the head", cutInHead, GlbFilePart::kHead, true, "GLBFILE is too short"},
      {"missing", std::nullopt, GlbFilePart::kHead, false, "No such file or directory"},
      {"missing, whole asked", std::nullopt, GlbFilePart::kWhole, false, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so no "glbdat" is left over from the case before.
    fixture::CompanyFolder folder;
    fixture::ScopedCurrentDirectory here(folder.Path());
    if (c.file) folder.WriteFile("glbdat", *c.file);
    // The working dates are shared by the program. Cleared here, they cannot pass the checks below
    // with values taken in an earlier case.
    periodStart = periodEnd = currentDate = PackedDate{};
    const GlbFileIntake intake = TakeChildGlbFile(c.part);
    EXPECT_EQ(intake.opened, c.opened);
    if (c.failure) {
      EXPECT_FALSE(intake.header.has_value());
      EXPECT_EQ(intake.failure, c.failure);
      EXPECT_FALSE(PackedDate::Differs(periodEnd, PackedDate{})) << "no dates from a header not taken";
      continue;
    }
    ASSERT_TRUE(intake.header.has_value()) << intake.failure;
    EXPECT_EQ(intake.header->commandCode, 19);
    EXPECT_FALSE(PackedDate::Differs(periodStart, contents.periodStart));
    EXPECT_FALSE(PackedDate::Differs(periodEnd, contents.periodEnd));
    EXPECT_FALSE(PackedDate::Differs(currentDate, contents.currentDate));
    // Asked for the head alone, the intake leaves the names empty even when the file holds them.
    const bool all = c.part == GlbFilePart::kWhole;
    EXPECT_EQ(intake.header->accountNames.size(), all ? 2u : 0u);
    EXPECT_EQ(intake.header->CompanyNameText(), all ? "Test Traders" : "");
  }
}

}  // namespace
