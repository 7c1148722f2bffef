#pragma once
// Command 1, run at every start of acctmain from the data folder: checks
// the folders and the other programs, writes the readme on the first run
// and offers it, creates "main.ppk" when missing and replies with the
// company list cleaned of companies whose folder or "cole.dat" has gone.
#include <string>

#include "common/company_list.h"
#include "platform/dos.h"

namespace fima {

// The readme's file name in the program folder.
constexpr const char* kReadmeFileName = "Readme.TXT";
// The editor looked up to show the readme.
constexpr const char* kReadmeEditor = "c:\\winows\\edit.com";

// Builds the cleaned list from "main.ppk" (its stream open for reading and
// writing) and writes the success reply. False, after the error reply, for
// a list file that is neither empty nor one whole list.
bool ValidateCompanyList(dos::File& listFile);
// Writes "Readme.TXT" into the current directory unless it is there.
void WriteReadmeFile();
// The first-run offer to show the readme in the text editor.
void OfferReadme();

}  // namespace fima
