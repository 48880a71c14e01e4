#pragma once
// OLE2 compound files (structured storage) on libgsf: the streams of a file
// by name, read whole and written whole.
//
// Opening reads every stream and storage of the file into memory; damage the
// library finds in the file (sector numbers outside it, chains that loop or
// run short) refuses the file. The directory is walked first, without
// recursion: a tree of entries deeper than a sound file of that many
// entries has, more entries than a workbook holds (thousands), or streams
// that together hold more than the file refuse it too, so a reader costs at
// most the file's size and a shallow stack. Writing a stream writes the whole compound
// file, with every other stream kept, to a temporary file in the same folder
// and renames it over the old one, so a reader sees the old file or the new
// one and never a torn stream.
//
// A file opened for writing (or created, once it is first written) holds an
// advisory lock (flock) until the object goes, so that a second writer in
// this or another process is refused instead of overwriting the first one's
// work. The lock is advisory: programs that take no lock are not kept out.
//
// One thread at a time per object.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CompoundFile {
 public:
  enum class OpenError {
    kNone,
    kMissing,        // no such file, or not a regular file
    kNotCompound,    // not an OLE2 compound file, or damaged
    kLocked,         // another writer holds the file
    kUnreadable,     // cannot be read (permissions, I/O)
    // Its directory nests deeper or names more than a sound file of its size
    // holds: entries chained instead of a tree, too many entries, or streams
    // sharing sectors.
    kUnsoundDirectory,
  };

  enum class StreamResult { kOk, kMissing, kTooLarge, kFailed };

  ~CompoundFile();
  CompoundFile(const CompoundFile&) = delete;
  CompoundFile& operator=(const CompoundFile&) = delete;

  // A new, empty compound file at `path`; nothing is written until the first
  // stream is. Fails (null) when another writer holds an existing file there.
  static std::unique_ptr<CompoundFile> Create(const std::filesystem::path& path, OpenError* error = nullptr);
  static std::unique_ptr<CompoundFile> OpenReadOnly(const std::filesystem::path& path, OpenError* error = nullptr);
  static std::unique_ptr<CompoundFile> OpenForWriting(const std::filesystem::path& path,
                                                      OpenError* error = nullptr);
  // The bytes of a compound file held in memory, read only.
  static std::unique_ptr<CompoundFile> OpenBytes(std::span<const uint8_t> bytes, OpenError* error = nullptr);

  bool IsWritable() const { return writable_; }
  const std::filesystem::path& GetPath() const { return path_; }
  bool HasStream(std::string_view name) const;
  // The whole stream of the root storage with that name. kTooLarge for a
  // stream that does not fit in 32 bits.
  StreamResult ReadStream(std::string_view name, std::vector<uint8_t>& out) const;
  // Makes the stream empty (adding it when missing) and writes the file.
  bool CreateStream(std::string_view name) { return WriteStream(name, {}); }
  // Replaces the stream's bytes and writes the whole file as above. False on
  // a read-only file or when writing fails (the old file then stays), with
  // the system's error number in `error` when given (0 for a read-only one).
  bool WriteStream(std::string_view name, std::span<const uint8_t> bytes, int* error = nullptr);

  struct Entry {
    std::string name;
    bool storage = false;
    std::vector<uint8_t> bytes;
    std::vector<Entry> children;
  };

 private:
  CompoundFile() = default;
  bool Lock();
  bool Commit(int* error);

  std::filesystem::path path_;
  bool writable_ = false;
  int lock_fd_ = -1;
  Entry root_;
};

// libgsf logs what it finds wrong with a damaged file; callers report the
// refusal themselves, once. Silences the log domain for good.
void QuietenGsfLog(const char* domain);

}  // namespace platform
