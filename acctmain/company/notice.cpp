/*
 * Shows texts in the toolkit's message box, each function at its own fixed corners.
 */
#include "acctmain/company/notice.h"

#include "widgets/message_box.h"

namespace acctmain {

void ShowNotice(const char* text) { widgets::ShowMessageBox(text, 200, 200, 450, 260); }

void ShowWideNotice(const std::string& text) { widgets::ShowMessageBox(text.c_str(), 100, 190, 540, 270); }

}  // namespace acctmain
