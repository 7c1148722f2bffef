#pragma once
// A child's start: GLBFILE read from the current directory and its working
// dates taken, the same way in vobk, fima, query and rpto. Each reads as much
// of the header as it uses.
#include <optional>
#include <string>

#include "common/glbfile.h"

namespace common {

enum class GlbFilePart {
  kHead,   // the dates, the account count and the command code (fima, rpto)
  kWhole,  // with the account names, the books-begin text and the company (vobk, query)
};

struct GlbFileIntake {
  // False when "glbdat" could not be opened.
  bool opened = false;
  // The header when it was taken; from the head alone it has no account
  // names, books-begin text or company name.
  std::optional<GlbFile> header;
  // Why there is none: the system's error text, or the reason the content
  // is refused ("GLBFILE is too short").
  std::string failure;
};

// Reads the part of "glbdat" and, when it is taken, sets periodStart,
// periodEnd and currentDate from it.
GlbFileIntake TakeChildGlbFile(GlbFilePart part);

// The children's report of a GLBFILE they cannot take: "Process GLBFILE : "
// and the reason on the standard error stream, then one character waited for.
void ReportGlbFileFailure(const std::string& failure);

}  // namespace common
