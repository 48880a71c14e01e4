// XER columns of the SHIFT, SHIFTPER, RSRCCURVDATA, UMEASURE and CURRTYPE tables.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/reference_records.h"

namespace primavera::document {

namespace {

using namespace model;

constexpr XerColumn<ShiftRecord> kShiftColumns[] = {
    Id<&ShiftRecord::shift_id>("shift_id"),
    Text<&ShiftRecord::shift_name>("shift_name"),
};

// shift_id refers to a row of the SHIFT table, so one shift can have several periods, each with
// its own start.
constexpr XerColumn<ShiftPeriodRecord> kShiftPeriodColumns[] = {
    Id<&ShiftPeriodRecord::shift_period_id>("shift_period_id"),
    Id<&ShiftPeriodRecord::shift_id>("shift_id"),
    Hour<&ShiftPeriodRecord::shift_start_hr_num>("shift_start_hr_num"),
};

// Builds the column for one point of a resource curve. Index is a template argument so that the
// lambda needs no capture: the array position is fixed at compile time, and each point gets a
// setter of its own.
template <size_t Index>
constexpr XerColumn<ResourceCurveRecord> UsageColumn(std::string_view name) {
  return Custom<ResourceCurveRecord>(name, [](ResourceCurveRecord& r, std::string_view cell, const XerReadContext&) {
    s_double& f = r.pct_usage[Index];
    f.value = ParseDoubleNarrow(cell);
    // Both flags are written for every cell, so a filled cell also clears them. A cell of "0" is a
    // real zero with both flags false, while an empty cell is null and blank whatever number value
    // holds.
    f.is_null = f.is_blank = cell.empty();
  });
}

// Expands the index pack into one UsageColumn per point, after three fixed columns. Index 20, for
// example, pairs the name "pct_usage_20" with pct_usage[20].
template <size_t... I>
constexpr auto CurveColumns(std::index_sequence<I...>) {
  // The order matters, as the position of a name here is the array index its cell is stored at.
  // The views point at string literals, which live as long as the program, so the columns can keep
  // them after this local array is gone.
  constexpr std::string_view kNames[] = {
      "pct_usage_0",  "pct_usage_1",  "pct_usage_2",  "pct_usage_3",  "pct_usage_4",  "pct_usage_5",
      "pct_usage_6",  "pct_usage_7",  "pct_usage_8",  "pct_usage_9",  "pct_usage_10", "pct_usage_11",
      "pct_usage_12", "pct_usage_13", "pct_usage_14", "pct_usage_15", "pct_usage_16", "pct_usage_17",
      "pct_usage_18", "pct_usage_19", "pct_usage_20"};
  return std::array<XerColumn<ResourceCurveRecord>, 3 + sizeof...(I)>{
      Id<&ResourceCurveRecord::curv_id>("curv_id"), Flag<&ResourceCurveRecord::default_flag>("default_flag"),
      Text<&ResourceCurveRecord::curv_name>("curv_name"), UsageColumn<I>(kNames[I])...};
}

// 21 indices give 3 + 21 = 24 columns. The number must equal the count of names above: a larger
// one reads past kNames and fails to compile, but a smaller one compiles and leaves the last
// points without a column.
constexpr auto kCurveColumns = CurveColumns(std::make_index_sequence<21>());

constexpr XerColumn<UnitOfMeasureRecord> kUnitColumns[] = {
    Id<&UnitOfMeasureRecord::unit_id>("unit_id"),
    Integer<&UnitOfMeasureRecord::seq_num>("seq_num"),
    Text<&UnitOfMeasureRecord::unit_name>("unit_name"),
    Text<&UnitOfMeasureRecord::unit_abbrev>("unit_abbrev"),
};

// curr_symbol goes through Text because a currency sign may lie outside ASCII, as the euro and
// pound signs do. The separators go through RawText, which turns one byte into one character.
constexpr XerColumn<CurrencyRecord> kCurrencyColumns[] = {
    Id<&CurrencyRecord::curr_id>("curr_id"),
    Integer<&CurrencyRecord::decimal_digit_cnt>("decimal_digit_cnt"),
    Text<&CurrencyRecord::curr_symbol>("curr_symbol"),
    RawText<&CurrencyRecord::decimal_symbol>("decimal_symbol"),
    RawText<&CurrencyRecord::digit_group_symbol>("digit_group_symbol"),
    RawText<&CurrencyRecord::pos_curr_fmt_type>("pos_curr_fmt_type"),
    RawText<&CurrencyRecord::neg_curr_fmt_type>("neg_curr_fmt_type"),
    Text<&CurrencyRecord::curr_type>("curr_type"),
    Text<&CurrencyRecord::curr_short_name>("curr_short_name"),
    Integer<&CurrencyRecord::group_digit_cnt>("group_digit_cnt"),
    Number<&CurrencyRecord::base_exch_rate>("base_exch_rate"),
};

}  // namespace

void xer_parser::read_shift(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context) {
  ReadXerRows<ShiftRecord>(file, table, kShiftColumns, document, context);
}

void xer_parser::read_shiftper(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<ShiftPeriodRecord>(file, table, kShiftPeriodColumns, document, context);
}

void xer_parser::read_rsrccurvdata(const xer_file& file, xer_table& table, Document& document,
                                   const XerReadContext& context) {
  // kCurveColumns is a std::array while the other tables are built-in arrays, so the columns
  // parameter of ReadXerRows has to accept both.
  ReadXerRows<ResourceCurveRecord>(file, table, kCurveColumns, document, context);
}

void xer_parser::read_umeasure(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<UnitOfMeasureRecord>(file, table, kUnitColumns, document, context);
}

void xer_parser::read_currtype(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<CurrencyRecord>(file, table, kCurrencyColumns, document, context);
}

}  // namespace primavera::document
