// Picking from a choice list by typing: the keys as a keyboard sends them
// (Shift pressed before a capital, Caps Lock, Ctrl on its own or with a
// letter, arrows) and the choice each sequence picks.

#include "uikit/typed_pick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scoped_locale.h"

namespace primavera::uikit {
namespace {

// Feeds sequences of key presses to a TypedPick and checks which choice of a list they land on.
// Small helpers build single keys, Shifted and Plain turn a text into a run of them, and Joined
// strings runs together. The keys go through Press one at a time, and picked() then gives a
// position in the list, or a negative number for none. The order of the list matters, since the
// first choice that begins with the typed letters wins: "act" stops at Activity % Complete, and
// only "actu" reaches Actual Finish.
const std::vector<std::wstring> kFields = {
    L"(All of the following)", L"(Any of the following)", L"Accounting Variance", L"Activity % Complete",
    L"Activity ID",            L"Activity Name",          L"Activity Status",     L"Activity Type",
    L"Actual Finish",          L"Earned Value Cost",      L"Finish",              L"Start",
    L"Total Float"};

PickKey Letter(wchar_t c) { return PickKey{c, false, false}; }
PickKey Modifier() { return PickKey{0, true, false}; }
PickKey Command(wchar_t c) { return PickKey{c, false, true}; }
// Differs from Modifier only in the second flag, and that flag decides what happens to the
// spelling: a modifier on its own leaves the letters typed so far, while a key with neither
// character nor flag ends them.
PickKey Arrow() { return PickKey{0, false, false}; }

// The keys of `text` with Shift pressed on its own before each capital, as
// a keyboard sends them.
std::vector<PickKey> Shifted(const std::wstring& text) {
  std::vector<PickKey> keys;
  for (wchar_t c : text) {
    // Only A to Z bring a Shift key along. Brackets, the percent sign and Cyrillic capitals go out
    // as a letter alone, so Shifted(L"(an") gives three keys and Shifted(L"ID") four.
    if (c >= L'A' && c <= L'Z') keys.push_back(Modifier());
    keys.push_back(Letter(c));
  }
  return keys;
}

std::vector<PickKey> Plain(const std::wstring& text) {
  std::vector<PickKey> keys;
  for (wchar_t c : text) keys.push_back(Letter(c));
  return keys;
}

std::vector<PickKey> Joined(std::initializer_list<std::vector<PickKey>> parts) {
  std::vector<PickKey> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

TEST(TypedPick, EachKeySequencePicksTheFirstChoiceItSpells) {
  const struct {
    const char* what;
    std::vector<PickKey> keys;
    const wchar_t* picked;  // nullptr: none
  } cases[] = {
      {"capitals with Shift", Shifted(L"Activity Name"), L"Activity Name"},
      {"small letters", Plain(L"activity name"), L"Activity Name"},
      {"Caps Lock, then capitals", Joined({{Modifier()}, Plain(L"ACTIVITY STATUS")}), L"Activity Status"},
      {"Shift held through", Joined({{Modifier()}, Plain(L"ACTIVITY T")}), L"Activity Type"},
      {"Shift twice before a capital", Joined({Shifted(L"Activity "), {Modifier()}, Shifted(L"ID")}), L"Activity ID"},
      {"Ctrl pressed and let go on its own", Joined({Plain(L"act"), {Modifier()}, Plain(L"ual")}),
       L"Actual Finish"},
      {"a mark and a blank", Shifted(L"Activity %"), L"Activity % Complete"},
      {"a bracket", Shifted(L"(an"), L"(Any of the following)"},
      {"a letter that spells nothing starts again", Shifted(L"Acte"), L"Earned Value Cost"},
      {"Ctrl with a letter starts again", Joined({Plain(L"act"), {Command(L'c')}, Plain(L"e")}),
       L"Earned Value Cost"},
      {"an arrow starts again", Joined({Plain(L"acti"), {Arrow()}, Plain(L"t")}), L"Total Float"},
      {"a letter no choice starts with", Plain(L"z"), nullptr},
  };
  for (const auto& c : cases) {
    // A new TypedPick for each case, so letters from one sequence cannot run on into the next.
    TypedPick pick(kFields);
    for (const PickKey& key : c.keys) pick.Press(key);
    // A negative position has to be caught before the cast, which would turn it into a huge index.
    // No choice in kFields is empty, so the empty text can stand for nothing picked.
    EXPECT_EQ(pick.picked() < 0 ? L"" : kFields[static_cast<size_t>(pick.picked())],
              std::wstring(c.picked ? c.picked : L""))
        << c.what;
  }
}

// Interface texts in the user's language: every letter folds, in the C
// locale the program runs in as in a UTF-8 one.
TEST(TypedPick, CyrillicAndAccentedCapitalsSpellLikeTheirSmallLettersInAnyLocale) {
  const std::vector<std::wstring> parameters = {L"(Все из следующего)", L"(Любое из следующего)",
                                                L"Длительность по ЦП",  L"Длительность ЦП1",
                                                L"Название операции",   L"Общая стоимость ЦП1"};
  const std::vector<std::wstring> tests = {L"больше, чем", L"заканчивается", L"начать с", L"равен"};
  // Entries that share their first letter make a later key decide: "état" and "ÉC" part at the
  // second, and "ÜBERS" passes over Über Budget to reach Überstunden.
  const std::vector<std::wstring> accented = {L"Date de fin", L"Écart de coût", L"État", L"Über Budget",
                                              L"Überstunden"};
  const struct {
    const std::vector<std::wstring>* choices;
    std::vector<PickKey> keys;
    const wchar_t* picked;
  } cases[] = {
      {&parameters, Plain(L"название операции"), L"Название операции"},
      {&parameters, Shifted(L"название Операции"), L"Название операции"},
      {&parameters, Plain(L"НАЗВАНИЕ"), L"Название операции"},
      {&parameters, Plain(L"длительность ц"), L"Длительность ЦП1"},
      {&parameters, Plain(L"о"), L"Общая стоимость ЦП1"},
      {&tests, Shifted(L"Нач"), L"начать с"},
      {&tests, Plain(L"РАВ"), L"равен"},
      {&accented, Plain(L"état"), L"État"},
      {&accented, Plain(L"ÉC"), L"Écart de coût"},
      {&accented, Plain(L"über b"), L"Über Budget"},
      {&accented, Plain(L"ÜBERS"), L"Überstunden"},
  };
  for (const char* locale : primavera::testing::kTestLocales) {
    primavera::testing::ScopedLocale scoped(locale);
    ASSERT_TRUE(scoped.set()) << locale;
    for (const auto& c : cases) {
      TypedPick pick(*c.choices);
      for (const PickKey& key : c.keys) pick.Press(key);
      // Stops the test when nothing is picked, because the next check uses the position as an
      // index.
      ASSERT_GE(pick.picked(), 0) << ::testing::PrintToString(c.picked) << ", " << locale;
      EXPECT_EQ((*c.choices)[static_cast<size_t>(pick.picked())], c.picked) << locale;
    }
  }
}

// Which keys the list takes as typing and which it is left to handle.
TEST(TypedPick, OnlyKeysThatTypeAreTakenAndRestartBeginsAnew) {
  TypedPick pick(kFields);
  EXPECT_FALSE(pick.Press(Modifier())) << "Shift on its own";
  EXPECT_TRUE(pick.Press(Letter(L'S')));
  EXPECT_EQ(pick.picked(), 11);
  EXPECT_FALSE(pick.Press(Command(L'a'))) << "Ctrl+A";
  EXPECT_FALSE(pick.Press(Command(L'f'))) << "Alt+F";
  EXPECT_FALSE(pick.Press(Arrow())) << "Down";
  EXPECT_FALSE(pick.Press(Letter(L'\x1b'))) << "Esc";
  EXPECT_FALSE(pick.Press(Letter(L'\x7f'))) << "Delete";
  EXPECT_TRUE(pick.Press(Letter(L'f')));
  EXPECT_EQ(pick.picked(), 10) << "Finish: the keys left to the list started a new spelling";
  EXPECT_TRUE(pick.Press(Letter(L'i')));
  pick.Restart();
  // With the spelling emptied, the letter stands alone: typed() holds just "a", and position 2,
  // Accounting Variance, is the first choice that begins with it, as the two before it open with a
  // bracket.
  EXPECT_TRUE(pick.Press(Letter(L'a')));
  EXPECT_EQ(pick.typed(), L"a");
  EXPECT_EQ(pick.picked(), 2);
}

}  // namespace
}  // namespace primavera::uikit
