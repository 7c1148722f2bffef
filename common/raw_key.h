#pragma once

namespace common {

// The console's raw key read as the modal boxes use it.

// Waits for a key and returns its character; for a key without one (0), the
// scan code that follows is read too and 0 is returned, so a scan code never
// passes for a letter.
int ReadRawKeyChar();

}  // namespace common
