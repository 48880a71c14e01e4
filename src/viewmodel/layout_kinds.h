/*
 * Declares the concrete layouts, each of which holds its data as members and exposes it by
 * overriding the base getters. Base operations such as adding, finding or moving a column call
 * those getters, so an override is all a kind needs to switch a whole group of operations on. The
 * activity layout keeps its main columns, grouping and bars inside a ColumnList, whereas the
 * others hold them directly. The pointers handed out refer to members and stay usable no longer
 * than the layout.
 */
#pragma once
// The table layout kinds. Each owns what its window needs and overrides the
// accessors of that data; everything else keeps the base defaults.

#include <array>
#include <memory>
#include <string>

#include "viewmodel/layout.h"

namespace primavera::view {

// Kind 0: the activity window with its Gantt chart, detail tables, resource
// usage tables and histograms.
class ActivityLayout final : public Layout {
 public:
  // The result has the base default kind of 0, which is already right for an activity layout.
  static std::unique_ptr<ActivityLayout> Create(document::Document* document) {
    return std::make_unique<ActivityLayout>(document);
  }
  explicit ActivityLayout(document::Document* document);
  ~ActivityLayout() override;

  ColumnList* GetColumnList() override { return main_list_.get(); }
  PaneSettings* GetPaneSettings() override { return &pane_settings_; }
  TaskRsrcFilterView* GetTaskRsrcFilterView() override { return &task_rsrc_filter_view_; }
  HistogramSettings* GetHistogramSettings() override { return &histogram_settings_; }
  // The list is dereferenced without a check, so main_list_ has to stay set from construction to
  // destruction.
  ColumnArray* GetColumns() override { return &main_list_->columns; }
  ColumnArray* GetNamedColumns() override { return &main_list_->named_columns; }
  GroupSortBy* GetGroupSortBy() override { return main_list_->GetGroupSortBy(); }
  // These bars live in the main list and are separate from default_bars_, so changing one set
  // leaves the other as it was.
  GanttBarList* GetGanttBars() override { return main_list_->GetGanttBars(); }
  GanttBarList* GetDefaultGanttBars() override { return &default_bars_; }
  DateRange* GetDateRange() override { return &date_range_; }
  ColumnArray* GetDetailColumns(DetailColumns which) override;
  ColumnArray* GetNamedDetailColumns(DetailColumns which) override;
  SortKeyArray* GetDetailSortKeys(DetailSortKeys which) override;
  // SetFilters, SetAutoFilters and ClearAutoFilters in the base act only because this is not null.
  LayoutFilters* GetLayoutFilters() override { return &filters_; }
  // 8 grid and 9 Gantt.
  bool AcceptsTopWindow(int32_t code) const override { return code == 8 || code == 9; }
  // 0, 1 and 2, compared as unsigned.
  bool AcceptsBottomWindow(int32_t code) const override { return static_cast<uint32_t>(code) <= 2; }
  bool AcceptsDetailTab(const std::wstring& tab) const override;

 private:
  std::unique_ptr<ColumnList> main_list_;
  GanttBarList default_bars_;
  PaneSettings pane_settings_;
  TaskRsrcFilterView task_rsrc_filter_view_;
  HistogramSettings histogram_settings_;
  DateRange date_range_;
  // Activity resources, predecessors, successors, expenses.
  ColumnArray task_rsrc_columns_, task_pred_columns_, task_succ_columns_, proj_cost_columns_;
  // One array for each detail list above, holding the columns whose field the document lacks.
  // Keeping them apart means counts, indices and field searches of the real lists never meet them.
  ColumnArray named_task_rsrc_columns_, named_task_pred_columns_, named_task_succ_columns_,
      named_proj_cost_columns_;
  // Indexed by the value of DetailSortKeys, so the size must match its six enumerators and their
  // order decides which table a list belongs to.
  std::array<SortKeyArray, 6> sort_keys_;
  // Declared last and so destroyed first, which deletes the auto-filter definitions while the
  // other members still exist.
  LayoutFilters filters_;
};

// The detail tabs of a P6 layout the activity window can show.
inline constexpr std::wstring_view kAcceptedDetailTabs[] = {
    L"tbsGeneral",  L"TaskDate",    L"tbsTaskRsrc", L"tbsTaskPred", L"tbsTaskSucc",        L"tbsTaskActv",
    L"tbsTaskMemo", L"tbsTaskProc", L"tbsTaskNote", L"tbsProjCost", L"tbsTaskRelationship"};

// Kind 1: main columns, grouping, two bar lists and a timescale.
class WBSLayout : public Layout {
 public:
  // Leaves kind at 0, the activity value, so the caller has to store 1 afterwards. The same holds
  // for the other Create functions below, each with its own number.
  static std::unique_ptr<WBSLayout> Create(document::Document* document) {
    return std::make_unique<WBSLayout>(document);
  }
  explicit WBSLayout(document::Document* document);

  ColumnArray* GetColumns() override { return &columns_; }
  ColumnArray* GetNamedColumns() override { return &named_columns_; }
  GroupSortBy* GetGroupSortBy() override { return group_sort_by_.get(); }
  // The bar lists and the date range are plain members, so these getters never give null.
  GanttBarList* GetGanttBars() override { return &bars_; }
  GanttBarList* GetDefaultGanttBars() override { return &default_bars_; }
  DateRange* GetDateRange() override { return &date_range_; }

 private:
  ColumnArray columns_;
  std::unique_ptr<GroupSortBy> group_sort_by_;
  GanttBarList bars_;
  GanttBarList default_bars_;
  DateRange date_range_;
  // Reached only through AddNamedColumn and GetNamedColumns; GetColumnCount and FindColumn look at
  // columns_ alone.
  ColumnArray named_columns_;
};

// Kind 2: as the WBS layout, with filters and column auto-filters.
class ProjectLayout final : public WBSLayout {
 public:
  static std::unique_ptr<ProjectLayout> Create(document::Document* document) {
    return std::make_unique<ProjectLayout>(document);
  }
  // The base constructor creates the grouping record, so only the filters are added here.
  explicit ProjectLayout(document::Document* document) : WBSLayout(document) {}

  // This override is what separates the two kinds: on a plain WBS layout the same filter calls
  // find null and do nothing.
  LayoutFilters* GetLayoutFilters() override { return &filters_; }

 private:
  // Its destructor deletes the auto-filter definitions, and it runs before the members of
  // WBSLayout are destroyed.
  LayoutFilters filters_;
};

// Kind 3: main columns and grouping.
class ResourceLayout final : public Layout {
 public:
  static std::unique_ptr<ResourceLayout> Create(document::Document* document) {
    return std::make_unique<ResourceLayout>(document);
  }
  explicit ResourceLayout(document::Document* document);

  ColumnArray* GetColumns() override { return &columns_; }
  ColumnArray* GetNamedColumns() override { return &named_columns_; }
  // Bars and date range are not overridden in this kind, so callers that handle layouts in general
  // must expect null from those getters.
  GroupSortBy* GetGroupSortBy() override { return group_sort_by_.get(); }

 private:
  ColumnArray columns_;
  std::unique_ptr<GroupSortBy> group_sort_by_;
  ColumnArray named_columns_;
};

// Kind 4: main columns, the time-phased fields of the spreadsheet beside
// them (not among the main columns), grouping and a timescale.
class AssignmentLayout final : public Layout {
 public:
  static std::unique_ptr<AssignmentLayout> Create(document::Document* document) {
    return std::make_unique<AssignmentLayout>(document);
  }
  explicit AssignmentLayout(document::Document* document);

  ColumnArray* GetColumns() override { return &columns_; }
  ColumnArray* GetNamedColumns() override { return &named_columns_; }
  GroupSortBy* GetGroupSortBy() override { return group_sort_by_.get(); }
  DateRange* GetDateRange() override { return &date_range_; }
  // Only the date grid exists here: GetDateGridColumnCount gives the size of the list, while
  // GetTaskRsrcColumnCount gets null and reports 0.
  ColumnArray* GetDetailColumns(DetailColumns which) override {
    return which == DetailColumns::kDateGrid ? &date_grid_columns_ : nullptr;
  }
  // Must answer for the same enumerator as GetDetailColumns, so that AddNamedDateGridColumn has a
  // list to fill.
  ColumnArray* GetNamedDetailColumns(DetailColumns which) override {
    return which == DetailColumns::kDateGrid ? &named_date_grid_columns_ : nullptr;
  }

 private:
  ColumnArray columns_;
  // Since this is apart from columns_, FindColumn does not see these fields and FindDateGridColumn
  // does not see the main ones. A field may therefore stand in both lists.
  ColumnArray date_grid_columns_;
  std::unique_ptr<GroupSortBy> group_sort_by_;
  DateRange date_range_;
  ColumnArray named_columns_;
  ColumnArray named_date_grid_columns_;
};

// Kind 6: main columns, expense columns and grouping.
class ProjectCostLayout final : public Layout {
 public:
  static std::unique_ptr<ProjectCostLayout> Create(document::Document* document) {
    return std::make_unique<ProjectCostLayout>(document);
  }
  explicit ProjectCostLayout(document::Document* document);

  ColumnArray* GetColumns() override { return &columns_; }
  ColumnArray* GetNamedColumns() override { return &named_columns_; }
  GroupSortBy* GetGroupSortBy() override { return group_sort_by_.get(); }
  // A non-null list for kProjCost lets AddDefaultProjCostColumns work here; its ten columns go
  // into proj_cost_columns_ and leave the main columns unchanged.
  ColumnArray* GetDetailColumns(DetailColumns which) override {
    return which == DetailColumns::kProjCost ? &proj_cost_columns_ : nullptr;
  }

 private:
  ColumnArray columns_;
  ColumnArray named_columns_;
  ColumnArray proj_cost_columns_;
  // Filled by the constructor and tied to the layout's document, which is not owned and has to
  // outlive the layout's use of it.
  std::unique_ptr<GroupSortBy> group_sort_by_;
};

}  // namespace primavera::view
