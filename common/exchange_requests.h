#pragma once
// acctmain's small request writers and reply readers that several screens
// share, all on exchangeStream.
#include <cstdint>
#include <string>
#include <vector>

#include "common/chart_block.h"

namespace common {

// The first three fields of a ChartBlock: group index, flag, group count.
bool WriteChartHeader(int16_t groupIndex, uint8_t flag, int16_t groupCount);
// The ChartBlock of the chart tables, with flag 1.
ChartBlock ChartBlockOfTables(int16_t groupIndex);
// Empties the exchange file and writes a ChartBlock from the chart tables.
bool WriteChartBlock(int16_t groupIndex, uint8_t flag);
bool WriteThreeShorts(int16_t a, int16_t b, int16_t c);

// The two index lists of a report reply: both counts first, then the
// entries of each. Counts above `capacity` or below 0 are refused (false,
// lists empty).
bool ReadIndexLists(int16_t& firstCount, std::vector<int16_t>& firstList, int16_t& secondCount,
                    std::vector<int16_t>& secondList, int capacity);
// Reads `count` text slots of `slotSize` bytes (80 or 62), each up to its
// NUL and at most slotSize - 1 characters. False when the file ends first
// (the lines read so far are kept).
bool ReadTextLines(int16_t count, std::vector<std::string>& lines, int16_t slotSize);

}  // namespace common
