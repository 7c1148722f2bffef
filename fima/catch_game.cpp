/*
 * Runs a timed loop in which two labels bounce over the text screen while the player moves a
 * paddle by arrow key or mouse drag. A tick takes at most one key, then a possible drag, then
 * steps both labels; a step ends in the landing test, which changes the score, and the score sets
 * the next wait. The tick loop and the drag loop share the counters and the last step's time in
 * fimaState.
 */
#include "fima/catch_game.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/keys_mouse.h"
#include "fima/frame.h"
#include "platform/clock.h"
#include "platform/con.h"
#include "platform/kbd.h"
#include "platform/machine.h"
#include "platform/speaker.h"

using namespace common;
using namespace rpto;

namespace fima {

namespace {

constexpr const char* kHelpLine = "F2 - Sound On/Off; Leftkey,Rightkey - Move ; Esc,Enter - Quit";
constexpr int kLabelWidth = 7;
constexpr int kLandingRow = 22;
constexpr int kPaddleStep = 6;
constexpr int kFirstTick_ms = 3000;
constexpr int kCatchTone_ms = 15;
// The seven notes, five times higher, cut to whole hertz.
constexpr double kCatchNotes[7] = {130.81, 146.83, 164.81, 174.61, 186.0, 220.0, 246.94};

// Standard output at a place of the screen.
void WriteAt(int column, int row, const char* text) {
  con::GotoXY(column, row);
  dos::PrintOut("%s", text);
}

void WriteStatus() {
  char status[80];
  std::snprintf(status, sizeof status, "Turn: %d Hits: %d  Score: %d", fimaState.gameTurns, fimaState.gameHits,
                fimaState.gameScore);
  WriteAt(40, 24, status);
}

// Two runs of seven notes at 15 ms hold the game for about 210 ms. The last note is left sounding,
// so the caller has to silence the speaker.
void PlayCatchTones() {
  for (int run = 0; run < 2; ++run) {
    for (double note : kCatchNotes) {
      snd::Sound(static_cast<int>(note * 5.0));
      clk::Delay(kCatchTone_ms);
    }
  }
}

}  // namespace

// The wait shrinks by 1 ms for every 10 points: score 100 gives 210 ms, 2200 gives 0. Beyond that
// the absolute value makes it grow again, so 3000 gives 80 ms. The clamp comes before the cast,
// which could otherwise change a large value.
int TickLength(int32_t score) {
  const int32_t length = 220 - score / 10;
  return AbsoluteValue(static_cast<int16_t>(std::clamp<int32_t>(length, INT16_MIN, INT16_MAX)));
}

void CheckLanding(TextField& label, TextField& paddle, int points) {
  if (label.y < kLandingRow) return;
  ++fimaState.gameTurns;
  WriteAt(8, 24, std::string(72, ' ').c_str());
  // Some column of the label over some column of the paddle, both as wide as the label.
  const bool caught = label.x < paddle.x + label.width && paddle.x < label.x + label.width;
  // With width 7, a label at x 10 covers columns 10 to 16: a paddle at 16 catches it, one at 17
  // misses.
  if (caught) {
    fimaState.gameScore += points;
    ++fimaState.gameHits;
    WriteStatus();
    if (fimaState.gameSoundOn) PlayCatchTones();
    snd::NoSound();
    label.Draw();
    label.movingDown = 0;
  } else {
    fimaState.gameScore -= 1;
    WriteStatus();
  }
}

void StepLabel(TextField& label, TextField& paddle, int points) {
  fimaState.lastStepTime = clk::Epoch_s();
  int dx = 0, dy = 0;
  if (label.movingRight) {
    if (label.x < 78 - label.width) {
      dx = 1;
    } else {
      dx = -1;
      label.movingRight = 0;
    }
  }
  if (!label.movingRight) {
    if (label.x > 2) {
      dx = -1;
    } else {
      dx = 1;
      label.movingRight = 1;
    }
  }
  if (label.movingDown) {
    if (label.y < 21) dy = 2;
    else if (label.y == 21) dy = 1;
    else label.movingDown = 0;
  }
  // Not an else: at row 22 the block above has just cleared movingDown and left dy at 0, and this
  // second test supplies the -2 in the same step. The label so leaves the landing row at once, and
  // one bounce counts as one turn.
  if (!label.movingDown) {
    if (label.y > 2) {
      dy = -2;
    } else {
      dy = 2;
      label.movingDown = 1;
    }
  }
  label.Move(dx, dy);
  CheckLanding(label, paddle, points);
}

void DragPaddle(TextField& paddle, TextField& labelA, TextField& labelB) {
  // The tick's reading is the press information: a press over the paddle.
  if (mouseState.buttons < 1 || !paddle.IsMouseOver()) return;
  int previousX = mouseState.x;
  do {
    ReadMousePress(mouseState);
    ReadMouseState(mouseState);
    if (mouseState.x != previousX) {
      paddle.Move((mouseState.x - previousX) / 8, 0);
      previousX = mouseState.x;
    }
    // Landings are tested only when the labels step, so one landing is one turn.
    if (clk::Epoch_s() - fimaState.lastStepTime >= 1) {
      StepLabel(labelA, paddle, 1);
      StepLabel(labelB, paddle, 1);
    }
  } while (mouseState.buttons & 1);
}

int PlayCatchGame() {
  con::TextModeOn();
  con::TextColour(15);
  con::TextBackground(0);
  con::ClrScr();
  WriteAt(8, 24, kHelpLine);

  std::unique_ptr<TextField> labelA = TextField::Create(5, 1, kLabelWidth, " ", 1, 0, 1, "Orvanta");
  std::unique_ptr<TextField> labelB = TextField::Create(50, 11, kLabelWidth, " ", 1, 0, 1, "Orvanta");
  std::unique_ptr<TextField> paddle = TextField::Create(5, 23, kLabelWidth, " ", 1, 0, 1, "Pick It");
  if (!labelA || !labelB || !paddle) {
    dos::PrintOut("\nNot Enough Memory.");
    dos::WaitChar();
    return 1;
  }
  ResetMouse();
  ShowMouseCursor();
  FlushKeyboard();
  paddle->Draw();
  labelA->Draw();
  labelB->Draw();

  int lastKey = 1;
  int tick_ms = kFirstTick_ms;
  for (;;) {
    clk::Delay(tick_ms);
    // Tested after the wait and before a new key is read, so the tick that took Esc or Enter still
    // steps both labels and may score.
    if (lastKey == kKeyEnter || lastKey == kKeyEsc) break;
    // Like every other wait for a key: a headless run with nothing left to
    // press ends here.
    if (pc::ScriptUsedUp() && !kbd::KeyWaiting()) pc::ScriptExhausted();
    if (kbd::KeyWaiting()) {
      lastKey = ReadKey();
      if (lastKey == kKeyLeft) paddle->Move(-kPaddleStep, 0);
      else if (lastKey == kKeyRight) paddle->Move(kPaddleStep, 0);
      else if (lastKey == kKeyF2) fimaState.gameSoundOn = !fimaState.gameSoundOn;
      // Keys queued behind the one just read are dropped, so a held arrow cannot run on after its
      // release.
      FlushKeyboard();
    }
    ReadMousePress(mouseState);
    DragPaddle(*paddle, *labelA, *labelB);
    // A catch on a normal tick earns 4 points, during a drag only 1.
    StepLabel(*labelA, *paddle, 4);
    StepLabel(*labelB, *paddle, 4);
    tick_ms = TickLength(fimaState.gameScore);
  }
  return 0;
}

}  // namespace fima
