/*
 * Ends a run: it deletes the run's files from the current folder, and from the parent too when
 * that is the data folder, then types a closing text with tones and waits for a key. The request
 * has to be read first, since the exchange file that carries it is among the files deleted. The
 * typing routine hides the cursor and leaves it to its caller to show it again.
 */
#include "fima/clean_up.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/environment_exchange.h"
#include "common/file_names.h"
#include "common/keys_mouse.h"
#include "fima/command_io.h"
#include "fima/frame.h"
#include "platform/clock.h"
#include "platform/con.h"
#include "platform/kbd.h"
#include "platform/speaker.h"

using namespace common;

namespace fima {

namespace {

constexpr int kTypedColour = 2;
constexpr int kHighlightColour = 132;  // red, blinking
constexpr int kToneLength_ms = 8;
// 130.81, 146.83, 164.81, 174.61, 186.0, 220.0 and 246.94 Hz, times 8.
constexpr int kTypingTones_hz[] = {1046, 1174, 1318, 1396, 1488, 1760, 1975};

constexpr const char* kSavedBalanceFiles[] = {"PLtmp3.ppk", "PLtmp2.ppk", "PAndLtmp.ppk"};

constexpr const char* kClosingText =
    "Thank you for keeping your books with Orvanta.\n\r"
    "Your vouchers, accounts and reports are saved in the data folder of the "
    "program. Take a backup of every company often and keep it on another disk. "
    "Whether the amounts are Rs. 100 or Rs. 1,00,000 every voucher is kept "
    "balanced to the last paisa.\n\r\n\r"
    "Press any key to return.";

void DeleteRunFiles(bool withSavedBalances) {
  dos::RemoveFile(fileNameTable[kGlbFile]);
  dos::RemoveFile(fileNameTable[kExchangeFile]);
  if (!withSavedBalances) return;
  for (const char* name : kSavedBalanceFiles) dos::RemoveFile(name);
}

// Characters from `at` up to the first of `stops` or the end.
int RunLength(const char* at, const char* stops) { return static_cast<int>(std::strcspn(at, stops)); }

}  // namespace

void TypeOutText(int left, int top, int right, int bottom, const char* text, char marker) {
  const int length = static_cast<int>(std::strlen(text));
  con::Window(left, top, right, bottom);
  con::TextColour(15);
  con::TextBackground(0);
  con::SetCursorShape(con::CursorShape::Hidden);
  int highlight = 0;
  for (int i = 0; i < length; ++i) {
    // Any waiting key is used up here, but only Esc ends the typing.
    if (kbd::KeyWaiting() && ReadKey() == kKeyEsc) return;
    const char* at = text + i;
    // Tested at every character, yet a word that fits at its start is not split later: each step
    // adds one to the column and takes one off the rest of the word. For a window from 9 to 73 the
    // limit is 64, so a four-letter word wraps at column 60 and stays at 59.
    if (con::WhereX() + RunLength(at, " \n") >= right - left) {
      con::PutCh('\r');
      con::PutCh('\n');
    }
    if (*at == marker) highlight = RunLength(at, " .");
    const bool blankBeforeRs = at[0] == ' ' && std::strncmp(at + 1, "Rs.", 3) == 0;
    // Counts nine characters from the blank on. The R takes its colour below without lowering the
    // count, so ten are highlighted.
    if (blankBeforeRs) highlight = 9;
    int colour;
    if ((at[0] == ' ' && at[1] == marker) || (at[0] == 'R' && std::strncmp(at + 1, "s.", 2) == 0)) {
      colour = kHighlightColour;
    } else {
      colour = highlight > 0 ? kHighlightColour : kTypedColour;
      --highlight;
    }
    con::TextColour(colour);
    con::PutCh(static_cast<unsigned char>(*at));
    // The tones also set the typing pace: 7 x 8 = 56 ms a character.
    for (int tone_hz : kTypingTones_hz) {
      snd::Sound(tone_hz);
      clk::Delay(kToneLength_ms);
    }
    snd::NoSound();
  }
}

int CleanUpOnExit() {
  Result<CleanUpRequest> request = ReadRequestRecord(kCleanUpRequestSize, &DecodeCleanUpRequest);
  if (!request.Ok()) return 1;
  const std::string& home = request->homePath;

  DeleteRunFiles(true);
  // With C:\PROG\DATA as home, a run that ended in C:\PROG\DATA\DATA3 arrives at home and passes
  // the test below; one that ended in home itself arrives at C:\PROG and does not.
  dos::ChangeDirectory(ParentFolderOf(CurrentFolder()));
  // Ended inside a company folder: the data folder's copies go as well.
  if (SameFolder(CurrentFolder(), home)) DeleteRunFiles(false);
  dos::ChangeDirectory(ProgramFolderOf(home));

  TypeOutText(9, 6, 73, 24, kClosingText, 'O');
  ReadKey();
  con::SetCursorShape(con::CursorShape::Normal);
  return 0;
}

}  // namespace fima
