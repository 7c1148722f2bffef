/*
 * Pins the header that a run hands to a child program in the file glbdat, and the messages for
 * damaged ones. Headers are built from the working dates, the account table or a company record,
 * encoded, then compared at literal offsets or decoded again. With N accounts the layout is 9
 * bytes of dates, 2 of count, 2 of command code, 42 per account name, 12 of books-begin text and
 * 35 of company name: 60 + 42 * N in all. Working dates and account table are globals that outlive
 * a test, so tests that check them set them first.
 */
#include "common/glbfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/byte_codec.h"
#include "common/chart_tables.h"
#include "common/company_record.h"
#include "common/working_dates.h"
#include "tests/support/company_folder.h"

using namespace common;

namespace {

PackedDate D(int day, int month, int year) { return fixture::Date(day, month, year); }

TEST(GlbFile, NoCompanyHeaderIs144Bytes) {
  // The header takes its dates from these globals, so they are set before it is built. With the
  // two accounts Cash and P&L A/C the size is 60 + 42 * 2 = 144.
  periodStart = D(1, 4, 2003);
  periodEnd = D(31, 3, 2004);
  currentDate = D(25, 12, 2003);
  std::vector<uint8_t> bytes = EncodeGlbFile(NoCompanyGlbFile(8));
  ASSERT_EQ(bytes.size(), 144u);
  // the three dates, N, the command code
  uint8_t date[3];
  EncodePackedDate(D(1, 4, 2003), date);
  EXPECT_EQ(0, std::memcmp(bytes.data() + 0, date, 3));
  EncodePackedDate(D(31, 3, 2004), date);
  EXPECT_EQ(0, std::memcmp(bytes.data() + 3, date, 3));
  EXPECT_EQ(bytes[6], 0xD3);
  EXPECT_EQ(bytes[7], 0x87);
  EXPECT_EQ(bytes[8], 0xCC);
  EXPECT_EQ(bytes[9], 2);
  EXPECT_EQ(bytes[10], 0);
  EXPECT_EQ(bytes[11], 8);
  EXPECT_EQ(bytes[12], 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 13), "Cash");
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 13 + 42), "P&L A/C");
  for (int i = 13 + 4; i < 13 + 42; ++i) EXPECT_EQ(bytes[i], 0) << i;
  // The slot starts behind both names, at 13 + 2 * 42 = 97, and is 12 bytes long, which puts the
  // company name at 109.
  for (int i = 97; i < 109; ++i) EXPECT_EQ(bytes[i], 0) << "books-begin slot " << i;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 109)), "No Company Selected");
  for (int i = 109 + 19; i < 144; ++i) EXPECT_EQ(bytes[i], 0) << i;
}

struct NameCase {
  std::size_t length;
  bool nulInside;
};

TEST(GlbFile, CompanyNameIsTheFirst35BytesOfItsSlot) {
  // A 34-character name leaves one NUL in the field. From 35 characters on the field is full and
  // has no terminator, so a reader has to stop by length and not by NUL.
  const NameCase cases[] = {{10, true}, {34, true}, {35, false}, {49, false}};
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.length);
    std::string name(c.length, 'N');
    char slot[51] = {};
    std::memcpy(slot, name.data(), name.size());
    GlbFile glb;
    glb.accountNames = {"Cash"};
    glb.SetCompanyName(slot, sizeof slot);
    std::vector<uint8_t> bytes = EncodeGlbFile(glb);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(GlbFileSize(1)));
    const uint8_t* field = bytes.data() + 25 + 42;
    bool nul = std::memchr(field, 0, 35) != nullptr;
    EXPECT_EQ(nul, c.nulInside);
    EXPECT_EQ(0, std::memcmp(field, slot, 35));
    EXPECT_EQ(glb.CompanyNameText(), name.substr(0, 35));
  }
}

// A run in an open company: the header is built from the account table and
// the active company's record, whose slots go over byte for byte.
TEST(GlbFile, RunHeaderOfAnOpenCompany) {
  periodStart = D(1, 4, 2003);
  periodEnd = D(31, 3, 2004);
  currentDate = D(25, 12, 2003);
  ResetAccountTable();
  std::vector<double> openings(accountCapacity);
  // The reset table already holds Cash and P&L A/C, so Sales becomes the third account and the
  // header takes 60 + 42 * 3 = 186 bytes.
  ASSERT_TRUE(AddAccount("Sales", 5, "0", openings));
  CompanyRecord company = CompanyRecord::Create();
  SetSlotText(company.name, "Ten Chars!");
  company.name[20] = 'q';  // bytes behind the NUL within the first 35 go too
  company.name[40] = 'z';  // beyond the 35 bytes: dropped
  SetSlotText(company.booksBegin, "01-04-2002");
  // The text fills bytes 0 to 9 and its NUL is byte 10, so this last byte would be lost if the
  // slot were copied as a string.
  company.booksBegin[11] = 0x5A;  // the slot goes over unchanged
  std::vector<uint8_t> bytes = EncodeGlbFile(GlbFileOfRun(19, company));
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(GlbFileSize(3)));
  EXPECT_EQ(bytes[6], 0xD3);
  EXPECT_EQ(bytes[9] | bytes[10] << 8, 3);
  EXPECT_EQ(bytes[11] | bytes[12] << 8, 19);
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 13), "Cash");
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 13 + 42), "P&L A/C");
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 13 + 84), "Sales");
  const uint8_t* booksBegin = bytes.data() + 13 + 126;
  EXPECT_EQ(0, std::memcmp(booksBegin, company.booksBegin, 12));
  const uint8_t* name = bytes.data() + 25 + 126;
  EXPECT_EQ(0, std::memcmp(name, company.name, 35));
  EXPECT_EQ(name[20], 'q');
  // Takes Sales out of the shared table again for the tests that run later in this process.
  ResetAccountTable();
}

// A name slot keeps its last byte for the NUL: of the 60 characters 41 are stored, at indexes 0 to
// 40.
TEST(GlbFile, LongAccountNamesAreCutToTheirSlot) {
  GlbFile glb;
  glb.accountNames = {std::string(60, 'A')};
  std::vector<uint8_t> bytes = EncodeGlbFile(glb);
  EXPECT_EQ(bytes[13 + 40], 'A');
  EXPECT_EQ(bytes[13 + 41], 0);
}

TEST(GlbFile, RoundTrip) {
  fixture::GlbContents contents;
  contents.commandCode = 20;
  contents.accountNames = {"Cash", "P&L A/C", "Sales", "Rent"};
  GlbFile glb = fixture::MakeGlbFile(contents);
  const Result<GlbFile> decoded = DecodeGlbFile(EncodeGlbFile(glb));
  ASSERT_TRUE(decoded) << decoded.Message();
  const GlbFile& back = *decoded;
  EXPECT_EQ(back.commandCode, 20);
  EXPECT_EQ(back.accountNames, contents.accountNames);
  // This date and the company name below are not set in this test; they are the defaults of
  // GlbContents.
  EXPECT_EQ(back.BooksBeginText(), "01-04-2003");
  EXPECT_EQ(back.CompanyNameText(), "Test Traders");
  EXPECT_FALSE(PackedDate::Differs(back.currentDate, contents.currentDate));
  EXPECT_FALSE(PackedDate::Differs(back.periodEnd, contents.periodEnd));
}

TEST(GlbFile, AChildTakesItsDatesFromTheHeader) {
  fixture::GlbContents contents;
  contents.booksBegin = "01-04-2002";
  GlbFile glb = fixture::MakeGlbFile(contents);
  TakeWorkingDates(glb);
  EXPECT_FALSE(PackedDate::Differs(periodStart, contents.periodStart));
  EXPECT_FALSE(PackedDate::Differs(periodEnd, contents.periodEnd));
  EXPECT_FALSE(PackedDate::Differs(currentDate, contents.currentDate));
  ASSERT_TRUE(TakeBooksStartDate(glb));
  EXPECT_FALSE(PackedDate::Differs(booksStartDate, D(1, 4, 2002)));
  // The failed call has to leave booksStartDate alone, so the date taken from the header before is
  // still there afterwards.
  GlbFile noCompany = NoCompanyGlbFile(1);  // an empty books-begin slot
  EXPECT_FALSE(TakeBooksStartDate(noCompany));
  EXPECT_FALSE(PackedDate::Differs(booksStartDate, D(1, 4, 2002)));
}

TEST(GlbFile, DamagedHeadersAreRefused) {
  GlbFile glb;
  glb.accountNames = {"Cash", "P&L A/C"};
  std::vector<uint8_t> good = EncodeGlbFile(glb);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  std::vector<uint8_t> shortFile(good.begin(), good.end() - 1);
  std::vector<uint8_t> negative = good;
  // The count is a signed 16-bit number, low byte first, so FF FF reads as -1.
  negative[9] = 0xFF;
  negative[10] = 0xFF;
  std::vector<uint8_t> huge = good;
  // 4001 accounts would also need far more than the 144 bytes present, yet the count message is
  // expected: the range of the count is checked before the length of the file.
  huge[9] = 0xA1;  // 4001
  huge[10] = 0x0F;
  std::vector<uint8_t> moreThanThere = good;
  // Three is an allowed count, but it calls for 186 bytes where 144 are there, so this one fails
  // on length.
  moreThanThere[9] = 3;
  const char* tooShort = "GLBFILE is too short";
  const char* badCount = "GLBFILE holds a bad account count";
  const Case cases[] = {{"short", shortFile, tooShort},
                        {"negative count", negative, badCount},
                        {"count above capacity", huge, badCount},
                        {"count beyond the file", moreThanThere, tooShort},
                        {"empty", {}, tooShort}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeGlbFile(c.bytes).Message(), c.message);
  }
}

TEST(GlbFile, WrittenAndReadInTheCurrentDirectory) {
  fixture::CompanyFolder folder;
  // The file is opened by its bare name, so the test moves into its own folder first. Being
  // declared after the folder, this object is destroyed before it.
  fixture::ScopedCurrentDirectory here(folder.Path());
  GlbFile glb = NoCompanyGlbFile(3);
  ASSERT_TRUE(WriteGlbFile(glb));
  EXPECT_EQ(folder.ReadFile("glbdat").size(), 144u);
  const Result<GlbFile> back = ReadGlbFile();
  ASSERT_TRUE(back) << back.Message();
  EXPECT_EQ(back->commandCode, 3);
  EXPECT_EQ(back->CompanyNameText(), "No Company Selected");
}

TEST(GlbFile, MissingFileIsReportedWithTheSystemsText) {
  fixture::CompanyFolder folder;
  fixture::ScopedCurrentDirectory here(folder.Path());
  EXPECT_EQ(ReadGlbFile().Message(), "No such file or directory");
  // A folder under the file's name makes opening for writing fail whatever rights the user has.
  folder.MakeFolder("glbdat");
  EXPECT_EQ(WriteGlbFile(NoCompanyGlbFile(1)).Message(), "Is a directory");
}

}  // namespace

// The head alone, as fima and rpto read it: dates, count, then the code.
TEST(GlbFile, HeadFromHandMadeBytes) {
  std::vector<uint8_t> bytes(9, 0);                     // three zero dates
  bytes.insert(bytes.end(), {0x02, 0x00, 0x0A, 0x01});  // 2 accounts, command 266
  ByteReader in(bytes);
  const Result<GlbFileHead> head = DecodeGlbFileHead(in);
  ASSERT_TRUE(head.Ok());
  EXPECT_EQ(head->accountCount, 2);
  EXPECT_EQ(head->commandCode, 266);
  // The head decoder takes exactly 13 bytes and stops where the account names would begin.
  EXPECT_EQ(in.Remaining(), 0u);

  // Twelve bytes cut the command code in half, which must be refused and not read as a smaller
  // number.
  bytes.pop_back();
  ByteReader cut(bytes);
  EXPECT_EQ(DecodeGlbFileHead(cut).Message(), "GLBFILE is too short");
}
