#pragma once
// Pieces of the scripts that drive headless runs (README "Scripted runs").
#include <string>

namespace fixture {

// A click as a hand makes it: the button stays down for a moment, so a
// widget that polls the keyboard between its mouse reads still sees it.
inline std::string ClickScript(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\npress\nwait 1\nrelease\n";
}
// A press inside and a release at another place.
inline std::string DragScript(int x1, int y1, int x2, int y2) {
  return "move " + std::to_string(x1) + " " + std::to_string(y1) + "\npress\nwait 1\nmove " + std::to_string(x2) + " " +
         std::to_string(y2) + "\nrelease\n";
}
// Keys that type a text into the field that waits.
inline std::string TypeScript(const std::string& text) { return "text " + text + "\n"; }
// Clears a field that shows an old value of `oldLength` characters, types
// a new one and leaves the field.
inline std::string RetypeScript(const std::string& text, int oldLength) {
  std::string s = "key End\n";
  for (int i = 0; i < oldLength; ++i) s += "key Backspace\n";
  return s + TypeScript(text) + "key Enter\n";
}

}  // namespace fixture
