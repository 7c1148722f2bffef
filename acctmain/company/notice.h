#pragma once
// The notice box of acctmain's screens: one message at the usual place,
// (200,200)-(450,260), until the user answers it; a wider one for a text of
// several parts.
#include <string>

namespace acctmain {

void ShowNotice(const char* text);
inline void ShowNotice(const std::string& text) { ShowNotice(text.c_str()); }
// A wider box, (100,190)-(540,270), for a text of several parts.
void ShowWideNotice(const std::string& text);

}  // namespace acctmain
