#include "tests/query/query_fixture.h"

#include <cstdio>
#include <sstream>

#include "common/file_names.h"
#include "tests/support/program_run.h"

using namespace common;

std::vector<Drawn> QueryRun::After(const std::string& marker) const {
  std::size_t from = 0;
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (texts[i].text == marker) from = i + 1;
  return std::vector<Drawn>(texts.begin() + static_cast<std::ptrdiff_t>(from), texts.end());
}

std::vector<std::string> QueryRun::AtX(const std::vector<Drawn>& texts, int x) {
  std::vector<std::string> found;
  for (const Drawn& t : texts)
    if (t.x == x) found.push_back(t.text);
  return found;
}

bool QueryRun::Drew(const std::string& text) const {
  for (const Drawn& t : texts)
    if (t.text == text) return true;
  return false;
}

std::string Settle() {
  std::string lines;
  for (int i = 0; i < 12; ++i) lines += "wait 1\n";
  return lines;
}

QueryRun QueryTest::Run(const std::string& script) {
  folder.WriteGlbFile(glb);
  std::remove((folder / ".trace").c_str());
  if (!folder.Exists(fileNameTable[kExchangeFile])) folder.WriteRequest(exchangeBytes);
  fixture::RunOptions options;
  options.script = script;
  options.environment = {{"ORVANTA_TRACE", folder / ".trace"},
                         {"ORVANTA_SNAPSHOTS", folder.Path()},
                         {"ORVANTA_PRINTER", printer.empty() ? folder / ".printer" : printer}};
  const fixture::ProgramRun program = fixture::RunProgramIn(folder.Path(), "query.dat", options);
  QueryRun run;
  run.status = program.status;
  run.output = program.output;
  if (folder.Exists(".trace")) {
    const std::vector<uint8_t> bytes = folder.ReadFile(".trace");
    run.trace.assign(bytes.begin(), bytes.end());
  }
  std::istringstream in(run.trace);
  for (std::string line; std::getline(in, line);) {
    long long ms = 0;
    Drawn t{};
    int used = 0;
    if (std::sscanf(line.c_str(), "%lld text %d %d %d %n", &ms, &t.x, &t.y, &t.colour, &used) < 4 || used == 0)
      continue;
    const std::size_t open = line.find('"', static_cast<std::size_t>(used)), close = line.rfind('"');
    if (open == std::string::npos || close <= open) continue;
    t.text = line.substr(open + 1, close - open - 1);
    run.texts.push_back(t);
  }
  return run;
}

std::string QueryTest::Printed() const {
  if (!folder.Exists(".printer")) return "";
  const std::vector<uint8_t> bytes = folder.ReadFile(".printer");
  return std::string(bytes.begin(), bytes.end());
}

VoucherSpec Voucher(uint32_t number, PackedDate date, int debit, double amount, int creditLines) {
  VoucherSpec voucher;
  voucher.number = number;
  voucher.date = date;
  voucher.lines.push_back({false, debit, amount});
  for (int i = 0; i < creditLines; ++i) voucher.lines.push_back({true, 0, amount / creditLines});
  return voucher;
}

std::string Click(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\npress\nwait 1\nrelease\n" + Settle();
}

std::string K(const std::string& name) { return "key " + name + "\n" + Settle(); }

std::string Type(const std::string& text) {
  std::string keys;
  for (char c : text) keys += K(c == ' ' ? "Space" : std::string(1, c));
  return keys;
}

std::string PickOperator(int op) {
  std::string keys;
  for (int i = 0; i < op; ++i) keys += K("Down");
  return keys + K("Enter");
}
