// The cap every test binary puts on each test: this binary is run again on
// a test that hangs when asked to, with a cap of a second, and must stop it
// naming it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kHangAsked = "PLANDECK_HANG_FOR_THE_WATCHDOG";

TEST(Watchdog, HangsWhenAsked) {
  if (std::getenv(kHangAsked) == nullptr) GTEST_SKIP() << "hangs only for the test below";
  for (;;) ::pause();
}

TEST(Watchdog, StopsATestPastItsCapNamingIt) {
  char self[PATH_MAX] = {};
  ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(pipe_ends[1], STDERR_FILENO);
    ::close(pipe_ends[0]);
    ::unsetenv("GTEST_TOTAL_SHARDS");
    ::unsetenv("GTEST_SHARD_INDEX");
    ::setenv(kHangAsked, "1", 1);
    ::setenv("PLANDECK_TEST_CAP_SECONDS", "1", 1);
    ::execl(self, self, "--gtest_filter=Watchdog.HangsWhenAsked", static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  ::close(pipe_ends[1]);
  std::string said;
  char buffer[512];
  for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(got));
  ::close(pipe_ends[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << said;
  EXPECT_EQ(WEXITSTATUS(status), 124) << said;
  EXPECT_NE(said.find("*** Watchdog.HangsWhenAsked ran past its cap of 1 s and was stopped"), std::string::npos)
      << said;
}

}  // namespace
