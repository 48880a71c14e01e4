#pragma once
// The assignment table: one row per resource assignment, as a flat list, in
// the WBS tree of each project or in one level of value bands, ordered by
// the layout's sort keys. A row is one line per date-grid field of the
// layout (at least one), the lines the time-phased spreadsheet beside it
// draws; the clipboard text writes those lines with their period values.
//
// In progress-update mode the table reads the change store through
// AssignmentUpdates: it can hide unchanged assignments, marks changed rows
// and cells and tells the pane which cells may be edited. It never writes a
// value itself.

#include <cstdint>
#include <memory>
#include <vector>

#include "values/date_value.h"
#include "views/tables/assignment_updates.h"
#include "views/tables/cell_cursor.h"
#include "views/tables/layout_table_view.h"

namespace primavera::model {
class WBSRecord;
}

namespace primavera::view {

// The period columns of the spreadsheet partner: its first period date, the
// boundary after its last period and the extra periods it widens by.
struct SpreadsheetPeriods {
  s_date first;
  s_date last;
  uint32_t extra = 0;
};

class AssignmentTableView : public LayoutTableView {
 public:
  explicit AssignmentTableView(document::Document* document);
  ~AssignmentTableView() override;

  ViewKind Kind() const override { return ViewKind::kAssignmentTable; }
  float GetContentHeight() override;
  // One line of a row.
  float GetRowHeight() override { return line_height_; }
  void Rebuild() override;
  void Draw(const FloatRect& client) override;
  std::wstring GetClipboardText() override;
  void CollapseAll() override;
  void UpdateMetrics() override;
  CellCursor* GetCellCursor() override { return &cursor_; }
  bool GetEditableCell(uint64_t packedCell, EditableCell& cell) override;
  bool HitTestEditableCell(FloatPoint point, EditableCell& cell) override;
  bool OnLButtonDown(uint32_t flags, FloatPoint point) override;
  void SortRows(Row& row) override;

  // The frame writes the line height when progress-update mode or the
  // baseline display changes.
  void SetLineHeight(float height);
  // Null without a spreadsheet partner (documents from spreadsheet exports).
  void SetSpreadsheetPeriods(const SpreadsheetPeriods* periods);
  void SetUpdates(const AssignmentUpdates* updates) { updates_ = updates; }
  size_t GetLineCount();
  // The period dates the clipboard lists for a date scale; empty for scales
  // without calendar periods.
  static std::vector<s_date> PeriodDates(const SpreadsheetPeriods& periods, int32_t date_scale);
  FontDescriptor& ChangedValueFont() { return *changed_font_; }

 protected:
  void BuildRowTree(RootRow& root) override;
  void BeforePress() override;
  void AfterPress(FloatPoint content) override;
  void PaintFocus(size_t column, size_t row_index, Row& row, float x, float w, float y) override;
  void PaintLevelStripes(const Row& row, float y, bool highlighted) override;
  void PaintLeafRow(Row& row, size_t index, float y, bool highlighted) override;

 private:
  bool InUpdateMode() const { return updates_ && updates_->IsUpdateMode(); }
  bool IsHiddenByProgressFilter(Row& row) const;
  const AssignmentChange* ChangeOf(const Row& row) const;
  void AddFlatRows(RootRow& root);
  void AddValueBands(RootRow& root, GroupBy& group_by);
  void AddWBSBands(RootRow& root, GroupBy& group_by);
  GroupRow* FindOrAddBand(Row& parent, Row& row, GroupBy& group_by);
  void SortWBSBands(Row& row);
  void RefreshPitch();

  std::unique_ptr<FontDescriptor> changed_font_;
  CellCursor cursor_;
  float line_height_ = 0;
  const AssignmentUpdates* updates_ = nullptr;
  std::unique_ptr<SpreadsheetPeriods> periods_;
};

}  // namespace primavera::view
