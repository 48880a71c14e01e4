/*
 * Turns the compiled-in text tables into entries of a translator's text table. A Load function
 * names its language code, Fill asks FurtherLanguagePairs for the parsed pairs, and each pair is
 * stored over whatever the table held under that id. Parsing is repeated on each call, as nothing
 * is cached here.
 */
#include "texts/further_languages.h"

#include <charconv>

#include "platform/utf8.h"

namespace primavera {

namespace text_tables {
// A const at namespace scope is local to its source file unless declared extern; with it these
// names refer to the tables defined elsewhere.
extern const std::string_view kFRA, kDEU, kESP, kRUS, kCHS, kJPN, kITA, kKOR;
}  // namespace text_tables

namespace {

// One "id<TAB>text" a line; lines starting with "#" are comments, and "\n"
// in a text stands for a line break. The tables are our own files, so a line
// that does not parse is skipped rather than reported.
std::vector<std::pair<int32_t, std::wstring>> ParseTable(std::string_view data) {
  std::vector<std::pair<int32_t, std::wstring>> pairs;
  while (!data.empty()) {
    const size_t end = data.find('\n');
    std::string_view line = data.substr(0, end);
    // The last line may lack a line break; then the whole rest is consumed, which ends the loop.
    data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    int32_t id = 0;
    const auto [stop, error] = std::from_chars(line.data(), line.data() + tab, id);
    // The number must fill everything before the tab. "284<TAB>OK" gives id 284, while
    // "28x<TAB>OK", a leading blank, an empty id or one beyond 32 bits drops the line.
    if (error != std::errc() || stop != line.data() + tab) continue;
    std::wstring text = platform::Utf8ToWide(line.substr(tab + 1));
    // The search resumes one character on, just past the line break that replaced the two
    // characters of the escape.
    for (size_t at = text.find(L"\\n"); at != std::wstring::npos; at = text.find(L"\\n", at + 1))
      text.replace(at, 2, L"\n");
    pairs.emplace_back(id, std::move(text));
  }
  return pairs;
}

std::string_view TableOfCode(std::wstring_view code) {
  using namespace text_tables;
  if (code == L"FRA") return kFRA;
  if (code == L"DEU") return kDEU;
  if (code == L"ESP") return kESP;
  if (code == L"RUS") return kRUS;
  if (code == L"CHS") return kCHS;
  if (code == L"JPN") return kJPN;
  if (code == L"ITA") return kITA;
  if (code == L"KOR") return kKOR;
  // An unknown code, "ENU" included, gets an empty view, which ParseTable turns into no pairs.
  return {};
}

void Fill(Translator::TextTable& table, std::wstring_view code) {
  // The pairs belong to this call's temporary vector, so their texts can be moved out. If an id
  // occurs twice, the later line wins.
  for (auto& [id, text] : FurtherLanguagePairs(code)) table.insert_or_assign(id, std::move(text));
}

}  // namespace

std::vector<std::pair<int32_t, std::wstring>> FurtherLanguagePairs(std::wstring_view code) {
  return ParseTable(TableOfCode(code));
}

void LoadFrenchTexts(Translator::TextTable& table) { Fill(table, L"FRA"); }
void LoadGermanTexts(Translator::TextTable& table) { Fill(table, L"DEU"); }
void LoadSpanishTexts(Translator::TextTable& table) { Fill(table, L"ESP"); }
void LoadRussianTexts(Translator::TextTable& table) { Fill(table, L"RUS"); }
void LoadChineseTexts(Translator::TextTable& table) { Fill(table, L"CHS"); }
void LoadJapaneseTexts(Translator::TextTable& table) { Fill(table, L"JPN"); }
void LoadItalianTexts(Translator::TextTable& table) { Fill(table, L"ITA"); }
void LoadKoreanTexts(Translator::TextTable& table) { Fill(table, L"KOR"); }

}  // namespace primavera
