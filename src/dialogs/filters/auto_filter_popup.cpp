/*
 * Shows a column's values with check boxes, hands the user's actions to the model and has the pane
 * end the popup. The list stores no ticks of its own: it asks the model as it draws a line, so a
 * change takes a model call followed by a redraw. OK and Clear change the model first, then the
 * pane and its frame, and close last. Buttons, window close and loss of focus meet in Close, which
 * lets just the first request through.
 */
#include "dialogs/filters/auto_filter_popup.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/dcbuffer.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "app/pane/primavera_view.h"
#include "uikit/dialog_kit.h"
#include "views/tables/view.h"

namespace primavera::dialogs {

namespace {

// The values as a virtual list: the model answers for every line.
class ValueList final : public wxListCtrl {
 public:
  ValueList(wxWindow* parent, const AutoFilterModel& model, wxSize size)
      : wxListCtrl(parent, 1319, wxDefaultPosition, size,
                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxBORDER_NONE),
        model_(model) {
    EnableCheckBoxes(true);
    AppendColumn(wxString());
    // The count is set once, and RefreshList only redraws lines, so the model's item list must
    // keep its length while the popup is open.
    SetItemCount(static_cast<long>(model.Items().size()));
  }
  wxString OnGetItemText(long item, long /*column*/) const override {
    const std::wstring& text = model_.Items()[static_cast<size_t>(item)].text;
    if (item == 0) return wxString(uikit::NumberedString(kStrSelectAll));
    return text.empty() ? wxString(uikit::NumberedString(kStrBlanks)) : wxString(text);
  }
  bool OnGetItemIsChecked(long item) const override { return model_.Items()[static_cast<size_t>(item)].ticked; }

 private:
  const AutoFilterModel& model_;
};

}  // namespace

AutoFilterPopup::AutoFilterPopup(app::PrimaveraView& pane, view::View& table, int32_t field_id)
    : wxDialog(&pane, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxFRAME_NO_TASKBAR),
      pane_(pane),
      model_(table, field_id) {
  SetBackgroundColour(*wxWHITE);
  auto* top = new wxBoxSizer(wxVERTICAL);
  clear_ = new wxPanel(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(240, 23)));
  // wxAutoBufferedPaintDC needs this style, under which the paint handler must fill the whole
  // background itself.
  clear_->SetBackgroundStyle(wxBG_STYLE_PAINT);
  clear_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintClearItem(*clear_); });
  clear_->Bind(wxEVT_MOTION, [this](wxMouseEvent&) {
    if (!hot_) {
      hot_ = true;
      clear_->Refresh();
    }
  });
  clear_->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) {
    hot_ = false;
    clear_->Refresh();
  });
  clear_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { PressClear(); });
  top->Add(clear_, wxSizerFlags().Expand());
  list_ = new ValueList(this, model_, FromDIP(wxSize(240, 260)));
  list_->SetColumnWidth(0, FromDIP(220));
  // One handler serves both events: it ignores which of them came and leaves the new tick to the
  // model.
  auto toggled = [this](wxListEvent& event) {
    // The Shift key as it is at this click, never as a key event left it.
    ClickItem(static_cast<size_t>(event.GetIndex()), wxGetMouseState().ShiftDown());
  };
  list_->Bind(wxEVT_LIST_ITEM_CHECKED, toggled);
  list_->Bind(wxEVT_LIST_ITEM_UNCHECKED, toggled);
  top->Add(list_, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, FromDIP(4)));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  ok_ = new wxButton(this, wxID_OK, uikit::StandardButtonLabel(wxID_OK));
  buttons->Add(ok_, wxSizerFlags().Border(wxRIGHT, FromDIP(4)));
  buttons->Add(new wxButton(this, wxID_CANCEL, uikit::StandardButtonLabel(wxID_CANCEL)));
  top->Add(buttons, wxSizerFlags().Right().Border(wxALL, FromDIP(4)));
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressOk(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressCancel(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { PressCancel(); });
  // CallAfter lets this event finish before the popup goes. The closing_ test keeps the popup's
  // own closing, which can deactivate it too, from queueing another cancel.
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    // Focus elsewhere closes the drop-down as Cancel does.
    if (!event.GetActive() && !closing_) CallAfter([this] { PressCancel(); });
    event.Skip();
  });
}

void AutoFilterPopup::PaintClearItem(wxPanel& panel) {
  wxAutoBufferedPaintDC dc(&panel);
  const wxSize size = panel.GetClientSize();
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  const bool enabled = model_.IsClearEnabled();
  if (hot_ && enabled) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(197, 197, 197)));
    dc.DrawRectangle(1, 0, size.x - 6, size.y);
  }
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxColour(226, 228, 231)));
  dc.DrawRectangle(FromDIP(25), 1, std::max(1, FromDIP(1)), size.y - 2);
  dc.SetTextForeground(enabled ? *wxBLACK : wxColour(150, 150, 150));
  const wxString text = wxString(uikit::NumberedString(kStrClearFilterFrom) + model_.FieldTitle());
  // The text starts past the separator and stops 2 DIP short of the right edge: at 96 DPI an item
  // 240 pixels wide leaves 240 - 34 = 206 for it, from 32 to 238.
  const wxRect area(FromDIP(32), 0, size.x - FromDIP(34), size.y);
  // A text longer than the item ends in "…"; the whole text is its tip.
  drawn_clear_text_ = uikit::FitWithEllipsis(text, dc, area.width);
  clear_room_ = area.width;
  // Worked out at each paint, but set only when it differs, so repaints do not keep replacing the
  // same tip.
  const wxString tip = drawn_clear_text_ == text ? wxString() : text;
  if (panel.GetToolTipText() != tip) panel.SetToolTip(tip);
  dc.DrawLabel(drawn_clear_text_, area, wxALIGN_LEFT | wxALIGN_CENTRE_VERTICAL);
}

void AutoFilterPopup::RefreshList() {
  list_->RefreshItems(0, static_cast<long>(model_.Items().size()) - 1);
  ok_->Enable(model_.IsOkEnabled());
}

void AutoFilterPopup::ClickItem(size_t item, bool shift) {
  model_.ClickCheck(item, shift);
  RefreshList();
}

// closing_ is set before the pane is called, because ending the popup can raise another activation
// event. Callers must not use the popup after this, as the pane may have let it go.
void AutoFilterPopup::Close() {
  if (closing_) return;
  closing_ = true;
  // The pane forgets the drop-down and repaints when it goes.
  pane_.CloseAutoFilterPopup();
}

void AutoFilterPopup::PressOk() {
  wxBusyCursor busy;
  model_.Accept();
  pane_.ShowFirstRow();
  // The frame is found from the pane, since the popup is a top-level window itself.
  if (wxWindow* frame = wxGetTopLevelParent(&pane_)) frame->Refresh();
  Close();
}

void AutoFilterPopup::PressCancel() { Close(); }

void AutoFilterPopup::PressClear() {
  wxBusyCursor busy;
  model_.Clear();
  pane_.ShowFirstRow();
  if (wxWindow* frame = wxGetTopLevelParent(&pane_)) frame->Refresh();
  Close();
}

}  // namespace primavera::dialogs
