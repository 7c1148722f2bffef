#include "platform/headless/script.h"

#include <limits.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kbd.h"
#include "platform/machine.h"
#include "platform/mouse.h"

namespace headless {
namespace {

// This process's copy of the script (built on first use: programs reach the
// platform from their global constructors).
std::vector<std::string>& Lines() {
  static std::vector<std::string> lines;
  return lines;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

// A '#' that begins a word ends the line as a comment ("click 10 20 # OK"),
// except in a `text` line, whose every character is a key, and as the name
// of the key itself (`key #`).
std::string WithoutComment(const std::string& command, const std::string& rest) {
  if (command == "text") return rest;
  size_t from = 0;
  if (command == "key")
    while (from < rest.size() && !Blank(rest[from])) ++from;
  for (size_t i = from; i < rest.size(); ++i)
    if (rest[i] == '#' && (i == 0 || Blank(rest[i - 1]))) return Trim(rest.substr(0, i));
  return rest;
}

// The command word and the rest of a line; comments and blank lines give "".
void Split(const std::string& raw, std::string& command, std::string& rest) {
  std::string line = Trim(raw);
  command.clear();
  rest.clear();
  if (line.empty() || line[0] == '#') return;
  size_t space = line.find_first_of(" \t");
  command = line.substr(0, space);
  if (space != std::string::npos) rest = line.substr(line.find_first_not_of(" \t", space));
  rest = WithoutComment(command, rest);
}

void Warn(int index, const std::string& line) {
  std::fprintf(stderr, "Orvanta: script line %d not understood: %s\n", index + 1, Trim(line).c_str());
}

bool ParseTime(const std::string& text, int64_t& ms) {
  struct tm t = {};
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour,
                  &t.tm_min, &t.tm_sec) != 6)
    return false;
  if (t.tm_mon < 1 || t.tm_mon > 12 || t.tm_mday < 1 || t.tm_mday > 31 || t.tm_hour > 23 ||
      t.tm_min > 59 || t.tm_sec > 60)
    return false;
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  ms = static_cast<int64_t>(timegm(&t)) * 1000;
  return true;
}

// Whether a word names the right button; anything else is an error.
bool ButtonOf(const std::string& word, int& button) {
  if (word.empty()) button = 0;
  else if (word == "right") button = 1;
  else if (word == "left") button = 0;
  else return false;
  return true;
}

// A mouse position of the script: pixels in graphics mode, 1-based cells in
// text mode (the front end's text screen has 8 x 16 cells).
void MoveMouse(pc::Machine& m, int x, int y) {
  if (m.mode == pc::VideoMode::Text) mouse::MoveTo((x - 1) * 8 + 4, (y - 1) * 16 + 8);
  else mouse::MoveTo(x, y);
}

// Runs the lines from the machine's position up to and including the next
// input event (or wait). Time and snapshot lines run on the way.
bool ReleaseNext(pc::Machine& m) {
  while (m.scriptLine >= 0 && size_t(m.scriptLine) < Lines().size()) {
    const std::string& raw = Lines()[m.scriptLine];
    int index = m.scriptLine;
    std::string command, rest;
    Split(raw, command, rest);
    if (command.empty()) {
      ++m.scriptLine;
      continue;
    }
    if (command == "text") {
      // The rest of the raw line, spaces kept, one key per poll.
      size_t start = raw.find("text") + 5;
      std::string body = start < raw.size() ? raw.substr(start) : "";
      while (!body.empty() && (body.back() == '\r' || body.back() == '\n')) body.pop_back();
      if (size_t(m.scriptColumn) >= body.size()) {
        m.scriptColumn = 0;
        ++m.scriptLine;
        continue;
      }
      char name[2] = {body[m.scriptColumn], '\0'};
      ++m.scriptColumn;
      if (size_t(m.scriptColumn) >= body.size()) {
        m.scriptColumn = 0;
        ++m.scriptLine;
      }
      uint16_t word = kbd::KeyWordFromName(name);
      if (word == 0) {
        Warn(index, raw);
        continue;
      }
      kbd::Push(word);
      return true;
    }
    ++m.scriptLine;
    if (command == "key") {
      uint16_t word = kbd::KeyWordFromName(rest.c_str());
      if (word == 0) {
        Warn(index, raw);
        continue;
      }
      kbd::Push(word);
      return true;
    }
    char word[16] = "";
    int x = 0, y = 0;
    if (command == "move") {
      if (std::sscanf(rest.c_str(), "%d %d", &x, &y) != 2) {
        Warn(index, raw);
        continue;
      }
      MoveMouse(m, x, y);
      return true;
    }
    if (command == "press" || command == "release") {
      int button = 0;
      std::sscanf(rest.c_str(), "%15s", word);
      if (!ButtonOf(word, button)) {
        Warn(index, raw);
        continue;
      }
      mouse::SetButton(button, command == "press");
      m.buttonHoldPolls = kButtonHoldPolls;
      return true;
    }
    if (command == "click") {
      int button = 0;
      int n = std::sscanf(rest.c_str(), "%d %d %15s", &x, &y, word);
      if (n < 2 || !ButtonOf(n == 3 ? word : "", button)) {
        Warn(index, raw);
        continue;
      }
      MoveMouse(m, x, y);
      mouse::SetButton(button, true);
      m.pendingRelease = uint8_t(button + 1);
      m.buttonHoldPolls = kButtonHoldPolls;
      return true;
    }
    if (command == "wait") {
      char* end = nullptr;
      double seconds = std::strtod(rest.c_str(), &end);
      if (end == rest.c_str() || seconds < 0) {
        Warn(index, raw);
        continue;
      }
      if (seconds > 0) m.waitUntilMs = m.virtualMs + static_cast<int64_t>(seconds * 1000 + 0.5);
      return true;
    }
    if (command == "time") {
      int64_t ms;
      if (!ParseTime(rest, ms)) Warn(index, raw);
      else m.virtualMs = ms;
      continue;
    }
    if (command == "snap") {
      if (rest.empty() || !pc::Snapshot(rest.c_str()))
        std::fprintf(stderr, "Orvanta: script line %d: snapshot \"%s\" not written\n", index + 1,
                     rest.c_str());
      continue;
    }
    Warn(index, raw);
  }
  m.scriptDone = 1;
  return false;
}

// Counts an empty poll once nothing is left; true when the run must end.
bool CountExhausted(pc::Machine& m) {
  int64_t now = m.virtualClock ? m.virtualMs : 0;
  if (m.exhaustedPolls == 0) m.exhaustedAtMs = now;
  ++m.exhaustedPolls;
  return m.exhaustedPolls > kExhaustedPollLimit || now - m.exhaustedAtMs >= kExhaustedTimeLimitMs;
}

int KeysWaiting(const pc::Machine& m) {
  return (m.keyTail - m.keyHead + pc::kKeyRingSize) % pc::kKeyRingSize;
}

}  // namespace

bool LoadScript(const char* path, bool restart) {
  std::ifstream file(path);
  bool readable = bool(file);
  Lines().clear();
  for (std::string line; std::getline(file, line);) Lines().push_back(line);
  if (!restart) return readable;
  pc::Machine& m = pc::Get();
  pc::MachineLock lock;
  char absolute[PATH_MAX];
  setenv("ORVANTA_SCRIPT", realpath(path, absolute) ? absolute : path, 1);
  m.scripted = 1;
  m.virtualClock = 1;
  m.virtualMs = kDefaultStartMs;
  m.scriptLine = 0;
  m.scriptColumn = 0;
  m.scriptDone = 0;
  m.pendingRelease = 0;
  m.waitUntilMs = 0;
  m.heldPolls = 0;
  m.buttonHoldPolls = 0;
  m.exhaustedPolls = 0;
  m.exhaustedAtMs = 0;
  // Leading `time` lines set the clock before the program first reads it.
  while (size_t(m.scriptLine) < Lines().size()) {
    std::string command, rest;
    Split(Lines()[m.scriptLine], command, rest);
    int64_t ms;
    if (command.empty()) {
      ++m.scriptLine;
    } else if (command == "time" && ParseTime(rest, ms)) {
      m.virtualMs = ms;
      ++m.scriptLine;
    } else {
      break;
    }
  }
  m.originMs = m.virtualMs;
  return readable;
}

void Poll() {
  pc::Machine& m = pc::Get();
  bool exhausted = false;
  {
    pc::MachineLock lock;
    if (!m.scripted) {
      exhausted = CountExhausted(m);
    } else {
      m.virtualMs += kPollStepMs;
      if (m.waitUntilMs) {
        if (m.virtualMs < m.waitUntilMs) {
          m.virtualMs = std::min<int64_t>(m.virtualMs + kWaitStepMs - kPollStepMs, m.waitUntilMs);
          return;
        }
        m.waitUntilMs = 0;
        return;
      }
      if (m.buttonHoldPolls > 0) {
        --m.buttonHoldPolls;
        return;
      }
      if (m.pendingRelease) {
        int button = m.pendingRelease - 1;
        m.pendingRelease = 0;
        mouse::SetButton(button, false);
        m.buttonHoldPolls = kButtonHoldPolls;
        return;
      }
      // A mouse poll while a key is still unread keeps the next event back,
      // so keys do not pile up ahead of the program (it flushes often).
      if (KeysWaiting(m) > 0 && m.heldPolls < kMaxHeldPolls) {
        ++m.heldPolls;
        return;
      }
      m.heldPolls = 0;
      if (!ReleaseNext(m)) exhausted = CountExhausted(m);
    }
  }
  if (exhausted) pc::ScriptExhausted();
}

bool ScriptUsedUp() {
  pc::Machine& m = pc::Get();
  if (m.frontEnd != pc::FrontEnd::Headless) return false;
  if (!m.scripted) return true;
  pc::MachineLock lock;
  if (m.waitUntilMs || m.pendingRelease) return false;
  for (size_t i = m.scriptLine; i < Lines().size(); ++i) {
    std::string command, rest;
    Split(Lines()[i], command, rest);
    if (command.empty() || (command == "text" && rest.empty())) continue;
    return false;
  }
  return true;
}

}  // namespace headless
