#pragma once
// Fill routines of the further user-interface languages: each stores its
// language's 811 texts under the ids of LoadEnglishTexts, in that table's
// order, overwriting entries of the same id and clearing nothing. The texts
// are the data files src/texts/tables/<CODE>.tsv, compiled in.

#include <string_view>
#include <utility>
#include <vector>

#include "values/translator.h"

namespace primavera {

void LoadFrenchTexts(Translator::TextTable& table);
void LoadGermanTexts(Translator::TextTable& table);
void LoadSpanishTexts(Translator::TextTable& table);
void LoadRussianTexts(Translator::TextTable& table);
void LoadChineseTexts(Translator::TextTable& table);
void LoadJapaneseTexts(Translator::TextTable& table);
void LoadItalianTexts(Translator::TextTable& table);
void LoadKoreanTexts(Translator::TextTable& table);

// The (id, text) pairs of one language's table in file order, for the fill
// routines and for tests that check a table as a whole. `code` is a registry
// code ("FRA", ...); any other code gives no pairs.
std::vector<std::pair<int32_t, std::wstring>> FurtherLanguagePairs(std::wstring_view code);

}  // namespace primavera
