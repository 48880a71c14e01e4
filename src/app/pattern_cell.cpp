/*
 * Draws fill-pattern swatches in a grid cell and in a drop-down list, and lets the user pick one.
 * The series holds the pattern as a hatch style, while the list position and the cell text are
 * pattern indexes, so values are converted between the two. A pick goes into the series at once
 * and the grid repaints from there; the cell text follows only when the edit ends. The series is
 * shared by pointer between renderer, editor and list, and may be null. For the drawing it matters
 * only whether there are names, not what they say.
 */
#include "app/pattern_cell.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "viewmodel/pattern_styles.h"
#include "platform/draw/drawing_records.h"
#include "platform/draw/wx/wx_surface.h"
#include "platform/utf8.h"
#include "settings/data_folders.h"
#include "viewmodel/layout_settings.h"

namespace primavera::app {
namespace {

using platform::draw::DevicePoint;
using platform::draw::DeviceRect;
using platform::draw::Pen;
using platform::draw::Surface;
using view::HatchStyleToPatternIndex;
using view::kPatternCount;
using view::kSolidHatchStyle;
using view::PatternIndexToHatchStyle;

constexpr RgbaColour kBlack{0, 0, 0, 255};
constexpr RgbaColour kWhite{255, 255, 255, 255};

// The solid style ignores `back`, so a selected solid entry shows no selection colour inside its
// fill.
void FillPattern(Surface& surface, const DeviceRect& rect, int style, RgbaColour back) {
  if (style == kSolidHatchStyle)
    surface.FillRect(rect, kBlack);
  else
    surface.FillRectHatched(rect, back, kBlack, style);
}

// The outline (left - 1, top - 1, width + 1, height + 2) of a filled
// rectangle, from its bottom-left corner round and back.
void Outline(Surface& surface, const DeviceRect& fill, RgbaColour colour) {
  // A fill from (10, 10) to (30, 20) gets its lines at left 9, top 9, right 30 and bottom 21.
  const int left = fill.left - 1;
  const int top = fill.top - 1;
  const int right = left + fill.Width() + 1;
  const int bottom = top + fill.Height() + 2;
  const DevicePoint corners[] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}, {left, bottom}};
  surface.DrawPolyline(corners, Pen{colour, 1});
}

DeviceRect FromWx(const wxRect& rect) { return {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height}; }

}  // namespace

// The insets are cut to whole pixels: at scale 1.25 they are 12 across and 3 down. A 60 x 20 cell
// at scale 1 leaves 40 x 14.
DeviceRect PatternSwatchRect(const DeviceRect& cell, float dpi_scale) {
  const int across = static_cast<int>(std::trunc(10.0F * dpi_scale));
  const int down = static_cast<int>(std::trunc(3.0F * dpi_scale));
  return {cell.left + across, cell.top + down, cell.right - across, cell.bottom - down};
}

// The cell text only decides whether a swatch is drawn; its look comes from `style`. Text that is
// empty or doesn't start with a number of zero or more draws nothing.
void DrawPatternCell(Surface& surface, const DeviceRect& cell, const std::wstring& value, int style, bool have_names,
                     float dpi_scale) {
  const DeviceRect inner = PatternSwatchRect(cell, dpi_scale);
  if (value.empty() || !have_names) return;
  const std::string digits = ::platform::WideToUtf8(value);
  // A failed parse leaves the index as it was, so -1 stands for text without a usable number.
  int index = -1;
  std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (index < 0) return;
  // For a 60 x 20 cell at the origin and scale 1 the inner rectangle is (10, 3) to (50, 17) and
  // the fill (10, 3) to (48, 18).
  const DeviceRect fill{inner.left, inner.top, inner.left + inner.Width() - 2, inner.top + inner.Height() + 1};
  FillPattern(surface, fill, style, kWhite);
  Outline(surface, fill, ColourGrey50());
}

// The background is painted before the index is checked, so an entry without a pattern is still
// cleared and shows its selection.
void DrawPatternEntry(Surface& surface, const DeviceRect& entry, int index, bool selected, bool have_names) {
  const RgbaColour back = selected ? ColourSelectionBlue() : kWhite;
  surface.FillRect(entry, back);
  if (index < 0) return;
  FillPattern(surface, entry, PatternIndexToHatchStyle(static_cast<uint32_t>(index)), back);
  if (have_names) Outline(surface, entry, kBlack);
}

CPatternCombo::CPatternCombo(wxWindow* parent, wxWindowID id, view::StackedFilter* series,
                             std::vector<std::wstring> names, Picked picked)
    : wxOwnerDrawnComboBox(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY),
      series_(series),
      names_(std::move(names)),
      picked_(std::move(picked)) {
  // Items are added in index order, so an item's position is its pattern index; the selection
  // handler and the editor rely on that.
  for (int i = 0; i < kPatternCount; ++i) Append(wxString::Format("%d", i));
  SetPopupMaxHeight(400);
  Bind(wxEVT_COMBOBOX, &CPatternCombo::OnSelectionChanged, this);
}

void CPatternCombo::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
  platform::draw::WxSurface surface(dc, nullptr);
  const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0;
  // The rectangle shrinks by one pixel because the outline's left and top lines lie one pixel
  // outside the fill.
  DrawPatternEntry(surface, FromWx(wxRect(rect).Deflate(1)), item, selected, !names_.empty());
}

wxCoord CPatternCombo::OnMeasureItem(size_t /*item*/) const {
  const int text_height = names_.empty() ? 0 : GetCharHeight();
  return std::max(2 * kMargin + 10, text_height);
}

wxCoord CPatternCombo::OnMeasureItemWidth(size_t /*item*/) const {
  int widest = 0;
  if (!names_.empty()) {
    for (const std::wstring& name : names_) widest = std::max(widest, GetTextExtent(wxString(name)).x);
    widest += kMargin;
  }
  return widest + 3 * kMargin + 20;
}

// The series is updated before the callback runs, since the callback repaints the grid and the
// renderer reads the pattern from the series. No selection counts as solid. Skipping the event
// lets further handlers see it too.
void CPatternCombo::OnSelectionChanged(wxCommandEvent& event) {
  const int selection = GetSelection();
  if (series_ != nullptr)
    series_->pattern =
        selection == wxNOT_FOUND ? kSolidHatchStyle : PatternIndexToHatchStyle(static_cast<uint32_t>(selection));
  if (picked_) picked_();
  event.Skip();
}

PatternGridItem::PatternGridItem(view::StackedFilter* series, std::vector<std::wstring> names)
    : series_(series), names_(std::move(names)) {}

void PatternGridItem::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
                           bool selected) {
  // The base class paints the cell background first; after the swatch it would wipe it out.
  wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, selected);
  if (series_ == nullptr) return;
  platform::draw::WxSurface surface(dc, nullptr);
  DrawPatternCell(surface, FromWx(rect), grid.GetCellValue(row, col).ToStdWstring(), series_->pattern, !names_.empty(),
                  settings::GetDpiScale());
}

wxSize PatternGridItem::GetBestSize(wxGrid& /*grid*/, wxGridCellAttr& /*attr*/, wxDC& /*dc*/, int /*row*/,
                                    int /*col*/) {
  return {60, 20};
}

PatternCellEditor::PatternCellEditor(view::StackedFilter* series, std::vector<std::wstring> names)
    : series_(series), names_(std::move(names)) {}

void PatternCellEditor::Create(wxWindow* parent, wxWindowID /*id*/, wxEvtHandler* handler) {
  // Control id 3, as the pattern list always had.
  m_control = new CPatternCombo(parent, 3, series_, names_, [this] {
    // The new swatch shows before the list closes.
    if (grid_ != nullptr) {
      // Refresh only marks the window as dirty; Update makes it paint now.
      grid_->GetGridWindow()->Refresh();
      grid_->GetGridWindow()->Update();
    }
  });
  // The base class attaches the grid's event handler to the control, so the control must exist by
  // this point.
  wxGridCellEditor::Create(parent, 3, handler);
}

// The list opens on the series' current pattern, not on the cell text; without a series it opens
// on the last entry. Setting the selection in code sends no event, so opening the list leaves the
// series unchanged. The grid is kept for the repaint after a pick.
void PatternCellEditor::BeginEdit(int row, int col, wxGrid* grid) {
  grid_ = grid;
  value_ = grid->GetCellValue(row, col);
  const int index =
      series_ != nullptr ? HatchStyleToPatternIndex(static_cast<uint32_t>(series_->pattern)) : kPatternCount - 1;
  Combo()->SetSelection(index);
  Combo()->SetFocus();
  Combo()->Popup();
}

// Settles only the cell text, as the series already has its pattern from the selection handler.
// False tells the grid that nothing changed, and it then doesn't call ApplyEdit; picking entry 5
// in a cell that reads "5" ends this way.
bool PatternCellEditor::EndEdit(int /*row*/, int /*col*/, const wxGrid* /*grid*/, const wxString& old_value,
                                wxString* new_value) {
  const int selection = Combo()->GetSelection();
  value_ = selection == wxNOT_FOUND ? old_value : wxString::Format("%d", selection);
  if (value_ == old_value) return false;
  if (new_value != nullptr) *new_value = value_;
  return true;
}

// Writes the text that EndEdit left in `value_`, so it depends on that call having come first.
void PatternCellEditor::ApplyEdit(int row, int col, wxGrid* grid) { grid->SetCellValue(row, col, value_); }

void PatternCellEditor::Reset() {}

wxString PatternCellEditor::GetValue() const { return value_; }

}  // namespace primavera::app
