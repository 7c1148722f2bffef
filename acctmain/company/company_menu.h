#pragma once
// The company menu and its screens: creating, selecting and altering a
// company.
#include <cstdint>
#include <span>

#include "common/company_record.h"
#include "widgets/form.h"

namespace acctmain {

// The loop of the program while no company is open; never returns.
[[noreturn]] void RunCompanyMenu();
void RunCompanyCreationScreen();
// 1 accepted, -1 quit.
int16_t RunCompanyForm(std::span<widgets::FormField> fields, const char* title);
// Numbers the company, stores it through fima, adds it to the list; -1.
int16_t CreateCompany(const common::CompanyRecord& record);
void AlterCompany(int16_t index);
// The chosen list index, or a negative value.
int16_t PickCompany(const char* title);
// False (shown) when the list has no room for another company.
bool RoomForCompany();

}  // namespace acctmain
