#pragma once
// The process-wide table of user-interface texts by numeric text id, in the
// language chosen at start-up. Only the chosen language's table is filled,
// once, while the main window is created (texts/language_step.h); afterwards
// the tables are only read, from any thread, without locks.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace primavera {

class Translator {
 public:
  using TextTable = std::map<int32_t, std::wstring>;

  // Language numbers.
  static constexpr int32_t kEnglish = 1, kGerman = 2, kFrench = 3, kSpanish = 4, kItalian = 5,
                           kChinese = 6, kJapanese = 7, kRussian = 8, kKorean = 9;

  // The one Translator; created on first use (thread-safe).
  static Translator& GetInstance();

  // The text of `id` in the current language; empty when the id is not in its
  // table or the language number is outside 1..9.
  std::wstring GetText(int32_t id) const;

  // The table that holds the texts of a language number (1..9), or nullptr.
  TextTable* TableOfLanguage(int32_t language_number);
  const TextTable* TableOfLanguage(int32_t language_number) const;

  // Current language number; 1 (English) after construction.
  int32_t language = kEnglish;
  // Windows code page of 8-bit texts in schedule and layout files; 0 is none.
  int32_t code_page = 0;

 private:
  Translator() = default;

  // English, French, German, Spanish, Russian, Chinese, Japanese, Italian, Korean.
  std::array<TextTable, 9> tables_;
};

// Shorthand for Translator::GetInstance().GetText(id).
inline std::wstring GetText(int32_t id) { return Translator::GetInstance().GetText(id); }

// Fills `table` with the 811 English texts, overwriting entries of the same ids.
void LoadEnglishTexts(Translator::TextTable& table);

// Replaces the first "%s" of a translated pattern with `argument`. Texts are
// never used as printf formats: a "%" elsewhere in them is a plain character.
std::wstring FormatText(const std::wstring& pattern, const std::wstring& argument);
// The same for every "%s" in turn, in one pass: an argument that holds "%s"
// itself stays as it is. Placeholders beyond the arguments are left.
std::wstring FormatText(const std::wstring& pattern, const std::vector<std::wstring>& arguments);

}  // namespace primavera
