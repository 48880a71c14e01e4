/*
 * Edits the bars of a chart in a grid, with the selected bar's shapes, colours, row and labels
 * below it. BarStylesModel holds the state: handlers pass each edit to it, then show what it kept.
 * Adding, deleting, moving or resetting bars goes through FillBars, which rebuilds the grid,
 * selects a row in model and grid, and calls ShowSelected for the lower half. Grid rows and model
 * bars share one index, so both must stay in the same order. OK calls the model's Apply.
 */
#include "dialogs/bars/bar_styles_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>

#include "dialogs/bars/chart_cells.h"
#include "dialogs/filters/filter_dialogs.h"
#include "settings/document_context.h"
#include "uikit/kit_cells.h"
#include "viewmodel/gantt_bars.h"

namespace primavera::dialogs {

namespace {

using Part = BarStylesModel::Part;

constexpr int32_t kTitleString = 60600;
// Headers: display, name, timescale, start, finish, filter, sample; the
// label grid's position and field.
constexpr int32_t kBarHeaders[] = {395, 345, 487, 453, 454, 290, 384};
// Position and field, in the order in which FillLabels adds the cells and OnLabelCellChanged reads
// them.
constexpr int32_t kLabelHeaders[] = {396, 397};
// One width for each entry of kBarHeaders, read with the same index; a column added to one array
// needs its entry in the other.
constexpr float kBarWidths[] = {70, 200, 120, 120, 120, 150, 150};

}  // namespace

bool RunBarStylesDialog(wxWindow* parent, DocumentContext* context) {
  BarStylesDialog dialog(parent, context);
  // The default-bars button changed the layout even when cancelled.
  return uikit::RunModal(dialog) == wxID_OK || dialog.Model().LayoutChanged();
}

// Fills the model first, measures its texts to size the columns, then creates the controls and
// binds them. FillBars comes last because it sets values in both grids and all the controls below.
BarStylesDialog::BarStylesDialog(wxWindow* parent, DocumentContext* context)
    : KitDialog(parent, wxString(uikit::NumberedString(kTitleString))),
      context_(context),
      model_(context, uikit::NumberedString),
      zoom_(DialogZoom(context)) {
  auto* body = new wxBoxSizer(wxVERTICAL);

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  // The names and timescales the user edits show whole: their columns are
  // at least as wide as the texts they hold.
  std::vector<wxString> names, timescales;
  for (size_t i = 0; model_.HasDocument() && i < model_.BarCount(); ++i) names.push_back(model_.RowOf(i).name);
  for (const std::wstring& name : model_.TimescaleNames()) timescales.push_back(name);
  // Indexed by column: 0 for display, which holds a check mark and no text to measure, then name
  // and timescale. The later columns have no entry and keep their zoomed width.
  const int edited_widths[] = {0, uikit::WidestText(*this, names), uikit::WidestText(*this, timescales)};
  std::vector<uikit::KitColumn> columns;
  int width = 0;
  for (size_t c = 0; c < std::size(kBarHeaders); ++c) {
    int own = uikit::ZoomedWidth(kBarWidths[c], zoom_);
    // Display, name and timescale are edited in every row but the update's.
    const bool edited = c < std::size(edited_widths);
    // The 12 leaves room around the text. At normal scaling and zoom, a widest name of 260 makes
    // the column 272 instead of 200, while one of 150 leaves it at 200.
    if (edited && edited_widths[c] > 0) own = std::max(own, edited_widths[c] + FromDIP(12));
    columns.push_back({uikit::NumberedString(kBarHeaders[c]), own, c == 6 ? 1 : 0});
    columns.back().edited = edited;
    width += columns.back().width;
  }
  // Every column in view, the sample's too, with room for the scroll bar.
  bars_ = new uikit::KitGrid(this, 111, wxSize(width + FromDIP(24), FromDIP(260)));
  bars_->SetColumns(columns, true);
  top->Add(bars_, wxSizerFlags(1).Expand());
  auto* bar_buttons = uikit::ButtonColumn(
      this, {{kAddBar, 60601}, {kDeleteBar, 60602}, {kMoveUp, 60603}, {kMoveDown, 60604}, {kDefaultBars, 60605}});
  top->Add(bar_buttons, wxSizerFlags().Border(wxLEFT, FromDIP(8)));
  body->Add(top, wxSizerFlags(1).Expand());

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  auto* shapes = new wxFlexGridSizer(3, FromDIP(6), FromDIP(6));
  const struct {
    Part part;
    int shape_id;
    int colour_id;
    int32_t caption;
  } kParts[] = {{Part::kStartPart, kStartShape, kStartColour, 60606},
                {Part::kMiddlePart, kMiddleShape, kMiddleColour, 60607},
                {Part::kEndPart, kEndShape, kEndColour, 60608}};
  // `shapes_` and `colours_` are indexed by Part, so ShowSelected and the handlers can reach a
  // part's two controls without knowing their window ids.
  for (const auto& entry : kParts) {
    shapes->Add(new wxStaticText(this, wxID_ANY, wxString(uikit::NumberedString(entry.caption))),
                wxSizerFlags().CentreVertical());
    shapes_[entry.part] =
        new ShapeCombo(this, entry.shape_id, BarStylesModel::ShapeKinds(entry.part), entry.part == Part::kMiddlePart);
    shapes->Add(shapes_[entry.part], wxSizerFlags().Expand());
    colours_[entry.part] = new uikit::KitColourButton(this, entry.colour_id, model_.CurrentColour(entry.part));
    shapes->Add(colours_[entry.part]);
    // Copied so the handlers hold the value itself; `entry` refers to a local array that is gone
    // once the constructor returns.
    const Part part = entry.part;
    shapes_[part]->Bind(wxEVT_COMBOBOX, [this, part](wxCommandEvent& event) { ChooseShape(part, event.GetInt()); });
    colours_[part]->Bind(wxEVT_BUTTON, [this, part](wxCommandEvent&) { PickColour(part); });
  }
  shapes->Add(new wxStaticText(this, wxID_ANY, wxString(uikit::NumberedString(60609))),
              wxSizerFlags().CentreVertical());
  // As wide as GTK needs for its entry and both buttons: narrower, GTK is
  // handed less than its least width and complains on every layout.
  row_ = new wxSpinCtrl(this, kRowPosition, L"1", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 3, 1);
  shapes->Add(row_);
  // Fills the third cell of the row that holds the label and the spin control, so the two check
  // boxes begin a new row.
  shapes->AddSpacer(0);
  summary_ = new wxCheckBox(this, kSummary, wxString(uikit::NumberedString(60610)));
  collapsed_ = new wxCheckBox(this, kCollapsed, wxString(uikit::NumberedString(60611)));
  shapes->Add(summary_);
  shapes->Add(collapsed_);
  bottom->Add(shapes, wxSizerFlags().Border(wxRIGHT, FromDIP(16)));

  labels_ = new uikit::KitGrid(this, 112, FromDIP(wxSize(300, 150)));
  labels_->SetColumns({{uikit::NumberedString(kLabelHeaders[0]), uikit::ZoomedWidth(60, zoom_)},
                       {uikit::NumberedString(kLabelHeaders[1]), uikit::ZoomedWidth(200, zoom_)}},
                      true);
  bottom->Add(labels_, wxSizerFlags(1).Expand());
  auto* label_buttons = uikit::ButtonColumn(this, {{kAddLabel, 60612}, {kDeleteLabel, 60613}});
  bottom->Add(label_buttons, wxSizerFlags().Border(wxLEFT, FromDIP(8)));
  body->Add(bottom, wxSizerFlags().Expand().Border(wxTOP, FromDIP(10)));
  LayOutWith(body);

  // The buttons are made by ButtonColumn, so their clicks are caught on the dialog by id as they
  // travel up from the button.
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { AddBar(); }, kAddBar);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteBar(); }, kDeleteBar);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { MoveUp(); }, kMoveUp);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { MoveDown(); }, kMoveDown);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { DefaultBars(); }, kDefaultBars);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { AddLabel(); }, kAddLabel);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteLabel(); }, kDeleteLabel);
  // Typing and stepping arrive as different events, and both are turned into text so that the
  // model has one way of reading a row position.
  row_->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) { EnterRowPosition(event.GetString().ToStdWstring()); });
  row_->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent& event) { EnterRowPosition(std::to_wstring(event.GetPosition())); });
  summary_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { SetSummary(event.IsChecked()); });
  collapsed_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { model_.SetCollapsed(event.IsChecked()); });
  // Skips a row that is already the model's selection. FillBars selects in the model before the
  // grid, so an event raised by that grid selection does not refresh the lower half twice.
  bars_->Bind(uikit::EVT_KIT_SELECTION, [this](wxCommandEvent& event) {
    if (event.GetInt() != model_.Selected()) {
      model_.Select(event.GetInt());
      ShowSelected();
    }
  });
  bars_->Bind(uikit::EVT_KIT_CELL_CHANGED, &BarStylesDialog::OnBarCellChanged, this);
  bars_->Bind(uikit::EVT_KIT_CELL_DCLICK, &BarStylesDialog::OnBarDoubleClick, this);
  labels_->Bind(uikit::EVT_KIT_CELL_CHANGED, &BarStylesDialog::OnLabelCellChanged, this);
  FillBars(model_.BarCount() > 0 ? 0 : -1);
}

// Rebuilds all rows from the model and selects `select`, where -1 means no row. Without a document
// the grid is emptied, but the lower half is still refreshed.
void BarStylesDialog::FillBars(int select) {
  std::vector<uikit::KitRow> rows;
  if (model_.HasDocument()) {
    const std::vector<std::wstring> names = model_.TimescaleNames();
    for (size_t i = 0; i < model_.BarCount(); ++i) {
      const BarStylesModel::BarRow row = model_.RowOf(i);
      uikit::KitRow kit;
      kit.data = static_cast<intptr_t>(i);
      kit.cells.push_back(uikit::CheckCell(row.visible));
      kit.cells.push_back(uikit::TextCell(row.name, row.name_editable));
      // A cell the model does not allow to be edited is added as plain text instead of a list. One
      // flag covers both start and finish, so they change kind together.
      kit.cells.push_back(row.timescale_editable ? uikit::ChoiceCell(row.timescale, names, true)
                                                 : uikit::TextCell(row.timescale));
      kit.cells.push_back(row.fields_editable ? uikit::ChoiceCell(row.start, row.start_choices)
                                              : uikit::TextCell(row.start));
      kit.cells.push_back(row.fields_editable ? uikit::ChoiceCell(row.finish, row.finish_choices)
                                              : uikit::TextCell(row.finish));
      kit.cells.push_back(uikit::TextCell(row.filter));
      kit.cells.push_back(BarCell(model_.BarAt(static_cast<int>(i)), zoom_));
      rows.push_back(std::move(kit));
    }
  }
  bars_->Fill(std::move(rows));
  // The model's selection is set before ShowSelected, which reads the colours, shapes and labels
  // of whichever bar the model has selected.
  model_.Select(select);
  if (select >= 0) bars_->SelectKitRow(select);
  ShowSelected();
}

// Shows the model's current bar in the lower controls. The labels are refilled with no row
// selected, since a row number from the previous bar would mean nothing here.
void BarStylesDialog::ShowSelected() {
  for (int part = 0; part < 3; ++part) {
    const auto p = static_cast<Part>(part);
    colours_[p]->SetColour(model_.CurrentColour(p));
    shapes_[p]->SetSelection(model_.ShapePosition(p));
  }
  row_->SetValue(model_.RowPosition());
  summary_->SetValue(model_.Summary());
  collapsed_->SetValue(model_.Collapsed());
  FillLabels(-1);
}

// Every row offers the same two lists, so they are fetched once before the loop. A `select` below
// 0 leaves the selection alone.
void BarStylesDialog::FillLabels(int select) {
  std::vector<uikit::KitRow> rows;
  const std::vector<std::wstring> positions = model_.LabelPositionTexts();
  const std::vector<std::wstring> fields = model_.LabelFieldTitles();
  for (const BarStylesModel::LabelRow& row : model_.LabelRows()) {
    uikit::KitRow kit;
    kit.cells.push_back(uikit::ChoiceCell(row.position, positions));
    kit.cells.push_back(uikit::ChoiceCell(row.field, fields));
    rows.push_back(std::move(kit));
  }
  labels_->Fill(std::move(rows));
  if (select >= 0) labels_->SelectKitRow(select);
}

// Sends the edited cell to the model by column number: 0 display, 1 name, 2 timescale, 3 start, 4
// finish. Display and name return at once because no other cell is rebuilt for them; the other
// three go on to refill the grid.
void BarStylesDialog::OnBarCellChanged(wxCommandEvent& event) {
  const int row = event.GetInt();
  const long column = event.GetExtraLong();
  if (row < 0) return;
  const auto r = static_cast<size_t>(row);
  const std::wstring text = bars_->GetKitCellText(r, static_cast<size_t>(column));
  switch (column) {
    case 0:
      // A check cell reads "1" when on. A result other than 0 is the number of a message saying
      // why the bar was not shown, and the mark just made is taken off again.
      if (const int32_t message = model_.SetVisible(r, text == L"1")) {
        uikit::ShowNumberedMessage(this, message);
        bars_->SetKitCellText(r, 0, L"");
      }
      return;
    case 1: model_.SetName(r, text); return;
    case 2: model_.SetTimescaleText(r, text); break;
    case 3: model_.SetStartFieldTitle(r, text); break;
    case 4: model_.SetEndFieldTitle(r, text); break;
    default: return;
  }
  // The timescale decides the field cells and their lists.
  CallAfter([this, row] { FillBars(row); });
}

void BarStylesDialog::OnBarDoubleClick(wxCommandEvent& event) {
  const int row = event.GetInt();
  // Only the filter column, 5, opens the dialog. The order of the tests matters: the row is
  // checked before it is converted to an unsigned index, and the context before it is dereferenced
  // below.
  if (event.GetExtraLong() != 5 || row < 0 || !model_.OpensFilterDialog(static_cast<size_t>(row)) || !context_) return;
  const bool ok = RunFiltersDialog(this, *context_, FilterListKind::kActivities, model_.BarAt(row),
                                   [this](const view::FilterDefinition* filter) { return model_.HoldsFilter(filter); });
  // The filter text is read back from the model after OK, and only this cell is rewritten, so the
  // selection and the other cells stay as they are.
  if (ok) bars_->SetKitCellText(static_cast<size_t>(row), 5, model_.RowOf(static_cast<size_t>(row)).filter);
}

void BarStylesDialog::OnLabelCellChanged(wxCommandEvent& event) {
  const int row = event.GetInt();
  if (row < 0) return;
  const auto r = static_cast<size_t>(row);
  // Both cells are sent whichever one changed, so the model always gets the position and field of
  // a row together.
  model_.SetLabelRow(r, labels_->GetKitCellText(r, 0), labels_->GetKitCellText(r, 1));
}

// Each of these model calls returns the row to select afterwards, which goes straight to FillBars;
// after a move the selection can thus follow the bar to its new place.
void BarStylesDialog::AddBar() { FillBars(model_.AddBar()); }
void BarStylesDialog::DeleteBar() { FillBars(model_.DeleteBar()); }
void BarStylesDialog::MoveUp() { FillBars(model_.MoveBarUp()); }
void BarStylesDialog::MoveDown() { FillBars(model_.MoveBarDown()); }

void BarStylesDialog::DefaultBars() {
  model_.UseDefaultBars();
  // The old selection belongs to the replaced bars, so the first bar is selected, or none if the
  // list is empty.
  FillBars(model_.BarCount() > 0 ? 0 : -1);
}

// The grid's selected row tells the model where to act, and the row the model returns is selected
// after the refill.
void BarStylesDialog::AddLabel() { FillLabels(model_.AddLabelRow(labels_->GetSelectedKitRow())); }

void BarStylesDialog::DeleteLabel() { FillLabels(model_.DeleteLabelRow(labels_->GetSelectedKitRow())); }

// Closing the picker without a choice changes nothing. Otherwise the button takes its colour from
// the model, not from `chosen`, and the grid is repainted without refilling it, which keeps the
// selection.
void BarStylesDialog::PickColour(Part part) {
  const std::optional<RgbaColour> chosen = uikit::PickColour(this, model_.CurrentColour(part));
  if (!chosen) return;
  model_.SetColour(part, *chosen);
  colours_[part]->SetColour(model_.CurrentColour(part));
  bars_->ForceRefresh();
}

// `position` is the place in the part's shape list, the same numbering that ShapePosition returns
// to ShowSelected.
void BarStylesDialog::ChooseShape(Part part, int position) {
  model_.SetShapePosition(part, position);
  bars_->ForceRefresh();
}

void BarStylesDialog::EnterRowPosition(const std::wstring& text) { model_.SetRowPositionText(text); }

// The box shows the state the model returns, which need not be the one asked for. SetValue on a
// check box sends no event, so this does not call itself. The filter cell is then reread for the
// selected bar, if there is one.
void BarStylesDialog::SetSummary(bool summary) {
  const bool state = model_.SetSummary(summary);
  summary_->SetValue(state);
  const int row = model_.Selected();
  if (row >= 0) bars_->SetKitCellText(static_cast<size_t>(row), 5, model_.RowOf(static_cast<size_t>(row)).filter);
}

// Hands over the edits held in the model and always lets the dialog close.
bool BarStylesDialog::Accept() {
  model_.Apply();
  return true;
}

}  // namespace primavera::dialogs
