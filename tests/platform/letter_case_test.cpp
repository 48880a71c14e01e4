// The letter case of interface texts: every capital of the interface
// languages folds to its small letter, and lists sort the same whatever the
// process locale.

#include "platform/letter_case.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scoped_locale.h"

namespace platform {
namespace {

using primavera::testing::kTestLocales;
using primavera::testing::ScopedLocale;

TEST(LetterCase, EveryCapitalOfTheInterfaceLanguagesFoldsToItsSmallLetter) {
  const struct {
    const char* language;
    std::wstring capitals;
    std::wstring smalls;
  } alphabets[] = {
      {"English", L"ABCDEFGHIJKLMNOPQRSTUVWXYZ", L"abcdefghijklmnopqrstuvwxyz"},
      {"French", L"ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ", L"àâæçéèêëîïôœùûüÿ"},
      {"German", L"ÄÖÜẞ", L"äöüß"},
      {"Spanish", L"ÁÉÍÑÓÚÜ", L"áéíñóúü"},
      {"Italian", L"ÀÈÉÌÍÎÒÓÙÚ", L"àèéìíîòóùú"},
      {"Russian", L"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", L"абвгдеёжзийклмнопрстуфхцчшщъыьэюя"},
      {"full-width Latin", L"ＡＢＣＸＹＺ", L"ａｂｃｘｙｚ"},
      // Scripts with case beyond the interface languages fold too.
      {"Latin beyond Latin-1", L"ƠƯǄǇĞŁ", L"ơưǆǉğł"},
      {"Greek", L"ΑΒΓΔΩΆΏ", L"αβγδωάώ"},
      {"Armenian", L"ԱԲԳՖ", L"աբգֆ"},
      {"Georgian", L"ᲐᲑᲒᲰ", L"აბგჰ"},
      {"Glagolitic", L"ⰀⰁⰂ", L"ⰰⰱⰲ"},
  };
  for (const char* locale : kTestLocales) {
    ScopedLocale scoped(locale);
    ASSERT_TRUE(scoped.set()) << locale;
    for (const auto& alphabet : alphabets) {
      ASSERT_EQ(alphabet.capitals.size(), alphabet.smalls.size()) << alphabet.language;
      EXPECT_EQ(FoldedLetterCase(alphabet.capitals), alphabet.smalls) << alphabet.language << ", " << locale;
      EXPECT_EQ(FoldedLetterCase(alphabet.smalls), alphabet.smalls) << alphabet.language << ", " << locale;
    }
    // What is no capital stays: signs, digits, the letters of scripts without case.
    const std::wstring others = L"0123 ×÷%()[]-_ ß ĸ 関係 작업 ЦП1";
    EXPECT_EQ(FoldedLetterCase(others), L"0123 ×÷%()[]-_ ß ĸ 関係 작업 цп1") << locale;
  }
}

TEST(LetterCase, ListsSortWithoutRegardToCaseWhateverTheLocale) {
  const struct {
    const wchar_t* before;
    const wchar_t* after;
  } pairs[] = {
      {L"Длительность по ЦП", L"Длительность ЦП1"},  // п before ц, the capital folded
      {L"название операции", L"Название Операций"},
      {L"écart", L"Étape"},
      {L"über", L"Überstunden"},
      {L"Activity", L"activity Name"},
  };
  for (const char* locale : kTestLocales) {
    ScopedLocale scoped(locale);
    ASSERT_TRUE(scoped.set()) << locale;
    for (const auto& pair : pairs) {
      EXPECT_TRUE(LessIgnoringLetterCase(pair.before, pair.after)) << locale;
      EXPECT_FALSE(LessIgnoringLetterCase(pair.after, pair.before)) << locale;
    }
    EXPECT_FALSE(LessIgnoringLetterCase(L"ОПЕРАЦИЯ", L"операция")) << "equal when folded, " << locale;
    EXPECT_FALSE(LessIgnoringLetterCase(L"операция", L"ОПЕРАЦИЯ")) << "equal when folded, " << locale;
  }
}

}  // namespace
}  // namespace platform
