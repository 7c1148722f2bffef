// The window's idle polls: a poll that finds nothing sleeps until input
// arrives, at most about 10 ms; a round's mouse polls after its keyboard
// poll do not sleep again.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/machine.h"
#include "tests/platform/headless_machine.h"

namespace {

using Clock = std::chrono::steady_clock;

class IdlePoll : public ::testing::Test {
 protected:
  void SetUp() override {
    platformtest::StartHeadlessMachine();
    pc::Get().frontEnd = pc::FrontEnd::Window;
  }
  void TearDown() override { pc::Get().frontEnd = pc::FrontEnd::Headless; }

  static double Took_ms(pc::IdleSource source) {
    const auto started = Clock::now();
    pc::IdlePoll(source);
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  }
};

TEST_F(IdlePoll, SleepsAboutTenMillisecondsWithoutInput) {
  double total_ms = 0;
  for (int i = 0; i < 10; ++i) total_ms += Took_ms(pc::IdleSource::Keyboard);
  EXPECT_GT(total_ms / 10, 8.0);
  EXPECT_LT(total_ms / 10, 30.0);
}

TEST_F(IdlePoll, InputFromAnotherThreadEndsTheSleepAtOnce) {
  for (int i = 0; i < 5; ++i) {
    Clock::time_point noted;
    std::thread frontEnd([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
      noted = Clock::now();
      pc::NoteInput();
    });
    pc::IdlePoll();
    const auto woke = Clock::now();
    frontEnd.join();
    // Woken by the input (a poll that began after it would sleep 10 ms).
    const double late_ms = std::chrono::duration<double, std::milli>(woke - noted).count();
    EXPECT_LT(late_ms, 2.0) << i;
  }
}

TEST_F(IdlePoll, MousePollsSleepOnlyWhenTheKeyboardIsNotPolled) {
  pc::IdlePoll(pc::IdleSource::Keyboard);
  double round_ms = 0;
  for (int button = 0; button < 11; ++button) round_ms += Took_ms(pc::IdleSource::Mouse);
  EXPECT_LT(round_ms, 2.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_GT(Took_ms(pc::IdleSource::Mouse), 8.0);
}

}  // namespace
