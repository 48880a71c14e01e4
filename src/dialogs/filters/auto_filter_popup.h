#pragma once
// The column auto-filter drop-down under a table header: the clear item at
// the top, the column's values with check boxes (a virtual list, so a
// column of a hundred thousand values opens at once), OK and Cancel. A thin
// window over AutoFilterModel; losing the focus closes it like Cancel.

#include <wx/dialog.h>
#include <wx/string.h>

#include <memory>

#include "dialogs/model/auto_filter_model.h"

class wxButton;
class wxListCtrl;
class wxPanel;

namespace primavera::app {
class PrimaveraView;
}

namespace primavera::dialogs {

class AutoFilterPopup final : public wxDialog {
 public:
  AutoFilterPopup(app::PrimaveraView& pane, view::View& table, int32_t field_id);

  const AutoFilterModel& Model() const { return model_; }
  wxListCtrl* List() const { return list_; }
  // What the hands do: a click on an item's check box, OK, Cancel, the
  // clear item. The last three close the drop-down.
  void ClickItem(size_t item, bool shift);
  void PressOk();
  void PressCancel();
  void PressClear();
  // The clear item as it was last painted: its text, cut with "…" when the
  // whole one is wider than the item, and the width it had for it.
  const wxString& DrawnClearText() const { return drawn_clear_text_; }
  int ClearTextRoom() const { return clear_room_; }
  wxPanel* ClearItem() const { return clear_; }

 private:
  void Close();
  void RefreshList();
  void PaintClearItem(wxPanel& panel);

  app::PrimaveraView& pane_;
  AutoFilterModel model_;
  wxPanel* clear_ = nullptr;
  wxListCtrl* list_ = nullptr;
  wxButton* ok_ = nullptr;
  wxString drawn_clear_text_;
  int clear_room_ = 0;
  bool hot_ = false;
  bool closing_ = false;
};

}  // namespace primavera::dialogs
