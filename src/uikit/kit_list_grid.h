#pragma once
// A read-only list of any length: columns under a header and rows whose
// texts are asked for only when a row comes into view. Opening a list of
// 100,000 items costs what one screen of it costs; nothing is copied into
// the grid. For lists the user only reads (the DCMA 14 failing items); the
// editable lists of the dialogs are KitGrid.
//
// The text source must outlive the grid or be replaced before it goes.
// Threads: UI thread only.

#include <wx/grid.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "uikit/kit_grid.h"

namespace primavera::uikit {

// The text of a cell, by row and column.
using ListText = std::function<std::wstring(size_t row, size_t column)>;

class KitListGrid : public wxGrid, public KitColumnSizing {
 public:
  explicit KitListGrid(wxWindow* parent, wxWindowID id = 111, wxSize size = wxDefaultSize);

  void SetColumns(const std::vector<KitColumn>& columns, bool show_header);
  // Replaces the rows: `count` of them, their texts from `text`.
  void SetRows(size_t count, ListText text);
  size_t GetListRowCount() const;
  std::wstring GetListCellText(size_t row, size_t column) const;

 private:
  class Table;
  Table* table_ = nullptr;  // owned by the grid
};

}  // namespace primavera::uikit
