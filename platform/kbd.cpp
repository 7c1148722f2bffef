#include "platform/kbd.h"

#include "platform/machine.h"

namespace kbd {
namespace {

// The scan code still owed by GetCh after it returned 0 (per program, as the
// run-time library kept it).
int pendingScan = -1;

bool Pop(uint16_t& word) {
  pc::Machine& m = pc::Get();
  pc::MachineLock lock;
  if (m.keyHead == m.keyTail) return false;
  word = m.keys[m.keyHead];
  m.keyHead = uint16_t((m.keyHead + 1) % pc::kKeyRingSize);
  return true;
}

}  // namespace

bool KeyWaiting() {
  if (pendingScan >= 0) return true;  // the second half of an extended key
  pc::Machine& m = pc::Get();
  {
    pc::MachineLock lock;
    if (m.keyHead != m.keyTail) return true;
  }
  // The answer stays "no" even when the poll releases a scripted key: the
  // next poll finds it.
  pc::IdlePoll(pc::IdleSource::Keyboard);
  return false;
}

uint16_t ReadKeyWord() {
  uint16_t word;
  while (!Pop(word)) {
    if (pc::ScriptUsedUp()) pc::ScriptExhausted();
    pc::IdlePoll(pc::IdleSource::Keyboard);
  }
  return word;
}

int ReadKey() {
  uint16_t word = ReadKeyWord();
  int character = word & 0xFF;
  return character != 0 ? character : 0x100 + (word >> 8);
}

int GetCh() {
  if (pendingScan >= 0) {
    int scan = pendingScan;
    pendingScan = -1;
    return scan;
  }
  uint16_t word = ReadKeyWord();
  int character = word & 0xFF;
  if (character == 0) pendingScan = word >> 8;
  return character;
}

// Polls nothing, so a scripted key is never released here only to be
// dropped.
void Flush() {
  pc::Machine& m = pc::Get();
  pc::MachineLock lock;
  m.keyHead = m.keyTail;
  pendingScan = -1;
}

uint16_t ShiftState() { return pc::Get().shiftState; }

void SetShiftState(uint16_t bits) {
  pc::Machine& m = pc::Get();
  pc::MachineLock lock;
  m.shiftState = bits;
}

void Push(uint16_t keyWord) {
  pc::Machine& m = pc::Get();
  pc::MachineLock lock;
  uint16_t next = uint16_t((m.keyTail + 1) % pc::kKeyRingSize);
  if (next == m.keyHead) return;  // full: the BIOS drops the key
  m.keys[m.keyTail] = keyWord;
  m.keyTail = next;
}

}  // namespace kbd
