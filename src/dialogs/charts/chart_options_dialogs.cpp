/*
 * Lets the user edit the options of the usage profile, the stacked histogram and the linear
 * schedule codes, and shows the values of one period. Each editing dialog loads a model from the
 * document context, writes control changes into it, and calls its Apply from Accept. The usage
 * dialog can refuse at that point; the other two accept without a check. The grids are filled from
 * the models row by row, so a grid row number is also the model's index, and the rows must be
 * filled again when their order or number changes.
 */
#include "dialogs/charts/chart_options_dialogs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/pattern_cell.h"
#include "dialogs/bars/chart_cells.h"
#include "dialogs/filters/filter_dialogs.h"
#include "settings/document_context.h"
#include "uikit/kit_cells.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "viewmodel/pattern_styles.h"

namespace primavera::dialogs {
namespace {

constexpr int32_t kUsageTitle = 60670, kStackedTitle = 60690, kLinearTitle = 60700;
constexpr RgbaColour kBlack{0, 0, 0, 255};

wxCheckBox* CheckBox(wxWindow* parent, int id, int32_t caption, bool value) {
  auto* box = new wxCheckBox(parent, id, wxString(uikit::NumberedString(caption)));
  box->SetValue(value);
  return box;
}

// The choices are the pattern indices as text, from "0" to kPatternCount - 1.
// StackedOptionsDialog::OnCellChanged turns the picked text back into a number, so the texts have
// to stay plain integers.
std::vector<std::wstring> PatternNames() {
  std::vector<std::wstring> names;
  for (int i = 0; i < view::kPatternCount; ++i) names.push_back(std::to_wstring(i));
  return names;
}

// The pattern of a stacked filter, drawn as the series grid of the chart
// draws it, picked from the ten patterns shown as swatches.
uikit::KitCell PatternCell(view::StackedFilter* entry, int index) {
  // The picture reads the entry's pattern at each paint, while the cell's text holds the index
  // given when the cell was made. Picture and editor keep the raw pointer, so the entry must
  // outlive the cell.
  uikit::KitCell cell = uikit::PictureCell([entry](platform::draw::Surface& surface,
                                                   const platform::draw::DeviceRect& rect) {
    // The entry stores a hatch style, not a list index, so the style is converted back for the
    // label. A null entry is drawn as solid.
    const int style = entry ? entry->pattern : view::kSolidHatchStyle;
    app::DrawPatternCell(surface, rect, std::to_wstring(view::HatchStyleToPatternIndex(static_cast<uint32_t>(style))),
                         style, true, 1.0F);
  });
  cell.text = std::to_wstring(index);
  cell.editable = true;
  cell.choices = PatternNames();
  cell.editor = [entry] { return new app::PatternCellEditor(entry, PatternNames()); };
  return cell;
}

}  // namespace

// Histogram mode 0 opens the stacked options. Other modes, and a missing context, layout or
// settings record, lead to the usage dialog, which has its own handling for a model without a
// record.
bool RunUsageOptions(wxWindow* parent, DocumentContext* context) {
  view::Layout* layout = context ? context->GetCurrentActivityLayout() : nullptr;
  const view::HistogramSettings* histogram = layout ? layout->GetHistogramSettings() : nullptr;
  if (histogram && histogram->histogram_mode == 0) {
    StackedOptionsDialog dialog(parent, context);
    return uikit::RunModal(dialog) == wxID_OK;
  }
  UsageOptionsDialog dialog(parent, context);
  return uikit::RunModal(dialog) == wxID_OK;
}

bool RunLinearCodesDialog(wxWindow* parent, DocumentContext* context) {
  LinearCodesDialog dialog(parent, context);
  return uikit::RunModal(dialog) == wxID_OK;
}

// --- Usage profile options ---

UsageOptionsDialog::UsageOptionsDialog(wxWindow* parent, DocumentContext* context)
    : KitDialog(parent, wxString(uikit::NumberedString(kUsageTitle))), model_(context) {
  auto* body = new wxBoxSizer(wxVERTICAL);
  auto* modes = new wxBoxSizer(wxHORIZONTAL);
  auto* units = new wxRadioButton(this, kUnits, wxString(uikit::NumberedString(60671)), wxDefaultPosition,
                                  wxDefaultSize, wxRB_GROUP);
  auto* costs = new wxRadioButton(this, kCosts, wxString(uikit::NumberedString(60672)));
  (model_.costs ? costs : units)->SetValue(true);
  modes->Add(units, wxSizerFlags().Border(wxRIGHT, FromDIP(12)));
  modes->Add(costs);
  body->Add(modes, wxSizerFlags().Border(wxBOTTOM, FromDIP(8)));
  auto* series = new wxFlexGridSizer(4, FromDIP(4), FromDIP(12));
  series->AddSpacer(0);
  series->Add(new wxStaticText(this, wxID_ANY, wxString(uikit::NumberedString(60673))));
  series->Add(new wxStaticText(this, wxID_ANY, wxString(uikit::NumberedString(60674))));
  series->Add(new wxStaticText(this, wxID_ANY, wxString(uikit::NumberedString(394))));
  // Ids and captions run in step with the series index: series 2 has kFirstBar + 2, kFirstCurve +
  // 2, kFirstColour + 2 and caption 60677. Tick subtracts the first id to get the index back, so
  // the ids of a set must stay consecutive.
  for (size_t i = 0; i < UsageOptionsModel::kSeries; ++i) {
    const int n = static_cast<int>(i);
    series->Add(new wxStaticText(this, wxID_ANY, wxString(uikit::NumberedString(60675 + n))),
                wxSizerFlags().CentreVertical());
    series->Add(CheckBox(this, kFirstBar + n, 0, model_.bars[i]), wxSizerFlags().CentreVertical());
    series->Add(CheckBox(this, kFirstCurve + n, 0, model_.curves[i]), wxSizerFlags().CentreVertical());
    colours_[i] = new uikit::KitColourButton(this, kFirstColour + n, model_.colours[i]);
    colours_[i]->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { PickColour(i); });
    series->Add(colours_[i]);
  }
  body->Add(series, wxSizerFlags().Border(wxBOTTOM, FromDIP(8)));
  body->Add(CheckBox(this, kOvertime, 60679, model_.overtime), wxSizerFlags().Border(wxBOTTOM, FromDIP(3)));
  body->Add(CheckBox(this, kLimit, 60680, model_.limit), wxSizerFlags().Border(wxBOTTOM, FromDIP(3)));
  body->Add(CheckBox(this, kOverallocation, 60681, model_.overalloc),
            wxSizerFlags().Border(wxLEFT | wxBOTTOM, FromDIP(16)));
  body->Add(CheckBox(this, kLegend, 60682, model_.legend), wxSizerFlags().Border(wxBOTTOM, FromDIP(6)));
  refusal_ = new wxStaticText(this, kRefusal, wxString(uikit::NumberedString(60683)));
  refusal_->SetForegroundColour(*wxRED);
  body->Add(refusal_);
  LayOutWith(body);
  // The text is hidden only after the layout has been made with it. Accept shows it when needed
  // and fits the window to it again.
  refusal_->Hide();
  units->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseCosts(false); });
  costs->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseCosts(true); });
  // Box finds each control by its id, so this loop has to follow the creation of the boxes; an id
  // without a box would give a null pointer here.
  for (int id :
       std::initializer_list<int>{kFirstBar, kFirstBar + 1, kFirstBar + 2, kFirstBar + 3, kFirstCurve, kFirstCurve + 1,
                                  kFirstCurve + 2, kFirstCurve + 3, kOvertime, kLimit, kOverallocation, kLegend})
    Box(id)->Bind(wxEVT_CHECKBOX, [this, id](wxCommandEvent& event) { Tick(id, event.IsChecked()); });
  ShowEnabled();
  if (!model_.HasRecord()) Disable();
}

// The result is null when the id belongs to no check box. ShowEnabled and Tick use it without a
// test, so they need ids that the constructor has made.
wxCheckBox* UsageOptionsDialog::Box(int id) const { return dynamic_cast<wxCheckBox*>(FindWindow(id)); }

// Brings the two dependent boxes in line with the model. The overallocation tick is written again
// as well, so that a change the model makes to this flag shows in its box. SetValue on a
// wxCheckBox sends no event, so this does not lead back into Tick.
void UsageOptionsDialog::ShowEnabled() {
  Box(kLimit)->Enable(model_.LimitEnabled());
  Box(kOverallocation)->Enable(model_.OverallocEnabled());
  Box(kOverallocation)->SetValue(model_.overalloc);
}

// The radio button is set here too, so a call from code leaves the same state as a click. Setting
// it sends no event and does not call this method again.
void UsageOptionsDialog::ChooseCosts(bool costs) {
  model_.SetCosts(costs);
  dynamic_cast<wxRadioButton*>(FindWindow(costs ? kCosts : kUnits))->SetValue(true);
  ShowEnabled();
}

// Finds the model flag from the control id: kFirstBar + 2 sets bars[2]. The tests do not exclude
// each other, so the id ranges must not overlap, or one click would write two flags. The limit
// goes through the model's setter instead of a plain field, and ShowEnabled at the end picks up
// what follows from it.
void UsageOptionsDialog::Tick(int id, bool ticked) {
  Box(id)->SetValue(ticked);
  if (id >= kFirstBar && id < kFirstBar + 4) model_.bars[static_cast<size_t>(id - kFirstBar)] = ticked;
  if (id >= kFirstCurve && id < kFirstCurve + 4) model_.curves[static_cast<size_t>(id - kFirstCurve)] = ticked;
  if (id == kOvertime) model_.overtime = ticked;
  if (id == kLimit) model_.SetLimit(ticked);
  if (id == kOverallocation) model_.overalloc = ticked;
  if (id == kLegend) model_.legend = ticked;
  ShowEnabled();
}

void UsageOptionsDialog::PickColour(size_t series) {
  const std::optional<RgbaColour> chosen = uikit::PickColour(this, model_.colours[series]);
  // No colour comes back when the picker is cancelled, and then both the model and the button keep
  // the old one.
  if (!chosen) return;
  model_.colours[series] = *chosen;
  colours_[series]->SetColour(*chosen);
}

bool UsageOptionsDialog::Accept() {
  // When the model refuses, the message is shown, the window is fitted to make room for it, and
  // false reports that OK was not carried out. The user's entries stay in the model.
  if (model_.Apply()) return true;
  refusal_->Show();
  FitToShownControls();
  return false;
}

// --- Stacked histogram options ---

StackedOptionsDialog::StackedOptionsDialog(wxWindow* parent, DocumentContext* context)
    : KitDialog(parent, wxString(uikit::NumberedString(kStackedTitle))),
      context_(context),
      model_(context),
      zoom_(DialogZoom(context)) {
  auto* body = new wxBoxSizer(wxVERTICAL);
  auto* radios = new wxBoxSizer(wxHORIZONTAL);
  auto* display = new wxBoxSizer(wxVERTICAL);
  auto* show = new wxBoxSizer(wxVERTICAL);
  const struct {
    int id;
    int32_t caption;
    bool first;
    wxBoxSizer* group;
  } kRadios[] = {{kUnits, 60671, true, display},
                 {kCosts, 60672, false, display},
                 {kShowOne, 60691, true, show},
                 {kShowTwo, 60692, false, show},
                 {kShowTotals, 60693, false, show}};
  // The order of the table matters. wxRB_GROUP on the first entry of a set starts a new group and
  // the buttons created next join it, which keeps the display choice and the show choice
  // independent although all five have the same parent.
  for (const auto& entry : kRadios)
    entry.group->Add(new wxRadioButton(this, entry.id, wxString(uikit::NumberedString(entry.caption)),
                                       wxDefaultPosition, wxDefaultSize, entry.first ? wxRB_GROUP : 0),
                     wxSizerFlags().Border(wxBOTTOM, FromDIP(3)));
  radios->Add(display, wxSizerFlags().Border(wxRIGHT, FromDIP(24)));
  radios->Add(show);
  body->Add(radios, wxSizerFlags().Border(wxBOTTOM, FromDIP(8)));
  auto* middle = new wxBoxSizer(wxHORIZONTAL);
  grid_ = new uikit::KitGrid(this, 111, FromDIP(wxSize(480, 260)));
  // Fill, OnCellChanged and OnCellAction use these columns by number: 0 tick, 1 name, 2 pattern, 3
  // colour. Adding or moving a column means changing them as well.
  grid_->SetColumns({{L"", uikit::ZoomedWidth(20, zoom_)},
                     {uikit::NumberedString(623), uikit::ZoomedWidth(200, zoom_)},
                     {uikit::NumberedString(624), uikit::ZoomedWidth(120, zoom_)},
                     {uikit::NumberedString(394), uikit::ZoomedWidth(120, zoom_)}},
                    true);
  middle->Add(grid_, wxSizerFlags(1).Expand());
  auto* buttons = uikit::ButtonColumn(this, {{kNew, 60601}, {kDelete, 60602}, {kUp, 60603}, {kDown, 60604}});
  middle->Add(buttons, wxSizerFlags().Border(wxLEFT, FromDIP(8)));
  body->Add(middle, wxSizerFlags(1).Expand());
  LayOutWith(body);

  // Button and radio events are command events, which travel up from the control to its parent, so
  // they can be bound on the dialog and told apart by id.
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { NewFilter(); }, kNew);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteSelected(); }, kDelete);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { MoveUp(); }, kUp);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { MoveDown(); }, kDown);
  // The stored display value is 1 for units and 0 for costs. The show value is 1 for kShowOne, 2
  // for kShowTwo and 0 for kShowTotals.
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseDisplay(1); }, kUnits);
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseDisplay(0); }, kCosts);
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseShow(1); }, kShowOne);
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseShow(2); }, kShowTwo);
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseShow(0); }, kShowTotals);
  grid_->Bind(uikit::EVT_KIT_SELECTION, [this](wxCommandEvent&) { UpdateButtons(); });
  grid_->Bind(uikit::EVT_KIT_CELL_CHANGED, &StackedOptionsDialog::OnCellChanged, this);
  grid_->Bind(uikit::EVT_KIT_CELL_ACTION, &StackedOptionsDialog::OnCellAction, this);
  // These calls set the radio buttons from the values the model has loaded and write the same
  // values back. Fill then selects the first row, or none when there are no rows.
  ChooseDisplay(model_.display);
  ChooseShow(model_.show);
  Fill(model_.RowCount() > 0 ? 0 : -1);
  if (!model_.HasSettings()) grid_->Disable();
}

wxButton* StackedOptionsDialog::Button(int id) const { return dynamic_cast<wxButton*>(FindWindow(id)); }

// Rebuilds the grid from the model and selects the given row; a negative number selects none.
// Pattern cells point straight at the model's entries, so this has to follow each add, delete or
// move, or a cell could draw an entry that is gone.
void StackedOptionsDialog::Fill(int select) {
  std::vector<uikit::KitRow> rows;
  for (size_t i = 0; i < model_.RowCount(); ++i) {
    const StackedOptionsModel::Entry& entry = model_.RowAt(i);
    uikit::KitRow row;
    row.cells.push_back(uikit::CheckCell(entry.ticked, model_.IsUsable(i)));
    uikit::KitCell name = uikit::TextCell(entry.entry->filter_name);
    name.action = uikit::CellAction::kOnSecondClick;
    // Grey marks a filter that the model reports as not usable. The three colour bytes are equal,
    // so their order makes no difference.
    if (!model_.IsUsable(i)) name.text_colour = 0x808080;
    row.cells.push_back(std::move(name));
    row.cells.push_back(PatternCell(entry.entry.get(), model_.PatternIndex(i)));
    row.cells.push_back(uikit::ColourButtonCell(entry.entry->colour, zoom_));
    rows.push_back(std::move(row));
  }
  grid_->Fill(std::move(rows));
  if (select >= 0) grid_->SelectKitRow(select);
  UpdateButtons();
}

void StackedOptionsDialog::UpdateButtons() {
  const int row = grid_->GetSelectedKitRow();
  // The three buttons need only a selected row. Up stays enabled on the first row and Down on the
  // last, so the model has to cope with a move that has nowhere to go.
  for (int id : {kDelete, kUp, kDown}) Button(id)->Enable(row >= 0);
}

void StackedOptionsDialog::ChooseDisplay(int32_t display) {
  model_.display = display;
  // Any value other than 1 is shown as costs.
  dynamic_cast<wxRadioButton*>(FindWindow(display == 1 ? kUnits : kCosts))->SetValue(true);
}

void StackedOptionsDialog::ChooseShow(int32_t show) {
  model_.show = show;
  // Any value other than 0 and 2 is shown as kShowOne, while the model keeps the value it was
  // given.
  dynamic_cast<wxRadioButton*>(FindWindow(show == 0 ? kShowTotals : show == 2 ? kShowTwo : kShowOne))->SetValue(true);
}

// The event carries the row in its int and the column in its extra long. The grid already holds
// the new text by now, so this method copies it to the model and undoes it in the grid if the
// model objects.
void StackedOptionsDialog::OnCellChanged(wxCommandEvent& event) {
  const int row = event.GetInt();
  if (row < 0) return;
  const auto r = static_cast<size_t>(row);
  const std::wstring text = grid_->GetKitCellText(r, static_cast<size_t>(event.GetExtraLong()));
  if (event.GetExtraLong() == 0) {
    // SetTicked gives 0 when the tick is taken, or else the number of a message to show. The cell
    // is then cleared, because the grid already shows it as ticked.
    if (const int32_t message = model_.SetTicked(r, text == L"1")) {
      uikit::ShowNumberedMessage(this, message);
      grid_->SetKitCellText(r, 0, L"");
    }
  } else if (event.GetExtraLong() == 2) {
    // An empty text is passed on as -1, since std::stoi throws on it; a picked "3" becomes 3. The
    // repaint is needed because the picture is drawn from the entry and not from the cell's text.
    model_.SetPatternIndex(r, text.empty() ? -1 : std::stoi(text));
    grid_->ForceRefresh();
  }
}

void StackedOptionsDialog::OnCellAction(wxCommandEvent& event) {
  const int row = event.GetInt();
  // The context is tested here because the filter editor takes it by reference further down.
  if (row < 0 || static_cast<size_t>(row) >= model_.RowCount() || !context_) return;
  const auto r = static_cast<size_t>(row);
  view::StackedFilter* entry = model_.EntryOf(row);
  if (event.GetExtraLong() == 3) {
    const std::optional<RgbaColour> chosen = uikit::PickColour(this, entry->colour);
    // Cancel keeps the colour; the cell is made anew either way.
    if (chosen) model_.SetColour(r, *chosen);
    grid_->SetKitCell(r, 3, uikit::ColourButtonCell(entry->colour, zoom_));
  } else if (event.GetExtraLong() == 1 && entry->filter) {
    // The list holds the name of every row, the edited filter's own name included.
    std::vector<std::wstring> names;
    for (size_t i = 0; i < model_.RowCount(); ++i) names.push_back(model_.RowAt(i).entry->filter_name);
    if (RunStackedFilterEditor(this, *context_, *entry, names)) {
      // The grid shows filter_name and not the filter's own name, so the new name has to be copied
      // before the rows are filled again. The edited row stays selected.
      entry->filter_name = entry->filter->GetName();
      Fill(row);
    }
  }
}

void StackedOptionsDialog::NewFilter() {
  if (!model_.HasSettings() || !context_) return;
  // The new entry belongs to this method until the editor is accepted. On Cancel the unique_ptr
  // destroys it and it never becomes a row; on OK it is moved into the model, which answers with
  // the row to select.
  std::unique_ptr<StackedOptionsModel::Entry> entry = model_.MakeNewFilter();
  std::vector<std::wstring> names;
  for (size_t i = 0; i < model_.RowCount(); ++i) names.push_back(model_.RowAt(i).entry->filter_name);
  if (!RunStackedFilterEditor(this, *context_, *entry->entry, names)) return;
  Fill(static_cast<int>(model_.AddNewFilter(std::move(entry))));
}

// For this method and the two moves below, the model changes its rows and answers with the row to
// select next, which goes straight to Fill. Without a selection the model is handed a negative
// row.
void StackedOptionsDialog::DeleteSelected() { Fill(model_.DeleteRow(grid_->GetSelectedKitRow())); }
void StackedOptionsDialog::MoveUp() { Fill(model_.MoveUp(grid_->GetSelectedKitRow())); }
void StackedOptionsDialog::MoveDown() { Fill(model_.MoveDown(grid_->GetSelectedKitRow())); }

bool StackedOptionsDialog::Accept() {
  model_.Apply();
  return true;
}

// --- Period values ---

PeriodValuesDialog::PeriodValuesDialog(wxWindow* parent, DocumentContext* context, s_date period,
                                       std::map<std::wstring, float> values, std::map<std::wstring, float> cumulative,
                                       float total, float cumulative_total)
    : KitDialog(parent, wxString()),
      model_(context, period, std::move(values), std::move(cumulative), total, cumulative_total) {
  // The title is set here and not in the base constructor call, because the base is constructed
  // before model_, which supplies the caption.
  SetTitle(wxString(model_.Caption()));
  const float zoom = DialogZoom(context);
  grid_ = new uikit::KitGrid(this, 111, FromDIP(wxSize(400, 240)));
  grid_->SetColumns({{L"", uikit::ZoomedWidth(40, zoom)},
                     {uikit::NumberedString(625), uikit::ZoomedWidth(140, zoom)},
                     {uikit::NumberedString(621), uikit::ZoomedWidth(100, zoom), 2},
                     {uikit::NumberedString(622), uikit::ZoomedWidth(100, zoom), 2}},
                    true);
  std::vector<uikit::KitRow> rows;
  for (const PeriodValuesModel::Row& value : model_.Rows()) {
    uikit::KitRow row;
    row.cells = {uikit::ColourCell(value.colour, kBlack, value.hatch, zoom), uikit::TextCell(value.name),
                 uikit::TextCell(value.value), uikit::TextCell(value.cumulative)};
    rows.push_back(std::move(row));
  }
  grid_->Fill(std::move(rows));
  auto* body = new wxBoxSizer(wxVERTICAL);
  body->Add(grid_, wxSizerFlags(1).Expand());
  LayOutWith(body);
}

// --- Linear schedule codes ---

LinearCodesDialog::LinearCodesDialog(wxWindow* parent, DocumentContext* context)
    : KitDialog(parent, wxString(uikit::NumberedString(kLinearTitle))),
      model_(context, uikit::NumberedString),
      zoom_(DialogZoom(context)) {
  auto* body = new wxBoxSizer(wxVERTICAL);
  grid_ = new uikit::KitGrid(this, 111, FromDIP(wxSize(400, 240)));
  // OnCellChanged uses these columns by number: 0 display, 1 name, 2 type, 3 sample. Only changes
  // in columns 0 and 2 are written to the model.
  grid_->SetColumns({{uikit::NumberedString(395), uikit::ZoomedWidth(70, zoom_)},
                     {uikit::NumberedString(613), uikit::ZoomedWidth(100, zoom_)},
                     {uikit::NumberedString(614), uikit::ZoomedWidth(100, zoom_)},
                     {uikit::NumberedString(384), uikit::ZoomedWidth(100, zoom_)}},
                    true);
  body->Add(grid_, wxSizerFlags(1).Expand());
  auto* controls = new wxFlexGridSizer(4, FromDIP(6), FromDIP(8));
  main_ = new uikit::KitColourButton(this, kMainColour, model_.MainButtonColour());
  border_ = new uikit::KitColourButton(this, kBorderColour, model_.BorderButtonColour());
  // Both lists are built from the same shape table, so a position stands for the same kind in
  // each, and the position itself is what goes to and from the model.
  start_ = new ShapeCombo(this, kStartShape, LinearCodesModel::ShapeTable(), false);
  end_ = new ShapeCombo(this, kEndShape, LinearCodesModel::ShapeTable(), false);
  // The sizer has four columns and each pair fills two of them, so the four pairs make two rows:
  // the colours above, the shapes below.
  const std::pair<int32_t, wxWindow*> kControls[] = {{60701, main_}, {60702, border_}, {60703, start_}, {60704, end_}};
  for (const auto& [caption, control] : kControls) {
    controls->Add(new wxStaticText(this, wxID_ANY, wxString(uikit::NumberedString(caption))),
                  wxSizerFlags().CentreVertical());
    controls->Add(control);
  }
  body->Add(controls, wxSizerFlags().Border(wxTOP, FromDIP(8)));
  LayOutWith(body);
  main_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PickMainColour(); });
  border_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PickBorderColour(); });
  start_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) { model_.SetStartShape(event.GetInt()); });
  end_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) { model_.SetEndShape(event.GetInt()); });
  // The model has to learn the new row first, since ShowSelected reads colours, shapes and enabled
  // states for the model's selection.
  grid_->Bind(uikit::EVT_KIT_SELECTION, [this](wxCommandEvent& event) {
    model_.Select(event.GetInt());
    ShowSelected();
  });
  grid_->Bind(uikit::EVT_KIT_CELL_CHANGED, &LinearCodesDialog::OnCellChanged, this);
  // Fill ends in ShowSelected, which uses both colour buttons and both shape lists, so it can run
  // only once they exist.
  Fill();
}

// Without a document the grid is filled with no rows. The sample cells keep the raw code pointers,
// so the codes must stay alive and in place while the grid shows them.
void LinearCodesDialog::Fill() {
  std::vector<uikit::KitRow> rows;
  if (model_.HasDocument()) {
    for (size_t i = 0; i < model_.CodeCount(); ++i) {
      const view::LinearCode* code = model_.CodeAt(static_cast<int>(i));
      uikit::KitRow row;
      row.cells = {uikit::CheckCell(code->display), uikit::TextCell(code->name),
                   uikit::ChoiceCell(model_.GetTypeName(code->type), model_.TypeNames()), LinearCodeCell(code, zoom_)};
      rows.push_back(std::move(row));
    }
  }
  grid_->Fill(std::move(rows));
  // A negative selection in the model becomes row 0, and an empty grid is not asked to select.
  // ShowSelected is called in both cases, so the controls also match the model when there is no
  // row.
  if (grid_->GetKitRowCount() > 0) grid_->SelectKitRow(std::max(model_.Selected(), 0));
  ShowSelected();
}

// Copies the state of the selected code from the model to the controls. SetSelection on the shape
// lists sends no combo event, so showing a code does not write its shapes back into the model.
void LinearCodesDialog::ShowSelected() {
  main_->SetColour(model_.MainButtonColour());
  main_->Enable(model_.CodeAt(model_.Selected()) != nullptr);
  border_->SetColour(model_.BorderButtonColour());
  border_->Enable(model_.BorderButtonEnabled());
  start_->SetSelection(model_.StartShapePosition());
  end_->SetSelection(model_.EndShapePosition());
  start_->Enable(model_.ShapesEnabled());
  end_->Enable(model_.ShapesEnabled());
}

void LinearCodesDialog::OnCellChanged(wxCommandEvent& event) {
  const int row = event.GetInt();
  if (row < 0) return;
  const auto r = static_cast<size_t>(row);
  const std::wstring text = grid_->GetKitCellText(r, static_cast<size_t>(event.GetExtraLong()));
  if (event.GetExtraLong() == 0) model_.SetDisplay(r, text == L"1");
  // The enabled states are asked for again after a change of type, so the controls below the grid
  // agree with the new type.
  if (event.GetExtraLong() == 2) {
    model_.SetTypeText(r, text);
    ShowSelected();
  }
  // The sample is drawn from the code itself, so a change made through another cell reaches the
  // picture only with a repaint.
  grid_->ForceRefresh();
}

void LinearCodesDialog::PickMainColour() {
  const std::optional<RgbaColour> chosen = uikit::PickColour(this, model_.MainButtonColour());
  if (!chosen) return;
  model_.SetMainColour(*chosen);
  ShowSelected();
  grid_->ForceRefresh();
}

void LinearCodesDialog::PickBorderColour() {
  // The picker opens on the model's remembered border colour and not on the button's colour; the
  // model gives the two separately, so they can differ.
  const std::optional<RgbaColour> chosen = uikit::PickColour(this, model_.RememberedBorderColour());
  if (!chosen) return;
  model_.SetBorderColour(*chosen);
  ShowSelected();
  grid_->ForceRefresh();
}

// Apply is called nowhere else in this class, so closing the dialog without Accept skips it.
bool LinearCodesDialog::Accept() {
  model_.Apply();
  return true;
}

}  // namespace primavera::dialogs
