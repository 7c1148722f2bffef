#pragma once
// The text-mode prompts of the listings.
#include <string>

namespace query {

// Asks for the name of the output file until one has been created (or
// emptied, after "Replace it?"). A name is refused through "Can Not Open
// File" when it names one of the system's own files or holds a character
// a DOS file name cannot hold. False when standard input ended first.
bool AskOutputFileName(std::string& name);
// The question in red; y/Y yes, n/N or an extended key no, other keys beep.
bool AskConsoleYesNo(const char* question);

// Why a name cannot be the output of a listing: 0 when it can, else an
// error number for the system's text.
int RefusedOutputName(const std::string& name);

}  // namespace query
