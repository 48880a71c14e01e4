// The ribbon controls whose content comes from the open schedule: layout,
// bottom-view and timescale combo boxes, the timescale sliders, the Outline
// and Group drop-downs, the custom reports drop-down and the trace-logic
// controls. What they hold is built in ribbon_lists; here it is put into
// the windows and kept for the handlers, which read a picked item's value
// by its position.

#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include "app/main_frame.h"
#include "app/pane_factory.h"
#include "settings/app_settings.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"
#include "views/tables/view.h"

using namespace primavera;

namespace {

// Empty lists with static lifetime, so the getters below can return a reference even when an id
// has no entry.
const app::MenuEntries kNoEntries;
const app::ComboList kNoItems;

}  // namespace

void CMainFrame::BindRuntimeControls() {
  // The lists and sliders of the ribbon send their own id; the
  // picked position (combo) or value (slider) travels in the event.
  // Controls of other ids (in the panes, in dialogs) are left alone.
  Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
    // Skipping hands the event on to other handlers; consuming it here would silence controls that
    // do not belong to the ribbon.
    if (app::FindCommand(event.GetId()) == nullptr) return event.Skip();
    RepostControlEvent(event.GetId(), event.GetSelection());
  });
  Bind(wxEVT_SLIDER, [this](wxCommandEvent& event) {
    if (app::FindCommand(event.GetId()) == nullptr) return event.Skip();
    RepostControlEvent(event.GetId(), event.GetInt());
  });
}

// Turns the control's event into a menu command for the frame, so ribbon controls and menu items
// are handled alike. It is queued and not sent directly, so its handler runs after the control's
// own event has finished.
void CMainFrame::RepostControlEvent(int id, int value) {
  auto* menu_event = new wxCommandEvent(wxEVT_MENU, id);
  menu_event->SetEventObject(this);
  menu_event->SetInt(value);
  // The queue takes ownership of the event, which must therefore be on the heap and not be deleted
  // here.
  wxQueueEvent(this, menu_event);
}

// The reference is to the stored list, and a later SetRuntimeMenu for the same button overwrites
// what it shows.
const app::MenuEntries& CMainFrame::GetRuntimeMenu(int button_id) const {
  const auto found = runtime_menus_.find(button_id);
  return found == runtime_menus_.end() ? kNoEntries : found->second;
}

const app::ComboList& CMainFrame::GetRuntimeCombo(int combo_id) const {
  const auto found = runtime_combos_.find(combo_id);
  return found == runtime_combos_.end() ? kNoItems : found->second;
}

// Translates a picked position into the item's value. With three items, positions 0 to 2 give
// their values, while 3 or the -1 of an empty selection gives -1.
int CMainFrame::GetRuntimeComboValue(int combo_id, int position) const {
  const app::ComboList& list = GetRuntimeCombo(combo_id);
  return position >= 0 && static_cast<size_t>(position) < list.items.size()
             ? list.items[static_cast<size_t>(position)].value
             : -1;
}

// Returns false when the button has no entries, so a caller can tell that the menu received
// nothing.
bool CMainFrame::AppendRuntimeMenu(int button_id, wxMenu& menu) const {
  const app::MenuEntries& entries = GetRuntimeMenu(button_id);
  for (const app::MenuEntry& entry : entries) {
    if (entry.IsSeparator())
      menu.AppendSeparator();
    else
      menu.Append(entry.id, wxString(entry.caption), wxString(), entry.checkable ? wxITEM_CHECK : wxITEM_NORMAL);
  }
  return !entries.empty();
}

void CMainFrame::OnUpdateRuntimeMenu(wxUpdateUIEvent& event) {
  // A button with no stored entries stays disabled even when a document is open.
  event.Enable(HasOpenDocument() && !GetRuntimeMenu(event.GetId()).empty());
}

void CMainFrame::SetRuntimeMenu(int button_id, app::MenuEntries entries) {
  runtime_menus_[button_id] = std::move(entries);
}

// Keeps window and stored list in step: items are appended in list order, so a picked position
// indexes both. If the combo is not found, the stored list is left as it was too.
void CMainFrame::FillComboFromList(int combo_id, app::ComboList list) {
  auto* combo = dynamic_cast<wxChoice*>(FindWindow(combo_id));
  if (combo == nullptr) return;
  combo->Clear();
  for (const app::ComboItem& item : list.items) combo->Append(wxString(item.caption));
  // A negative selection means none. SetSelection sends no choice event, so filling a combo does
  // not run its command.
  combo->SetSelection(list.selection >= 0 ? list.selection : wxNOT_FOUND);
  // Moved last, because the items and the selection are read from the list above.
  runtime_combos_[combo_id] = std::move(list);
}

// --- Layout combo boxes ---

void CMainFrame::FillLayoutCombo(int kind) {
  if (context_ == nullptr) return;
  FillComboFromList(app::LayoutComboOfKind(kind), app::BuildLayoutComboList(*context_, kind));
}

void CMainFrame::FillActivityLayoutCombo() { FillLayoutCombo(DocumentContext::ActivityLayouts); }
void CMainFrame::FillWBSLayoutCombo() { FillLayoutCombo(DocumentContext::WBSLayouts); }
void CMainFrame::FillProjectLayoutCombo() { FillLayoutCombo(DocumentContext::ProjectLayouts); }
void CMainFrame::FillResourceLayoutCombo() { FillLayoutCombo(DocumentContext::ResourceLayouts); }
void CMainFrame::FillAssignmentLayoutCombo() { FillLayoutCombo(DocumentContext::AssignmentLayouts); }
void CMainFrame::FillLinearLayoutCombo() { FillLayoutCombo(DocumentContext::LinearSchedulingLayouts); }
void CMainFrame::FillProjectCostLayoutCombo() { FillLayoutCombo(DocumentContext::ProjectCostLayouts); }

void CMainFrame::FillBottomViewCombo() {
  if (context_ == nullptr) return;
  // HasOpenDocument is tested first, as there may be a context without a document to ask.
  const bool spreadsheet = HasOpenDocument() && context_->GetDocument()->IsXLS();
  FillComboFromList(app::kBottomViewCombo, app::BuildBottomViewList(spreadsheet, bottom_view_choice));
}

// --- Timescale ---

void CMainFrame::FillTimescaleCombo(int combo_id, int layout_kind) {
  if (context_ == nullptr) return;
  view::Layout* layout = context_->GetCurrentLayout(layout_kind);
  // Without a current layout the list is built from a null date range, so the combo is still
  // refilled and does not keep the old entries.
  FillComboFromList(combo_id, app::BuildTimescaleList(layout != nullptr ? layout->GetDateRange() : nullptr));
}

void CMainFrame::FillActivityTimescaleCombo() {
  FillTimescaleCombo(app::kActivityTimescaleCombo, DocumentContext::ActivityLayouts);
}
void CMainFrame::FillWBSTimescaleCombo() { FillTimescaleCombo(app::kWBSTimescaleCombo, DocumentContext::WBSLayouts); }
void CMainFrame::FillProjectTimescaleCombo() {
  FillTimescaleCombo(app::kProjectTimescaleCombo, DocumentContext::ProjectLayouts);
}

// Separate from FillTimescaleCombo because assignments have their own current layout call and
// their own list builder.
void CMainFrame::FillAssignmentTimescaleCombo() {
  if (context_ == nullptr) return;
  view::Layout* layout = context_->GetCurrentAssignmentLayout();
  FillComboFromList(app::kAssignmentTimescaleCombo,
                    app::BuildAssignmentTimescaleList(layout != nullptr ? layout->GetDateRange() : nullptr));
}

// Moves the slider to match the layout's date range. If the slider, context, layout or range is
// missing, it stays where it is.
void CMainFrame::SyncTimescaleSlider(int slider_id, int layout_kind) {
  auto* slider = dynamic_cast<wxSlider*>(FindWindow(slider_id));
  if (slider == nullptr || context_ == nullptr) return;
  view::Layout* layout = context_->GetCurrentLayout(layout_kind);
  const view::DateRange* range = layout != nullptr ? layout->GetDateRange() : nullptr;
  if (range == nullptr) return;
  // The assignment position also depends on the DPI scale, so the same range can give another
  // position on another display setting.
  slider->SetValue(layout_kind == DocumentContext::AssignmentLayouts
                       ? app::AssignmentTimescaleSliderPosition(*range, settings::GetDpiScale())
                       : app::TimescaleSliderPosition(*range));
  slider->Refresh();
}

// Updates combo and slider together, so both show the same layout's timescale.
void CMainFrame::ShowLayoutTimescale(int layout_kind) {
  switch (layout_kind) {
    case DocumentContext::ActivityLayouts:
      FillActivityTimescaleCombo();
      SyncActivityTimescaleSlider();
      break;
    case DocumentContext::WBSLayouts:
      FillWBSTimescaleCombo();
      SyncWBSTimescaleSlider();
      break;
    case DocumentContext::ProjectLayouts:
      FillProjectTimescaleCombo();
      SyncProjectTimescaleSlider();
      break;
    case DocumentContext::AssignmentLayouts:
      FillAssignmentTimescaleCombo();
      SyncAssignmentTimescaleSlider();
      break;
    // Other layout kinds have no timescale controls here and are ignored.
    default: break;
  }
}

void CMainFrame::SyncActivityTimescaleSlider() {
  SyncTimescaleSlider(app::kActivityTimescaleSlider, DocumentContext::ActivityLayouts);
}
void CMainFrame::SyncWBSTimescaleSlider() { SyncTimescaleSlider(app::kWBSTimescaleSlider, DocumentContext::WBSLayouts); }
void CMainFrame::SyncProjectTimescaleSlider() {
  SyncTimescaleSlider(app::kProjectTimescaleSlider, DocumentContext::ProjectLayouts);
}
void CMainFrame::SyncAssignmentTimescaleSlider() {
  SyncTimescaleSlider(app::kAssignmentTimescaleSlider, DocumentContext::AssignmentLayouts);
}

// --- Drop-down menus ---

void CMainFrame::FillOutlineMenu(int button_id, view::View* table) {
  if (context_ == nullptr) return;
  SetRuntimeMenu(button_id, app::BuildOutlineMenu(button_id, table));
}

void CMainFrame::FillActivityOutlineMenu() { FillOutlineMenu(app::kActivityOutlineButton, activity_table_.get()); }
void CMainFrame::FillWBSOutlineMenu() { FillOutlineMenu(app::kWBSOutlineButton, wbs_table_.get()); }
void CMainFrame::FillProjectOutlineMenu() { FillOutlineMenu(app::kProjectOutlineButton, project_table_.get()); }
void CMainFrame::FillResourceOutlineMenu() { FillOutlineMenu(app::kResourceOutlineButton, resource_table_.get()); }
void CMainFrame::FillAssignmentOutlineMenu() {
  FillOutlineMenu(app::kAssignmentOutlineButton, assignment_table_.get());
}
void CMainFrame::FillOBSOutlineMenu() { FillOutlineMenu(app::kOBSOutlineButton, obs_table_.get()); }
void CMainFrame::FillRoleOutlineMenu() { FillOutlineMenu(app::kRoleOutlineButton, role_table_.get()); }

void CMainFrame::FillWBSGroupMenu() {
  if (context_ == nullptr) return;
  // The flag tells the builder whether the WBS table exists. The check update comes afterwards,
  // once the new entries are in place.
  SetRuntimeMenu(app::kWBSGroupButton, app::BuildWBSGroupMenu(context_->GetDocument(), wbs_table_ != nullptr));
  UpdateWBSGroupCheck();
}

void CMainFrame::FillProjectGroupMenu() {
  if (context_ == nullptr) return;
  SetRuntimeMenu(app::kProjectGroupButton,
                 app::BuildProjectGroupMenu(context_->GetDocument(), project_table_ != nullptr));
  UpdateProjectGroupCheck();
}

// Replaces the whole list from the context. CustomReportWizardFinished calls it too, so a new or
// renamed report appears in the drop-down without reopening the file.
void CMainFrame::RebuildCustomReportMenu() {
  if (context_ == nullptr) return;
  SetRuntimeMenu(app::kCustomReportsButton, app::BuildCustomReportMenu(*context_));
}

// --- Trace logic ---

void CMainFrame::FillTraceLogicLevelEdits() {
  if (context_ == nullptr) return;
  const settings::AppSettings& settings = settings::GetAppSettings();
  // ChangeValue, unlike SetValue, sends no text event, so showing the stored level is not mistaken
  // for typing.
  if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(app::kTraceLogicPredLevelEdit)))
    edit->ChangeValue(wxString(app::FormatTraceLevel(settings.TraceLogicNumberOfPredecessorsLevel)));
  if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(app::kTraceLogicSuccLevelEdit)))
    edit->ChangeValue(wxString(app::FormatTraceLevel(settings.TraceLogicNumberOfSuccessorsLevel)));
}

void CMainFrame::FillTraceLogicBoxStyleCombo() {
  if (context_ == nullptr) return;
  FillComboFromList(app::kTraceLogicBoxStyleCombo,
                    app::BuildTraceLogicBoxStyleList(settings::GetAppSettings().TraceLogicBoxStyle));
}

// --- When they are filled ---

void CMainFrame::FillControlsAfterOpen() {
  FillActivityLayoutCombo();
  FillWBSLayoutCombo();
  FillProjectLayoutCombo();
  FillResourceLayoutCombo();
  FillAssignmentLayoutCombo();
  FillLinearLayoutCombo();
  FillProjectCostLayoutCombo();
  FillActivityTimescaleCombo();
  FillWBSTimescaleCombo();
  FillProjectTimescaleCombo();
  FillAssignmentTimescaleCombo();
  // The sliders read the layouts directly and do not depend on the combos filled above.
  SyncActivityTimescaleSlider();
  SyncWBSTimescaleSlider();
  SyncProjectTimescaleSlider();
  SyncAssignmentTimescaleSlider();
  RebuildCustomReportMenu();
  FillBottomViewCombo();
}

// Refills the controls of one category from the current layouts, tables and settings. A category
// that gains a new runtime control needs it added here, and in FillControlsAfterOpen if it must be
// right straight after an open.
void CMainFrame::FillCategoryControls(int category) {
  switch (category) {
    case app::kActivitiesCategory:
    // Shares the Activities controls, as does the Format category, because they act on the same
    // layout and table.
    case 12:
    case app::kFormatCategory:
      FillActivityLayoutCombo();
      FillActivityTimescaleCombo();
      SyncActivityTimescaleSlider();
      FillActivityOutlineMenu();
      FillTraceLogicLevelEdits();
      FillTraceLogicBoxStyleCombo();
      break;
    case app::kWBSCategory:
      FillWBSLayoutCombo();
      FillWBSTimescaleCombo();
      SyncWBSTimescaleSlider();
      FillWBSOutlineMenu();
      FillWBSGroupMenu();
      break;
    case app::kProjectsCategory:
      FillProjectLayoutCombo();
      FillProjectTimescaleCombo();
      SyncProjectTimescaleSlider();
      FillProjectOutlineMenu();
      FillProjectGroupMenu();
      break;
    case app::kResourcesCategory:
      FillResourceLayoutCombo();
      FillResourceOutlineMenu();
      break;
    case app::kAssignmentsCategory:
    // Treated the same as Assignments.
    case 11:
      FillAssignmentLayoutCombo();
      FillAssignmentTimescaleCombo();
      SyncAssignmentTimescaleSlider();
      FillAssignmentOutlineMenu();
      break;
    case app::kOBSCategory:
      FillOBSOutlineMenu();
      break;
    case app::kRolesCategory:
      FillRoleOutlineMenu();
      break;
    case app::kLinearCategory:
      FillLinearLayoutCombo();
      break;
    case app::kProjectExpensesCategory:
      FillProjectCostLayoutCombo();
      break;
    // A category without a case has nothing to refill here.
    default:
      break;
  }
}
