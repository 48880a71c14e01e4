#pragma once
// The base of every pane's content. A pane window hosts one View and knows it
// only through the operations below; the frame creates Views, attaches
// layouts and sends them commands. Views draw only through their canvas and
// keep their flattened visible rows in a RowList whose rows belong to the
// subclass's row tree.
//
// Every operation tolerates a null document and a null layout: the pane may
// paint before a schedule is open.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/draw/drawing_records.h"
#include "viewmodel/row.h"
#include "views/canvas/view_canvas.h"

namespace primavera::document {
class Document;
}

namespace primavera::view {

class Layout;
class CellCursor;
class TraceItem;

// One per view class; stands in for run-time type tests, which the pane
// window and the frame never make by casting.
enum class ViewKind : uint8_t {
  kOther,
  kActivityTable,
  kWBSTable,
  kProjectTable,
  kResourceTable,
  kOBSTable,
  kRoleTable,
  kGantt,
  kDetail,
  kActivityDetail,
  kWBSDetail,
  kProjectCodeTable,
  kProjectDetail,
  kResourceDetail,
  kAssignmentDetail,
  kOBSDetail,
  kRoleDetail,
  kRelationshipTable,
  kActivityCodeTable,
  kActivityStepTable,
  kActivityExpenseTable,
  kOBSResponsibilityTable,
  kResourceCodeTable,
  kResourceRoleTable,
  kRoleRateTable,
  kRoleLimitTable,
  kTaskMemoTable,
  kWBSMemoTable,
  kHTML,
  kAssignmentTable,
  kSpreadsheet,
  kActivityResourcesTable,
  kActivityFeedbackFromResources,
  kTraceLogic,
  kResourceUsageProfile,
  kResourceUsageProfileByResource,
  kResourceUsageProfileByRole,
  kRUPStackedHistogram,
  kRUPStackedHistogramByResource,
  kRUPStackedHistogramByRole,
  kLinearSchedule,
  kMissingLinearFields,
  kProjectCostTable,
  kProjectCostDetail,
};

// The pointer shapes a view asks of its pane while the mouse moves.
enum class TableCursor { kArrow, kSizeWE, kSizeAll };

// Mouse-key flags of a mouse event.
enum MouseKeyFlag : uint32_t {
  kMouseLeftButton = 0x0001,
  kMouseRightButton = 0x0002,
  kMouseShift = 0x0004,
  kMouseControl = 0x0008,
  kMouseMiddleButton = 0x0010,
};

// A cell a pane may edit: its layout column and its row.
struct EditableCell {
  int32_t column = -1;
  Row* row = nullptr;
};

class View {
 public:
  View(Layout* layout, document::Document* document)
      : visible_rows_(RowList::Create()), canvas_(std::make_unique<ViewCanvas>()), document_(document),
        layout_(layout) {}
  virtual ~View() = default;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  virtual ViewKind Kind() const = 0;
  // The six tables driven by a layout (activity, assignment, project, WBS,
  // resource and project-cost tables).
  virtual bool IsLayoutTableView() const { return false; }
  // True for the detail view and every view derived from it.
  virtual bool IsDetailView() const { return false; }

  bool IsActivityTableView() const { return Kind() == ViewKind::kActivityTable; }
  bool IsWBSTableView() const { return Kind() == ViewKind::kWBSTable; }
  bool IsProjectTableView() const { return Kind() == ViewKind::kProjectTable; }
  bool IsResourceTableView() const { return Kind() == ViewKind::kResourceTable; }
  bool IsOBSTableView() const { return Kind() == ViewKind::kOBSTable; }
  bool IsRoleTableView() const { return Kind() == ViewKind::kRoleTable; }
  bool IsGanttView() const { return Kind() == ViewKind::kGantt; }
  bool IsActivityDetailView() const { return Kind() == ViewKind::kActivityDetail; }
  bool IsWBSDetailView() const { return Kind() == ViewKind::kWBSDetail; }
  bool IsProjectCodeTableView() const { return Kind() == ViewKind::kProjectCodeTable; }
  bool IsProjectDetailView() const { return Kind() == ViewKind::kProjectDetail; }
  bool IsResourceDetailView() const { return Kind() == ViewKind::kResourceDetail; }
  bool IsAssignmentDetailView() const { return Kind() == ViewKind::kAssignmentDetail; }
  bool IsOBSDetailView() const { return Kind() == ViewKind::kOBSDetail; }
  bool IsRoleDetailView() const { return Kind() == ViewKind::kRoleDetail; }
  bool IsRelationshipTableView() const { return Kind() == ViewKind::kRelationshipTable; }
  bool IsActivityCodeTableView() const { return Kind() == ViewKind::kActivityCodeTable; }
  bool IsActivityStepTableView() const { return Kind() == ViewKind::kActivityStepTable; }
  bool IsActivityExpenseTableView() const { return Kind() == ViewKind::kActivityExpenseTable; }
  bool IsOBSResponsibilityTableView() const { return Kind() == ViewKind::kOBSResponsibilityTable; }
  bool IsResourceCodeTableView() const { return Kind() == ViewKind::kResourceCodeTable; }
  bool IsResourceRoleTableView() const { return Kind() == ViewKind::kResourceRoleTable; }
  bool IsRoleRateTableView() const { return Kind() == ViewKind::kRoleRateTable; }
  bool IsRoleLimitTableView() const { return Kind() == ViewKind::kRoleLimitTable; }
  bool IsTaskMemoTableView() const { return Kind() == ViewKind::kTaskMemoTable; }
  bool IsWBSMemoTableView() const { return Kind() == ViewKind::kWBSMemoTable; }
  bool IsHTMLView() const { return Kind() == ViewKind::kHTML; }
  bool IsAssignmentTableView() const { return Kind() == ViewKind::kAssignmentTable; }
  bool IsSpreadsheetView() const { return Kind() == ViewKind::kSpreadsheet; }
  bool IsActivityResourcesTableView() const { return Kind() == ViewKind::kActivityResourcesTable; }
  bool IsActivityFeedbackFromResourcesView() const { return Kind() == ViewKind::kActivityFeedbackFromResources; }
  bool IsTraceLogicView() const { return Kind() == ViewKind::kTraceLogic; }
  bool IsResourceUsageProfileView() const { return Kind() == ViewKind::kResourceUsageProfile; }
  bool IsResourceUsageProfileViewByResource() const { return Kind() == ViewKind::kResourceUsageProfileByResource; }
  bool IsResourceUsageProfileViewByRole() const { return Kind() == ViewKind::kResourceUsageProfileByRole; }
  bool IsRUPStackedHistogramView() const { return Kind() == ViewKind::kRUPStackedHistogram; }
  bool IsRUPStackedHistogramViewByResource() const { return Kind() == ViewKind::kRUPStackedHistogramByResource; }
  bool IsRUPStackedHistogramViewByRole() const { return Kind() == ViewKind::kRUPStackedHistogramByRole; }
  bool IsLinearScheduleView() const { return Kind() == ViewKind::kLinearSchedule; }
  bool IsMissingLinearFieldsView() const { return Kind() == ViewKind::kMissingLinearFields; }
  bool IsProjectCostTableView() const { return Kind() == ViewKind::kProjectCostTable; }
  bool IsProjectCostDetailView() const { return Kind() == ViewKind::kProjectCostDetail; }

  // Content size in pixels, zoom applied; the pane sets its scroll ranges
  // from them.
  virtual float GetContentWidth() = 0;
  virtual float GetContentHeight() = 0;
  virtual float GetHeaderHeight() { return 0.0F; }
  virtual float GetRowHeight() { return 0.0F; }
  virtual RowList* GetVisibleRows() { return visible_rows_.get(); }
  // Appends the row (unless it is a root row) and, while rows are expanded,
  // their descendants in pre-order to the visible rows. The caller empties
  // the list first. Without recursion: a tree of any depth is listed.
  void AppendVisibleRows(Row& row);

  // Re-flattens the row tree into the visible rows.
  virtual void Rebuild() = 0;
  // Draws the client area; positions are content coordinates, the canvas
  // takes the scroll offsets off.
  virtual void Draw(const FloatRect& client) = 0;

  virtual Row* GetSelectedRow() { return nullptr; }
  virtual int32_t GetMovedColumnIndex() { return -1; }
  // Captions and rows as TAB-separated text that pastes into a spreadsheet.
  virtual std::wstring GetClipboardText() { return {}; }
  virtual void ExpandAll() {}
  virtual void CollapseAll() {}
  virtual void CollapseToLevel(uint16_t /*level*/) {}
  // Called when the zoom factor changes, before the next paint.
  virtual void UpdateMetrics() {}
  // The size of the pane's client area, given before each paint; a view
  // whose content should never stop short of the pane can grow to it.
  virtual void SetViewportSize(float /*width*/, float /*height*/) {}
  virtual CellCursor* GetCellCursor() { return nullptr; }
  // `packedCell` is the focused cell's packed position: the column index in
  // the low 32 bits, the row index in the high 32 bits (CellCursor).
  virtual bool GetEditableCell(uint64_t /*packedCell*/, EditableCell& /*cell*/) { return false; }
  virtual bool HitTestEditableCell(FloatPoint /*point*/, EditableCell& /*cell*/) { return false; }
  virtual void SetLayout(Layout* /*layout*/) {}
  virtual TraceItem* GetClickedTraceItem() { return nullptr; }
  virtual void SetCurrentSection(const std::wstring& /*caption*/) {}

  // Points are client coordinates; each view adds the canvas's scroll
  // offsets. A true answer of OnMouseMove asks for a repaint.
  virtual bool OnMouseMove(uint32_t /*flags*/, FloatPoint /*point*/) { return false; }
  virtual bool OnLButtonUp(uint32_t /*flags*/, FloatPoint /*point*/) { return false; }
  virtual bool OnLButtonDown(uint32_t /*flags*/, FloatPoint /*point*/) { return false; }
  virtual bool OnLButtonDblClk(uint32_t /*flags*/, FloatPoint /*point*/) { return false; }
  // The pointer after the last mouse event: the resize arrow over a column
  // border's grip, the move cross while a header is dragged. The pane shows it.
  virtual TableCursor GetRequestedCursor() const { return TableCursor::kArrow; }

  ViewCanvas& GetCanvas() { return *canvas_; }
  document::Document* GetDocument() const { return document_; }
  Layout* GetLayout() const { return layout_; }

 protected:
  void StoreLayout(Layout* layout) { layout_ = layout; }
  // Appends each child of `root` (not their children) to the visible rows.
  void AppendTopLevelRows(const Row& root);

 private:
  std::unique_ptr<RowList> visible_rows_;
  std::unique_ptr<ViewCanvas> canvas_;
  document::Document* document_;
  Layout* layout_;
};

}  // namespace primavera::view
