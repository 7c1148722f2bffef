// A small program the platform tests start as a child, in one of a few roles:
//   exit N            ends with status N
//   kill              ends by a signal
//   args FILE A...    writes its arguments, one a line
//   printer FILE      copies its standard input to FILE (a printer command)
//   cwd FILE          writes the DOS current directory it starts in
//   parent DIR        a program on the machine that runs itself as `child`
//   child DIR         draws on its parent's screen and reads its keys
//   echo              writes to its standard streams in text mode
//   relative          changes directory on drive C:, then writes a file there
//                     and a page to the printer (relative settings)
//   start FILE        writes the front end it got, whether SDL is loaded in
//                     it, and the DOS current directory
//   keys N FILE       reads N keys, writes them and puts each in the trace
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/con.h"
#include "platform/dos.h"
#include "platform/gfx.h"
#include "platform/kbd.h"
#include "platform/machine.h"

namespace {

std::string self;

int Parent(const std::string& dir) {
  pc::Start("parent");
  std::ofstream out(dir + "/parent.txt");
  if (gfx::OpenGraphics() != 0) return 20;
  gfx::SetFillStyle(gfx::FillPattern::Solid, gfx::kRed);
  gfx::Bar(10, 10, 109, 59);
  std::vector<unsigned char> saved(gfx::ImageSize(0, 0, gfx::MaxX(), gfx::MaxY()));
  gfx::GetImage(0, 0, gfx::MaxX(), gfx::MaxY(), saved.data());

  int status = dos::RunProgram(self, {"child", dir});
  out << "status " << status << "\n";
  out << "graphics " << gfx::IsGraphicsMode() << "\n";
  out << "child-drawing " << gfx::GetPixel(250, 220) << "\n";
  gfx::PutImage(0, 0, saved.data(), gfx::PutMode::Copy);
  out << "restored " << gfx::GetPixel(250, 220) << " " << gfx::GetPixel(50, 30) << "\n";
  int first = kbd::ReadKey();
  int second = kbd::ReadKey();
  out << "keys " << first << " " << second << "\n";
  int enter = dos::WaitChar();
  out << "waitchar " << enter << " " << dos::WaitChar() << "\n";
  return 0;
}

int Child(const std::string& dir) {
  pc::Start("child");
  std::ofstream out(dir + "/child.txt");
  out << "graphics " << gfx::IsGraphicsMode() << "\n";
  out << "parent-drawing " << gfx::GetPixel(50, 30) << "\n";
  gfx::SetFillStyle(gfx::FillPattern::Solid, gfx::kGreen);
  gfx::Bar(200, 200, 299, 249);
  int first = kbd::ReadKey();
  int second = kbd::ReadKey();
  out << "keys " << first << " " << second << "\n";
  return 5;
}

int Echo() {
  pc::Start("echo");
  con::TextModeOn();
  con::ClrScr();
  dos::PrintOut("\nError: %d %s", 1260, "No such file or directory");
  dos::PrintErr("\nOn the error stream");
  pc::Snapshot("echo");
  return 0;
}

int Relative() {
  pc::Start("relative");
  if (dos::MakeDirectory("C:\\Books") != 0 || dos::ChangeDirectory("C:\\BOOKS") != 0) return 30;
  dos::File note;
  if (!note.Open("C:\\NOTE.TXT", dos::OpenMode::WriteTruncate) || !note.WriteText("note")) return 31;
  dos::File printer;
  if (!printer.Open("PRN", dos::OpenMode::WriteTruncate) || !printer.WriteText("page")) return 32;
  return 0;
}

// Whether a library of SDL is mapped into this process.
bool SdlLoaded() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find("libSDL") != std::string::npos) return true;
  return false;
}

int Start(const std::string& file) {
  pc::Start("start");
  std::ofstream out(file);
  out << (pc::IsHeadless() ? "headless" : "window") << "\n";
  out << "sdl " << (SdlLoaded() ? "loaded" : "not loaded") << "\n";
  out << dos::CurrentDirectory() << "\n";
  return 0;
}

int Keys(int count, const std::string& file) {
  pc::Start("keys");
  for (int i = 0; i < count; ++i) {
    const int key = kbd::ReadKey();
    pc::Trace("key %d", key);
    std::ofstream(file, std::ios::app) << key << "\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  self = argv[0];
  if (argc < 2) return 100;
  std::string role = argv[1];
  if (role == "exit" && argc == 3) return std::atoi(argv[2]);
  if (role == "kill") raise(SIGKILL);
  if (role == "args" && argc >= 3) {
    std::ofstream out(argv[2]);
    for (int i = 3; i < argc; ++i) out << argv[i] << "\n";
    return 0;
  }
  if (role == "printer" && argc == 3) {
    std::ofstream out(argv[2], std::ios::binary);
    char buffer[4096];
    ssize_t got;
    while ((got = read(0, buffer, sizeof(buffer))) > 0) out.write(buffer, got);
    return 0;
  }
  if (role == "cwd" && argc == 3) {
    std::ofstream out(argv[2]);
    out << dos::CurrentDirectory() << "\n";
    return 0;
  }
  if (role == "parent" && argc == 3) return Parent(argv[2]);
  if (role == "child" && argc == 3) return Child(argv[2]);
  if (role == "echo") return Echo();
  if (role == "relative") return Relative();
  if (role == "start" && argc == 3) return Start(argv[2]);
  if (role == "keys" && argc == 4) return Keys(std::atoi(argv[2]), argv[3]);
  return 101;
}
