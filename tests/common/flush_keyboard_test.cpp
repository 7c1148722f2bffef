// Emptying the keyboard buffer.
#include "common/flush_keyboard.h"

#include <gtest/gtest.h>

#include "platform/kbd.h"
#include "platform/machine.h"
#include "tests/support/headless_run.h"

using namespace common;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

TEST(FlushKeyboard, DropsTypedAheadKeysButNotTheNextScriptedOne) {
  auto run = RunHeadless("key a\n", [](Probe& probe) {
    for (uint16_t word : {0x1E61, 0x3062, 0x011B}) kbd::Push(word);
    FlushKeyboard();
    // The poll that found the buffer empty let the script's key in; it is
    // read afterwards, not dropped.
    probe.Equal(kbd::ReadKey(), 'a', "scripted key");
    probe.Check(pc::ScriptUsedUp(), "keys left");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

}  // namespace
