#pragma once
// The Options sheet: units, date format, grid lines, language, table format
// and code display, one page each, over the models of options_model.h. A
// page is built when it is first shown, and only the pages built take part
// in OK (in page order) and Cancel, so a page never shown changes nothing.

#include <memory>

#include "dialogs/model/options_model.h"
#include "uikit/dialog_kit.h"

class wxCheckBox;
class wxChoice;
class wxListbook;
class wxRadioButton;
class wxSpinButton;
class wxSpinCtrl;
class wxTextCtrl;

namespace primavera::dialogs {

class OptionsSheet final : public uikit::KitDialog {
 public:
  enum Page : int { kUnits, kDateFormat, kGridlines, kLanguage, kTableFormat, kCodeDisplay, kPageCount };

  // `units_enabled`: an XER or P6 XML schedule is open; `code_page`: the
  // open document's (0 without one).
  OptionsSheet(wxWindow* parent, int initial_page, bool units_enabled, int code_page);
  ~OptionsSheet() override;

  // Shows the page, building it first when needed (what choosing it does).
  void ShowPage(int page);
  bool IsBuilt(int page) const;
  // The code page the open document takes after OK.
  int ResultCodePage() const { return code_page_; }
  // True after OK when the language page wrote a change.
  bool RestartNeeded() const { return restart_; }

  // The controls, null until their page is built.
  struct UnitsControls {
    wxChoice* duration_unit = nullptr;
    wxChoice* duration_decimals = nullptr;
    wxCheckBox* duration_label = nullptr;
    wxChoice* work_unit = nullptr;
    wxChoice* work_decimals = nullptr;
    wxCheckBox* work_label = nullptr;
  } units;
  struct DateControls {
    wxTextCtrl* sample = nullptr;
    wxCheckBox* four_digit_year = nullptr;
    wxCheckBox* month_name = nullptr;
    wxCheckBox* leading_zeroes = nullptr;
    wxCheckBox* show_minutes = nullptr;
    wxRadioButton* order[3] = {};
    wxRadioButton* time[3] = {};
    wxChoice* separator = nullptr;
  } date;
  struct GridControls {
    wxChoice* vertical_scale = nullptr;
    wxCheckBox* vertical = nullptr;
    wxCheckBox* horizontal = nullptr;
    wxTextCtrl* interval = nullptr;
    wxSpinButton* interval_spin = nullptr;
    wxTextCtrl* extra_cells = nullptr;
    wxSpinButton* extra_cells_spin = nullptr;
  } grid;
  struct LanguageControls {
    wxChoice* language = nullptr;
    wxChoice* code_page = nullptr;
  } language;
  struct TableControls {
    wxChoice* main_height = nullptr;
    wxChoice* detail_height = nullptr;
  } table;
  struct CodeControls {
    wxRadioButton* short_name = nullptr;
    wxRadioButton* description = nullptr;
  } code;

  // What the date page's controls do when changed (their events call these).
  void DateChanged();
  void GridChecksChanged();

 protected:
  bool Accept() override;
  void Cancelled() override;

 private:
  wxWindow* BuildUnits(wxWindow* parent);
  wxWindow* BuildDateFormat(wxWindow* parent);
  wxWindow* BuildGridlines(wxWindow* parent);
  wxWindow* BuildLanguage(wxWindow* parent);
  wxWindow* BuildTableFormat(wxWindow* parent);
  wxWindow* BuildCodeDisplay(wxWindow* parent);

  wxListbook* book_ = nullptr;
  bool units_enabled_;
  int code_page_;
  bool restart_ = false;
  std::unique_ptr<UnitsPageModel> units_model_;
  std::unique_ptr<DateFormatPageModel> date_model_;
  std::unique_ptr<GridlinesPageModel> grid_model_;
  std::unique_ptr<LanguagePageModel> language_model_;
  std::unique_ptr<TableFormatPageModel> table_model_;
  std::unique_ptr<CodeDisplayPageModel> code_model_;
};

}  // namespace primavera::dialogs
