#include "uikit/kit_grid.h"

#include <wx/combobox.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>
#include <numeric>
#include <utility>

#include "platform/draw/wx/wx_surface.h"
#include "uikit/dialog_kit.h"
#include "uikit/kit_cells.h"
#include "uikit/list_typing.h"

namespace primavera::uikit {

wxDEFINE_EVENT(EVT_KIT_SELECTION, wxCommandEvent);
wxDEFINE_EVENT(EVT_KIT_CELL_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_KIT_CELL_DCLICK, wxCommandEvent);
wxDEFINE_EVENT(EVT_KIT_CELL_ACTION, wxCommandEvent);

namespace {

constexpr int kIndentDip = 14;
constexpr int kBoxDip = 9;

wxColour ColourOf(uint32_t rgb) { return wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The first cell of a tree row: indented by its level, with a fold box when
// deeper rows follow it.
class TreeCellRenderer final : public wxGridCellStringRenderer {
 public:
  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool selected) override {
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, selected);
    const auto& kit = static_cast<const KitGrid&>(grid);
    const KitRow& kit_row = kit.GetKitRow(static_cast<size_t>(row));
    const int indent = grid.FromDIP(kIndentDip);
    int x = rect.x + 2 + indent * kit_row.level;
    if (kit.HasChildRows(static_cast<size_t>(row))) {
      const int box = grid.FromDIP(kBoxDip);
      const wxRect frame(x, rect.y + (rect.height - box) / 2, box, box);
      dc.SetPen(*wxGREY_PEN);
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(frame);
      dc.SetPen(*wxBLACK_PEN);
      const int mid_y = frame.y + box / 2;
      const int mid_x = frame.x + box / 2;
      dc.DrawLine(frame.x + 2, mid_y, frame.GetRight() - 1, mid_y);
      if (!kit_row.expanded) dc.DrawLine(mid_x, frame.y + 2, mid_x, frame.GetBottom() - 1);
    }
    x += indent;
    wxRect text_rect = rect;
    text_rect.x = x;
    text_rect.width = std::max(0, rect.GetRight() - x);
    SetTextColoursAndFont(grid, attr, dc, selected);
    grid.DrawTextRectangle(dc, grid.GetCellValue(row, col), text_rect, attr, wxALIGN_LEFT, wxALIGN_CENTRE);
  }
  wxGridCellRenderer* Clone() const override { return new TreeCellRenderer; }
};

class CheckCellRenderer final : public wxGridCellRenderer {
 public:
  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool selected) override {
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, selected);
    const wxSize size = wxRendererNative::Get().GetCheckBoxSize(&grid);
    const wxRect box(rect.x + (rect.width - size.x) / 2, rect.y + (rect.height - size.y) / 2, size.x, size.y);
    int flags = grid.GetCellValue(row, col) == "1" ? static_cast<int>(wxCONTROL_CHECKED) : 0;
    if (attr.IsReadOnly()) flags |= wxCONTROL_DISABLED;
    wxRendererNative::Get().DrawCheckBox(&grid, dc, box, flags);
  }
  wxSize GetBestSize(wxGrid& grid, wxGridCellAttr&, wxDC&, int, int) override {
    return wxRendererNative::Get().GetCheckBoxSize(&grid) + wxSize(4, 4);
  }
  wxGridCellRenderer* Clone() const override { return new CheckCellRenderer; }
};

// A drawn cell: the grid's background, then the cell's painter (or the
// renderer's own) through the drawing surface, clipped to the cell.
class PictureCellRenderer final : public wxGridCellRenderer {
 public:
  explicit PictureCellRenderer(CellPainter painter = {}) : painter_(std::move(painter)) {}
  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool selected) override {
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, selected);
    const auto& kit = static_cast<const KitGrid&>(grid);
    const KitCell* cell = nullptr;
    if (!painter_) {
      const KitRow& kit_row = kit.GetKitRow(static_cast<size_t>(row));
      if (static_cast<size_t>(col) >= kit_row.cells.size()) return;
      cell = &kit_row.cells[static_cast<size_t>(col)];
    }
    const platform::draw::DeviceRect device{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
    platform::draw::WxSurface surface(dc, kit.GetBitmaps());
    surface.PushClip(device);
    if (painter_) {
      painter_(surface, device);
    } else if (cell->kind == CellKind::kButton) {
      const wxColour text = attr.GetTextColour();
      PaintButtonCaption(surface, device, cell->text,
                         RgbaColour{text.Red(), text.Green(), text.Blue(), 255});
    } else if (cell->painter) {
      cell->painter(surface, device);
    }
    surface.PopClip();
  }
  wxSize GetBestSize(wxGrid& grid, wxGridCellAttr&, wxDC&, int, int) override { return grid.FromDIP(wxSize(60, 20)); }
  wxGridCellRenderer* Clone() const override { return new PictureCellRenderer(painter_); }

 private:
  CellPainter painter_;
};

// A column title wider than its column ends in an ellipsis, as the cells
// do, rather than being cut at both ends around its middle.
class EllipsizedColumnHeader final : public wxGridColumnHeaderRendererDefault {
 public:
  void DrawLabel(const wxGrid& grid, wxDC& dc, const wxString& value, const wxRect& rect, int horizontal,
                 int vertical, int orientation) const override {
    dc.SetFont(grid.GetLabelFont());
    const wxString shown = orientation == wxHORIZONTAL ? FitWithEllipsis(value, dc, rect.width) : value;
    wxGridColumnHeaderRendererDefault::DrawLabel(grid, dc, shown, rect, horizontal, vertical, orientation);
  }
};

class KitAttrProvider final : public wxGridCellAttrProvider {
 public:
  const wxGridColumnHeaderRenderer& GetColumnHeaderRenderer(int /*col*/) override { return header_; }

 private:
  EllipsizedColumnHeader header_;
};

std::vector<std::wstring> TextsOf(const wxArrayString& choices) {
  std::vector<std::wstring> texts;
  texts.reserve(choices.size());
  for (const wxString& choice : choices) texts.push_back(choice.ToStdWstring());
  return texts;
}

// An in-place editor over its cell: from the cell's left edge and `width`
// wide, moved left only as far as the grid's window needs to hold it (never
// past its left edge); as high as the control asks, centred on the cell.
// wx keeps a list as wide as its longest choice and centres it on the cell,
// so a long choice (a field name in Russian) ran past the column on both
// sides and off the grid's left edge.
void PlaceOverCell(wxWindow& control, const wxRect& cell, int width) {
  const int height = std::max(cell.height, control.GetBestSize().y);
  const int room = control.GetParent() != nullptr ? control.GetParent()->GetClientSize().x : cell.GetRight() + 1;
  const int x = std::max(0, std::min(cell.x, room - width));
  control.SetSize(x, cell.y - (height - cell.height) / 2, width, height);
}

// The list of a choice cell. A key that opens it is the first letter of a
// choice, not lost; letters typed while it is open go on picking by what
// they spell (TypedPick). A cell whose text is none of its choices opens
// with nothing picked, so closing the list again changes nothing.
class KitChoiceEditor final : public wxGridCellChoiceEditor {
 public:
  KitChoiceEditor(const wxArrayString& choices, bool typing)
      : wxGridCellChoiceEditor(choices, typing), pick_(TextsOf(choices)) {}
  KitChoiceEditor(const KitChoiceEditor& other) : wxGridCellChoiceEditor(other), pick_(other.pick_) {}

  void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* handler) override {
    wxGridCellChoiceEditor::Create(parent, id, handler);
    if (m_allowOthers) return;
    // At the key's press: GTK's read-only entry makes no character events.
    Combo()->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
      if (!PickByTyping(event)) event.Skip();
    });
  }
  void BeginEdit(int row, int col, wxGrid* grid) override {
    pick_.Restart();
    wxGridCellChoiceEditor::BeginEdit(row, col, grid);
  }
  // As wide as its column; the list it opens shows the long choices whole.
  void SetSize(const wxRect& cell) override { PlaceOverCell(*Combo(), cell, cell.width); }
  void Show(bool show, wxGridCellAttr* attr) override {
    wxGridCellChoiceEditor::Show(show, attr);
    if (show) return;
    // A list closed by Esc or a pick closes the editor too, and GTK gives the
    // focus back to the hidden list, where keys go nowhere: the next Esc
    // would not cancel the dialog. The grid takes the focus back, once GTK
    // is done.
    wxWindow* grid_window = Combo()->GetParent();
    grid_window->CallAfter([grid_window] {
      wxWindow* focus = wxWindow::FindFocus();
      if (grid_window->IsShownOnScreen() && (focus == nullptr || !focus->IsShownOnScreen())) grid_window->SetFocus();
    });
  }
  void Reset() override {
    if (m_allowOthers || Combo()->FindString(m_value) != wxNOT_FOUND) {
      wxGridCellChoiceEditor::Reset();
      return;
    }
    Combo()->SetSelection(wxNOT_FOUND);
  }
  // A list closed to typing that shows no pick changes nothing: GTK keeps
  // the last pick's text in the entry after the pick is taken back (Esc
  // after letters typed into a cell whose text is none of the choices).
  bool EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval, wxString* newval) override {
    if (!m_allowOthers && Combo()->GetSelection() == wxNOT_FOUND) return false;
    return wxGridCellChoiceEditor::EndEdit(row, col, grid, oldval, newval);
  }
  void StartingKey(wxKeyEvent& event) override {
    const wxChar c = static_cast<wxChar>(event.GetUnicodeKey());
    if (c < WXK_SPACE) return event.Skip();
    if (m_allowOthers) {
      Combo()->SetValue(wxString(c));
      Combo()->SetInsertionPointEnd();
      return;
    }
    pick_.Restart();
    if (!PickByTyping(event)) event.Skip();
  }
  wxGridCellEditor* Clone() const override { return new KitChoiceEditor(*this); }

 private:
  // False when the key is no typing and goes on to the list.
  bool PickByTyping(const wxKeyEvent& event) {
    if (!pick_.Press(PickKeyOf(event))) return false;
    if (pick_.picked() >= 0) Combo()->SetSelection(pick_.picked());
    return true;
  }

  TypedPick pick_;
};

// A date cell's editor: a text with its calendar button, as wide as the
// date needs and the cell allows more, from the cell's left edge.
class KitDateEditor final : public wxGridCellDateEditor {
 public:
  using wxGridCellDateEditor::wxGridCellDateEditor;
  void SetSize(const wxRect& cell) override {
    PlaceOverCell(*m_control, cell, std::max(cell.width, m_control->GetBestSize().x));
  }
  wxGridCellEditor* Clone() const override { return new KitDateEditor(*this); }
};

wxArrayString ArrayOf(const std::vector<std::wstring>& texts) {
  wxArrayString array;
  for (const std::wstring& text : texts) array.Add(wxString(text));
  return array;
}

int AlignmentOf(int alignment) {
  return alignment == 1 ? wxALIGN_CENTRE : alignment == 2 ? wxALIGN_RIGHT : wxALIGN_LEFT;
}

}  // namespace

wxGridCellRenderer* NewTreeCellRenderer() { return new TreeCellRenderer; }

void UseKitHeaders(wxGridTableBase& table) { table.SetAttrProvider(new KitAttrProvider); }

wxGridCellRenderer* NewPictureCellRenderer(CellPainter painter) { return new PictureCellRenderer(std::move(painter)); }

KitGrid::KitGrid(wxWindow* parent, wxWindowID id, wxSize size)
    : wxGrid(parent, id, wxDefaultPosition, size, wxBORDER_SIMPLE | wxTAB_TRAVERSAL | wxWANTS_CHARS),
      KitColumnSizing(*this, size.x) {
  CreateGrid(0, 0, wxGridSelectRows);
  UseKitHeaders(*GetTable());
  HideRowLabels();
  SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  EnableDragRowSize(false);
  EnableGridLines(true);
  SetGridLineColour(wxColour(225, 225, 225));
  SetDefaultRowSize(FromDIP(20), true);
  // A text too long for its cell ends in an ellipsis; it never runs on into
  // the next cell or stops mid-letter without a sign.
  SetDefaultCellFitMode(wxGridFitMode::Ellipsize());
  Bind(wxEVT_GRID_CELL_LEFT_CLICK, &KitGrid::OnLeftClick, this);
  Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &KitGrid::OnDoubleClick, this);
  Bind(wxEVT_GRID_SELECT_CELL, &KitGrid::OnSelectCell, this);
  Bind(wxEVT_GRID_CELL_CHANGED, &KitGrid::OnCellChanged, this);
  Bind(wxEVT_CHAR_HOOK, &KitGrid::OnKey, this);
}

void KitGrid::SetCellTable(wxGridTableBase* table) {
  cell_table_ = table;
  UseKitHeaders(*table);
  SetTable(table, true, wxGridSelectRows);
}

int FittedColumnWidth(wxGrid& grid, const KitColumn& column) {
  if (column.title.empty()) return std::max(column.width, column.wanted);
  wxClientDC dc(grid.GetGridColLabelWindow());
  dc.SetFont(grid.GetLabelFont());
  // The label's margins and its sort mark's room.
  return std::max({column.width, column.wanted, dc.GetTextExtent(wxString(column.title)).x + grid.FromDIP(12)});
}

std::vector<int> ColumnsWithin(const std::vector<int>& own, const std::vector<int>& wanted, int room,
                               const std::vector<bool>& edited) {
  const int total = std::accumulate(wanted.begin(), wanted.end(), 0);
  if (total <= room) return wanted;
  std::vector<int> widening(wanted.size());
  for (size_t c = 0; c < wanted.size(); ++c) widening[c] = std::max(0, wanted[c] - own[c]);
  const int kept_widening = std::accumulate(widening.begin(), widening.end(), 0) - (total - room);
  std::vector<int> widths(wanted.size());
  if (kept_widening >= 0) {
    // The largest cap on every column's widening that leaves no more of it
    // than the room allows.
    const auto kept_under = [&](int cap) {
      int kept = 0;
      for (const int w : widening) kept += std::min(w, cap);
      return kept;
    };
    int cap = 0, over = *std::max_element(widening.begin(), widening.end()) + 1;
    while (over - cap > 1) {
      const int middle = cap + (over - cap) / 2;
      (kept_under(middle) <= kept_widening ? cap : over) = middle;
    }
    for (size_t c = 0; c < wanted.size(); ++c) widths[c] = wanted[c] - widening[c] + std::min(widening[c], cap);
    return widths;
  }
  const auto is_edited = [&](size_t c) { return c < edited.size() && edited[c]; };
  const int own_total = std::accumulate(own.begin(), own.end(), 0);
  int64_t yielding = 0;
  for (size_t c = 0; c < own.size(); ++c)
    if (!is_edited(c)) yielding += own[c];
  const int64_t short_by = own_total - std::max(0, room);
  if (yielding > 0 && short_by * 2 <= yielding) {
    // The columns the user only reads give way, each by its share of what
    // is short; rounded on the running sums, so that the shares add up.
    int64_t before = 0;
    for (size_t c = 0; c < own.size(); ++c) {
      widths[c] = own[c];
      if (is_edited(c)) continue;
      const int64_t after = before + own[c];
      widths[c] -= static_cast<int>(short_by * after / yielding - short_by * before / yielding);
      before = after;
    }
    return widths;
  }
  for (size_t c = 0; c < own.size(); ++c)
    widths[c] = static_cast<int>(static_cast<int64_t>(std::max(0, room)) * own[c] / std::max(1, own_total));
  return widths;
}

int KitColumnSizing::Around() const {
  // Beside the columns: the border, the row labels, and a vertical scroll
  // bar, which GTK may lay over the last column only while the pointer is
  // near; at rest nothing would show that column's end was hidden.
  const int scroll_bar = std::max(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &grid_), grid_.FromDIP(16));
  return grid_.GetWindowBorderSize().x + grid_.GetRowLabelSize() + scroll_bar;
}

int KitColumnSizing::OwnColumnsWidth() const {
  int own = 0;
  for (const KitColumn& column : columns_) own += column.width;
  return own;
}

int KitColumnSizing::OwnWidth() const { return OwnColumnsWidth() + Around(); }

void KitColumnSizing::SizeColumns(const std::vector<KitColumn>& columns, bool show_header) {
  columns_ = columns;
  show_header_ = show_header;
  std::vector<int> own, widths;
  std::vector<bool> edited;
  for (const KitColumn& column : columns) {
    own.push_back(column.width);
    widths.push_back(show_header ? FittedColumnWidth(grid_, column) : std::max(column.width, column.wanted));
    edited.push_back(column.edited);
  }
  if (asked_width_ > 0) {
    const int around = Around();
    const int needed = std::accumulate(widths.begin(), widths.end(), 0) + around;
    int least = asked_width_, most = std::max(asked_width_, wxDisplay(&grid_).GetClientArea().width * 4 / 5);
    if (most_width_ > 0) least = std::min(least, most_width_), most = most_width_;
    const int width = std::clamp(needed, least, most);
    grid_.SetMinSize(wxSize(width, grid_.GetMinHeight()));
    widths = ColumnsWithin(own, widths, width - around, edited);
  }
  for (size_t c = 0; c < widths.size(); ++c) grid_.SetColSize(static_cast<int>(c), widths[c]);
}

void KitColumnSizing::FitWithin(int width) {
  most_width_ = std::max(1, width);
  grid_.BeginBatch();
  SizeColumns(std::vector<KitColumn>(columns_), show_header_);
  grid_.EndBatch();
}

void KitGrid::SetColumns(const std::vector<KitColumn>& columns, bool show_header) {
  columns_ = columns;
  BeginBatch();
  if (GetNumberCols() > 0) DeleteCols(0, GetNumberCols());
  AppendCols(static_cast<int>(columns.size()));
  for (size_t c = 0; c < columns.size(); ++c) SetColLabelValue(static_cast<int>(c), wxString(columns[c].title));
  SizeColumns(columns, show_header);
  if (show_header) SetColLabelSize(FromDIP(22));
  else HideColLabels();
  EndBatch();
}

void KitGrid::Fill(std::vector<KitRow> rows) {
  BeginBatch();
  if (IsCellEditControlEnabled()) DisableCellEditControl();
  ClearSelection();
  if (GetNumberRows() > 0) DeleteRows(0, GetNumberRows());
  rows_ = std::move(rows);
  selected_ = -1;
  AppendRows(static_cast<int>(rows_.size()));
  if (cell_table_ == nullptr) {
    for (size_t r = 0; r < rows_.size(); ++r) ApplyRow(static_cast<int>(r));
  } else {
    // The table answers for new rows; what wx kept of the old ones is stale.
    ClearAttrCache();
  }
  ShowFoldedRows();
  EndBatch();
}

void KitGrid::ApplyRow(int row) {
  if (cell_table_ != nullptr) return;
  const KitRow& kit_row = rows_[static_cast<size_t>(row)];
  for (size_t c = 0; c < columns_.size(); ++c) {
    const int col = static_cast<int>(c);
    KitCell blank;
    const KitCell& cell = c < kit_row.cells.size() ? kit_row.cells[c] : blank;
    auto* attr = new wxGridCellAttr;
    attr->SetAlignment(AlignmentOf(columns_[c].alignment), wxALIGN_CENTRE);
    // Check boxes tick on one click, without an editor.
    attr->SetReadOnly(!cell.editable || cell.kind == CellKind::kCheck);
    if (cell.text_colour) attr->SetTextColour(ColourOf(*cell.text_colour));
    if (cell.back_colour) attr->SetBackgroundColour(ColourOf(*cell.back_colour));
    if (kit_row.bold) attr->SetFont(GetDefaultCellFont().Bold());
    switch (cell.kind) {
      case CellKind::kCheck:
        attr->SetRenderer(new CheckCellRenderer);
        break;
      case CellKind::kChoice:
        attr->SetEditor(new KitChoiceEditor(ArrayOf(cell.choices), cell.typing));
        break;
      case CellKind::kDate:
        attr->SetRenderer(new wxGridCellDateRenderer("%Y-%m-%d"));
        attr->SetEditor(new KitDateEditor("%Y-%m-%d"));
        break;
      case CellKind::kSpin:
        attr->SetRenderer(new wxGridCellNumberRenderer);
        attr->SetEditor(new wxGridCellNumberEditor(cell.spin_min, cell.spin_max));
        break;
      case CellKind::kPicture:
      case CellKind::kButton:
        attr->SetRenderer(new PictureCellRenderer);
        // A picture with choices is picked from a list (a pattern).
        if (cell.editor) attr->SetEditor(cell.editor());
        else if (!cell.choices.empty()) attr->SetEditor(new KitChoiceEditor(ArrayOf(cell.choices), false));
        else attr->SetReadOnly(true);
        break;
      case CellKind::kText:
        break;
    }
    if (c == 0 && cell.kind != CellKind::kCheck && cell.kind != CellKind::kPicture && cell.kind != CellKind::kButton) attr->SetRenderer(new TreeCellRenderer);
    SetAttr(row, col, attr);
    SetCellValue(row, col, wxString(cell.text));
  }
  // Merged cells after every cell has its attributes.
  for (size_t c = 0; c < kit_row.cells.size() && c < columns_.size(); ++c) {
    const int span = std::min<int>(kit_row.cells[c].span, static_cast<int>(columns_.size() - c));
    if (span > 1) SetCellSize(row, static_cast<int>(c), 1, span);
  }
}

bool KitGrid::HasChildRows(size_t row) const {
  return row + 1 < rows_.size() && rows_[row + 1].level > rows_[row].level;
}

void KitGrid::ShowFoldedRows() {
  // A row is hidden when any row above it that holds it is folded.
  int folded_level = -1;
  for (size_t r = 0; r < rows_.size(); ++r) {
    const int level = rows_[r].level;
    // Only rows that change: wx keeps no row sizes until one differs.
    if (folded_level >= 0 && level > folded_level) {
      if (IsRowShown(static_cast<int>(r))) HideRow(static_cast<int>(r));
      continue;
    }
    folded_level = -1;
    if (!IsRowShown(static_cast<int>(r))) ShowRow(static_cast<int>(r));
    if (!rows_[r].expanded && HasChildRows(r)) folded_level = level;
  }
}

void KitGrid::SetRowExpanded(size_t row, bool expanded) {
  if (row >= rows_.size()) return;
  rows_[row].expanded = expanded;
  BeginBatch();
  ShowFoldedRows();
  EndBatch();
  ForceRefresh();
}

std::wstring KitGrid::GetKitCellText(size_t row, size_t column) const {
  if (row >= rows_.size()) return {};
  if (column < rows_[row].cells.size()) return rows_[row].cells[column].text;
  return cell_table_ != nullptr ? GetCellValue(static_cast<int>(row), static_cast<int>(column)).ToStdWstring()
                                : std::wstring();
}

void KitGrid::SetKitCellText(size_t row, size_t column, const std::wstring& text) {
  if (row >= rows_.size() || column >= rows_[row].cells.size()) return;
  rows_[row].cells[column].text = text;
  SetCellValue(static_cast<int>(row), static_cast<int>(column), wxString(text));
}

void KitGrid::SelectKitRow(int row, int column) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) {
    ClearSelection();
    selected_ = -1;
    SendKit(EVT_KIT_SELECTION, -1, -1);
    return;
  }
  // Unfold the rows that hold it.
  int level = rows_[static_cast<size_t>(row)].level;
  for (int r = row - 1; r >= 0 && level > 0; --r) {
    if (rows_[static_cast<size_t>(r)].level < level) {
      rows_[static_cast<size_t>(r)].expanded = true;
      level = rows_[static_cast<size_t>(r)].level;
    }
  }
  ShowFoldedRows();
  // Set first, so the cursor move below reports nothing of its own.
  selected_ = row;
  const int col = std::clamp(column, 0, std::max(0, GetNumberCols() - 1));
  SetGridCursor(row, col);
  SelectRow(row);
  MakeCellVisible(row, col);
  SendKit(EVT_KIT_SELECTION, row, col);
}

void KitGrid::SendKit(wxEventType type, int row, int column) {
  wxCommandEvent event(type, GetId());
  event.SetEventObject(this);
  event.SetInt(row);
  event.SetExtraLong(column);
  GetEventHandler()->ProcessEvent(event);
}

void KitGrid::UserEditCell(size_t row, size_t column, const std::wstring& text) {
  if (row >= rows_.size()) return;
  SelectKitRow(static_cast<int>(row));
  SetKitCellText(row, column, text);
  SendKit(EVT_KIT_CELL_CHANGED, static_cast<int>(row), static_cast<int>(column));
}

void KitGrid::UserToggleCheck(size_t row, size_t column) {
  if (row >= rows_.size() || column >= rows_[row].cells.size()) return;
  const KitCell& cell = rows_[row].cells[column];
  if (cell.kind != CellKind::kCheck || !cell.editable) return;
  UserEditCell(row, column, cell.IsTicked() ? L"" : L"1");
}

void KitGrid::UserDoubleClick(size_t row, size_t column) {
  if (row >= rows_.size()) return;
  SelectKitRow(static_cast<int>(row));
  SendKit(EVT_KIT_CELL_DCLICK, static_cast<int>(row), static_cast<int>(column));
}

void KitGrid::SetKitCell(size_t row, size_t column, KitCell cell) {
  if (row >= rows_.size() || column >= columns_.size()) return;
  auto& cells = rows_[row].cells;
  if (cells.size() <= column) cells.resize(column + 1);
  cells[column] = std::move(cell);
  ApplyRow(static_cast<int>(row));
  RefreshBlock(static_cast<int>(row), static_cast<int>(column), static_cast<int>(row), static_cast<int>(column));
}

bool KitGrid::HasAction(size_t row, size_t column, CellAction action) const {
  return row < rows_.size() && column < rows_[row].cells.size() && rows_[row].cells[column].action == action;
}

void KitGrid::UserClick(size_t row, size_t column) {
  if (row >= rows_.size()) return;
  const bool again = last_row_ == static_cast<int>(row) && last_column_ == static_cast<int>(column) &&
                     selected_ == static_cast<int>(row);
  last_row_ = static_cast<int>(row);
  last_column_ = static_cast<int>(column);
  if (selected_ != static_cast<int>(row)) SelectKitRow(static_cast<int>(row));
  SetGridCursor(static_cast<int>(row), static_cast<int>(column));
  if (HasAction(row, column, CellAction::kOnClick) || (again && HasAction(row, column, CellAction::kOnSecondClick)))
    SendKit(EVT_KIT_CELL_ACTION, static_cast<int>(row), static_cast<int>(column));
}

void KitGrid::OnKey(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const int row = GetGridCursorRow();
  const int col = GetGridCursorCol();
  // Esc over an open cell editor or its drop-down closes that and keeps
  // what the cell held; the dialog around the grid stays open.
  if (key == WXK_ESCAPE && IsCellEditControlShown() && row >= 0 && col >= 0) {
    wxGridCellEditor* editor = GetCellEditor(row, col);
    if (auto* combo = dynamic_cast<wxComboBox*>(editor->GetControl())) combo->Dismiss();
    editor->Reset();
    editor->DecRef();
    DisableCellEditControl();
    SetFocus();
    return;
  }
  if ((key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && row >= 0 && col >= 0 &&
      HasAction(static_cast<size_t>(row), static_cast<size_t>(col), CellAction::kOnClick)) {
    SendKit(EVT_KIT_CELL_ACTION, row, col);
    return;
  }
  event.Skip();
}

void KitGrid::OnLeftClick(wxGridEvent& event) {
  const int row = event.GetRow();
  const int col = event.GetCol();
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return event.Skip();
  const KitRow& kit_row = rows_[static_cast<size_t>(row)];
  if (col == 0 && HasChildRows(static_cast<size_t>(row))) {
    const wxRect rect = CellToRect(row, col);
    const int x = CalcUnscrolledPosition(event.GetPosition()).x - rect.x;
    const int box_left = 2 + FromDIP(kIndentDip) * kit_row.level;
    if (x >= box_left && x < box_left + FromDIP(kIndentDip)) {
      SetRowExpanded(static_cast<size_t>(row), !kit_row.expanded);
      return;
    }
  }
  if (static_cast<size_t>(col) < kit_row.cells.size() && kit_row.cells[static_cast<size_t>(col)].kind == CellKind::kCheck &&
      kit_row.cells[static_cast<size_t>(col)].editable) {
    // After wx has moved the cursor, so the dialog sees the row selected.
    CallAfter([this, row, col] { UserToggleCheck(static_cast<size_t>(row), static_cast<size_t>(col)); });
  }
  if (static_cast<size_t>(col) < kit_row.cells.size() &&
      kit_row.cells[static_cast<size_t>(col)].action != CellAction::kNone) {
    CallAfter([this, row, col] { UserClick(static_cast<size_t>(row), static_cast<size_t>(col)); });
    return;
  }
  last_row_ = row;
  last_column_ = col;
  // wxGrid opens the editor of the current cell on a second, slow click.
  event.Skip();
}

void KitGrid::OnDoubleClick(wxGridEvent& event) {
  const int row = event.GetRow();
  const int col = event.GetCol();
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
  // The dialog may refill the grid; not inside wx's own mouse handling.
  CallAfter([this, row, col] {
    UserDoubleClick(static_cast<size_t>(row), static_cast<size_t>(col));
    if (HasAction(static_cast<size_t>(row), static_cast<size_t>(col), CellAction::kOnSecondClick))
      SendKit(EVT_KIT_CELL_ACTION, row, col);
  });
}

void KitGrid::OnSelectCell(wxGridEvent& event) {
  event.Skip();
  if (!event.Selecting()) return;
  const int row = event.GetRow();
  if (row == selected_) return;
  selected_ = row;
  SendKit(EVT_KIT_SELECTION, row, event.GetCol());
}

void KitGrid::OnCellChanged(wxGridEvent& event) {
  const int row = event.GetRow();
  const int col = event.GetCol();
  if (row < 0 || static_cast<size_t>(row) >= rows_.size() || col < 0 ||
      static_cast<size_t>(col) >= rows_[static_cast<size_t>(row)].cells.size())
    return;
  rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)].text = GetCellValue(row, col).ToStdWstring();
  CallAfter([this, row, col] { SendKit(EVT_KIT_CELL_CHANGED, row, col); });
}

}  // namespace primavera::uikit
