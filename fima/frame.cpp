#include "fima/frame.h"

#include "common/byte_codec.h"
#include "common/calculator_exchange.h"
#include "common/file_names.h"
#include "common/glbfile.h"
#include "common/streams.h"
#include "fima/calculator.h"
#include "fima/command_io.h"

using namespace common;

namespace fima {

MaintenanceState fimaState;

namespace {

// The command code of GLBFILE; false (after the message) when it cannot be
// opened. A file that ends before the code leaves the default.
bool ReadCommandCode(int16_t& code) {
  Result<std::vector<uint8_t>> head = ReadGlbFileStart(kGlbHeadSize);
  if (!head) {
    dos::PrintErr("Process GLBFILE : : %s\n", head.Message().c_str());
    dos::WaitChar();
    return false;
  }
  // A head cut short leaves the default command: the game, which needs no request.
  ByteReader in(*head);
  if (Result<GlbFileHead> decoded = DecodeGlbFileHead(in)) code = decoded->commandCode;
  return true;
}

int RunCalculatorCommand() {
  Result<CalculatorSlot> slot = ReadRequestRecord(kCalculatorSlotSize, &DecodeCalculatorRequest);
  if (!slot.Ok()) return 1;
  // The answer takes the expression's place.
  EvaluateExpression(slot->text);
  return WriteReplyRecord(*slot, &EncodeCalculatorSlot) ? 0 : 1;
}

int RunCommand(int16_t code) {
  switch (code) {
    case 1: return PrepareWorkingEnvironment();
    case 2: return BackUpCompany();
    case 3: return InspectBackup();
    case 4: return RestoreCompany();
    case 5: return PlayCatchGame();
    case 6: return SendPicture();
    case 7: return CreateOrAlterCompany();
    case 8: return CheckDateText();
    case 9: return CleanUpOnExit();
    case 10: return RunCalculatorCommand();
    default:
      dos::PrintOut("Error 1050");
      dos::WaitChar();
      return 1;
  }
}

}  // namespace

int RunMaintenanceProgram() {
  int16_t code = kDefaultCommand;
  Result<> exchange = OpenChildExchangeFile();
  bool exchangeOpen = exchange.Ok();
  if (!exchangeOpen) {
    dos::PrintErr("Error 121: : %s\n", exchange.Message().c_str());
    dos::WaitChar();
  }
  exchangeStream.Seek(0);
  if (!ReadCommandCode(code)) return 1;
  // Without its request a command could act on nothing (a company record of
  // zeros, a restore of no file): only the game, which takes none, still runs.
  int status = exchangeOpen || code == kDefaultCommand ? RunCommand(code) : 1;
  exchangeStream.Close();
  return exchangeOpen ? status : 1;
}

bool OpenForReading(dos::File& stream, const std::string& name, dos::OpenMode mode, int protection) {
  // The modes that read already stay; a truncating write gains reading.
  if (mode == dos::OpenMode::WriteTruncate) mode = dos::OpenMode::ReadWriteTruncate;
  return OpenFileStream(stream, name, mode, protection);
}

int16_t AbsoluteValue(int16_t n) {
  if (n == INT16_MIN) return INT16_MAX;
  return static_cast<int16_t>(n < 0 ? -n : n);
}

}  // namespace fima
