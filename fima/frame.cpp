#include "fima/frame.h"

#include "common/byte_codec.h"
#include "common/calculator_exchange.h"
#include "common/child_commands.h"
#include "common/child_intake.h"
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
  const GlbFileIntake glb = TakeChildGlbFile(GlbFilePart::kHead);
  if (!glb.opened) {
    ReportGlbFileFailure(glb.failure);
    return false;
  }
  // A head cut short leaves the default command: the game, which needs no request.
  if (glb.header) code = glb.header->commandCode;
  return true;
}

int RunCalculatorCommand() {
  Result<CalculatorSlot> slot = ReadRequestRecord(kCalculatorSlotSize, &DecodeCalculatorRequest);
  if (!slot.Ok()) return 1;
  // The answer takes the expression's place.
  EvaluateExpression(slot->text);
  return WriteReplyRecord(*slot, &EncodeCalculatorSlot) ? 0 : 1;
}

struct CommandEntry {
  FimaCommand command;
  int (*handler)();
};

constexpr CommandEntry kCommands[] = {
    {FimaCommand::kPrepareWorkingEnvironment, &PrepareWorkingEnvironment},
    {FimaCommand::kBackUpCompany, &BackUpCompany},
    {FimaCommand::kInspectBackup, &InspectBackup},
    {FimaCommand::kRestoreCompany, &RestoreCompany},
    {FimaCommand::kPlayCatchGame, &PlayCatchGame},
    {FimaCommand::kSendPicture, &SendPicture},
    {FimaCommand::kCreateOrAlterCompany, &CreateOrAlterCompany},
    {FimaCommand::kCheckDateText, &CheckDateText},
    {FimaCommand::kCleanUpOnExit, &CleanUpOnExit},
    {FimaCommand::kEvaluateExpression, &RunCalculatorCommand},
};

int RunCommand(int16_t code) {
  for (const CommandEntry& entry : kCommands) {
    if (CodeOf(entry.command) == code) return entry.handler();
  }
  dos::PrintOut("Error 1050");
  dos::WaitChar();
  return 1;
}

}  // namespace

int RunMaintenanceProgram() {
  int16_t code = CodeOf(kDefaultCommand);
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
  int status = exchangeOpen || code == CodeOf(kDefaultCommand) ? RunCommand(code) : 1;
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
