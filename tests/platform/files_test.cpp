#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
}  // namespace platform
