// The company record and the company list: layouts, the company form,
// the list's bounds and the number of a new company.
#include "common/company_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "common/company_list.h"
#include "common/password_form.h"
#include "platform/dos.h"
#include "tests/support/temp_folder.h"

using namespace common;

namespace {

// Fills in the form as a user would. The record comes by value, so the caller's copy stays as it
// was; count is the number of users it already has, 0 for a new company.
CompanyRecord Filled(const char* security, const char* user, const char* password, CompanyRecord record,
                     int16_t count) {
  // The values go by position, in the order of the form's fields; the last three are security,
  // user and password.
  const char* values[kCompanyFormValueCount] = {"Test Traders", "12 Main Road", "TX-1", "01-04-2003",
                                                "Rs",           security,       user,   password};
  FillCompanyRecord(record, values, count);
  return record;
}

TEST(CompanyRecord, LayoutIsFieldByField) {
  CompanyRecord record = CompanyRecord::Create();
  SetSlotText(record.booksBegin, "01-04-2003");
  // Slot 19 is used because its offset, 408 + 19 * 22 = 826, is right only if all user name slots
  // before it have their full 22 bytes.
  SetSlotText(record.userNames[19], "Last");
  // Two different bytes show the order: 0x02 at 881, then 0x01 at 882.
  record.userCount = 0x0102;
  record.flags = kUseSecurityFlag;
  std::vector<uint8_t> bytes = EncodeCompanyRecord(record);
  ASSERT_EQ(bytes.size(), kCompanyRecordSize);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "No Company Selected");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 172)), "01-04-2003");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 408 + 19 * 22)), "Last");
  EXPECT_EQ(bytes[881], 0x02);
  EXPECT_EQ(bytes[882], 0x01);
  EXPECT_EQ(bytes[883], 0x01);
}

TEST(CompanyRecord, DecodeKeepsEveryByte) {
  std::vector<uint8_t> bytes(kCompanyRecordSize);
  // Neighbouring bytes differ, so a field that was shifted, swapped or cleaned up after its NUL
  // would change the result. The first zero falls at offset 73, since 73 * 7 + 1 = 512, which is
  // past the name slot.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
  ByteReader in(bytes);
  CompanyRecord record = DecodeCompanyRecord(in);
  EXPECT_EQ(EncodeCompanyRecord(record), bytes);
  // A slot with no NUL reads as text no longer than the slot.
  EXPECT_EQ(SlotText(record.name).size(), kCompanyNameSize);
  record.userCount = 300;
  // The stored count may be anything, so loops over users need this bounded one: 300 gives
  // kMaxUsers and -4 gives 0.
  EXPECT_EQ(record.ValidUserCount(), kMaxUsers);
  record.userCount = -4;
  EXPECT_EQ(record.ValidUserCount(), 0);
}

TEST(FillCompanyRecord, NewCompanyWithAndWithoutSecurity) {
  CompanyRecord off = Filled("N", "", "", CompanyRecord::Create(), 0);
  EXPECT_EQ(off.userCount, 0);
  EXPECT_FALSE(off.UsesSecurity());
  for (const auto& slot : off.passwords) EXPECT_EQ(slot[0], '\0');

  CompanyRecord on = Filled("Y", "Ravi", "secret", CompanyRecord::Create(), 0);
  EXPECT_EQ(on.userCount, 1);
  EXPECT_TRUE(on.UsesSecurity());
  EXPECT_EQ(SlotText(on.userNames[0]), "Ravi");
  // Six letters are stored as ten characters, so the slot can't be compared with what was typed;
  // PasswordMatches does that, with the user's name as well.
  EXPECT_EQ(SlotText(on.passwords[0]).size(), 10u);
  EXPECT_EQ(PasswordMatches(on.passwords[0], "Ravi", "secret"), 1);
  EXPECT_EQ(SlotText(on.name), "Test Traders");
  EXPECT_EQ(SlotText(on.currency), "Rs");
}

TEST(FillCompanyRecord, AlteringKeepsTheOtherUsers) {
  CompanyRecord record = Filled("Y", "Ravi", "secret", CompanyRecord::Create(), 0);
  SetSlotText(record.userNames[1], "Asha");
  StorePassword(record.passwords[1], "Asha", "one");
  SetSlotText(record.userNames[2], "Mohan");
  StorePassword(record.passwords[2], "Mohan", "two");
  // The two users were written straight into their slots, so the count has to be raised by hand.
  record.userCount = 3;
  CompanyRecord before = record;

  CompanyRecord altered = Filled("Y", "Ravi", "secret", record, record.userCount);
  EXPECT_EQ(altered.userCount, 3);
  // The whole slot is compared, not just its text, because bytes behind the NUL must stay
  // unchanged too.
  EXPECT_EQ(std::memcmp(altered.passwords[1], before.passwords[1], kPasswordSlotSize), 0);
  EXPECT_EQ(std::memcmp(altered.userNames[2], before.userNames[2], kUserNameSize), 0);

  // Switching security off clears the flag but keeps the three users counted.
  CompanyRecord off = Filled("N", "Ravi", "secret", record, record.userCount);
  EXPECT_EQ(off.userCount, 3);
  EXPECT_FALSE(off.UsesSecurity());
}

TEST(CompanyList, LayoutAndNameCut) {
  CompanyList list = CompanyList::Create();
  const std::string longName(49, 'N');
  ASSERT_TRUE(list.Add(7, longName.c_str(), "01-04-2003"));
  // A name slot has 40 bytes, so 49 letters are cut to 39 and a NUL.
  EXPECT_EQ(std::string(list.names[0]), std::string(39, 'N'));
  ASSERT_TRUE(list.Update(0, "Short", "01-04-2004"));
  EXPECT_EQ(std::string(list.names[0]), "Short");
  EXPECT_EQ(list.numbers[0], 7);
  // The list holds one company, so index 1 is refused even though the array has room there.
  EXPECT_FALSE(list.Update(1, "None", "01-04-2004"));
  EXPECT_EQ(list.IndexOf(7), 0);
  EXPECT_EQ(list.IndexOf(8), -1);

  std::vector<uint8_t> bytes = EncodeCompanyList(list);
  ASSERT_EQ(bytes.size(), kCompanyListSize);
  EXPECT_EQ(bytes[0], 0xFF);  // current company -1
  EXPECT_EQ(bytes[1], 0xFF);
  EXPECT_EQ(bytes[2], 1);
  EXPECT_EQ(bytes[4], 7);
  // The offsets follow from 112 companies: numbers start at 4 and take 224 bytes, dates start at
  // 228 and take 11 bytes each, 1232 in all, so names start at 1460.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 228)), "01-04-2004");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 1460)), "Short");
}

TEST(CompanyList, RefusesA113thCompany) {
  CompanyList list = CompanyList::Create();
  for (int i = 1; i <= kCompanyCapacity; ++i) ASSERT_TRUE(list.Add(static_cast<int16_t>(i), "Co", "01-04-2003"));
  EXPECT_FALSE(list.Add(200, "One Too Many", "01-04-2003"));
  EXPECT_EQ(list.count, kCompanyCapacity);
  fixture::TempFolder data("orvanta-list");
  // A full list gives -1 instead of 113, so callers must check the number before making a folder
  // from it.
  EXPECT_EQ(NextCompanyNumber(list, dos::DosPathOfHost(data.Path())), -1);
}

TEST(CompanyList, DecodeRefusesWrongLengthsAndCounts) {
  CompanyList list = CompanyList::Create();
  list.Add(3, "Three", "01-04-2003");
  std::vector<uint8_t> good = EncodeCompanyList(list);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  // The length has to match exactly: one byte more is refused just like one byte less, and with a
  // different message from a bad count.
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  std::vector<uint8_t> shorter(good.begin(), good.end() - 1);
  std::vector<uint8_t> tooMany = good;
  // 113 is one more than the list can hold, and both count bytes 0xFF make -1. Either would send a
  // loop over the companies outside the arrays.
  tooMany[2] = 113;
  std::vector<uint8_t> negative = good;
  negative[2] = 0xFF;
  negative[3] = 0xFF;
  const char* wrongLength = "Company List File Has A Wrong Length";
  const char* damaged = "Company List File Is Damaged";
  for (const Case& c : {Case{"longer", longer, wrongLength}, Case{"shorter", shorter, wrongLength},
                        Case{"113", tooMany, damaged}, Case{"-1", negative, damaged}}) {
    EXPECT_EQ(DecodeCompanyList(c.bytes).Message(), c.message) << c.what;
  }
  const Result<CompanyList> read = DecodeCompanyList(good);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->count, 1);
  EXPECT_EQ(std::string(read->names[0]), "Three");
}

TEST(CompanyList, UnterminatedNamesComeBackTerminated) {
  std::vector<uint8_t> bytes = EncodeCompanyList(CompanyList::Create());
  bytes[2] = 1;
  // Fills the first name's 40 bytes. The decoder gives up the last letter for a NUL, so 39 come
  // back and the name can be used as a C string.
  for (std::size_t i = 1460; i < 1500; ++i) bytes[i] = 'A';
  const Result<CompanyList> read = DecodeCompanyList(bytes);
  ASSERT_TRUE(read);
  EXPECT_EQ(std::string(read->names[0]), std::string(39, 'A'));
}

TEST(NextCompanyNumber, OneAboveTheLargestSkippingExistingFolders) {
  fixture::TempFolder data("orvanta-next");
  CompanyList list = CompanyList::Create();
  EXPECT_EQ(NextCompanyNumber(list, dos::DosPathOfHost(data.Path())), 1);
  list.Add(2, "Two", "01-04-2003");
  list.Add(5, "Five", "01-04-2003");
  // The gap at 3 and 4 is not filled: the number is one above the largest, 5 + 1 = 6.
  EXPECT_EQ(NextCompanyNumber(list, dos::DosPathOfHost(data.Path())), 6);
  // A dropped company's folder stays on disk with its files: not reused.
  data.MakeFolder("data6");
  data.MakeFolder("data7");
  EXPECT_EQ(NextCompanyNumber(list, dos::DosPathOfHost(data.Path())), 8);
}

TEST(CompanyFiles, WriteKeepsTheTailOfALongerFileAndReadRefusesAShortOne) {
  fixture::TempFolder folder("orvanta-cole");
  // Five bytes longer than a record and filled with 0xEE, so what the write leaves alone can be
  // told from what it replaces.
  std::vector<uint8_t> old(kCompanyRecordSize + 5, 0xEE);
  folder.WriteFile("cole.dat", old);
  CompanyRecord record = CompanyRecord::Create();
  SetSlotText(record.name, "Kept Tail");
  ASSERT_TRUE(WriteCompanyFile(dos::DosPathOfHost(folder.Path()), record));
  std::vector<uint8_t> bytes = folder.ReadFile("cole.dat");
  ASSERT_EQ(bytes.size(), kCompanyRecordSize + 5);
  EXPECT_EQ(bytes.back(), 0xEE);
  // The read takes one record from the front and accepts the extra bytes, unlike the company list,
  // which refuses a longer file.
  const Result<CompanyRecord> read = ReadCompanyFile(dos::DosPathOfHost(folder.Path()));
  ASSERT_TRUE(read) << read.Message();
  EXPECT_EQ(SlotText(read->name), "Kept Tail");

  folder.WriteFile("cole.dat", std::vector<uint8_t>(100, 1));
  EXPECT_EQ(ReadCompanyFile(dos::DosPathOfHost(folder.Path())).Message(), "Company File Is Cut Short");
}

TEST(CompanyFiles, WritesThatFailCarryTheirMessages) {
  fixture::TempFolder folder("orvanta-cole");
  // The subfolder doesn't exist, and neither write creates it.
  const std::string nowhere = dos::DosPathOfHost(folder.Path()) + "\\gone";
  EXPECT_EQ(WriteCompanyFile(nowhere, CompanyRecord::Create()).Message(),
            "Error Company File Creation 138 No such file or directory");
  // The list's writer takes the complete file path, while the company's writer takes the folder
  // and adds cole.dat itself.
  EXPECT_EQ(WriteCompanyListFile(nowhere + "\\main.ppk", CompanyList::Create()).Message(),
            "Error: Company List Not Saved");
}

}  // namespace
