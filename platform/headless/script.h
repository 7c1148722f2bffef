#pragma once
// The scripted front end: a text file of input events (key, text, move,
// press, release, click, wait, time, snap; a '#' that begins a word starts a
// comment, except in a `text` line and as the key of `key #`), typed as a
// person who waits for each screen: a key (or a character of a `text` line)
// is released only at a poll of the keyboard that finds it empty, every
// other line at any empty poll of the keyboard or the mouse, one event a
// poll; a line not taken within kNotTakenLimit_ms of virtual time ends the
// run with status 2 and a message naming it. The position lives in the
// machine, so one script drives a program and the children it starts; each
// process reads the file itself. A line that cannot be run (an unknown
// command or key, a date that does not exist) ends the run the same way.
#include <cstdint>
#include <string>

#include "platform/front_end.h"
#include "platform/machine.h"

namespace headless {

// Virtual time that passes at every empty poll, and at every poll while a
// script `wait` is passing.
constexpr int kPollStep_ms = 5;
constexpr int kWaitStep_ms = 20;
// A program that keeps polling after the script is used up ends after this
// many empty polls or this much virtual time.
constexpr int kExhaustedPollLimit = 20000;
constexpr int64_t kExhaustedTimeLimit_ms = 10 * 60 * 1000;
// Virtual time a line may wait for a poll that takes it.
constexpr int64_t kNotTakenLimit_ms = 10 * 1000;
// Polls that keep the next event back while a key is still unread.
constexpr int kMaxHeldPolls = 200;
// Empty polls that pass after a button goes down or up before the next event
// (a click's release among them): a program that asks each of its buttons in
// turn whether it was clicked sees the button held, as a hand's click lasts.
constexpr int kButtonHoldPolls = 40;
// The virtual clock's start when the script sets none: 2025-04-15 10:00:00.
constexpr int64_t kDefaultStart_ms = 1744711200000LL;

// LoadScript, Poll and ScriptUsedUp: platform/front_end.h.

// Why a script line cannot be run (a fixed text), or nullptr when it can.
const char* CheckScriptLine(const std::string& line);

}  // namespace headless
