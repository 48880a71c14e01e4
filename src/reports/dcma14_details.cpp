/*
 * Lists the activities or relationships that a criterion picks out, as cells and as tab-separated
 * text, and builds the text of the whole assessment. FindItems chooses the records, CollectItems
 * adds their cells through CellText, and GetHeaderText and GetListText join them into lines.
 * DCMA14ReportText walks the engine's table and metrics side by side and puts such a list below
 * each criterion that has one. Items hold bare pointers to the document's records, so they must
 * not outlive them.
 */
#include "reports/dcma14_details.h"

#include "model/document.h"
#include "model/records.h"
#include "reports/dcma14_grid.h"
#include "reports/dcma14_tests.h"
#include "reports/report_engine.h"
#include "values/translator.h"

namespace primavera::reports {

namespace {

constexpr int32_t kTitleText = 300187;
constexpr int32_t kActivityIntroText = 300185;
constexpr int32_t kRelationshipIntroText = 300186;

struct ColumnText {
  int32_t text;
  int32_t width;
};
// The order must match kActivityFields, which CellText indexes with the same column number.
constexpr ColumnText kActivityColumns[] = {{40224, 150}, {57640, 175}, {50662, 280}, {51334, 145}, {51335, 145}};
// The order must match the cases of the switch in CellText.
constexpr ColumnText kRelationshipColumns[] = {{300181, 150}, {300183, 200}, {300182, 150},
                                               {300184, 200}, {51311, 95},   {51312, 95}};
// WBS, Activity ID, Activity Name, Start, Finish.
constexpr uint32_t kActivityFields[] = {153, 131, 133, 85, 73};
constexpr uint32_t kActivityIdField = 131;
constexpr uint32_t kActivityNameField = 133;

std::wstring TextOf(model::ActivityRecord* activity, uint32_t field) {
  return activity != nullptr ? activity->GetFieldValue(field)->to_text() : std::wstring();
}

// The lag in the display unit of its predecessor's calendar. The text is made
// from a copy: listing the items must not change the record's own value.
std::wstring LagText(const model::RelationshipRecord& relationship) {
  s_dur lag = relationship.lag_hr_cnt;
  const model::ActivityRecord* predecessor = relationship.predecessor;
  // The calendar's factors are filled in only when the lag has none of its own. Without a
  // predecessor or a calendar the lag is turned into text as it stands.
  if (predecessor != nullptr && predecessor->calendar != nullptr && !lag.calendar_factors_set)
    lag.set_calendar_factors(predecessor->calendar->GetHourFactors());
  return lag.to_text();
}

// Tabs stand only between the cells, and an empty cell keeps its tab, so later columns stay under
// their titles.
std::wstring JoinLine(const std::vector<std::wstring>& cells) {
  std::wstring line;
  for (size_t k = 0; k < cells.size(); ++k) {
    if (k) line += L'\t';
    line += cells[k];
  }
  return line + L"\n";
}

}  // namespace

DCMA14LogicDetails::DCMA14LogicDetails(document::Document* document, int32_t criterion)
    : document_(document), criterion_(criterion) {}

// Also false for an unknown criterion and for one without a list. Those get the activity columns
// and introduction, although FindItems returns nothing for them.
bool DCMA14LogicDetails::ListsRelationships() const {
  const DCMA14CriterionInfo* info = FindCriterionInfo(criterion_);
  return info != nullptr && info->items == CriterionItems::kRelationships;
}

std::vector<DCMA14LogicDetails::Column> DCMA14LogicDetails::GetColumns() const {
  std::vector<Column> columns;
  if (ListsRelationships()) {
    for (const ColumnText& column : kRelationshipColumns) columns.push_back({GetText(column.text), column.width});
  } else {
    for (const ColumnText& column : kActivityColumns) columns.push_back({GetText(column.text), column.width});
  }
  return columns;
}

// Has the form "word 9_1 - caption: description." and is cut down to the word alone when the
// criterion is unknown.
std::wstring DCMA14LogicDetails::GetTitle() const {
  const DCMA14CriterionInfo* info = FindCriterionInfo(criterion_);
  std::wstring title = GetText(kTitleText);
  // The criterion's piece follows the word, which carries no blank of its own.
  if (!title.empty() && title.back() != L' ') title += L' ';
  if (info == nullptr) return title;
  return title + std::wstring(info->id) + L" - " + GetText(info->caption_text) + L": " +
         GetText(info->description_text) + L".";
}

std::wstring DCMA14LogicDetails::GetIntroduction() const {
  return GetText(ListsRelationships() ? kRelationshipIntroText : kActivityIntroText);
}

// Leaves the cells of each item empty; CollectItems fills them. An item carries either a
// relationship or an activity, never both, and CellText relies on that to tell them apart.
std::vector<DCMA14LogicDetails::Item> DCMA14LogicDetails::FindItems() const {
  std::vector<Item> items;
  const DCMA14CriterionInfo* info = FindCriterionInfo(criterion_);
  if (document_ == nullptr || info == nullptr) return items;
  if (info->items == CriterionItems::kRelationships) {
    for (const auto& relationship : document_->taskpred_list)
      if (RelationshipFacts(*relationship).Listed(criterion_)) items.push_back({nullptr, relationship.get(), {}});
  } else if (info->items == CriterionItems::kActivities) {
    for (const auto& activity : document_->task_list)
      if (ActivityFacts(*activity).Fails(criterion_)) items.push_back({activity.get(), nullptr, {}});
  }
  return items;
}

// A relationship's cells come from both its ends, and a missing end gives empty texts. A column
// past the last one also gives an empty text.
std::wstring DCMA14LogicDetails::CellText(const Item& item, size_t column) {
  if (const model::RelationshipRecord* relationship = item.relationship) {
    switch (column) {
      case 0: return TextOf(relationship->predecessor, kActivityIdField);
      case 1: return TextOf(relationship->predecessor, kActivityNameField);
      case 2: return TextOf(relationship->successor, kActivityIdField);
      case 3: return TextOf(relationship->successor, kActivityNameField);
      case 4: return relationship->pred_type.to_text();
      case 5: return LagText(*relationship);
      default: return std::wstring();
    }
  }
  return column < std::size(kActivityFields) ? TextOf(item.activity, kActivityFields[column]) : std::wstring();
}

// Each item gets exactly as many cells as GetColumns returns columns, in the same order.
std::vector<DCMA14LogicDetails::Item> DCMA14LogicDetails::CollectItems() const {
  std::vector<Item> items = FindItems();
  const size_t columns = ListsRelationships() ? std::size(kRelationshipColumns) : std::size(kActivityColumns);
  for (Item& item : items)
    for (size_t column = 0; column < columns; ++column) item.cells.push_back(CellText(item, column));
  return items;
}

std::wstring DCMA14LogicDetails::GetHeaderText() const {
  std::vector<std::wstring> titles;
  for (const Column& column : GetColumns()) titles.push_back(column.title);
  return JoinLine(titles);
}

// Nothing is kept between calls: each one walks the document's records again.
std::wstring DCMA14LogicDetails::GetListText() const {
  std::wstring text;
  for (const Item& item : CollectItems()) text += JoinLine(item.cells);
  return text;
}

// Empty when the engine has no table or no metrics. Otherwise each criterion becomes a header
// line, a result line and a blank line, followed by its items where there are any.
std::wstring DCMA14ReportText(const ReportEngine& engine) {
  const TableChart* table = engine.GetDCMA14Table();
  const ScheduleMetrics* metrics = engine.GetMetrics();
  if (table == nullptr || metrics == nullptr) return std::wstring();
  std::wstring header;
  for (const auto& column : table->columns) header += column->caption + L"\t";
  header += L"\n";
  std::wstring text;
  const auto& results = metrics->GetResults();
  // Row i of the table and result i are taken to be the same criterion, so both must be in the
  // same order. The shorter of the two ends the loop.
  for (size_t i = 0; i < table->rows.size() && i < results.size(); ++i) {
    const DCMA14CriterionResult& result = *results[i];
    const auto& cells = table->rows[i]->cells;
    text += header;
    // Only the first three cells are copied from the table; the details and the verdict after them
    // are made from the result itself.
    for (size_t k = 0; k < 3 && k < cells.size(); ++k) text += cells[k]->value->to_text() + L"\t";
    const DCMA14CriterionInfo* info = FindCriterionInfo(result.criterion);
    text += DCMA14DetailsText(result) + L"\t";
    // Not translated, as the clipboard's readers expect them.
    text += !result.evaluated ? L"Not evaluated" : result.passed.value ? L"Yes" : L"No";
    text += L"\t\n\n";
    const bool has_list = info != nullptr && info->items != CriterionItems::kNone;
    // Without a document there are no records to list, and a detail count of zero leaves out the
    // list's header as well.
    if (engine.GetDocument() != nullptr && has_list && result.GetDetailCount().value != 0) {
      const DCMA14LogicDetails details(engine.GetDocument(), result.criterion);
      text += details.GetHeaderText() + details.GetListText() + L"\n";
    }
  }
  return text + L"\n";
}

}  // namespace primavera::reports
