#pragma once
// The groups and accounts masters as objects: one lives for the time its
// menu is open and holds what its screens share, the company the chart was
// read for, the log-outs seen when the screen on show began, and that
// screen's boxes.
#include <cstdint>
#include <vector>

#include "acctmain/books/masters_frame.h"
#include "common/result.h"
#include "widgets/input_box.h"

namespace acctmain {

class GroupsMaster {
 public:
  // "grs.dat" into the chart (groups already there are not added twice);
  // a file read in part is an error, and the chart must then not be saved.
  common::Result<> Load();
  // The "Groups" menu; the chart is saved on leaving.
  void RunMenu();

  // Creates groups until the user quits or the table is full.
  void Create();
  // Shows groups one at a time.
  void Show();
  // Modifies the user's groups one at a time.
  void Modify();

 private:
  enum class NameCheck { Taken, Accepted, Refused };

  void BeginScreen();
  bool LoggedOut() const;
  // Writes "grs.dat" while the company it was read from is still open.
  void SaveIfOpen() const;
  NameCheck CheckName(const char* name, int self);
  bool EditName(char* name, int self);
  int16_t PickParent(const char* title, int16_t preselected, int group);
  int16_t PickNature(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t topGap, int16_t rowGap, const char* title,
                     int16_t preselected);
  void PlaceViewBoxes(int16_t nameMax);
  void ShowGroupBoxes(int group);
  int PickShownGroup(int first);

  ChartOwner owner_;
  int32_t logOutsAtStart_ = 0;
  widgets::InputBox nameBox_, parentBox_, natureBox_;
};

class AccountsMaster {
 public:
  AccountsMaster();
  // "acf.dat" into the chart and the opening balances; as GroupsMaster::Load.
  common::Result<> Load();
  // The "Accounts" menu; the accounts and their openings saved on leaving.
  void RunMenu();

  // modify 0 creates accounts, 1 modifies them.
  void Edit(uint8_t modify);
  // Shows accounts one at a time.
  void Show();

  // The accounts' opening balances (accountCapacity of them), + debit.
  const std::vector<double>& Openings() const { return openings_; }

 private:
  void BeginScreen();
  bool LoggedOut() const;
  void SaveIfOpen() const;
  bool EditName(char* name, int self, uint8_t modify);

  ChartOwner owner_;
  std::vector<double> openings_;
  int32_t logOutsAtStart_ = 0;
  widgets::InputBox nameBox_, groupBox_, balanceBox_, sideBox_;
};

}  // namespace acctmain
