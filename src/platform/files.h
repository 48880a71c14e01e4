#pragma once
// Whole-file reading and crash-safe writing.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Paths hold UTF-8 bytes whatever the process locale is: wide texts go
// through these, never through std::filesystem's locale conversion (which
// throws on non-ASCII names in the "C" locale).
std::filesystem::path PathFromWide(std::wstring_view text);
std::wstring WideFromPath(const std::filesystem::path& path);

// The file's bytes, or nullopt when it is not a regular file or cannot be
// opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Writes the bytes to a temporary file in the same folder and renames it over
// `path`, so readers see the old or the new file, never a torn one. Creates
// missing parent folders. Returns false (leaving the old file) on failure;
// `error`, when given, then receives the system's error number of the first
// step that failed (ENOSPC, EROFS, ...), or 0 when the writer gave up
// without one.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, int* error = nullptr);

// The same for a writer that fills the temporary file through `write` (false
// from it drops the file). Missing parent folders are created only when
// `create_folders` is set.
bool WriteFileAtomicallyWith(const std::filesystem::path& path, const std::function<bool(std::FILE*)>& write,
                             bool create_folders, int* error = nullptr);

// A file of the program's own that could not be saved, and why (an error
// number as above).
struct WriteFailure {
  std::filesystem::path path;
  int error = 0;
  friend bool operator==(const WriteFailure&, const WriteFailure&) = default;
};
using WriteFailures = std::vector<WriteFailure>;
// Adds the failure unless the list already names its file.
void NoteWriteFailure(WriteFailures* failures, const std::filesystem::path& path, int error);

// Tests make writes fail where the program makes them: while a fault is set,
// every write above asks it with the file's path, and an error number other
// than 0 fails that write as the system would after the bytes were written
// (the temporary file is dropped, the old file stays). Null removes it.
using WriteFault = std::function<int(const std::filesystem::path& path)>;
void SetWriteFault(WriteFault fault);

}  // namespace platform
