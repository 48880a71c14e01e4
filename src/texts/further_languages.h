#pragma once
// Fill routines of the further user-interface languages: each stores its
// language's text under the same ids as LoadEnglishTexts, overwriting entries
// of the same id. Until a language's table is transcribed its routine stores
// nothing, and the English texts beneath it show (see language_step.h).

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

}  // namespace primavera
