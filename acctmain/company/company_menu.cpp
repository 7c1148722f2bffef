#include "acctmain/company/company_menu.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "acctmain/books/menus.h"
#include "acctmain/company/child_reply.h"
#include "acctmain/company/log_in.h"
#include "acctmain/company/program_calls.h"
#include "acctmain/company/start_up.h"
#include "acctmain/company/working_state.h"
#include "common/child_run.h"
#include "common/company_list.h"
#include "common/keys_mouse.h"
#include "common/packed_date.h"
#include "platform/gfx.h"
#include "widgets/ask_yes_no.h"
#include "widgets/framed_window.h"
#include "widgets/input_box.h"
#include "widgets/key_wait.h"
#include "widgets/list_picker.h"
#include "widgets/message_box.h"
#include "widgets/screen_basics.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace widgets;

namespace acctmain {
namespace {

const char* const kFormLabels[kCompanyFormValueCount] = {
    "Company Name", "Address", "Tax Number", "Books Begin From", "Currency Symbol", "Use Security", "User Name",
    "Password"};
const int16_t kFormMaxLengths[kCompanyFormValueCount] = {50, 79, 40, 11, 3, 5, 20, 9};
const int16_t kFormWidths[kCompanyFormValueCount] = {38, 48, 16, 11, 3, 4, 15, 9};
const int16_t kFormXs[kCompanyFormValueCount] = {200, 200, 200, 200, 200, 200, 200, 200};
const int16_t kFormYs[kCompanyFormValueCount] = {70, 120, 155, 190, 230, 270, 310, 340};
const uint8_t kFormKinds[kCompanyFormValueCount] = {kTextInput, kTextInput, kTextInput,  kDateInput,
                                                    kTextInput, kYesNoInput, kTextInput, kPasswordInput};
const uint8_t kFormNoEmpty[kCompanyFormValueCount] = {1, 0, 0, 0, 0, 0, 1, 1};

using FormValues = char[kCompanyFormValueCount][kFormValueSize];

void FillRecordFromForm(CompanyRecord& record, FormValues& values, int16_t count) {
  const char* pointers[kCompanyFormValueCount];
  for (int i = 0; i < kCompanyFormValueCount; ++i) pointers[i] = values[i];
  FillCompanyRecord(record, pointers, count);
}

void CopyText(char* value, const std::string& text) { std::snprintf(value, kFormValueSize, "%s", text.c_str()); }

bool AskQuitProgram() {
  Beep();
  return AskYesNo("Quit From Orvanta ?", 200, 200, 380, 255, 7, 11) != 0;
}

}  // namespace

bool RoomForCompany() {
  if (companyList.count < kCompanyCapacity && NextCompanyNumber(companyList, homeDataPath) >= 0) return true;
  ShowNotice("Error: No Room For Another Company");
  return false;
}

void RunCompanyMenu() {
  if (currentCompanyNumber != -1) {
    const int16_t remembered = currentCompanyNumber;
    // Until the log-in succeeds no company is open.
    currentCompanyNumber = -1;
    OpenCompany(openedCompany, remembered);
  }
  ListWindow window;
  ListWindow::Create(&window, 220, 100, 420, 360);
  titleTrailPending = 0;
  const char* items[] = {"%Create Company", "%Select Company", "%Alter Company", "    %Exit"};
  for (;;) {
    if (companyOpen) {
      RunMainMenu();
      continue;
    }
    ClearScreen(1);
    keyPanelActive = 0;
    const int16_t answer = RunListWindow(window, items, 4, 25, 18, 0, 10, 1, "Company Menu", 0, 0, 0, 0, 0, 0, 0,
                                         nullptr, nullptr, 0);
    keyPanelActive = 1;
    window.Close();
    if (answer == 1) {
      RunCompanyCreationScreen();
    } else if (answer == 2 || answer == 3) {
      const int16_t index = PickCompany("Select Company");
      if (index >= 0 && index < companyList.count) {
        if (answer == 2) OpenCompany(openedCompany, companyList.numbers[index]);
        else AlterCompany(index);
      }
    } else if (answer == 4 || answer == -3) {
      if (AskQuitProgram()) EndProgram(0);
    }
  }
}

void RunCompanyCreationScreen() {
  // Refused before anything is asked or made.
  if (!RoomForCompany()) return;
  FormValues values = {};
  std::snprintf(values[kFormBooksBegin], kFormValueSize, "%02d-%02d-%4d", 1, 4, TodayPackedDate().year);
  if (RunCompanyForm(values, "Company Creation Screen") == -1) return;
  CompanyRecord record = CompanyRecord::Create();
  std::memset(record.name, 0, sizeof record.name);
  FillRecordFromForm(record, values, 0);
  CreateCompany(record);
}

int16_t RunCompanyForm(char (*values)[kFormValueSize], const char* title) {
  ClearScreen(1);
  {
    const HiddenMouseCursor hidden;
    gfx::SetColour(gfx::kBrown);
    gfx::SetFillStyle(gfx::FillPattern::Solid, gfx::kYellow);
    gfx::Bar(420, 41, 608, 53);
    gfx::OutTextXY(422, 43, title);
  }
  const int32_t logOutsAtStart = idleLogOutCount;
  const int16_t answer = RunForm(kCompanyFormValueCount, kFormLabels, kFormMaxLengths, kFormWidths, values, kFormXs,
                                 kFormYs, kFormKinds, kFormNoEmpty, 0, 1, 0);
  // After the idle log-out the menu that follows draws its own screen.
  if (!LoggedOutSince(logOutsAtStart)) ClearScreen(1);
  return answer;
}

int16_t CreateCompany(const CompanyRecord& record) {
  if (!RoomForCompany()) return -1;
  firstCreationPending = 0;
  // One above the largest in use, past folders a dropped company left.
  const int16_t number = NextCompanyNumber(companyList, homeDataPath);
  if (SaveCompanyRecord(record, number, 1, 1) != 0) return -1;
  companyList.Add(number, SlotText(record.name).c_str(), SlotText(record.booksBegin).c_str());
  nextCompanyNumber = static_cast<int16_t>(number + 1);
  SaveCompanyList();
  return -1;
}

void AlterCompany(int16_t index) {
  const int16_t number = companyList.numbers[index];
  CompanyRecord record = CompanyRecord::Create();
  if (LogInToCompany(number, record) == -4) return;
  // No company is open: the data folder is current again whatever follows.
  EnterHomeDataFolder();
  if (record.UsesSecurity() && currentUser != 0) {
    ShowNotice("Only The First User Can Alter The Company");
    return;
  }
  FormValues values = {};
  CopyText(values[kFormName], SlotText(record.name));
  CopyText(values[kFormAddress], SlotText(record.address));
  CopyText(values[kFormTaxNumber], SlotText(record.taxNumber));
  CopyText(values[kFormBooksBegin], SlotText(record.booksBegin));
  CopyText(values[kFormCurrency], SlotText(record.currency));
  CopyText(values[kFormUserName], SlotText(record.userNames[0]));
  if (RunCompanyForm(values, "  Alter Company Screen") == -1) return;
  FillRecordFromForm(record, values, record.userCount);
  if (SaveCompanyRecord(record, number, 0, 1) != 0) return;
  companyList.Update(index, SlotText(record.name).c_str(), SlotText(record.booksBegin).c_str());
  SaveCompanyList();
}

int16_t PickCompany(const char* title) {
  std::vector<std::string> texts;
  for (int i = 0; i < companyList.count; ++i) {
    char item[96];
    std::snprintf(item, sizeof item, "%-*.*s Start From %s", 21, 20, companyList.names[i], companyList.booksBegin[i]);
    texts.push_back(item);
  }
  std::vector<const char*> items;
  for (const std::string& text : texts) items.push_back(text.c_str());
  return PickFromList(86, 150, 513, 350, items.data(), static_cast<int16_t>(items.size()), 10, 10, 0, 2, 1, title, 1,
                      0, 0, 1, 0, "", "", 0, 0, nullptr, nullptr, 0, 0, 0, "Total Unknown");
}

}  // namespace acctmain
