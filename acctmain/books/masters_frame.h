#pragma once
// What the groups and accounts masters share: the menu around their screens,
// the watch on the company they were opened for, and the small dialogs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/child_run.h"

namespace acctmain {

// The company folder a master was opened in; its files are written only
// while that company is still the open one.
class ChartOwner {
 public:
  ChartOwner();
  // False after the idle log-out or once another folder (or none) is open.
  bool StillOpen() const;

 private:
  char folder_[common::kHomeDataPathSize];
  int32_t logOutsAtStart_;
};

// The menu of a master: the list of `title` one level down the cascade, an
// answer of 1 to 3 handed to `act`, 4 or any answer <= 0 leaves.
void RunMastersMenu(const char* title, const std::function<void(int16_t)>& act);

// "    Quit Y/N": 1 for Yes.
uint8_t AskQuit();
// The masters' questions, in their rectangle.
uint8_t AskMasters(const char* text);

// The chart's names as picker items.
std::vector<const char*> GroupItems(int first);
std::vector<const char*> AccountItems();

// 1 when putting `group` under `parent` would make a cycle (parent is the
// group itself or one of its subgroups).
uint8_t WouldMakeCycle(int group, int parent);

// Copies text into a buffer of `size` bytes, cut and terminated.
void SetBuffer(char* buffer, std::size_t size, const std::string& text);

}  // namespace acctmain
