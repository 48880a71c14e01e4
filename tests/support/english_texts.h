#pragma once
// Test support: the process-wide Translator with its English table filled,
// as the main window leaves it at start-up.

#include "values/translator.h"

namespace primavera::testing {

inline void UseEnglishTexts() {
  Translator& translator = Translator::GetInstance();
  translator.language = Translator::kEnglish;
  Translator::TextTable& table = *translator.TableOfLanguage(Translator::kEnglish);
  if (table.empty()) LoadEnglishTexts(table);
}

}  // namespace primavera::testing
