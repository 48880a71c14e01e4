#pragma once
// Choosing the user-interface language at start-up. The main window runs
// LoadInterfaceLanguage once while it is created; nothing else fills a text
// table.
//
// The chosen language's table is filled with the English texts first and its
// own texts over them, so a text missing from a translation shows in English
// rather than empty; a language code that is none of the nine gives English.

#include <cstdint>
#include <string_view>

namespace primavera {

class Translator;

// Registry key of the program's settings.
inline constexpr std::wstring_view kProgramKey = L"SOFTWARE\\Plandeck";

// Language number of a registry code ("ENU", "FRA", ...; exact, case-sensitive),
// or 0 when it is none of the nine.
int32_t LanguageNumberOfCode(std::wstring_view code);

// Sets `language` and `code_page` of the translator and fills that language's
// table. Returns the language number used.
int32_t SelectInterfaceLanguage(Translator& translator, std::wstring_view code, int32_t code_page);

// Reads "Language" (default "ENU") and "CodePage" of the program's key from
// the settings store and selects that language on the process-wide translator.
int32_t LoadInterfaceLanguage();

}  // namespace primavera
