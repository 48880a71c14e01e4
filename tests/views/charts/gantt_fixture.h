#pragma once
// Test support for the chart: a stand-in for the table beside it (its visible
// rows, header and row height), documents built by hand, and a Gantt view
// wired to both with an activity layout.

#include <memory>
#include <string>
#include <vector>

#include "model/records.h"
#include "platform/draw/recording_surface.h"
#include "settings/app_settings.h"
#include "support/english_texts.h"
#include "support/test_document.h"
#include "viewmodel/layout_kinds.h"
#include "viewmodel/row.h"
#include "views/charts/gantt_view.h"
#include "views/tables/cell_cursor.h"

namespace primavera::view::chart_test {

// The table beside the chart: rows of a tree flattened into its visible
// list, with every activity mapped to its row.
class PartnerTable final : public View {
 public:
  PartnerTable() : View(nullptr, nullptr), root(RootRow::Create()) {}
  ViewKind Kind() const override { return ViewKind::kActivityTable; }
  float GetContentWidth() override { return 400; }
  float GetContentHeight() override {
    return header_height + row_height * static_cast<float>(GetVisibleRows()->GetRowCount());
  }
  float GetHeaderHeight() override { return header_height; }
  float GetRowHeight() override { return row_height; }
  // Flattens the expanded part of the tree.
  void Rebuild() override {
    RowList& rows = *GetVisibleRows();
    rows.Clear();
    std::vector<Row*> pending;
    for (auto it = root->children.rbegin(); it != root->children.rend(); ++it) pending.push_back(it->get());
    while (!pending.empty()) {
      Row* row = pending.back();
      pending.pop_back();
      rows.AddRow(row);
      if (row->GetActivity()) rows.MapObjectToRow(row->GetActivity(), row);
      if (!row->expanded) continue;
      for (auto it = row->children.rbegin(); it != row->children.rend(); ++it) pending.push_back(it->get());
    }
  }
  void Draw(const FloatRect&) override {}
  CellCursor* GetCellCursor() override { return &cursor; }

  Row* AddActivity(model::ActivityRecord* activity, Row* parent = nullptr) {
    Row& under = parent ? *parent : *root;
    return under.AddChild(ActivityRow::Create(activity));
  }

  std::unique_ptr<RootRow> root;
  CellCursor cursor{this};
  float header_height = 36;
  float row_height = 18;
};

// The activity table as the trace logic reads it: one selected row, or none.
class SelectingTable final : public View {
 public:
  SelectingTable() : View(nullptr, nullptr) {}
  ViewKind Kind() const override { return ViewKind::kActivityTable; }
  float GetContentWidth() override { return 0; }
  float GetContentHeight() override { return 0; }
  void Rebuild() override {}
  void Draw(const FloatRect&) override {}
  Row* GetSelectedRow() override { return selected; }
  Row* selected = nullptr;
};

// A relationship of the type from one activity to another, in both lists.
inline model::RelationshipRecord* Link(document::Document& document, model::ActivityRecord* from,
                                       model::ActivityRecord* to, int32_t type) {
  model::RelationshipRecord* r = document.CreateRelationship();
  r->predecessor = from;
  r->successor = to;
  r->pred_type.code = type;
  r->pred_type.is_null = false;
  from->AddSuccessor(r);
  to->AddPredecessor(r);
  return r;
}

// A document of no file format that draws relationship lines as an XER
// export does.
class ChartDocument final : public primavera::testing::TestDocument {
 public:
  bool IsXER() const override { return xer; }
  bool xer = true;
};

inline s_date Day(int year, int month, int day) { return s_date(year, month, day); }

// "2024-03-01".
inline std::wstring DateText(const s_date& date) {
  auto two = [](int n) { return std::wstring(n < 10 ? L"0" : L"") + std::to_wstring(n); };
  return std::to_wstring(date.get_year()) + L"-" + two(date.get_month()) + L"-" + two(date.get_day());
}

inline std::vector<std::wstring> DateTexts(const std::vector<s_date>& dates) {
  std::vector<std::wstring> texts;
  for (const s_date& d : dates) texts.push_back(DateText(d));
  return texts;
}

// A chart over a document built in the test; settings at their defaults
// for the fixture's lifetime.
class ChartFixture {
 public:
  ChartFixture() : layout(ActivityLayout::Create(&document)), gantt(&document) {
    primavera::testing::UseEnglishTexts();
    gantt.SetLayout(layout.get());
    gantt.SetPartner(&partner);
  }

  model::ActivityRecord* Activity(const std::wstring& code, const s_date& start, const s_date& finish) {
    model::ActivityRecord* activity = document.CreateActivity();
    activity->document = &document;
    activity->task_code = s_string(code);
    activity->start_date = start;
    activity->end_date = finish;
    return activity;
  }
  model::FinancialPeriodRecord* Period(const wchar_t* name, const s_date& start, const s_date& end) {
    model::FinancialPeriodRecord* period = document.CreateFinancialPeriod();
    period->fin_dates_name = s_string(name);
    period->start_date = start;
    period->end_date = end;
    return period;
  }
  DateRange& Timescale() { return *layout->GetDateRange(); }
  settings::AppSettings& Settings() { return settings::GetAppSettings(); }
  // A build with the timescale as set and the rows of the partner.
  void Build() {
    partner.Rebuild();
    gantt.Rebuild();
  }

  settings::ScopedAppSettings settings_guard;
  ChartDocument document;
  std::unique_ptr<ActivityLayout> layout;
  PartnerTable partner;
  GanttView gantt;
};

}  // namespace primavera::view::chart_test

#include "viewmodel/filters.h"
#include "viewmodel/filter_value.h"

namespace primavera::view::chart_test {

// The bar set of an activity layout as it comes: actual work up to the
// progress date, remaining work, each for the statuses it is meant for, with
// the activity name right of the bars. Filters by status let the bars count
// for relationship-line ends.
class StatusBars {
 public:
  static constexpr int32_t kActualStart = 65, kProgressDate = 204, kRemainingStart = 80, kRemainingFinish = 79,
                           kStatus = 134, kName = 133;

  explicit StatusBars(GanttBarList& bars) {
    const RgbaColour actual = MakeColour(0, 0, 255);
    const RgbaColour remaining = MakeColour(0, 200, 0);
    GanttBar* work = bars.AddBar(L"Actual Work", kActualStart, kProgressDate, true, false, false, 1);
    work->middle_shape = GanttBarShape::Create(1, actual, actual);
    work->filters = Select({&completed_, &in_progress_});
    GanttBar* rest = bars.AddBar(L"Remaining Work", kRemainingStart, kRemainingFinish, true, false, false, 1);
    rest->middle_shape = GanttBarShape::Create(1, remaining, ColourBlack());
    rest->filters = Select({&in_progress_, &not_started_});
    rest->AddLabel(kName, 1);
  }

 private:
  static std::unique_ptr<FilterDefinition> StatusIs(const char* code) {
    auto definition = FilterDefinition::Create(L"status");
    auto root = FilterGroup::Create(kCombineAll);
    auto entry = FilterEntry::WithKey(kStatus, kFilterEquals);
    entry->AddValue(FilterValue::Create(s_activity_status(std::string_view(code))));
    root->AddChild(std::move(entry));
    definition->SetRoot(std::move(root));
    return definition;
  }
  static std::unique_ptr<FilterSelection> Select(std::initializer_list<std::unique_ptr<FilterDefinition>*> filters) {
    auto selection = FilterSelection::Create(kCombineAny);
    for (auto* filter : filters) selection->AddFilter(filter->get());
    return selection;
  }

  std::unique_ptr<FilterDefinition> completed_ = StatusIs("TK_Complete");
  std::unique_ptr<FilterDefinition> in_progress_ = StatusIs("TK_Active");
  std::unique_ptr<FilterDefinition> not_started_ = StatusIs("TK_NotStart");
};

}  // namespace primavera::view::chart_test
