/*
 * Turns the engine's DCMA 14 table and the metric results behind it into rows of plain text.
 * BuildDCMA14Grid pairs table row and result by position: the first three texts come from the
 * table, the count, verdict and list command from the result. The two size functions are pure
 * arithmetic and need no engine.
 */
#include "reports/dcma14_grid.h"

#include <algorithm>

#include "reports/dcma14_criteria.h"
#include "reports/report_engine.h"
#include "reports/schedule_metrics.h"
#include "values/translator.h"

namespace primavera::reports {

int32_t CriterionOfCommand(int32_t command) {
  return command >= kFirstCriterionCommand && command <= kLastCriterionCommand ? command - kFirstCriterionCommand
                                                                               : -1;
}

std::wstring DCMA14DetailsText(const DCMA14CriterionResult& result) {
  const DCMA14CriterionInfo* info = FindCriterionInfo(result.criterion);
  if (!result.evaluated || info == nullptr) return std::wstring();
  return result.GetDetailCount().to_text() + L" " + GetText(info->unit_text);
}

DCMA14Grid BuildDCMA14Grid(const ReportEngine& engine) {
  DCMA14Grid grid;
  const TableChart* table = engine.GetDCMA14Table();
  const ScheduleMetrics* metrics = engine.GetMetrics();
  if (table == nullptr || metrics == nullptr) return grid;
  for (const auto& column : table->columns) grid.titles.push_back(column->caption);
  const auto& results = metrics->GetResults();
  for (size_t i = 0; i < table->rows.size() && i < results.size(); ++i) {
    const DCMA14CriterionResult& result = *results[i];
    const auto& cells = table->rows[i]->cells;
    auto text = [&](size_t k) { return k < cells.size() ? cells[k]->value->to_text() : std::wstring(); };
    DCMA14GridRow row{text(0), text(1), text(2), DCMA14DetailsText(result), 0, DCMA14Verdict::kNotEvaluated};
    // Row 3 gets 2283 + 3 = 2286, which CriterionOfCommand turns back into 3. This holds only
    // while row i is criterion i.
    if (i < kRowsWithList) row.command = kFirstCriterionCommand + static_cast<int32_t>(i);
    if (result.evaluated) {
      row.verdict = result.passed.value ? DCMA14Verdict::kPassed : DCMA14Verdict::kFailed;
    } else {
      // The table has a percent cell for this row too, so the text read from it above is replaced
      // here.
      row.percent = row.details = kNoValueText;
    }
    grid.rows.push_back(std::move(row));
  }
  return grid;
}

std::array<int, 5> DCMA14ColumnWidths(int usable_width, int minimum) {
  constexpr double kShares[5] = {0.10, 0.40, 0.15, 0.20, 0.15};
  std::array<int, 5> widths{};
  // A width of 1000 with a minimum of 120 gives 120, 400, 150, 200 and 150. A raised column takes
  // nothing from the others, so the sum can exceed the width.
  for (size_t k = 0; k < widths.size(); ++k)
    widths[k] = std::max(minimum, static_cast<int>(std::max(0, usable_width) * kShares[k]));
  return widths;
}

int DCMA14RowHeight(int placeholder_height, int header_height, size_t rows, int current) {
  if (rows == 0) return current;
  // The cast keeps the division signed: (20 - 30) / 15 is 0 and is raised to 1, while an unsigned
  // divisor would turn the negative difference into a huge number.
  return std::max(1, (placeholder_height - header_height) / static_cast<int>(rows));
}

}  // namespace primavera::reports
