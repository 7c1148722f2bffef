#pragma once
// fima's frame: one command per start, taken from GLBFILE, served through the
// exchange file. Every command handler returns the program's exit status:
// 0 when its reply is complete, 1 after an error it has reported.
#include <cstdint>

#include "common/child_commands.h"
#include "common/child_run.h"
#include "common/exchange_file.h"
#include "platform/dos.h"

namespace fima {

// The exchange file "prsc", open for the whole run (never created or
// truncated here): the one stream of the common exchange helpers.
using common::exchangeStream;
// acctmain's home data path (the working folder), the common one.
using common::homeDataPath;
// fima's program-wide state, one instance.
struct MaintenanceState {
  // The company a backup, restore or picture request names.
  int16_t currentCompanyNumber = 0;
  // The last company that command 1 kept in the company list (0: none).
  int16_t lastValidCompanyNumber = 0;
  // The bitmap opened by command 6.
  dos::File pictureStream;
  // The idle game (command 5): its figures on the status line, the catch
  // tones (F2 toggles them) and when a label last stepped, in seconds.
  int32_t gameScore = 0;
  int32_t gameHits = 0;
  int32_t gameTurns = 0;
  uint8_t gameSoundOn = 1;
  int64_t lastStepTime = 0;
};
extern MaintenanceState fimaState;

// The command of a run when GLBFILE carries none.
constexpr common::FimaCommand kDefaultCommand = common::FimaCommand::kPlayCatchGame;

int RunMaintenanceProgram();

// The commands (common::FimaCommand).
int PrepareWorkingEnvironment();
int BackUpCompany();
int InspectBackup();
int RestoreCompany();
int PlayCatchGame();
int SendPicture();
int CreateOrAlterCompany();
int CheckDateText();
int CleanUpOnExit();
// kEvaluateExpression: turns the 80-byte expression into its answer text in place.
int EvaluateExpression(char expression[80]);

// Opens like OpenFileStream with reading added to the mode.
bool OpenForReading(dos::File& stream, const std::string& name, dos::OpenMode mode, int protection = 0);
// |n|; the one 16-bit value without a positive twin gives 32767.
int16_t AbsoluteValue(int16_t n);

}  // namespace fima
