#pragma once
// The notice box of acctmain's screens: one message at the usual place,
// (200,200)-(450,260), until the user answers it.
#include <string>

namespace acctmain {

void ShowNotice(const char* text);
inline void ShowNotice(const std::string& text) { ShowNotice(text.c_str()); }

}  // namespace acctmain
