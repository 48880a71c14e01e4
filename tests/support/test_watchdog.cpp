// Every test binary: a test that hangs (a modal loop nobody answers, a
// handler that queues itself again, a wait that never looks at its cap)
// is stopped once it has run past its cap, naming itself, instead of holding
// the run until CI's own limit. CTest's timeout of the whole binary stands
// behind it, for what runs outside a test. PLANDECK_TEST_CAP_SECONDS sets
// the cap.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Far above the longest test of an instrumented build on two busy
// processors, and far below CI's limit.
constexpr unsigned kDefaultCapSeconds = 1500;

unsigned watchdog_cap_seconds = kDefaultCapSeconds;
// The running test's message, made before the alarm can ring: the alarm's
// handler may only write it out.
char watchdog_message[600];
size_t watchdog_message_length = 0;

void StopTheRunningTest(int /*signal*/) {
  if (::write(STDERR_FILENO, watchdog_message, watchdog_message_length) < 0) {
    // Nothing else to say it with.
  }
  std::_Exit(124);
}

class Watchdog : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& test) override {
    const int length = std::snprintf(watchdog_message, sizeof watchdog_message,
                                     "\n*** %s.%s ran past its cap of %u s and was stopped\n",
                                     test.test_suite_name(), test.name(), watchdog_cap_seconds);
    watchdog_message_length = length < 0 ? 0 : std::min(static_cast<size_t>(length), sizeof watchdog_message - 1);
    ::alarm(watchdog_cap_seconds);
  }
  void OnTestEnd(const ::testing::TestInfo& /*test*/) override { ::alarm(0); }
};

[[maybe_unused]] const bool kWatchdogSet = [] {
  if (const char* cap = std::getenv("PLANDECK_TEST_CAP_SECONDS"); cap != nullptr && std::atoi(cap) > 0)
    watchdog_cap_seconds = static_cast<unsigned>(std::atoi(cap));
  struct sigaction action {};
  action.sa_handler = StopTheRunningTest;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGALRM, &action, nullptr);
  ::testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
  return true;
}();

}  // namespace
