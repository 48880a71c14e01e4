// Every test binary: no test leaves a file in the folder it runs in (the
// build folder under CTest, the checkout when run by hand). What a test keeps
// for a look goes to a folder it is given; the rest to a temporary one.
// A name that appears during a test fails the run, naming the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::set<fs::path> Entries() {
  std::set<fs::path> entries;
  std::error_code ec;
  for (fs::directory_iterator it(fs::current_path(ec), ec), end; !ec && it != end; it.increment(ec))
    entries.insert(it->path().filename());
  return entries;
}

std::vector<std::string>& Left() {
  static std::vector<std::string> left;
  return left;
}

class WorkingFolderWatch : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& /*test*/) override { before_ = Entries(); }
  void OnTestEnd(const ::testing::TestInfo& test) override {
    for (const fs::path& entry : Entries())
      if (!before_.contains(entry))
        Left().push_back(entry.string() + " (left by " + test.test_suite_name() + "." + test.name() + ")");
  }
  std::set<fs::path> before_;
};

class WorkingFolderKept : public ::testing::Environment {
  void TearDown() override {
    for (const std::string& left : Left()) ADD_FAILURE() << "a file in the working folder: " << left;
  }
};

[[maybe_unused]] const bool kWorkingFolderWatched = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new WorkingFolderWatch);
  ::testing::AddGlobalTestEnvironment(new WorkingFolderKept);
  return true;
}();

}  // namespace
