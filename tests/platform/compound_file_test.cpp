// Compound files: streams written whole and read back, the lock a writer
// holds, and damaged files (sector numbers outside the file, chains that
// loop) refused without hanging.

#include "platform/compound_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "platform/biff8.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace platform {
namespace {

// Gives n bytes that step by 7 from the seed and wrap at 256: Bytes(3, 1) is 1, 8, 15. Different
// seeds differ from the first byte on, so old content left in a stream shows up in a comparison.
std::vector<uint8_t> Bytes(size_t n, uint8_t seed) {
  std::vector<uint8_t> out(n);
  for (size_t k = 0; k < n; ++k) out[k] = static_cast<uint8_t>(seed + k * 7);
  return out;
}

// A file that cannot be read gives an empty vector, so callers find out through the checks that
// follow.
std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
  const auto text = ReadWholeFile(path);
  return text ? std::vector<uint8_t>(text->begin(), text->end()) : std::vector<uint8_t>();
}

TEST(CompoundFileTest, StreamsAreWrittenWholeAndOtherStreamsKept) {
  primavera::testing::TempFolder folder;
  const auto path = folder.path() / "book.xls";
  {
    auto file = CompoundFile::Create(path);
    ASSERT_NE(file, nullptr);
    // Create takes the path but puts no file there; the file appears with the first WriteStream.
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(file->WriteStream("Workbook", Bytes(10000, 1)));
    ASSERT_TRUE(file->WriteStream("\x05SummaryInformation", Bytes(100, 2)));
  }
  {
    auto file = CompoundFile::OpenForWriting(path);
    ASSERT_NE(file, nullptr);
    // Shrinks the stream from 10000 to 300 bytes, across the 4096-byte limit below which compound
    // files keep streams in the mini stream. The other stream must survive the rewrite.
    ASSERT_TRUE(file->WriteStream("Workbook", Bytes(300, 3)));
  }
  auto file = CompoundFile::OpenReadOnly(path);
  ASSERT_NE(file, nullptr);
  std::vector<uint8_t> bytes;
  ASSERT_EQ(file->ReadStream("Workbook", bytes), CompoundFile::StreamResult::kOk);
  EXPECT_EQ(bytes, Bytes(300, 3));
  ASSERT_EQ(file->ReadStream("\x05SummaryInformation", bytes), CompoundFile::StreamResult::kOk);
  EXPECT_EQ(bytes, Bytes(100, 2));
  EXPECT_EQ(file->ReadStream("Missing", bytes), CompoundFile::StreamResult::kMissing);
  EXPECT_FALSE(file->WriteStream("Workbook", Bytes(1, 1)));
  // The same bytes read from memory.
  auto memory = CompoundFile::OpenBytes(FileBytes(path));
  ASSERT_NE(memory, nullptr);
  EXPECT_TRUE(memory->HasStream("Workbook"));
}

TEST(CompoundFileTest, OneWriterAtATime) {
  primavera::testing::TempFolder folder;
  const auto path = folder.path() / "book.xls";
  // The temporary writer dies at the end of this statement and gives up its lock; kept in a
  // variable, it would make the next open fail.
  ASSERT_TRUE(CompoundFile::Create(path)->WriteStream("Workbook", Bytes(10, 1)));
  auto first = CompoundFile::OpenForWriting(path);
  ASSERT_NE(first, nullptr);
  CompoundFile::OpenError error = CompoundFile::OpenError::kNone;
  EXPECT_EQ(CompoundFile::OpenForWriting(path, &error), nullptr);
  EXPECT_EQ(error, CompoundFile::OpenError::kLocked);
  EXPECT_EQ(CompoundFile::Create(path, &error), nullptr);
  EXPECT_EQ(error, CompoundFile::OpenError::kLocked);
  // Readers are not kept out: they see the old file or the new one.
  EXPECT_NE(CompoundFile::OpenReadOnly(path), nullptr);
  // Writing does not end the lock: a second writer is still refused afterwards, until first is
  // reset.
  ASSERT_TRUE(first->WriteStream("Workbook", Bytes(20, 2)));
  EXPECT_EQ(CompoundFile::OpenForWriting(path, &error), nullptr);
  first.reset();
  EXPECT_NE(CompoundFile::OpenForWriting(path), nullptr);
}

TEST(CompoundFileTest, MissingAndForeignFilesAreRefusedWithTheirReason) {
  primavera::testing::TempFolder folder;
  CompoundFile::OpenError error;
  EXPECT_EQ(CompoundFile::OpenReadOnly(folder.path() / "missing.xls", &error), nullptr);
  EXPECT_EQ(error, CompoundFile::OpenError::kMissing);
  // A folder is reported as missing, the same as a path with nothing there.
  EXPECT_EQ(CompoundFile::OpenReadOnly(folder.path(), &error), nullptr);
  EXPECT_EQ(error, CompoundFile::OpenError::kMissing);
  std::ofstream(folder.path() / "text.xls") << "PK\x03\x04 not a compound file";
  EXPECT_EQ(CompoundFile::OpenForWriting(folder.path() / "text.xls", &error), nullptr);
  EXPECT_EQ(error, CompoundFile::OpenError::kNotCompound);
}

// Sector size 512: the header is sector -1, sector n starts at 512 * (n + 1).
struct Layout {
  uint32_t fat_sector;
  uint32_t directory_sector;
};

// Reads two header fields: 0x4C is the first entry in the list of FAT sectors, 0x30 the first
// directory sector. The caller needs at least 0x50 bytes.
Layout Read(const std::vector<uint8_t>& bytes) {
  return {biff8::ReadU32(&bytes[0x4C]), biff8::ReadU32(&bytes[0x30])};
}

TEST(CompoundFileTest, DamagedSectorChainsAreRefusedNotFollowed) {
  primavera::testing::TempFolder folder;
  const auto path = folder.path() / "book.xls";
  // 20000 bytes is above the mini stream limit, so the stream has its own chain of 40 sectors in
  // the FAT, long enough for the entries damaged below.
  ASSERT_TRUE(CompoundFile::Create(path)->WriteStream("Workbook", Bytes(20000, 1)));
  const std::vector<uint8_t> good = FileBytes(path);
  ASSERT_NE(CompoundFile::OpenBytes(good), nullptr);
  const Layout layout = Read(good);
  ASSERT_LE(512u * (layout.fat_sector + 2), good.size());
  // Byte offset of the FAT sector. The entry for sector n is the four bytes at fat + 4 * n and
  // holds the number of the next sector in the chain.
  const size_t fat = 512u * (layout.fat_sector + 1);
  // The workbook stream's chain: find its first sector in the directory.
  size_t stream_start = 0, stream_entry = 0;
  // A directory sector holds four entries of 128 bytes. Names are stored in UTF-16, low byte
  // first, so the first byte of the workbook's entry is 'W'; its first sector is at 0x74 and its
  // size at 0x78.
  for (size_t entry = 0; entry < 4; ++entry) {
    const size_t at = 512u * (layout.directory_sector + 1) + 128 * entry;
    if (good[at] == 'W') {
      stream_entry = at;
      stream_start = biff8::ReadU32(&good[at + 0x74]);
    }
  }
  // Zero means the entry was not found, since a directory sector never starts before byte 512.
  ASSERT_GT(stream_entry, 0u);
  // With refused set, opening itself must fail. Without it both outcomes are accepted, and an
  // opened file is judged by what its stream reads. In the loop case the fourth sector of the
  // chain points back to the first.
  const struct {
    const char* what;
    size_t offset;
    uint32_t value;
    bool refused;
  } damage[] = {
      {"a chain that loops back on itself", fat + 4 * (stream_start + 3), static_cast<uint32_t>(stream_start), true},
      {"a chain that points outside the file", fat + 4 * (stream_start + 1), 0x00FFFFF0u, true},
      {"a directory outside the file", 0x30, 0x00FFFFF0u, true},
      {"a FAT sector outside the file", 0x4C, 0x00FFFFF0u, true},
      {"a stream longer than its chain", stream_entry + 0x78, 0x7FFFFFF0u, false},
      {"a stream longer than the file", stream_entry + 0x78, 0x00100000u, false},
  };
  for (const auto& d : damage) {
    // Each case starts from the undamaged bytes, so one fault is tested at a time.
    std::vector<uint8_t> bytes = good;
    biff8::WriteU32(&bytes[d.offset], d.value);
    const auto file = CompoundFile::OpenBytes(bytes);
    if (d.refused) {
      EXPECT_EQ(file, nullptr) << d.what;
    }
    if (file) {
      // Opened: then the stream reads within its bounds or not at all.
      std::vector<uint8_t> stream;
      const auto result = file->ReadStream("Workbook", stream);
      EXPECT_TRUE(result != CompoundFile::StreamResult::kOk || stream.size() <= bytes.size()) << d.what;
    }
  }
  // Every truncation refuses or reads within bounds.
  for (size_t n = 0; n < good.size(); n += 97) {
    const auto file = CompoundFile::OpenBytes(std::span<const uint8_t>(good.data(), n));
    if (!file) continue;
    std::vector<uint8_t> stream;
    file->ReadStream("Workbook", stream);
    EXPECT_LE(stream.size(), n);
  }
}

}  // namespace
}  // namespace platform
