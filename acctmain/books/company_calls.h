#pragma once
// The books' calls up into the company side, which lies above them: the
// company side registers its table at its start (ConstructGlobals, the
// tests through their helper). A member left null keeps the default: no
// picture, and a quit that does nothing.
#include <cstdint>

namespace acctmain {

struct CompanyCalls {
  // fima's picture drawn with its top left corner at (x, y).
  void (*drawPicture)(const char* fileName, int16_t x, int16_t y) = nullptr;
  // "Quit From Orvanta" answered Yes: the company list stored and the
  // program ended with the normal shut-down.
  void (*quitProgram)() = nullptr;
};

void SetCompanyCalls(const CompanyCalls& calls);

// The books' calls through the table.
void DrawCompanyPicture(const char* fileName, int16_t x, int16_t y);
void QuitProgram();

}  // namespace acctmain
