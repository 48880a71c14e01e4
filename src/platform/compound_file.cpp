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
#include <mutex>

#include "platform/files.h"

namespace platform {

namespace {

// A stream larger than 2 GiB is not read (its size must fit in 32 bits).
constexpr gsf_off_t kLargestStream = gsf_off_t{1} << 31;
// Storages nest a few levels in real files; deeper ones are damage.
constexpr int kDeepestStorage = 32;

// No stream of a file is larger than the file (`limit`): a damaged directory
// entry cannot make us allocate more.
bool ReadEntries(GsfInfile* storage, CompoundFile::Entry& into, int depth, gsf_off_t limit) {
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
      ok = ReadEntries(GSF_INFILE(child), entry, depth + 1, limit);
    } else {
      const gsf_off_t size = gsf_input_size(child);
      if (size < 0 || size >= kLargestStream || size > limit) {
        ok = false;
      } else if (size > 0) {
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

bool ReadCompound(GsfInput* input, CompoundFile::Entry& root, CompoundFile::OpenError* error) {
  GError* gerror = nullptr;
  GsfInfile* compound = gsf_infile_msole_new(input, &gerror);
  g_clear_error(&gerror);
  if (!compound) {
    if (error) *error = CompoundFile::OpenError::kNotCompound;
    return false;
  }
  const bool ok = ReadEntries(compound, root, 0, gsf_input_size(input));
  g_object_unref(compound);
  if (!ok && error) *error = CompoundFile::OpenError::kNotCompound;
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
  const bool ok = ReadCompound(input, file->root_, error);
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
  const bool ok = ReadCompound(input, file->root_, error);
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

bool CompoundFile::WriteStream(std::string_view name, std::span<const uint8_t> bytes) {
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
  if (Commit()) return true;
  // The file on disk is unchanged; so is what this object holds.
  if (added) {
    root_.children.pop_back();
  } else {
    target->bytes.swap(old);
  }
  return false;
}

bool CompoundFile::Commit() {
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
      false);
  // The lock held the old file; hold the new one from here on.
  if (ok) Lock();
  return ok;
}

}  // namespace platform
