#pragma once
// Whole-file reading and crash-safe writing.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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
// missing parent folders. Returns false (leaving the old file) on failure.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The same for a writer that fills the temporary file through `write` (false
// from it drops the file). Missing parent folders are created only when
// `create_folders` is set.
bool WriteFileAtomicallyWith(const std::filesystem::path& path, const std::function<bool(std::FILE*)>& write,
                             bool create_folders);

}  // namespace platform
