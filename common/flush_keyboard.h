#pragma once
// Drops every key typed ahead.

// Reads and drops keys while one is waiting.
void FlushKeyboard();
