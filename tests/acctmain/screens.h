#pragma once
// Shared pieces of the acctmain screen tests: golden pictures and the
// scripts that reach the usual places.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/acctmain_drive.h"
#include "tests/support/golden_picture.h"
#include "tests/support/script_text.h"

namespace acctmain_test {

// Compares a snapshot with tests/acctmain/golden/NAME.png;
// ORVANTA_UPDATE_GOLDEN=1 writes it as the new golden picture.
inline std::string CompareWithGolden(const fixture::AcctmainRun& run, const std::string& name) {
  return fixture::CompareWithGoldenOf(run.Picture(name), "acctmain", name);
}

// Keys that type a text into the field that waits.
inline std::string Type(const std::string& text) { return fixture::TypeScript(text); }

using fixture::AcceptAndConfirmScript;
using fixture::CreateCompanyScript;

// Selects the only company and logs in as Asha.
inline std::string SelectScript(const std::string& password = "secret") {
  return "key s\nwait 1\nkey Enter\nwait 1\n" + fixture::LogInScript("Asha", password);
}

// A drive with one company, "Sunrise Traders" (number 1, books from
// 01-04-2024, security on, user "Asha" with password "secret").
class OneCompany : public ::testing::Test {
 protected:
  void SetUp() override {
    const fixture::AcctmainRun run =
        drive.Run(fixture::FirstStartScript() + CreateCompanyScript("Sunrise Traders", true) +
                  AcceptAndConfirmScript() + fixture::QuitScript());
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(drive.HasData("data1/cole.dat"));
  }
  // A later start with the company opened, then `script`, then the quit
  // from the main menu.
  fixture::AcctmainRun RunOpen(const std::string& script) const {
    return drive.Run(fixture::LaterStartScript() + SelectScript() + script + fixture::QuitScript());
  }
  fixture::AcctmainDrive drive;
};

}  // namespace acctmain_test
