#pragma once
// Opening and closing a company: the log-in with its dialog, the stored
// company record and list, and the one-field file name dialog.
#include <cstdint>

#include "common/company_record.h"

namespace acctmain {

constexpr int kFileNameSize = 80;
constexpr int kLoginNameSize = 24;
constexpr int kLoginPasswordSize = 16;
// Wrong passwords allowed before the dialog ends as Esc does.
constexpr int kLoginAttempts = 3;

// Changes into the company's folder, reads its record and, when it uses
// security, asks for a user: 0 done, -4 given up.
int16_t LogInToCompany(int16_t number, common::CompanyRecord& record);
// The log-in dialog: 0 with both texts, 1 when the user quits.
int16_t PromptLogin(char (&name)[kLoginNameSize], char (&password)[kLoginPasswordSize], const char* title);
// One password field: 0 with the text, 1 when the user quits.
int16_t PromptPassword(char (&password)[kLoginPasswordSize], const char* title);
// 1 with the edited text, 0 on Esc.
int16_t PromptFileName(char (&text)[kFileNameSize], int16_t maxLength, const char* title);
// Log-in, the open company closed, the chart loaded, the company active:
// 0 done, -4 given up.
int16_t OpenCompany(common::CompanyRecord& target, int16_t number);
void CloseCompany();
// fima command 7; fima's result byte (0 stored). A failure is always shown,
// success only with `show`.
uint8_t SaveCompanyRecord(common::CompanyRecord record, int16_t number, uint8_t create, uint8_t show);
// "main.ppk" rewritten with the open company's number; false (shown) when
// it could not be written.
bool SaveCompanyList();
// Back to the data folder (FatalError 22 when it cannot be entered).
void EnterHomeDataFolder();

constexpr int16_t kHomeFolderError = 22;
constexpr int16_t kCompanyFileError = 180;
constexpr int16_t kCompanyFolderError = 322;

}  // namespace acctmain
