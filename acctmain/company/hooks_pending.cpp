// Placeholders for the toolkit's calls up into acctmain until the company
// side is built.
#include "widgets/hooks.h"

uint8_t companyOpen = 0;
uint8_t LogOutIfIdle() { return 0; }
void HandleCalculatorKey(int16_t&) {}
void RunCompanyAction(int16_t& index) { index = -1; }
void DrawTitleBar(uint8_t) {}
void DrawStatusPanel() {}
