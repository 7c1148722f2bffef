#pragma once
// The idle game (command 5): two labels bounce over the text screen and the
// player catches them with a paddle on the bottom rows.
#include <cstdint>

#include "fima/text_field.h"

namespace fima {

// One step of a label, then its landing test.
void StepLabel(rpto::TextField& label, rpto::TextField& paddle, int points);
// Scores a label that has reached the bottom rows.
void CheckLanding(rpto::TextField& label, rpto::TextField& paddle, int points);
// Follows the mouse while the paddle is dragged with the left button.
void DragPaddle(rpto::TextField& paddle, rpto::TextField& labelA, rpto::TextField& labelB);
// The wait between two ticks for a score.
int TickLength(int32_t score);

}  // namespace fima
