#pragma once
// The entry cursor's blink, the same in every program's text entry: once a
// second while no key comes, the cursor cell changed for a moment.

namespace common {

constexpr int kBlinkEvery_ms = 1000;
constexpr int kBlinkLength_ms = 150;

}  // namespace common
