#pragma once
// The groups a drill-down came through, so that Esc goes back the same way.
#include <cstdint>

namespace acctmain {

constexpr int kIndexStackCapacity = 128;

struct IndexStack {
  int16_t count = 0;
  int16_t items[kIndexStackCapacity] = {};

  // count = 0 in the storage given, or in a new stack (none when there is
  // no memory for it).
  static IndexStack* Create(IndexStack* storage);
  // False, nothing pushed, when the stack is full: a damaged group tree can
  // be deeper than the chart has groups.
  bool Push(int16_t index);
  bool IsEmpty() const { return count <= 0; }
  // FatalError 47 on an empty stack.
  int16_t Pop();
  // Where the index stands, -1 when it is not on the stack.
  int16_t Find(int16_t index) const;
  // Drops the entries from `position` up.
  void CutTo(int16_t position);
};

}  // namespace acctmain
