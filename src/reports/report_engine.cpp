/*
 * Prepares the data of the predefined reports from a document. Build first creates the schedule
 * metrics, then count tables and chart rows whose cells point at the metrics' counters, and WBS
 * tables whose cells point at values obtained from the WBS records. Metrics and document must
 * therefore outlive the tables, and everything is dropped and made anew by the next Build. The
 * activity and project charts are only created here, without columns or rows.
 */
#include "reports/report_engine.h"

#include <algorithm>
#include <iterator>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "model/records.h"
#include "values/translator.h"

namespace primavera::reports {

namespace {

// Text numbers for GetText. The texts are fetched during Build and stored in the tables and chart
// rows.
constexpr int32_t kIdText = 300130;
constexpr int32_t kMetricText = 300131;
constexpr int32_t kPercentText = 300133;
constexpr int32_t kDetailsText = 51633;
constexpr int32_t kPassedText = 300134;
constexpr int32_t kSatisfyText = 300128;
constexpr int32_t kNotSatisfyText = 300129;
constexpr int32_t kGeneralCountsText = 300135;
constexpr int32_t kBaselineGeneralCountsText = 300136;
constexpr int32_t kActivityStatusText = 50667;
constexpr int32_t kBaselineActivityStatusText = 300137;
constexpr int32_t kOpenRelationshipText = 300138;
constexpr int32_t kConstraintTypeText = 300139;

// Each field list is read in step with the width list below it, so the two must keep the same
// length; BuildWBSTable gets one count for both.
constexpr int32_t kWBSCostFields[] = {433, 574, 455, 470, 465, 475};
constexpr double kWBSCostWidths[] = {0.166, 0.166, 0.166, 0.165, 0.165, 0.165};
constexpr int32_t kWBSDurationFields[] = {433, 574, 498, 496, 500, 502};
constexpr double kWBSDurationWidths[] = {0.166, 0.166, 0.166, 0.165, 0.165, 0.165};
constexpr int32_t kWBSUnitFields[] = {433, 574, 568, 567, 561, 570, 572};
constexpr double kWBSUnitWidths[] = {0.166, 0.166, 0.166, 0.165, 0.165, 0.165, 0.165};

// A column that carries no field: field id 1, a text.
ReportColumn* AddLabelColumn(TableChart& table, std::wstring caption, double width) {
  return table.AddColumn(std::move(caption), width, 1, ValueType::kString);
}

// A two-column count table: the locked label column and the counts.
std::unique_ptr<TableChart> CountTable(int32_t title, size_t rows) {
  auto table = std::make_unique<TableChart>(rows);
  // Both columns are added before the table is returned, because SetCountRow's cells would
  // otherwise be dropped.
  AddLabelColumn(*table, GetText(title), 0.5)->locked = true;
  AddLabelColumn(*table, std::wstring(), 0.5);
  return table;
}

void SetCountRow(TableChart& table, size_t row, const s_string& caption, const s_long& counter) {
  // Caption before counter: SetCell appends, so the reverse order would put the counter in the
  // label column and drop the caption.
  table.SetCell(row, 0, &caption);
  table.SetCell(row, 1, &counter);
}

std::unique_ptr<ReportNamedRow> NamedRow(int32_t title) {
  auto row = ReportNamedRow::Create();
  row->label = GetText(title);
  return row;
}

}  // namespace

void ReportEngine::Build(document::Document& document, const DCMA14Report* dcma14) {
  // Clearing first also empties the sorted WBS list; otherwise GetSortedWBS would return records
  // of the previous document.
  Clear();
  document_ = &document;
  // Must precede the table builders, which take addresses inside the metrics object.
  metrics_ = std::make_unique<ScheduleMetrics>(document, dcma14);
  BuildDCMA14Table();
  BuildCountTables();
  activity_status_chart_ = PrimaveraTableChart::Create(&document);
  activity_steps_chart_ = PrimaveraTableChart::Create(&document);
  activity_units_chart_ = PrimaveraTableChart::Create(&document);
  wbs_costs_ = BuildWBSTable(kWBSCostFields, kWBSCostWidths, std::size(kWBSCostFields));
  wbs_duration_ = BuildWBSTable(kWBSDurationFields, kWBSDurationWidths, std::size(kWBSDurationFields));
  wbs_units_ = BuildWBSTable(kWBSUnitFields, kWBSUnitWidths, std::size(kWBSUnitFields));
  project_costs_chart_ = PrimaveraTableChart::Create(&document);
  project_duration_chart_ = PrimaveraTableChart::Create(&document);
  project_units_chart_ = PrimaveraTableChart::Create(&document);
}

// Makes one table row per result, in the order of the results, and one two-point chart row per
// criterion. BuildDCMA14Grid relies on this order when it pairs table rows with results.
void ReportEngine::BuildDCMA14Table() {
  const auto& results = metrics_->GetResults();
  dcma14_table_ = std::make_unique<TableChart>(results.size());
  // The five captions must exist before the loop below, as SetCell ignores columns that are not
  // there. The width is left at 0.
  for (const int32_t title : {kIdText, kMetricText, kPercentText, kDetailsText, kPassedText})
    AddLabelColumn(*dcma14_table_, GetText(title), 0.0);
  for (size_t i = 0; i < results.size(); ++i) {
    const DCMA14CriterionResult& result = *results[i];
    dcma14_table_->SetCell(i, 0, &result.id_text);
    dcma14_table_->SetCell(i, 1, &result.caption);
    dcma14_table_->SetCell(i, 2, &result.value);
    // Takes the address of the counter the result selects as its detail count, so the cell follows
    // that counter's value.
    dcma14_table_->SetCell(i, 3, &result.GetDetailCount());
    dcma14_table_->SetCell(i, 4, &result.passed);

    auto row = ReportNamedRow::Create();
    row->label = result.caption.to_text();
    row->AddCell(GetText(kSatisfyText), &result.satisfying_count);
    row->AddCell(GetText(kNotSatisfyText), &result.failing_count);
    // Keyed by the criterion number and not by the row position, which is how GetPrerequisiteRow
    // looks it up.
    prerequisites_[result.criterion] = std::move(row);
  }
}

void ReportEngine::BuildCountTables() {
  ScheduleMetrics& m = *metrics_;
  general_counts_ = CountTable(kGeneralCountsText, 4);
  baseline_general_counts_ = CountTable(kBaselineGeneralCountsText, 4);
  // The counters hold two groups of four that share their captions: for k = 2 the current table
  // shows counter 2 and the baseline table counter 6.
  for (size_t k = 0; k < 4; ++k) {
    SetCountRow(*general_counts_, k, m.activity_captions[k], m.activity_counters[k]);
    SetCountRow(*baseline_general_counts_, k, m.activity_captions[k], m.activity_counters[4 + k]);
  }
  activity_status_row_ = NamedRow(kActivityStatusText);
  baseline_activity_status_row_ = NamedRow(kBaselineActivityStatusText);
  // Starts at 1: the first counter of each group appears in the tables but not in the chart rows.
  for (size_t k = 1; k < 4; ++k) {
    activity_status_row_->AddCell(m.activity_captions[k].to_text(), &m.activity_counters[k]);
    baseline_activity_status_row_->AddCell(m.activity_captions[k].to_text(), &m.activity_counters[4 + k]);
  }

  // The four types (captions 1 to 4, counters 0 to 3), then the total.
  relationship_table_ = CountTable(kOpenRelationshipText, 5);
  relationship_row_ = NamedRow(kOpenRelationshipText);
  // Captions run one ahead of counters, since caption 0 belongs to the total: type 0 uses caption
  // 1 and counter 0.
  for (size_t k = 0; k < 4; ++k) {
    SetCountRow(*relationship_table_, k, m.relationship_captions[k + 1], m.relationship_counters[k]);
    relationship_row_->AddCell(m.relationship_captions[k + 1].to_text(), &m.relationship_counters[k]);
  }
  // The total goes into the table only; as a chart point it would count the four types a second
  // time.
  SetCountRow(*relationship_table_, 4, m.relationship_captions[0],
              m.relationship_counters[ScheduleMetrics::relationships_total]);

  constraint_table_ = CountTable(kConstraintTypeText, m.constraint_counters.size());
  constraint_row_ = NamedRow(kConstraintTypeText);
  // The table was sized from the counters, so each counter needs a caption at the same index.
  for (size_t k = 0; k < m.constraint_counters.size(); ++k) {
    SetCountRow(*constraint_table_, k, m.constraint_captions[k], m.constraint_counters[k]);
    constraint_row_->AddCell(m.constraint_captions[k].to_text(), &m.constraint_counters[k]);
  }
}

const std::vector<model::WBSRecord*>& ReportEngine::GetSortedWBS() {
  // Filled on first use and kept until Clear, so the three WBS tables share one sort. The pointers
  // are borrowed from the document, and a record added later is not seen before the next Build.
  if (sorted_wbs_.empty() && document_ != nullptr) {
    for (const auto& wbs : document_->projwbs_list) sorted_wbs_.push_back(wbs.get());
    // Sequence number, then load order: the WBS rows' own order.
    std::stable_sort(sorted_wbs_.begin(), sorted_wbs_.end(), [](const model::WBSRecord* a, const model::WBSRecord* b) {
      // Records with sequence numbers 10, 10 and 5 and load indexes 7, 3 and 9 come out as 5, then
      // 10 with load index 3, then 10 with load index 7. The stable sort leaves full ties in list
      // order.
      if (a->seq_num.value != b->seq_num.value) return a->seq_num.value < b->seq_num.value;
      return a->load_index.value < b->load_index.value;
    });
  }
  return sorted_wbs_;
}

// Makes a table with one row per WBS record and one column per field id. It needs document_ to be
// set, which Build does before the first call.
std::unique_ptr<TableChart> ReportEngine::BuildWBSTable(const int32_t* field_ids, const double* widths, size_t count) {
  const std::vector<model::WBSRecord*>& wbs = GetSortedWBS();
  auto table = std::make_unique<TableChart>(wbs.size());
  const FieldCatalog* catalog = document_->field_catalog.get();
  for (size_t j = 0; j < count; ++j) {
    // An unknown field, or a document without a catalog, gives a blank title but still a column,
    // so column j keeps matching field_ids[j].
    const FieldDescriptor* field = catalog != nullptr ? catalog->FindField(field_ids[j]) : nullptr;
    AddLabelColumn(*table, field != nullptr ? field->GetTitle() : std::wstring(), widths[j]);
  }
  // Columns run in ascending order within a row, as SetCell requires. It appends whatever pointer
  // it gets, so each field keeps its position.
  for (size_t i = 0; i < wbs.size(); ++i)
    for (size_t j = 0; j < count; ++j) table->SetCell(i, j, wbs[i]->GetFieldValue(field_ids[j]));
  return table;
}

// The engine keeps ownership; the row is valid until the next Build or Clear. A criterion without
// a row gives null.
ReportNamedRow* ReportEngine::GetPrerequisiteRow(int32_t criterion) const {
  const auto found = prerequisites_.find(criterion);
  return found != prerequisites_.end() ? found->second.get() : nullptr;
}

void ReportEngine::RecountAfterBaselineChange() {
  // No table is rebuilt: the cells keep their pointers into the metrics, so the recount has to
  // write to the existing counters for the new numbers to show. Before Build there is nothing to
  // recount.
  if (metrics_) metrics_->RecountStatusAndCriterion14();
}

void ReportEngine::Clear() {
  // The metrics may go before the tables that point into them, because destroying a cell does not
  // read its value. Between the two steps no cell may be shown.
  metrics_.reset();
  dcma14_table_.reset();
  general_counts_.reset();
  baseline_general_counts_.reset();
  relationship_table_.reset();
  constraint_table_.reset();
  wbs_costs_.reset();
  wbs_duration_.reset();
  wbs_units_.reset();
  activity_status_row_.reset();
  baseline_activity_status_row_.reset();
  relationship_row_.reset();
  constraint_row_.reset();
  prerequisites_.clear();
  activity_status_chart_.reset();
  activity_steps_chart_.reset();
  activity_units_chart_.reset();
  project_costs_chart_.reset();
  project_duration_chart_.reset();
  project_units_chart_.reset();
  sorted_wbs_.clear();
  document_ = nullptr;
}

}  // namespace primavera::reports
