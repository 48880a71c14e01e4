/*
 * Maps language codes to numbers and fill routines, and sets up the translator for one of them.
 * LoadInterfaceLanguage reads the stored code and code page and passes them to
 * SelectInterfaceLanguage, which fills the table.
 */
#include "texts/language_step.h"

#include "platform/config.h"
#include "texts/further_languages.h"
#include "values/translator.h"

namespace primavera {

namespace {

// `fill` is null for English, whose texts are loaded for each language anyway.
struct LanguageEntry {
  std::wstring_view code;
  int32_t number;
  void (*fill)(Translator::TextTable&);
};

// In the order the codes are compared.
constexpr LanguageEntry kLanguages[] = {
    {L"ENU", Translator::kEnglish, nullptr},           {L"FRA", Translator::kFrench, LoadFrenchTexts},
    {L"DEU", Translator::kGerman, LoadGermanTexts},    {L"ESP", Translator::kSpanish, LoadSpanishTexts},
    {L"ITA", Translator::kItalian, LoadItalianTexts},  {L"CHS", Translator::kChinese, LoadChineseTexts},
    {L"JPN", Translator::kJapanese, LoadJapaneseTexts}, {L"RUS", Translator::kRussian, LoadRussianTexts},
    {L"KOR", Translator::kKorean, LoadKoreanTexts},
};

const LanguageEntry* FindLanguage(std::wstring_view code) {
  for (const auto& entry : kLanguages)
    if (entry.code == code) return &entry;
  return nullptr;
}

}  // namespace

int32_t LanguageNumberOfCode(std::wstring_view code) {
  const LanguageEntry* entry = FindLanguage(code);
  return entry ? entry->number : 0;
}

int32_t SelectInterfaceLanguage(Translator& translator, std::wstring_view code, int32_t code_page) {
  const LanguageEntry* found = FindLanguage(code);
  // An unknown code falls back to the first entry, so English must stay at the head of kLanguages.
  const LanguageEntry* chosen = found ? found : &kLanguages[0];
  translator.language = chosen->number;
  translator.code_page = code_page;
  // The pointer is dereferenced directly, so the translator must have a table for each number in
  // kLanguages.
  Translator::TextTable& table = *translator.TableOfLanguage(chosen->number);
  // English has to come first: the fill routines overwrite equal ids, so the reverse order would
  // replace the translation with English.
  LoadEnglishTexts(table);
  if (chosen->fill) chosen->fill(table);
  return chosen->number;
}

int32_t LoadInterfaceLanguage() {
  const std::wstring code = platform::ReadRegistryString(kProgramKey, L"Language", L"ENU");
  const uint32_t code_page = platform::ReadRegistryDword(kProgramKey, L"CodePage");
  // The code page is stored as an unsigned number and is passed on without a check against the
  // language.
  return SelectInterfaceLanguage(Translator::GetInstance(), code, static_cast<int32_t>(code_page));
}

}  // namespace primavera
