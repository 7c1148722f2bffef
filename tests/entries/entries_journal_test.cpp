// The undo journal of the entries file: what a change saves before it
// touches a live voucher, what the next program's recovery does with a
// journal that fits and with one that does not, and a change whose journal
// cannot be saved.
#include "entries/entries_journal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstring>

#include "entries/entries_writers.h"
#include "tests/entries/entries_fixture.h"

using namespace common;
using namespace entries;

namespace entriestest {
namespace {

const VoucherSpec kTwo = Voucher(Date(1, 5, 2003), 1, {Dr(3, 100), Cr(0, 100)});
const VoucherSpec kThree = Voucher(Date(2, 5, 2003), 2, {Dr(4, 50), Dr(5, 50), Cr(0, 100)});
const VoucherSpec kChanged = Voucher(Date(2, 5, 2003), 2, {Dr(4, 70), Dr(5, 30), Cr(0, 100)});
const VoucherSpec kLonger = Voucher(Date(2, 5, 2003), 2, {Dr(4, 25), Dr(5, 25), Dr(6, 50), Cr(0, 100)});

class EntriesJournalTest : public EntriesTest {
 protected:
  // The book kTwo, kThree; the journal of a change to kThree (at 88).
  std::vector<uint8_t> book = fixture::EntriesFileBytes({kTwo, kThree});
  EntriesJournal ForThree() const {
    EntriesJournal journal{88, static_cast<int64_t>(book.size()), {}};
    journal.records.assign(book.begin() + 88, book.end());
    return journal;
  }
  void Build(const VoucherSpec& voucher) {
    folder.WriteEntries({voucher});
    OpenEntries();
    LoadVoucherAt(entriesFile, list, 0);
    EntriesFileCursor::Destroy(&entriesFile, 0);
  }
};

TEST_F(EntriesJournalTest, EncodedFieldByFieldAndCheckedWhole) {
  const EntriesJournal journal = ForThree();
  const std::vector<uint8_t> bytes = EncodeEntriesJournal(journal);
  ASSERT_EQ(bytes.size(), kJournalHeadSize + 3 * 44 + kJournalChecksumSize);
  EXPECT_EQ(bytes[0], 88);                  // i32 id
  EXPECT_EQ(bytes[4], book.size() & 0xFF);  // i64 size before
  EXPECT_EQ(bytes[12], 3);                  // u16 record count
  EXPECT_TRUE(std::equal(journal.records.begin(), journal.records.end(), bytes.begin() + kJournalHeadSize));
  const Result<EntriesJournal> decoded = DecodeEntriesJournal(bytes);
  ASSERT_TRUE(decoded) << decoded.Message();
  EXPECT_EQ(decoded->voucherId, 88);
  EXPECT_EQ(decoded->sizeBefore, static_cast<int64_t>(book.size()));
  EXPECT_EQ(decoded->records, journal.records);
  for (std::size_t at : {std::size_t{0}, std::size_t{20}, bytes.size() - 1}) {
    std::vector<uint8_t> flipped = bytes;
    flipped[at] ^= 0x10;
    EXPECT_FALSE(DecodeEntriesJournal(flipped)) << "byte " << at;
  }
  EXPECT_FALSE(DecodeEntriesJournal(std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)));
}

// A rewrite or a replacement cut short anywhere, undone by the recovery:
// the file is the book as it was, and the journal is gone without a word.
TEST_F(EntriesJournalTest, AJournalThatFitsIsUndone) {
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  };
  std::vector<uint8_t> rewritten = fixture::EntriesFileBytes({kTwo, kChanged});
  std::vector<uint8_t> halfRewritten = book;
  std::copy(rewritten.begin() + 88, rewritten.begin() + 150, halfRewritten.begin() + 88);
  VoucherSpec deleted = kThree;
  deleted.deleted = true;
  std::vector<uint8_t> replaced = fixture::EntriesFileBytes({kTwo, deleted, kLonger});
  std::vector<uint8_t> appendedOnly = fixture::EntriesFileBytes({kTwo, kThree, kLonger});
  const Case cases[] = {
      {"nothing written yet", book},
      {"rewritten in place", rewritten},
      {"rewrite cut inside a record", halfRewritten},
      {"replaced: appended and marked", replaced},
      {"replaced: appended only", appendedOnly},
      {"replaced: append cut short", std::vector<uint8_t>(appendedOnly.begin(), appendedOnly.end() - 60)},
  };
  for (const Case& c : cases) {
    folder.WriteFile("ensif.dat", c.file);
    folder.WriteFile(kEntriesJournalName, EncodeEntriesJournal(ForThree()));
    const Result<std::string> recovered = RecoverEntriesJournal("Test Traders");
    ASSERT_TRUE(recovered) << c.what << ": " << recovered.Message();
    EXPECT_EQ(*recovered, "") << c.what;
    EXPECT_EQ(folder.Entries(), book) << c.what;
    EXPECT_FALSE(folder.Exists(kEntriesJournalName)) << c.what;
  }
}

// A journal that names no place in the file as it is: removed, the file
// untouched, the notice naming the company.
TEST_F(EntriesJournalTest, AJournalThatDoesNotFitIsRemovedAndSaidOnce) {
  struct Case {
    const char* what;
    std::vector<uint8_t> journal;
    bool entriesFile = true;
  };
  EntriesJournal offRecord = ForThree();
  offRecord.voucherId = 87;
  EntriesJournal pastTheEnd = ForThree();
  pastTheEnd.voucherId = 132;
  EntriesJournal longerThanTheFile = ForThree();
  longerThanTheFile.sizeBefore = static_cast<int64_t>(book.size()) + 44;
  std::vector<uint8_t> badChecksum = EncodeEntriesJournal(ForThree());
  badChecksum[kJournalHeadSize] ^= 1;
  const Case cases[] = {
      {"the checksum does not hold", badChecksum},
      {"cut short", std::vector<uint8_t>(badChecksum.begin(), badChecksum.begin() + 10)},
      {"an id inside a record", EncodeEntriesJournal(offRecord)},
      {"records beyond the old size", EncodeEntriesJournal(pastTheEnd)},
      {"the file shorter than the old size", EncodeEntriesJournal(longerThanTheFile)},
      {"no entries file", EncodeEntriesJournal(ForThree()), false},
  };
  for (const Case& c : cases) {
    folder.WriteFile("ensif.dat", book);
    if (!c.entriesFile) std::remove((folder / "ensif.dat").c_str());
    folder.WriteFile(kEntriesJournalName, c.journal);
    const Result<std::string> recovered = RecoverEntriesJournal("Test Traders");
    ASSERT_TRUE(recovered) << c.what << ": " << recovered.Message();
    EXPECT_EQ(*recovered, "Unfinished Change Of Company Test Traders Could Not Be Undone: Removed") << c.what;
    EXPECT_FALSE(folder.Exists(kEntriesJournalName)) << c.what;
    if (c.entriesFile) {
      EXPECT_EQ(folder.Entries(), book) << c.what;
    }
    EXPECT_EQ(folder.Exists("ensif.dat"), c.entriesFile) << c.what;
    const Result<std::string> again = RecoverEntriesJournal("Test Traders");
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, "") << c.what << ": said once";
  }
}

// The journal cannot be saved whole (a file may not grow past 100 bytes):
// the change stops before the entries file changes, and no journal stays.
TEST_F(EntriesJournalTest, AChangeWhoseJournalCannotBeSavedChangesNothing) {
  for (const VoucherSpec* change : {&kChanged, &kLonger}) {
    Build(*change);
    OpenBytes(book);
    const fixture::ForkedRun run = fixture::RunForked([this] {
      signal(SIGXFSZ, SIG_IGN);
      rlimit limit{100, 100};
      setrlimit(RLIMIT_FSIZE, &limit);
      const Result<int32_t> replaced = ReplaceVoucherAt(entriesFile, list, 88);
      std::exit(!replaced && replaced.Message().rfind("Can Not Save The Undo Journal", 0) == 0 ? 1 : 3);
    });
    EXPECT_EQ(run.status, 1) << change->lines.size() << " lines";
    EXPECT_EQ(FileBytes(), book);
    EXPECT_FALSE(folder.Exists(kEntriesJournalName));
    EntriesFileCursor::Destroy(&entriesFile, 0);
  }
}

// A change that is done leaves no journal behind.
TEST_F(EntriesJournalTest, ADoneChangeRemovesItsJournal) {
  Build(kLonger);
  OpenBytes(book);
  ASSERT_TRUE(ReplaceVoucherAt(entriesFile, list, 88));
  VoucherSpec deleted = kThree;
  deleted.deleted = true;
  EXPECT_EQ(FileBytes(), fixture::EntriesFileBytes({kTwo, deleted, kLonger}));
  EXPECT_FALSE(folder.Exists(kEntriesJournalName));
}

}  // namespace
}  // namespace entriestest
