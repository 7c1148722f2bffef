// A child that does nothing: attaches to the machine of its parent and ends.
#include "platform/machine.h"

int main() {
  pc::Start("idle_child");
  return 0;
}
