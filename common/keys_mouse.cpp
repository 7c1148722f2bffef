/*
 * Turns BIOS key words into key codes and carries the mouse calls over one shared register record.
 * A mouse call puts its function number in AX and runs the driver; the queries then copy BX, CX
 * and DX into the caller's MouseState. The record is shared, so what one call leaves in it is
 * still there when the next begins.
 */
#include "common/keys_mouse.h"

#include "platform/clock.h"
#include "platform/kbd.h"
#include "platform/speaker.h"

namespace common {

namespace {

void CallDriver(uint16_t function) {
  mouseRegisters.ax = function;
  mouse::Interrupt(mouseRegisters);
}

void CopyReply(MouseState& state) {
  state.buttons = static_cast<int16_t>(mouseRegisters.bx);
  state.x = static_cast<int16_t>(mouseRegisters.cx);
  state.y = static_cast<int16_t>(mouseRegisters.dx);
}

}  // namespace

int16_t KeyCodeOfKeyWord(uint16_t keyWord) {
  uint8_t character = static_cast<uint8_t>(keyWord & 0xFF);
  if (character != 0) return character;
  // A zero low byte means the key makes no character: F1 arrives as 0x3B00 and gives 0x100 + 0x3B
  // = 315, kKeyF1, above every character code.
  return static_cast<int16_t>(0x100 + (keyWord >> 8));
}

int16_t ReadKey() { return KeyCodeOfKeyWord(kbd::ReadKeyWord()); }

int ReadRawKeyChar() {
  int c = kbd::GetCh();
  if (c == 0) kbd::GetCh();
  return c;
}

void FlushKeyboard() { kbd::Flush(); }

void SoundClickBeep() {
  snd::Sound(100);
  clk::Delay(30);
  snd::NoSound();
}

int16_t ResetMouse() {
  CallDriver(0);
  return static_cast<int16_t>(mouseRegisters.ax);
}

void ShowMouseCursor() { CallDriver(1); }
void HideMouseCursor() { CallDriver(2); }

void ReadMouseState(MouseState& state) {
  CallDriver(3);
  CopyReply(state);
}

// The press and release queries name the left button: whatever BX a held
// button left behind would otherwise pick the button asked about.
void ReadMousePress(MouseState& state) {
  mouseRegisters.bx = 0;
  CallDriver(5);
  CopyReply(state);
}

void ReadMouseRelease(MouseState& state) {
  mouseRegisters.bx = 0;
  CallDriver(6);
  CopyReply(state);
}

}  // namespace common
