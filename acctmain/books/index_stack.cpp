/*
 * A fixed array of group indexes used last in, first out: Push and Pop work at the top, while Find
 * and CutTo together let a caller fall back to an entry met earlier.
 */
#include "acctmain/books/index_stack.h"

#include <new>

#include "common/exits.h"
#include "widgets/fatal_error.h"

using namespace widgets;

namespace acctmain {

namespace {
constexpr int16_t kEmptyGroupStack = 47;
}

IndexStack* IndexStack::Create(IndexStack* storage) {
  if (!storage) storage = new (std::nothrow) IndexStack;
  if (storage) storage->count = 0;
  return storage;
}

bool IndexStack::Push(int16_t index) {
  if (count < 0) count = 0;
  if (count >= kIndexStackCapacity) return false;
  items[count++] = index;
  return true;
}

int16_t IndexStack::Pop() {
  if (count < 1) {
    FatalError(common::ErrorLine(kEmptyGroupStack, "Going Back Up The Groups", "No Group Left To Go Back To"));
  }
  return items[--count];
}

int16_t IndexStack::Find(int16_t index) const {
  for (int16_t i = 0; i < count; ++i)
    if (items[i] == index) return i;
  return -1;
}

void IndexStack::CutTo(int16_t position) {
  // The entry at position goes too: CutTo(1) on three entries keeps only the first. A position
  // outside the stack, such as Find's -1, changes nothing.
  if (position >= 0 && position < count) count = position;
}

}  // namespace acctmain
