#include "query/console_prompts.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/replaced_file.h"
#include "common/system_files.h"
#include "platform/con.h"
#include "platform/dos.h"
#include "platform/kbd.h"
#include "query/text_box.h"

namespace query {

namespace {

constexpr std::size_t kNameLength = 79;

std::string LastComponent(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// One word of standard input, as the stream's word read takes it: blanks
// and line ends before it skipped, the word up to the next one. The keys
// are echoed on the text screen.
bool ReadWord(std::string& word) {
  word.clear();
  for (;;) {
    const int c = dos::WaitChar();
    if (c == EOF) return !word.empty();
    if (c == '\b') {
      if (!word.empty()) {
        word.pop_back();
        con::PutS("\b \b");
      }
      continue;
    }
    if (c == '\n' || c == ' ' || c == '\t') {
      if (c == '\n') con::PutS("\r\n");
      if (!word.empty()) return true;
      continue;
    }
    if (c <= 0) continue;
    word.push_back(static_cast<char>(c));
    con::PutCh(c);
  }
}

bool IsRegularFile(const std::string& name) { return dos::IsFile(name); }

}  // namespace

int RefusedOutputName(const std::string& name) {
  if (name.empty()) return ENOENT;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    // A drive letter's colon and the folder separator belong to a path.
    if (c == ':' && i == 1) continue;
    if (c < 32 || c >= 127 || std::strchr("\"*+,/;<=>?[]|", c) || c == ':') return EINVAL;
  }
  const std::string file = LastComponent(name);
  if (file.empty() || file == "." || file == "..") return EINVAL;
  return 0;
}

bool AskOutputFileName(std::string& name) {
  for (;;) {
    dos::PrintOut("\nEnter File Name : ");
    std::fflush(stdout);
    std::string word;
    if (!ReadWord(word)) return false;
    if (word.size() > kNameLength) word.resize(kNameLength);
    name = word;
    if (common::IsSystemFileName(name)) {
      dos::PrintOut("\n%s", common::kSystemFileRefusal);
      continue;
    }
    const int refusal = RefusedOutputName(name);
    if (refusal != 0) {
      dos::PrintOut("\n Can Not Open File %s", dos::ErrorText(refusal));
      continue;
    }
    if (IsRegularFile(name) && !AskConsoleYesNo("\r\nFile already exists. Replace it? ")) continue;
    // Checked, not emptied: the old file stays until the listing is whole.
    if (const int problem = common::OutputFileProblem(name); problem != 0) {
      dos::PrintOut("\n Can Not Open File %s", dos::ErrorText(problem));
      continue;
    }
    return true;
  }
}

bool AskConsoleYesNo(const char* question) {
  con::TextColour(4);
  con::PutS(question);
  con::TextColour(15);
  for (;;) {
    const int c = dos::WaitChar();
    if (c == EOF || c == 0) return false;
    if (c == 'y' || c == 'Y') return true;
    if (c == 'n' || c == 'N') return false;
    SoundKeyBeep();
  }
}

}  // namespace query
