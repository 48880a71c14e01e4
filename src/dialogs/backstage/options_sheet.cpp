/*
 * Carries settings between wx controls and page models, one pair for each page of a list book. The
 * constructor, a click on a page name and outside callers go through ShowPage, which calls the
 * page's builder; the builder creates the model, then fills the controls from it. The model
 * pointers are shared state: IsBuilt, Accept and Cancelled test them before a page's controls are
 * used. The date page writes to its model at each change, while the others are read back in
 * Accept. The base dialog must have its sizer before ShowPage runs, because growing the sheet
 * measures that sizer.
 */
#include "dialogs/backstage/options_sheet.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "app/save_failures.h"
#include "dialogs/backstage/backstage_strings.h"

namespace primavera::dialogs {
namespace {

wxString Text(int32_t id) { return wxString(uikit::NumberedString(id)); }

// A position outside the list leaves the choice with nothing selected instead of failing: 3 with
// the three items 0, 1 and 2 selects none. Selection() then returns -1, and that is what the model
// receives at OK.
wxChoice* MakeChoice(wxWindow* parent, const std::vector<wxString>& items, int selected) {
  auto* choice = new wxChoice(parent, wxID_ANY);
  for (const wxString& item : items) choice->Append(item);
  if (selected >= 0 && selected < static_cast<int>(items.size())) choice->SetSelection(selected);
  return choice;
}

// An edit with its spin beside it: the spin steps the number the edit
// begins with, within its range; what is typed is clamped only at OK.
wxSizer* SpinEdit(wxWindow* parent, int edit_id, int spin_id, const std::wstring& text, long low, long high,
                  wxTextCtrl*& edit, wxSpinButton*& spin) {
  edit = new wxTextCtrl(parent, edit_id, wxString(text));
  spin = new wxSpinButton(parent, spin_id, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  spin->SetRange(static_cast<int>(low), static_cast<int>(high));
  // The pointers are captured by value although `edit` and `spin` are reference parameters. The
  // handlers run long after this call returns, so they must not depend on the caller's variables.
  const auto follow = [edit, spin, low, high] {
    const long typed = GridlinesPageModel::LeadingNumber(edit->GetValue().ToStdWstring());
    // Only the spin is held to the range, the text stays as typed. With a range of 1 to 10, typing
    // 25 puts the spin at 10 while the edit still reads 25, so the next step down gives 9.
    spin->SetValue(static_cast<int>(std::clamp(typed, low, high)));
  };
  // Called once by hand, so the first click on the spin steps from the model's number and not from
  // the spin's own starting value.
  follow();
  edit->Bind(wxEVT_TEXT, [follow](wxCommandEvent& event) {
    follow();
    event.Skip();
  });
  // ChangeValue sends no text event, so a step does not come back through `follow`. It replaces
  // the whole text, including anything typed after the number.
  spin->Bind(wxEVT_SPIN,
             [edit](wxSpinEvent& event) { edit->ChangeValue(wxString::Format("%d", event.GetPosition())); });
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(edit, wxSizerFlags(1).CentreVertical());
  row->Add(spin, wxSizerFlags().CentreVertical());
  return row;
}

// The order of kUnitOfTimeTexts is kept, because the models store a unit as its position in this
// list.
std::vector<wxString> UnitTexts() {
  std::vector<wxString> texts;
  for (int32_t id : kUnitOfTimeTexts) texts.push_back(Text(id));
  return texts;
}

std::vector<wxString> NumberTexts(const std::vector<int>& numbers) {
  std::vector<wxString> texts;
  for (int n : numbers) texts.push_back(wxString::Format("%d", n));
  return texts;
}

// A label and its control on one row of a two-column grid.
void AddRow(wxFlexGridSizer* grid, wxWindow* parent, int32_t label, wxWindow* control) {
  grid->Add(new wxStaticText(parent, wxID_ANY, Text(label)), wxSizerFlags().CentreVertical());
  grid->Add(control, wxSizerFlags().Expand());
}

// Two columns, 12 pixels apart with 8 between rows. The second one takes the spare width, so the
// controls widen and the labels do not.
wxFlexGridSizer* MakeGrid() {
  auto* grid = new wxFlexGridSizer(2, wxSize(12, 8));
  grid->AddGrowableCol(1);
  return grid;
}

// A missing control answers -1, the same value wx gives for a choice with nothing selected, so
// callers handle one case.
int Selection(const wxChoice* choice) { return choice != nullptr ? choice->GetSelection() : -1; }

}  // namespace

OptionsSheet::OptionsSheet(wxWindow* parent, int initial_page, bool units_enabled, int code_page)
    : KitDialog(parent, Text(kStrOptionsCaption)), units_enabled_(units_enabled), code_page_(code_page) {
  book_ = new wxListbook(this, wxID_ANY, wxDefaultPosition, wxSize(640, 380));
  // Indexed by page number, so the captions must stay in the order of the Page enumeration: kUnits
  // is 0 and takes the first, kCodeDisplay is 5 and takes the last.
  const int32_t captions[kPageCount] = {kStrUnitsPage,    kStrDatePage,        kStrGridlinesPage,
                                        kStrLanguagePage, kStrTableFormatPage, kStrCodeDisplayPage};
  // Each page starts as an empty panel, which lets the book list all captions at once. ShowPage
  // puts the content inside the panel later.
  for (int page = 0; page < kPageCount; ++page)
    book_->AddPage(new wxPanel(book_, wxID_ANY), Text(captions[page]), false);
  // Bound after the pages are added, so no selection event sent while adding them can start
  // building a page.
  book_->Bind(wxEVT_LISTBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) { ShowPage(event.GetSelection()); });
  auto* body = new wxBoxSizer(wxVERTICAL);
  body->Add(book_, 1, wxEXPAND | wxALL, 8);
  LayOutWith(body);
  // A number outside 0 to 5 opens the first page. This comes after LayOutWith because ShowPage may
  // ask the dialog's sizer for its least size.
  ShowPage(initial_page >= 0 && initial_page < kPageCount ? initial_page : 0);
}

OptionsSheet::~OptionsSheet() = default;

// The model doubles as the built mark. A builder therefore has to create its model, or the page
// would be built a second time on the next visit and Accept would pass it over.
bool OptionsSheet::IsBuilt(int page) const {
  switch (page) {
    case kUnits: return units_model_ != nullptr;
    case kDateFormat: return date_model_ != nullptr;
    case kGridlines: return grid_model_ != nullptr;
    case kLanguage: return language_model_ != nullptr;
    case kTableFormat: return table_model_ != nullptr;
    case kCodeDisplay: return code_model_ != nullptr;
    default: return false;
  }
}

// Safe to call again for a page already built: it then only moves the selection. A number out of
// range, such as the -1 of an empty selection, is ignored.
void OptionsSheet::ShowPage(int page) {
  if (page < 0 || page >= kPageCount) return;
  if (!IsBuilt(page)) {
    // The cast holds because the constructor adds nothing but wxPanel pages to the book.
    auto* panel = static_cast<wxPanel*>(book_->GetPage(static_cast<size_t>(page)));
    wxWindow* content = nullptr;
    switch (page) {
      case kUnits: content = BuildUnits(panel); break;
      case kDateFormat: content = BuildDateFormat(panel); break;
      case kGridlines: content = BuildGridlines(panel); break;
      case kLanguage: content = BuildLanguage(panel); break;
      case kTableFormat: content = BuildTableFormat(panel); break;
      case kCodeDisplay: content = BuildCodeDisplay(panel); break;
      default: break;
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(content, 1, wxEXPAND | wxALL, 12);
    panel->SetSizer(sizer);
    // Pages are built when first shown, after the sheet was laid out: one
    // whose texts need more room (longer in some languages) grows the sheet
    // rather than squeezing its controls.
    const wxSize needed = book_->CalcSizeFromPage(sizer->GetMinSize());
    // The book's least size only grows, each side on its own. From 640 by 380, a page needing 700
    // by 300 makes it 700 by 380, so pages shown earlier still fit.
    const wxSize least = book_->GetMinSize();
    if (needed.x > least.x || needed.y > least.y) {
      book_->SetMinSize(wxSize(std::max(needed.x, least.x), std::max(needed.y, least.y)));
      // Measured after the book's new least size is set, since the dialog's sizer takes it from
      // the book. The larger of this and the present size is used, so a sheet the user has widened
      // does not shrink.
      const wxSize fitted = GetSizer()->GetMinSize(), now = GetClientSize();
      SetClientSize(std::max(fitted.x, now.x), std::max(fitted.y, now.y));
      SetMinClientSize(fitted);
      Layout();
    }
    panel->Layout();
  }
  // ChangeSelection, unlike SetSelection, sends no page event, so this does not call ShowPage
  // again. When the call comes from a click, the book is already on the page and nothing is done.
  if (book_->GetSelection() != page) book_->ChangeSelection(static_cast<size_t>(page));
}

// Builds the page in two like halves, durations and work. Without `units_enabled_` the controls
// still show the model's values but cannot be changed.
wxWindow* OptionsSheet::BuildUnits(wxWindow* parent) {
  units_model_ = std::make_unique<UnitsPageModel>(units_enabled_);
  auto* panel = new wxPanel(parent);
  auto* rows = MakeGrid();
  // The position equals the number shown, so the model's decimals serve directly as the selection:
  // 2 selects "2".
  const std::vector<wxString> decimals = {"0", "1", "2"};
  units.duration_unit = MakeChoice(panel, UnitTexts(), units_model_->duration_unit);
  units.duration_decimals = MakeChoice(panel, decimals, units_model_->duration_decimals);
  units.duration_label = new wxCheckBox(panel, wxID_ANY, Text(kStrShowUnit));
  units.duration_label->SetValue(units_model_->duration_label);
  units.work_unit = MakeChoice(panel, UnitTexts(), units_model_->work_unit);
  units.work_decimals = MakeChoice(panel, decimals, units_model_->work_decimals);
  units.work_label = new wxCheckBox(panel, wxID_ANY, Text(kStrShowUnit));
  units.work_label->SetValue(units_model_->work_label);
  rows->Add(new wxStaticText(panel, wxID_ANY, Text(kStrDurations)));
  // The grid fills cell by cell, so a heading needs an empty cell after it to keep the next label
  // in the first column. The spacers before the check boxes do the reverse and put them under the
  // choices.
  rows->AddSpacer(0);
  AddRow(rows, panel, kStrUnitOfTime, units.duration_unit);
  AddRow(rows, panel, kStrDecimals, units.duration_decimals);
  rows->AddSpacer(0);
  rows->Add(units.duration_label);
  rows->Add(new wxStaticText(panel, wxID_ANY, Text(kStrUnitsOfWork)));
  rows->AddSpacer(0);
  AddRow(rows, panel, kStrUnitOfTime, units.work_unit);
  AddRow(rows, panel, kStrDecimals, units.work_decimals);
  rows->AddSpacer(0);
  rows->Add(units.work_label);
  for (wxWindow* control : std::initializer_list<wxWindow*>{units.duration_unit, units.duration_decimals,
                                                              units.duration_label, units.work_unit,
                                                              units.work_decimals, units.work_label})
    control->Enable(units_enabled_);
  panel->SetSizer(rows);
  return panel;
}

// Creates the controls, sets them from the model, and only then binds the handlers. DateChanged
// copies every control into the model, so running it earlier would overwrite the model with unset
// controls.
wxWindow* OptionsSheet::BuildDateFormat(wxWindow* parent) {
  date_model_ = std::make_unique<DateFormatPageModel>(s_date::make_today());
  auto* panel = new wxPanel(parent);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  date.sample = new wxTextCtrl(panel, 1315, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  auto* sample_row = new wxBoxSizer(wxHORIZONTAL);
  sample_row->Add(new wxStaticText(panel, wxID_ANY, Text(kStrSample)), wxSizerFlags().CentreVertical().Border(wxRIGHT));
  sample_row->Add(date.sample, 1);
  sizer->Add(sample_row, 0, wxEXPAND | wxBOTTOM, 10);
  const int32_t orders[3] = {kStrOrderMdy, kStrOrderDmy, kStrOrderYmd};
  const int32_t times[3] = {kStrTime12, kStrTime24, kStrNoTime};
  auto* radios = new wxBoxSizer(wxHORIZONTAL);
  auto* order_column = new wxBoxSizer(wxVERTICAL);
  auto* time_column = new wxBoxSizer(wxVERTICAL);
  // wxRB_GROUP on the first button opens a group that runs to the next button with that style. The
  // three orders must therefore be created together before the three times, or choosing a time
  // would clear the order.
  for (int i = 0; i < 3; ++i) {
    date.order[i] = new wxRadioButton(panel, 1316 + i, Text(orders[i]), wxDefaultPosition, wxDefaultSize,
                                      i == 0 ? wxRB_GROUP : 0);
    order_column->Add(date.order[i], 0, wxBOTTOM, 4);
  }
  for (int i = 0; i < 3; ++i) {
    date.time[i] = new wxRadioButton(panel, 1312 + i, Text(times[i]), wxDefaultPosition, wxDefaultSize,
                                     i == 0 ? wxRB_GROUP : 0);
    time_column->Add(date.time[i], 0, wxBOTTOM, 4);
  }
  radios->Add(order_column, 1);
  radios->Add(time_column, 1);
  sizer->Add(radios, 0, wxEXPAND | wxBOTTOM, 10);
  date.four_digit_year = new wxCheckBox(panel, 1257, Text(kStrFourDigitYear));
  date.month_name = new wxCheckBox(panel, 1258, Text(kStrMonthName));
  date.leading_zeroes = new wxCheckBox(panel, 1259, Text(kStrLeadingZeroes));
  date.show_minutes = new wxCheckBox(panel, 1260, Text(kStrShowMinutes));
  for (wxCheckBox* box : {date.four_digit_year, date.month_name, date.leading_zeroes, date.show_minutes})
    sizer->Add(box, 0, wxBOTTOM, 4);
  // The model keeps the separator as a position in this list: 0 is "-", 1 is "." and 2 is "/".
  date.separator = MakeChoice(panel, {"-", ".", "/"}, date_model_->separator());
  auto* separator_row = new wxBoxSizer(wxHORIZONTAL);
  separator_row->Add(new wxStaticText(panel, wxID_ANY, Text(kStrSeparator)),
                     wxSizerFlags().CentreVertical().Border(wxRIGHT));
  separator_row->Add(date.separator);
  sizer->Add(separator_row, 0, wxTOP, 6);
  panel->SetSizer(sizer);

  date.four_digit_year->SetValue(date_model_->four_digit_year());
  date.month_name->SetValue(date_model_->month_name());
  date.leading_zeroes->SetValue(date_model_->leading_zeroes());
  date.show_minutes->SetValue(date_model_->show_minutes());
  // The model's value is used directly as an array index, so it has to be 0, 1 or 2; the same
  // holds for the time format below.
  date.order[date_model_->date_order()]->SetValue(true);
  date.time[date_model_->time_format()]->SetValue(true);
  // Every control applies at once, so the sample shows the effect.
  panel->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { DateChanged(); });
  // Command events travel from a control up to its parent, so one binding on the panel serves all
  // its controls of that kind.
  panel->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { DateChanged(); });
  panel->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { DateChanged(); });
  // Fills the sample, which was created empty, and sets whether the minutes box can be used.
  DateChanged();
  return panel;
}

// Copies all controls whichever one changed, then reads the results back. The setters come first
// because both the state of the minutes box and the sample depend on the whole format.
void OptionsSheet::DateChanged() {
  if (!date_model_) return;
  date_model_->SetFourDigitYear(date.four_digit_year->GetValue());
  date_model_->SetMonthName(date.month_name->GetValue());
  date_model_->SetLeadingZeroes(date.leading_zeroes->GetValue());
  date_model_->SetShowMinutes(date.show_minutes->GetValue());
  // Only the button that is on writes its index, so with the second order and third time chosen
  // the model gets order 1 and time format 2.
  for (int i = 0; i < 3; ++i) {
    if (date.order[i]->GetValue()) date_model_->SetDateOrder(i);
    if (date.time[i]->GetValue()) date_model_->SetTimeFormat(i);
  }
  date_model_->SetSeparator(Selection(date.separator));
  date.show_minutes->Enable(date_model_->ShowMinutesEnabled());
  date.sample->ChangeValue(wxString(date_model_->Sample()));
}

// SpinEdit returns the row to place in the grid and hands back the edit and spin through its last
// two parameters, which fill `grid` for Accept to read.
wxWindow* OptionsSheet::BuildGridlines(wxWindow* parent) {
  grid_model_ = std::make_unique<GridlinesPageModel>();
  auto* panel = new wxPanel(parent);
  auto* rows = MakeGrid();
  std::vector<wxString> scales;
  for (int32_t id : GridlinesPageModel::kScaleTexts) scales.push_back(Text(id));
  grid.vertical = new wxCheckBox(panel, 1107, Text(kStrVerticalLines));
  grid.vertical->SetValue(grid_model_->vertical_enabled);
  grid.vertical_scale = MakeChoice(panel, scales, grid_model_->vertical_scale);
  grid.horizontal = new wxCheckBox(panel, 1190, Text(kStrHorizontalLines));
  grid.horizontal->SetValue(grid_model_->horizontal_enabled);
  wxSizer* interval = SpinEdit(panel, 1189, 1193, grid_model_->horizontal_interval, GridlinesPageModel::kIntervalMin,
                              GridlinesPageModel::kIntervalMax, grid.interval, grid.interval_spin);
  wxSizer* extra_cells =
      SpinEdit(panel, 2278, 2277, grid_model_->extra_cells, GridlinesPageModel::kExtraCellsMin,
               GridlinesPageModel::kExtraCellsMax, grid.extra_cells, grid.extra_cells_spin);
  rows->Add(grid.vertical, wxSizerFlags().CentreVertical());
  rows->Add(grid.vertical_scale, wxSizerFlags().Expand());
  rows->Add(grid.horizontal, wxSizerFlags().CentreVertical());
  rows->Add(interval, wxSizerFlags().Expand());
  rows->Add(new wxStaticText(panel, wxID_ANY, Text(kStrExtraCells)), wxSizerFlags().CentreVertical());
  rows->Add(extra_cells, wxSizerFlags().Expand());
  panel->SetSizer(rows);
  panel->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { GridChecksChanged(); });
  GridChecksChanged();
  return panel;
}

// The scale follows the vertical box and the interval edit the horizontal one. A disabled control
// keeps its value, and Accept still passes that value on, so switching lines off does not lose it.
void OptionsSheet::GridChecksChanged() {
  if (!grid_model_) return;
  grid.vertical_scale->Enable(grid.vertical->GetValue());
  grid.interval->Enable(grid.horizontal->GetValue());
}

// Both lists are filled in the model's own order, because `language` and `code_page` in the model
// are positions in them, not identifiers or code page numbers.
wxWindow* OptionsSheet::BuildLanguage(wxWindow* parent) {
  language_model_ = std::make_unique<LanguagePageModel>(code_page_);
  auto* panel = new wxPanel(parent);
  auto* rows = MakeGrid();
  std::vector<wxString> languages, pages;
  for (const auto& entry : LanguagePageModel::Languages()) languages.push_back(Text(entry.text));
  for (const auto& entry : LanguagePageModel::CodePages()) pages.push_back(Text(entry.text));
  language.language = MakeChoice(panel, languages, language_model_->language);
  language.code_page = MakeChoice(panel, pages, language_model_->code_page);
  AddRow(rows, panel, kStrInterfaceLanguage, language.language);
  AddRow(rows, panel, kStrCodePage, language.code_page);
  panel->SetSizer(rows);
  return panel;
}

// The model holds positions, not heights: if the list were 18, 20 and 24, choosing 20 would hand
// back 1.
wxWindow* OptionsSheet::BuildTableFormat(wxWindow* parent) {
  table_model_ = std::make_unique<TableFormatPageModel>();
  auto* panel = new wxPanel(parent);
  auto* rows = MakeGrid();
  table.main_height = MakeChoice(panel, NumberTexts(TableFormatPageModel::MainHeights()), table_model_->main_height);
  table.detail_height =
      MakeChoice(panel, NumberTexts(TableFormatPageModel::DetailHeights()), table_model_->detail_height);
  AddRow(rows, panel, kStrMainRowHeight, table.main_height);
  AddRow(rows, panel, kStrDetailRowHeight, table.detail_height);
  panel->SetSizer(rows);
  return panel;
}

// The model has a flag for each button rather than one value. Both buttons belong to the group
// opened by the first, so at most one is on when Accept reads them.
wxWindow* OptionsSheet::BuildCodeDisplay(wxWindow* parent) {
  code_model_ = std::make_unique<CodeDisplayPageModel>();
  auto* panel = new wxPanel(parent);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(panel, wxID_ANY, Text(kStrShowCodesBy)), 0, wxBOTTOM, 8);
  code.short_name = new wxRadioButton(panel, 1562, Text(kStrShortName), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  code.description = new wxRadioButton(panel, 1563, Text(kStrDescription));
  code.short_name->SetValue(code_model_->short_name);
  code.description->SetValue(code_model_->description);
  sizer->Add(code.short_name, 0, wxBOTTOM, 4);
  sizer->Add(code.description);
  panel->SetSizer(sizer);
  return panel;
}

// Copies each built page's controls into its model and lets the model accept them. Failures gather
// in `not_saved` and do not stop the later pages, and the result is always true, so the sheet
// closes even then.
bool OptionsSheet::Accept() {
  // In page order, each page that was built; a file that could not be
  // saved is told once, after them.
  platform::WriteFailures not_saved;
  if (units_model_) {
    units_model_->duration_unit = Selection(units.duration_unit);
    units_model_->duration_decimals = Selection(units.duration_decimals);
    units_model_->duration_label = units.duration_label->GetValue();
    units_model_->work_unit = Selection(units.work_unit);
    units_model_->work_decimals = Selection(units.work_decimals);
    units_model_->work_label = units.work_label->GetValue();
    units_model_->Accept(&not_saved);
  }
  // Nothing is copied here because DateChanged has kept this model up to date.
  if (date_model_) date_model_->Accept(&not_saved);
  if (grid_model_) {
    grid_model_->vertical_scale = Selection(grid.vertical_scale);
    grid_model_->vertical_enabled = grid.vertical->GetValue();
    grid_model_->horizontal_enabled = grid.horizontal->GetValue();
    // The two number fields are passed as text, exactly as typed, so the model has to cope with
    // empty or out-of-range input.
    grid_model_->horizontal_interval = grid.interval->GetValue().ToStdWstring();
    grid_model_->extra_cells = grid.extra_cells->GetValue().ToStdWstring();
    grid_model_->Accept(&not_saved);
  }
  if (language_model_) {
    language_model_->language = Selection(language.language);
    language_model_->code_page = Selection(language.code_page);
    restart_ = language_model_->Accept(&not_saved);
    // Read after the model's Accept, so it reflects what was accepted. If the language page was
    // not built, `code_page_` keeps the value given to the constructor and `restart_` stays false.
    code_page_ = language_model_->ResultCodePage();
    if (restart_) uikit::ShowNumberedMessage(this, kMsgRestartForLanguage);
  }
  if (table_model_) {
    table_model_->main_height = Selection(table.main_height);
    table_model_->detail_height = Selection(table.detail_height);
    table_model_->Accept(&not_saved);
  }
  if (code_model_) {
    code_model_->short_name = code.short_name->GetValue();
    code_model_->description = code.description->GetValue();
    code_model_->Accept(&not_saved);
  }
  // The sheet's parent owns the message, not the sheet, which is about to close.
  app::ShowNotSaved(GetParent(), not_saved, true);
  return true;
}

// Only the date model is written to while the sheet is open. The other models receive the
// controls' values in Accept, so dropping them with the sheet is enough.
void OptionsSheet::Cancelled() {
  if (date_model_) date_model_->Cancel();
}

}  // namespace primavera::dialogs
