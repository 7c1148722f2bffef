// vobk's trial balance, profit and loss account and balance sheet on
// 10,000, 100,000 and 1,000,000 vouchers, side by side with hledger and
// ledger on the same vouchers and with `cat` of the entries file (both whole
// processes, in alternating rounds; medians).
// Prints wall time and peak memory of each run and the ratios; it never
// fails on timing.
//
//   vobk_reports_bench [sizes, comma-separated] (default 10000,100000,1000000)
//   VOBK_BENCH_TOOL_TIMEOUT_S  limit for one hledger or ledger run (default 120)
//   VOBK_BENCH_TOOL_MAX_MB     memory at which a tool run is stopped (default 4096)
//   VOBK_BENCH_ROUNDS          alternating rounds of cat and each report (default 5)
//   VOBK_BENCH_KEEP            keep the books of the last report run for a look
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/support/timed_spawn.h"
#include "common/byte_codec.h"
#include "common/glbfile.h"
#include "common/report_replies.h"
#include "generated_company.h"
#include "platform/machine.h"
#include "vobk/chart_block.h"

using namespace common;
using namespace vobk;

namespace {

struct Figures {
  double seconds = 0;
  double megabytes = 0;
  bool ok = false;
  bool timedOut = false;
};

// A tool that grows past this is stopped, so that the largest books do not
// take the machine's memory from everything else.
double maxMegabytes = 4096;

// Every run goes through the bench launcher (timed_spawn.h), so that its
// peak memory is its own.
Figures RunTimed(const std::string& folder, const std::vector<std::string>& argv, int timeout_s) {
  const bench::TimedRun run = bench::SpawnTimed(folder, argv, timeout_s, maxMegabytes);
  Figures f;
  f.seconds = run.ms / 1000.0;
  f.megabytes = run.peakMiB;
  f.ok = run.Ok();
  f.timedOut = run.stopped;
  return f;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string MakeFolder() {
  char pattern[] = "/tmp/vobk-reports-bench-XXXXXX";
  const char* path = mkdtemp(pattern);
  return path ? path : "";
}

void RemoveFolder(const std::string& folder) {
  for (const char* name : {"glbdat", "prsc", "ensif.dat", "acf.dat", "books.journal", "PLtmp2.ppk"})
    unlink((folder + "/" + name).c_str());
  rmdir(folder.c_str());
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a report's reply says: its rows and its total line; empty when it
// does not decode as the command's reply.
std::string Answer(int16_t command, const std::vector<uint8_t>& reply) {
  ByteReader in(reply);
  std::size_t rows = 0;
  std::string total;
  if (command == 20) {
    auto r = DecodeTrialBalance(in);
    if (!r) return "";
    rows = r->lines.size();
    total = r->totalLine;
  } else {
    auto r = command == 18 ? DecodeProfitAndLoss(in) : DecodeBalanceSheet(in, false);
    if (!r) return "";
    rows = r->lines.size();
    total = r->totalLine;
  }
  if (rows == 0) return "";
  while (total.find("  ") != std::string::npos) total.erase(total.find("  "), 1);
  return std::to_string(rows) + " rows, \"" + total + "\"";
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::vector<uint8_t> Request(const GeneratedCompany& company, int16_t command) {
  ByteWriter request;
  EncodeChartBlock(request, company.block);
  if (command == 19) {
    request.U8(0);
    request.F64(0);
    request.U8(0);
    request.U32(1);
  }
  return request.Data();
}

std::vector<uint8_t> GlbFileBytes(const GeneratedCompany& company, int16_t command) {
  GlbFile glb;
  glb.periodStart = {2003, 1, 4};
  glb.periodEnd = {2005, 31, 3};
  glb.currentDate = glb.periodEnd;
  glb.commandCode = command;
  glb.accountNames = company.accountNames;
  glb.SetBooksBegin("01-04-2003", 11);
  glb.SetCompanyName("Bench Traders", 14);
  return EncodeGlbFile(glb);
}

std::string Show(const Figures& f) {
  char text[64];
  if (f.timedOut) std::snprintf(text, sizeof text, "> %7.1f s (stopped: time or memory limit)", f.seconds);
  else std::snprintf(text, sizeof text, "%9.3f s %7.1f MB%s", f.seconds, f.megabytes, f.ok ? "" : " FAILED");
  return text;
}

std::string Ratio(const Figures& tool, const Figures& vobk) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%.1fx", tool.timedOut ? ">" : "", tool.seconds / std::max(vobk.seconds, 1e-6));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes = {10000, 100000, 1000000};
  if (argc > 1) {
    sizes.clear();
    for (char* p = std::strtok(argv[1], ","); p; p = std::strtok(nullptr, ",")) sizes.push_back(std::atoi(p));
  }
  const char* roundsText = std::getenv("VOBK_BENCH_ROUNDS");
  const int rounds = roundsText ? std::max(1, std::atoi(roundsText)) : 5;
  const char* limit = std::getenv("VOBK_BENCH_TOOL_TIMEOUT_S");
  const int toolTimeout = limit ? std::atoi(limit) : 120;
  const std::string vobk = std::string(ORVANTA_PROGRAM_DIR) + "/vobk.dat";
  if (const char* mb = std::getenv("VOBK_BENCH_TOOL_MAX_MB")) maxMegabytes = std::atof(mb);
  setenv("ORVANTA_FRONTEND", "headless", 1);
  // The bench's own machine, named in the environment: every vobk it
  // starts attaches to it, as the children of acctmain attach to its one.
  pc::Start("vobk_reports_bench");
  if (!bench::StartLauncher(BENCH_LAUNCHER)) {
    std::fprintf(stderr, "vobk_reports_bench: cannot start the launcher %s\n", BENCH_LAUNCHER);
    return 1;
  }
  const bool haveHledger = access("/usr/bin/hledger", X_OK) == 0, haveLedger = access("/usr/bin/ledger", X_OK) == 0;

  for (int size : sizes) {
    const std::string folder = MakeFolder();
    std::vector<uint8_t> requests[3];
    std::vector<uint8_t> glbFiles[3];
    const int16_t commands[3] = {20, 18, 19};
    {
      const GeneratedCompany company = GenerateCompany(2026, size, 200);
      WriteBytes(folder + "/ensif.dat", company.EntriesBytes());
      const std::string journal = company.Journal();
      WriteBytes(folder + "/books.journal", std::vector<uint8_t>(journal.begin(), journal.end()));
      for (int i = 0; i < 3; ++i) {
        requests[i] = Request(company, commands[i]);
        glbFiles[i] = GlbFileBytes(company, commands[i]);
      }
    }
    struct stat st {};
    stat((folder + "/ensif.dat").c_str(), &st);
    struct stat js {};
    stat((folder + "/books.journal").c_str(), &js);
    std::printf("\n%d vouchers (entries file %.1f MB, journal %.1f MB)\n", size, st.st_size / 1048576.0,
                js.st_size / 1048576.0);
    // One run first, so that every figure below sees the files in the cache.
    WriteBytes(folder + "/glbdat", glbFiles[0]);
    WriteBytes(folder + "/prsc", requests[0]);
    RunTimed(folder, {vobk}, 600);

    // Each report alternates with `cat` of the same file, both whole
    // processes; the figures are the medians.
    std::printf("  read: %s/ensif.dat, %lld bytes; %d alternating rounds against cat, medians\n", folder.c_str(),
                static_cast<long long>(st.st_size), rounds);
    struct Report {
      const char* name;
      int16_t command;
    };
    Figures reports[3];
    const Report list[3] = {{"vobk trial balance (20)", commands[0]},
                            {"vobk profit and loss (18)", commands[1]},
                            {"vobk balance sheet (19)", commands[2]}};
    for (int i = 0; i < 3; ++i) {
      std::vector<double> cat, runs;
      std::string answer;
      for (int round = 0; round < rounds; ++round) {
        cat.push_back(RunTimed(folder, {"/bin/cat", folder + "/ensif.dat"}, 600).seconds);
        WriteBytes(folder + "/glbdat", glbFiles[i]);
        WriteBytes(folder + "/prsc", requests[i]);
        const Figures f = RunTimed(folder, {vobk}, 600);
        runs.push_back(f.seconds);
        reports[i].megabytes = std::max(reports[i].megabytes, f.megabytes);
        reports[i].ok = round == 0 ? f.ok : reports[i].ok && f.ok;
        answer = Answer(commands[i], ReadBytes(folder + "/prsc"));
        if (answer.empty()) reports[i].ok = false;
      }
      reports[i].seconds = Median(runs);
      std::printf("  %-28s %s   %.2fx cat (%.1f ms)\n      answer: %s\n", list[i].name, Show(reports[i]).c_str(),
                  reports[i].seconds / std::max(Median(cat), 1e-9), Median(cat) * 1000,
                  answer.empty() ? "NO VALID REPLY" : answer.c_str());
    }
    const std::string journalPath = folder + "/books.journal";
    struct Tool {
      const char* name;
      bool present;
      std::vector<std::string> argv;
      int against;  // the vobk report it is set beside
    };
    const Tool tools[] = {
        {"hledger bal", haveHledger, {"/usr/bin/hledger", "-f", journalPath, "bal"}, 0},
        {"hledger bs", haveHledger, {"/usr/bin/hledger", "-f", journalPath, "bs"}, 2},
        {"ledger bal", haveLedger, {"/usr/bin/ledger", "-f", journalPath, "bal"}, 0},
    };
    for (const Tool& tool : tools) {
      if (!tool.present) {
        std::printf("  %-28s not installed\n", tool.name);
        continue;
      }
      const Figures f = RunTimed(folder, tool.argv, toolTimeout);
      std::printf("  %-28s %s   vobk %s faster (trial balance %s, P&L %s, balance sheet %s)\n", tool.name,
                  Show(f).c_str(), Ratio(f, reports[tool.against]).c_str(), Ratio(f, reports[0]).c_str(),
                  Ratio(f, reports[1]).c_str(), Ratio(f, reports[2]).c_str());
    }
    std::printf("  goal at 1,000,000: each report under 0.5 s and 50 MB, 40x faster than ledger\n");
    if (std::getenv("VOBK_BENCH_KEEP")) {
      // Ready for one more trial balance run by hand.
      WriteBytes(folder + "/glbdat", glbFiles[0]);
      WriteBytes(folder + "/prsc", requests[0]);
      std::printf("  files kept in %s, set for a trial balance\n", folder.c_str());
    } else RemoveFolder(folder);
  }
  return 0;
}
