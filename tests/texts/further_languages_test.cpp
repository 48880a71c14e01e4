/*
 * Checks the eight non-English text tables against the English one, which serves as the reference
 * for ids, order and shared texts. The parameterised cases run once for each row of Languages(),
 * and the row says which characters, Latin words and English-equal ids that language may have. Two
 * of the plain cases at the end read FurtherLanguagePairs directly, and one goes through the
 * process-wide Translator, so it has to put back the language and the table it changed. When a
 * text changes, the row of its language may have to change with it.
 */
#include "texts/further_languages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <set>
#include <string>

#include "texts/language_step.h"
#include "values/translator.h"

namespace primavera {
namespace {

using Pairs = std::vector<std::pair<int32_t, std::wstring>>;

// Both ends count as inside. The ranges used below stay under 0x10000, so they work with a 16-bit
// wchar_t as well as a 32-bit one.
bool InRange(wchar_t c, wchar_t first, wchar_t last) { return c >= first && c <= last; }
// The view made from a literal stops before its terminator, so a stray null character in a text is
// not found in the set.
bool OneOf(wchar_t c, std::wstring_view set) { return set.find(c) != std::wstring_view::npos; }
// Space is in and control characters are out, so a tab or line break fails unless the caller lets
// it through first.
bool Printable(wchar_t c) { return InRange(c, 0x20, 0x7e); }
bool Letter(wchar_t c) { return InRange(c, L'A', L'Z') || InRange(c, L'a', L'z'); }

// The characters each language's texts may hold, besides the line break of
// the linear-schedule message.
bool FrenchChar(wchar_t c) { return Printable(c) || OneOf(c, L"àâèéîôû"); }
// The en dash is in the set because German captions use it, as in the text expected for id 4239
// further down.
bool GermanChar(wchar_t c) { return Printable(c) || OneOf(c, L"ÄÜäöüß\u2013"); }
// Only the digits 1 to 5 are accepted, and no apostrophe. A new Spanish text with a 0 or a 6 fails
// until this set is widened.
bool SpanishChar(wchar_t c) {
  return Letter(c) || InRange(c, L'1', L'5') || OneOf(c, L" \"%(),-./:<=>áéíóúñÍÚ");
}
// Unlike the Spanish set this one has the apostrophe, which Italian needs for elided articles; the
// digits are again limited to 1 to 5.
bool ItalianChar(wchar_t c) {
  return Letter(c) || InRange(c, L'1', L'5') || OneOf(c, L" \"%'(),-./:<=>àèìù");
}
// The range runs from capital А to small я. The letter ё and its capital have codes outside it, so
// a text spelled with them is rejected.
bool RussianChar(wchar_t c) {
  return InRange(c, 0x410, 0x44f) || Letter(c) || InRange(c, L'0', L'9') || OneOf(c, L" \"%(),-./:<=>«»");
}
// ASCII and full-width punctuation are both listed, because the texts mix them: id 300343 has a
// full-width comma beside plain double quotes.
bool ChineseChar(wchar_t c) {
  return InRange(c, 0x4e00, 0x9fff) || Letter(c) || InRange(c, L'0', L'9') || OneOf(c, L" -./%()<>=+\"（），：。“”");
}
// The three ranges are ideographs, hiragana and katakana; the long-vowel mark, 0x30fc, falls in
// the last. No double quote is accepted.
bool JapaneseChar(wchar_t c) {
  return InRange(c, 0x4e00, 0x9fff) || InRange(c, 0x3040, 0x309f) || InRange(c, 0x30a0, 0x30ff) || Letter(c) ||
         InRange(c, L'0', L'9') || OneOf(c, L" ()%-./:<>=、。「」（）…");
}
// The range holds whole syllables only, so Hangul stored as separate combining letters fails. The
// bar is accepted for the sake of one caption, id 300033.
bool KoreanChar(wchar_t c) {
  return InRange(c, 0xac00, 0xd7a3) || Letter(c) || InRange(c, L'0', L'9') || OneOf(c, L" %()-./:<=>'|\"");
}

// One row of expectations, and the parameter of the FurtherLanguage cases.
struct Language {
  // Three letters exactly: PrintTo and CodeOf copy three characters without looking for the
  // terminator.
  const wchar_t* code;
  // Compared with the Translator constants to pick out exceptions that hold for a single language.
  int32_t number;
  bool (*allowed)(wchar_t);
  // Ids whose text is the English text of the same id; every other text differs from it.
  std::set<int32_t> same_as_english;
  // The Latin words that may stand in the texts; empty where any may.
  std::set<std::wstring> latin_words;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Language. Failure messages then show the code instead of the bytes of the struct.
void PrintTo(const Language& language, std::ostream* out) {
  *out << std::string(language.code, language.code + 3);
}

// Expands closed runs into single ids: {57387, 57388} adds two ids and {57739, 57739} adds one.
// Overlapping runs do no harm, since a set keeps one copy.
std::set<int32_t> Ids(std::initializer_list<std::pair<int32_t, int32_t>> runs) {
  std::set<int32_t> ids;
  for (const auto& [first, last] : runs)
    for (int32_t id = first; id <= last; ++id) ids.insert(id);
  return ids;
}

// The list is built on the first call, so it does not depend on the order in which static objects
// are initialised. Adding a row here is enough to run the parameterised cases for another
// language.
const std::vector<Language>& Languages() {
  static const std::vector<Language> languages = {
      {L"FRA", 3, FrenchChar,
       Ids({{1042, 1042}, {1442, 1442}, {1462, 1462}, {2839, 2839}, {2860, 2860}, {3889, 3889}, {40224, 40224},
            {50832, 50832}, {51078, 51078}, {51634, 51634}, {51636, 51636}, {57387, 57388}, {57739, 57739},
            {90115, 90116}, {300023, 300023}, {300036, 300037}, {300130, 300130}, {300160, 300161},
            {300179, 300179}, {300189, 300189}}),
       {}},
      {L"DEU", 2, GermanChar,
       Ids({{1042, 1042}, {1800, 1800}, {2777, 2777}, {2845, 2845}, {2860, 2860}, {2862, 2862}, {3088, 3088},
            {3135, 3135}, {3884, 3884}, {3886, 3886}, {3889, 3889}, {3892, 3892}, {4251, 4252}, {4254, 4254},
            {4256, 4259}, {4261, 4261}, {4266, 4266}, {4270, 4271}, {4273, 4273}, {4299, 4299}, {4307, 4307},
            {30103, 30103}, {50615, 50615}, {51334, 51334}, {51633, 51634}, {51945, 51945}, {57387, 57388},
            {57537, 57537}, {300017, 300018}, {300023, 300024}, {300026, 300026}, {300037, 300037},
            {300066, 300067}, {300117, 300117}, {300130, 300130}, {300160, 300161}, {300178, 300178}}),
       {}},
      {L"ESP", 4, SpanishChar,
       Ids({{1042, 1042}, {1046, 1046}, {2447, 2447}, {3135, 3135}, {3889, 3889}, {4252, 4253}, {4255, 4257},
            {4259, 4261}, {4307, 4307}, {50515, 50515}, {50747, 50747}, {51632, 51632}, {57387, 57388},
            {90115, 90118}, {300023, 300024}, {300026, 300027}, {300035, 300035}, {300037, 300067},
            {300115, 300118}, {300130, 300130}, {300160, 300161}, {300188, 300189}}),
       {}},
      {L"RUS", 8, RussianChar,
       Ids({{3892, 3897}, {57388, 57388}, {300024, 300024}, {300026, 300026}, {300035, 300035}, {300037, 300037},
            {300066, 300067}, {300160, 300161}, {300177, 300177}}),
       {}},
      {L"CHS", 6, ChineseChar,
       Ids({{1462, 1465}, {3883, 3883}, {3892, 3897}, {40224, 40224}, {57388, 57388}, {90115, 90118},
            {300026, 300026}, {300037, 300037}, {300066, 300067}, {300160, 300161}}),
       {L"s", L"Qtr", L"PS", L"PF", L"DD", L"CD", L"CW", L"CM", L"m", L"h", L"d", L"w", L"y", L"FF", L"FS",
        L"SF", L"SS", L"WBS", L"EPS", L"OBS", L"ETC", L"BAC", L"SVI", L"URL", L"Web", L"If", L"DCMA", L"CPLI",
        L"BEI"}},
      {L"JPN", 7, JapaneseChar,
       Ids({{1462, 1465}, {2898, 2898}, {3892, 3897}, {40224, 40224}, {57388, 57388}, {300026, 300026},
            {300130, 300130}, {300160, 300161}}),
       {L"s", L"PS", L"PF", L"DD", L"CD", L"CW", L"CM", L"y", L"FF", L"FS", L"SF", L"SS", L"WBS", L"EPS",
        L"OBS", L"ID", L"BL", L"AC", L"AV", L"BAC", L"CPI", L"CV", L"CVI", L"EAC", L"ETC", L"EV", L"PV", L"SPI",
        L"SV", L"SVI", L"TCPI", L"VAC", L"Cum", L"URL", L"Web", L"What", L"if", L"DCMA", L"CPLI", L"BEI", L"E"}},
      {L"ITA", 5, ItalianChar,
       Ids({{1046, 1046}, {1462, 1462}, {2778, 2778}, {2860, 2860}, {2862, 2862}, {2898, 2898}, {3136, 3136},
            {3889, 3889}, {3892, 3897}, {4252, 4254}, {4261, 4261}, {40224, 40224}, {57388, 57388}, {90115, 90118},
            {90137, 90137}, {300023, 300023}, {300026, 300026}, {300130, 300130}, {300160, 300161},
            {300189, 300189}}),
       {}},
      {L"KOR", 9, KoreanChar,
       Ids({{1462, 1465}, {2898, 2898}, {3883, 3884}, {3886, 3886}, {3888, 3889}, {3892, 3897}, {40224, 40224},
            {57388, 57388}, {90115, 90118}, {300026, 300026}, {300130, 300130}, {300160, 300161}}),
       {L"s", L"BL", L"Cum", L"ID", L"WBS", L"EPS", L"OBS", L"ETC", L"BAC", L"URL", L"WP", L"DCMA", L"CPLI",
        L"BEI", L"FF", L"FS", L"SF", L"SS", L"What", L"if", L"Qtr", L"Q", L"W", L"Y", L"M", L"PS", L"PF", L"DD",
        L"CD", L"CW", L"CM", L"m", L"h", L"d", L"w", L"y"}},
  };
  return languages;
}

// Returns a fresh table by value, so a case can lay another language over it without touching the
// translator.
Translator::TextTable English() {
  Translator::TextTable table;
  LoadEnglishTexts(table);
  return table;
}

// towlower follows the C locale in force, so whether accented or Cyrillic letters change depends
// on that locale; ASCII capitals change in the default one.
std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

class FurtherLanguage : public ::testing::TestWithParam<Language> {};

TEST_P(FurtherLanguage, HoldsEveryEnglishIdOnceInTheEnglishOrder) {
  const Pairs pairs = FurtherLanguagePairs(GetParam().code);
  const Translator::TextTable english = English();
  // This has to be an ASSERT: with more pairs than English ids, the iterator below would step past
  // the end of the table.
  ASSERT_EQ(pairs.size(), english.size());
  auto it = english.begin();
  for (const auto& [id, text] : pairs) {
    // Sizes match and the English table has an id once, so comparing pair by pair also catches a
    // duplicate or a missing id: the first one shifts the rest out of step.
    EXPECT_EQ(id, it->first);
    EXPECT_FALSE(text.empty()) << id;
    ++it;
  }
}

TEST_P(FurtherLanguage, KeepsToItsCharactersAndTranslatesAllButTheSharedTexts) {
  const Language& language = GetParam();
  const Translator::TextTable english = English();
  for (const auto& [id, text] : FurtherLanguagePairs(language.code)) {
    for (const wchar_t c : text) {
      // The exception is made for this one id in all languages. The number of breaks it must have
      // is checked separately in MessageLineBreaksFollowEachTable.
      if (c == L'\n' && id == 300318) continue;
      EXPECT_TRUE(language.allowed(c)) << id << " holds U+" << std::hex << static_cast<uint32_t>(c);
    }
    // Works in both directions. Id 1046 is "No" in English and is listed for Spanish, so Spanish
    // must keep that text; German does not list it, so its text must differ. Translating a listed
    // text therefore means taking its id off the list.
    EXPECT_EQ(text == english.at(id), language.same_as_english.count(id) == 1) << id;
    // Only the two French report captions end in a blank.
    const bool blank_kept = language.number == Translator::kFrench && (id == 300111 || id == 300140);
    // Comparing the two flags demands the final blank in the two French captions as well as
    // forbidding it elsewhere.
    EXPECT_EQ(text.back() == L' ', blank_kept) << id;
    EXPECT_NE(text.front(), L' ') << id;
    if (!language.latin_words.empty()) {
      // Splits the text into runs of ASCII letters and looks each run up. "WBS/EPS2" gives "WBS"
      // from 0 to 3 and "EPS" from 4 to 7; the slash and the digit are passed over. The header has
      // no step because the body moves the position.
      for (size_t at = 0; at < text.size();) {
        if (!Letter(text[at])) {
          ++at;
          continue;
        }
        size_t end = at;
        while (end < text.size() && Letter(text[end])) ++end;
        // A Chinese text that is wholly the English one may use words outside the list. Japanese
        // and Korean get no such allowance, so their shared texts must pass word by word.
        const bool english_phrase = language.number == Translator::kChinese && text == english.at(id);
        // The lookup minds case: "If" is listed for Chinese, "if" for Japanese and Korean.
        EXPECT_TRUE(english_phrase || language.latin_words.count(text.substr(at, end - at)) == 1)
            << id << ": " << std::string(text.begin() + at, text.begin() + end);
        // The run has at least one letter, so this moves forward and the loop ends.
        at = end;
      }
    }
  }
}

TEST_P(FurtherLanguage, PlaceholdersStandOnlyInThePatterns) {
  // These ids need exactly one %s; in the remaining ids there must be none.
  const std::set<int32_t> patterns = {2062, 2063, 2064, 2065, 2066, 2067, 2068, 57215};
  for (const auto& [id, text] : FurtherLanguagePairs(GetParam().code)) {
    size_t placeholders = 0;
    for (size_t at = text.find(L'%'); at != std::wstring::npos; at = text.find(L'%', at + 1)) {
      // In "Trimestre di %s" the percent sign is at 13 and the s at 14, which counts as one
      // placeholder. A sign at the end or before a blank is plain text, while one before another
      // ASCII letter, such as %d, fails.
      if (at + 1 < text.size() && text[at + 1] == L's') ++placeholders;
      else EXPECT_FALSE(at + 1 < text.size() && Letter(text[at + 1])) << id;
    }
    // count on a set gives 1 or 0, which is just the number of placeholders expected.
    EXPECT_EQ(placeholders, patterns.count(id)) << id;
  }
}

// Pieces of the tables the texts were copied from: a column bar, or a text
// that runs on into the next cell and leaves an odd double quote.
TEST_P(FurtherLanguage, HoldsNoPiecesOfTheTablesItWasCopiedFrom) {
  const Language& language = GetParam();
  for (const auto& [id, text] : FurtherLanguagePairs(language.code)) {
    // The one bar of a text: Korean's project ID caption has it after its slash.
    const bool own_bar = language.number == Translator::kKorean && id == 300033;
    // The bar is required in the Korean caption and forbidden in the other texts, so losing it
    // there fails too.
    EXPECT_EQ(text.find(L'|') != std::wstring::npos, own_bar) << id;
    // Zero quotes is even and passes. Only the ASCII quote is counted; typographic quotes and
    // guillemets are not.
    EXPECT_EQ(std::count(text.begin(), text.end(), L'"') % 2, 0) << id;
    for (const wchar_t* words : {L"the English text", L"as in English", L" \" | "})
      EXPECT_EQ(text.find(words), std::wstring::npos) << id << " holds " << std::string(words, words + 3);
  }
}

TEST_P(FurtherLanguage, TextsReadBackAsCodesStayDistinct) {
  Translator::TextTable table;
  for (auto& [id, text] : FurtherLanguagePairs(GetParam().code)) table[id] = text;
  // Texts must differ within a row but may repeat across rows, so an id such as 51632 can stand in
  // three of them. The filter tests must stay first, because the caseless check below takes
  // sets[0].
  const std::vector<std::vector<int32_t>> sets = {
      {3095, 3096, 3098, 3092, 3093, 3097, 3761, 3762, 3757, 3758, 3763, 3764, 3094},  // filter tests
      {3037, 3038},                                                                  // any and all
      {3076, 3077},
      {100050, 100051, 100052, 100053, 100054},  // grouping intervals
      {1454, 1456, 1468},                        // relative periods
      {1419, 1046},                              // yes and no
      {51632, 51945, 50745, 83079, 51634, 40117, 40118, 2862, 104083},  // activity detail tabs
      {51632, 300345, 51634},                                           // project detail tabs
      {51632, 50615, 2842, 51636},                                      // expense detail tabs
  };
  for (const auto& ids : sets) {
    std::set<std::wstring> seen;
    // insert reports false when an equal text is already there, so the message names the later id
    // of a clashing pair.
    for (const int32_t id : ids) EXPECT_TRUE(seen.insert(table.at(id)).second) << id;
  }
  // The six relative dates are offered as "token - description".
  std::set<std::wstring> relative;
  // Each pair is a token id and its description id. The joined strings are compared, so two equal
  // tokens would still pass if their descriptions differ.
  const std::pair<int32_t, int32_t> dates[] = {{3892, 3104}, {3893, 3105}, {3894, 3106},
                                               {3895, 3672}, {3896, 1276}, {3897, 1277}};
  for (const auto& [token, description] : dates)
    EXPECT_TRUE(relative.insert(table.at(token) + L" - " + table.at(description)).second) << token;
  // The filter editor of the Latin-script tables compares its captions without case too.
  if (GetParam().allowed(L'a')) {
    // All eight character sets accept Latin letters, so this comparison runs for each row of
    // Languages().
    std::set<std::wstring> lowered;
    for (const int32_t id : sets[0]) EXPECT_TRUE(lowered.insert(Lower(table.at(id))).second) << id;
  }
}

// Supplies the last part of the test name. GoogleTest accepts only letters, digits and underscores
// there and needs the names to be unique, so two rows may not share a code.
std::string CodeOf(const ::testing::TestParamInfo<Language>& param) {
  return std::string(param.param.code, param.param.code + 3);
}
INSTANTIATE_TEST_SUITE_P(, FurtherLanguage, ::testing::ValuesIn(Languages()), CodeOf);

// Cases that show what a scheduler sees in each language, and the characters
// corrected against the tables the texts were taken from.
TEST(FurtherLanguages, SelectedTablesShowTheirOwnTexts) {
  // One expected text, looked up by language code and id after that language has been selected.
  struct Case {
    const wchar_t* code;
    int32_t id;
    const wchar_t* text;
  };
  const Case cases[] = {
      {L"RUS", 1419, L"Да"},
      {L"FRA", 300069, L"Référence1  Fin au plus tôt"},
      {L"FRA", 300111, L"Référence1 Coût réel main-d'oeuvre "},
      {L"FRA", 300140, L"Tâches terminées "},
      {L"FRA", 3895, L"JC"},
      {L"ESP", 300154, L"Negativo Flotación"},
      {L"ESP", 3893, L"FP"},
      {L"ITA", 300346, L"Calcola più percorsi utilizzando"},
      {L"ITA", 100053, L"Trimestre"},
      {L"ITA", 2063, L"Trimestre di %s"},
      {L"DEU", 4239, L"Aktivitätscodes \u2013 Global"},
      {L"DEU", 1024, L"Feste Dauer & Einheiten/Zeit"},
      // The French short months as the table has them, "Mai" capital among small letters.
      {L"FRA", 4255, L"Mai"},
      {L"FRA", 4256, L"jui"},
      {L"FRA", 4257, L"jul"},
      {L"KOR", 300033, L"프로젝트 ID/|WBS 코드"},
      {L"JPN", 2063, L"%s"},
      {L"CHS", 300343, L"当前，此视图中不支持\"财务日期\"功能"},
  };
  for (const auto& c : cases) {
    Translator& translator = Translator::GetInstance();
    const int32_t saved = translator.language;
    // A copy, not the pointer: selecting the language fills the table in place, and the old
    // contents must survive that.
    const Translator::TextTable saved_table = *translator.TableOfLanguage(LanguageNumberOfCode(c.code));
    SelectInterfaceLanguage(translator, c.code, 0);
    // EXPECT rather than ASSERT, so that a wrong text still lets the loop reach the lines that put
    // the translator back.
    EXPECT_EQ(translator.GetText(c.id), c.text) << c.code << " " << c.id;
    // Every language names the expense pane's second tab.
    EXPECT_FALSE(translator.GetText(50615).empty()) << c.code;
    *translator.TableOfLanguage(LanguageNumberOfCode(c.code)) = saved_table;
    translator.language = saved;
  }
}

// The Relationship Types report has a row per type, each captioned by its
// own text: in no language may two types read alike.
TEST(FurtherLanguages, TheFourRelationshipTypesReadApart) {
  for (const wchar_t* code : {L"ENU", L"FRA", L"DEU", L"ESP", L"RUS", L"CHS", L"JPN", L"ITA", L"KOR"}) {
    // Starting from English for each code means that an id without a translation keeps its English
    // text and is still compared with the other three.
    Translator::TextTable table = English();
    for (auto& [id, text] : FurtherLanguagePairs(code)) table[id] = text;
    std::set<std::wstring> seen;
    for (const int32_t id : {300144, 300145, 300146, 300147})
      EXPECT_TRUE(seen.insert(table.at(id)).second) << std::string(code, code + 3) << " " << id;
  }
}

TEST(FurtherLanguages, MessageLineBreaksFollowEachTable) {
  // The count differs by language because the message is laid out differently: one break in
  // Russian, three in French and German, four in the rest.
  const std::map<std::wstring, size_t> breaks = {{L"FRA", 3}, {L"DEU", 3}, {L"ESP", 4}, {L"RUS", 1},
                                                 {L"CHS", 4}, {L"JPN", 4}, {L"ITA", 4}, {L"KOR", 4}};
  for (const auto& [code, count] : breaks) {
    for (const auto& [id, text] : FurtherLanguagePairs(code)) {
      if (id != 300318) continue;
      // The cast gives both sides a signed type; std::count returns a signed difference while the
      // map holds size_t.
      EXPECT_EQ(std::count(text.begin(), text.end(), L'\n'), static_cast<long>(count))
          << std::string(code.begin(), code.end());
    }
  }
  // An unknown code yields an empty list instead of an error. A code in the map above must
  // therefore be spelled right for its count to be compared at all.
  EXPECT_TRUE(FurtherLanguagePairs(L"XYZ").empty());
}

}  // namespace
}  // namespace primavera
