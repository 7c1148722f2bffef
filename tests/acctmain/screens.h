#pragma once
// Shared pieces of the acctmain screen tests: golden pictures and the
// scripts that reach the usual places.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/snapshot.h"
#include "tests/support/acctmain_drive.h"

namespace acctmain_test {

// Compares a snapshot with tests/acctmain/golden/NAME.png;
// ORVANTA_UPDATE_GOLDEN=1 writes it as the new golden picture.
inline std::string CompareWithGolden(const fixture::AcctmainRun& run, const std::string& name) {
  const std::string produced = run.Picture(name);
  const std::string golden = std::string(ORVANTA_SOURCE_DIR) + "/tests/acctmain/golden/" + name + ".png";
  const char* update = std::getenv("ORVANTA_UPDATE_GOLDEN");
  if (update && std::strcmp(update, "1") == 0) {
    std::filesystem::copy_file(produced, golden, std::filesystem::copy_options::overwrite_existing);
    return "";
  }
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  std::vector<uint32_t> a, b;
  if (!headless::ReadPng(produced, w1, h1, a)) return "no snapshot " + produced;
  if (!headless::ReadPng(golden, w2, h2, b)) return "no golden picture " + golden;
  if (w1 != w2 || h1 != h2) return "picture size differs from " + golden;
  int differing = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
  return differing ? std::to_string(differing) + " pixels differ from " + golden : "";
}

// Keys that type a text into the field that waits.
inline std::string Type(const std::string& text) { return "text " + text + "\n"; }

// The company creation screen filled in from the company menu: name, books
// from 01-04-2024, security on with one user and password.
inline std::string CreateCompanyScript(const std::string& name, bool security, const std::string& user = "Asha",
                                       const std::string& password = "secret", const std::string& repeat = "") {
  std::string s = "key c\nwait 1\n";
  s += Type(name) + "key Enter\n";           // Company Name
  s += "text 12 Main Road\nkey Enter\n";     // Address
  s += "text GST-1\nkey Enter\n";            // Tax Number
  s += "text 01-04-24\nkey Enter\n";         // Books Begin From
  s += "text Rs\nkey Enter\n";               // Currency Symbol
  s += security ? "key Enter\n" : "key Down\nkey Enter\n";  // Use Security: Yes / No.
  s += "wait 1\n";
  if (security) {
    s += Type(user) + "key Enter\n";
    s += Type(password) + "key Enter\n";
    s += Type(repeat.empty() ? password : repeat) + "key Enter\n";
    s += "wait 1\n";
  }
  return s;
}

// "  Accept" answered Yes, then fima's "Company Created Successfully!!!" box.
inline std::string AcceptAndConfirmScript() { return "key y\nwait 1\nkey Enter\nwait 1\n"; }

}  // namespace acctmain_test
