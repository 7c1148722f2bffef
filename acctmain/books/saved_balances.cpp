/*
 * Takes the brought-forward balances out of the account table for the length of a report and puts
 * them back afterwards. Park copies them to a file and to memory before it zeroes them; Restore
 * works from the memory copy.
 */
#include "acctmain/books/saved_balances.h"

#include <string>

#include "acctmain/books/report_run.h"
#include "acctmain/company/notice.h"
#include "acctmain/company/working_state.h"
#include "common/byte_codec.h"
#include "common/chart_tables.h"
#include "common/working_dates.h"
#include "platform/dos.h"
#include "widgets/date_checks.h"
#include "widgets/key_wait.h"

using namespace common;
using namespace widgets;

namespace acctmain {

void ParkedBalances::Park(const char* fileName) {
  // A second Park would otherwise save the zeros left by the first as the balances.
  Restore();
  const int count = accountTable.count < 0 ? 0 : accountTable.count;
  const bool later = IsAfterText(periodStart, activeCompany.booksBegin);
  ByteWriter out;
  if (later)
    for (int i = 0; i < count; ++i) out.F64(accountTable.broughtForward[static_cast<std::size_t>(i)]);
  dos::File file;
  bool written = file.Open(fileName, dos::OpenMode::WriteTruncate);
  if (written && out.Size()) written = file.Write(out.Data().data(), out.Size()) && file.Flush();
  file.Close();
  // The file has been truncated by now, so no older balances stay in it.
  if (!later) return;
  if (!written) {
    ShowNotice((std::string("Can Not Write ") + fileName));
    return;
  }
  saved_.assign(accountTable.broughtForward.begin(), accountTable.broughtForward.begin() + count);
  for (int i = 0; i < count; ++i) accountTable.broughtForward[static_cast<std::size_t>(i)] = 0;
  parked_ = true;
  logOutsAtPark_ = idleLogOutCount;
}

void ParkedBalances::Restore() {
  if (!parked_) return;
  // Cleared first, so the destructor does nothing after an explicit Restore.
  parked_ = false;
  if (LoggedOutSince(logOutsAtPark_)) return;
  for (std::size_t i = 0; i < saved_.size() && i < accountTable.broughtForward.size(); ++i)
    accountTable.broughtForward[i] = saved_[i];
}

}  // namespace acctmain
