// The toolkit's calls up into its program. The query program has no
// company functions: no idle log-out, no calculator, no key panel of the
// company, no title bar and no report printing.
#include "widgets/hooks.h"

namespace widgets {

uint8_t companyOpen = 1;

uint8_t LogOutIfIdle() { return 0; }
void HandleCalculatorKey(int16_t&) {}
void RunCompanyAction(int16_t& index) { index = -1; }
void DrawTitleBar(uint8_t) {}
void DrawStatusPanel() {}
void PrintReportList(const char* const*, int16_t, const char*, const char*, const char*, int16_t, const char*) {}

}  // namespace widgets
