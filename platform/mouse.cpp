#include "platform/mouse.h"

#include "platform/clock.h"
#include "platform/machine.h"

namespace mouse {
namespace {

constexpr int kTextScreenHeight = pc::kTextRows * 16;
// How long a press that no state query has shown yet stays shown: far longer
// than any poll of a program that looks at the mouse, short enough that a
// click made while nothing looked does not press a button of a later screen.
constexpr int64_t kUnseenPressKept_ms = 500;

// The last state reply of this program: a state query that finds it
// unchanged is an empty poll.
struct LastState {
  bool valid = false;
  uint16_t buttons = 0, x = 0, y = 0;
} lastState;

bool TextMode(const pc::Machine& m) { return m.mode == pc::VideoMode::Text; }

// Driver units of a shown pixel position: text mode counts 8 a cell.
uint16_t UnitsX(const pc::Machine& m, int x) { return uint16_t(TextMode(m) ? x / 8 * 8 : x); }
uint16_t UnitsY(const pc::Machine& m, int y) {
  if (!TextMode(m)) return uint16_t(y);
  // a pointer left below the text screen by graphics mode stays on its last row
  return uint16_t((y < kTextScreenHeight ? y : kTextScreenHeight - 1) / 16 * 8);
}

void Reset(pc::Machine& m, Registers& regs) {
  regs.ax = 0xFFFF;
  regs.bx = 2;
  m.mouseShowCounter = -1;
  m.mouseX = pc::kScreenWidth / 2;
  m.mouseY = int16_t(TextMode(m) ? kTextScreenHeight / 2 : pc::kScreenHeight / 2);
  for (int b = 0; b < 2; ++b) m.presses[b] = m.releases[b] = {0, 0, 0};
  m.pressesUnseen = m.pressesShown = 0;
  lastState.valid = false;
  pc::Touch();
}

// Press (or release) information of button BX; false when nothing happened.
bool Events(pc::Machine& m, Registers& regs, pc::ButtonEvents* events) {
  int button = regs.bx;
  regs.ax = m.mouseButtons;
  if (button < 0 || button > 1) {
    regs.bx = regs.cx = regs.dx = 0;
    return false;
  }
  pc::ButtonEvents& e = events[button];
  regs.bx = e.count;
  regs.cx = UnitsX(m, e.x);
  regs.dx = UnitsY(m, e.y);
  e.count = 0;
  return regs.bx != 0;
}

}  // namespace

void Interrupt(Registers& regs) {
  pc::Machine& m = pc::Get();
  bool idle = false;
  {
    pc::MachineLock lock;
    if (!m.mouseInstalled) {
      // No driver: the registers keep what was loaded. A program that waits
      // on the mouse alone still lets time (and the script) go on.
      idle = regs.ax == 3 || regs.ax == 5 || regs.ax == 6;
    } else {
      switch (regs.ax) {
        case 0: Reset(m, regs); break;
        case 1:
          if (m.mouseShowCounter < 0) ++m.mouseShowCounter;
          pc::Touch();
          break;
        case 2:
          if (m.mouseShowCounter > -32767) --m.mouseShowCounter;
          pc::Touch();
          break;
        case 3:
          regs.bx = m.mouseButtons;
          // A press let go before this query is shown down, to every look
          // of the program's round (each button of a panel looks).
          if (m.pressesUnseen != 0 && clk::Now_ms() - m.pressSeen_ms > kUnseenPressKept_ms) m.pressesUnseen = 0;
          regs.bx |= m.pressesUnseen;
          m.pressesShown = uint8_t(m.pressesShown | m.pressesUnseen);
          regs.cx = UnitsX(m, m.mouseX);
          regs.dx = UnitsY(m, m.mouseY);
          idle = lastState.valid && lastState.buttons == regs.bx && lastState.x == regs.cx && lastState.y == regs.dx;
          lastState = {true, regs.bx, regs.cx, regs.dx};
          break;
        case 5: idle = !Events(m, regs, m.presses); break;
        case 6: idle = !Events(m, regs, m.releases); break;
        default: break;
      }
    }
  }
  if (idle) pc::IdlePoll(pc::IdleSource::Mouse);
}

void MoveTo(int x, int y) {
  pc::Machine& m = pc::Get();
  pc::MachineLock lock;
  int maxY = TextMode(m) ? kTextScreenHeight - 1 : pc::kScreenHeight - 1;
  m.mouseX = int16_t(x < 0 ? 0 : x > pc::kScreenWidth - 1 ? pc::kScreenWidth - 1 : x);
  m.mouseY = int16_t(y < 0 ? 0 : y > maxY ? maxY : y);
  pc::Touch();
}

void SetButton(int button, bool down, bool shownUntilSeen) {
  if (button < 0 || button > 1) return;
  pc::Machine& m = pc::Get();
  pc::MachineLock lock;
  uint16_t bit = uint16_t(1 << button);
  bool wasDown = m.mouseButtons & bit;
  if (wasDown == down) return;
  if (down && shownUntilSeen) {
    if (m.pressesUnseen == 0) m.pressSeen_ms = clk::Now_ms();
    m.pressesUnseen = uint8_t(m.pressesUnseen | bit);
  }
  m.mouseButtons = down ? (m.mouseButtons | bit) : (m.mouseButtons & ~bit);
  pc::ButtonEvents& e = down ? m.presses[button] : m.releases[button];
  if (e.count < 0xFFFF) ++e.count;
  e.x = m.mouseX;
  e.y = m.mouseY;
}

}  // namespace mouse
