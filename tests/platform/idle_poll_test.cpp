// The window's idle polls: a poll that finds nothing sleeps until input
// arrives, at most about 10 ms; a round's mouse polls after its keyboard
// poll do not sleep again.
#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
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

// The state letter of a thread of this process ('S' while it sleeps).
char ThreadState(pid_t thread) {
  std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
}

TEST_F(IdlePoll, InputFromAnotherThreadEndsTheSleepAtOnce) {
  // A poll asleep is woken by the input, not by its 10 ms limit (most of
  // the time: a loaded machine may be slow to run the woken thread).
  int woken = 0;
  for (int i = 0; i < 5; ++i) {
    std::atomic<pid_t> poller{0};
    std::atomic<bool> returned{false};
    Clock::time_point woke;
    std::thread program([&] {
      poller = static_cast<pid_t>(syscall(SYS_gettid));
      pc::IdlePoll(pc::IdleSource::Keyboard);
      woke = Clock::now();
      returned = true;
    });
    while (poller == 0) std::this_thread::yield();
    while (!returned && ThreadState(poller) != 'S') std::this_thread::yield();
    const Clock::time_point noted = Clock::now();
    pc::NoteInput();
    program.join();
    woken += std::chrono::duration<double, std::milli>(woke - noted).count() < 5.0;
  }
  EXPECT_GE(woken, 4);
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
