#include "platform/files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A file name of `bytes` bytes of UTF-8: three-byte characters, then ASCII.
std::string NameOf(size_t bytes) {
  std::string name;
  while (name.size() + 3 <= bytes - 4) name += "\xE8\xA1\xA8";
  name.append(bytes - 4 - name.size(), 'x');
  return name + ".xml";
}

TEST(Files, NamesUpToTheFileSystemLimitAreWrittenBesideTheOldFileAndRenamed) {
  primavera::testing::TempFolder folder;
  for (const size_t bytes : {size_t{12}, size_t{247}, size_t{248}, size_t{254}, size_t{255}}) {
    SCOPED_TRACE(bytes);
    const fs::path path = folder.path() / NameOf(bytes);
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    EXPECT_EQ(ReadWholeFile(path), "new");
  }
  // Nothing but the files themselves is left in the folder.
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 5u);
}

TEST(Files, AFailedWriteKeepsTheOldFile) {
  primavera::testing::TempFolder folder;
  const fs::path path = folder.path() / NameOf(255);
  ASSERT_TRUE(WriteFileAtomically(path, "old"));
  // A writer that gives up: the old bytes stay, no temporary file is left.
  EXPECT_FALSE(WriteFileAtomicallyWith(path, [](std::FILE*) { return false; }, false));
  EXPECT_EQ(ReadWholeFile(path), "old");
  // A folder where the file would go cannot be replaced.
  const fs::path blocked = folder.path() / "blocked.xml";
  fs::create_directories(blocked);
  EXPECT_FALSE(WriteFileAtomically(blocked, "new"));
  EXPECT_TRUE(fs::is_directory(blocked));
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 2u);
}

size_t FilesIn(const fs::path& folder) {
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
  return files;
}

// The system's reason of a write that fails, from the step that failed:
// real failures (a file-size limit, a missing folder, a folder in the way)
// and one made by the test seam after the bytes went out. Each keeps the
// old file and leaves nothing behind.
TEST(Files, AFailedWriteSaysWhyAndKeepsTheOldFile) {
  primavera::testing::TempFolder folder;
  const fs::path path = folder.path() / "Settings.cfg";
  const std::string big(64 * 1024, 'x');
  struct Case {
    const char* what;
    fs::path target;
    bool create_folders;
    bool limit_size;
    int fault;
    int expected;
  };
  fs::create_directories(folder.path() / "in-the-way");
  const Case cases[] = {
      {"past the file-size limit", path, true, true, 0, EFBIG},
      {"into a missing folder", folder.path() / "missing" / "x.xml", false, false, 0, ENOENT},
      {"over a folder", folder.path() / "in-the-way", true, false, 0, EISDIR},
      {"onto a full disk (seam)", path, true, false, ENOSPC, ENOSPC},
      {"over the quota (seam)", path, true, false, EDQUOT, EDQUOT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    const size_t before = FilesIn(folder.path());
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    if (c.limit_size) {
      rlimit small = saved;
      small.rlim_cur = 4096;
      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    if (c.fault != 0) SetWriteFault([&](const fs::path& written) { return written == c.target ? c.fault : 0; });
    int error = -1;
    const bool written = WriteFileAtomicallyWith(
        c.target, [&](std::FILE* file) { return std::fwrite(big.data(), 1, big.size(), file) == big.size(); },
        c.create_folders, &error);
    SetWriteFault(nullptr);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, c.expected) << std::strerror(error);
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(FilesIn(folder.path()), before);
  }
  // A writer that gives up without a system error says so with 0; a write
  // that succeeds clears it.
  int error = -1;
  EXPECT_FALSE(WriteFileAtomicallyWith(path, [](std::FILE*) { return false; }, false, &error));
  EXPECT_EQ(error, 0);
  error = -1;
  EXPECT_TRUE(WriteFileAtomically(path, "new", &error));
  EXPECT_EQ(error, 0);
}

}  // namespace
}  // namespace platform
