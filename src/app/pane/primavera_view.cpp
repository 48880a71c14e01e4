#include "app/pane/primavera_view.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>
#include <wx/weakref.h>

#ifdef __WXGTK__
#include <glib-object.h>
#endif

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/pane/cell_focus.h"
#include "app/pane/progress_edit_store.h"
#include "app/pane/strip_image_writer.h"
#include "catalog/field_catalog.h"
#include "catalog/field_descriptor.h"
#include "model/document.h"
#include "model/records.h"
#include "platform/draw/font_faces.h"
#include "platform/draw/wx/wx_surface.h"
#include "settings/data_folders.h"
#include "values/date_value.h"
#include "values/display_settings.h"
#include "values/enum_values.h"
#include "values/string_value.h"
#include "viewmodel/layout.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "views/tables/view.h"

namespace primavera::app {

CellFocus* CellFocusOf(view::View& view) { return dynamic_cast<CellFocus*>(&view); }

namespace {

using namespace edit_fields;

// The one in-place editor of the process: at most one control is open, over
// the focused cell of the pane that made it (its parent).
struct OpenEditor {
  PrimaveraView* pane = nullptr;
  wxWindow* control = nullptr;
  EditorKind kind = EditorKind::kNone;
  int64_t earliest = 0;  // bounds of a date editor, 0 for none
  int64_t latest = 0;
};
OpenEditor& Editor() {
  static OpenEditor editor;
  return editor;
}

// The process-wide auto-filter popup and the factory that makes it.
struct FilterPopup {
  wxWeakRef<wxWindow> window;
  PrimaveraView::FilterPopupFactory factory;
};
FilterPopup& Popup() {
  static FilterPopup popup;
  return popup;
}

// Control ids of the editors, activity table / assignment tables.
int EditorControlId(EditorKind kind, EditTable table) {
  const bool activity = table == EditTable::kActivity;
  switch (kind) {
    case EditorKind::kWholeNumber: return activity ? 1392 : 1399;
    case EditorKind::kDecimal: return activity ? 1393 : 1400;
    case EditorKind::kPercent: return activity ? 1394 : 1401;
    case EditorKind::kDate: return activity ? 1396 : 1402;
    case EditorKind::kText: return activity ? 1398 : 1403;
    case EditorKind::kDuration:
    case EditorKind::kUnits: return 1484;
    case EditorKind::kStatusChoice: return 1395;
    case EditorKind::kCodeChoice: return 1397;
    case EditorKind::kNone: break;
  }
  return wxID_ANY;
}

// The characters a masked editor accepts; empty for any.
const wchar_t* AcceptedCharacters(EditorKind kind) {
  switch (kind) {
    case EditorKind::kWholeNumber: return L"-0123456789";
    case EditorKind::kPercent: return L"0123456789";
    case EditorKind::kDecimal:
    case EditorKind::kDuration:
    case EditorKind::kUnits: return L"-.0123456789";
    default: return L"";
  }
}

uint32_t MouseFlags(const wxMouseEvent& event) {
  uint32_t flags = 0;
  if (event.LeftIsDown()) flags |= view::kMouseLeftButton;
  if (event.RightIsDown()) flags |= view::kMouseRightButton;
  if (event.MiddleIsDown()) flags |= view::kMouseMiddleButton;
  if (event.ShiftDown()) flags |= view::kMouseShift;
  if (event.ControlDown()) flags |= view::kMouseControl;
  return flags;
}

FloatPoint ToFloatPoint(wxPoint point) { return {static_cast<float>(point.x), static_cast<float>(point.y)}; }

NavigationKey ToNavigationKey(int code) {
  switch (code) {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT: return NavigationKey::kLeft;
    case WXK_UP:
    case WXK_NUMPAD_UP: return NavigationKey::kUp;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT: return NavigationKey::kRight;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: return NavigationKey::kDown;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: return NavigationKey::kPageUp;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: return NavigationKey::kPageDown;
    default: return NavigationKey::kOther;
  }
}

EditKey ToEditKey(int code) {
  if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER) return {EditKeyKind::kEnter, 0};
  if (code >= '0' && code <= '9') return {EditKeyKind::kDigit, static_cast<wchar_t>(code)};
  if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) {
    return {EditKeyKind::kDigit, static_cast<wchar_t>(L'0' + (code - WXK_NUMPAD0))};
  }
  if (code >= 'A' && code <= 'Z') return {EditKeyKind::kLetter, static_cast<wchar_t>(code)};
  if (code == '-') return {EditKeyKind::kMinus, 0};
  if (code == WXK_NUMPAD_SUBTRACT) return {EditKeyKind::kNumpadMinus, 0};
  if (code == '.') return {EditKeyKind::kPeriod, 0};
  if (code == WXK_NUMPAD_DECIMAL) return {EditKeyKind::kNumpadDecimal, 0};
  return {EditKeyKind::kOther, 0};
}

// The detail panes' sub-tables, which keep their rows across a click.
bool IsDetailSubTable(const view::View& v) {
  return v.IsActivityCodeTableView() || v.IsActivityStepTableView() || v.IsOBSResponsibilityTableView() ||
         v.IsProjectCodeTableView() || v.IsRelationshipTableView() || v.IsResourceCodeTableView() ||
         v.IsResourceRoleTableView() || v.IsRoleLimitTableView() || v.IsRoleRateTableView() ||
         v.IsTaskMemoTableView() || v.IsWBSMemoTableView() || v.IsActivityResourcesTableView() ||
         v.IsActivityExpenseTableView();
}

bool IsTextPaneSource(const view::View& v) {
  return v.IsTaskMemoTableView() || v.IsActivityStepTableView() || v.IsWBSMemoTableView();
}

// The field id of the column at `index` in the list the table's columns
// index: the activity-resources sub-table has its own.
int32_t ColumnFieldId(view::View& v, int32_t index) {
  view::Layout* layout = v.GetLayout();
  if (!layout || index < 0) return 0;
  const auto i = static_cast<size_t>(index);
  view::LayoutColumn* column = v.IsActivityResourcesTableView() ? layout->GetTaskRsrcColumn(i) : layout->GetColumn(i);
  return column ? column->field_id : 0;
}

// The display texts of the activity code values of the column's code type,
// in document order.
std::vector<std::wstring> ActivityCodeTexts(const document::Document& document, int32_t fieldId) {
  std::vector<std::wstring> texts;
  const bool shortNames = SettingsInUse().CodeDisplay == 1;
  for (const auto& code : document.actvcode_list) {
    if (int64_t{code->actv_code_type_id.value} + kActivityCodeFieldBase != fieldId) continue;
    texts.push_back(shortNames ? code->short_name.to_text() : code->actv_code_name.to_text());
  }
  return texts;
}

int32_t ScrollbarThickness(wxWindow* window) {
  return std::max(0, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, window));
}

}  // namespace

PrimaveraView::PrimaveraView(wxWindow* parent, wxWindowID id, long style) {
  // Painting is double-buffered and the background never erased apart.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, wxDefaultPosition, wxDefaultSize, style | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE);
#ifdef __WXGTK__
  // Overlay scroll bars take no room, so a pane beside its partner would
  // show a different client height; plain bars keep partner rows in line.
  // The window's widget is a scrolled window when it has scroll bars; the
  // property is set through GObject, which needs no GTK headers.
  if (auto* widget = reinterpret_cast<GObject*>(GetHandle());
      widget && g_object_class_find_property(G_OBJECT_GET_CLASS(widget), "overlay-scrolling")) {
    g_object_set(widget, "overlay-scrolling", FALSE, nullptr);
  }
#endif
  Bind(wxEVT_PAINT, &PrimaveraView::OnPaint, this);
  Bind(wxEVT_SCROLLWIN_TOP, &PrimaveraView::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_BOTTOM, &PrimaveraView::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEUP, &PrimaveraView::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEDOWN, &PrimaveraView::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEUP, &PrimaveraView::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, &PrimaveraView::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, &PrimaveraView::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &PrimaveraView::OnScroll, this);
  Bind(wxEVT_MOUSEWHEEL, &PrimaveraView::OnMouseWheel, this);
  Bind(wxEVT_KEY_DOWN, &PrimaveraView::OnKeyDown, this);
  Bind(wxEVT_KEY_UP, &PrimaveraView::OnKeyUp, this);
  Bind(wxEVT_KILL_FOCUS, &PrimaveraView::OnKillFocus, this);
  Bind(wxEVT_LEFT_DOWN, &PrimaveraView::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &PrimaveraView::OnLeftUp, this);
  Bind(wxEVT_LEFT_DCLICK, &PrimaveraView::OnLeftDoubleClick, this);
  Bind(wxEVT_MOTION, &PrimaveraView::OnMouseMove, this);
  Bind(wxEVT_MOVE, &PrimaveraView::OnMove, this);
}

PrimaveraView::~PrimaveraView() {
  // An open editor closes without committing; its control goes with this
  // window's children.
  if (Editor().pane == this) Editor() = OpenEditor{};
  if (Popup().window && Popup().window->GetParent() == this) CloseAutoFilterPopup();
}

void PrimaveraView::SetView(view::View* view) {
  if (view_ != view) EndCellEdit(EndKey::kDiscard);
  view_ = view;
  Refresh(false);
}

// --- Painting and scroll ranges ---

void PrimaveraView::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize client = GetClientSize();
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  if (view_ && client.x > 0 && client.y > 0) {
    painting_ = true;
    {
      platform::draw::WxSurface surface(dc, bitmaps_);
      view::ViewCanvas& canvas = view_->GetCanvas();
      view::ViewCanvas::Pass pass(canvas, surface);
      UpdateScrollRanges(client.x, client.y);
      canvas.SetOffsets(std::min(hMax_, GetScrollPos(wxHORIZONTAL)), std::min(vMax_, GetScrollPos(wxVERTICAL)));
      view_->Draw(FloatRect{0, 0, static_cast<float>(client.x), static_cast<float>(client.y)});
    }
    painting_ = false;
    // Placing sub-panes moves and resizes windows, which must not happen
    // inside a paint: it is posted to run after it.
    if (!view_->IsLinearScheduleView() && detailHost_ && !detailHost_->arrangePosted_) {
      detailHost_->arrangePosted_ = true;
      wxWeakRef<PrimaveraView> host(detailHost_);
      CallAfter([host] {
        if (!host) return;
        host->arrangePosted_ = false;
        host->ArrangeDetailSubViews();
      });
    }
  }
  // The trace chart's start offsets are taken here once its View exists.
  lastClientRect_ = GetClientRect();
}

void PrimaveraView::UpdateScrollRanges(int32_t clientWidth, int32_t clientHeight) {
  int32_t h = ScrollMaximum(view_->GetContentWidth(), clientWidth);
  int32_t v = ScrollMaximum(view_->GetContentHeight(), clientHeight);
  const view::View& shown = *view_;
  const bool tableBesideChart = shown.IsAssignmentTableView() || shown.IsSpreadsheetView() ||
                                shown.IsActivityTableView() || shown.IsWBSTableView() || shown.IsProjectTableView() ||
                                shown.IsGanttView() || shown.IsDetailView();
  // Of a table and its partner beside it only one shows a horizontal bar;
  // the other gets that bar's height more, so both reach the same last row.
  if (tableBesideChart && !HasFlag(wxHSCROLL) && v != 0) v += ScrollbarThickness(this);
  if ((shown.IsResourceUsageProfileView() || shown.IsRUPStackedHistogramView()) && horizontalPartner_ &&
      horizontalPartner_->view_ && horizontalPartner_->view_->IsGanttView()) {
    const wxSize partner = horizontalPartner_->GetClientSize();
    view::View& gantt = *horizontalPartner_->view_;
    if (gantt.GetContentHeight() > static_cast<float>(partner.y) &&
        gantt.GetContentWidth() > static_cast<float>(partner.x)) {
      h += ScrollbarThickness(this);
    }
  }
  SetScrollMaximum(wxHORIZONTAL, h, clientWidth);
  SetScrollMaximum(wxVERTICAL, v, clientHeight);
}

void PrimaveraView::SetScrollMaximum(int orientation, int32_t maximum, int32_t client) {
  int32_t& held = orientation == wxHORIZONTAL ? hMax_ : vMax_;
  held = maximum;
  const int32_t position = std::min(GetScrollPos(orientation), maximum);
  // The thumb is one client extent, so positions run 0..maximum.
  const int32_t thumb = std::max(client, 1);
  const int32_t range = maximum + thumb;
  if (GetScrollRange(orientation) != range || GetScrollThumb(orientation) != thumb ||
      GetScrollPos(orientation) != position) {
    SetScrollbar(orientation, position, thumb, range, true);
  }
}

void PrimaveraView::SetScrollPosition(int orientation, int32_t position) {
  const int32_t maximum = orientation == wxHORIZONTAL ? hMax_ : vMax_;
  SetScrollPos(orientation, std::clamp(position, 0, std::max(maximum, 0)), true);
}

void PrimaveraView::RedrawNow() {
  Refresh(false);
  Update();
}

void PrimaveraView::SyncLinkedPane() {
  if (!linkedPane_) return;
  linkedPane_->SetScrollPosition(wxVERTICAL, GetScrollPos(wxVERTICAL));
  linkedPane_->RedrawNow();
}

void PrimaveraView::ArrangeDetailSubViews() {
  if (detailArranger_) detailArranger_(*this);
}

// --- Scrolling ---

void PrimaveraView::OnScroll(wxScrollWinEvent& event) {
  CloseAutoFilterPopup();
  EndCellEdit(EndKey::kDiscard);
  const int orientation = event.GetOrientation();
  const wxEventType type = event.GetEventType();
  ScrollRequest request = ScrollRequest::kEnd;
  if (type == wxEVT_SCROLLWIN_LINEUP) request = ScrollRequest::kLineUp;
  if (type == wxEVT_SCROLLWIN_LINEDOWN) request = ScrollRequest::kLineDown;
  if (type == wxEVT_SCROLLWIN_PAGEUP) request = ScrollRequest::kPageUp;
  if (type == wxEVT_SCROLLWIN_PAGEDOWN) request = ScrollRequest::kPageDown;
  if (type == wxEVT_SCROLLWIN_THUMBTRACK || type == wxEVT_SCROLLWIN_THUMBRELEASE) request = ScrollRequest::kThumb;
  if (type == wxEVT_SCROLLWIN_TOP) request = ScrollRequest::kTop;
  if (type == wxEVT_SCROLLWIN_BOTTOM) request = ScrollRequest::kBottom;
  ScrollBarState bar;
  bar.maximum = orientation == wxHORIZONTAL ? hMax_ : vMax_;
  bar.position = GetScrollPos(orientation);
  bar.track = event.GetPosition();
  const int32_t step = orientation == wxHORIZONTAL ? kHorizontalLineStep : kVerticalLineStep;
  SetScrollPosition(orientation, ScrolledPosition(request, bar, step));
  if (orientation == wxHORIZONTAL) {
    if (horizontalPartner_) {
      horizontalPartner_->SetScrollPosition(wxHORIZONTAL, GetScrollPos(wxHORIZONTAL));
      horizontalPartner_->RedrawNow();
    }
  } else {
    SyncLinkedPane();
    ArrangeDetailSubViews();
  }
  RedrawNow();
}

void PrimaveraView::OnMouseWheel(wxMouseEvent& event) {
  // A detail pane lets the sub-pane under the pointer take the wheel; that
  // test belongs with the placing of its sub-panes.
  if (!view_ || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
    event.Skip();
    return;
  }
  CloseAutoFilterPopup();
  EndCellEdit(EndKey::kDiscard);
  const int32_t position = GetScrollPos(wxVERTICAL);
  SetScrollPosition(wxVERTICAL, WheelPosition(position, 0, vMax_, event.GetWheelRotation()));
  SyncLinkedPane();
  ArrangeDetailSubViews();
  RedrawNow();
}

void PrimaveraView::RevealRow(int32_t index, int32_t pitch) {
  if (!view_) return;
  const auto header = static_cast<int32_t>(view_->GetHeaderHeight());
  const auto wanted =
      RevealRowPosition(index, pitch, header, GetScrollPos(wxVERTICAL), lastClientRect_.GetHeight());
  if (!wanted) return;
  SetScrollPosition(wxVERTICAL, *wanted);
  SyncLinkedPane();
}

void PrimaveraView::OnFindResult() {
  if (!view_) return;
  view::Row* row = view_->GetSelectedRow();
  if (!row) return;
  RevealRow(row->position, static_cast<int32_t>(view_->GetRowHeight()));
}

// --- Keys ---

void PrimaveraView::OnKeyUp(wxKeyEvent& event) {
  keysDown_.erase(event.GetKeyCode());
  event.Skip();
}

void PrimaveraView::OnKillFocus(wxFocusEvent& event) {
  // Keys released while another window has the focus are never reported.
  keysDown_.clear();
  event.Skip();
}

void PrimaveraView::OnKeyDown(wxKeyEvent& event) {
  keysDown_.insert(event.GetKeyCode());
  if (!view_) {
    event.Skip();
    return;
  }
  if (HandleEditingKey(event) || HandleShortcut(event)) return;
  // An activity-table key re-centres the trace chart of the detail host;
  // that flag comes with the trace chart.
  if (!HandleNavigationKey(ToNavigationKey(event.GetKeyCode()))) event.Skip();
}

bool PrimaveraView::HandleEditingKey(wxKeyEvent& event) {
  EditTable table;
  if (!IsProgressUpdateMode() || !EditTableOf(table) || HasOpenEditor()) return false;
  const int code = event.GetKeyCode();
  const bool control = event.ControlDown();
  const EditKey key = ToEditKey(code);
  if (key.kind != EditKeyKind::kOther && !control) {
    RedrawNow();
    return BeginEditByKey(key);
  }
  if ((code == WXK_DELETE || code == WXK_BACK || code == WXK_NUMPAD_DELETE) && !control) {
    RevertCellEdit();
    return true;
  }
  if (control) {
    if (code == 'V' && wxTheClipboard->Open()) {
      wxString text;
      if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data)) text = data.GetText();
      }
      wxTheClipboard->Close();
      if (!text.empty()) PasteIntoCells(text.ToStdWstring());
    }
    Refresh(false);
  }
  return false;
}

bool PrimaveraView::HandleShortcut(wxKeyEvent& event) {
  if (!event.ControlDown()) return false;
  const int code = event.GetKeyCode();
  if (code == 'C') return CopyToClipboard();
  if (code == 'G' && IsKeyDown(WXK_UP)) {
    if (SaveFullGanttImage()) return true;
    if (view_ && view_->IsGanttView()) Report(L"The Gantt chart image could not be written.");
  }
  return false;
}

bool PrimaveraView::HandleNavigationKey(NavigationKey key) {
  if (!view_) return false;
  CellFocus* focus = CellFocusOf(*view_);
  const bool arrow = key == NavigationKey::kLeft || key == NavigationKey::kUp || key == NavigationKey::kRight ||
                     key == NavigationKey::kDown;
  if (arrow && focus) focus->ClearSelectedRows();
  EndCellEdit(EndKey::kDiscard);
  ScrollColumnByKey(key);
  if (view::Row* selected = view_->GetSelectedRow()) {
    MoveSelectionByKey(key, *selected);
    const bool follows = view_->IsActivityTableView() || view_->IsAssignmentTableView() || view_->IsGanttView() ||
                         view_->IsSpreadsheetView();
    view::Row* now = view_->GetSelectedRow();
    if (follows && focus && now) {
      const int32_t column = focus->GetColumnIndex();
      if (key == NavigationKey::kLeft) {
        if (column > 0) focus->SetColumnIndex(column - 1);
      } else if (key == NavigationKey::kRight) {
        const int32_t count = focus->GetColumnCount();
        if (count > 0 && column < count - 1) focus->SetColumnIndex(column + 1);
      } else {
        focus->SetRowIndex(now->position);
      }
    }
  } else {
    ScrollByKey(key);
  }
  if (detailHost_) detailHost_->Refresh(false);
  if (linkedPane_) {
    if (IsTextPaneSource(*view_) && linkedPane_->view_) linkedPane_->view_->Rebuild();
    linkedPane_->Refresh(false);
  }
  if (horizontalPartner_ && horizontalPartner_->view_) horizontalPartner_->view_->Rebuild();
  RedrawNow();
  return true;
}

void PrimaveraView::ScrollByKey(NavigationKey key) {
  const auto wanted =
      KeyScrollPosition(key, GetScrollPos(wxVERTICAL), static_cast<int32_t>(view_->GetRowHeight()),
                        static_cast<int32_t>(view_->GetHeaderHeight()), lastClientRect_.GetHeight());
  if (!wanted) return;
  SetScrollPosition(wxVERTICAL, *wanted);
  SyncLinkedPane();
}

void PrimaveraView::MoveSelectionByKey(NavigationKey key, view::Row& selected) {
  view::RowList* rows = view_->GetVisibleRows();
  if (!rows) return;
  const auto count = static_cast<int32_t>(rows->GetRowCount());
  const float rowHeight = view_->GetRowHeight();
  const int32_t perPage = RowsPerPage(lastClientRect_.GetHeight(), static_cast<int32_t>(view_->GetHeaderHeight()),
                                      static_cast<int32_t>(rowHeight));
  const int32_t index = selected.position;
  const int32_t moved = MovedSelectionIndex(key, index, count, perPage);
  if (moved == index || moved >= count || moved < 0) return;
  view::Row* target = rows->GetRow(static_cast<size_t>(moved));
  if (!target) return;
  target->selected = true;
  selected.selected = false;
  // Assignment and spreadsheet rows have one line per date-grid column.
  int32_t pitch = static_cast<int32_t>(rowHeight);
  view::Layout* layout = view_->GetLayout();
  if (layout && (view_->IsAssignmentTableView() || view_->IsSpreadsheetView())) {
    pitch = static_cast<int32_t>(rowHeight * static_cast<float>(layout->GetDateGridColumnCount()));
  }
  RevealRow(moved, pitch);
}

void PrimaveraView::ScrollColumnByKey(NavigationKey key) {
  if (key != NavigationKey::kLeft && key != NavigationKey::kRight) return;
  view::Layout* layout = view_->GetLayout();
  if (!layout) return;
  if (view_->IsLayoutTableView() && layout->GetColumnCount() > 0) {
    const float zoom = view::ZoomFactor();
    std::vector<int32_t> widths;
    for (size_t i = 0; i < layout->GetColumnCount(); ++i) {
      const view::LayoutColumn* column = layout->GetColumn(i);
      widths.push_back(column ? static_cast<int32_t>(zoom * column->width) : 0);
    }
    if (const auto wanted = ColumnEdgePosition(key, GetScrollPos(wxHORIZONTAL), widths)) {
      SetScrollPosition(wxHORIZONTAL, *wanted);
    }
  }
  // The Gantt chart and the charts under it step by whole timescale cells;
  // that step is taken from the chart's own timescale.
}

// --- Mouse ---

void PrimaveraView::OnLeftDown(wxMouseEvent& event) {
  CloseAutoFilterPopup();
  EndCellEdit(EndKey::kEnter);
  event.Skip();
  if (!view_) return;
  SetFocus();
  // The activity and project tables open the auto-filter popup here
  // (OpenAutoFilterPopup) when the press hits a header filter button.
  const bool handled = view_->OnLButtonDown(MouseFlags(event), ToFloatPoint(event.GetPosition()));
  // A handled press in the trace chart jumps to the activity clicked; that
  // comes with the trace chart.
  if (!IsDetailSubTable(*view_)) view_->Rebuild();
  Update();
  if (handled && (view_->IsRelationshipTableView() || view_->IsActivityResourcesTableView() ||
                  view_->IsActivityCodeTableView() || view_->IsActivityStepTableView() ||
                  view_->IsActivityExpenseTableView())) {
    view_->Rebuild();
  }
  Refresh(false);
  if (linkedPane_) linkedPane_->Refresh(false);
  if (detailHost_) detailHost_->Refresh(false);
}

void PrimaveraView::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  if (!view_) return;
  view_->OnLButtonUp(MouseFlags(event), ToFloatPoint(event.GetPosition()));
  if (!IsDetailSubTable(*view_)) view_->Rebuild();
  Refresh(false);
  if (linkedPane_) {
    if (IsTextPaneSource(*view_) && linkedPane_->view_) linkedPane_->view_->Rebuild();
    linkedPane_->Refresh(false);
  }
  if (detailHost_) detailHost_->ArrangeDetailSubViews();
  // The user may have clicked another section of a detail pane. A release
  // in a relationship table also updates the detail host's go-to buttons,
  // which come with the detail panes.
  const view::View& v = *view_;
  if (v.IsActivityDetailView() || v.IsWBSDetailView() || v.IsProjectDetailView() || v.IsResourceDetailView() ||
      v.IsOBSDetailView() || v.IsRoleDetailView() || v.IsProjectCostDetailView()) {
    ArrangeDetailSubViews();
  }
}

void PrimaveraView::OnLeftDoubleClick(wxMouseEvent& event) {
  CloseAutoFilterPopup();
  EndCellEdit(EndKey::kEnter);
  event.Skip();
  if (!view_) return;
  if (IsProgressUpdateMode()) BeginEditByDoubleClick(event.GetPosition());
  // A handled double click in a stacked histogram opens its dialogs; they
  // come with the histogram panes.
  view_->OnLButtonDblClk(MouseFlags(event), ToFloatPoint(event.GetPosition()));
}

void PrimaveraView::OnMouseMove(wxMouseEvent& event) {
  if (view_ && view_->OnMouseMove(MouseFlags(event), ToFloatPoint(event.GetPosition()))) Refresh(false);
  event.Skip();
}

void PrimaveraView::OnMove(wxMoveEvent& event) {
  CloseAutoFilterPopup();
  event.Skip();
}

// --- Auto-filter popup ---

void PrimaveraView::SetFilterPopupFactory(FilterPopupFactory factory) { Popup().factory = std::move(factory); }

void PrimaveraView::OpenAutoFilterPopup(int32_t fieldId, wxPoint clientPoint) {
  CloseAutoFilterPopup();
  if (!view_ || !Popup().factory) return;
  wxWindow* popup = Popup().factory(fieldId, *this);
  if (!popup) return;
  Popup().window = popup;
  const int display = wxDisplay::GetFromWindow(this);
  const wxRect work = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  const wxPoint click = ClientToScreen(clientPoint);
  const auto [x, y] = PopupOrigin(click.x, popup->GetSize().x, work.GetRight() + 1, ClientToScreen(wxPoint(0, 0)).y,
                                  static_cast<int32_t>(view_->GetHeaderHeight()));
  popup->SetPosition(wxPoint(x, y));
  popup->Show();
  popup->Update();
}

void PrimaveraView::CloseAutoFilterPopup() {
  FilterPopup& popup = Popup();
  if (!popup.window) return;
  wxWindow* window = popup.window;
  popup.window = nullptr;
  window->Destroy();
  Refresh(false);
}

// --- Clipboard and image ---

bool PrimaveraView::CopyToClipboard() {
  // The hosted report views give their own text once they exist.
  if (!view_) return false;
  const std::wstring text = view_->GetClipboardText();
  if (text.empty()) return false;
  if (!wxTheClipboard->Open()) return false;
  wxTheClipboard->Clear();
  const bool stored = wxTheClipboard->SetData(new wxTextDataObject(wxString(text)));
  wxTheClipboard->Close();
  return stored;
}

bool PrimaveraView::SaveFullGanttImage(const std::filesystem::path& folder) {
  if (!view_ || !view_->IsGanttView()) return false;
  const float contentWidth = view_->GetContentWidth();
  const float contentHeight = view_->GetContentHeight();
  if (!(contentWidth >= 1.0F && contentHeight >= 1.0F) || contentWidth > 2e9F || contentHeight > 2e9F) return false;
  const auto width = static_cast<int32_t>(contentWidth);
  const auto height = static_cast<int32_t>(contentHeight);
  std::filesystem::path target = folder;
  if (target.empty()) target = std::filesystem::path(settings::GetUserDataFolder());
  target /= "FullGantt.png";

  view::ViewCanvas& canvas = view_->GetCanvas();
  const int32_t savedHorizontal = canvas.GetHorizontalOffset();
  const int32_t savedVertical = canvas.GetVerticalOffset();
  canvas.SetOffsets(0, 0);
  // Each tile draws the whole chart at offsets 0 with its device origin
  // moved to the tile, so a tile shows exactly its part of the one image.
  const auto render = [&](const ImageTile& tile, std::vector<uint8_t>& rgb) {
    wxBitmap bitmap(tile.width, tile.height, 24);
    if (!bitmap.IsOk()) return false;
    {
      wxMemoryDC dc(bitmap);
      if (!dc.IsOk()) return false;
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      dc.SetDeviceOrigin(-tile.x, -tile.y);
      platform::draw::WxSurface surface(dc, bitmaps_);
      view::ViewCanvas::Pass pass(canvas, surface);
      view_->Draw(FloatRect{0, 0, static_cast<float>(width), static_cast<float>(height)});
    }
    const wxImage image = bitmap.ConvertToImage();
    if (!image.IsOk() || image.GetWidth() != tile.width || image.GetHeight() != tile.height) return false;
    std::memcpy(rgb.data(), image.GetData(), rgb.size());
    return true;
  };
  const bool written = WriteTiledPng(target, width, height, render);
  canvas.SetOffsets(savedHorizontal, savedVertical);
  return written;
}

// --- In-place editing ---

bool PrimaveraView::IsProgressUpdateMode() const {
  return view_ && view_->GetDocument() && editStore_ && editStore_->IsProgressUpdateMode();
}

bool PrimaveraView::EditTableOf(EditTable& table) const {
  if (!view_) return false;
  if (view_->IsActivityTableView()) {
    table = EditTable::kActivity;
    return true;
  }
  if (view_->IsAssignmentTableView() || view_->IsActivityResourcesTableView()) {
    table = EditTable::kAssignment;
    return true;
  }
  return false;
}

namespace {

const FieldDescriptor* FindDescriptor(view::View& v, EditTable table, int32_t fieldId) {
  document::Document* doc = v.GetDocument();
  const FieldCatalog* catalog = doc ? doc->field_catalog.get() : nullptr;
  if (!catalog || fieldId == 0) return nullptr;
  return table == EditTable::kActivity ? catalog->FindActivityField(fieldId) : catalog->FindAssignmentField(fieldId);
}

}  // namespace

bool PrimaveraView::HasOpenEditor() const { return Editor().control != nullptr; }

wxWindow* PrimaveraView::GetOpenEditorControl() { return Editor().control; }

bool PrimaveraView::BeginEditByKey(const EditKey& key) {
  EditTable table;
  if (HasOpenEditor() || !IsProgressUpdateMode() || !EditTableOf(table)) return false;
  CellFocus* focus = CellFocusOf(*view_);
  view::EditableCell cell;
  if (!focus || !view_->GetEditableCell(focus->GetPosition(), cell) || cell.column < 0 || !cell.row) return false;
  const int32_t fieldId = ColumnFieldId(*view_, cell.column);
  const FieldDescriptor* field = FindDescriptor(*view_, table, fieldId);
  if (!field || !KeyStartsEdit(table, field->value_type, field->field_code, key)) return false;
  return CreateCellEditor(fieldId, *cell.row, &key);
}

bool PrimaveraView::BeginEditByDoubleClick(wxPoint point) {
  EditTable table;
  if (HasOpenEditor() || !IsProgressUpdateMode() || !EditTableOf(table)) return false;
  view::EditableCell cell;
  if (!view_->HitTestEditableCell(ToFloatPoint(point), cell) || cell.column < 0 || !cell.row) return false;
  return CreateCellEditor(ColumnFieldId(*view_, cell.column), *cell.row, nullptr);
}

const s_val* PrimaveraView::CurrentValue(view::Row& row, int32_t fieldId, EditTable table) {
  const s_val* changed = nullptr;
  if (editStore_ && table == EditTable::kActivity && row.GetActivity()) {
    changed = editStore_->FindActivityChangeValue(*row.GetActivity(), fieldId);
  } else if (editStore_ && table == EditTable::kAssignment && row.GetAssignment()) {
    changed = editStore_->FindAssignmentChangeValue(*row.GetAssignment(), fieldId);
  }
  return changed ? changed : row.GetValue(fieldId);
}

bool PrimaveraView::CreateCellEditor(int32_t fieldId, view::Row& row, const EditKey* key) {
  EditTable table;
  if (!view_ || !view_->GetDocument() || !EditTableOf(table) || HasOpenEditor()) return false;
  const FieldDescriptor* field = FindDescriptor(*view_, table, fieldId);
  CellFocus* focus = CellFocusOf(*view_);
  if (!field || !focus) return false;
  const EditorKind kind = EditorKindFor(table, field->value_type, field->field_code);
  if (kind == EditorKind::kNone) return false;
  const view::ViewCanvas& canvas = view_->GetCanvas();
  const EditorBounds bounds =
      EditorRectangle(focus->GetCellRect(), canvas.GetHorizontalOffset(), canvas.GetVerticalOffset());
  const wxPoint place(bounds.left, bounds.top);
  const wxSize size(std::max(bounds.Width(), 1), std::max(bounds.Height(), 1));
  const s_val* current = CurrentValue(row, fieldId, table);
  const wxFont font(wxFontInfo(wxSize(0, static_cast<int>(view::ZoomFactor() * 15)))
                        .FaceName(wxString(std::wstring(platform::draw::DeviceFaceName(L"Calibri"))))
                        .Bold());
  const int id = EditorControlId(kind, table);
  OpenEditor editor;
  editor.pane = this;
  editor.kind = kind;

  if (kind == EditorKind::kStatusChoice) {
    wxArrayString items;
    s_activity_status status;
    status.code = s_activity_status::kInProgress;
    items.Add(wxString(status.to_text()));
    status.code = s_activity_status::kCompleted;
    items.Add(wxString(status.to_text()));
    auto* box = new wxComboBox(this, id, items[0], place, size, items, wxCB_READONLY);
    box->SetFont(font);
    box->SetSelection(0);
    editor.control = box;
  } else if (kind == EditorKind::kCodeChoice) {
    wxArrayString items;
    for (const std::wstring& text : ActivityCodeTexts(*view_->GetDocument(), fieldId)) items.Add(wxString(text));
    auto* box = new wxComboBox(this, id, wxEmptyString, place, size, items, wxCB_READONLY);
    box->SetFont(font);
    const wxString shown(current ? current->to_text() : std::wstring());
    int selected = items.empty() ? wxNOT_FOUND : 0;
    for (size_t i = 0; !shown.empty() && i < items.size(); ++i) {
      if (items[i].StartsWith(shown)) {
        selected = static_cast<int>(i);
        break;
      }
    }
    if (selected != wxNOT_FOUND) box->SetSelection(selected);
    editor.control = box;
  } else {
    std::wstring text;
    std::optional<std::wstring> typed;
    if (kind == EditorKind::kDate) {
      int64_t t = current ? current->as_time() : 0;
      if (!current || current->is_null) {
        int32_t planned = 0;
        if (fieldId == kActualStart) planned = kPlannedStart;
        if (fieldId == kAssignmentActualStart) planned = kAssignmentPlannedStart;
        if (fieldId == kActualFinish) planned = kPlannedFinish;
        if (fieldId == kAssignmentActualFinish) planned = kAssignmentPlannedFinish;
        const s_val* plannedValue = planned ? row.GetValue(planned) : nullptr;
        t = plannedValue && !plannedValue->is_null ? plannedValue->as_time() : s_date::make_now().as_time();
      }
      s_date shown(t);
      text = shown.to_text();
      // The date settings' own form, which the toolkit's date picker cannot
      // show; an Actual Finish may not precede the Actual Start, and a
      // completed activity's Actual Start may not follow its Actual Finish.
      if (table == EditTable::kActivity && row.GetActivity() && editStore_) {
        if (fieldId == kActualFinish) {
          const s_val* start = CurrentValue(row, kActualStart, table);
          editor.earliest = start ? start->as_time() : 0;
        } else if (fieldId == kActualStart &&
                   editStore_->GetActivityStatus(*row.GetActivity()) == s_activity_status::kCompleted) {
          const s_val* finish = CurrentValue(row, kActualFinish, table);
          editor.latest = finish ? finish->as_time() : 0;
        }
      }
    } else {
      if (key) typed = KeyInitialText(kind, *key);
      text = typed ? *typed : EditorValueText(kind, current ? *current : *s_val::get_null_value());
    }
    auto* edit = new wxTextCtrl(this, id, wxString(text), place, size, wxTE_PROCESS_ENTER | wxBORDER_SIMPLE);
    edit->SetFont(font);
    if (const wchar_t* accepted = AcceptedCharacters(kind); *accepted) {
      wxTextValidator validator(wxFILTER_INCLUDE_CHAR_LIST);
      validator.SetCharIncludes(wxString(accepted));
      edit->SetValidator(validator);
    }
    if (typed) {
      edit->SetInsertionPoint(1);
    } else {
      edit->SelectAll();
    }
    editor.control = edit;
  }
  Editor() = editor;
  editor.control->Bind(wxEVT_KEY_DOWN, &PrimaveraView::OnEditorKey, this);
  editor.control->SetFocus();
  if (kind == EditorKind::kStatusChoice || kind == EditorKind::kCodeChoice) {
    wxWeakRef<wxWindow> box(editor.control);
    CallAfter([box] {
      if (box) static_cast<wxComboBox*>(box.get())->Popup();
    });
  }
  return true;
}

void PrimaveraView::OnEditorKey(wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  const EditorKind kind = Editor().kind;
  if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER) {
    EndCellEdit(EndKey::kEnter);
  } else if (code == WXK_ESCAPE) {
    EndCellEdit(EndKey::kDiscard);
  } else if ((code == WXK_UP || code == WXK_DOWN) && IsEditControl(kind)) {
    EndCellEdit(EndKey::kUpDown);
    HandleNavigationKey(code == WXK_UP ? NavigationKey::kUp : NavigationKey::kDown);
  } else {
    event.Skip();
  }
}

void PrimaveraView::EndCellEdit(EndKey key) {
  OpenEditor& editor = Editor();
  if (!editor.control || editor.pane != this) {
    // Another pane's editor ends in its own pane, its value going to the
    // cell it was opened over.
    if (editor.control && editor.pane) editor.pane->EndCellEdit(key);
    return;
  }
  const bool commit = key == EndKey::kEnter || (key == EndKey::kUpDown && IsEditControl(editor.kind));
  if (commit) CommitCellEdit();
  wxWindow* control = editor.control;
  editor = OpenEditor{};
  // The control may be the one whose key handler is running: it goes once
  // that handler has returned.
  control->Hide();
  wxWeakRef<wxWindow> gone(control);
  CallAfter([gone] {
    if (gone) gone->Destroy();
  });
  if (!IsBeingDeleted()) {
    SetFocus();
    Refresh(false);
  }
}

bool PrimaveraView::CommitCellEdit() {
  EditTable table;
  const OpenEditor& editor = Editor();
  if (!editor.control || !IsProgressUpdateMode() || !EditTableOf(table)) return false;
  CellFocus* focus = CellFocusOf(*view_);
  if (!focus) return false;
  const int32_t fieldId = focus->GetColumnFieldId();
  view::Row* row = focus->GetRow();
  const FieldDescriptor* field = FindDescriptor(*view_, table, fieldId);
  if (!row || !field || EditorKindFor(table, field->value_type, field->field_code) != editor.kind) return false;
  model::ActivityRecord* activity = row->GetActivity();
  if (table == EditTable::kActivity ? !activity : !row->GetAssignment()) return false;

  EditOutcome outcome;
  if (editor.kind == EditorKind::kStatusChoice) {
    auto* box = static_cast<wxComboBox*>(editor.control);
    // The box offers In Progress and Completed, in this order.
    const int selection = box->GetSelection();
    if (selection != 0 && selection != 1) return false;
    const int32_t chosen = selection == 0 ? s_activity_status::kInProgress : s_activity_status::kCompleted;
    const int32_t effective = editStore_->GetActivityStatus(*activity);
    outcome.stores = ActivityStatusStores(fieldId, chosen, effective, *activity->GetFieldValue(kStart),
                                          *activity->GetFieldValue(kFinish));
  } else if (editor.kind == EditorKind::kCodeChoice) {
    const auto* box = static_cast<wxComboBox*>(editor.control);
    outcome.stores.push_back({fieldId, make_value<s_string>(box->GetStringSelection().ToStdWstring())});
  } else {
    const std::wstring text = static_cast<wxTextCtrl*>(editor.control)->GetValue().ToStdWstring();
    if (editor.kind == EditorKind::kDate) {
      outcome = ReadEditedDate(fieldId, text, editor.earliest, editor.latest);
      if (!outcome.Refused() && table == EditTable::kActivity) {
        outcome.stores = ActivityDateStores(fieldId, outcome.stores.front().value->as_time(),
                                            editStore_->GetActivityStatus(*activity),
                                            *activity->GetFieldValue(kStart));
      }
    } else {
      outcome = ReadEditedText(editor.kind, fieldId, text, *row->GetValue(fieldId));
      if (!outcome.Refused() && editor.kind == EditorKind::kPercent && table == EditTable::kActivity) {
        outcome.stores = ActivityPercentStores(fieldId, outcome.stores.front().value->as_int(),
                                               activity->status_code.code, activity->complete_pct_type.code);
      }
    }
  }
  if (outcome.Refused()) {
    Report(outcome.refusal);
    return false;
  }
  StoreAll(*row, table, outcome.stores);
  return true;
}

void PrimaveraView::StoreAll(view::Row& row, EditTable table, FieldStores& stores) {
  for (const FieldStore& store : stores) {
    if (table == EditTable::kActivity) {
      editStore_->SetActivityValue(*row.GetActivity(), store.field, *store.value);
    } else {
      editStore_->SetAssignmentValue(*row.GetAssignment(), store.field, *store.value);
    }
  }
}

void PrimaveraView::RevertCellEdit() {
  EditTable table;
  if (!IsProgressUpdateMode() || !EditTableOf(table)) return;
  CellFocus* focus = CellFocusOf(*view_);
  view::Row* row = focus ? focus->GetRow() : nullptr;
  const int32_t fieldId = focus ? focus->GetColumnFieldId() : 0;
  if (!row || !FindDescriptor(*view_, table, fieldId)) return;
  if (table == EditTable::kActivity && row->GetActivity()) {
    editStore_->RemoveActivityEditedValue(*row->GetActivity(), fieldId);
  } else if (table == EditTable::kAssignment && row->GetAssignment()) {
    editStore_->RemoveAssignmentEditedValue(*row->GetAssignment(), fieldId);
  }
  RedrawNow();
}

void PrimaveraView::PasteIntoCells(const std::wstring& text) {
  EditTable table;
  if (!IsProgressUpdateMode() || !EditTableOf(table)) return;
  CellFocus* focus = CellFocusOf(*view_);
  const int32_t fieldId = focus ? focus->GetColumnFieldId() : 0;
  const FieldDescriptor* field = FindDescriptor(*view_, table, fieldId);
  if (!field) return;
  const EditorKind kind = EditorKindFor(table, field->value_type, field->field_code);
  std::vector<view::Row*> targets = focus->GetSelectedRows();
  targets.push_back(focus->GetRow());
  for (view::Row* row : targets) {
    if (!row || (table == EditTable::kActivity ? !row->GetActivity() : !row->GetAssignment())) continue;
    if (table == EditTable::kActivity ? !editStore_->IsActivityFieldEditable(field->field_id)
                                      : !editStore_->IsAssignmentFieldEditable(field->field_id)) {
      continue;
    }
    EditOutcome outcome;
    if (kind == EditorKind::kDate) {
      outcome = ReadEditedDate(fieldId, text, 0, 0);
      if (!outcome.Refused() && table == EditTable::kActivity) {
        model::ActivityRecord& activity = *row->GetActivity();
        outcome.stores = ActivityDateStores(fieldId, outcome.stores.front().value->as_time(),
                                            editStore_->GetActivityStatus(activity), *activity.GetFieldValue(kStart));
      }
    } else if (kind == EditorKind::kCodeChoice) {
      const auto texts = ActivityCodeTexts(*view_->GetDocument(), fieldId);
      if (std::find(texts.begin(), texts.end(), text) == texts.end()) {
        outcome.refusal = L"\"" + text + L"\" is no value of this code.";
      } else {
        outcome.stores.push_back({fieldId, make_value<s_string>(text)});
      }
    } else if (IsEditControl(kind)) {
      outcome = ReadEditedText(kind, fieldId, text, *row->GetValue(fieldId));
      if (!outcome.Refused() && kind == EditorKind::kPercent && table == EditTable::kActivity) {
        model::ActivityRecord& activity = *row->GetActivity();
        outcome.stores = ActivityPercentStores(fieldId, outcome.stores.front().value->as_int(),
                                               activity.status_code.code, activity.complete_pct_type.code);
      }
    } else {
      continue;
    }
    if (outcome.Refused()) {
      // Rows already done keep their new values.
      Report(L"The pasted text does not fit this column: " + outcome.refusal);
      break;
    }
    StoreAll(*row, table, outcome.stores);
  }
  Refresh(false);
}

void PrimaveraView::Report(const std::wstring& message) {
  if (reporter_) {
    reporter_(message);
  } else {
    wxMessageBox(wxString(message), wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(), wxOK | wxICON_WARNING,
                 this);
  }
}

}  // namespace primavera::app
