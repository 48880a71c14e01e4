/*
 * Checks the classes that hold one code from a fixed table: which texts read as which code, what
 * text a code shows, and how values sort and compare. Compile-time traits find out which readers
 * and methods a class has, and the shared helpers skip what it lacks, so one helper serves classes
 * with different constructors. Table tests go both ways, from code to shown text and from accepted
 * text back to code. Typed tests then run the same comparison and clone checks on each class of
 * one list. Shown texts depend on the language in use, so the fixture sets English before each
 * test.
 */
#include "support/scoped_texts.h"
#include "values/enum_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "support/english_texts.h"
#include "values/display_settings.h"
#include "values/translator.h"

namespace primavera {
namespace {

using testing::ScopedGermanTexts;

// Latin-1 bytes of a text whose characters are all below U+0100 (for the
// words of these tables, the same as code page 1252).
std::string Bytes(std::wstring_view text) {
  std::string bytes;
  // The step through unsigned char keeps the low eight bits whatever the sign of char: é, U+00E9,
  // becomes the byte E9. A larger character would lose its upper bits and turn into another one,
  // hence the limit above.
  for (wchar_t c : text) bytes.push_back(static_cast<char>(static_cast<unsigned char>(c)));
  return bytes;
}

// Writes at most three bytes for a character, enough up to U+FFFF; a surrogate pair would not be
// joined. The result serves in failure messages and, in one test, as bytes that must not be
// recognised.
std::string Utf8(std::wstring_view text) {
  std::string out;
  for (wchar_t wc : text) {
    const auto c = static_cast<uint32_t>(wc);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      // é, U+00E9, splits into 3 and 0x29 and gives C3 A9.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      // 完, U+5B8C, splits into 5, 0x2E and 0x0C and gives E5 AE 8C.
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

template <typename T>
constexpr bool kHasNarrow = std::is_constructible_v<T, std::string_view>;
// Assignment counts as well as construction, because the accrual type reads wide text by
// assignment.
template <typename T>
constexpr bool kHasWide =
    std::is_constructible_v<T, std::wstring_view> || std::is_assignable_v<T&, std::wstring_view>;
// True when to_code() compiles for a const value; a class without it gives false here instead of a
// compile error.
template <typename T>
constexpr bool kHasCodeWord = requires(const T& v) { v.to_code(); };
template <typename T>
constexpr bool kHasRank = requires(const T& v) { v.get_sort_rank(); };

// The code a class reads from wide text, by its constructor or, for the
// accrual type, by assignment to a new value.
template <typename T>
int32_t WideCode(std::wstring_view text) {
  // if constexpr discards the branch that does not fit T. With a plain if both branches would have
  // to compile, and T(text) does not for the accrual type.
  if constexpr (std::is_constructible_v<T, std::wstring_view>) {
    return T(text).code;
  } else {
    // The value begins at the start code of its class, so a text that the assignment ignores gives
    // that code, the same answer a constructor gives.
    T value;
    value = text;
    return value.code;
  }
}

// Sets the code directly, so a value can hold a code that has no row in the table. is_null stays
// as the default constructor left it, which is true for a proficiency level or a review status.
template <typename T>
T WithCode(int32_t code) {
  T value;
  value.code = code;
  return value;
}

// Every text a class accepts, through every reader it has.
template <typename T>
void ExpectReads(std::wstring_view text, int32_t code) {
  // A class with neither reader passes through here without a check, so the static assertions at
  // the end matter: they pin down which readers exist.
  SCOPED_TRACE(Utf8(text));
  if constexpr (kHasWide<T>) {
    EXPECT_EQ(WideCode<T>(text), code);
  }
  if constexpr (kHasNarrow<T>) {
    // Bytes(text) is a temporary that lives until the end of this statement, long enough for the
    // constructor to read the view.
    EXPECT_EQ(T(std::string_view(Bytes(text))).code, code);
  }
}

struct CodeRow {
  int32_t code;
  std::string_view word;  // empty: the code has none
  // Texts accepted besides word. They need not match what the class shows.
  std::vector<std::wstring_view> names;
  // What to_text() gives in English; empty where the class shows nothing for the code.
  std::wstring_view display;
};

template <typename T>
void ExpectCodeTable(const char* class_name, const std::vector<CodeRow>& rows) {
  SCOPED_TRACE(class_name);
  for (const CodeRow& row : rows) {
    SCOPED_TRACE(row.code);
    const T value = WithCode<T>(row.code);
    EXPECT_EQ(value.to_text(), row.display);
    // Some classes read code words but cannot write them, the relationship type for one, so this
    // check depends on to_code().
    if constexpr (kHasCodeWord<T>) {
      EXPECT_EQ(value.to_code(), row.word);
    }
    // An empty word means there is none to read back. Reading empty text would give the start
    // code, which may differ from the code of this row.
    if (!row.word.empty()) {
      std::wstring word(row.word.begin(), row.word.end());
      ExpectReads<T>(word, row.code);
    }
    for (std::wstring_view name : row.names) ExpectReads<T>(name, row.code);
  }
}

class EnumValuesTest : public ::testing::Test {
 protected:
  // Runs before each test, so a test that puts in another language does not decide what the next
  // one sees.
  void SetUp() override { testing::UseEnglishTexts(); }
  // Built before SetUp runs and destroyed after the test body, so it spans the whole test.
  ScopedDisplaySettings settings_;
};

TEST_F(EnumValuesTest, ActivityCodesReadTheirWordsAndShowTheirEnglishTexts) {
  // Code 0 has no word and no text here: it is what an unrecognised status holds.
  ExpectCodeTable<s_activity_status>("status", {
      {0, "", {}, L""},
      {1, "TK_Complete", {L"Completed"}, L"Completed"},
      {2, "TK_Active", {L"In Progress"}, L"In Progress"},
      {3, "TK_NotStart", {L"Not Started"}, L"Not Started"},
  });
  // Code 0 is a real type here, so an unrecognised text, which also gives 0, looks like Task
  // Dependent.
  ExpectCodeTable<s_activity_type>("activity type", {
      {0, "TT_Task", {L"Task Dependent"}, L"Task Dependent"},
      {1, "TT_Rsrc", {L"Resource Dependent"}, L"Resource Dependent"},
      {2, "TT_LOE", {L"Level of Effort"}, L"Level of Effort"},
      {3, "TT_Mile", {L"Start Milestone"}, L"Start Milestone"},
      {4, "TT_FinMile", {L"Finish Milestone"}, L"Finish Milestone"},
      {5, "TT_WBS", {L"WBS Summary"}, L"WBS Summary"},
  });
  ExpectCodeTable<s_constraint_type>("constraint", {
      {0, "", {}, L""},
      {1, "CS_ALAP", {L"As Late As Possible"}, L"As Late As Possible"},
      {2, "CS_MSO", {L"Start On"}, L"Start On"},
      {3, "CS_MSOB", {L"Start On or Before"}, L"Start On or Before"},
      {4, "CS_MSOA", {L"Start On or After"}, L"Start On or After"},
      {5, "CS_MANDSTART", {L"Mandatory Start"}, L"Mandatory Start"},
      {6, "CS_MEO", {L"Finish On"}, L"Finish On"},
      {7, "CS_MEOB", {L"Finish On or Before"}, L"Finish On or Before"},
      {8, "CS_MEOA", {L"Finish On or After"}, L"Finish On or After"},
      {9, "CS_MANDFIN", {L"Mandatory Finish"}, L"Mandatory Finish"},
  });
  // Each type is read in a short and a long spelling but shown in the short one.
  ExpectCodeTable<s_relationship_type>("relationship", {
      {0, "PR_FF", {L"FF", L"Finish to Finish"}, L"FF"},
      {1, "PR_FS", {L"FS", L"Finish to Start"}, L"FS"},
      {2, "PR_SF", {L"SF", L"Start to Finish"}, L"SF"},
      {3, "PR_SS", {L"SS", L"Start to Start"}, L"SS"},
  });
  ExpectCodeTable<s_duration_type>("duration type", {
      {0, "DT_FixedRate", {L"Fixed Units/Time"}, L"Fixed Units/Time"},
      {1, "DT_FixedDrtn", {L"Fixed Duration and Units/Time"}, L"Fixed Duration and Units/Time"},
      {2, "DT_FixedQty", {L"Fixed Units"}, L"Fixed Units"},
      {3, "DT_FixedDUR2", {L"Fixed Duration & Units"}, L"Fixed Duration & Units"},
  });
  ExpectCodeTable<s_percent_comlete_type>("percent-complete type", {
      {0, "", {}, L""},
      {1, "CP_Phys", {L"Physical"}, L"Physical"},
      {2, "CP_Drtn", {L"Duration"}, L"Duration"},
      {3, "CP_Units", {L"Units"}, L"Units"},
  });
  ExpectCodeTable<s_leveling_priority>("leveling priority", {
      {0, "PT_Top", {L"1 - Top", L"Top"}, L"1 - Top"},
      {1, "PT_High", {L"2 - High", L"High"}, L"2 - High"},
      {2, "PT_Normal", {L"3 - Normal", L"Normal"}, L"3 - Normal"},
      {3, "PT_Low", {L"4 - Low", L"Low"}, L"4 - Low"},
      {4, "PT_Lowest", {L"5 - Lowest", L"Lowest"}, L"5 - Lowest"},
  });
  ExpectCodeTable<s_accrual_type>("accrual", {
      {0, "CL_End", {L"End of Activity"}, L"End of Activity"},
      {1, "CL_Start", {L"Start of Activity"}, L"Start of Activity"},
      {2, "CL_Uniform", {L"Uniform over Activity"}, L"Uniform over Activity"},
  });
  // These codes show no text although their names are read, so values of this class cannot be told
  // apart by what they display.
  ExpectCodeTable<s_earned_value_compute_type>("earned value", {
      {0, "", {}, L""},
      {1, "EC_Cmp_pct", {L"Activity Percent Complete"}, L""},
      {2, "EC_Curve", {L"Activity Percent Complete Using Resource Curves"}, L""},
      {3, "EC_MS", {L"WBS Milestones Percent Complete"}, L""},
      {4, "EC_0_pct", {L"0 / 100"}, L""},
      {5, "EC_50_pct", {L"50 / 50"}, L""},
      {6, "EC_User_pct", {L"Custom Percent Complete"}, L""},
  });
}

TEST_F(EnumValuesTest, ProjectAndResourceCodesReadTheirWordsAndShowTheirEnglishTexts) {
  // Codes 3 and 5 have neither word nor text: 3 is a gap in the numbering, and 5 is where an
  // unrecognised status ends up.
  ExpectCodeTable<s_project_status>("project status", {
      {0, "WS_Open", {L"Active"}, L"Active"},
      {1, "WS_Closed", {L"Inactive"}, L"Inactive"},
      {2, "WS_Planned", {L"Planned"}, L"Planned"},
      {3, "", {}, L""},
      {4, "WS_Whatif", {L"What-if"}, L"What-if"},
      {5, "", {}, L""},
  });
  ExpectCodeTable<s_node_type>("node", {
      {0, "", {}, L""},
      {1, "WBS", {}, L"WBS"},
      {2, "PROJECT", {L"Project"}, L"Project"},
      {3, "EPS", {}, L"EPS"},
  });
  ExpectCodeTable<s_activity_code_type_scope>("code scope", {
      {0, "AS_Global", {L"Global"}, L"Global"},
      {1, "AS_EPS", {L"EPS"}, L"EPS"},
      {2, "AS_Project", {L"Project"}, L"Project"},
  });
  ExpectCodeTable<s_calendar_type>("calendar", {
      {0, "CA_Base", {L"Global"}, L"Global"},
      {1, "CA_Rsrc", {L"Resource"}, L"Resource"},
      {2, "CA_Project", {L"Project"}, L"Project"},
  });
  // Names read and texts shown differ for several types: Finish Date is read but End Date is
  // shown, and Cost is shown as Money. To write a value and read it again, use the code word and
  // not the shown text.
  ExpectCodeTable<s_logical_data_type>("data type", {
      {0, "FT_START_DATE", {L"Start Date"}, L"Start Date"},
      {1, "FT_END_DATE", {L"Finish Date"}, L"End Date"},
      {2, "FT_TEXT", {L"Text"}, L"Text"},
      {3, "FT_FLOAT_2_DECIMALS", {L"Double"}, L"Float 2 Decimals"},
      {4, "FT_MONEY", {L"Cost"}, L"Money"},
      {5, "FT_INT", {L"Integer"}, L"Integer"},
      {6, "FT_STATICTYPE", {L"Indicator"}, L"Static Type"},
  });
  // The numbers in the words do not follow the codes: UDF_G1 is code 2 and UDF_G3 is code 1, so
  // the code cannot be taken from the digit.
  ExpectCodeTable<s_custom_indicator>("indicator", {
      {0, "", {}, L""},
      {1, "UDF_G3", {L"Green"}, L"Green"},
      {2, "UDF_G1", {L"Red"}, L"Red"},
      {3, "UDF_G2", {L"Yellow"}, L"Yellow"},
      {4, "UDF_G4", {L"Blue"}, L"Blue"},
  });
  ExpectCodeTable<s_resource_type>("resource type", {
      {0, "RT_Labor", {L"Labor"}, L"Labor"},
      {1, "RT_Equip", {L"Nonlabor"}, L"Nonlabor"},
      {2, "RT_Mat", {L"Material"}, L"Material"},
  });
  // The first three types have two names and show the second; the next two show the one name they
  // have. Code 5 means no rate.
  ExpectCodeTable<s_rate_type>("rate type", {
      {0, "COST_PER_QTY", {L"Price / Unit", L"Standard Rate"}, L"Standard Rate"},
      {1, "COST_PER_QTY2", {L"Price / Unit2", L"Internal Rate"}, L"Internal Rate"},
      {2, "COST_PER_QTY3", {L"Price / Unit3", L"External Rate"}, L"External Rate"},
      {3, "COST_PER_QTY4", {L"Price / Unit4"}, L"Price / Unit4"},
      {4, "COST_PER_QTY5", {L"Price / Unit5"}, L"Price / Unit5"},
      {5, "", {}, L""},
  });
  ExpectCodeTable<s_rate_source>("rate source", {
      {0, "ST_Custom", {L"Override"}, L"Override"},
      {1, "ST_Rsrc", {L"Resource"}, L"Resource"},
      {2, "ST_Role", {L"Role"}, L"Role"},
      {3, "", {}, L""},
  });
  // Levels have no code word. The bare digit and the full text are both read, and the digit equals
  // the code.
  ExpectCodeTable<s_proficiency_level>("proficiency", {
      {0, "", {}, L""},
      {1, "", {L"1", L"1 - Master"}, L"1 - Master"},
      {2, "", {L"2", L"2 - Expert"}, L"2 - Expert"},
      {3, "", {L"3", L"3 - Skilled"}, L"3 - Skilled"},
      {4, "", {L"4", L"4 - Proficient"}, L"4 - Proficient"},
      {5, "", {L"5", L"5 - Inexperienced"}, L"5 - Inexperienced"},
  });
}

TEST_F(EnumValuesTest, WideActivityStatusReadsTheNamesOfAllNineLanguages) {
  // The languages come in the same order in each row. The fixture has English texts in use, so the
  // other eight are recognised without being the display language.
  const std::vector<std::pair<int32_t, std::vector<std::wstring_view>>> names = {
      {1, {L"Completed", L"Terminé", L"Abgeschlossen", L"Completa", L"Finalizado", L"Завершена",
           L"已完成", L"完了", L"완료됨"}},
      {2, {L"In Progress", L"En cours", L"In Bearbeitung", L"In corso", L"En curso", L"Выполняется",
           L"进行中", L"進行中", L"진행 중"}},
      {3, {L"Not Started", L"Non débutée", L"Nicht gestartet", L"Non avviato", L"No iniciado",
           L"Не начата", L"未开始", L"未開始", L"시작되지 않음"}},
  };
  for (const auto& [code, texts] : names) {
    for (std::wstring_view text : texts) {
      SCOPED_TRACE(Utf8(text));
      EXPECT_EQ(s_activity_status(text).code, code);
    }
  }
}

TEST_F(EnumValuesTest, NarrowActivityStatusReadsLatinScriptNamesAsCodePage1252) {
  // Non débutée is written in pieces because a hex escape takes in every hex digit after it: \xE9
  // followed directly by b or e would run on into that letter. The texts are std::string and not
  // views because Utf8 returns temporaries. In UTF-8 the é of Terminé is two bytes, C3 A9, which
  // code page 1252 reads as two characters, so the word does not match.
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"Termin\xE9", 1},       {"Abgeschlossen", 1},    {"Completa", 1},
      {"Finalizado", 1},       {"En cours", 2},         {"In Bearbeitung", 2},
      {"In corso", 2},         {"En curso", 2},         {"Non d\xE9" "but\xE9" "e", 3},
      {"Nicht gestartet", 3},  {"Non avviato", 3},      {"No iniciado", 3},
      // UTF-8 is not code page 1252, and other scripts have no 8-bit form.
      {Utf8(L"Terminé"), 0},   {Utf8(L"Завершена"), 0}, {Utf8(L"진행 중"), 0},
      {Utf8(L"未开始"), 0},    {"?????????", 0},        {"Terminee", 0},
  };
  for (const auto& [bytes, code] : cases) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(s_activity_status(std::string_view(bytes)).code, code);
  }
}

TEST_F(EnumValuesTest, IndicatorReadsTheColourNamesOfAllNineLanguages) {
  // Green has eight spellings for nine languages, because Verde is both Italian and Spanish.
  const std::vector<std::pair<int32_t, std::vector<std::wstring_view>>> names = {
      {2, {L"Red", L"Rouge", L"Красный", L"Rojo", L"红", L"Rot", L"Rosso", L"赤", L"빨강"}},
      {3, {L"Yellow", L"Jaune", L"Желтый", L"Amarillo", L"黄色", L"Gelb", L"Giallo", L"黄", L"노랑"}},
      {1, {L"Green", L"Vert", L"Зеленый", L"Verde", L"绿色", L"Grün", L"緑", L"녹색"}},
      {4, {L"Blue", L"Bleu", L"Синий", L"Azul", L"蓝色", L"Blau", L"Blu", L"青", L"파랑"}},
  };
  for (const auto& [code, texts] : names) {
    for (std::wstring_view text : texts) {
      SCOPED_TRACE(Utf8(text));
      EXPECT_EQ(s_custom_indicator(text).code, code);
    }
  }
  EXPECT_EQ(s_custom_indicator(L"UDF_G1").to_code(), "UDF_G1");
  // Case counts: Rouge reads as red, rouge as nothing.
  EXPECT_EQ(s_custom_indicator(L"rouge").code, 0);
}

// Near misses of one accepted word of the class: case, blanks, empty text.
template <typename T>
void ExpectNearMissesGiveStartCode(const char* class_name, std::wstring_view word, int32_t start_code,
                                   std::wstring_view start_display) {
  // The word must be one whose changed forms are not accepted themselves. Project would fail for
  // the node type, since its upper case PROJECT is a code word, and so would Price / Unit2 for the
  // rate type, since cutting off the last character leaves Price / Unit.
  SCOPED_TRACE(class_name);
  // Letters outside ASCII keep their case, which is enough for the ASCII words passed in below.
  std::wstring lower(word);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](wchar_t c) { return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c; });
  std::wstring upper(word);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](wchar_t c) { return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c; });
  const std::wstring trailing = std::wstring(word) + L" ";
  const std::wstring leading = L" " + std::wstring(word);
  // Needs a word that is not empty, as size() - 1 would wrap around for an empty one.
  const std::wstring cut(word.substr(0, word.size() - 1));
  // A NUL at the end counts in the length of a view, so a reader that compared C strings would
  // accept this text and fail the test.
  std::wstring with_nul(word);
  with_nul.push_back(L'\0');
  std::vector<std::wstring> misses = {L"", L"?", trailing, leading, cut, with_nul};
  // A word already in one case comes back unchanged and would be a hit, not a miss: the upper case
  // of EPS is EPS.
  if (lower != word) misses.push_back(lower);
  if (upper != word) misses.push_back(upper);
  for (const std::wstring& miss : misses) {
    SCOPED_TRACE(Utf8(miss));
    if constexpr (kHasWide<T>) {
      EXPECT_EQ(WideCode<T>(miss), start_code);
    }
    if constexpr (kHasNarrow<T>) {
      // The bytes are gone after this line, so the value must have taken its code from them and
      // kept no view.
      const T value{std::string_view(Bytes(miss))};
      EXPECT_EQ(value.code, start_code);
      EXPECT_EQ(value.to_text(), start_display);
    }
  }
  // A default value and an unrecognised text must end at the same code.
  EXPECT_EQ(T().code, start_code);
  EXPECT_EQ(WithCode<T>(start_code).to_text(), start_display);
}

TEST_F(EnumValuesTest, UnrecognisedTextsGiveTheStartCode) {
  // The arguments after the word are the start code and the text it shows. A start code of 0 is
  // common but not a rule: a relationship starts at 1, a duration type at 3 and a rate type at 5.
  ExpectNearMissesGiveStartCode<s_activity_status>("status", L"TK_Active", 0, L"");
  ExpectNearMissesGiveStartCode<s_activity_type>("activity type", L"TT_Rsrc", 0, L"Task Dependent");
  ExpectNearMissesGiveStartCode<s_constraint_type>("constraint", L"Start On", 0, L"");
  ExpectNearMissesGiveStartCode<s_relationship_type>("relationship", L"Finish to Finish", 1, L"FS");
  ExpectNearMissesGiveStartCode<s_duration_type>("duration type", L"DT_FixedQty", 3,
                                                 L"Fixed Duration & Units");
  ExpectNearMissesGiveStartCode<s_percent_comlete_type>("percent-complete type", L"CP_Units", 0, L"");
  ExpectNearMissesGiveStartCode<s_leveling_priority>("leveling priority", L"PT_High", 2, L"3 - Normal");
  ExpectNearMissesGiveStartCode<s_accrual_type>("accrual", L"Start of Activity", 2,
                                                L"Uniform over Activity");
  ExpectNearMissesGiveStartCode<s_earned_value_compute_type>("earned value", L"EC_Curve", 0, L"");
  // Project status starts at 5, a code without text, so an unknown status is not taken for Active,
  // which is 0.
  ExpectNearMissesGiveStartCode<s_project_status>("project status", L"What-if", 5, L"");
  ExpectNearMissesGiveStartCode<s_node_type>("node", L"EPS", 0, L"");
  ExpectNearMissesGiveStartCode<s_activity_code_type_scope>("code scope", L"AS_Project", 0, L"Global");
  ExpectNearMissesGiveStartCode<s_calendar_type>("calendar", L"Resource", 0, L"Global");
  ExpectNearMissesGiveStartCode<s_logical_data_type>("data type", L"FT_MONEY", 2, L"Text");
  ExpectNearMissesGiveStartCode<s_custom_indicator>("indicator", L"Rouge", 0, L"");
  ExpectNearMissesGiveStartCode<s_resource_type>("resource type", L"RT_Mat", 0, L"Labor");
  ExpectNearMissesGiveStartCode<s_rate_type>("rate type", L"Internal Rate", 5, L"");
  ExpectNearMissesGiveStartCode<s_rate_source>("rate source", L"Role", 3, L"");
  ExpectNearMissesGiveStartCode<s_proficiency_level>("proficiency", L"2 - Expert", 0, L"");
}

TEST_F(EnumValuesTest, RateTypeOfAnUnrecognisedTextIsNoRateFromEitherReader) {
  // The second text lacks the blanks around the slash, and the third is one past the last word,
  // COST_PER_QTY5.
  for (const wchar_t* text : {L"", L"Price/Unit", L"COST_PER_QTY6"}) {
    SCOPED_TRACE(Utf8(text));
    const s_rate_type wide{std::wstring_view(text)};
    const s_rate_type narrow{std::string_view(Bytes(text))};
    EXPECT_EQ(wide.code, 5);
    EXPECT_EQ(narrow.code, 5);
    EXPECT_EQ(wide.to_text(), L"");
    EXPECT_TRUE(wide.equals(narrow));
  }
}

TEST_F(EnumValuesTest, ProficiencyIsNullOnlyWhenTheTextNamesNoLevel) {
  for (const wchar_t* text : {L"3", L"3 - Skilled"}) {
    const s_proficiency_level wide{std::wstring_view(text)};
    const s_proficiency_level narrow{std::string_view(Bytes(text))};
    // Looping over pointers puts the same checks to both values without copying them.
    for (const s_proficiency_level* level : {&wide, &narrow}) {
      EXPECT_EQ(level->code, 3);
      EXPECT_FALSE(level->is_null);
      EXPECT_EQ(level->to_text(), L"3 - Skilled");
    }
  }
  // Levels run from 1 to 5, so 0 and 6 name none. The text 0 must give a null level even though
  // its digit matches the code that the level ends up with.
  for (const wchar_t* text : {L"6", L"0", L""}) {
    const s_proficiency_level level{std::wstring_view(text)};
    EXPECT_EQ(level.code, 0);
    EXPECT_TRUE(level.is_null);
  }
  EXPECT_TRUE(s_proficiency_level().is_null);
}

TEST_F(EnumValuesTest, EveryOtherConstructorGivesAValueThatIsNotNull) {
  // Unlike a proficiency level, these classes keep is_null false for an unrecognised or empty
  // text. A null test therefore does not show that the reading failed; the code has to be compared
  // with the start code.
  EXPECT_FALSE(s_activity_type("TT_Rsrc").is_null);
  EXPECT_FALSE(s_activity_type(L"nothing").is_null);
  EXPECT_FALSE(s_node_type(L"nothing").is_null);
  EXPECT_FALSE(s_custom_indicator(L"").is_null);
  EXPECT_FALSE(s_earned_value_compute_type("").is_null);
  EXPECT_FALSE(s_rate_type("").is_null);
}

TEST_F(EnumValuesTest, AccrualWideAssignmentKeepsTheCodeForAnUnrecognisedText) {
  s_accrual_type accrual("CL_Start");
  ASSERT_EQ(accrual.code, 1);
  // Set by hand to show that assignment changes the code and not this flag: it is still true after
  // the three assignments that follow.
  accrual.is_null = true;
  accrual = std::wstring_view(L"End of Activity");
  EXPECT_EQ(accrual.code, 0);
  // The code stays 0 although the start code is 2, so the assignment does not reset it. On a new
  // value this cannot be seen, because the code that is kept is then the start code itself.
  accrual = std::wstring_view(L"CL_Unknown");
  EXPECT_EQ(accrual.code, 0);
  accrual = std::wstring_view(L"");
  EXPECT_EQ(accrual.code, 0);
  EXPECT_TRUE(accrual.is_null);
  accrual = std::wstring(L"CL_Uniform");
  EXPECT_EQ(accrual.code, 2);
}

TEST_F(EnumValuesTest, OnlyTheActivityStatusAnswersItsCodeAsInt) {
  EXPECT_EQ(s_activity_status("TK_Complete").as_int(), 1);
  EXPECT_EQ(s_activity_status(L"Не начата").as_int(), 3);
  // The code here is 5, yet as_int() gives 0, so a 0 from these classes says nothing about the
  // code.
  EXPECT_EQ(s_activity_type("TT_WBS").as_int(), 0);
  EXPECT_EQ(s_project_status("WS_Whatif").as_int(), 0);
  EXPECT_EQ(s_proficiency_level("4").as_int(), 0);
}

// Narrow words read in a run, as a file's column gives them: a word read
// after another of its table, or after the same word of another table, or
// after a near miss, reads as it does alone.
TEST_F(EnumValuesTest, NarrowWordsReadInARunReadAsAlone) {
  // Near misses stand right after their word: TK_Activ is one character shorter than TK_Active and
  // TK_ActiveX one longer, so a shortcut that compared too few characters with the word before
  // would give the wrong code.
  const std::string_view words[] = {"TK_Active", "TK_Complete", "TK_Active", "TK_Activ", "TK_Active",
                                    "TK_ActiveX", "", "TK_NotStart", "Completed", "TK_Complete"};
  // In the second pass even the first word has another one before it.
  for (int pass = 0; pass < 2; ++pass)
    for (const std::string_view word : words) {
      const s_activity_status status(word);
      const std::wstring wide(word.begin(), word.end());
      // The wide reader supplies the expected code, so no list of codes is needed. The words are
      // ASCII and widen char by char.
      EXPECT_EQ(status.code, s_activity_status(std::wstring_view(wide)).code) << word;
      EXPECT_EQ(status.is_null, s_activity_status(std::wstring_view(wide)).is_null) << word;
      // This reads from another table between two status words, so nothing remembered from one
      // table may be used for the other.
      EXPECT_EQ(s_resource_type("RT_Mat").code, s_resource_type(std::wstring_view(L"RT_Mat")).code);
    }
}

TEST_F(EnumValuesTest, ReviewStatusIsARecordCodeWithoutText) {
  const s_review_status created;
  // Null by default, but with code 1 and not 0.
  EXPECT_TRUE(created.is_null);
  EXPECT_EQ(created.code, 1);
  const s_review_status set(3);
  EXPECT_FALSE(set.is_null);
  EXPECT_EQ(set.to_text(), L"");
  // The codes decide, 1 before 3. Being null does not move the first value to the end, as it would
  // for a date.
  EXPECT_TRUE(created.less(set));
}

TEST_F(EnumValuesTest, TwoSpellingsOfOneCodeAreEqual) {
  // equals looks at the code alone, so the spelling and the text width that a value was read from
  // no longer matter.
  EXPECT_TRUE(s_relationship_type(L"FS").equals(s_relationship_type(L"Finish to Start")));
  EXPECT_TRUE(s_relationship_type("PR_FS").equals(s_relationship_type(L"FS")));
  EXPECT_FALSE(s_relationship_type(L"FS").not_equals(s_relationship_type("Finish to Start")));
  EXPECT_TRUE(s_node_type(L"Project").equals(s_node_type(L"PROJECT")));
  EXPECT_TRUE(s_custom_indicator(L"Verde").equals(s_custom_indicator(L"UDF_G3")));
}

// Display texts of all codes of a class, sorted ascending with `less`.
template <typename T>
std::vector<std::wstring> SortedTexts() {
  std::vector<T> values;
  for (const EnumCode& row : T::kTable.codes) values.push_back(WithCode<T>(row.code));
  // The start code may have no row, as code 0 of the constraint type, and would then be left out.
  // Where it does have one, it is now in the list twice.
  values.push_back(WithCode<T>(T::kTable.start_code));
  // Reversed, so that a comparison which never moved anything would leave a wrong order and be
  // noticed.
  std::reverse(values.begin(), values.end());
  std::sort(values.begin(), values.end(), [](const T& a, const T& b) { return a.less(b); });
  // unique drops equal neighbours and nothing else, so it has to come after the sort.
  values.erase(std::unique(values.begin(), values.end(), [](const T& a, const T& b) { return a.equals(b); }),
               values.end());
  std::vector<std::wstring> texts;
  for (const T& v : values) texts.push_back(v.to_text());
  return texts;
}

using Texts = std::vector<std::wstring>;

TEST_F(EnumValuesTest, RankedClassesSortByTheirEnglishTexts) {
  EXPECT_EQ(SortedTexts<s_activity_type>(),
            (Texts{L"Finish Milestone", L"Level of Effort", L"Resource Dependent", L"Start Milestone",
                   L"Task Dependent", L"WBS Summary"}));
  // The empty text of code 0 comes last here and for the indicator, but first for the
  // percent-complete type, so where a code without text sorts differs from class to class.
  EXPECT_EQ(SortedTexts<s_constraint_type>(),
            (Texts{L"As Late As Possible", L"Finish On", L"Finish On or After", L"Finish On or Before",
                   L"Mandatory Finish", L"Mandatory Start", L"Start On", L"Start On or After",
                   L"Start On or Before", L""}));
  // Fixed Duration & Units comes ahead of Fixed Duration and Units/Time, as & has a lower
  // character code than a.
  EXPECT_EQ(SortedTexts<s_duration_type>(),
            (Texts{L"Fixed Duration & Units", L"Fixed Duration and Units/Time", L"Fixed Units",
                   L"Fixed Units/Time"}));
  EXPECT_EQ(SortedTexts<s_percent_comlete_type>(), (Texts{L"", L"Duration", L"Physical", L"Units"}));
  EXPECT_EQ(SortedTexts<s_accrual_type>(),
            (Texts{L"End of Activity", L"Start of Activity", L"Uniform over Activity"}));
  EXPECT_EQ(SortedTexts<s_custom_indicator>(), (Texts{L"Blue", L"Green", L"Red", L"Yellow", L""}));
}

TEST_F(EnumValuesTest, CodeOrderedClassesSortByCode) {
  EXPECT_EQ(SortedTexts<s_activity_status>(), (Texts{L"", L"Completed", L"In Progress", L"Not Started"}));
  EXPECT_EQ(SortedTexts<s_leveling_priority>(),
            (Texts{L"1 - Top", L"2 - High", L"3 - Normal", L"4 - Low", L"5 - Lowest"}));
  // By text Material would come before Nonlabor; its code is 2, so it comes last.
  EXPECT_EQ(SortedTexts<s_resource_type>(), (Texts{L"Labor", L"Nonlabor", L"Material"}));
}

TEST_F(EnumValuesTest, RanksOfCodesWithoutARow) {
  // The rank given to a code without a row depends on the class: 0 for an activity type, but 4 for
  // an indicator, after the four colours, and 9 for a constraint, after its nine types.
  EXPECT_EQ(WithCode<s_activity_type>(17).get_sort_rank(), 0);
  EXPECT_EQ(WithCode<s_custom_indicator>(9).get_sort_rank(), 4);
  EXPECT_EQ(WithCode<s_constraint_type>(0).get_sort_rank(), 9);
  // A code without a row shares rank 0 with Finish Milestone but still
  // sorts apart from it.
  const auto odd = WithCode<s_activity_type>(17);
  const auto finish_milestone = WithCode<s_activity_type>(4);
  // The ranks are equal, so the codes decide, 4 before 17.
  EXPECT_TRUE(finish_milestone.less(odd));
  EXPECT_FALSE(odd.equals(finish_milestone));
  EXPECT_EQ(odd.to_text(), L"");
  EXPECT_EQ(odd.to_code(), "");
}

TEST_F(EnumValuesTest, DisplayTextsComeFromTheCurrentLanguage) {
  // Just three texts are put in, which lets the checks below tell a translated text from one the
  // table lacks.
  const ScopedGermanTexts german({{3140, L"Abgeschlossen"}, {1463, L"EA"}, {51261, L"Preis / Einheit"}});
  EXPECT_EQ(s_activity_status("TK_Complete").to_text(), L"Abgeschlossen");
  // Empty text reads as the start code, the one for FS, which then shows its translated text.
  EXPECT_EQ(s_relationship_type("").to_text(), L"EA");
  // The table holds the text without a digit, so the 4 is added to the translation.
  EXPECT_EQ(s_rate_type("COST_PER_QTY4").to_text(), L"Preis / Einheit4");
  // No fall-back to English for a text the table lacks.
  EXPECT_EQ(s_activity_type("TT_Task").to_text(), L"");
  // Rate sources are fixed English texts.
  EXPECT_EQ(s_rate_source(L"Override").to_text(), L"Override");
  // Parsing does not depend on the language.
  EXPECT_EQ(s_activity_type(L"Resource Dependent").code, 1);
}

// --- Comparisons, for every class ---

template <typename T>
class EnumComparisonTest : public ::testing::Test {};

using AllEnumTypes =
    ::testing::Types<s_activity_status, s_activity_type, s_constraint_type, s_relationship_type,
                     s_duration_type, s_percent_comlete_type, s_leveling_priority, s_accrual_type,
                     s_earned_value_compute_type, s_review_status, s_project_status, s_node_type,
                     s_activity_code_type_scope, s_calendar_type, s_logical_data_type, s_custom_indicator,
                     s_resource_type, s_rate_type, s_rate_source, s_proficiency_level>;
// Runs each TYPED_TEST once for each class in AllEnumTypes, with TypeParam as that class, so a
// class added to the list gets all of these checks.
TYPED_TEST_SUITE(EnumComparisonTest, AllEnumTypes);

TYPED_TEST(EnumComparisonTest, SixComparisonsFormOneOrderConsistentWithEquality) {
  // The two extremes would break a comparison done by subtraction, since INT32_MIN - 1 overflows.
  // The set also drops codes that are added twice, such as a start code that has a row.
  std::set<int32_t> codes = {INT32_MIN, -1, 0, 1, 17, 99, INT32_MAX, TypeParam::kTable.start_code};
  for (const EnumCode& row : TypeParam::kTable.codes) codes.insert(row.code);
  for (int32_t a_code : codes) {
    for (int32_t b_code : codes) {
      SCOPED_TRACE(std::to_string(a_code) + " vs " + std::to_string(b_code));
      const TypeParam a = WithCode<TypeParam>(a_code);
      const TypeParam b = WithCode<TypeParam>(b_code);
      const bool less = a.less(b), equal = a.equals(b), greater = a.greater(b);
      EXPECT_EQ(equal, a_code == b_code);
      // Exactly one of the three must hold for a pair. Classes ordered by rank need the code as a
      // tie-break for this, as codes without a row can share a rank with others.
      EXPECT_EQ(int{less} + int{equal} + int{greater}, 1);
      EXPECT_EQ(a.less_equal(b), less || equal);
      EXPECT_EQ(a.greater_equal(b), greater || equal);
      EXPECT_EQ(a.not_equals(b), !equal);
      EXPECT_EQ(greater, b.less(a));
    }
  }
}

TYPED_TEST(EnumComparisonTest, ComparisonsWithOtherClassesAndTheNullValueAreFalse) {
  const TypeParam value;
  const s_activity_status status_value;
  const s_rate_source source_value;
  // other must be of another class than value, so the rate source steps in when value is itself a
  // status. The cast is needed because pointers to the two classes have no common type of their
  // own.
  const s_val* other = std::is_same_v<TypeParam, s_activity_status> ? static_cast<const s_val*>(&source_value)
                                                                     : &status_value;
  for (const s_val* against : {other, static_cast<const s_val*>(s_val::get_null_value())}) {
    EXPECT_FALSE(value.less(*against));
    EXPECT_FALSE(value.less_equal(*against));
    EXPECT_FALSE(value.greater(*against));
    EXPECT_FALSE(value.greater_equal(*against));
    EXPECT_FALSE(value.equals(*against));
    // As with dates, this is false as well, so not_equals is not the negation of equals across
    // classes.
    EXPECT_FALSE(value.not_equals(*against));
  }
}

TYPED_TEST(EnumComparisonTest, CloneIsAnEqualValueOfTheSameClass) {
  TypeParam value = WithCode<TypeParam>(2);
  // Set so that the copy has to carry the flag; a copy rebuilt from the code would lose it in
  // classes whose values start out not null.
  value.is_null = true;
  const s_val* copy = value.clone();
  // A value with is_null set is still a value of its own class, and cloning it must not give the
  // shared null value instead.
  ASSERT_NE(copy, s_val::get_null_value());
  const s_val& copied = *copy;
  EXPECT_EQ(copied.kind(), kKindOf<TypeParam>);
  EXPECT_TRUE(copy->equals(value));
  EXPECT_TRUE(copy->is_null);
  EXPECT_EQ(copy->to_text(), value.to_text());
  delete_value(copy);
}

TYPED_TEST(EnumComparisonTest, ValuesAreCompact) {
  // Readers build one per cell of large schedules.
  static_assert(sizeof(TypeParam) <= 16);
  // At 16 bytes a million cells take 16 MB. A member that may allocate when copied, such as a
  // std::wstring, would break this second check.
  static_assert(std::is_nothrow_copy_constructible_v<TypeParam>);
}

// The readers each class offers.
static_assert(kHasNarrow<s_activity_status> && kHasWide<s_activity_status>);
// The helpers above skip what a class lacks, so a reader lost in a change would go untested
// without any failure. For the classes named here it becomes a compile error.
static_assert(!kHasNarrow<s_node_type> && !kHasNarrow<s_custom_indicator>);
// The earned value names are therefore checked from 8-bit text alone.
static_assert(!kHasWide<s_earned_value_compute_type> && !kHasWide<s_review_status>);
// Wide text reaches the accrual type by assignment, which can keep the code the value already had.
static_assert(!std::is_constructible_v<s_accrual_type, std::wstring_view>);
// Words such as PR_FS are read but cannot be written back through to_code().
static_assert(kHasCodeWord<s_node_type> && !kHasCodeWord<s_relationship_type>);
static_assert(kHasRank<s_custom_indicator> && !kHasRank<s_leveling_priority>);

}  // namespace
}  // namespace primavera
