#pragma once
// An installation on a drive of its own for fima's data commands: drive C:
// is a fresh folder holding the program folder "P" with stand-ins for the
// programs fima looks for, its data folder "P\data" and the company
// folders. fima runs the way acctmain runs it, from a chosen folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "common/company_list.h"
#include "common/company_record.h"
#include "common/glbfile.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace fimatest {

class Installation : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::UseHeadlessMachine();
    drive.MakeFolder("P/data");
    drive.WriteText("P/vobk.dat", "");
    drive.WriteText("P/rpto.dat", "");
  }

  // Host paths relative to the drive's folder.
  static std::string Company(int number) { return "P/data/data" + std::to_string(number); }
  static constexpr const char* kData = "P/data";
  static constexpr const char* kHome = "C:\\P\\DATA";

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
    std::vector<uint8_t> glb = common::EncodeGlbFile(common::NoCompanyGlbFile(code));
    drive.WriteFile(folder + "/glbdat", glb);
    drive.WriteFile(folder + "/prsc", request);
    fixture::RunOptions options;
    options.script = script;
    options.environment.push_back({"ORVANTA_DRIVE_C", drive.Path()});
    options.environment.push_back({"ORVANTA_SNAPSHOTS", drive.Path()});
    options.timeout_s = 60;
    return fixture::RunProgramIn(drive / folder, "fima.dat", options);
  }
  std::vector<uint8_t> Reply(const std::string& folder) const { return drive.ReadFile(folder + "/prsc"); }
  std::vector<uint8_t> File(const std::string& path) const { return drive.ReadFile(path); }
  std::string Text(const std::string& path) const {
    std::vector<uint8_t> bytes = drive.ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
  }

  fixture::TempFolder drive{"orvanta-fima"};
};

inline std::vector<uint8_t> Slot(const std::string& text, std::size_t size) {
  common::ByteWriter out;
  out.TextSlot(text.c_str(), size);
  return out.Data();
}

// A text of a reply at an offset, up to its NUL within `size` bytes.
inline std::string TextAt(const std::vector<uint8_t>& bytes, std::size_t offset, std::size_t size) {
  std::string text;
  for (std::size_t i = offset; i < offset + size && i < bytes.size() && bytes[i]; ++i)
    text.push_back(static_cast<char>(bytes[i]));
  return text;
}

}  // namespace fimatest
