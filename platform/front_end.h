#pragma once
// What the machine's core calls of its two front ends. The window front end
// (platform/sdl) is linked only into the program that opens the window, so
// its entry points are weak here: the core asks whether they are present.
// The scripted front end (platform/headless) is part of the core. Both front
// ends define these functions under their qualified names against this
// header, so a changed signature is a compile error, not a window that
// silently never opens.
#include <string>

#include "platform/machine.h"

namespace sdlfe {

// Opens the window and starts presenting; false when no display can be opened
// or SDL has only a driver that shows nothing. Null in a program without the
// window front end.
__attribute__((weak)) bool Start(pc::Machine& machine);
// Closes the window (at the end of the first program).
__attribute__((weak)) void Stop();

}  // namespace sdlfe

namespace headless {

// Reads the script file into this process. `restart`: a new run (the first
// program, or a test): the position goes to the top, the clock is virtual
// and starts at the default time or at the script's leading `time` lines,
// and ORVANTA_SCRIPT names the file for the children; every line is checked
// first. False when the file cannot be read (the run then has no input).
bool LoadScript(const char* path, bool restart);
// One empty poll of the keyboard or the mouse (pc::IdlePoll in headless runs).
void Poll(pc::IdleSource poll);
// True when no event is left (always in a headless run without a script).
bool ScriptUsedUp();

// Pictures of the screen: a PNG of the framebuffer, and of the text cells a
// text dump and a PNG drawn in the console font.
bool WritePng(const std::string& path);
bool WriteTextDump(const std::string& path);
bool WriteTextPng(const std::string& path);

}  // namespace headless
