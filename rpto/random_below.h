#pragma once
// A pseudo-random whole number from 0 to n - 1.
#include <cstdint>

int32_t RandomBelow(int32_t n);
