#include "query/query_program.h"

#include <cstdio>

#include "common/byte_codec.h"
#include "common/chart_tables.h"
#include "common/exchange_file.h"
#include "common/file_names.h"
#include "common/glbfile.h"
#include "common/keys.h"
#include "common/working_dates.h"
#include "entries/entries_file.h"
#include "platform/dos.h"
#include "platform/gfx.h"
#include "query/list_screen.h"
#include "query/voucher_list.h"

namespace query {

namespace {

constexpr int16_t kListCommand = 1;
constexpr std::size_t kCopiedNameLength = kAccountNameSize - 1;

// Stops before anything is shown: the message, a character, status 1.
int StopWith(const char* message) {
  dos::PrintOut("%s", message);
  std::fflush(stdout);
  dos::WaitChar();
  return 1;
}

// The query program only reads the entries file: it is opened read-only
// and never created. When it cannot be opened the list shows no voucher.
void OpenEntriesForReading(EntriesFileCursor& cursor) {
  EntryRecord::Create(&cursor.record);
  cursor.atEnd = 0;
  cursor.position = 0;
  cursor.DropBuffer();
  cursor.opened = entriesStream.Open(fileNameTable[kEntriesFile], dos::OpenMode::Read);
  if (!cursor.opened) {
    dos::PrintOut("Entries File can't be opened");
    std::fflush(stdout);
    dos::WaitChar();
  }
}

void TakeHeader(const QueryHeader& header) {
  periodStart = header.periodStart;
  periodEnd = header.periodEnd;
  currentDate = header.currentDate;
  accountTable.count = static_cast<int16_t>(header.accountNames.size());
  for (std::size_t i = 0; i < header.accountNames.size(); ++i) accountTable.names[i] = header.accountNames[i];
}

}  // namespace

bool DecodeQueryHeader(const std::vector<uint8_t>& bytes, QueryHeader& header, std::string& error) {
  ByteReader in(bytes);
  header.periodStart = ReadPackedDate(in);
  header.periodEnd = ReadPackedDate(in);
  header.currentDate = ReadPackedDate(in);
  const int16_t count = in.I16();
  header.commandCode = in.I16();
  if (!in.Ok()) {
    error = "GLBFILE is too short";
    return false;
  }
  if (count < 0 || count > accountCapacity) {
    error = "GLBFILE holds a bad account count";
    return false;
  }
  header.accountNames.clear();
  for (int i = 0; i < count; ++i) {
    std::string name = in.TextSlot(kAccountNameSize);
    if (name.size() > kCopiedNameLength) name.resize(kCopiedNameLength);
    header.accountNames.push_back(std::move(name));
  }
  in.Skip(kBooksBeginSize);
  if (!in.Ok()) {
    error = "GLBFILE is too short";
    return false;
  }
  return true;
}

int RunQueryProgram() {
  const int graphics = gfx::OpenGraphics();
  if (graphics != 0) {
    dos::PrintOut("Graphics error: %s\n", gfx::ErrorText(graphics));
    dos::PrintOut("Press any key to halt:");
    std::fflush(stdout);
    ReadKey();
    return 1;
  }
  gfx::SetBkColour(gfx::kCyan);
  // The exchange file stays open for the run and is never written.
  if (!exchangeStream.Open(fileNameTable[kExchangeFile], dos::OpenMode::ReadWrite)) return StopWith("Error 121");
  std::vector<uint8_t> bytes;
  if (!dos::ReadWholeFile(fileNameTable[kGlbFile], bytes)) {
    exchangeStream.Close();
    return StopWith("Error 1a");
  }
  QueryHeader header;
  std::string error;
  if (!DecodeQueryHeader(bytes, header, error)) {
    exchangeStream.Close();
    dos::PrintOut("\n%s\n", error.c_str());
    return StopWith("Error 1a");
  }
  TakeHeader(header);
  OpenEntriesForReading(entriesFile);
  if (header.commandCode == kListCommand) {
    ShowVoucherList();
    ClearGraphicsScreen();
  }
  entriesStream.Close();
  exchangeStream.Close();
  return 0;
}

}  // namespace query
