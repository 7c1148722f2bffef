#pragma once
// The virtual PC: one shared-memory segment holding everything that DOS, the
// BIOS and the adapters kept for the whole machine. The first program of a run
// creates it; every child it starts attaches to the same segment through the
// layer's own environment variable. Per-process state (current directory, open
// files) stays in the process.
#include <pthread.h>
#include <cstddef>
#include <cstdint>

namespace pc {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr int kKeyRingSize = 32;

enum class VideoMode : uint8_t { Text = 0, Graphics = 1 };
enum class FrontEnd : uint8_t { Window = 0, Headless = 1 };

struct TextCell {
  uint8_t character;
  uint8_t attribute;  // blink << 7 | background << 4 | foreground
};

struct ButtonEvents {
  uint16_t count;  // presses (or releases) since the last query
  int16_t x, y;    // where the last one happened
};

struct Machine {
  uint32_t magic;
  uint32_t version;
  pthread_mutex_t lock;  // process-shared; guards the input rings and counters
  FrontEnd frontEnd;
  uint8_t firstPid_unused[3];
  int32_t ownerPid;  // the program that created the machine

  // video
  VideoMode mode;
  uint8_t backgroundColour;  // what index 0 is shown as (palette index)
  uint8_t cursorVisible;     // text cursor shape: 0 hidden, 1 normal, 2 solid
  uint8_t reserved0;
  int16_t cursorColumn, cursorRow;  // 0-based absolute text cursor
  uint32_t frameSerial;             // bumped by every change the front end must show
  uint8_t framebuffer[kScreenHeight][kScreenWidth];
  TextCell text[kTextRows][kTextColumns];

  // keyboard: ring of BIOS key words (scan << 8 | character)
  uint16_t keys[kKeyRingSize];
  uint16_t keyHead, keyTail;
  uint16_t shiftState;

  // mouse
  uint8_t mouseInstalled;
  uint8_t pressesUnseen;     // buttons pressed that no state query has yet shown down (bit 0 left)
  int16_t mouseX, mouseY;    // pixels of the screen shown (text mode: 640 x 400, 8 x 16 cells)
  uint16_t mouseButtons;     // bit 0 left, bit 1 right
  int16_t mouseShowCounter;  // visible at 0; hide nests below it
  ButtonEvents presses[2];
  ButtonEvents releases[2];

  // speaker
  int32_t tone_hz;  // 0 when silent
  int64_t toneStart_ms;

  // clock
  uint8_t virtualClock;  // 1 in scripted runs
  uint8_t reserved2[7];
  int64_t virtual_ms;  // milliseconds since the epoch (local time), scripted runs

  // script position, shared by parent and children
  int32_t scriptLine;      // next line to run (0-based)
  int32_t scriptColumn;    // next character of a `text` line
  uint8_t scriptDone;      // script used up
  uint8_t pendingRelease;  // a click's release still to deliver (button + 1)
  uint8_t scripted;        // a headless run driven by a script file
  uint8_t traceRefused;    // the trace file could not be written (said once a run)
  uint8_t reserved3[4];
  int64_t waitUntil_ms;     // a script `wait` in progress until this virtual time, else 0
  int32_t heldPolls;        // polls that kept an event back while a key was unread
  int32_t buttonHoldPolls;  // polls still to pass before the event after a button change
  int32_t childGroup;       // process group of the run's children, 0 before the first
  int64_t offeredSince_ms;  // when a poll first found the next line and left it, else 0
  int32_t exhaustedPolls;   // empty polls since the script was used up
  int64_t exhaustedAt_ms;   // when the script was found used up
  int64_t origin_ms;        // clock at the start of the run: trace times count from it

  // standard-stream echo in graphics mode: a text cursor in pixels
  int16_t echoX, echoY;
  uint8_t reserved4[4];

  // input arriving from the window: idle polls sleep on inputSerial (a futex)
  uint32_t inputSerial;  // bumped by every key, pointer move and button change
  uint8_t pressesShown;  // of pressesUnseen, those a state query has answered down
  uint8_t reserved6[3];
  int64_t pressSeen_ms;  // when the front end saw the oldest unseen press
};

// Attaches to the machine of this run, creating it (and the front end) when
// this process is the first. Every program calls it first thing in main.
// `programName` is used for the trace ("run"/"end" lines) and messages.
// The first program opens the window when it links platform_window (the
// others run headless, with a note); a program whose drive folders cannot be
// used, or that starts outside its drive, ends with a message (status 1).
void Start(const char* programName);

// The machine; Start() must have run (it is called lazily if not).
Machine& Get();

// The machine when this process has one (Start has run), else nullptr.
Machine* Attached();

// Signals the process group of the run's children (the children the run
// started, theirs, and a printer command); async-signal-safe. Nothing when
// no child was started or the group has ended.
void SignalChildren(int signal);

// Marks the screen changed, so the front end presents it.
void Touch();

// Called by every poll of the keyboard or the mouse that found nothing
// waiting: releases the next scripted event (headless), advances virtual time,
// or (window) sleeps until the next input arrives, at most kIdleSleep_ms, so
// an idle loop costs almost nothing while keys, clicks and clocks stay on time.
// A loop that looks at the keyboard sleeps once a round, in its keyboard
// poll: its mouse polls (a panel asks once for each of its buttons) sleep
// only when the keyboard was not polled for a while. A sleep ends the
// program's look at a press it was shown after its release (mouse.h).
// Headless, a key line of the script is released only at a poll of the
// empty keyboard; every other line at any poll. Waits that are not polls
// of input (the banner's) count as mouse polls.
enum class IdleSource : uint8_t { Keyboard, Mouse };
void IdlePoll(IdleSource source);
constexpr int kIdleSleep_ms = 10;

// The window front end tells the idle polls (of every program of the run)
// that input arrived: they wake at once.
void NoteInput();

// True in a headless run (scripted or not).
bool IsHeadless();

// Appends one line to the trace file (when ORVANTA_TRACE is set), prefixed
// with the virtual time in milliseconds. Each process opens the file once,
// for appending; a file that cannot be written is said once a run on
// standard error, and the run goes on without its trace.
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same, stamped with a given clock time (clk::Now_ms) instead of now.
void TraceAt(int64_t clock_ms, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The trace line of a text drawn in graphics mode: `text X Y COLOUR "TEXT"`,
// with '"', '\\' and bytes outside printable ASCII escaped (\", \\, \xHH).
void TraceText(int x, int y, int colour, const char* text, std::size_t n);
// True when ORVANTA_TRACE names a trace file.
bool Tracing();

// Writes the screen now into the snapshot folder as NAME.png, in text mode
// also as the text dump NAME.txt (an absolute NAME is taken as it is).
bool Snapshot(const char* name);

// Ends the run (status 2, with a message) when a program waits for a key or a
// click after the script is used up.
[[noreturn]] void ScriptExhausted();
// True once a scripted run has no events left.
bool ScriptUsedUp();

// Shows what a program writes to its standard streams on the machine's screen
// at the cursor, as DOS did (graphics mode: white, the 8 x 16 font).
void EchoToScreen(const char* text, std::size_t n);

// The environment variable that passes the machine to the children (the
// layer's own, not for users).
constexpr const char* kMachineVariable = "ORVANTA_MACHINE";
constexpr uint32_t kMachineMagic = 0x4F52564Eu;  // "ORVN"
constexpr uint32_t kMachineVersion = 2;

// Holds the machine's process-shared lock for a scope (recursive, and robust
// against a holder that died).
class MachineLock {
 public:
  MachineLock();
  ~MachineLock();
  MachineLock(const MachineLock&) = delete;
  MachineLock& operator=(const MachineLock&) = delete;
};

}  // namespace pc
