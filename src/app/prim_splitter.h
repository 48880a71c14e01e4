#pragma once
// A splitter of two panes whose second pane (column 1 or row 1) can be
// hidden and shown again. A hidden pane keeps its window and its size; the
// bars can always be dragged.

#include <wx/splitter.h>

class CPrimSplitterWnd : public wxSplitterWindow {
 public:
  enum class Split { kColumns, kRows };

  CPrimSplitterWnd(wxWindow* parent, wxWindowID id, Split split);

  // The two panes; `first_size` is the width of column 0 (or the height of
  // row 0), `second_size` when >= 0 the size of the second instead, taken
  // from the far edge once the splitter has its size.
  void SetPanes(wxWindow* first, wxWindow* second, int first_size, int second_size = -1);

  // 2 when both panes are shown, 1 when the second is hidden.
  int GetColumnCount() const { return IsSplit() ? 2 : 1; }
  int GetRowCount() const { return IsSplit() ? 2 : 1; }
  void HideColumn() { HideSecond(); }
  void ShowColumn() { ShowSecond(); }
  void HideRow() { HideSecond(); }
  void ShowRow() { ShowSecond(); }

  // The size of the first pane along the split; sets it and lays out.
  int GetFirstSize() const;
  void SetFirstSize(int size);
  // The second pane's size along the split (0 while hidden).
  int GetSecondSize() const;
  void SetSecondSize(int size);

  // Column or row index hidden, or -1.
  int hidden_index() const { return hidden_ == nullptr ? -1 : 1; }

  void OnInternalIdle() override;

 private:
  // A second pane of no size is hidden while it has none: the toolkit does
  // not lay out a window of no size, which would stay where it was, over
  // the first pane, blank, and paint that pane again with its own paints.
  void HideSecondWithoutSize();
  void HideSecond();
  void ShowSecond();
  void OnSize(wxSizeEvent& event);
  int Extent() const;

  Split split_;
  wxWindow* first_ = nullptr;
  wxWindow* second_ = nullptr;
  wxWindow* hidden_ = nullptr;
  int saved_first_ = 0;
  // A second-pane size waiting for the splitter's first real size.
  int pending_second_ = -1;
  // The second pane is hidden for having no size.
  bool collapsed_ = false;
};
