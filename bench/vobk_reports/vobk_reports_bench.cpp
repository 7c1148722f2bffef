// vobk's trial balance, profit and loss account and balance sheet on
// 10,000, 100,000 and 1,000,000 vouchers, side by side with hledger and
// ledger on the same vouchers and with a plain read of the entries file.
// Prints wall time and peak memory of each run and the ratios; it never
// fails on timing.
//
//   vobk_reports_bench [sizes, comma-separated] (default 10000,100000,1000000)
//   VOBK_BENCH_TOOL_TIMEOUT_S  limit for one hledger or ledger run (default 120)
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "common/glbfile.h"
#include "generated_company.h"
#include "vobk/chart_block.h"

namespace {

struct Figures {
  double seconds = 0;
  double megabytes = 0;
  bool ok = false;
  bool timedOut = false;
};

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs a program in a folder with its output thrown away; wall time and peak resident memory.
Figures RunTimed(const std::string& folder, const std::vector<std::string>& argv, int timeout_s) {
  Figures f;
  const double start = Now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    if (chdir(folder.c_str()) != 0) _exit(126);
    setenv("ORVANTA_FRONTEND", "headless", 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  if (pid < 0) return f;
  int status = 0;
  rusage usage{};
  for (;;) {
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    if (Now() - start > timeout_s) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      f.timedOut = true;
      break;
    }
    usleep(2000);
  }
  f.seconds = Now() - start;
  f.megabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
  f.ok = !f.timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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

// A plain read of the entries file, 64 KB at a time.
Figures PlainRead(const std::string& path) {
  Figures f;
  const double start = Now();
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return f;
  std::vector<char> buffer(65536);
  uint64_t sum = 0;
  ssize_t n;
  while ((n = read(fd, buffer.data(), buffer.size())) > 0) sum += static_cast<unsigned char>(buffer[0]);
  close(fd);
  f.seconds = Now() - start;
  f.ok = sum != 1;  // keep the loop
  return f;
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

void WriteGlbFile(const std::string& folder, const GeneratedCompany& company, int16_t command) {
  GlbFile glb;
  glb.periodStart = {2003, 1, 4};
  glb.periodEnd = {2005, 31, 3};
  glb.currentDate = glb.periodEnd;
  glb.commandCode = command;
  glb.accountNames = company.accountNames;
  glb.SetBooksBegin("01-04-2003", 11);
  glb.SetCompanyName("Bench Traders", 14);
  WriteBytes(folder + "/glbdat", EncodeGlbFile(glb));
}

std::string Show(const Figures& f) {
  char text[64];
  if (f.timedOut)
    std::snprintf(text, sizeof text, "> %7.1f s (stopped)", f.seconds);
  else
    std::snprintf(text, sizeof text, "%9.3f s %7.1f MB%s", f.seconds, f.megabytes, f.ok ? "" : " FAILED");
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
  const char* limit = std::getenv("VOBK_BENCH_TOOL_TIMEOUT_S");
  const int toolTimeout = limit ? std::atoi(limit) : 120;
  const std::string vobk = std::string(ORVANTA_PROGRAM_DIR) + "/vobk.dat";
  const bool haveHledger = access("/usr/bin/hledger", X_OK) == 0, haveLedger = access("/usr/bin/ledger", X_OK) == 0;

  for (int size : sizes) {
    const std::string folder = MakeFolder();
    const GeneratedCompany company = GenerateCompany(2026, size, 200);
    WriteBytes(folder + "/ensif.dat", company.EntriesBytes());
    const std::string journal = company.Journal();
    WriteBytes(folder + "/books.journal", std::vector<uint8_t>(journal.begin(), journal.end()));
    struct stat st {};
    stat((folder + "/ensif.dat").c_str(), &st);
    std::printf("\n%d vouchers (entries file %.1f MB, journal %.1f MB)\n", size, st.st_size / 1048576.0,
                journal.size() / 1048576.0);

    const Figures read = PlainRead(folder + "/ensif.dat");
    std::printf("  %-28s %s\n", "plain read of ensif.dat", Show(read).c_str());
    struct Report {
      const char* name;
      int16_t command;
    };
    Figures reports[3];
    const Report list[3] = {{"vobk trial balance (20)", 20}, {"vobk profit and loss (18)", 18}, {"vobk balance sheet (19)", 19}};
    for (int i = 0; i < 3; ++i) {
      WriteGlbFile(folder, company, list[i].command);
      WriteBytes(folder + "/prsc", Request(company, list[i].command));
      reports[i] = RunTimed(folder, {vobk}, 600);
      std::printf("  %-28s %s   %.1fx a plain read\n", list[i].name, Show(reports[i]).c_str(),
                  reports[i].seconds / std::max(read.seconds, 1e-6));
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
    RemoveFolder(folder);
  }
  return 0;
}
