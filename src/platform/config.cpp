/*
 * Keeps named text and 32-bit values in INI-style files, with a user file that takes precedence
 * over a machine-wide one. Lookups go from the registry functions through the current store to a
 * fresh read and scan of the file, so nothing is cached and a completed write is seen by the next
 * read. Writes edit the text of the user file and replace that file whole; the machine file is
 * only read. The current store is a process-wide pointer that a scoped object can redirect, with a
 * store built from the environment as the default.
 */
#include "platform/config.h"

#include <cstdlib>

#include "platform/files.h"
#include "platform/utf8.h"

namespace platform {

namespace {

// Folds A to Z only, so other letters must match exactly and the result does not depend on the
// locale.
wchar_t FoldAscii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c; }

bool EqualsIgnoreAsciiCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

// Calls `visit(line, begin, next)` for each line: `line` without its CR/LF,
// `begin` its offset and `next` the offset of the following line. Stops when
// `visit` returns false.
template <typename Visit>
void ForEachLine(std::wstring_view text, Visit visit) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find(L'\n', pos);
    const size_t next = nl == std::wstring_view::npos ? text.size() : nl + 1;
    size_t end = nl == std::wstring_view::npos ? text.size() : nl;
    // Drops the CR from the line's text only; next still counts it, so offsets stay true to the
    // file.
    if (end > pos && text[end - 1] == L'\r') --end;
    if (!visit(text.substr(pos, end - pos), pos, next)) return;
    pos = next;
  }
}

bool IsSectionLine(std::wstring_view line, std::wstring_view& section) {
  if (line.size() < 2 || line.front() != L'[' || line.back() != L']') return false;
  section = line.substr(1, line.size() - 2);
  return true;
}

// The first match wins. Names are compared untrimmed, so "x =1" does not answer to "x".
std::optional<std::wstring> FindValue(std::wstring_view text, std::wstring_view key, std::wstring_view name) {
  std::optional<std::wstring> found;
  bool in_key = false;
  ForEachLine(text, [&](std::wstring_view line, size_t, size_t) {
    std::wstring_view section;
    if (IsSectionLine(line, section)) {
      in_key = EqualsIgnoreAsciiCase(section, key);
    } else if (in_key && !line.empty() && line[0] != L'#' && line[0] != L';') {
      const size_t eq = line.find(L'=');
      if (eq != std::wstring_view::npos && EqualsIgnoreAsciiCase(line.substr(0, eq), name)) {
        // Splits at the first equals sign only: "a=b=c" gives "b=c" for "a". Spaces are kept.
        found = std::wstring(line.substr(eq + 1));
        return false;
      }
    }
    return true;
  });
  return found;
}

// A variable that is set but empty counts as unset.
std::filesystem::path UserConfigFolder() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".config";
  return std::filesystem::temp_directory_path();
}

// Not owned: a store put here must outlive its use. Null selects the default store.
const ConfigStore* g_store = nullptr;

}  // namespace

ConfigStore::ConfigStore(std::filesystem::path user_file, std::filesystem::path machine_file)
    : user_file_(std::move(user_file)), machine_file_(std::move(machine_file)) {}

ConfigStore ConfigStore::FromEnvironment() {
  return ConfigStore(UserConfigFolder() / "Plandeck" / "registry.conf", "/etc/xdg/Plandeck/registry.conf");
}

std::optional<std::wstring> ConfigStore::ReadAt(Level level, std::wstring_view key, std::wstring_view name) const {
  const auto bytes = ReadWholeFile(level == Level::User ? user_file_ : machine_file_);
  if (!bytes) return std::nullopt;
  return FindValue(Utf8ToWide(*bytes), key, name);
}

std::optional<std::wstring> ConfigStore::Read(std::wstring_view key, std::wstring_view name) const {
  // An empty user value still counts as found and hides the machine one.
  if (auto value = ReadAt(Level::User, key, name)) return value;
  return ReadAt(Level::Machine, key, name);
}

bool ConfigStore::Write(std::wstring_view key, std::wstring_view name, std::wstring_view value, int* error) const {
  const auto bytes = ReadWholeFile(user_file_);
  const std::wstring text = bytes ? Utf8ToWide(*bytes) : std::wstring();
  const std::wstring entry = std::wstring(name) + L"=" + std::wstring(value) + L"\n";

  // Replace the value in place, or add it at the end of its key's section,
  // or add the section at the end of the file.
  bool in_key = false;
  size_t replace_begin = std::wstring::npos, replace_end = 0, section_end = std::wstring::npos;
  ForEachLine(text, [&](std::wstring_view line, size_t begin, size_t next) {
    std::wstring_view section;
    if (IsSectionLine(line, section)) {
      if (in_key) return false;
      in_key = EqualsIgnoreAsciiCase(section, key);
      if (in_key) section_end = next;
    } else if (in_key) {
      const size_t eq = line.find(L'=');
      if (line.empty() || line[0] == L'#' || line[0] == L';' || eq == std::wstring_view::npos) {
        // Blank lines do not move the insertion point, so a new entry lands before the gap ahead
        // of the next section. In "[A]\nx=1\n\n[B]\n" it goes in at offset 8, right after x=1.
        if (!line.empty()) section_end = next;
      } else if (EqualsIgnoreAsciiCase(line.substr(0, eq), name)) {
        replace_begin = begin;
        replace_end = next;
        return false;
      } else {
        section_end = next;
      }
    }
    return true;
  });

  std::wstring updated = text;
  if (replace_begin != std::wstring::npos) {
    // The replaced range includes the old line ending, which is why entry brings its own newline.
    updated.replace(replace_begin, replace_end - replace_begin, entry);
  } else if (section_end != std::wstring::npos) {
    // Without a final newline the entry would join the last line. "[A]\nx=1" has size 7; a newline
    // is added and the entry goes in at 8.
    if (section_end == text.size() && !text.empty() && text.back() != L'\n') updated += L'\n', ++section_end;
    updated.insert(section_end, entry);
  } else {
    if (!updated.empty() && updated.back() != L'\n') updated += L'\n';
    updated += L"[" + std::wstring(key) + L"]\n" + entry;
  }
  return WriteFileAtomically(user_file_, WideToUtf8(updated), error);
}

const ConfigStore& GetConfigStore() {
  if (g_store) return *g_store;
  // Built once, on the first call without an override; later changes to the environment have no
  // effect.
  static const ConfigStore from_environment = ConfigStore::FromEnvironment();
  return from_environment;
}

// Overrides nest by restoring the previous pointer, so they must end in reverse order of creation.
ScopedConfigStore::ScopedConfigStore(const ConfigStore& store) : previous_(g_store) { g_store = &store; }
ScopedConfigStore::~ScopedConfigStore() { g_store = previous_; }

std::wstring ReadRegistryString(std::wstring_view key, std::wstring_view name, std::wstring_view fallback) {
  if (auto value = GetConfigStore().Read(key, name)) return *value;
  return std::wstring(fallback);
}

namespace {
// Decimal, or hexadecimal after "0x"; nullopt for anything else.
std::optional<uint32_t> ParseDword(std::wstring_view text) {
  int base = 10;
  // A bare "0x" stays decimal and is refused at the x.
  if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const wchar_t c : text) {
    int digit;
    if (c >= L'0' && c <= L'9') digit = c - L'0';
    else if (base == 16 && c >= L'a' && c <= L'f') digit = c - L'a' + 10;
    else if (base == 16 && c >= L'A' && c <= L'F') digit = c - L'A' + 10;
    else return std::nullopt;
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    // Checked after each digit, so the 64-bit value cannot overflow before an oversized number is
    // refused.
    if (value > UINT32_MAX) return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}
}  // namespace

// Reading a value missing from both files also writes 0 to the user file, and a failure of that
// write is ignored. Text that does not parse yields 0 and is left as it is.
uint32_t ReadRegistryDword(std::wstring_view key, std::wstring_view name) {
  const auto& store = GetConfigStore();
  auto value = store.Read(key, name);
  if (!value) {
    WriteRegistryDword(key, name, 0);
    return 0;
  }
  return ParseDword(*value).value_or(0);
}

bool WriteRegistryDword(std::wstring_view key, std::wstring_view name, uint32_t value, int* error) {
  return GetConfigStore().Write(key, name, std::to_wstring(value), error);
}

}  // namespace platform
