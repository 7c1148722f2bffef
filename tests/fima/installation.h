#pragma once
// An installation on a drive of its own for fima's data commands: drive C:
// is a fresh folder holding the program folder "P" with stand-ins for the
// programs fima looks for, its data folder "P\data" and the company
// folders. fima runs the way acctmain runs it, from a chosen folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "common/company_list.h"
#include "common/company_record.h"
#include "common/glbfile.h"
#include "entries/entries_journal.h"
#include "tests/support/child_request.h"
#include "tests/support/installed_drive.h"
#include "tests/support/program_run.h"
#include "tests/support/reply_reader.h"
#include "tests/support/trace_text.h"

namespace fimatest {

class Installation : public ::testing::Test {
 protected:
  void SetUp() override { fixture::UseHeadlessMachine(); }

  // Host paths relative to the drive's folder.
  static std::string Company(int number) { return fixture::InstalledDrive::CompanyFolder(number); }
  static constexpr const char* kData = fixture::InstalledDrive::kDataFolder;
  static constexpr const char* kHome = fixture::InstalledDrive::kHome;

  // A company folder with its record; `name` goes into the record.
  common::CompanyRecord MakeCompany(int number, const char* name = "Test Traders") const {
    common::CompanyRecord record = common::CompanyRecord::Create();
    common::SetSlotText(record.name, name);
    common::SetSlotText(record.booksBegin, "01-04-2003");
    drive.MakeFolder(Company(number));
    drive.WriteFile(Company(number) + "/cole.dat", common::EncodeCompanyRecord(record));
    return record;
  }
  void WriteList(const common::CompanyList& list) const {
    drive.WriteFile(std::string(kData) + "/main.ppk", common::EncodeCompanyList(list));
  }

  // Runs command `code` with `request` as the exchange file, in `folder`
  // (relative to the drive), with scripted keys.
  fixture::ProgramRun Run(const std::string& folder, int16_t code, const std::vector<uint8_t>& request,
                          const std::string& script = {}) const {
    fixture::RunOptions options;
    options.script = script;
    options.environment.push_back({"ORVANTA_DRIVE_C", drive.Path()});
    options.environment.push_back({"ORVANTA_SNAPSHOTS", drive.Path()});
    options.timeout_s = 60;
    return fixture::RunWithRequest(drive / folder, "fima.dat", common::NoCompanyGlbFile(code), request, options);
  }
  // A rewrite in place that a crash cut short: the company's entries file
  // holds `replacement` at `id`, the undo journal beside it what was there.
  void CutARewriteShort(int number, int32_t id, const std::vector<uint8_t>& replacement) const {
    const std::string entriesPath = Company(number) + "/ensif.dat";
    std::vector<uint8_t> bytes = File(entriesPath);
    const auto at = bytes.begin() + id;
    const auto end = at + static_cast<std::ptrdiff_t>(replacement.size());
    entries::EntriesJournal journal{id, static_cast<int64_t>(bytes.size()), {at, end}};
    std::copy(replacement.begin(), replacement.end(), at);
    drive.WriteFile(entriesPath, bytes);
    drive.WriteFile(Company(number) + "/" + entries::kEntriesJournalName, entries::EncodeEntriesJournal(journal));
  }
  std::vector<uint8_t> Reply(const std::string& folder) const { return fixture::ReplyIn(drive / folder); }
  std::vector<uint8_t> File(const std::string& path) const { return drive.ReadFile(path); }
  std::string Text(const std::string& path) const { return fixture::ReadTextFile(drive / path); }

  // Stand-ins for the programs fima's start-up check looks for.
  fixture::InstalledDrive drive{"orvanta-fima", {}, {"vobk.dat", "rpto.dat"}};
};

inline std::vector<uint8_t> Slot(const std::string& text, std::size_t size) {
  return fixture::TextSlotBytes(text, size);
}

// A text of a reply at an offset, up to its NUL within `size` bytes.
using fixture::TextAt;

}  // namespace fimatest
