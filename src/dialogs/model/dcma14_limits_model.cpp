/*
 * Holds an editable copy of each criterion's pass rule and writes the copies back on request. The
 * constructor copies comparator, limit and null flag from the metrics' results, and the setters
 * and ResetToDefaults change only those copies. Percent text passes through CheckPercentText
 * whether it was typed or formatted from a stored number, so both end up in the same form. Apply
 * finds each result again by criterion, writes through to the report's limit and has the result
 * evaluated anew.
 */
#include "dialogs/model/dcma14_limits_model.h"

#include <algorithm>

#include "reports/dcma14_criteria.h"
#include "reports/report_definition.h"
#include "reports/schedule_metrics.h"
#include "values/number_text.h"
#include "values/translator.h"

namespace primavera::dialogs {

// Checks the shape first and parses only text that passed, so a refused entry keeps value 0 and
// empty text. "+7.5" gives 7.5 and "7.5%", while "-3" gives 0 and "0.00%".
PercentEntry CheckPercentText(std::wstring_view text) {
  PercentEntry entry;
  if (text.empty() || text.find(L',') != std::wstring_view::npos) return entry;
  if (std::count(text.begin(), text.end(), L'.') > 1) return entry;
  std::wstring_view rest = text;
  if (rest.front() == L'-' || rest.front() == L'+') rest.remove_prefix(1);
  // "%" only as the number's end: "5%5" would read as 5 but show as 55%.
  const size_t signs = rest.find(L'%');
  if (signs != std::wstring_view::npos && rest.find_first_not_of(L'%', signs) != std::wstring_view::npos)
    return entry;
  bool digits = false;
  // Without a percent sign the position is npos, and substr then covers the whole remainder.
  for (const wchar_t c : rest.substr(0, signs)) {
    if (c >= L'0' && c <= L'9') {
      digits = true;
    } else if (c != L'.') {
      return entry;
    }
  }
  // Nothing to read ("%", "-", "."): no limit to take.
  if (!digits) return entry;

  entry.accepted = true;
  entry.value = ParseDoubleWithPoint(text);
  std::wstring shown(text);
  // Replaces the text along with the value so the two cannot disagree. Exactly 100 is not above
  // the bound and keeps its typed form.
  if (entry.value > 100.0) {
    entry.value = 100.0;
    shown = L"100.00";
  } else if (entry.value < 0.0) {
    entry.value = 0.0;
    shown = L"0.00";
  }
  if (!shown.empty() && shown.front() == L'+') shown.erase(0, 1);
  // Strips every percent sign before one is added back, so "5", "5%" and "5%%" all show as "5%".
  std::erase(shown, L'%');
  entry.text = shown + L"%";
  return entry;
}

namespace {

// A stored limit as the cell shows it: two decimals, normalised as a typed
// one would be; empty without a limit.
std::wstring LimitText(double limit, bool null) {
  if (null) return std::wstring();
  const PercentEntry shown = CheckPercentText(FormatFixed(limit, 2));
  return shown.accepted ? shown.text : std::wstring();
}

}  // namespace

DCMA14LimitsModel::DCMA14LimitsModel(reports::ScheduleMetrics* metrics, reports::DCMA14Report* report,
                                     const NumberedText& texts)
    : metrics_(metrics), report_(report) {
  if (metrics_ == nullptr || report_ == nullptr) return;
  for (const auto& result : metrics_->GetResults()) {
    std::wstring description = result->GetDescription();
    // The note goes into the copied description only; the result's own description is not changed.
    if (reports::NeedsSchedulingRun(result->criterion))
      description += L" (" + TextOf(texts, kNotEvaluatedString) + L")";
    // These initial values stand for a result without a limit: comparator "equals", 0 and null,
    // which LimitText turns into an empty cell.
    Copy copy{result->criterion, result->id_text.to_text(), result->caption.to_text(), std::move(description),
              reports::limit_equal, 0.0, true, {}};
    if (result->limit != nullptr) {
      copy.comparator = result->limit->comparator;
      copy.passing_limit = result->limit->passing_limit;
      copy.passing_limit_null = result->limit->passing_limit_null;
    }
    copy.percent_text = LimitText(copy.passing_limit, copy.passing_limit_null);
    copies_.push_back(std::move(copy));
  }
}

// The words come in code order, so an index in this list equals the comparator code.
std::vector<std::wstring> DCMA14LimitsModel::ComparatorChoices() {
  std::vector<std::wstring> choices;
  for (const int32_t text : kComparatorTexts) choices.push_back(GetText(text));
  return choices;
}

std::vector<LimitRow> DCMA14LimitsModel::Rows() const {
  std::vector<LimitRow> rows;
  for (const Copy& copy : copies_) {
    LimitRow row{copy.id, copy.caption, copy.description, {}, {}};
    // The comparator was copied from the report unchecked, so it is tested before it indexes the
    // word table; other codes leave the word empty.
    if (copy.comparator >= 0 && copy.comparator < 5) row.pass_if = GetText(kComparatorTexts[copy.comparator]);
    row.percent = copy.percent_text;
    rows.push_back(std::move(row));
  }
  return rows;
}

int32_t DCMA14LimitsModel::Comparator(size_t row) const {
  return row < copies_.size() ? copies_[row].comparator : reports::limit_equal;
}

double DCMA14LimitsModel::PassingLimit(size_t row) const {
  return row < copies_.size() ? copies_[row].passing_limit : 0.0;
}

// Matching is by the word in the current language, so the text must come from ComparatorChoices in
// that same language. The loop runs to the end, so the last match would win if two words were
// equal.
void DCMA14LimitsModel::SetPassIf(size_t row, const std::wstring& text) {
  if (row >= copies_.size()) return;
  copies_[row].comparator = reports::limit_equal;
  for (int32_t code = 0; code < 5; ++code)
    if (GetText(kComparatorTexts[code]) == text) copies_[row].comparator = code;
}

// Nothing is written until the check has accepted the text. Value, null flag and shown text then
// change together, and a row that had no limit gains one.
bool DCMA14LimitsModel::SetPercent(size_t row, const std::wstring& text) {
  if (row >= copies_.size()) return false;
  const PercentEntry entry = CheckPercentText(text);
  if (!entry.accepted) return false;
  copies_[row].passing_limit = entry.value;
  copies_[row].passing_limit_null = false;
  copies_[row].percent_text = entry.text;
  return true;
}

void DCMA14LimitsModel::ResetToDefaults() {
  // A freshly constructed report supplies the default limits. Copies are matched by criterion, not
  // by position, and a copy without a match keeps its current rule.
  const reports::DCMA14Report defaults;
  for (Copy& copy : copies_) {
    for (const reports::DCMA14CriterionLimit& limit : defaults.limits) {
      if (limit.criterion != copy.criterion) continue;
      copy.comparator = limit.comparator;
      copy.passing_limit = limit.passing_limit;
      copy.passing_limit_null = false;
      copy.percent_text = LimitText(copy.passing_limit, false);
    }
  }
}

// Const because the copies stay as they are; the objects behind the metrics and report pointers do
// change. It can be called again after further edits.
void DCMA14LimitsModel::Apply() const {
  if (metrics_ == nullptr || report_ == nullptr) return;
  for (const Copy& copy : copies_) {
    reports::DCMA14CriterionResult* result = metrics_->GetResult(copy.criterion);
    if (result == nullptr || result->limit == nullptr) continue;
    // The result points at the report's own limit; that object is the one
    // written, so the change is saved with the report.
    const auto own = std::find_if(report_->limits.begin(), report_->limits.end(),
                                  [&](const reports::DCMA14CriterionLimit& limit) { return &limit == result->limit; });
    // The search compares addresses, not criteria, so a result whose limit lies outside this
    // report's list is skipped.
    if (own == report_->limits.end()) continue;
    own->comparator = copy.comparator;
    own->passing_limit = copy.passing_limit;
    own->passing_limit_null = copy.passing_limit_null;
    // Evaluation comes after all three assignments so that it judges against the complete new
    // rule.
    result->Evaluate();
  }
}

}  // namespace primavera::dialogs
