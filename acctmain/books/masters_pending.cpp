// Placeholders until the masters are built.
#include "acctmain/books/books.h"

namespace acctmain {

void RunGroupsMenu() {}
void RunAccountsMenu() {}

}  // namespace acctmain
