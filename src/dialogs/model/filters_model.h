#pragma once
// The Filters dialog's model: the activity or project filter list grouped by
// kind, each filter with its tick and, for the prompted built-in filters,
// the values they ask for; the combine mode; and what OK writes.
//
// New, edited and deleted filters change the document context's list at
// once, as the buttons are pressed; Cancel does not bring them back. The
// ticks, the combine mode and the prompted values wait for Apply, which
// gives the layout (or the Gantt bar, or the report table) its selection.
//
// Rows are made anew after every change that moves them (new, delete);
// their order is: group 0 (built-in), its filters by name; group 2; group 3
// (user filters). Threads: UI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "viewmodel/filters.h"

class DocumentContext;

namespace primavera::view {
class GanttBar;
class Layout;
}  // namespace primavera::view
namespace primavera::reports {
class PrimaveraTableChart;
}

namespace primavera::dialogs {

enum class FilterListKind { kNone, kActivities, kProjects };

// The built-in filters that ask for a value, by their id.
enum class PromptKind { kNone, kDataDateOffset, kCurrentDateOffset, kDuration, kText, kResponsibleManager, kDateRange };
PromptKind PromptKindOfId(const std::wstring& id);

// Message ids the model answers with.
inline constexpr int32_t kMsgFilterNotUsable = 308;

class FiltersModel {
 public:
  struct Row {
    // A group header row: the key and its header string id.
    bool is_group = false;
    int32_t group_key = 0;
    int32_t header_string = 0;
    // Filter rows: the working copy shown, its tick, and the texts of cells
    // 2 to 4 (prompted filters only).
    view::FilterDefinition* filter = nullptr;
    bool ticked = false;
    bool grey = false;
    PromptKind prompt = PromptKind::kNone;
    std::wstring cells[5];
    std::vector<std::wstring> choices[5];
    // Cell spans as the grid merges them: first cell, span pairs.
    std::vector<std::pair<int, int>> merges;
  };

  // Whether a filter is held by selections the layouts do not own yet (the
  // Bars dialog's working bars): such a filter cannot be deleted either.
  using HeldElsewhere = std::function<bool(const view::FilterDefinition*)>;

  // `bar` non-null: the bar's filters are edited instead of the layout's.
  FiltersModel(DocumentContext& context, FilterListKind kind, view::GanttBar* bar = nullptr,
               HeldElsewhere held = {});
  // The activity filters a report table or chart applies: Apply replaces the
  // table's selection; the filters' prompted values are written as above.
  FiltersModel(DocumentContext& context, reports::PrimaveraTableChart& table);
  ~FiltersModel();

  const std::vector<Row>& Rows() const { return rows_; }
  FilterListKind Kind() const { return kind_; }
  int32_t combine_mode = view::kCombineAll;
  // Whether a "-999" filter is listed: the grid then hides column 4.
  bool HasResponsibleManagerRow() const;

  // Ticking an unusable filter (other than "-48") is refused: the answer is
  // the message id to show, 0 when the tick was taken.
  int32_t SetTicked(size_t row, bool ticked);
  void ClearTicks();
  bool AnyTicked() const;
  // A prompted cell's new text (cells 2 to 4).
  void SetCellText(size_t row, int cell, std::wstring text);

  // Button states for the selected row (none: -1).
  bool CanModify(int row) const;
  bool CanDelete(int row) const;
  // A double click edits only usable user filters.
  bool OpensOnDoubleClick(int row) const;
  // The context's filter the editor edits in place (null for a group row).
  view::FilterDefinition* FilterAt(int row) const;

  // "Untitled Filter", then "Untitled Filter_1", "_2"... not yet in the list.
  std::wstring MakeNewFilterName() const;
  // Takes a new filter the editor accepted into the context's list; the
  // answer is its row, unticked, at the end.
  size_t AddNewFilter(std::unique_ptr<view::FilterDefinition> filter);
  // Deletes the row's filter from the context (every layout lets go of it)
  // and lays the rows out again with the ticks of the opening; the answer is
  // the row to select. A filter that cannot be deleted stays.
  int DeleteFilter(size_t row);

  // OK: writes the prompted values of the ticked filters and the new
  // selection into the layout (or the bar). Clears the
  // shown-regardless-of-filters marks of every activity.
  void Apply();

  // The context's layout the dialog works for (null when none).
  view::Layout* GetLayout() const { return layout_; }

 private:
  void BuildRows();
  Row MakeFilterRow(view::FilterDefinition* filter, bool ticked) const;
  bool IsUsedByBars(const view::FilterDefinition* filter) const;
  std::vector<std::unique_ptr<view::FilterDefinition>>* List() const;
  void ApplyPrompt(const Row& row, view::FilterDefinition& filter) const;
  void Open(const view::FilterSelection* start);

  DocumentContext& context_;
  FilterListKind kind_;
  // The bar's or the report table's selection, which Apply replaces; null
  // for the layout's.
  std::unique_ptr<view::FilterSelection>* target_ = nullptr;
  view::Layout* layout_ = nullptr;
  HeldElsewhere held_;
  // The filters ticked at opening; a deleted one leaves the set.
  std::set<const view::FilterDefinition*> opening_ticks_;
  std::vector<Row> rows_;
};

// The filters a report table applies, for the report wizard's section page:
// empty without a selection, else "All of the filters: " or "Any of the
// filters:" and each filter's name followed by ";".
std::wstring FormatFilterSummary(const view::FilterSelection* selection);

}  // namespace primavera::dialogs
