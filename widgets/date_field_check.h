#pragma once
// A typed date handed to fima (command 8) for its check and the expansion
// of its year.
#include <string>

namespace widgets {

enum class DateFieldCheck { Valid, Invalid, NotChecked };

// `text` holds "dd-mm-yy" and has room for 12 bytes. Valid: it now holds
// "dd-mm-yyyy". Invalid: it holds the text as sent and `message` fima's
// reason. NotChecked: fima did not answer; the text is as sent.
DateFieldCheck CheckDateField(char* text, std::string& message);

}  // namespace widgets
