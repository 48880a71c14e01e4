/*
 * Checks text lookup by number in the table of the current language, and the filling of a
 * placeholder in a text. The translator is one shared object, so its language and tables outlast a
 * case; the fixture loads the English texts before each case and sets the language back
 * afterwards.
 */
#include "values/translator.h"

#include <gtest/gtest.h>

#include "support/english_texts.h"

namespace primavera {
namespace {

// Restores the translator's language after a case that changes it.
class TranslatorTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseEnglishTexts(); }
  void TearDown() override { Translator::GetInstance().language = Translator::kEnglish; }
};

TEST_F(TranslatorTest, AnswersTheCurrentLanguagesTextOrNothing) {
  const Translator& translator = Translator::GetInstance();
  EXPECT_EQ(translator.GetText(1024), L"Fixed Duration and Units/Time");
  EXPECT_EQ(GetText(1419), L"Yes");
  // Numbers without an entry give an empty text, not an error.
  EXPECT_EQ(translator.GetText(0), L"");
  EXPECT_EQ(translator.GetText(50614), L"");
  EXPECT_EQ(translator.GetText(1045), L"");
}

TEST_F(TranslatorTest, LanguageNumbersMapOntoTheirOwnTables) {
  Translator& translator = Translator::GetInstance();
  // Number 2 (German) is the third table, 8 (Russian) the fifth, 5 (Italian) the eighth.
  for (const int32_t number : {2, 8, 5}) (*translator.TableOfLanguage(number))[7] = L"lang " + std::to_wstring(number);
  // Runs through the nine languages to show that a marked entry appears under its own number and
  // nowhere else, so no two numbers share a marked table.
  for (int32_t number = 1; number <= 9; ++number) {
    translator.language = number;
    const bool marked = number == 2 || number == 8 || number == 5;
    EXPECT_EQ(translator.GetText(7), marked ? L"lang " + std::to_wstring(number) : L"") << number;
  }
  // The marks are taken out again because the tables belong to the shared translator and would
  // show up in later cases.
  for (const int32_t number : {2, 8, 5}) translator.TableOfLanguage(number)->erase(7);

  // Numbers outside 1 to 9 have no table; the caller gets a null pointer, and a lookup gives an
  // empty text.
  EXPECT_EQ(translator.TableOfLanguage(0), nullptr);
  EXPECT_EQ(translator.TableOfLanguage(10), nullptr);
  translator.language = 0;
  EXPECT_EQ(translator.GetText(1024), L"");
  translator.language = 10;
  EXPECT_EQ(translator.GetText(1024), L"");
}

TEST(FormatText, ReplacesThePlaceholderAndKeepsOtherPercentSigns) {
  EXPECT_EQ(FormatText(L"Year of %s", L"Start"), L"Year of Start");
  // The percent sign before " of" is no placeholder and stays. The inserted text is not scanned
  // again, so its own "%d" and "%n" come through as they are.
  EXPECT_EQ(FormatText(L"100% of %s", L"%d %n"), L"100% of %d %n");
  EXPECT_EQ(FormatText(L"Physical % Complete", L"x"), L"Physical % Complete");
}

}  // namespace
}  // namespace primavera
