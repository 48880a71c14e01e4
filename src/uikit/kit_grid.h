#pragma once
// The grid every dialog list shows: wxGrid with our own renderers and
// editors over rows the dialog describes (KitRow). The dialog's model makes
// the rows; the grid draws them and reports what the user did with the
// three kit events, always naming the kit row and column:
//   EVT_KIT_SELECTION     the selected row changed (GetInt: row, -1 none)
//   EVT_KIT_CELL_CHANGED  the user changed a cell's text or tick
//   EVT_KIT_CELL_DCLICK   a cell was double-clicked
//   EVT_KIT_CELL_ACTION   a cell with an action was worked (a button
//                         clicked, a colour button clicked a second time)
// The grid keeps the rows' texts in step with what the user typed; after a
// change the dialog usually asks its model again and fills the grid anew.
//
// Cells: plain text, check boxes (ticked on one click), choice lists (with
// or without free typing), dates ("YYYY-MM-DD"), whole numbers with a spin
// range; drawn cells (kit_cells.h) painted through the drawing surface; push
// buttons. An editable cell opens its editor on a second click of the already
// selected cell (the first click selects), or when typed into. Cells may
// span columns to their right (merged cells), carry their own colours and
// be read-only. Tree rows: a row's level indents its first cell, and a row
// followed by deeper rows shows a box that folds them away.
//
// Threads: UI thread only.

#include <wx/grid.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/surface.h"

namespace platform::draw {
class WxBitmapStore;
}

namespace primavera::uikit {

using primavera::RgbaColour;

enum class CellKind : uint8_t { kText, kCheck, kChoice, kDate, kSpin, kPicture, kButton };

// When a cell reports EVT_KIT_CELL_ACTION: never; on a click, Space or
// Enter; on a click of the cell already selected, or a double click.
enum class CellAction : uint8_t { kNone, kOnClick, kOnSecondClick };

// Paints a cell whose background is filled; `cell` is the whole cell.
using CellPainter = std::function<void(platform::draw::Surface& surface, const platform::draw::DeviceRect& cell)>;

struct KitCell {
  // The cell's text: "1" for a ticked check box, "YYYY-MM-DD" for a date,
  // the decimal number for a spin cell.
  std::wstring text;
  CellKind kind = CellKind::kText;
  // The user may change the cell; read-only otherwise.
  bool editable = false;
  // Choice cells: texts besides the choices may be typed.
  bool typing = false;
  std::vector<std::wstring> choices;
  int spin_min = 0;
  int spin_max = 0;
  // 0xRRGGBB; the grid's own colours when empty.
  std::optional<uint32_t> text_colour;
  std::optional<uint32_t> back_colour;
  // Columns the cell covers, itself included; the covered cells are not shown.
  int span = 1;
  // kPicture: what the cell shows (with choices, a list to pick from as well).
  CellPainter painter;
  // kPicture: an editor of the dialog's own in place of the list of choices
  // (a list that shows pictures); made anew for every row filled.
  std::function<wxGridCellEditor*()> editor;
  CellAction action = CellAction::kNone;

  bool IsTicked() const { return text == L"1"; }
};

struct KitRow {
  int level = 0;
  bool expanded = true;
  std::vector<KitCell> cells;
  // What the dialog's model calls this row (an index, an id).
  intptr_t data = 0;
  // Header rows of a grouped list: bold text.
  bool bold = false;
};

struct KitColumn {
  std::wstring title;
  int width = 80;
  // 0 left, 1 centre, 2 right.
  int alignment = 0;
  // The width its texts want when the dialog measured them wider than
  // `width` (a description): a widening like the title's, given back first
  // when the dialog has no room for it.
  int wanted = 0;
  // A column the user edits: when the columns must narrow below their own
  // widths, the others give way first, so that it stays whole.
  bool edited = false;
};

// A column's width on screen: its own, or wider when its header title in the
// grid's label font, or the texts it wants room for, would not fit.
int FittedColumnWidth(wxGrid& grid, const KitColumn& column);
// The widths of columns that want `wanted` (their `own` widths, or wider for
// their titles) when together they may take `room` pixels: as wanted when
// they fit; else the widening is given back first, the most widened column's
// first. When that is not enough the columns not `edited` narrow in
// proportion to their own widths, down to half of them; past that every
// column narrows in proportion to its own width. A title then too wide for
// its column ends in "…".
std::vector<int> ColumnsWithin(const std::vector<int>& own, const std::vector<int>& wanted, int room,
                               const std::vector<bool>& edited = {});

// How a grid made with a width (a dialog's) holds its columns: it asks for
// their width, its border's and a scroll bar's, at most four fifths of the
// display, so that no column runs past the grid's edge where GTK's scroll
// bar, shown only under the pointer, would not say so; within that width
// the columns are fitted by ColumnsWithin. Its dialog may ask it for less
// (FitWithin) to stay on the screen. A grid made without a width is sized by
// its parent, and its columns as they come.
class KitColumnSizing {
 public:
  KitColumnSizing(const KitColumnSizing&) = delete;
  KitColumnSizing& operator=(const KitColumnSizing&) = delete;

  // Sets the widths of the columns, fitted to their titles when the header
  // shows.
  void SizeColumns(const std::vector<KitColumn>& columns, bool show_header);
  // Whether the grid was made with a width and so holds its columns.
  bool HoldsColumns() const { return asked_width_ > 0; }
  // The grid's width with its columns at their own widths, none widened,
  // and those widths' sum.
  int OwnWidth() const;
  int OwnColumnsWidth() const;
  // From now on the grid takes at most `width` pixels, its columns fitted
  // to it again.
  void FitWithin(int width);
  wxGrid& Grid() { return grid_; }

 protected:
  KitColumnSizing(wxGrid& grid, int asked_width) : grid_(grid), asked_width_(asked_width) {}
  ~KitColumnSizing() = default;

 private:
  int Around() const;

  wxGrid& grid_;
  // The width the grid was made with; none (-1) for a grid its parent sizes.
  int asked_width_ = -1;
  // The most its dialog lets it take; none (-1) before the dialog asks.
  int most_width_ = -1;
  std::vector<KitColumn> columns_;
  bool show_header_ = true;
};

// The kit's renderers, for a subclass's own cell table: the first cell of a
// tree row (indented by the kit row's level, with its fold box), and a cell
// that `painter` draws.
wxGridCellRenderer* NewTreeCellRenderer();
// Gives the table the kit's column headers (a title too wide for its
// column ends in an ellipsis). Before any attribute is set on it.
void UseKitHeaders(wxGridTableBase& table);
wxGridCellRenderer* NewPictureCellRenderer(CellPainter painter);

wxDECLARE_EVENT(EVT_KIT_SELECTION, wxCommandEvent);
wxDECLARE_EVENT(EVT_KIT_CELL_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_KIT_CELL_DCLICK, wxCommandEvent);
wxDECLARE_EVENT(EVT_KIT_CELL_ACTION, wxCommandEvent);

class KitGrid : public wxGrid, public KitColumnSizing {
 public:
  // Control id 111 for a dialog's first grid, 112 for its second.
  explicit KitGrid(wxWindow* parent, wxWindowID id = 111, wxSize size = wxDefaultSize);

  void SetColumns(const std::vector<KitColumn>& columns, bool show_header);
  // Replaces every row; nothing is selected afterwards.
  void Fill(std::vector<KitRow> rows);
  size_t GetKitRowCount() const { return rows_.size(); }
  const KitRow& GetKitRow(size_t row) const { return rows_[row]; }
  std::wstring GetKitCellText(size_t row, size_t column) const;

  // -1 when no row is selected.
  int GetSelectedKitRow() const { return selected_; }
  // Selects the row (a hidden one is unfolded first) and scrolls it into
  // view, with the cell cursor on `column`: a click on that cell opens its
  // editor at once, and typing goes into it.
  void SelectKitRow(int row, int column = 0);
  // Sets a cell's text as the program, without an event.
  void SetKitCellText(size_t row, size_t column, const std::wstring& text);

  // What the user's hands do, for tests and keyboard paths alike: each
  // selects the row, changes the cell and sends the kit event.
  void UserEditCell(size_t row, size_t column, const std::wstring& text);
  void UserToggleCheck(size_t row, size_t column);
  void UserDoubleClick(size_t row, size_t column);
  // A click on the cell as the mouse gives it: selects, and works the
  // cell's action when it has one.
  void UserClick(size_t row, size_t column);
  // Replaces one cell of a row, as drawn, without an event.
  void SetKitCell(size_t row, size_t column, KitCell cell);

  // The bitmaps icon cells draw; null draws none. Must outlive the grid.
  void SetBitmaps(platform::draw::WxBitmapStore* bitmaps) { bitmaps_ = bitmaps; }
  platform::draw::WxBitmapStore* GetBitmaps() const { return bitmaps_; }

  // Whether the row has deeper rows right after it.
  bool HasChildRows(size_t row) const;
  void SetRowExpanded(size_t row, bool expanded);

 protected:
  // For a subclass that shows a long read-only list: `table` (the grid
  // takes it) answers every cell's text and attributes, so Fill keeps only
  // the rows' level, fold state, boldness and data (its rows carry no
  // cells) and makes nothing per cell. Before the first SetColumns.
  void SetCellTable(wxGridTableBase* table);

 private:
  void ApplyRow(int row);
  void ShowFoldedRows();
  void SendKit(wxEventType type, int row, int column);
  void OnLeftClick(wxGridEvent& event);
  void OnDoubleClick(wxGridEvent& event);
  void OnSelectCell(wxGridEvent& event);
  void OnCellChanged(wxGridEvent& event);
  void OnKey(wxKeyEvent& event);
  bool HasAction(size_t row, size_t column, CellAction action) const;

  std::vector<KitRow> rows_;
  std::vector<KitColumn> columns_;
  int selected_ = -1;
  // The cell clicked last (row, column): a second click on it works its action.
  int last_row_ = -1;
  int last_column_ = -1;
  platform::draw::WxBitmapStore* bitmaps_ = nullptr;
  // A subclass's table answers the cells; none for the rows' own cells.
  wxGridTableBase* cell_table_ = nullptr;
};

}  // namespace primavera::uikit
