#pragma once
// The text-mode prompts of the listings.
#include <string>

namespace query {

// Asks for the name of the output file until it names one the listing can
// be written to (an existing file after "Replace it?", left as it is until
// the listing is whole). One of the system's own files is refused first;
// a name with a character a DOS file name cannot hold, or one that cannot
// be written, through "Can Not Open File". False when standard input ended
// first.
bool AskOutputFileName(std::string& name);
// The question in red; y/Y yes, n/N or an extended key no, other keys beep.
bool AskConsoleYesNo(const char* question);

// Why a name cannot be a file name of a listing: 0 when it can, else an
// error number for the system's text.
int RefusedOutputName(const std::string& name);

}  // namespace query
