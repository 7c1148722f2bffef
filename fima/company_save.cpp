#include "fima/company_save.h"

#include <vector>

#include "common/company_list.h"
#include "common/company_record.h"
#include "common/date_text.h"
#include "common/file_names.h"
#include "entries/entry_record.h"
#include "fima/command_io.h"
#include "fima/frame.h"
#include "fima/temporary_files.h"
#include "platform/dos_folder.h"

using namespace common;
using namespace entries;

namespace fima {

uint8_t FindEntryBeforeDate(std::string& message, const PackedDate& date) {
  // A company without entries has nothing before any date.
  const Result<std::vector<uint8_t>> read = ReadFileIfThere(fileNameTable[kEntriesFile]);
  if (!read) {
    message = read.Message();
    return 1;
  }
  const std::vector<uint8_t>& bytes = *read;
  // A short tail left by a crash is no record.
  for (std::size_t at = 0; at + kEntryRecordSize <= bytes.size(); at += kEntryRecordSize) {
    EntryRecord record = DecodeEntryRecord(bytes.data() + at);
    if (record.IsDeleted()) continue;
    if (PackedDate::IsBefore(record.date, date)) {
      message =
          Format("Error: Entry Exists Earlier As On %d-%d-%d", record.date.day, record.date.month, record.date.year);
      return 1;
    }
  }
  return 0;
}

int CreateOrAlterCompany() {
  Result<CompanySaveRequest> request = ReadRequestRecord(kCompanySaveRequestSize, &DecodeCompanySaveRequest);
  if (!request.Ok()) return 1;
  const CompanyRecord& record = request->record;
  const int16_t number = request->companyNumber;
  const uint8_t createFlag = request->createFlag;
  const std::string& home = request->homePath;
  // A company number names a folder "data" and the number; a flag is 0 or 1.
  if (number < 0 || createFlag > 1 || home.empty()) return 1;
  // The slots hold 20 users: a record claiming more is no record.
  if (record.userCount < 0 || record.userCount > kMaxUsers) return 1;
  const bool create = createFlag == 1;

  const std::string remembered = CurrentFolder();
  const std::string folder = CompanyFolder(home, number);
  // A books-begin text of the wrong length stops the program here, before
  // anything is made.
  const PackedDate booksBegin = ParseDateText(SlotText(record.booksBegin).c_str());

  bool failed = false;
  std::string message = "No Error";
  if (create && dos::MakeDirectory(folder) != 0) {
    failed = true;
    message = Format("Dir Creation Error : %s", dos::LastErrorText());
  } else if (create && dos::SyncFolder(home) != 0) {
    // The new folder's name must reach the disk before the list names it.
    failed = true;
    message = Format("Dir Creation Error : %s", dos::LastErrorText());
  } else if (dos::ChangeDirectory(folder) != 0) {
    failed = true;
    message = Format("Error 038 %s", dos::LastErrorText());
  } else if (!create && (!RecoverEntriesOf(number, message) || FindEntryBeforeDate(message, booksBegin))) {
    failed = true;
  } else if (Result<> written = WriteCompanyFile("", record); !written) {  // clears a killed rewrite's temporaries too
    failed = true;
    message = written.Message();
  } else if (dos::ChangeDirectory(remembered) != 0) {
    failed = true;
    message = Format("Error 139 %s", dos::LastErrorText());
  } else {
    message = create ? "Company Created Successfully!!!" : "Company Altered Successfully!!!";
  }

  const CompanySaveReply reply{static_cast<uint8_t>(failed ? 1 : 0), message};
  bool written = WriteReplyRecord(reply, &EncodeCompanySaveReply);
  if (dos::ChangeDirectory(remembered) != 0) {
    dos::PrintErr("Error Changing Back: %s\n", dos::LastErrorText());
    dos::WaitChar();
  }
  return failed || !written ? 1 : 0;
}

}  // namespace fima
