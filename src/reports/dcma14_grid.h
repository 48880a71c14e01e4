#pragma once
// What the DCMA 14 view's table shows, without a window: one row per
// criterion of the engine's DCMA 14 table with its id, metric, percentage,
// the count with its unit word, the verdict, and for the criteria that have
// a failing-item list the command that opens it. Also the arithmetic of the
// table's column widths and row heights. The window only turns these into
// grid cells.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace primavera::reports {

class DCMA14CriterionResult;
class ReportEngine;

// What a cell of a criterion not evaluated reads in place of a number.
inline constexpr const wchar_t* kNoValueText = L"\u2013";

// A row's list button sends kFirstCriterionCommand + its criterion.
inline constexpr int32_t kFirstCriterionCommand = 2283;
inline constexpr int32_t kLastCriterionCommand = 2297;
// Rows below this one (criteria 12 to 14) have no list button.
inline constexpr size_t kRowsWithList = 12;

// The criterion a list command opens, or -1 outside 2283..2297.
int32_t CriterionOfCommand(int32_t command);

// "12 act.", "3 rel.", "40 dates": the count the table shows for the
// criterion (see DCMA14CriterionResult::GetDetailCount) and its unit word;
// empty for a criterion not evaluated.
std::wstring DCMA14DetailsText(const DCMA14CriterionResult& result);

enum class DCMA14Verdict { kPassed, kFailed, kNotEvaluated };

struct DCMA14GridRow {
  std::wstring id;
  std::wstring metric;
  // Two decimals; for a criterion not evaluated the percent and details
  // read `kNoValueText` and the verdict cell says so in words.
  std::wstring percent;
  std::wstring details;
  // The list command of the row, 0 for a row without a button.
  int32_t command = 0;
  DCMA14Verdict verdict = DCMA14Verdict::kFailed;
};

struct DCMA14Grid {
  // ID, Metric, Percent, Details, Passed.
  std::vector<std::wstring> titles;
  std::vector<DCMA14GridRow> rows;
};

// Empty for an engine not built; titles without rows for a document context
// without a DCMA 14 report.
DCMA14Grid BuildDCMA14Grid(const ReportEngine& engine);

// The columns' shares of the width left of the row header: 10, 40, 15, 20
// and 15 percent, none narrower than `minimum`.
std::array<int, 5> DCMA14ColumnWidths(int usable_width, int minimum);
// The rows share the placeholder's height below the header; `current` when
// there are no rows.
int DCMA14RowHeight(int placeholder_height, int header_height, size_t rows, int current);

}  // namespace primavera::reports
