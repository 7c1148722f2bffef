/*
 * Builds key scripts, runs the query program on the prepared folder and turns its trace into texts
 * that tests can search. The small script helpers add a settling wait after a key or click, so
 * their results can be joined in any order with +. Run takes the joined script, and its QueryRun
 * offers After, AtX and Drew for picking out what was drawn.
 */
#include "tests/query/query_fixture.h"

#include <cstdio>

#include "common/file_names.h"
#include "tests/support/program_run.h"
#include "tests/support/script_text.h"

using namespace common;

std::vector<Drawn> QueryRun::After(const std::string& marker) const {
  std::size_t from = 0;
  // The loop runs on after a match so that the last marker wins; a marker that is the very last
  // text gives an empty list.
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
  // Without this, a run that wrote no trace would be judged by the trace of the run before.
  std::remove((folder / ".trace").c_str());
  // An exchange file left by an earlier run or put there by the test is kept.
  if (!folder.Exists(fileNameTable[kExchangeFile])) folder.WriteRequest(exchangeBytes);
  fixture::RunOptions options;
  options.script = script;
  options.environment = {{"ORVANTA_TRACE", folder / ".trace"},
                         {"ORVANTA_SNAPSHOTS", folder.Path()},
                         {"ORVANTA_PRINTER", printer.empty() ? folder / ".printer" : printer}};
  options.addressSpaceLimit_bytes = addressSpaceLimit_bytes;
  const fixture::ProgramRun program = fixture::RunProgramIn(folder.Path(), "query.dat", options);
  QueryRun run;
  run.status = program.status;
  run.output = program.output;
  run.peakRss_kb = program.peakRss_kb;
  run.trace = fixture::ReadTextFile(folder / ".trace");
  run.texts = fixture::TracedTexts(run.trace);
  return run;
}

std::string QueryTest::Printed() const { return fixture::ReadTextFile(folder / ".printer"); }

VoucherSpec Voucher(uint32_t number, PackedDate date, int debit, double amount, int creditLines) {
  VoucherSpec voucher;
  voucher.number = number;
  voucher.date = date;
  voucher.lines.push_back(fixture::Debit(debit, amount));
  // The debit is split evenly: 100 over 4 credit lines gives 25 each. With 0 lines the loop does
  // not run, so nothing is divided by zero.
  for (int i = 0; i < creditLines; ++i) voucher.lines.push_back(fixture::Credit(0, amount / creditLines));
  return voucher;
}

std::string Click(int x, int y) { return fixture::ClickScript(x, y) + Settle(); }

std::string K(const std::string& name) { return "key " + name + "\n" + Settle(); }

std::string Type(const std::string& text) {
  std::string keys;
  // A blank would not survive as a key name in the script line, so it is sent as "Space".
  for (char c : text) keys += K(c == ' ' ? "Space" : std::string(1, c));
  return keys;
}

std::string PickOperator(int op) {
  std::string keys;
  for (int i = 0; i < op; ++i) keys += K("Down");
  return keys + K("Enter");
}
