/*
 * Splits the window between two panes and takes the second one away in two separate ways. A
 * request to hide it unsplits the window and remembers the pane and the sash position; a size of
 * zero leaves the split in place and just hides the pane. SetPanes comes first, since the other
 * methods work on the panes it stores.
 */
#include "app/prim_splitter.h"

#include <algorithm>

CPrimSplitterWnd::CPrimSplitterWnd(wxWindow* parent, wxWindowID id, Split split)
    : wxSplitterWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_3DSASH | wxSP_NOBORDER),
      split_(split) {
  SetMinimumPaneSize(0);
  Bind(wxEVT_SIZE, &CPrimSplitterWnd::OnSize, this);
}

int CPrimSplitterWnd::Extent() const {
  const wxSize size = GetClientSize();
  return split_ == Split::kColumns ? size.x : size.y;
}

void CPrimSplitterWnd::SetPanes(wxWindow* first, wxWindow* second, int first_size, int second_size) {
  first_ = first;
  second_ = second;
  // Column 0 keeps its width when the frame grows; a bottom row of a given
  // height keeps its height.
  SetSashGravity(second_size >= 0 ? 1.0 : 0.0);
  if (split_ == Split::kColumns)
    SplitVertically(first, second, first_size);
  else
    SplitHorizontally(first, second, first_size);
  if (second_size >= 0) SetSecondSize(second_size);
}

int CPrimSplitterWnd::GetFirstSize() const { return IsSplit() ? GetSashPosition() : Extent(); }

// While the second pane is hidden on request the size is kept in saved_first_, and ShowSecond
// splits at it.
void CPrimSplitterWnd::SetFirstSize(int size) {
  if (IsSplit()) {
    SetSashPosition(std::max(0, size));
    // Applies the new sash position at once, so the check that follows measures the pane's new
    // size.
    UpdateSize();
    HideSecondWithoutSize();
  } else {
    saved_first_ = size;
  }
}

// collapsed_ marks a pane hidden here, so a pane hidden for another reason is not shown again.
void CPrimSplitterWnd::HideSecondWithoutSize() {
  if (!IsSplit() || second_ == nullptr) return;
  const bool empty = GetSecondSize() <= 0;
  if (empty && second_->IsShown()) {
    second_->Hide();
    collapsed_ = true;
  } else if (!empty && collapsed_) {
    collapsed_ = false;
    second_->Show();
  }
}

void CPrimSplitterWnd::OnInternalIdle() {
  wxSplitterWindow::OnInternalIdle();
  // After a drag or a resize of the frame.
  HideSecondWithoutSize();
}

int CPrimSplitterWnd::GetSecondSize() const {
  if (!IsSplit() || second_ == nullptr) return 0;
  const wxSize size = second_->GetSize();
  return split_ == Split::kColumns ? size.x : size.y;
}

void CPrimSplitterWnd::SetSecondSize(int size) {
  const int extent = Extent();
  if (extent <= GetSashSize()) {
    pending_second_ = size;
    return;
  }
  pending_second_ = -1;
  // With an extent of 500, a sash of 5 and a size of 100, the first pane gets 395.
  SetFirstSize(extent - GetSashSize() - std::max(0, size));
}

void CPrimSplitterWnd::OnSize(wxSizeEvent& event) {
  event.Skip();
  if (pending_second_ >= 0 && Extent() > GetSashSize()) {
    const int wanted = pending_second_;
    // The base lays the panes out first; the sash goes after it.
    CallAfter([this, wanted] { SetSecondSize(wanted); });
    pending_second_ = -1;
  }
}

void CPrimSplitterWnd::HideSecond() {
  if (!IsSplit() || second_ == nullptr) return;
  // Read before Unsplit, after which there is no sash position to keep.
  saved_first_ = GetSashPosition();
  hidden_ = second_;
  collapsed_ = false;
  // Keyboard focus moves to the pane that stays.
  if (wxWindow* focus = wxWindow::FindFocus(); focus != nullptr && (focus == second_ || second_->IsDescendant(focus)))
    first_->SetFocus();
  Unsplit(second_);
}

void CPrimSplitterWnd::ShowSecond() {
  if (IsSplit() || hidden_ == nullptr) return;
  hidden_->Show();
  if (split_ == Split::kColumns)
    SplitVertically(first_, hidden_, saved_first_);
  else
    SplitHorizontally(first_, hidden_, saved_first_);
  hidden_ = nullptr;
  HideSecondWithoutSize();
}
