// The code tables of the enumerated values. Rows are listed in the order
// their words are tested; no word stands in two rows of one table, so the
// order decides nothing but the speed of the common words.
//
// Each row: code, P6 code word, text id, rank, further accepted names,
// untranslated display text.

#include "values/enum_values.h"

namespace primavera {

namespace {

// Each named row fills all nine places of `names`, so a tenth name does not compile. Row 0 has
// neither word nor names, so no text can select it.
constexpr EnumCode kActivityStatusCodes[] = {
    {0, "", 0, 0, {}},
    {1, "TK_Complete", 3140, 0,
     {L"Completed", L"Terminé", L"Abgeschlossen", L"Completa", L"Finalizado", L"Завершена", L"已完成",
      L"完了", L"완료됨"}},
    {2, "TK_Active", 3141, 0,
     {L"In Progress", L"En cours", L"In Bearbeitung", L"In corso", L"En curso", L"Выполняется",
      L"进行中", L"進行中", L"진행 중"}},
    {3, "TK_NotStart", 3142, 0,
     {L"Not Started", L"Non débutée", L"Nicht gestartet", L"Non avviato", L"No iniciado", L"Не начата",
      L"未开始", L"未開始", L"시작되지 않음"}},
};

// Ranks follow the English names alphabetically, from Finish Milestone 0 to WBS Summary 5, so code
// 4 sorts before code 0. A new name in between means renumbering the ranks after it.
constexpr EnumCode kActivityTypeCodes[] = {
    {0, "TT_Task", 51495, 4, {L"Task Dependent"}},
    {1, "TT_Rsrc", 51496, 2, {L"Resource Dependent"}},
    {2, "TT_LOE", 51497, 1, {L"Level of Effort"}},
    {3, "TT_Mile", 1203, 3, {L"Start Milestone"}},
    {4, "TT_FinMile", 3756, 0, {L"Finish Milestone"}},
    {5, "TT_WBS", 57293, 5, {L"WBS Summary"}},
};

// Row 0 exists for its rank: without it, code 0 would take the missing rank 0 and sort ahead of As
// Late As Possible instead of last.
constexpr EnumCode kConstraintTypeCodes[] = {
    {0, "", 0, 9, {}},
    {1, "CS_ALAP", 51506, 0, {L"As Late As Possible"}},
    {2, "CS_MSO", 51500, 6, {L"Start On"}},
    {3, "CS_MSOB", 51501, 8, {L"Start On or Before"}},
    {4, "CS_MSOA", 51502, 7, {L"Start On or After"}},
    {5, "CS_MANDSTART", 51647, 5, {L"Mandatory Start"}},
    {6, "CS_MEO", 51503, 1, {L"Finish On"}},
    {7, "CS_MEOB", 51504, 3, {L"Finish On or Before"}},
    {8, "CS_MEOA", 51505, 2, {L"Finish On or After"}},
    {9, "CS_MANDFIN", 51648, 4, {L"Mandatory Finish"}},
};

constexpr EnumCode kRelationshipTypeCodes[] = {
    {0, "PR_FF", 1462, 0, {L"FF", L"Finish to Finish"}},
    {1, "PR_FS", 1463, 0, {L"FS", L"Finish to Start"}},
    {2, "PR_SF", 1464, 0, {L"SF", L"Start to Finish"}},
    {3, "PR_SS", 1465, 0, {L"SS", L"Start to Start"}},
};

// Only whole texts match, so "Fixed Units" and "Fixed Units/Time" stay apart in whatever order
// their rows stand.
constexpr EnumCode kDurationTypeCodes[] = {
    {0, "DT_FixedRate", 1430, 3, {L"Fixed Units/Time"}},
    {1, "DT_FixedDrtn", 1024, 1, {L"Fixed Duration and Units/Time"}},
    {2, "DT_FixedQty", 1025, 2, {L"Fixed Units"}},
    {3, "DT_FixedDUR2", 3742, 0, {L"Fixed Duration & Units"}},
};

constexpr EnumCode kPercentCompleteTypeCodes[] = {
    {0, "", 0, 0, {}},
    {1, "CP_Phys", 51489, 2, {L"Physical"}},
    {2, "CP_Drtn", 51490, 1, {L"Duration"}},
    {3, "CP_Units", 51491, 3, {L"Units"}},
};

// P6 XML writes the bare words.
constexpr EnumCode kLevelingPriorityCodes[] = {
    {0, "PT_Top", 1040, 0, {L"1 - Top", L"Top"}},
    {1, "PT_High", 1041, 0, {L"2 - High", L"High"}},
    {2, "PT_Normal", 1042, 0, {L"3 - Normal", L"Normal"}},
    {3, "PT_Low", 1043, 0, {L"4 - Low", L"Low"}},
    {4, "PT_Lowest", 1044, 0, {L"5 - Lowest", L"Lowest"}},
};

// Codes are found by comparing the `code` field, not by position, so CL_Start can stand first with
// code 1. Ranks begin at 1 because codes without a row take 0 and sort first.
constexpr EnumCode kAccrualTypeCodes[] = {
    {1, "CL_Start", 1295, 2, {L"Start of Activity"}},
    {0, "CL_End", 1296, 1, {L"End of Activity"}},
    {2, "CL_Uniform", 1297, 3, {L"Uniform over Activity"}},
};

// No display texts.
constexpr EnumCode kEarnedValueComputeTypeCodes[] = {
    {1, "EC_Cmp_pct", 0, 0, {L"Activity Percent Complete"}},
    {2, "EC_Curve", 0, 0, {L"Activity Percent Complete Using Resource Curves"}},
    {3, "EC_MS", 0, 0, {L"WBS Milestones Percent Complete"}},
    {4, "EC_0_pct", 0, 0, {L"0 / 100"}},
    {5, "EC_50_pct", 0, 0, {L"50 / 50"}},
    {6, "EC_User_pct", 0, 0, {L"Custom Percent Complete"}},
};

// Code word and accepted name can differ: "WS_Open" and "Active" both give 0. Code 3 has no row,
// so a value holding it yields an empty word and an empty display text.
constexpr EnumCode kProjectStatusCodes[] = {
    {0, "WS_Open", 1329, 0, {L"Active"}},
    {1, "WS_Closed", 1330, 0, {L"Inactive"}},
    {2, "WS_Planned", 30261, 0, {L"Planned"}},
    {4, "WS_Whatif", 2898, 0, {L"What-if"}},
};

// Matching is case-sensitive, so "Project" needs a name of its own beside the word "PROJECT",
// while "WBS" and "EPS" are already matched by their words.
constexpr EnumCode kNodeTypeCodes[] = {
    {2, "PROJECT", 57389, 0, {L"Project"}},
    {1, "WBS", 40224, 0, {}},
    {3, "EPS", 57388, 0, {}},
};

// These codes are not interchangeable with the node types: "EPS" is 1 here and 3 there, although
// both rows use text 57388.
constexpr EnumCode kActivityCodeTypeScopeCodes[] = {
    {0, "AS_Global", 57387, 0, {L"Global"}},
    {1, "AS_EPS", 57388, 0, {L"EPS"}},
    {2, "AS_Project", 57389, 0, {L"Project"}},
};

constexpr EnumCode kCalendarTypeCodes[] = {
    {0, "CA_Base", 57387, 0, {L"Global"}},
    {1, "CA_Rsrc", 40218, 0, {L"Resource"}},
    {2, "CA_Project", 57389, 0, {L"Project"}},
};

constexpr EnumCode kLogicalDataTypeCodes[] = {
    {0, "FT_START_DATE", 30106, 0, {L"Start Date"}},
    {1, "FT_END_DATE", 30107, 0, {L"Finish Date"}},
    {2, "FT_TEXT", 4299, 0, {L"Text"}},
    {3, "FT_FLOAT_2_DECIMALS", 300024, 0, {L"Double"}},
    {4, "FT_MONEY", 51559, 0, {L"Cost"}},
    {5, "FT_INT", 3088, 0, {L"Integer"}},
    {6, "FT_STATICTYPE", 300025, 0, {L"Indicator"}},
};

// The codes do not follow the numbers of the code words.
constexpr EnumCode kCustomIndicatorCodes[] = {
    {2, "UDF_G1", 300125, 2,
     {L"Red", L"Rouge", L"Красный", L"Rojo", L"红", L"Rot", L"Rosso", L"赤", L"빨강"}},
    {3, "UDF_G2", 300124, 3,
     {L"Yellow", L"Jaune", L"Желтый", L"Amarillo", L"黄色", L"Gelb", L"Giallo", L"黄", L"노랑"}},
    {1, "UDF_G3", 300126, 1, {L"Green", L"Vert", L"Зеленый", L"Verde", L"绿色", L"Grün", L"緑", L"녹색"}},
    {4, "UDF_G4", 300127, 0,
     {L"Blue", L"Bleu", L"Синий", L"Azul", L"蓝色", L"Blau", L"Blu", L"青", L"파랑"}},
};

constexpr EnumCode kResourceTypeCodes[] = {
    {2, "RT_Mat", 4307, 0, {L"Material"}},
    {0, "RT_Labor", 4306, 0, {L"Labor"}},
    {1, "RT_Equip", 1717, 0, {L"Nonlabor"}},
};

// Rates 4 and 5 have no name of their own: "Price / Unit" and the number.
constexpr EnumCode kRateTypeCodes[] = {
    {0, "COST_PER_QTY", 300065, 0, {L"Price / Unit", L"Standard Rate"}},
    {1, "COST_PER_QTY2", 300067, 0, {L"Price / Unit2", L"Internal Rate"}},
    {2, "COST_PER_QTY3", 300066, 0, {L"Price / Unit3", L"External Rate"}},
    {3, "COST_PER_QTY4", 51261, 0, {L"Price / Unit4"}, L"4"},
    {4, "COST_PER_QTY5", 51261, 0, {L"Price / Unit5"}, L"5"},
};

// Text id 0 keeps the display from asking the Translator, so the fixed text stands alone. Each
// name is written twice, once for reading and once for display, and a rename has to change both.
constexpr EnumCode kRateSourceCodes[] = {
    {2, "ST_Role", 0, 0, {L"Role"}, L"Role"},
    {0, "ST_Custom", 0, 0, {L"Override"}, L"Override"},
    {1, "ST_Rsrc", 0, 0, {L"Resource"}, L"Resource"},
};

// No row has a code word, so only the names match: "3" gives code 3, while "6" matches nothing,
// leaves code 0 and makes the value null.
constexpr EnumCode kProficiencyLevelCodes[] = {
    {1, "", 1441, 0, {L"1", L"1 - Master"}},
    {2, "", 1442, 0, {L"2", L"2 - Expert"}},
    {3, "", 1443, 0, {L"3", L"3 - Skilled"}},
    {4, "", 1444, 0, {L"4", L"4 - Proficient"}},
    {5, "", 1445, 0, {L"5", L"5 - Inexperienced"}},
};

// The 8-bit constructors compare a byte with a name's character as its code
// point, which is its code page 1252 reading except in 80..9F.
consteval bool NamesReadAlikeIn1252(std::span<const EnumCode> codes) {
  // Byte 80 is the euro sign in code page 1252, but its code point is 20AC, so a name with
  // characters in 80..9F would match the wrong bytes. Characters above FF pass: no byte equals
  // them, and their names match in wide form only.
  for (const EnumCode& row : codes) {
    for (const std::wstring_view& name : row.names) {
      for (const wchar_t c : name) {
        if (c >= 0x80 && c <= 0x9F) return false;
      }
    }
  }
  return true;
}
// Among the tables that 8-bit constructors search, this is the one with accented names. A name
// that breaks the rule stops the build.
static_assert(NamesReadAlikeIn1252(kActivityStatusCodes));

}  // namespace

// Table, start code, by rank, rank of codes without a row.
constinit const EnumTable s_activity_status::kTable{kActivityStatusCodes, 0};
// Constant initialisation has the table ready before any run-time initialiser, so a value built
// that early still finds its start code.
constinit const EnumTable s_activity_type::kTable{kActivityTypeCodes, 0, true, 0};
constinit const EnumTable s_constraint_type::kTable{kConstraintTypeCodes, 0, true, 0};
constinit const EnumTable s_relationship_type::kTable{kRelationshipTypeCodes, 1};
// Code 4 has no row and takes rank 0, so it sorts after code 3, which also has rank 0, and before
// code 1 with rank 1.
constinit const EnumTable s_duration_type::kTable{kDurationTypeCodes, 3, true, 0};
constinit const EnumTable s_percent_comlete_type::kTable{kPercentCompleteTypeCodes, 0, true, 0};
constinit const EnumTable s_leveling_priority::kTable{kLevelingPriorityCodes, 2};
constinit const EnumTable s_accrual_type::kTable{kAccrualTypeCodes, 2, true, 0};
constinit const EnumTable s_earned_value_compute_type::kTable{kEarnedValueComputeTypeCodes, 0};
// With no rows, a lookup by code finds nothing; comparisons still work because they use the bare
// code.
constinit const EnumTable s_review_status::kTable{{}, 1};
constinit const EnumTable s_project_status::kTable{kProjectStatusCodes, 5};
constinit const EnumTable s_node_type::kTable{kNodeTypeCodes, 0};
constinit const EnumTable s_activity_code_type_scope::kTable{kActivityCodeTypeScopeCodes, 0};
// Start code 0 has a row, so an unrecognised type cannot be told from CA_Base.
constinit const EnumTable s_calendar_type::kTable{kCalendarTypeCodes, 0};
constinit const EnumTable s_logical_data_type::kTable{kLogicalDataTypeCodes, 2};
// Missing rank 4 lies past the colours' ranks 0 to 3 (blue, green, red, yellow), which puts code
// 0, having no row, last.
constinit const EnumTable s_custom_indicator::kTable{kCustomIndicatorCodes, 0, true, 4};
constinit const EnumTable s_resource_type::kTable{kResourceTypeCodes, 0};
constinit const EnumTable s_rate_type::kTable{kRateTypeCodes, 5};
constinit const EnumTable s_rate_source::kTable{kRateSourceCodes, 3};
constinit const EnumTable s_proficiency_level::kTable{kProficiencyLevelCodes, 0};

}  // namespace primavera
