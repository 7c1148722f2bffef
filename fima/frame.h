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
extern int16_t currentCompanyNumber;
extern int16_t lastValidCompanyNumber;
// The bitmap opened by command 6.
extern dos::File pictureStream;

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
