#pragma once
// What every report screen does around its vobk run: the run itself, the
// reply taken whole from the exchange file, the checks before anything of
// it is drawn, and the pointer table the list picker takes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "acctmain/company/notice.h"
#include "common/child_commands.h"
#include "common/report_replies.h"
#include "common/result.h"
#include "common/working_dates.h"

namespace acctmain {

// Runs vobk on a fresh exchange file holding only `request` and answers the
// whole reply. A run that did not succeed shows "Report Could Not Be Made"
// and fails; nothing of the reply is used then. The run's GLBFILE carries
// `span`.
common::Result<std::vector<uint8_t>> RunReport(common::VobkCommand command, const std::vector<uint8_t>& request,
                                               const common::WorkingDates& span = common::CurrentWorkingDates());
// False after showing what is wrong with a reply that cannot be used.
template <class T>
bool ReplyUsable(const common::Result<T>& decoded);

// The list picker reads the report's two heading lines from the exchange
// file: from where the decoded part of the reply ended.
void ReadHeadingsFrom(std::size_t position);

// The picker's table of texts, pointing into the rows.
std::vector<const char*> RowTexts(const std::vector<std::string>& rows);

// True once an idle log-out has closed the company since `logOutsAtStart`
// (idleLogOutCount): the screen must end without another run.
bool CompanyClosedSince(int32_t logOutsAtStart);

template <class T>
bool ReplyUsable(const common::Result<T>& decoded) {
  if (!decoded.Ok()) ShowNotice(decoded.Message());
  return decoded.Ok();
}

}  // namespace acctmain
