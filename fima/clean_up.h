#pragma once
// Command 9, the last child run of acctmain: the run's temporary files
// deleted, the program folder made current, and the closing text typed out.

namespace fima {

// Types `text` into the text window (left, top)-(right, bottom), a short
// run of tones a character, words wrapped, the word starting with the
// marker letter and "Rs." amounts highlighted. Esc ends it at once.
void TypeOutText(int left, int top, int right, int bottom, const char* text, char marker);

}  // namespace fima
