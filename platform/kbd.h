#pragma once
// The BIOS keyboard: a ring of key words, scan code << 8 | character.
#include <cstdint>

namespace kbd {

bool KeyWaiting();       // an empty answer counts as an idle poll
uint16_t ReadKeyWord();  // waits for a key; the full BIOS word
// The key as the programs read it: the character code, or 0x100 + scan code
// for a key without one. Waits.
int ReadKey();
// The console's two-call read: the character, or 0 and then the scan code.
int GetCh();
// Empties the ring (and the scan code GetCh still owes); polls nothing.
void Flush();
uint16_t ShiftState();
// The BIOS shift-state bits (key_names.h), kept by the front end.
void SetShiftState(uint16_t bits);
// Puts a key word in the ring (front ends and tests).
void Push(uint16_t keyWord);
// BIOS key word for a key name of the scripts ("a", "Enter", "Alt+C",
// "Ctrl+A", "F10", "Shift+Tab" ...); 0 when the name is unknown.
uint16_t KeyWordFromName(const char* name);

}  // namespace kbd
