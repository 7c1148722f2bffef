#include "platform/headless/script.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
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

// A line the script cannot run ends the run: going on would feed the program
// input the script's writer never meant.
[[noreturn]] void BadLine(int index, const std::string& line, const char* why) {
  std::fflush(stdout);
  std::fprintf(stderr, "Orvanta: script line %d %s: %s\n", index + 1, why, Trim(line).c_str());
  std::exit(2);
}

// "YYYY-MM-DD HH:MM:SS" as milliseconds of the virtual clock; false for a
// date or time that does not exist (2025-02-30, 24:00:00).
bool ParseTime(const std::string& text, int64_t& ms) {
  struct tm t = {};
  char rest = 0;
  // No field of a date or a time has more than four digits; a longer number
  // would overflow as it is read.
  std::size_t digits = 0;
  for (char c : text) {
    digits = c >= '0' && c <= '9' ? digits + 1 : 0;
    if (digits > 4) return false;
  }
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d %c", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min,
                  &t.tm_sec, &rest) != 6)
    return false;
  const struct tm asked = t;
  if (t.tm_year < 1970 || t.tm_year > 9999) return false;
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  const time_t seconds = timegm(&t);
  struct tm back = {};
  if (!gmtime_r(&seconds, &back)) return false;
  if (back.tm_year + 1900 != asked.tm_year || back.tm_mon + 1 != asked.tm_mon || back.tm_mday != asked.tm_mday ||
      back.tm_hour != asked.tm_hour || back.tm_min != asked.tm_min || back.tm_sec != asked.tm_sec)
    return false;
  ms = static_cast<int64_t>(seconds) * 1000;
  return true;
}

// The numbers of a `move` or `click` line: whole numbers a screen can hold
// (a larger one would overflow the position's arithmetic), then maybe a word.
constexpr long kLargestPosition = 100000;
bool ReadPosition(const std::string& rest, int& x, int& y, std::string& word) {
  const char* at = rest.c_str();
  int* const into[2] = {&x, &y};
  for (int* value : into) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(at, &end, 10);
    if (end == at || errno == ERANGE || v < -kLargestPosition || v > kLargestPosition) return false;
    *value = static_cast<int>(v);
    at = end;
  }
  while (*at == ' ' || *at == '\t') ++at;
  word = at;
  return true;
}

// A wait longer than this (about 31 years) is no wait a script means, and
// its milliseconds would overflow the virtual clock.
constexpr double kLongestWait_s = 1e9;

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

// One line of the script, read: what it does, or why it cannot be run.
struct Event {
  std::string command;  // "" for a blank line or a comment
  std::string text;     // a `text` line's characters; a `snap` line's name
  uint16_t key = 0;
  int x = 0, y = 0, button = 0;
  double seconds = 0;
  int64_t ms = 0;
};

// The characters of a `text` line: the rest of the raw line, spaces kept.
std::string TextBody(const std::string& raw) {
  size_t start = raw.find("text") + 5;
  std::string body = start < raw.size() ? raw.substr(start) : "";
  while (!body.empty() && (body.back() == '\r' || body.back() == '\n')) body.pop_back();
  return body;
}

uint16_t KeyOfCharacter(char c) {
  const char name[2] = {c, '\0'};
  return kbd::KeyWordFromName(name);
}

// Reads a line into `event`; nullptr when it can be run, else why not.
const char* ReadLine(const std::string& raw, Event& event) {
  std::string rest;
  Split(raw, event.command, rest);
  const std::string& command = event.command;
  char word[16] = "";
  if (command.empty()) return nullptr;
  if (command == "text") {
    event.text = TextBody(raw);
    for (char c : event.text)
      if (KeyOfCharacter(c) == 0) return "has a character that is no key";
    return nullptr;
  }
  if (command == "key") {
    event.key = kbd::KeyWordFromName(rest.c_str());
    return event.key == 0 ? "names no key" : nullptr;
  }
  std::string after;
  if (command == "move")
    return ReadPosition(rest, event.x, event.y, after) && after.empty() ? nullptr : "not understood";
  if (command == "press" || command == "release") {
    std::sscanf(rest.c_str(), "%15s", word);
    return ButtonOf(word, event.button) ? nullptr : "not understood";
  }
  if (command == "click")
    return ReadPosition(rest, event.x, event.y, after) && ButtonOf(after, event.button) ? nullptr : "not understood";
  if (command == "wait") {
    char* end = nullptr;
    event.seconds = std::strtod(rest.c_str(), &end);
    return end == rest.c_str() || !std::isfinite(event.seconds) || event.seconds < 0 || event.seconds > kLongestWait_s
               ? "not understood"
               : nullptr;
  }
  if (command == "time") return ParseTime(rest, event.ms) ? nullptr : "names no such date and time";
  if (command == "snap") {
    event.text = rest;
    return rest.empty() ? "names no snapshot" : nullptr;
  }
  return "not understood";
}

}  // namespace

const char* CheckScriptLine(const std::string& line) {
  Event event;
  return ReadLine(line, event);
}

namespace {

// Reads the line at `index`; a line that cannot be run ends the run.
Event LineAt(int index) {
  Event event;
  if (const char* why = ReadLine(Lines()[index], event)) BadLine(index, Lines()[index], why);
  return event;
}

// Says why a snapshot was not written: most often a snapshot folder that is
// not there.
void SnapshotFailed(int index, const std::string& name) {
  const int error = errno;
  const char* setting = std::getenv("ORVANTA_SNAPSHOTS");
  std::string folder = name[0] == '/' ? name.substr(0, name.rfind('/') + 1) : setting ? setting : ".";
  struct stat st;
  if (stat(folder.c_str(), &st) != 0)
    std::fprintf(stderr, "Orvanta: script line %d: snapshot \"%s\" not written: the snapshot folder %s: %s\n",
                 index + 1, name.c_str(), folder.c_str(), std::strerror(errno));
  else
    std::fprintf(stderr, "Orvanta: script line %d: snapshot \"%s\" not written in %s: %s\n", index + 1, name.c_str(),
                 folder.c_str(), std::strerror(error));
}

int KeysWaiting(const pc::Machine& m) { return (m.keyTail - m.keyHead + pc::kKeyRingSize) % pc::kKeyRingSize; }

enum class Release { Done, Left, UsedUp };

// Runs the lines from the machine's position up to and including the next
// input event (or wait). Time and snapshot lines run on the way. A key or a
// character of a `text` line is left for a poll of the empty keyboard: typed
// at a mouse poll, it would reach the screen still being left and be thrown
// away by the next screen's flush.
Release ReleaseNext(pc::Machine& m, pc::IdleSource poll) {
  while (m.scriptLine >= 0 && size_t(m.scriptLine) < Lines().size()) {
    const int index = m.scriptLine;
    const Event e = LineAt(index);
    const std::string& command = e.command;
    if (command.empty()) {
      ++m.scriptLine;
      continue;
    }
    const bool typed = command == "text" || command == "key";
    if (typed && (poll != pc::IdleSource::Keyboard || KeysWaiting(m) > 0)) {
      // An empty `text` line types nothing and passes at once.
      if (command != "text" || !e.text.empty()) return Release::Left;
    }
    if (command == "text") {
      // One key per poll.
      if (size_t(m.scriptColumn) >= e.text.size()) {
        m.scriptColumn = 0;
        ++m.scriptLine;
        continue;
      }
      const char c = e.text[m.scriptColumn];
      ++m.scriptColumn;
      if (size_t(m.scriptColumn) >= e.text.size()) {
        m.scriptColumn = 0;
        ++m.scriptLine;
      }
      kbd::Push(KeyOfCharacter(c));
      return Release::Done;
    }
    ++m.scriptLine;
    if (command == "key") {
      kbd::Push(e.key);
      return Release::Done;
    }
    if (command == "move") {
      MoveMouse(m, e.x, e.y);
      return Release::Done;
    }
    if (command == "press" || command == "release") {
      mouse::SetButton(e.button, command == "press");
      m.buttonHoldPolls = kButtonHoldPolls;
      return Release::Done;
    }
    if (command == "click") {
      MoveMouse(m, e.x, e.y);
      mouse::SetButton(e.button, true);
      m.pendingRelease = uint8_t(e.button + 1);
      m.buttonHoldPolls = kButtonHoldPolls;
      return Release::Done;
    }
    if (command == "wait") {
      if (e.seconds > 0) m.waitUntil_ms = m.virtual_ms + static_cast<int64_t>(e.seconds * 1000 + 0.5);
      return Release::Done;
    }
    if (command == "time") {
      // The trace counts the time that passed: a clock set back must not
      // make its times run backwards.
      if (e.ms < m.virtual_ms) m.origin_ms -= m.virtual_ms - e.ms;
      m.virtual_ms = e.ms;
      continue;
    }
    if (command == "snap" && !pc::Snapshot(e.text.c_str())) SnapshotFailed(index, e.text);
  }
  m.scriptDone = 1;
  return Release::UsedUp;
}

// A poll that left the next line: the first starts its clock; once the
// line has waited kNotTakenLimit_ms, the run ends naming it (nothing the
// program does will take it: a key while only the mouse is asked).
void LineLeft(pc::Machine& m) {
  if (m.offeredSince_ms == 0) {
    m.offeredSince_ms = m.virtual_ms;
    return;
  }
  if (m.virtual_ms - m.offeredSince_ms < kNotTakenLimit_ms) return;
  for (size_t index = size_t(m.scriptLine); index < Lines().size(); ++index) {
    std::string command, rest;
    Split(Lines()[index], command, rest);
    if (!command.empty()) BadLine(int(index), Lines()[index], "not taken within 10 s of virtual time");
  }
}

// Counts an empty poll once nothing is left; true when the run must end.
bool CountExhausted(pc::Machine& m) {
  int64_t now = m.virtualClock ? m.virtual_ms : 0;
  if (m.exhaustedPolls == 0) m.exhaustedAt_ms = now;
  ++m.exhaustedPolls;
  return m.exhaustedPolls > kExhaustedPollLimit || now - m.exhaustedAt_ms >= kExhaustedTimeLimit_ms;
}

}  // namespace

bool LoadScript(const char* path, bool restart) {
  std::ifstream file(path);
  bool readable = bool(file);
  Lines().clear();
  for (std::string line; std::getline(file, line);) Lines().push_back(line);
  if (!restart) return readable;
  // Every line is read once before the run starts, so a mistake late in the
  // script ends the run before the program does anything.
  for (size_t i = 0; i < Lines().size(); ++i) LineAt(int(i));
  pc::Machine& m = pc::Get();
  pc::MachineLock lock;
  char absolute[PATH_MAX];
  setenv("ORVANTA_SCRIPT", realpath(path, absolute) ? absolute : path, 1);
  m.scripted = 1;
  m.virtualClock = 1;
  m.virtual_ms = kDefaultStart_ms;
  m.scriptLine = 0;
  m.scriptColumn = 0;
  m.scriptDone = 0;
  m.pendingRelease = 0;
  m.waitUntil_ms = 0;
  m.heldPolls = 0;
  m.buttonHoldPolls = 0;
  m.exhaustedPolls = 0;
  m.exhaustedAt_ms = 0;
  m.offeredSince_ms = 0;
  // Leading `time` lines set the clock before the program first reads it.
  while (size_t(m.scriptLine) < Lines().size()) {
    const Event e = LineAt(m.scriptLine);
    if (e.command.empty()) {
      ++m.scriptLine;
    } else if (e.command == "time") {
      m.virtual_ms = e.ms;
      ++m.scriptLine;
    } else {
      break;
    }
  }
  m.origin_ms = m.virtual_ms;
  return readable;
}

void Poll(pc::IdleSource poll) {
  pc::Machine& m = pc::Get();
  bool exhausted = false;
  {
    pc::MachineLock lock;
    if (!m.scripted) {
      exhausted = CountExhausted(m);
    } else {
      m.virtual_ms += kPollStep_ms;
      if (m.waitUntil_ms) {
        if (m.virtual_ms < m.waitUntil_ms) {
          m.virtual_ms = std::min<int64_t>(m.virtual_ms + kWaitStep_ms - kPollStep_ms, m.waitUntil_ms);
          return;
        }
        m.waitUntil_ms = 0;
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
        LineLeft(m);
        return;
      }
      m.heldPolls = 0;
      switch (ReleaseNext(m, poll)) {
        case Release::Done: m.offeredSince_ms = 0; break;
        case Release::Left: LineLeft(m); break;
        case Release::UsedUp: exhausted = CountExhausted(m); break;
      }
    }
  }
  if (exhausted) pc::ScriptExhausted();
}

bool ScriptUsedUp() {
  pc::Machine& m = pc::Get();
  if (m.frontEnd != pc::FrontEnd::Headless) return false;
  if (!m.scripted) return true;
  pc::MachineLock lock;
  if (m.waitUntil_ms || m.pendingRelease) return false;
  for (size_t i = m.scriptLine; i < Lines().size(); ++i) {
    std::string command, rest;
    Split(Lines()[i], command, rest);
    if (command.empty() || (command == "text" && rest.empty())) continue;
    return false;
  }
  return true;
}

}  // namespace headless
