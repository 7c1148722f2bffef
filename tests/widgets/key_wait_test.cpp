// The key wait with its idle timing and the idle log-out.
#include "widgets/key_wait.h"

#include <gtest/gtest.h>

#include "common/idle_time.h"
#include "platform/kbd.h"
#include "tests/support/headless_run.h"
#include "tests/widgets/test_hooks.h"

using namespace common;
using namespace widgets;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

TEST(GetKey, ReturnsTheKeyCodes) {
  auto run = RunHeadless("key Enter\nkey Up\nkey Alt+C\nkey F1\nkey a\nkey Left\n", [](Probe& probe) {
    // The list follows the script key by key. Characters come back as their own code, such as 97
    // for a; keys without one come back above 255, such as 328 for Up.
    for (int expected : {13, 328, 302, 315, 97, 331}) probe.Equal(GetKey(), expected, "key code");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

TEST(GetKey, CountsIdleTimeAndEndsWithEscWhenLoggedOut) {
  auto run = RunHeadless("wait 200\nkey a\n", [](Probe& probe) {
    // The limit of one minute passes long before the script's key at 200 seconds, so the 27 below
    // comes from the log-out and not from the keyboard.
    widget_test::logOutMinutes = 1;
    const int32_t start = Now_s();
    probe.Equal(GetKey(), 27, "key after the log-out");
    probe.Equal(idleStart, start, "idle start");
    probe.Equal(idleSeconds, 60, "idle seconds at the log-out");
    probe.Check(widget_test::logOutCalls > 1, "LogOutIfIdle asked on every turn");
    probe.Equal(idleLogOutCount, 1, "log-outs counted");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

TEST(GetKey, AKeyAlreadyWaitingLeavesIdleSecondsAlone) {
  auto run = RunHeadless("wait 1\n", [](Probe& probe) {
    idleSeconds = 1234;
    // Pushed before the call, so GetKey finds it at once and never starts idling. The low byte,
    // 0x0D, is the 13 expected below.
    kbd::Push(0x1C0D);  // Enter
    probe.Equal(GetKey(), 13, "key");
    // 1234 is a value no wait here could produce, so even a reset to 0 would show.
    probe.Equal(idleSeconds, 1234, "idle seconds");
    probe.Equal(widget_test::logOutCalls, 0, "log-out calls");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

}  // namespace
