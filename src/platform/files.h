#pragma once
// Whole-file reading and crash-safe writing.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The file's bytes, or nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Writes the bytes to a temporary file in the same folder and renames it over
// `path`, so readers see the old or the new file, never a torn one. Creates
// missing parent folders. Returns false (leaving the old file) on failure.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace platform
