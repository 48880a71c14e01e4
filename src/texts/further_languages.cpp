#include "texts/further_languages.h"

namespace primavera {

// The translated tables arrive with the language packs; until then each
// routine leaves the English texts beneath it in place.
void LoadFrenchTexts(Translator::TextTable&) {}
void LoadGermanTexts(Translator::TextTable&) {}
void LoadSpanishTexts(Translator::TextTable&) {}
void LoadRussianTexts(Translator::TextTable&) {}
void LoadChineseTexts(Translator::TextTable&) {}
void LoadJapaneseTexts(Translator::TextTable&) {}
void LoadItalianTexts(Translator::TextTable&) {}
void LoadKoreanTexts(Translator::TextTable&) {}

}  // namespace primavera
