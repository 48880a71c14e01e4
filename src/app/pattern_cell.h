#pragma once
// The fill-pattern cell of the stacked-histogram series grid and its
// drop-down: the cell paints a swatch of the series' current fill, the
// drop-down lists the ten patterns as swatches, and picking one writes its
// hatch style straight into the series and repaints the grid.

#include <wx/grid.h>
#include <wx/odcombo.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/draw/surface.h"

namespace primavera::view {
struct StackedFilter;
}

namespace primavera::app {

// The swatch rectangle of a cell: inset by trunc(10 x scale) pixels left and
// right and trunc(3 x scale) at the top and bottom.
platform::draw::DeviceRect PatternSwatchRect(const platform::draw::DeviceRect& cell, float dpi_scale);

// Paints the swatch of `style` into the cell (its background already
// filled): black on white hatching, or solid black for the solid fill, with
// a grey outline. `value` is the cell's text; an empty, unreadable or
// negative value, or no pattern names, leaves the cell without a swatch.
void DrawPatternCell(platform::draw::Surface& surface, const platform::draw::DeviceRect& cell,
                     const std::wstring& value, int style, bool have_names, float dpi_scale);

// One entry of the drop-down: the whole rectangle in the entry's pattern on
// the entry's background, outlined in black when there are names.
void DrawPatternEntry(platform::draw::Surface& surface, const platform::draw::DeviceRect& entry, int index,
                      bool selected, bool have_names);

// The owner-drawn list of the ten patterns (entries "0" to "9").
class CPatternCombo : public wxOwnerDrawnComboBox {
 public:
  using Picked = std::function<void()>;
  CPatternCombo(wxWindow* parent, wxWindowID id, view::StackedFilter* series, std::vector<std::wstring> names,
                Picked picked);

  static constexpr int kMargin = 2;

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  wxCoord OnMeasureItem(size_t item) const override;
  wxCoord OnMeasureItemWidth(size_t item) const override;

 private:
  void OnSelectionChanged(wxCommandEvent& event);

  view::StackedFilter* series_;
  std::vector<std::wstring> names_;
  Picked picked_;
};

// Grid cell of a series' pattern: the renderer paints the series' current
// style; the editor is the pattern drop-down.
class PatternGridItem : public wxGridCellRenderer {
 public:
  PatternGridItem(view::StackedFilter* series, std::vector<std::wstring> names);
  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col, bool selected) override;
  wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
  wxGridCellRenderer* Clone() const override { return new PatternGridItem(series_, names_); }

 private:
  view::StackedFilter* series_;
  std::vector<std::wstring> names_;
};

class PatternCellEditor : public wxGridCellEditor {
 public:
  PatternCellEditor(view::StackedFilter* series, std::vector<std::wstring> names);
  void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* handler) override;
  void BeginEdit(int row, int col, wxGrid* grid) override;
  bool EndEdit(int row, int col, const wxGrid* grid, const wxString& old_value, wxString* new_value) override;
  void ApplyEdit(int row, int col, wxGrid* grid) override;
  void Reset() override;
  wxString GetValue() const override;
  wxGridCellEditor* Clone() const override { return new PatternCellEditor(series_, names_); }

 private:
  CPatternCombo* Combo() const { return static_cast<CPatternCombo*>(m_control); }
  view::StackedFilter* series_;
  std::vector<std::wstring> names_;
  wxGrid* grid_ = nullptr;
  wxString value_;
};

}  // namespace primavera::app
