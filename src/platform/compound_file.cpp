#include "platform/compound_file.h"

#include <fcntl.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>

#include "platform/files.h"

namespace platform {

namespace {

// A stream larger than 2 GiB is not read (its size must fit in 32 bits).
constexpr gsf_off_t kLargestStream = gsf_off_t{1} << 31;
// Storages nest a few levels in real files; deeper ones are damage.
constexpr int kDeepestStorage = 32;

// Reads `length` bytes at `offset` of the file; false when they are not all
// there.
using ReadAt = std::function<bool(uint64_t offset, size_t length, uint8_t* out)>;

uint32_t U32At(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

constexpr uint32_t kEndOfChain = 0xFFFFFFFEu;
constexpr uint32_t kNoEntry = 0xFFFFFFFFu;
constexpr size_t kEntrySize = 128;
// The siblings of one storage form a red-black tree, at most twice as deep
// as a balanced one; small directories are allowed this much whatever their
// writer did.
constexpr int kDeepestSiblingsFloor = 64;
// A workbook holds a handful of entries, with embedded objects some hundreds;
// libgsf lists a storage's children in a list it walks for each one.
constexpr size_t kMostEntries = 4096;

// The directory of a compound file, walked without recursion before libgsf
// (whose walk recurses once per entry) is given the file: a sibling tree
// deeper than a sound file of this many directory entries has, storages
// nested deeper than kDeepestStorage, more than kMostEntries entries, or an
// entry reached twice refuse the file. What cannot be followed (sectors outside the file, a directory chain
// that loops) refuses it as damaged.
CompoundFile::OpenError CheckDirectory(const ReadAt& read, uint64_t file_size) {
  uint8_t header[512];
  static constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  if (!read(0, sizeof header, header) || std::memcmp(header, kSignature, 8) != 0)
    return CompoundFile::OpenError::kNotCompound;
  const unsigned shift = static_cast<unsigned>(header[0x1E]) | static_cast<unsigned>(header[0x1F]) << 8;
  if (shift != 9 && shift != 12) return CompoundFile::OpenError::kNotCompound;
  const size_t sector_size = size_t{1} << shift;
  const uint64_t sectors = file_size >> shift;  // the header's sector included
  if (sectors < 2) return CompoundFile::OpenError::kNotCompound;
  auto in_file = [&](uint32_t sector) { return uint64_t{sector} + 1 < sectors; };
  const uint64_t fat_count = U32At(header + 0x2C);
  if (fat_count > sectors) return CompoundFile::OpenError::kNotCompound;

  // The sectors of the allocation table: 109 in the header, the rest in a
  // chain of their own.
  std::vector<uint32_t> fat;
  for (size_t k = 0; k < 109 && fat.size() < fat_count; ++k) fat.push_back(U32At(header + 0x4C + 4 * k));
  std::vector<uint8_t> sector(sector_size);
  const size_t per_sector = sector_size / 4;
  for (uint32_t next = U32At(header + 0x44); fat.size() < fat_count;) {
    if (!in_file(next) || !read((uint64_t{next} + 1) << shift, sector_size, sector.data()))
      return CompoundFile::OpenError::kNotCompound;
    for (size_t k = 0; k + 1 < per_sector && fat.size() < fat_count; ++k) fat.push_back(U32At(&sector[4 * k]));
    next = U32At(&sector[4 * (per_sector - 1)]);
  }
  auto next_of = [&](uint32_t at, uint32_t& next) {
    const size_t index = at / per_sector;
    uint8_t entry[4];
    if (index >= fat.size() || !in_file(fat[index]) ||
        !read(((uint64_t{fat[index]} + 1) << shift) + 4 * (at % per_sector), 4, entry))
      return false;
    next = U32At(entry);
    return true;
  };

  // The directory's chain, each sector once.
  std::vector<uint32_t> directory;
  std::vector<bool> seen(static_cast<size_t>(sectors), false);
  for (uint32_t at = U32At(header + 0x30); at != kEndOfChain;) {
    if (!in_file(at) || seen[at]) return CompoundFile::OpenError::kNotCompound;
    seen[at] = true;
    directory.push_back(at);
    if (!next_of(at, at)) return CompoundFile::OpenError::kNotCompound;
  }
  const size_t entries_per_sector = sector_size / kEntrySize;
  const size_t entries = directory.size() * entries_per_sector;
  if (entries == 0) return CompoundFile::OpenError::kNotCompound;
  int log = 0;  // log2(entries + 1), rounded up
  for (size_t n = entries + 1; n > 1; n = (n + 1) / 2) ++log;
  const int deepest_siblings = std::max(kDeepestSiblingsFloor, 2 * log);

  uint8_t entry[kEntrySize];
  auto read_entry = [&](uint32_t id) {
    const uint64_t at = (uint64_t{directory[id / entries_per_sector]} + 1) << shift;
    return read(at + kEntrySize * (id % entries_per_sector), kEntrySize, entry);
  };
  if (!read_entry(0) || entry[0x42] != 5) return CompoundFile::OpenError::kNotCompound;
  struct Pending {
    uint32_t id;
    int siblings;  // depth in its storage's sibling tree
    int storages;  // storages above it
  };
  std::vector<Pending> pending{{U32At(entry + 0x4C), 1, 1}};
  std::vector<bool> reached(entries, false);
  reached[0] = true;
  size_t count = 0;  // entries reached below the root
  while (!pending.empty()) {
    const Pending at = pending.back();
    pending.pop_back();
    if (at.id == kNoEntry) continue;
    if (at.id >= entries || reached[at.id] || !read_entry(at.id)) return CompoundFile::OpenError::kNotCompound;
    reached[at.id] = true;
    if (at.siblings > deepest_siblings || at.storages > kDeepestStorage + 1 || ++count > kMostEntries)
      return CompoundFile::OpenError::kUnsoundDirectory;
    pending.push_back({U32At(entry + 0x44), at.siblings + 1, at.storages});
    pending.push_back({U32At(entry + 0x48), at.siblings + 1, at.storages});
    if (entry[0x42] == 1) pending.push_back({U32At(entry + 0x4C), 1, at.storages + 1});
  }
  return CompoundFile::OpenError::kNone;
}

// What the streams read so far leave of the file's size.
struct StreamBudget {
  gsf_off_t file_size;
  gsf_off_t left;
  bool shared = false;  // set when a stream fits the file but not what is left
};

// No stream of a file is larger than the file, nor are all of them together:
// a damaged directory cannot make us allocate more, nor read one chain again
// and again.
bool ReadEntries(GsfInfile* storage, CompoundFile::Entry& into, int depth, StreamBudget& budget) {
  if (depth > kDeepestStorage) return false;
  const int count = gsf_infile_num_children(storage);
  for (int k = 0; k < count; ++k) {
    GsfInput* child = gsf_infile_child_by_index(storage, k);
    if (!child) return false;
    CompoundFile::Entry entry;
    const char* name = gsf_input_name(child);
    entry.name = name ? name : "";
    bool ok = true;
    if (GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0) {
      entry.storage = true;
      ok = ReadEntries(GSF_INFILE(child), entry, depth + 1, budget);
    } else {
      const gsf_off_t size = gsf_input_size(child);
      if (size < 0 || size >= kLargestStream || size > budget.left) {
        // Within the file but past what the other streams left: streams
        // that share their sectors.
        if (size >= 0 && size <= budget.file_size) budget.shared = true;
        ok = false;
      } else if (size > 0) {
        budget.left -= size;
        entry.bytes.resize(static_cast<size_t>(size));
        ok = gsf_input_read(child, entry.bytes.size(), entry.bytes.data()) != nullptr;
      }
    }
    g_object_unref(child);
    if (!ok) return false;
    into.children.push_back(std::move(entry));
  }
  return true;
}

bool ReadCompound(GsfInput* input, const ReadAt& read, CompoundFile::Entry& root,
                  CompoundFile::OpenError* error) {
  const gsf_off_t size = gsf_input_size(input);
  const CompoundFile::OpenError directory = CheckDirectory(read, static_cast<uint64_t>(std::max<gsf_off_t>(size, 0)));
  if (directory != CompoundFile::OpenError::kNone) {
    if (error) *error = directory;
    return false;
  }
  GError* gerror = nullptr;
  GsfInfile* compound = gsf_infile_msole_new(input, &gerror);
  g_clear_error(&gerror);
  if (!compound) {
    if (error) *error = CompoundFile::OpenError::kNotCompound;
    return false;
  }
  StreamBudget budget{size, size};
  const bool ok = ReadEntries(compound, root, 0, budget);
  g_object_unref(compound);
  if (!ok && error)
    *error = budget.shared ? CompoundFile::OpenError::kUnsoundDirectory : CompoundFile::OpenError::kNotCompound;
  return ok;
}

bool WriteEntries(GsfOutfile* storage, const CompoundFile::Entry& from) {
  for (const CompoundFile::Entry& entry : from.children) {
    GsfOutput* child = gsf_outfile_new_child(storage, entry.name.c_str(), entry.storage);
    if (!child) return false;
    bool ok = entry.storage ? WriteEntries(GSF_OUTFILE(child), entry)
                            : entry.bytes.empty() || gsf_output_write(child, entry.bytes.size(), entry.bytes.data());
    ok = gsf_output_close(child) && ok;
    g_object_unref(child);
    if (!ok) return false;
  }
  return true;
}

bool IsRegularFile(const std::filesystem::path& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

void QuietenGsfLog(const char* domain) {
  static std::mutex mutex;
  static std::vector<std::string> done;
  const std::lock_guard<std::mutex> lock(mutex);
  if (std::find(done.begin(), done.end(), domain) != done.end()) return;
  done.emplace_back(domain);
  g_log_set_handler(domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL),
                    [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
}

CompoundFile::~CompoundFile() {
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

bool CompoundFile::Lock() {
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  if (lock_fd_ >= 0) ::close(lock_fd_);
  lock_fd_ = fd;
  return true;
}

std::unique_ptr<CompoundFile> CompoundFile::Create(const std::filesystem::path& path, OpenError* error) {
  if (error) *error = OpenError::kNone;
  std::unique_ptr<CompoundFile> file(new CompoundFile());
  file->path_ = path;
  file->writable_ = true;
  // An existing file is replaced on the first write, unless a writer holds it.
  if (IsRegularFile(path) && !file->Lock()) {
    if (error) *error = OpenError::kLocked;
    return nullptr;
  }
  return file;
}

std::unique_ptr<CompoundFile> CompoundFile::OpenReadOnly(const std::filesystem::path& path, OpenError* error) {
  if (error) *error = OpenError::kNone;
  if (!IsRegularFile(path)) {
    if (error) *error = OpenError::kMissing;
    return nullptr;
  }
  QuietenGsfLog("libgsf:msole");
  GError* gerror = nullptr;
  GsfInput* input = gsf_input_stdio_new(path.c_str(), &gerror);
  g_clear_error(&gerror);
  if (!input) {
    if (error) *error = OpenError::kUnreadable;
    return nullptr;
  }
  std::unique_ptr<CompoundFile> file(new CompoundFile());
  file->path_ = path;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const ReadAt read = [fd](uint64_t offset, size_t length, uint8_t* out) {
    return fd >= 0 && ::pread(fd, out, length, static_cast<off_t>(offset)) == static_cast<ssize_t>(length);
  };
  const bool ok = ReadCompound(input, read, file->root_, error);
  if (fd >= 0) ::close(fd);
  g_object_unref(input);
  if (!ok) return nullptr;
  return file;
}

std::unique_ptr<CompoundFile> CompoundFile::OpenForWriting(const std::filesystem::path& path, OpenError* error) {
  if (error) *error = OpenError::kNone;
  if (!IsRegularFile(path)) {
    if (error) *error = OpenError::kMissing;
    return nullptr;
  }
  // Locked before reading, so that what is read is what the next write keeps.
  std::unique_ptr<CompoundFile> locker(new CompoundFile());
  locker->path_ = path;
  if (!locker->Lock()) {
    if (error) *error = errno == EWOULDBLOCK ? OpenError::kLocked : OpenError::kUnreadable;
    return nullptr;
  }
  std::unique_ptr<CompoundFile> file = OpenReadOnly(path, error);
  if (!file) return nullptr;
  file->writable_ = true;
  file->lock_fd_ = locker->lock_fd_;
  locker->lock_fd_ = -1;
  return file;
}

std::unique_ptr<CompoundFile> CompoundFile::OpenBytes(std::span<const uint8_t> bytes, OpenError* error) {
  if (error) *error = OpenError::kNone;
  QuietenGsfLog("libgsf:msole");
  GsfInput* input = gsf_input_memory_new(bytes.data(), static_cast<gsf_off_t>(bytes.size()), FALSE);
  if (!input) {
    if (error) *error = OpenError::kNotCompound;
    return nullptr;
  }
  std::unique_ptr<CompoundFile> file(new CompoundFile());
  const ReadAt read = [bytes](uint64_t offset, size_t length, uint8_t* out) {
    if (offset > bytes.size() || length > bytes.size() - offset) return false;
    std::memcpy(out, bytes.data() + offset, length);
    return true;
  };
  const bool ok = ReadCompound(input, read, file->root_, error);
  g_object_unref(input);
  if (!ok) return nullptr;
  return file;
}

bool CompoundFile::HasStream(std::string_view name) const {
  for (const Entry& entry : root_.children)
    if (!entry.storage && entry.name == name) return true;
  return false;
}

CompoundFile::StreamResult CompoundFile::ReadStream(std::string_view name, std::vector<uint8_t>& out) const {
  out.clear();
  for (const Entry& entry : root_.children) {
    if (entry.storage || entry.name != name) continue;
    if (entry.bytes.size() > UINT32_MAX) return StreamResult::kTooLarge;
    out = entry.bytes;
    return StreamResult::kOk;
  }
  return StreamResult::kMissing;
}

bool CompoundFile::WriteStream(std::string_view name, std::span<const uint8_t> bytes, int* error) {
  if (error != nullptr) *error = 0;
  if (!writable_) return false;
  Entry* target = nullptr;
  for (Entry& entry : root_.children)
    if (!entry.storage && entry.name == name) target = &entry;
  std::vector<uint8_t> old;
  bool added = false;
  if (!target) {
    root_.children.push_back(Entry{std::string(name), false, {}, {}});
    target = &root_.children.back();
    added = true;
  } else {
    old.swap(target->bytes);
  }
  target->bytes.assign(bytes.begin(), bytes.end());
  if (Commit(error)) return true;
  // The file on disk is unchanged; so is what this object holds.
  if (added) {
    root_.children.pop_back();
  } else {
    target->bytes.swap(old);
  }
  return false;
}

bool CompoundFile::Commit(int* error) {
  const bool ok = WriteFileAtomicallyWith(
      path_,
      [&](std::FILE* stdio) {
        GsfOutput* output = gsf_output_stdio_new_FILE(path_.c_str(), stdio, TRUE);
        if (!output) return false;
        GsfOutfile* compound = gsf_outfile_msole_new(output);
        bool written = compound != nullptr;
        if (compound) {
          written = WriteEntries(compound, root_);
          written = gsf_output_close(GSF_OUTPUT(compound)) && written;
          g_object_unref(compound);
        }
        // Closing the compound file closes its sink too.
        if (!gsf_output_is_closed(output)) written = gsf_output_close(output) && written;
        g_object_unref(output);
        return written;
      },
      false, error);
  // The lock held the old file; hold the new one from here on.
  if (ok) Lock();
  return ok;
}

}  // namespace platform
