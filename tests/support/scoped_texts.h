#pragma once
// Test support: the Translator switched to German with only the given texts
// in its table; the language and the table are put back afterwards.

#include "values/translator.h"

namespace primavera::testing {

class ScopedGermanTexts {
 public:
  explicit ScopedGermanTexts(Translator::TextTable texts) {
    Translator& translator = Translator::GetInstance();
    table_ = translator.TableOfLanguage(Translator::kGerman);
    saved_table_ = *table_;
    saved_language_ = translator.language;
    *table_ = std::move(texts);
    translator.language = Translator::kGerman;
  }
  ~ScopedGermanTexts() {
    *table_ = saved_table_;
    Translator::GetInstance().language = saved_language_;
  }
  ScopedGermanTexts(const ScopedGermanTexts&) = delete;
  ScopedGermanTexts& operator=(const ScopedGermanTexts&) = delete;

 private:
  Translator::TextTable* table_;
  Translator::TextTable saved_table_;
  int32_t saved_language_;
};

}  // namespace primavera::testing
