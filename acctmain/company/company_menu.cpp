/*
 * Runs the company menu and the screens that create, alter and pick companies. RunCompanyMenu
 * loops between this menu and the main menu, depending on companyOpen, and ends only through
 * EndProgram. Creation and alteration share one form: its values go into a CompanyRecord, the
 * record is saved, and only then is the company list changed and saved. PickCompany answers an
 * index into companyList, which the menu turns into a number or hands to AlterCompany.
 */
#include "acctmain/company/company_menu.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "acctmain/books/menus.h"
#include "acctmain/company/log_in.h"
#include "acctmain/company/program_calls.h"
#include "acctmain/company/start_up.h"
#include "acctmain/state/child_reply.h"
#include "acctmain/state/notice.h"
#include "acctmain/state/working_state.h"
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

using CompanyForm = std::array<FormField, kCompanyFormValueCount>;

// The creation and alteration screens' fields, empty.
const CompanyForm kCompanyForm = {{
    {.label = "Company Name", .maxLength = 50, .visibleWidth = 38, .x = 200, .y = 70, .noEmpty = 1},
    {.label = "Address", .maxLength = 79, .visibleWidth = 48, .x = 200, .y = 120},
    {.label = "Tax Number", .maxLength = 40, .visibleWidth = 16, .x = 200, .y = 155},
    {.label = "Books Begin From", .maxLength = 11, .visibleWidth = 11, .x = 200, .y = 190, .kind = kDateInput},
    {.label = "Currency Symbol", .maxLength = 3, .visibleWidth = 3, .x = 200, .y = 230},
    {.label = "Use Security", .maxLength = 5, .visibleWidth = 4, .x = 200, .y = 270, .kind = kYesNoInput},
    {.label = "User Name", .maxLength = 20, .visibleWidth = 15, .x = 200, .y = 310, .noEmpty = 1},
    {.label = "Password", .maxLength = 9, .visibleWidth = 9, .x = 200, .y = 340, .kind = kPasswordInput, .noEmpty = 1},
}};

// The count is 0 for a new company and the record's own user count for an altered one. The
// pointers lead into `form`, so it has to outlive the call.
void FillRecordFromForm(CompanyRecord& record, const CompanyForm& form, int16_t count) {
  const char* pointers[kCompanyFormValueCount];
  for (int i = 0; i < kCompanyFormValueCount; ++i) pointers[i] = form[i].value;
  FillCompanyRecord(record, pointers, count);
}

// A text longer than the form value is cut, and the value always ends in a zero.
void CopyText(char* value, const std::string& text) { std::snprintf(value, kFormValueSize, "%s", text.c_str()); }

bool AskQuitProgram() {
  Beep();
  return AskYesNo("Quit From Orvanta ?", 200, 200, 380, 255, 7, 11) != 0;
}

}  // namespace

// Needs both a free place in the list and a free company number; a negative number means there is
// none. CreateCompany asks again, so it also holds for callers that skip the creation screen.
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
    // Reopens the company that was current when the menu was entered. If it does not open,
    // companyOpen decides below that the company menu is shown.
    OpenCompany(openedCompany, remembered);
  }
  ListWindow window;
  ListWindow::Create(&window, 220, 100, 420, 360);
  titleTrailPending = 0;
  const char* items[] = {"%Create Company", "%Select Company", "%Alter Company", "    %Exit"};
  for (;;) {
    // Tested on each pass, so a company opened from the menu leads straight to the main menu, and
    // closing it leads back here.
    if (companyOpen) {
      RunMainMenu();
      continue;
    }
    ClearScreen(1);
    // Off only while this menu waits for its answer; the screens that follow run with it on.
    keyPanelActive = 0;
    const int16_t answer = RunListWindow(
        window, items, 4, {.topGap = 25, .rowGap = 18, .textXOffset = 10, .titled = 1, .title = "Company Menu"});
    keyPanelActive = 1;
    window.Close();
    if (answer == 1) {
      RunCompanyCreationScreen();
    } else if (answer == 2 || answer == 3) {
      const int16_t index = PickCompany("Select Company");
      // Leaving the picker without a choice gives an index outside the list, and the menu is
      // simply shown again.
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
  // A copy, so what is typed never reaches the empty form that the next screen starts from.
  CompanyForm form = kCompanyForm;
  // Proposes 1 April of the current year, in day, month, year order: in 2030 the field starts as
  // 01-04-2030.
  std::snprintf(form[kFormBooksBegin].value, kFormValueSize, "%02d-%02d-%4d", 1, 4, TodayPackedDate().year);
  if (RunCompanyForm(form, "Company Creation Screen") == -1) return;
  CompanyRecord record = CompanyRecord::Create();
  std::memset(record.name, 0, sizeof record.name);
  FillRecordFromForm(record, form, 0);
  CreateCompany(record);
}

// Draws the title, runs the fields and answers what RunForm gave; both callers take -1 as given up
// and save nothing. The inner block ends before the form starts, so the mouse cursor is hidden
// only while the title is drawn.
int16_t RunCompanyForm(std::span<FormField> fields, const char* title) {
  ClearScreen(1);
  {
    const HiddenMouseCursor hidden;
    gfx::SetColour(gfx::kBrown);
    gfx::SetFillStyle(gfx::FillPattern::Solid, gfx::kYellow);
    gfx::Bar(420, 41, 608, 53);
    gfx::OutTextXY(422, 43, title);
  }
  const int32_t logOutsAtStart = idleLogOutCount;
  const int16_t answer = RunForm(fields, {.checkBooks = 1});
  // After the idle log-out the menu that follows draws its own screen.
  if (!LoggedOutSince(logOutsAtStart)) ClearScreen(1);
  return answer;
}

int16_t CreateCompany(const CompanyRecord& record) {
  if (!RoomForCompany()) return -1;
  firstCreationPending = 0;
  // One above the largest in use, past folders a dropped company left.
  const int16_t number = NextCompanyNumber(companyList, homeDataPath);
  // Saved before the list is touched: if this fails, no entry points to a company without a
  // record.
  if (SaveCompanyRecord(record, number, 1, 1) != 0) return -1;
  companyList.Add(number, SlotText(record.name).c_str(), SlotText(record.booksBegin).c_str());
  // Keeps the next number above the one just used: after company 4 it is 5.
  nextCompanyNumber = static_cast<int16_t>(number + 1);
  SaveCompanyList();
  return -1;
}

// The user has to log in first; -4 ends the alteration. The record filled by the log-in is the one
// changed, so whatever the form does not cover keeps its value.
void AlterCompany(int16_t index) {
  const int16_t number = companyList.numbers[index];
  CompanyRecord record = CompanyRecord::Create();
  if (LogInToCompany(number, record) == -4) return;
  // No company is open: the data folder is current again whatever follows.
  EnterHomeDataFolder();
  // Users count from 0, so with security on only user 0 gets past this. Without security there is
  // no such test.
  if (record.UsesSecurity() && currentUser != 0) {
    ShowNotice("Only The First User Can Alter The Company");
    return;
  }
  CompanyForm form = kCompanyForm;
  // Only these six values are carried over; the security answer and the password start empty on
  // the form.
  CopyText(form[kFormName].value, SlotText(record.name));
  CopyText(form[kFormAddress].value, SlotText(record.address));
  CopyText(form[kFormTaxNumber].value, SlotText(record.taxNumber));
  CopyText(form[kFormBooksBegin].value, SlotText(record.booksBegin));
  CopyText(form[kFormCurrency].value, SlotText(record.currency));
  CopyText(form[kFormUserName].value, SlotText(record.userNames[0]));
  if (RunCompanyForm(form, "  Alter Company Screen") == -1) return;
  FillRecordFromForm(record, form, record.userCount);
  if (SaveCompanyRecord(record, number, 0, 1) != 0) return;
  // Reached only after the record was saved, so the list keeps the old name and date if saving
  // fails.
  companyList.Update(index, SlotText(record.name).c_str(), SlotText(record.booksBegin).c_str());
  SaveCompanyList();
}

// Items follow the order of companyList, so the picked position is also the list index. Names are
// cut to 20 characters and padded to 21, which lines up the dates: a name of 15 characters gets 6
// spaces.
int16_t PickCompany(const char* title) {
  std::vector<std::string> texts;
  for (int i = 0; i < companyList.count; ++i) {
    char item[96];
    std::snprintf(item, sizeof item, "%-*.*s Start From %s", 21, 20, companyList.names[i], companyList.booksBegin[i]);
    texts.push_back(item);
  }
  std::vector<const char*> items;
  // Pointers are taken only once `texts` is complete; adding another text could move the strings
  // and leave earlier pointers dangling.
  for (const std::string& text : texts) items.push_back(text.c_str());
  return PickFromList({86, 150, 513, 350}, items.data(), static_cast<int16_t>(items.size()),
                      {.textXOffset = 2,
                       .titled = 1,
                       .title = title,
                       .saveBackground = 1,
                       .drawTrail = 1,
                       .totalLine = "Total Unknown"});
}

}  // namespace acctmain
