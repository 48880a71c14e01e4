#pragma once
// The program's two-level settings store, in place of a registry key: values
// are looked up in the user's file first, then in the machine-wide file, and
// written only to the user's file.
//
// File format (UTF-8, one value a line):
//   [SOFTWARE\Plandeck]
//   Language=ENU
//   CodePage=1252
// Key paths and value names compare without regard to ASCII case; a value is
// everything after the first "=". Lines starting with "#" or ";" are comments.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ConfigStore {
 public:
  enum class Level { User, Machine };

  ConfigStore(std::filesystem::path user_file, std::filesystem::path machine_file);

  // $XDG_CONFIG_HOME/Plandeck/registry.conf (default ~/.config/...), then
  // /etc/xdg/Plandeck/registry.conf.
  static ConfigStore FromEnvironment();

  // The value as stored at one level; nullopt when the file, key or value is absent.
  std::optional<std::wstring> ReadAt(Level level, std::wstring_view key, std::wstring_view name) const;
  // The user's value, else the machine's.
  std::optional<std::wstring> Read(std::wstring_view key, std::wstring_view name) const;
  // Stores the value in the user's file (written to a temporary file and
  // renamed into place). Returns false when the file cannot be written, with
  // the system's error number in `error` when given.
  bool Write(std::wstring_view key, std::wstring_view name, std::wstring_view value, int* error = nullptr) const;

  const std::filesystem::path& user_file() const { return user_file_; }
  const std::filesystem::path& machine_file() const { return machine_file_; }

 private:
  std::filesystem::path user_file_;
  std::filesystem::path machine_file_;
};

// The process-wide store (from the environment unless a test replaced it).
const ConfigStore& GetConfigStore();

// Replaces the process-wide store for the guard's lifetime (tests).
class ScopedConfigStore {
 public:
  explicit ScopedConfigStore(const ConfigStore& store);
  ~ScopedConfigStore();
  ScopedConfigStore(const ScopedConfigStore&) = delete;
  ScopedConfigStore& operator=(const ScopedConfigStore&) = delete;

 private:
  const ConfigStore* previous_;
};

// Registry-style readers on the process-wide store.
// The text of the value from the user's level, else the machine's, else `fallback`.
std::wstring ReadRegistryString(std::wstring_view key, std::wstring_view name, std::wstring_view fallback);
// The number from the user's level, else the machine's. When neither has the
// value, 0 is stored at the user's level and returned; a value that is no
// number reads as 0.
uint32_t ReadRegistryDword(std::wstring_view key, std::wstring_view name);
// Stores a number at the user's level; false when it cannot be written.
bool WriteRegistryDword(std::wstring_view key, std::wstring_view name, uint32_t value, int* error = nullptr);

}  // namespace platform
