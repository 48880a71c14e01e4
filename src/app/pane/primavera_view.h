#pragma once
// The window of every pane of the main window. It paints one View
// double-buffered, keeps its scroll bars in step with the View's content
// size, turns scroll, wheel, key and mouse events into View operations,
// keeps linked panes scrolling together, copies the View's text to the
// clipboard, writes the whole Gantt chart to an image and hosts the
// in-place cell editor of progress-update mode. It knows nothing of
// schedules.
//
// The frame owns the Views and sets the View and the links (linked pane,
// detail host, horizontal partner); the pane never creates or deletes
// them and reads them afresh on every event. A pane without a View paints
// white and leaves input to the toolkit. UI thread only.

#include <wx/window.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "app/pane/cell_edit_rules.h"
#include "app/pane/detail_sub_panes.h"
#include "app/pane/pane_scrolling.h"

namespace platform::draw {
class WxBitmapStore;
}

namespace primavera::model {
class ActivityRecord;
}

namespace primavera::view {
class Layout;
class Row;
class TraceItem;
class View;
}  // namespace primavera::view

namespace primavera::app {

class ProgressEditStore;

class PrimaveraView : public wxWindow {
 public:
  // Table panes beside a chart are made without wxHSCROLL: their vertical
  // range then grows by a scroll bar's height so that both reach the same
  // last row.
  PrimaveraView(wxWindow* parent, wxWindowID id = wxID_ANY, long style = wxHSCROLL | wxVSCROLL);
  ~PrimaveraView() override;

  void SetView(view::View* view);
  view::View* GetView() const { return view_; }
  void SetLinkedPane(PrimaveraView* pane) { linkedPane_ = pane; }
  PrimaveraView* GetLinkedPane() const { return linkedPane_; }
  void SetDetailHost(PrimaveraView* pane) { detailHost_ = pane; }
  void SetHorizontalPartner(PrimaveraView* pane) { horizontalPartner_ = pane; }
  PrimaveraView* GetHorizontalPartner() const { return horizontalPartner_; }
  // The change store of the active document; null outside a document.
  void SetEditStore(ProgressEditStore* store) { editStore_ = store; }
  void SetBitmaps(platform::draw::WxBitmapStore* bitmaps) { bitmaps_ = bitmaps; }

  // What a detail host (the bottom-left pane) needs of the frame: its four
  // sub-panes and two go-to buttons (children of the host, made once by the
  // frame), the frame's views it lends them, the current activity layout,
  // and the frame's current table with the pane that shows it. Any of them
  // may be missing; then the host shows no sub-panes or the jump does
  // nothing.
  struct DetailHostLinks {
    std::array<PrimaveraView*, 4> sub_panes{};
    wxWindow* predecessor_button = nullptr;
    wxWindow* successor_button = nullptr;
    std::function<view::View*(DetailSubView)> sub_view;
    std::function<view::Layout*()> activity_layout;
    std::function<view::View*()> current_table;
    std::function<PrimaveraView*()> table_pane;
  };
  void SetDetailHostLinks(DetailHostLinks links) { hostLinks_ = std::move(links); }
  const DetailHostLinks& GetDetailHostLinks() const { return hostLinks_; }
  // Places the sub-panes of a detail host for its View's current section
  // and lends them their views; called after the pane above paints (posted,
  // never inside the paint), after scrolling and after button releases.
  void ArrangeDetailSubViews();
  // The go-to buttons: jump to the other activity of the relationship
  // selected in the predecessor (A) or successor (B) table.
  void OnGoToPredecessor();
  void OnGoToSuccessor();
  // Enabled exactly when the frame's current table is the activity table
  // with a selected row and the relationship table has a selected row.
  void UpdateGoToButtons();
  // Selects the activity in the frame's activity table and brings its row
  // into view in the table's pane; false when there is no such row.
  bool JumpToActivity(model::ActivityRecord* activity);
  // Scrolls a hosted trace logic so that the selected activity's box and one
  // box width beyond it are in view; a trace narrower than the pane starts at
  // the left edge (it is centred there).
  void ScrollTraceToStart();

  // A click on a trace-logic box: makes the item's activity the selected row
  // of the activity table; true when it did. Installed by the frame.
  using TraceJumper = std::function<bool(view::TraceItem& item)>;
  void SetTraceJumper(TraceJumper jumper) { traceJumper_ = std::move(jumper); }

  // A handled double click on a stacked histogram or on one of its filter
  // lists: the frame opens the dialog that belongs to it. Installed by the
  // frame.
  using ChartDoubleClick = std::function<void(view::View& view)>;
  void SetChartDoubleClick(ChartDoubleClick handler) { chartDoubleClick_ = std::move(handler); }

  // Shows a refusal or a failure to the user; a message box unless replaced.
  using MessageReporter = std::function<void(const std::wstring& message)>;
  void SetMessageReporter(MessageReporter reporter) { reporter_ = std::move(reporter); }

  // The process-wide auto-filter popup: made by the factory the filter dialog
  // installs, for a field id and this pane as owner.
  using FilterPopupFactory = std::function<wxWindow*(int32_t fieldId, PrimaveraView& pane)>;
  static void SetFilterPopupFactory(FilterPopupFactory factory);
  // Opens the popup for `fieldId` at `clientPoint`, just under the header
  // band and inside the monitor's work area; any open popup closes first.
  void OpenAutoFilterPopup(int32_t fieldId, wxPoint clientPoint);
  void CloseAutoFilterPopup();

  // Puts the View's text on the clipboard; false with no View, no text or
  // no clipboard.
  bool CopyToClipboard();
  // Writes the whole Gantt chart as "FullGantt.png" in `folder` (the user's
  // data folder when empty); false when the View is no Gantt chart or the
  // file could not be written.
  bool SaveFullGanttImage(const std::filesystem::path& folder = {});
  // Brings the View's selected row into view (after a find).
  void OnFindResult();

  // Navigation; true when the key was consumed (always, with a View).
  bool HandleNavigationKey(NavigationKey key);

  // In-place editing (progress-update mode only).
  bool IsProgressUpdateMode() const;
  bool BeginEditByKey(const EditKey& key);
  bool BeginEditByDoubleClick(wxPoint point);
  enum class EndKey { kDiscard, kEnter, kUpDown };
  void EndCellEdit(EndKey key);
  void RevertCellEdit();
  void PasteIntoCells(const std::wstring& text);
  bool HasOpenEditor() const;
  // The open editor's control, or null (for the pane's tests and the frame).
  static wxWindow* GetOpenEditorControl();

  // Scroll positions as the View's canvas will use them.
  int32_t GetScrollMaximum(int orientation) const { return orientation == wxHORIZONTAL ? hMax_ : vMax_; }
  void SetScrollPosition(int orientation, int32_t position);
  // Scroll ranges again from the View's content size now, not at the next
  // paint: after a change of that size a position can be set at once.
  void RefitScrollRanges();
  // Scrolls to the top, with the linked pane: a changed filter leaves the
  // old position meaningless, and its first row is what to show.
  void ShowFirstRow();

  // The pointer shape the pane shows over its View.
  wxStockCursor GetShownPointer() const { return shownPointer_; }

  // Keys held down, as key events report them.
  bool IsKeyDown(int keyCode) const { return keysDown_.count(keyCode) != 0; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnMouseWheel(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnLeftDoubleClick(wxMouseEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void OnMove(wxMoveEvent& event);
  // Shows the pointer the View asks for after a mouse event.
  void ShowRequestedPointer();
  void OnGoToButton(wxCommandEvent& event);
  // The wheel belongs to the sub-pane of the current section under it.
  bool WheelOverSubPane(wxPoint screenPoint) const;

  void UpdateScrollRanges(int32_t clientWidth, int32_t clientHeight);
  // A View hosted again comes back where it was last drawn; the position is
  // applied once the pane has a size to clamp it by.
  void ApplyPendingPosition();
  // A chart beside its table shows the table's vertical position.
  bool FollowsLinkedPane() const;
  void SetScrollMaximum(int orientation, int32_t maximum, int32_t client);
  void RedrawNow();
  // Gives the linked pane this pane's vertical position and redraws it.
  void SyncLinkedPane();
  void RevealRow(int32_t index, int32_t pitch);
  void MoveSelectionByKey(NavigationKey key, view::Row& selected);
  void ScrollByKey(NavigationKey key);
  void ScrollColumnByKey(NavigationKey key);
  bool HandleEditingKey(wxKeyEvent& event);
  bool HandleShortcut(wxKeyEvent& event);

  // Editing helpers.
  bool EditTableOf(EditTable& table) const;
  bool CreateCellEditor(int32_t fieldId, view::Row& row, const EditKey* key);
  const s_val* CurrentValue(view::Row& row, int32_t fieldId, EditTable table);
  bool CommitCellEdit();
  void StoreAll(view::Row& row, EditTable table, FieldStores& stores);
  // Why `stores` may not go into the row: they would put its actual finish
  // before its actual start. Empty when they may.
  EditRefusal DateOrderRefusal(view::Row& row, EditTable table, const FieldStores& stores);
  void OnEditorKey(wxKeyEvent& event);
  void Report(const std::wstring& message);
  // Forgets this pane's open editor without committing (the pane is going).
  void DropCellEditor();

  view::View* view_ = nullptr;
  PrimaveraView* linkedPane_ = nullptr;
  PrimaveraView* detailHost_ = nullptr;
  PrimaveraView* horizontalPartner_ = nullptr;
  ProgressEditStore* editStore_ = nullptr;
  platform::draw::WxBitmapStore* bitmaps_ = nullptr;
  DetailHostLinks hostLinks_;
  TraceJumper traceJumper_;
  ChartDoubleClick chartDoubleClick_;
  // The root activity the hosted trace was last scrolled to.
  const model::ActivityRecord* traceStartRoot_ = nullptr;
  MessageReporter reporter_;
  bool arrangePosted_ = false;
  bool painting_ = false;
  wxRect lastClientRect_;
  int32_t hMax_ = 0;
  int32_t vMax_ = 0;
  bool positionPending_ = false;
  int32_t pendingH_ = 0;
  int32_t pendingV_ = 0;
  std::set<int> keysDown_;
  wxStockCursor shownPointer_ = wxCURSOR_ARROW;
};

}  // namespace primavera::app
