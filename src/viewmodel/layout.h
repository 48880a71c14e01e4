#pragma once
// Layouts: the display profile of one kind of table window. The base holds
// what every kind has (name, file, id, kind, pane sizes, printout) and
// answers, with harmless defaults (null, 0, false, nothing), everything only
// some kinds have; each kind overrides the accessors of the data it owns.
// The operations on a kind's column lists (count, index, add, find, move,
// remove, named columns) are the same for every list and are written once
// here over the list the kind hands out.
//
// Columns and every other record here are owned by their layout or list and
// deleted with it; the getters hand out the layout's own objects, never
// copies. The document is not owned. Out-of-range indices give null or
// change nothing; no operation reports an error.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalog/field_types.h"
#include "platform/draw/drawing_records.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout_settings.h"

namespace primavera::document {
class Document;
}

namespace primavera::view {

class FilterSelection;
struct LinearCode;
struct LocationScale;

// Widths above this are taken for damage and replaced.
inline constexpr float kMaxColumnWidth = 1500.0f;
inline constexpr float kOversizeColumnWidthReplacement = 150.0f;
// A width as a column keeps it: one above the largest is replaced.
inline constexpr float SaneColumnWidth(float width) {
  return width > kMaxColumnWidth ? kOversizeColumnWidthReplacement : width;
}
// The field id of a named column and of a default sort key: no catalogue field.
inline constexpr int32_t kNoFieldId = 1;

class LayoutColumn {
 public:
  static std::unique_ptr<LayoutColumn> Create(int32_t field_id, float width, document::Document* document);

  // The header caption: the catalogue title of the field in `table_kind`, or
  // the user's title when use_title is set (an empty one is filled from the
  // catalogue once) or the field is not found.
  std::wstring GetCaption(FieldTableKind table_kind);
  FloatRect GetHeaderRect() const { return header_rect; }

  // For a named column: the P6 field name the document lacks.
  std::wstring key_text;
  int32_t field_id = 0;
  float width = 0;
  std::wstring title;
  bool use_title = false;
  bool auto_filtered = false;
  // Stored and handed back unchanged.
  int32_t alignment = 0;
  FloatRect header_rect;
  document::Document* document = nullptr;
};

using ColumnArray = std::vector<std::unique_ptr<LayoutColumn>>;

// The rules every column array follows.
//
// Moves the column at `from` in front of the column at insertion position
// `to` (counted before the move; the count puts it last). Nothing happens
// when to is from or from + 1, from is past the end or to is past the count.
void MoveColumnInList(ColumnArray& columns, size_t from, size_t to);
void RemoveColumnFromList(ColumnArray& columns, size_t index);
// The first column with the field id; named columns are never searched.
LayoutColumn* FindColumnInList(const ColumnArray& columns, int32_t field_id);
LayoutColumn* AppendColumn(ColumnArray& columns, document::Document* document, int32_t field_id, float width,
                           std::wstring title, bool use_title, int32_t alignment);
LayoutColumn* AppendNamedColumn(ColumnArray& columns, document::Document* document, std::wstring key_text,
                                float width, std::wstring title, bool use_title, int32_t alignment);

class ColumnList {
 public:
  // The activity layout's main list: with a group-and-sort record (twenty
  // default levels) and an empty bar list.
  static std::unique_ptr<ColumnList> Create(document::Document* document);
  // A list of columns only (the resource usage tables).
  static std::unique_ptr<ColumnList> CreatePlain(document::Document* document);
  explicit ColumnList(document::Document* doc) : document(doc) {}
  ~ColumnList();

  LayoutColumn* AddColumn(int32_t field_id, float width, std::wstring title, bool use_title, int32_t alignment);
  LayoutColumn* AddNamedColumn(std::wstring key_text, float width, std::wstring title, bool use_title,
                               int32_t alignment);
  // Resource ID, name and primary role of the by-resource usage table; a
  // field the catalogue lacks is skipped.
  void AddDefaultResourceColumns();
  // Role ID and name of the by-role table; only available fields count.
  void AddDefaultRoleColumns();

  GroupSortBy* GetGroupSortBy() const { return group_sort_by.get(); }
  GanttBarList* GetGanttBars() const { return gantt_bars.get(); }

  document::Document* document;
  ColumnArray columns;
  ColumnArray named_columns;
  // Null in the plain form.
  std::unique_ptr<GroupSortBy> group_sort_by;
  std::unique_ptr<GanttBarList> gantt_bars;
};

// The column lists besides the main one.
enum class DetailColumns { kTaskRsrc, kTaskPred, kTaskSucc, kDateGrid, kProjCost };
// The sort-key lists of the activity window's detail tables.
enum class DetailSortKeys { kPred, kSucc, kRsrc, kCode, kStep, kExpense };
using SortKeyArray = std::vector<std::unique_ptr<SortBy>>;

// The filters a layout applies and its column auto-filters. The selection
// record is owned, its definitions are not (they are the document context's
// filters). The auto-filter selection and its definitions are owned.
struct LayoutFilters {
  LayoutFilters();
  ~LayoutFilters();
  // Takes the new selection; definitions of the previous one that the new
  // one does not hold are deleted.
  void SetAutoFilters(std::unique_ptr<FilterSelection> selection);
  void DeleteAutoFilters();

  std::unique_ptr<FilterSelection> filters;
  std::unique_ptr<FilterSelection> auto_filters;
};

// The ten default expense columns: field id, width, title text id.
struct DefaultColumn {
  int32_t field_id;
  float width;
  int32_t title_text_id;
};
inline constexpr DefaultColumn kDefaultProjCostColumns[] = {
    {833, 130.0f, 50057}, {831, 120.0f, 20308}, {823, 120.0f, 50420}, {845, 110.0f, 102033},
    {835, 100.0f, 51261}, {821, 100.0f, 102013}, {819, 100.0f, 50764}, {822, 110.0f, 50457},
    {839, 130.0f, 51001}, {827, 130.0f, 51245},
};

// Generates the operations of one detail column list over GetDetailColumns.
#define PRIMAVERA_DETAIL_COLUMN_OPERATIONS(Name, which)                                                        \
  size_t Get##Name##ColumnCount() { return CountOf(GetDetailColumns(which)); }                                  \
  LayoutColumn* Get##Name##Column(size_t index) { return ColumnAt(GetDetailColumns(which), index); }            \
  LayoutColumn* Find##Name##Column(int32_t field_id) { return FindIn(GetDetailColumns(which), field_id); }      \
  LayoutColumn* Add##Name##Column(int32_t field_id, float width, std::wstring title, bool use_title,           \
                                  int32_t alignment) {                                                         \
    return AddTo(GetDetailColumns(which), field_id, width, std::move(title), use_title, alignment);            \
  }                                                                                                            \
  ColumnArray* Get##Name##Columns() { return GetDetailColumns(which); }                                        \
  void Move##Name##Column(size_t from, size_t to) { MoveIn(GetDetailColumns(which), from, to); }               \
  void Remove##Name##Column(size_t index) { RemoveFrom(GetDetailColumns(which), index); }                      \
  LayoutColumn* AddNamed##Name##Column(std::wstring key_text, float width, std::wstring title, bool use_title, \
                                       int32_t alignment) {                                                    \
    return AddNamedTo(GetNamedDetailColumns(which), std::move(key_text), width, std::move(title), use_title,   \
                      alignment);                                                                              \
  }                                                                                                            \
  ColumnArray* GetNamed##Name##Columns() { return GetNamedDetailColumns(which); }

// Generates the six operations of one sort-key list over GetDetailSortKeys.
#define PRIMAVERA_SORT_KEY_OPERATIONS(Name, which)                                                   \
  SortKeyArray* Get##Name##SortKeys() { return GetDetailSortKeys(which); }                          \
  size_t Get##Name##SortKeyCount() { return KeyCountOf(GetDetailSortKeys(which)); }                 \
  SortBy* Get##Name##SortKey(size_t index) { return KeyAt(GetDetailSortKeys(which), index); }       \
  SortBy* Add##Name##SortKey(int32_t field_id, int32_t type) {                                      \
    return AddKeyTo(GetDetailSortKeys(which), field_id, type);                                      \
  }                                                                                                 \
  SortBy* AddDefault##Name##SortKey() { return AddKeyTo(GetDetailSortKeys(which), kNoFieldId, 0); } \
  void Clear##Name##SortKeys() {                                                                    \
    if (SortKeyArray* keys = GetDetailSortKeys(which)) keys->clear();                               \
  }

class Layout {
 public:
  explicit Layout(document::Document* document);
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;
  virtual ~Layout();

  std::wstring GetName() const { return name_; }
  void SetName(std::wstring name) { name_ = std::move(name); }
  std::wstring GetFilePath() const { return file_path_; }
  void SetFilePath(std::wstring path) { file_path_ = std::move(path); }
  document::Document* GetDocument() const { return document_; }
  PageSetup* GetPageSetup() const { return page_setup_.get(); }

  // --- What only some kinds have ---
  virtual ColumnList* GetColumnList() { return nullptr; }
  virtual PaneSettings* GetPaneSettings() { return nullptr; }
  virtual TaskRsrcFilterView* GetTaskRsrcFilterView() { return nullptr; }
  virtual HistogramSettings* GetHistogramSettings() { return nullptr; }
  // The main columns and named main columns.
  virtual ColumnArray* GetColumns() { return nullptr; }
  virtual ColumnArray* GetNamedColumns() { return nullptr; }
  virtual GroupSortBy* GetGroupSortBy() { return nullptr; }
  virtual GanttBarList* GetGanttBars() { return nullptr; }
  virtual GanttBarList* GetDefaultGanttBars() { return nullptr; }
  virtual DateRange* GetDateRange() { return nullptr; }
  virtual LocationScale* GetLocationScale() { return nullptr; }
  virtual std::vector<std::unique_ptr<LinearCode>>* GetLinearCodes() { return nullptr; }
  virtual void BuildLinearCodes() {}
  virtual ColumnArray* GetDetailColumns(DetailColumns) { return nullptr; }
  virtual ColumnArray* GetNamedDetailColumns(DetailColumns) { return nullptr; }
  virtual SortKeyArray* GetDetailSortKeys(DetailSortKeys) { return nullptr; }
  virtual LayoutFilters* GetLayoutFilters() { return nullptr; }
  virtual bool AcceptsTopWindow(int32_t) const { return false; }
  virtual bool AcceptsBottomWindow(int32_t) const { return false; }
  virtual bool AcceptsDetailTab(const std::wstring&) const { return false; }

  // --- Main columns ---
  size_t GetColumnCount() { return CountOf(GetColumns()); }
  LayoutColumn* GetColumn(size_t index) { return ColumnAt(GetColumns(), index); }
  LayoutColumn* FindColumn(int32_t field_id) { return FindIn(GetColumns(), field_id); }
  LayoutColumn* AddColumn(int32_t field_id, float width, std::wstring title, bool use_title, int32_t alignment) {
    return AddTo(GetColumns(), field_id, width, std::move(title), use_title, alignment);
  }
  void MoveColumn(size_t from, size_t to) { MoveIn(GetColumns(), from, to); }
  LayoutColumn* AddNamedColumn(std::wstring key_text, float width, std::wstring title, bool use_title,
                               int32_t alignment) {
    return AddNamedTo(GetNamedColumns(), std::move(key_text), width, std::move(title), use_title, alignment);
  }

  // --- Detail column lists ---
  PRIMAVERA_DETAIL_COLUMN_OPERATIONS(TaskRsrc, DetailColumns::kTaskRsrc)
  PRIMAVERA_DETAIL_COLUMN_OPERATIONS(TaskPred, DetailColumns::kTaskPred)
  PRIMAVERA_DETAIL_COLUMN_OPERATIONS(TaskSucc, DetailColumns::kTaskSucc)
  PRIMAVERA_DETAIL_COLUMN_OPERATIONS(DateGrid, DetailColumns::kDateGrid)
  PRIMAVERA_DETAIL_COLUMN_OPERATIONS(ProjCost, DetailColumns::kProjCost)
  // Appends the ten default expense columns, with their translated titles.
  void AddDefaultProjCostColumns();

  // --- Detail sort keys ---
  PRIMAVERA_SORT_KEY_OPERATIONS(Pred, DetailSortKeys::kPred)
  PRIMAVERA_SORT_KEY_OPERATIONS(Succ, DetailSortKeys::kSucc)
  PRIMAVERA_SORT_KEY_OPERATIONS(Rsrc, DetailSortKeys::kRsrc)
  PRIMAVERA_SORT_KEY_OPERATIONS(Code, DetailSortKeys::kCode)
  PRIMAVERA_SORT_KEY_OPERATIONS(Step, DetailSortKeys::kStep)
  PRIMAVERA_SORT_KEY_OPERATIONS(Expense, DetailSortKeys::kExpense)

  // --- Filters (activity and project kinds) ---
  // The selection replaces (and frees) the previous record; its definitions
  // stay the caller's.
  void SetFilters(std::unique_ptr<FilterSelection> selection);
  FilterSelection* GetFilters();
  void SetAutoFilters(std::unique_ptr<FilterSelection> selection);
  FilterSelection* GetAutoFilters();
  // Deletes the auto-filters and clears every main column's auto-filter flag.
  void ClearAutoFilters();

  int32_t left_width = 600;
  int32_t top_height = 600;
  // Whether the layout was last shown with its bottom row open; not stored.
  bool show_bottom_pane = true;
  int32_t layout_id = 0;
  // 0 activity, 1 WBS, 2 project, 3 resource, 4 assignment, 5 linear
  // scheduling, 6 project expense; stored by whoever creates the layout.
  int32_t kind = 0;

 protected:
  static size_t CountOf(const ColumnArray* columns) { return columns ? columns->size() : 0; }
  static LayoutColumn* ColumnAt(const ColumnArray* columns, size_t index) {
    return columns && index < columns->size() ? (*columns)[index].get() : nullptr;
  }
  static LayoutColumn* FindIn(const ColumnArray* columns, int32_t field_id) {
    return columns ? FindColumnInList(*columns, field_id) : nullptr;
  }
  static void MoveIn(ColumnArray* columns, size_t from, size_t to) {
    if (columns) MoveColumnInList(*columns, from, to);
  }
  static void RemoveFrom(ColumnArray* columns, size_t index) {
    if (columns) RemoveColumnFromList(*columns, index);
  }
  LayoutColumn* AddTo(ColumnArray* columns, int32_t field_id, float width, std::wstring title, bool use_title,
                      int32_t alignment);
  LayoutColumn* AddNamedTo(ColumnArray* columns, std::wstring key_text, float width, std::wstring title,
                           bool use_title, int32_t alignment);
  static size_t KeyCountOf(const SortKeyArray* keys) { return keys ? keys->size() : 0; }
  static SortBy* KeyAt(const SortKeyArray* keys, size_t index) {
    return keys && index < keys->size() ? (*keys)[index].get() : nullptr;
  }
  static SortBy* AddKeyTo(SortKeyArray* keys, int32_t field_id, int32_t type);

 private:
  document::Document* document_;
  std::wstring name_;
  std::wstring file_path_;
  std::unique_ptr<PageSetup> page_setup_;
};

#undef PRIMAVERA_DETAIL_COLUMN_OPERATIONS
#undef PRIMAVERA_SORT_KEY_OPERATIONS

}  // namespace primavera::view
