#pragma once
// The DCMA 14 criteria limits: the pass rule of every criterion (a
// comparator and a passing percentage) as a table the user edits. The model
// edits copies; Apply writes them into the DCMA 14 report's own limits,
// which the schedule metrics' results point at, and judges every result
// again. Nothing changes before Apply, so Cancel is only closing. The
// report and the metrics must outlive the model.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/model/numbered_text.h"

namespace primavera::reports {
class DCMA14Report;
class ScheduleMetrics;
}  // namespace primavera::reports

namespace primavera::dialogs {

// A typed passing percentage as the Percent cell takes it: a sign, digits
// with at most one full stop and "%" signs only at the end. The value is
// held to 0..100; the text is what the cell shows ("5" gives "5%", "150"
// gives "100.00%"). Refused: empty text, a comma, a second full stop, any
// other character, no digit at all.
struct PercentEntry {
  bool accepted = false;
  double value = 0.0;
  std::wstring text;
};
PercentEntry CheckPercentText(std::wstring_view text);

struct LimitRow {
  std::wstring id;
  std::wstring metric;
  std::wstring description;
  // The comparator's word, empty for a code outside 0..4.
  std::wstring pass_if;
  // The passing limit with two decimals and "%" (as typed, once the user
  // typed one), empty when there is none.
  std::wstring percent;
};

class DCMA14LimitsModel {
 public:
  enum Column : int { kIdColumn = 0, kMetricColumn, kDescriptionColumn, kPassIfColumn, kPercentColumn };
  static constexpr int kColumnCount = 5;
  // Titles and widths (pixels at 96 DPI) of the five columns.
  static constexpr int32_t kColumnTexts[kColumnCount] = {300130, 300131, 300179, 300177, 300133};
  static constexpr int kColumnWidths[kColumnCount] = {40, 120, 330, 120, 75};
  // The comparator words in code order: equals, is greater than, is greater
  // than or equals, is less than, is less than or equals.
  static constexpr int32_t kComparatorTexts[5] = {3092, 3761, 3762, 3757, 3758};

  // Why criteria 12 and 13 are not evaluated, after their description.
  static constexpr int32_t kNotEvaluatedString = 60820;

  // One working copy per criterion result of `metrics`, in order. `report`
  // is the DCMA 14 report whose limits the results point at; without it
  // (or without metrics) the table is empty and Apply changes nothing.
  // `texts` words the program's own texts.
  DCMA14LimitsModel(reports::ScheduleMetrics* metrics, reports::DCMA14Report* report, const NumberedText& texts = {});

  static std::vector<std::wstring> ComparatorChoices();
  size_t RowCount() const { return copies_.size(); }
  std::vector<LimitRow> Rows() const;
  int32_t Comparator(size_t row) const;
  double PassingLimit(size_t row) const;

  // The comparator whose word this is; a word that matches none gives
  // "equals".
  void SetPassIf(size_t row, const std::wstring& text);
  // False when the check refuses the text: the row keeps its limit (and
  // shows it again).
  bool SetPercent(size_t row, const std::wstring& text);
  // Every copy back to its criterion's default rule; nothing is applied.
  void ResetToDefaults();
  // Writes each copy into its result's limit and judges the result again.
  void Apply() const;

 private:
  struct Copy {
    int32_t criterion;
    std::wstring id;
    std::wstring caption;
    std::wstring description;
    int32_t comparator;
    double passing_limit;
    bool passing_limit_null;
    // What the Percent cell shows: the typed text once one was taken.
    std::wstring percent_text;
  };

  reports::ScheduleMetrics* metrics_;
  reports::DCMA14Report* report_;
  std::vector<Copy> copies_;
};

}  // namespace primavera::dialogs
