/*
 * Holds the numbered interface strings in one map for the whole process, filled from tab-separated
 * files and looked up by id. A load empties the map, reads the English file and then lets the
 * chosen language overwrite the ids it holds. A lookup that comes before any load starts the
 * English one itself.
 */
#include "app/resource_strings.h"

#include <charconv>
#include <fstream>
#include <map>
#include <mutex>

#include "platform/utf8.h"
#include "settings/data_folders.h"
#include "texts/language_step.h"

namespace primavera::app {
namespace {

std::map<int32_t, std::wstring>& Table() {
  static std::map<int32_t, std::wstring> table;
  return table;
}
bool loaded = false;

bool ReadTable(const std::filesystem::path& file, std::map<int32_t, std::wstring>& table) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t tab = line.find('\t');
    if (tab == std::string::npos || line.starts_with('#')) continue;
    int32_t id = 0;
    // The number must fill everything before the tab, so a line starting "12a" is skipped.
    const auto [end, error] = std::from_chars(line.data(), line.data() + tab, id);
    if (error != std::errc() || end != line.data() + tab) continue;
    std::wstring text = platform::Utf8ToWide(std::string_view(line).substr(tab + 1));
    // "\n" in a table stands for a line break.
    for (size_t at = text.find(L"\\n"); at != std::wstring::npos; at = text.find(L"\\n", at + 1))
      text.replace(at, 2, L"\n");
    // A later line with the same id replaces the earlier one, which is also how a language
    // overrides English.
    table[id] = std::move(text);
  }
  return true;
}

}  // namespace

void LoadResourceStrings(std::wstring_view code, const std::filesystem::path& folder) {
  const std::filesystem::path base = (folder.empty() ? settings::ProgramResourceFolder() : folder) / "lang";
  auto& table = Table();
  table.clear();
  // English first, then the language's own strings over it, so that a
  // missing translation shows in English.
  ReadTable(base / "ENU" / "strings.tsv", table);
  // An unknown code never becomes part of a path; the English strings simply stay.
  if (LanguageNumberOfCode(code) != 0 && code != L"ENU")
    ReadTable(base / platform::WideToUtf8(code) / "strings.tsv", table);
  // Set even if no file could be opened, so lookups do not retry the files each time.
  loaded = true;
}

std::wstring ResourceString(int32_t id) {
  if (!loaded) LoadResourceStrings(L"ENU");
  const auto& table = Table();
  const auto found = table.find(id);
  return found == table.end() ? std::wstring() : found->second;
}

}  // namespace primavera::app
