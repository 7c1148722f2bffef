#include <new>

#include "common/exits.h"
#include "platform/machine.h"
#include "query/query_program.h"

int main() {
  // Memory that cannot be had, wherever it was asked for, ends the run
  // with the message and status 1, never with an abort.
  try {
    pc::Start("query");
    return query::RunQueryProgram();
  } catch (const std::bad_alloc&) {
    common::ReportOutOfMemory();
    return 1;
  }
}
