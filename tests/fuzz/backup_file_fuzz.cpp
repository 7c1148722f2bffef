// A company backup file: decoded, then inspected (command 3) and restored
// (command 4) by fima's own commands from a file in the work folder into a
// home folder there.
#include <cstring>

#include "common/byte_codec.h"
#include "common/company_record.h"
#include "fima/backup.h"
#include "fima/backup_file.h"
#include "fima/frame.h"
#include "fima/restore.h"
#include "tests/fuzz/fuzz_support.h"

using namespace common;

namespace {

constexpr std::size_t kPathSlot = 80;

// Puts the request where the command run next reads it, so it must be called before each command.
void SendRequest(const std::vector<uint8_t>& request) { fuzz::OpenExchange(request.data(), request.size()); }

// Closes the exchange stream first, so that what the command wrote is in "prsc" before it is read
// back. A reply longer than n passes, a shorter one fails.
std::vector<uint8_t> Reply(std::size_t n) {
  exchangeStream.Close();
  std::vector<uint8_t> bytes = fuzz::ReadFile("prsc");
  FUZZ_CHECK(bytes.size() >= n);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::WorkFolder();
  // Taken once, on the first input, so a restore that ends in another folder fails the comparison
  // below instead of setting a new reference.
  static const std::string workFolder = dos::CurrentDirectory();
  std::vector<uint8_t> bytes(data, data + size);

  fima::BackupHeader header;
  fima::BackupCheck headerCheck = fima::DecodeBackupHeader(bytes, header);
  fima::CompanyBackup backup;
  fima::BackupCheck check = fima::DecodeCompanyBackup(bytes, backup);
  // Holds one way only: a header with the right magic may still belong to a backup that is not
  // whole.
  if (headerCheck == fima::BackupCheck::WrongMagic) FUZZ_CHECK(check == fima::BackupCheck::WrongMagic);
  if (check == fima::BackupCheck::Whole) {
    // Each part is kept as stored: the file comes back byte for byte.
    FUZZ_CHECK(backup.record.size() == kCompanyRecordSize);
    // Entries are 44-byte records: 88 bytes pass as two, 90 fail.
    FUZZ_CHECK(backup.entries.size() % 44 == 0);
    FUZZ_CHECK(fima::EncodeCompanyBackup(backup) == bytes);
  }

  fuzz::WriteFile("in.bak", bytes);
  {
    ByteWriter request;
    request.TextSlot("in.bak", kPathSlot);
    request.I16(header.companyNumber);
    SendRequest(request.Data());
    int status = fima::InspectBackup();
    std::vector<uint8_t> reply = Reply(fima::kInspectReplySize);
    // Checked both ways: refusing a whole backup fails just as accepting a damaged one does.
    FUZZ_CHECK((status == 0) == (check == fima::BackupCheck::Whole));
    FUZZ_CHECK(reply[0] == (status == 0 ? 0 : 1));
  }

  // Files left from an earlier input could otherwise satisfy the comparisons below.
  fuzz::Remove("home");
  fuzz::Remove("HOME");
  {
    ByteWriter request;
    request.TextSlot((workFolder + "\\home").c_str(), kPathSlot);
    request.TextSlot("in.bak", kPathSlot);
    dos::MakeDirectory("home");
    SendRequest(request.Data());
    int status = fima::RestoreCompany();
    Reply(fima::kRestoreReplySize);
    // Checked after a refused restore too, since the relative paths used from here on depend on
    // the current folder.
    FUZZ_CHECK(dos::CurrentDirectory() == workFolder);
    FUZZ_CHECK((status == 0) == (check == fima::BackupCheck::Whole));
    // For company number 3 the files are looked for in "home/data3/".
    if (status == 0) {
      // The company's four files are the backup's parts.
      const std::string folder = "home/data" + std::to_string(backup.header.companyNumber) + "/";
      FUZZ_CHECK(fuzz::ReadFile(folder + "cole.dat") == backup.record);
      FUZZ_CHECK(fuzz::ReadFile(folder + "acf.dat") == backup.accounts);
      FUZZ_CHECK(fuzz::ReadFile(folder + "grs.dat") == backup.groups);
      FUZZ_CHECK(fuzz::ReadFile(folder + "ensif.dat") == backup.entries);
    }
  }
  fuzz::Remove("home");
  return 0;
}
