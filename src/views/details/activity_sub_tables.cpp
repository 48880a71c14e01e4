/*
 * Supplies what differs between three detail tables: which records of the selected activity become
 * rows, which column and sort-key lists of the layout apply, and how the focused cell is kept and
 * painted. The base class drives it: a rebuild calls AddRows and then sorts by SortKeys, painting
 * calls PaintCellExtras before each cell's text, and a press outside the header ends in
 * AfterPress. The assignment table also reads the progress-update store to replace texts, tint
 * cells and decide what can be edited. The layout is asked for at each call and may be null, so
 * each accessor checks it first.
 */
#include "views/details/activity_sub_tables.h"

#include "model/records.h"

namespace primavera::view {

namespace {

// A null row or a row of another kind gives null, and the table then gets no rows.
model::ActivityRecord* ActivityOf(const Row* row) { return row && row->IsActivityRow() ? row->GetActivity() : nullptr; }

// The focus frames of the focused cell of a selected row.
void PaintFocusFrames(ViewCanvas& canvas, const CellCursor& cursor, const Row& row, size_t index, size_t column) {
  // The indexes are cast to the cursor's signed type because AfterPress passes -1 for a press that
  // hit no row or column, and -1 equals no index.
  if (canvas.IsPrinting() || !row.selected || cursor.GetColumnIndex() != static_cast<int32_t>(column) ||
      cursor.GetRowIndex() != static_cast<int32_t>(index))
    return;
  canvas.FrameRect(cursor.GetFocusFrameRect(), 1, ColourRed(), {});
  canvas.FrameRect(cursor.GetEditorRect(), 1, ColourRed(), {});
}

}  // namespace

// --- Resource assignments ---

ActivityResourcesTableView::ActivityResourcesTableView(View* partner, document::Document* document)
    : DetailSubTableView(partner, document, {}), cursor_(this) {}

// Null entries are skipped, so there can be fewer rows than entries in the activity's list.
void ActivityResourcesTableView::AddRows(RootRow& root, const Row* selected) {
  if (model::ActivityRecord* activity = ActivityOf(selected))
    for (model::AssignmentRecord* assignment : activity->assignments)
      if (assignment) root.AddChild(AssignmentRow::Create(assignment));
}

ColumnArray* ActivityResourcesTableView::LayoutColumns() {
  return GetLayout() ? GetLayout()->GetTaskRsrcColumns() : nullptr;
}

// The target can be one past the last column, when a header is dropped to the right of the table.
void ActivityResourcesTableView::MoveLayoutColumn(size_t from, size_t to) {
  if (GetLayout()) GetLayout()->MoveTaskRsrcColumn(from, to);
}

SortKeyArray* ActivityResourcesTableView::SortKeys() { return GetLayout() ? GetLayout()->GetRsrcSortKeys() : nullptr; }

// The hook delivers the row first, while the cursor takes the column first. A press that hit
// nothing passes -1 on.
void ActivityResourcesTableView::AfterPress(FloatPoint /*content*/, int32_t row, int32_t column) {
  cursor_.ClearSelected();
  cursor_.SetPosition(column, row);
}

// An edited value wins over a saved one. On false the text is left untouched and the base class
// falls back to the row's own value.
bool ActivityResourcesTableView::ReplacedCellText(Row& row, const ShownColumn& column, std::wstring& text) {
  if (!InUpdateMode() || updates_->HidesUpdates() || !row.GetAssignment()) return false;
  const AssignmentChange* change = updates_->FindAssignmentChange(*row.GetAssignment());
  if (!change) return false;
  // Null is one shared object compared by address, so both this object and a null pointer mean
  // that there is no value.
  const s_val* null = s_val::get_null_value();
  const s_val* edited = change->GetEditedValue(column.field_id);
  const s_val* value = edited && edited != null ? edited : change->GetSavedValue(column.field_id);
  if (!value || value == null) return false;
  text = value->to_text();
  return true;
}

// Runs before the cell's text is drawn, so the tints lie under the text and over the selection
// fill of the row.
void ActivityResourcesTableView::PaintCellExtras(Row& row, size_t index, size_t column, const ShownColumn& shown,
                                                 const FloatRect& cell) {
  ViewCanvas& canvas = GetCanvas();
  model::AssignmentRecord* assignment = row.GetAssignment();
  if (InUpdateMode() && assignment) {
    const int32_t field = shown.field_id;
    if (updates_->IsAssignmentFieldEditable(*assignment, field)) {
      const s_val* null = s_val::get_null_value();
      bool edited = false, saved = false;
      if (const AssignmentChange* change = updates_->FindAssignmentChange(*assignment)) {
        const s_val* e = change->GetEditedValue(field);
        const s_val* s = change->GetSavedValue(field);
        edited = e && e != null;
        // Saved counts only when there is no edited value, so a cell gets one tint at most.
        saved = !edited && s && s != null;
      }
      // Moves the left and top edges in by one pixel and keeps the right and bottom ones: a cell
      // at 100, 18 of 80 × 20 gives 101, 19 of 79 × 19. This spares the grid line already drawn at
      // the cell's left edge.
      const FloatRect inner{cell.x + 1, cell.y + 1, cell.width - 1, cell.height - 1};
      if (edited) canvas.FillRect(inner, ColourSkyBlue(), {});
      if (saved) canvas.FillRect(inner, ColourMintGreen(), {});
      const bool focused =
          cursor_.GetColumnIndex() == static_cast<int32_t>(column) && cursor_.GetRowIndex() == static_cast<int32_t>(index);
      if (!canvas.IsPrinting() && !focused) canvas.FrameRect(inner, 1, ColourSlate(), {});
    }
  }
  // Outside the update-mode test, so the focus frames appear without a progress-update store too.
  PaintFocusFrames(canvas, cursor_, row, index, column);
}

// Fills in the parts of the cell it can resolve even when the answer is false: the column if the
// layout has it, the row if it shows an assignment. Only true means that the field can be edited.
bool ActivityResourcesTableView::GetEditableCell(uint64_t packedCell, EditableCell& cell) {
  const int32_t column = CellCursor::ColumnOf(packedCell);
  const int32_t row_index = CellCursor::RowOf(packedCell);
  Layout* layout = GetLayout();
  LayoutColumn* entry = layout && column >= 0 ? layout->GetTaskRsrcColumn(static_cast<size_t>(column)) : nullptr;
  if (entry) cell.column = column;
  RowList& list = *GetVisibleRows();
  // The range is checked before the row is fetched, since the packed cell may name a row that a
  // rebuild has since removed.
  if (row_index < 0 || static_cast<size_t>(row_index) >= list.GetRowCount()) return false;
  Row* row = list.GetRow(static_cast<size_t>(row_index));
  if (!row->IsAssignmentRow() || !row->GetAssignment()) return false;
  cell.row = row;
  if (!entry) return false;
  return updates_ && updates_->IsAssignmentFieldEditable(*row->GetAssignment(), entry->field_id);
}

// Like GetEditableCell but starting from a client point, which is first shifted by the scroll
// offsets. Row and column are reported independently, so a point beside the last column can still
// yield a row.
bool ActivityResourcesTableView::HitTestEditableCell(FloatPoint point, EditableCell& cell) {
  const FloatPoint p = ToContent(point);
  const int32_t row_index = RowIndexAt(p);
  const int32_t column = ColumnIndexAt(p);
  Row* row = row_index >= 0 ? GetVisibleRows()->GetRow(static_cast<size_t>(row_index)) : nullptr;
  if (row && !row->IsAssignmentRow()) row = nullptr;
  if (row) cell.row = row;
  if (column >= 0) cell.column = column;
  if (!row || column < 0 || !row->GetAssignment() || !updates_) return false;
  LayoutColumn* entry = GetLayout() ? GetLayout()->GetTaskRsrcColumn(static_cast<size_t>(column)) : nullptr;
  return entry && updates_->IsAssignmentFieldEditable(*row->GetAssignment(), entry->field_id);
}

// --- Expenses ---

ActivityExpenseTableView::ActivityExpenseTableView(View* partner, document::Document* document)
    : DetailSubTableView(partner, document, {}), cursor_(this) {}

void ActivityExpenseTableView::AddRows(RootRow& root, const Row* selected) {
  if (model::ActivityRecord* activity = ActivityOf(selected))
    for (model::ExpenseRecord* expense : activity->expenses)
      if (expense) root.AddChild(std::make_unique<ExpenseRow>(expense));
}

ColumnArray* ActivityExpenseTableView::LayoutColumns() {
  return GetLayout() ? GetLayout()->GetProjCostColumns() : nullptr;
}

void ActivityExpenseTableView::MoveLayoutColumn(size_t from, size_t to) {
  if (GetLayout()) GetLayout()->MoveProjCostColumn(from, to);
}

SortKeyArray* ActivityExpenseTableView::SortKeys() {
  return GetLayout() ? GetLayout()->GetExpenseSortKeys() : nullptr;
}

void ActivityExpenseTableView::AfterPress(FloatPoint /*content*/, int32_t row, int32_t column) {
  cursor_.ClearSelected();
  cursor_.SetPosition(column, row);
}

// Expenses have no progress-update store, so the focus frames are the only extra.
void ActivityExpenseTableView::PaintCellExtras(Row& row, size_t index, size_t column, const ShownColumn& /*shown*/,
                                               const FloatRect& /*cell*/) {
  PaintFocusFrames(GetCanvas(), cursor_, row, index, column);
}

// --- Relationships ---

RelationshipTableView::RelationshipTableView(int kind, View* partner, document::Document* document)
    : DetailSubTableView(partner, document, {}), kind_(kind == kSuccessors ? kSuccessors : kPredecessors) {}

// The same relationship appears in either table with the opposite end as its activity: for a link
// from A to B, the predecessors of B show A and the successors of A show B.
void RelationshipTableView::AddRows(RootRow& root, const Row* selected) {
  model::ActivityRecord* activity = ActivityOf(selected);
  if (!activity) return;
  const bool predecessors = kind_ == kPredecessors;
  for (model::RelationshipRecord* relationship : predecessors ? activity->predecessors : activity->successors)
    if (relationship)
      root.AddChild(RelationshipRow::Create(relationship,
                                            predecessors ? relationship->predecessor : relationship->successor));
}

ColumnArray* RelationshipTableView::LayoutColumns() {
  Layout* layout = GetLayout();
  if (!layout) return nullptr;
  return kind_ == kPredecessors ? layout->GetTaskPredColumns() : layout->GetTaskSuccColumns();
}

// Must pick the list by the same test as LayoutColumns, because both indexes count the columns
// shown from there.
void RelationshipTableView::MoveLayoutColumn(size_t from, size_t to) {
  Layout* layout = GetLayout();
  if (!layout) return;
  if (kind_ == kPredecessors)
    layout->MoveTaskPredColumn(from, to);
  else
    layout->MoveTaskSuccColumn(from, to);
}

// Each kind has a key list of its own, so sorting the predecessors leaves the successors' order
// alone.
SortKeyArray* RelationshipTableView::SortKeys() {
  Layout* layout = GetLayout();
  if (!layout) return nullptr;
  return kind_ == kPredecessors ? layout->GetPredSortKeys() : layout->GetSuccSortKeys();
}

}  // namespace primavera::view
