/*
 * Checks the fixed-size records exchanged for backup, inspection and restore. Requests and replies
 * are laid out by hand as bytes, decoded, compared field by field and encoded again, so a layout
 * mistake shared by encoder and decoder still shows. A further test builds a restore reply from an
 * encoded company record and follows its bytes through the same codec. The last test hands
 * shortened records to the decoders and expects a refusal with the text that belongs to a request
 * or a reply.
 */
#include "common/backup_exchange.h"

#include <gtest/gtest.h>

#include "common/byte_codec.h"
#include "tests/common/hand_bytes.h"

using namespace common;
using codectest::Encoded;
using codectest::HandBytes;

namespace {

// At 78 characters this nearly fills the 80-byte tip field, with room left for the NUL.
const char* const kTip = "Tip:- If You Are Not Sure,Firstly Take A Backup At This Point And Than Restore";

TEST(BackupExchange, ReadsHandMadeRequestsAndWritesThemBack) {
  // The company number comes first, in two bytes with the low byte first: 3, 0 is 3. Two 80-byte
  // paths follow.
  const HandBytes backup = HandBytes().Raw({3, 0}).Text("C:\\ORVANTA\\data", 80).Text("c:\\data.bak", 80);
  ByteReader backupIn(backup.Bytes());
  Result<BackupRequest> backupRequest = DecodeBackupRequest(backupIn);
  // An ASSERT, because the fields below may only be read from a result that succeeded.
  ASSERT_TRUE(backupRequest.Ok());
  EXPECT_EQ(backupRequest->companyNumber, 3);
  EXPECT_EQ(backupRequest->homePath, "C:\\ORVANTA\\data");
  EXPECT_EQ(backupRequest->destination, "c:\\data.bak");
  EXPECT_EQ(Encoded(*backupRequest, &EncodeBackupRequest), backup.Bytes());

  // Here the number comes after the path, and it is signed: FF FF reads as -1.
  const HandBytes inspect = HandBytes().Text("A:\\SUNRISE.BAK", 80).Raw({0xFF, 0xFF});
  ByteReader inspectIn(inspect.Bytes());
  Result<InspectRequest> inspectRequest = DecodeInspectRequest(inspectIn);
  ASSERT_TRUE(inspectRequest.Ok());
  EXPECT_EQ(inspectRequest->source, "A:\\SUNRISE.BAK");
  EXPECT_EQ(inspectRequest->companyNumber, -1);  // none open
  EXPECT_EQ(Encoded(*inspectRequest, &EncodeInspectRequest), inspect.Bytes());

  const HandBytes restore = HandBytes().Text("C:\\ORVANTA\\data", 80).Text("A:\\SUNRISE.BAK", 80);
  ByteReader restoreIn(restore.Bytes());
  Result<RestoreRequest> restoreRequest = DecodeRestoreRequest(restoreIn);
  ASSERT_TRUE(restoreRequest.Ok());
  EXPECT_EQ(restoreRequest->homePath, "C:\\ORVANTA\\data");
  EXPECT_EQ(restoreRequest->source, "A:\\SUNRISE.BAK");
  EXPECT_EQ(Encoded(*restoreRequest, &EncodeRestoreRequest), restore.Bytes());
}

TEST(BackupExchange, ReadsHandMadeRepliesAndWritesThemBack) {
  const HandBytes backup = HandBytes().Text("Company Backed Successfully", 60);
  ByteReader backupIn(backup.Bytes());
  Result<BackupReply> backupReply = DecodeBackupReply(backupIn);
  ASSERT_TRUE(backupReply.Ok());
  EXPECT_EQ(backupReply->message, "Company Backed Successfully");
  EXPECT_EQ(Encoded(*backupReply, &EncodeBackupReply), backup.Bytes());

  // One byte of error flag, then the company number in two bytes: 9, 0 is 9.
  const HandBytes inspect =
      HandBytes().Raw({0, 9, 0}).Text("Restore To Sunrise Stores(9) Backed On 4-5-2026", 80).Text(kTip, 80);
  ByteReader inspectIn(inspect.Bytes());
  Result<InspectReply> inspectReply = DecodeInspectReply(inspectIn);
  ASSERT_TRUE(inspectReply.Ok());
  EXPECT_EQ(inspectReply->errorFlag, 0);
  EXPECT_EQ(inspectReply->companyNumber, 9);
  EXPECT_EQ(inspectReply->message, "Restore To Sunrise Stores(9) Backed On 4-5-2026");
  EXPECT_EQ(inspectReply->tip, kTip);
  EXPECT_EQ(Encoded(*inspectReply, &EncodeInspectReply), inspect.Bytes());

  // The name field and one byte more, the books-begin field, and a message
  // of 40 characters without its NUL.
  const std::string full(40, 'M');
  // The fields take 1 + 51 + 1 + 12 + 40 = 105 bytes. The name slot covers the 51 and the extra
  // byte, which is why the '1' turns up at name[51].
  const HandBytes restore =
      HandBytes().Raw({1}).Text("Sunrise Stores", 51).Raw({'1'}).Text("01-04-2025", 12).Text(full, 40);
  ByteReader restoreIn(restore.Bytes());
  Result<RestoreReply> restoreReply = DecodeRestoreReply(restoreIn);
  ASSERT_TRUE(restoreReply.Ok());
  EXPECT_EQ(restoreReply->newFolder, 1);
  EXPECT_EQ(SlotText(restoreReply->name), "Sunrise Stores");
  EXPECT_EQ(restoreReply->name[51], '1');
  EXPECT_EQ(SlotText(restoreReply->booksBegin), "01-04-2025");
  // With no NUL in the field, reading must stop at its end after 40 characters.
  EXPECT_EQ(SlotText(restoreReply->message), full);
  EXPECT_EQ(Encoded(*restoreReply, &EncodeRestoreReply), restore.Bytes());
}

// The reply is cut from the encoded record without tidying, so bytes behind a NUL and the byte
// after the name travel too.
TEST(RestoreReply, TakesTheRecordsFieldsByteForByte) {
  CompanyRecord record = CompanyRecord::Create();
  SetSlotText(record.name, "Sunrise Stores");
  record.name[40] = 'x';  // behind the NUL: sent as it lies
  SetSlotText(record.address, "7 Hill Street");
  SetSlotText(record.booksBegin, "01-04-2025");
  struct Case {
    std::string message;
    std::string shown;
  };
  // Five characters more than the 40-byte message field holds, so the second case must come back
  // cut to 40, without running over the end of the reply.
  const std::string longText(45, 'L');
  for (const Case& c : {Case{"Company Restored Successfully!!!", "Company Restored Successfully!!!"},
                        Case{longText, longText.substr(0, 40)}}) {
    const RestoreReply reply = RestoreReplyOf(0, EncodeCompanyRecord(record), c.message);
    const std::vector<uint8_t> bytes = Encoded(reply, &EncodeRestoreReply);
    // The size is asserted first because the next checks index straight into the bytes.
    ASSERT_EQ(bytes.size(), kRestoreReplySize);
    // The 1 skips the leading newFolder byte, so this is name[40].
    EXPECT_EQ(bytes[1 + 40], 'x');
    // The byte after the 51-byte name is the first of the address, the 7 of "7 Hill Street".
    EXPECT_EQ(bytes[1 + 51], '7');
    ByteReader in(bytes);
    Result<RestoreReply> back = DecodeRestoreReply(in);
    ASSERT_TRUE(back.Ok());
    // The 'x' at position 40 stays hidden, as the text ends at the NUL after 14 characters.
    EXPECT_EQ(SlotText(back->name), "Sunrise Stores");
    EXPECT_EQ(SlotText(back->booksBegin), "01-04-2025");
    EXPECT_EQ(SlotText(back->message), c.shown);
  }
}

TEST(BackupExchange, RefusesEveryCutRecord) {
  using codectest::ExpectCutsRefused;
  // Each call starts from a full encoded record and its expected size. Cut requests must give the
  // cut-short text, cut replies the no-answer text.
  ExpectCutsRefused(Encoded(BackupRequest{1, "C:\\data", "a.bak"}, &EncodeBackupRequest), 0, kBackupRequestSize,
                    &DecodeBackupRequest, kFimaRequestCutShortText);
  ExpectCutsRefused(Encoded(BackupReply{"Company Backed Successfully"}, &EncodeBackupReply), 0, kBackupReplySize,
                    &DecodeBackupReply, kFimaNoAnswerText);
  ExpectCutsRefused(Encoded(InspectRequest{"a.bak", 1}, &EncodeInspectRequest), 0, kInspectRequestSize,
                    &DecodeInspectRequest, kFimaRequestCutShortText);
  ExpectCutsRefused(Encoded(InspectReply{1, 2, "Error: Not Backup Of Current Company", kTip}, &EncodeInspectReply), 0,
                    kInspectReplySize, &DecodeInspectReply, kFimaNoAnswerText);
  ExpectCutsRefused(Encoded(RestoreRequest{"C:\\data", "a.bak"}, &EncodeRestoreRequest), 0, kRestoreRequestSize,
                    &DecodeRestoreRequest, kFimaRequestCutShortText);
  // An empty reply will do, since the record has the same size whatever its fields hold.
  ExpectCutsRefused(Encoded(RestoreReply{}, &EncodeRestoreReply), 0, kRestoreReplySize, &DecodeRestoreReply,
                    kFimaNoAnswerText);
}

}  // namespace
