/*
 * Looks up user-interface texts for the current language and fills "%s" placeholders in patterns.
 * GetText goes from language number to table to text id, and a miss at either step gives an empty
 * text.
 */
#include "values/translator.h"

namespace primavera {

namespace {
// Position of each language's table, by language number 1..9.
constexpr int kTableOfLanguage[10] = {-1, 0, 2, 1, 3, 7, 5, 6, 4, 8};
}  // namespace

Translator& Translator::GetInstance() {
  static Translator instance;
  return instance;
}

// Language numbers and table positions differ, so the number is mapped: 3 (French) gives position
// 1. The range check keeps the -1 at index 0 from being used.
Translator::TextTable* Translator::TableOfLanguage(int32_t language_number) {
  if (language_number < 1 || language_number > 9) return nullptr;
  return &tables_[kTableOfLanguage[language_number]];
}

const Translator::TextTable* Translator::TableOfLanguage(int32_t language_number) const {
  return const_cast<Translator*>(this)->TableOfLanguage(language_number);
}

std::wstring Translator::GetText(int32_t id) const {
  const TextTable* table = TableOfLanguage(language);
  if (!table) return std::wstring();
  const auto it = table->find(id);
  return it == table->end() ? std::wstring() : it->second;
}

std::wstring FormatText(const std::wstring& pattern, const std::wstring& argument) {
  std::wstring text = pattern;
  const size_t at = text.find(L"%s");
  if (at != std::wstring::npos) text.replace(at, 2, argument);
  return text;
}

std::wstring FormatText(const std::wstring& pattern, const std::vector<std::wstring>& arguments) {
  std::wstring text;
  size_t from = 0;
  for (const std::wstring& argument : arguments) {
    // Searches `pattern`, not the text built so far, so inserted arguments are never scanned for
    // placeholders.
    const size_t at = pattern.find(L"%s", from);
    if (at == std::wstring::npos) break;
    text.append(pattern, from, at - from).append(argument);
    from = at + 2;
  }
  return text.append(pattern, from, std::wstring::npos);
}

}  // namespace primavera
