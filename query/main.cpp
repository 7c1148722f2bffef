/*
 * Calls pc::Start first, then returns RunQueryProgram's status as the exit code.
 */
#include "platform/machine.h"
#include "query/query_program.h"

int main() {
  pc::Start("query");
  return query::RunQueryProgram();
}
