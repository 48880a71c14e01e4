#pragma once
// The sub-tables over a layout's detail columns, each following the activity
// selected in its partner, the activity table: the activity's resource
// assignments, its expenses and its predecessors or successors. Sorting by
// the layout's sort-key list of the table, columns resized, moved and
// auto-fitted in the layout. Without a layout a table has no rows, no
// columns and draws nothing.

#include <memory>

#include "views/details/detail_sub_table_view.h"
#include "views/tables/assignment_updates.h"
#include "views/tables/cell_cursor.h"

namespace primavera::view {

// The assignments of the selected activity, in the activity's order until
// sorted. Copies its text; has a focused cell; in progress-update mode its
// editable cells show the store's changes (sky blue edited, mint green
// saved, a slate frame on every editable cell but the focused one).
class ActivityResourcesTableView final : public DetailSubTableView {
 public:
  ActivityResourcesTableView(View* partner, document::Document* document);
  ViewKind Kind() const override { return ViewKind::kActivityResourcesTable; }
  CellCursor* GetCellCursor() override { return &cursor_; }
  bool GetEditableCell(uint64_t packedCell, EditableCell& cell) override;
  bool HitTestEditableCell(FloatPoint point, EditableCell& cell) override;
  // The progress-update store the cells read; not owned, may be null.
  void SetUpdates(const AssignmentUpdates* updates) { updates_ = updates; }

 protected:
  void AddRows(RootRow& root, const Row* selected) override;
  ColumnArray* LayoutColumns() override;
  void MoveLayoutColumn(size_t from, size_t to) override;
  FieldTableKind CaptionTable() const override { return FieldTableKind::kAssignment; }
  SortKeyArray* SortKeys() override;
  bool IsOwnRow(const Row& row) const override { return row.IsAssignmentRow(); }
  bool NeedsLayout() const override { return true; }
  bool CopiesText() const override { return true; }
  void PaintCellExtras(Row& row, size_t index, size_t column, const ShownColumn& shown, const FloatRect& cell) override;
  bool ReplacedCellText(Row& row, const ShownColumn& column, std::wstring& text) override;
  void AfterPress(FloatPoint content, int32_t row, int32_t column) override;

 private:
  bool InUpdateMode() const { return updates_ && updates_->IsUpdateMode(); }
  CellCursor cursor_;
  const AssignmentUpdates* updates_ = nullptr;
};

// The expenses of the selected activity, in the activity's order until
// sorted; a focused cell, no text to copy and no editing.
class ActivityExpenseTableView final : public DetailSubTableView {
 public:
  ActivityExpenseTableView(View* partner, document::Document* document);
  ViewKind Kind() const override { return ViewKind::kActivityExpenseTable; }
  CellCursor* GetCellCursor() override { return &cursor_; }

 protected:
  void AddRows(RootRow& root, const Row* selected) override;
  ColumnArray* LayoutColumns() override;
  void MoveLayoutColumn(size_t from, size_t to) override;
  FieldTableKind CaptionTable() const override { return FieldTableKind::kExpense; }
  SortKeyArray* SortKeys() override;
  bool IsOwnRow(const Row& row) const override { return row.IsExpenseRow(); }
  bool NeedsLayout() const override { return true; }
  void PaintCellExtras(Row& row, size_t index, size_t column, const ShownColumn& shown, const FloatRect& cell) override;
  void AfterPress(FloatPoint content, int32_t row, int32_t column) override;

 private:
  CellCursor cursor_;
};

// Kind 0: the relationships in which the selected activity is the
// successor, each row's activity being the predecessor; kind 1 the other
// way round. Equal rows keep the order of their other-side activities in
// the document, reversed by a descending last key. Copies its text.
class RelationshipTableView final : public DetailSubTableView {
 public:
  static constexpr int kPredecessors = 0, kSuccessors = 1;
  RelationshipTableView(int kind, View* partner, document::Document* document);
  ViewKind Kind() const override { return ViewKind::kRelationshipTable; }
  int GetKind() const { return kind_; }

 protected:
  void AddRows(RootRow& root, const Row* selected) override;
  ColumnArray* LayoutColumns() override;
  void MoveLayoutColumn(size_t from, size_t to) override;
  FieldTableKind CaptionTable() const override { return FieldTableKind::kRelationship; }
  SortKeyArray* SortKeys() override;
  bool IsOwnRow(const Row& row) const override { return row.IsRelationshipRow(); }
  bool NeedsLayout() const override { return true; }
  bool CopiesText() const override { return true; }

 private:
  int kind_;
};

}  // namespace primavera::view
