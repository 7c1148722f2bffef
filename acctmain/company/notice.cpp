#include "acctmain/company/notice.h"

#include "widgets/message_box.h"

namespace acctmain {

void ShowNotice(const char* text) { widgets::ShowMessageBox(text, 200, 200, 450, 260); }

}  // namespace acctmain
