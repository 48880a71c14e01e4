/*
 * Shows the windows for entering progress updates: adding or editing an activity with its
 * relationships and assignments, picking what to add to it, a colour legend, and the settings. In
 * the picker and the activity window, handlers pass an edit to the model and then redraw from it,
 * so the controls show what the model holds. Grid rows are built in the order of the model's rows,
 * and a selected row number goes straight back to the model as an index, so the two orders must
 * stay the same. The settings window reads its controls only when it is accepted. The Run
 * functions show a window modally and turn its result into a bool.
 */
#include "dialogs/progress/progress_update_dialogs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dateevt.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>

#include <algorithm>
#include <tuple>

#include "app/save_failures.h"
#include "catalog/field_catalog.h"
#include "model/document.h"
#include "model/records.h"
#include "progress/store/progress_update_manager.h"
#include "uikit/kit_grid.h"
#include "values/translator.h"

namespace primavera::dialogs {

namespace {

// Numbered strings of these dialogs.
constexpr int32_t kAddTitle = 1578, kEditTitle = 518, kLegendTitle = 2089, kSettingsTitle = 1580;
constexpr int32_t kRelationshipsTab = 599, kAssignmentsTab = 600, kAdd = 60410, kDelete = 60016, kRestore = 62033;
constexpr int32_t kFilterLabel = 420, kStartField = 62034, kFinishField = 62035, kUserName = 62036,
                  kInsertUser = 62037, kUserInName = 62038, kNeedsId = 62039, kTakenId = 62040;
// Texts of the catalogue's captions.
constexpr int32_t kActivityIdText = 57640, kActivityNameText = 50662, kTypeText = 51311, kLagText = 51312,
                  kStartText = 51334, kFinishText = 51335, kResourceIdText = 51235, kResourceNameText = 51234,
                  kRoleIdText = 1470, kRoleNameText = 51570, kPredecessorsText = 50749, kSuccessorsText = 50750,
                  kResourcesText = 50745, kRolesText = 50747;

wxString Numbered(int32_t id) { return wxString(uikit::NumberedString(id)); }

// Packs the colour as 0xRRGGBB for the grid cells and drops the alpha. Red 255, green 128, blue 0
// gives 0xFF8000. Each channel is widened before the shift so that it is computed unsigned in 32
// bits.
uint32_t Rgb(const RgbaColour& c) { return (uint32_t{c.red} << 16) | (uint32_t{c.green} << 8) | c.blue; }

using List = AddActivityModel::List;

// The time picker shows a date's own time of day, as a local value: no
// time-zone shift either way, seconds dropped.
wxDateTime PickerTime(const s_date& date) {
  // Today() is midnight of the current day, so a null date shows 00:00 and the seconds stay zero.
  // The day part is only a carrier: the time handler reads back just the hour and the minute.
  wxDateTime time = wxDateTime::Today();
  if (!date.is_null)
    time.SetHour(static_cast<wxDateTime::wxDateTime_t>(date.get_hour()))
        .SetMinute(static_cast<wxDateTime::wxDateTime_t>(date.get_minute()));
  return time;
}

}  // namespace

// --- Picker ---

UpdatePickerDialog::UpdatePickerDialog(wxWindow* parent, const document::Document& document,
                                       UpdatePickerModel::Kind kind, const model::Project* project,
                                       const model::ActivityRecord* left_out)
    : KitDialog(parent, wxString(GetText(kind == UpdatePickerModel::Kind::kActivity   ? kActivityIdText
                                         : kind == UpdatePickerModel::Kind::kResource ? kResourcesText
                                                                                      : kRolesText))),
      model_(document, kind, project, left_out) {
  // The model is built before this body runs, so the controls can be filled from it at once. The
  // kind only chooses the captions here; which rows appear is left to the model.
  auto* body = new wxBoxSizer(wxVERTICAL);
  auto* filter_row = new wxBoxSizer(wxHORIZONTAL);
  filter_row->Add(new wxStaticText(this, wxID_ANY, Numbered(kFilterLabel)), wxSizerFlags().Centre().Border(wxRIGHT, 6));
  filter_ = new wxTextCtrl(this, wxID_ANY);
  filter_row->Add(filter_, wxSizerFlags(1));
  body->Add(filter_row, wxSizerFlags().Expand().Border(wxBOTTOM, 6));
  grid_ = new uikit::KitGrid(this, 111, FromDIP(wxSize(420, 360)));
  const bool activities = kind == UpdatePickerModel::Kind::kActivity;
  const bool resources = kind == UpdatePickerModel::Kind::kResource;
  grid_->SetColumns({{GetText(activities ? kActivityIdText : resources ? kResourceIdText : kRoleIdText), 200},
                     {GetText(activities ? kActivityNameText : resources ? kResourceNameText : kRoleNameText), 200}},
                    true);
  body->Add(grid_, wxSizerFlags(1).Expand());
  LayOutWith(body);
  // The filter has to reach the model before Fill, because Fill reads the rows back from the
  // model. Each change of the text rebuilds the whole grid.
  filter_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    model_.SetFilter(filter_->GetValue().ToStdWstring());
    Fill();
  });
  // The event's integer is the grid row, which is also the index into the model's rows. When Pick
  // refuses the row, the double click does nothing and the window stays open.
  grid_->Bind(uikit::EVT_KIT_CELL_DCLICK, [this](wxCommandEvent& event) {
    if (model_.Pick(static_cast<size_t>(event.GetInt()))) Finish(wxID_OK);
  });
  Fill();
  // The first row is selected even when it is one that cannot be picked; accepting it then rests
  // on what Pick returns. An empty list leaves nothing selected.
  if (grid_->GetKitRowCount() > 0) grid_->SelectKitRow(0);
}

// Makes one grid row for each model row, in the same order. Skipping or sorting rows here would
// make Accept and the double click pick the wrong item.
void UpdatePickerDialog::Fill() {
  std::vector<uikit::KitRow> rows;
  for (const UpdatePickerModel::Row& row : model_.Rows()) {
    uikit::KitRow kit;
    kit.level = row.level;
    kit.bold = !row.pickable;
    // A row that cannot be picked has its name in the first column, in bold, and an empty second
    // column. A pickable row has its id first and its name second.
    kit.cells = {{row.pickable ? row.id : row.name}, {row.pickable ? row.name : std::wstring()}};
    rows.push_back(std::move(kit));
  }
  grid_->Fill(std::move(rows));
}

// The test for a negative row comes first because the cast to size_t would turn -1 into a huge
// index. A successful Pick leaves the choice in the model, where the caller reads it after the
// window closes.
bool UpdatePickerDialog::Accept() {
  const int row = grid_->GetSelectedKitRow();
  return row >= 0 && model_.Pick(static_cast<size_t>(row));
}

// --- Add activity ---

AddActivityDialog::AddActivityDialog(wxWindow* parent, document::Document& document,
                                     progress::ProgressUpdateManager& store, model::WBSRecord& wbs,
                                     model::ActivityRecord* activity)
    : KitDialog(parent, Numbered(activity ? kEditTitle : kAddTitle)),
      document_(document),
      model_(document, store, wbs, activity) {
  auto* body = new wxBoxSizer(wxVERTICAL);
  auto* fields = new wxFlexGridSizer(2, FromDIP(wxSize(8, 4)));
  fields->AddGrowableCol(1);
  // Adds a label and a text box as one line of the two-column sizer. The box is returned so that
  // the caller can keep it; the project and WBS boxes are read-only and are not kept.
  const auto add_field = [&](const wxString& label, const std::wstring& text, bool editable) {
    fields->Add(new wxStaticText(this, wxID_ANY, label), wxSizerFlags().CentreVertical());
    auto* edit = new wxTextCtrl(this, wxID_ANY, wxString(text), wxDefaultPosition, FromDIP(wxSize(320, -1)),
                                editable ? 0 : wxTE_READONLY);
    fields->Add(edit, wxSizerFlags().Expand());
    return edit;
  };
  const FieldCatalog* catalog = document.field_catalog.get();
  const auto title = [&](int32_t field) {
    // Without a catalogue, or when it does not know the field, the label stays empty and the line
    // is still added.
    const FieldDescriptor* d = catalog ? catalog->FindField(field) : nullptr;
    return d ? wxString(d->GetTitle()) : wxString();
  };
  add_field(title(386), model_.ProjectName(), false);
  add_field(title(153), model_.WbsName(), false);
  // The id can be typed only while adding. When editing, Accept still copies the box into the
  // model, but the text is the one the model supplied.
  id_ = add_field(wxString(GetText(kActivityIdText)), model_.activity_id, !model_.IsEditing());
  name_ = add_field(wxString(GetText(kActivityNameText)), model_.activity_name, true);
  // Each date: "Start" or "Finish", the title of the field it goes to, the
  // day in the program's date format and the time of day.
  const auto add_date = [&](int32_t label, const FieldDescriptor* field, int field_id, int id, DatePickers& pickers) {
    fields->Add(new wxStaticText(this, wxID_ANY, wxString(GetText(label))), wxSizerFlags().CentreVertical());
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const wxString field_title = field ? wxString(field->GetTitle()) : wxString();
    pickers.field =
        new wxTextCtrl(this, field_id, field_title, wxDefaultPosition, FromDIP(wxSize(150, -1)), wxTE_READONLY);
    // Without wxTE_PROCESS_ENTER the control would not send wxEVT_TEXT_ENTER, and Enter would not
    // reach the handler bound below.
    pickers.date =
        new wxTextCtrl(this, id, wxString(), wxDefaultPosition, FromDIP(wxSize(160, -1)), wxTE_PROCESS_ENTER);
    pickers.time = new wxTimePickerCtrl(this, wxID_ANY);
    row->Add(pickers.field, wxSizerFlags().Border(wxRIGHT, 4));
    row->Add(pickers.date, wxSizerFlags().Border(wxRIGHT, 4));
    row->Add(pickers.time);
    fields->Add(row);
    pickers.date->Enable(model_.DatesEnabled());
    pickers.time->Enable(model_.DatesEnabled());
  };
  add_date(kStartText, model_.StartField(), 1601, 1167, start_);
  add_date(kFinishText, model_.FinishField(), 1602, 1168, finish_);
  ShowDates();
  // The handlers outlive this loop, so they capture the pointer and the flag by value. The
  // pointers stay valid because they point at members of the dialog.
  for (DatePickers* pickers : {&start_, &finish_}) {
    const bool start = pickers == &start_;
    // One handler serves both Enter and loss of focus, hence the plain wxEvent parameter. A text
    // entered with Enter is entered again when the focus leaves; by then the box holds the text
    // the model gave back.
    const auto typed = [this, pickers, start](wxEvent& event) {
      EnterDate(start, pickers->date->GetValue().ToStdWstring());
      // Focus events must be skipped so that the native control can finish its own handling of the
      // loss of focus.
      event.Skip();
    };
    pickers->date->Bind(wxEVT_TEXT_ENTER, typed);
    pickers->date->Bind(wxEVT_KILL_FOCUS, typed);
    pickers->time->Bind(wxEVT_TIME_CHANGED, [this, pickers, start](wxDateEvent&) {
      // Only the time of day comes from the picker; the day is the one the model holds. With 5
      // March 2024 08:00 in the model and 13:45 picked, the model is given 5 March 2024 13:45.
      const s_date day = start ? model_.start : model_.finish;
      const wxDateTime time = pickers->time->GetValue();
      const s_date date(day.get_year(), day.get_month(), day.get_day(), time.GetHour(), time.GetMinute());
      if (start)
        model_.PickStart(date);
      else
        model_.PickFinish(date);
      ShowDates();
    });
  }
  body->Add(fields, wxSizerFlags().Expand().Border(wxBOTTOM, 8));

  tabs_ = new wxNotebook(this, 1250);
  // Each grid with its Add, Delete and Restore buttons (upper 1045, 1044,
  // 1048; lower 1047, 1046, 1049).
  struct GridOf {
    List list;
    int32_t label;
    int id;
    std::vector<uikit::KitColumn> columns;
    int buttons[3];
  };
  // Builds one tab from two grids stacked above each other, and registers each grid and its
  // buttons under their list. The tabs differ only in the descriptions passed in, so the code
  // below must hold for all four lists.
  const auto page_with = [&](const GridOf& upper, const GridOf& lower, int32_t caption) {
    auto* page = new wxPanel(tabs_);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (const GridOf* of : {&upper, &lower}) {
      sizer->Add(new wxStaticText(page, wxID_ANY, wxString(GetText(of->label))), wxSizerFlags().Border(wxTOP, 4));
      auto* grid = new uikit::KitGrid(page, of->id, FromDIP(wxSize(560, 130)));
      grid->SetColumns(of->columns, true);
      // The handlers take this copy, not the pointer: the descriptions are temporaries of the
      // page_with call and are gone when an event arrives.
      const List which = of->list;
      // The value of the enum serves as the array index, here and for the buttons, so a change to
      // the values of List also changes which slots are used.
      grids_[static_cast<int>(which)] = grid;
      sizer->Add(grid, wxSizerFlags(1).Expand());
      auto* buttons = new wxBoxSizer(wxHORIZONTAL);
      for (int action = 0; action < 3; ++action) {
        const int32_t text = action == 0 ? kAdd : action == 1 ? kDelete : kRestore;
        auto* button = new wxButton(page, of->buttons[action], Numbered(text));
        button->Bind(wxEVT_BUTTON, [this, which, action](wxCommandEvent&) {
          if (action == 0) Add(which);
          if (action == 1) DeleteSelected(which);
          if (action == 2) RestoreSelected(which);
        });
        // Add needs no state and is not kept. The other two are stored one place lower than their
        // action number: Delete (1) at index 0, Restore (2) at index 1.
        if (action > 0) buttons_[static_cast<int>(which)][action - 1] = button;
        buttons->Add(button, wxSizerFlags().Border(wxRIGHT, 4));
      }
      sizer->Add(buttons, wxSizerFlags().Border(wxTOP, 2));
      // The row travels in the event's integer and the column in its extra long; OnCellChanged
      // expects them in that order.
      grid->Bind(uikit::EVT_KIT_CELL_CHANGED, [this, which](wxCommandEvent& event) {
        OnCellChanged(which, event.GetInt(), static_cast<int>(event.GetExtraLong()));
      });
      // Delete and Restore depend on the selected entry, so their state is worked out again at
      // every change of selection.
      grid->Bind(uikit::EVT_KIT_SELECTION, [this, which](wxCommandEvent& event) {
        UpdateButtons(which);
        event.Skip();
      });
    }
    page->SetSizer(sizer);
    tabs_->AddPage(page, Numbered(caption));
  };
  // The order of these columns is shared with two other places: Fill lists its cells in it, and
  // OnCellChanged knows the type as column 2 and the lag as column 3. Moving a column means
  // changing all three.
  const std::vector<uikit::KitColumn> relationship_columns = {
      {GetText(kActivityIdText), uikit::ZoomedWidth(70, 1)}, {GetText(kActivityNameText), uikit::ZoomedWidth(107, 1)},
      {GetText(kTypeText), uikit::ZoomedWidth(100, 1)},      {GetText(kLagText), uikit::ZoomedWidth(60, 1)},
      {GetText(kStartText), uikit::ZoomedWidth(100, 1)},     {GetText(kFinishText), uikit::ZoomedWidth(100, 1)}};
  page_with({List::kPredecessors, kPredecessorsText, 111, relationship_columns, {1045, 1044, 1048}},
            {List::kSuccessors, kSuccessorsText, 112, relationship_columns, {1047, 1046, 1049}}, kRelationshipsTab);
  // The assignment grids each with headers of their own.
  const auto id_and_name = [](int32_t id, int32_t name) {
    return std::vector<uikit::KitColumn>{{GetText(id), uikit::ZoomedWidth(100, 1)},
                                         {GetText(name), uikit::ZoomedWidth(160, 1)}};
  };
  // This tab uses the same control ids as the relationships tab. The events stay apart because
  // each handler is bound to its own control; finding a control by id from the dialog would be
  // ambiguous.
  page_with({List::kResources, kResourcesText, 111, id_and_name(kResourceIdText, kResourceNameText),
             {1045, 1044, 1048}},
            {List::kRoles, kRolesText, 112, id_and_name(kRoleIdText, kRoleNameText), {1047, 1046, 1049}},
            kAssignmentsTab);
  body->Add(tabs_, wxSizerFlags(1).Expand());
  LayOutWith(body);
  // Filling has to wait until both tabs exist, because Fill also updates the list's buttons and
  // needs the stored grid and button pointers.
  for (List list : {List::kPredecessors, List::kSuccessors, List::kResources, List::kRoles}) Fill(list);
}

// Reloads both dates, not only the edited one, so that neither pair of controls can differ from
// the model after a change. ChangeValue sets the text without sending a wxEVT_TEXT event.
void AddActivityDialog::ShowDates() {
  for (const auto& [pickers, start] : {std::pair{&start_, true}, std::pair{&finish_, false}}) {
    pickers->date->ChangeValue(wxString(model_.DateText(start)));
    pickers->time->SetValue(PickerTime(start ? model_.start : model_.finish));
  }
}

void AddActivityDialog::EnterDate(bool start, const std::wstring& text) {
  model_.SetDateText(start, text);
  // A text that is no date shows the date kept.
  ShowDates();
}

// Sets both dates without going through the controls, the start before the finish, and refreshes
// the controls once at the end.
void AddActivityDialog::PickDates(const s_date& start, const s_date& finish) {
  model_.PickStart(start);
  model_.PickFinish(finish);
  ShowDates();
}

// Rebuilds a list's grid from the model after every change to it. Row n of the grid is entry n of
// the model, and deleted entries that the model still lists keep their row, so Delete, Restore and
// the cell edits can use the row number as it is.
void AddActivityDialog::Fill(List list) {
  uikit::KitGrid* grid = Grid(list);
  std::vector<uikit::KitRow> rows;
  // Deleted is tested first and wins over saved: an entry that is both is pink, one that is only
  // saved is green, and a new one is cream.
  const auto back = [&](bool saved, bool deleted) {
    return Rgb(deleted ? ColourPalePink() : saved ? ColourPaleGreen() : ColourCream());
  };
  if (list == List::kPredecessors || list == List::kSuccessors) {
    const auto& entries = list == List::kPredecessors ? model_.Predecessors() : model_.Successors();
    for (const auto& e : entries) {
      uikit::KitRow row;
      const uint32_t colour = back(e.saved, e.deleted);
      const std::vector<std::wstring> types = RelationshipTypeTexts();
      // The clamp keeps the index within the four types: a stored 7 shows the text of type 3, and
      // -1 that of type 0. Only the display is limited; the entry itself is not changed.
      uikit::KitCell type{types[static_cast<size_t>(std::clamp(e.type, 0, 3))], uikit::CellKind::kChoice, !e.saved};
      // The choices come from the same list as the text shown. OnCellChanged gets only the chosen
      // text back and has to turn it into a type again.
      type.choices = types;
      // The cells follow the column order of relationship_columns, which puts field 85 under Start
      // and field 73 under Finish.
      row.cells = {{e.activity->task_code.to_text()},
                   {e.activity->task_name.to_text()},
                   type,
                   {e.lag.to_text(), uikit::CellKind::kText, true},
                   {e.activity->GetFieldValue(85)->to_text()},
                   {e.activity->GetFieldValue(73)->to_text()}};
      for (auto& cell : row.cells) cell.back_colour = colour;
      rows.push_back(std::move(row));
    }
  } else {
    const auto& entries = list == List::kResources ? model_.Resources() : model_.Roles();
    for (const auto& e : entries) {
      uikit::KitRow row;
      // The resource and role lists share this code. An entry without a resource must have a role,
      // because the other branch dereferences it.
      row.cells = e.resource ? std::vector<uikit::KitCell>{{e.resource->rsrc_short_name.to_text()},
                                                           {e.resource->rsrc_name.to_text()}}
                             : std::vector<uikit::KitCell>{{e.role->role_short_name.to_text()},
                                                           {e.role->role_name.to_text()}};
      for (auto& cell : row.cells) cell.back_colour = back(e.saved, e.deleted);
      rows.push_back(std::move(row));
    }
  }
  grid->Fill(std::move(rows));
  // Comes after the refill, so that the buttons are set for the row selected in the new contents
  // rather than in the old.
  UpdateButtons(list);
}

// Passes the selected row on as it is, so ButtonsFor also receives the negative number that stands
// for no selection.
void AddActivityDialog::UpdateButtons(List list) {
  const AddActivityModel::EntryButtons buttons = model_.ButtonsFor(list, Grid(list)->GetSelectedKitRow());
  DeleteButton(list)->Enable(buttons.remove);
  RestoreButton(list)->Enable(buttons.restore);
}

// Adds what the picked row points to, if it suits the list, and redraws once. An activity is
// handed on with whichever list was asked for; a resource or a role counts only for its own list.
void AddActivityDialog::AddPicked(List list, const UpdatePickerModel::Row& row) {
  if (row.activity) model_.AddRelationship(list, *row.activity);
  if (row.resource && list == List::kResources) model_.AddResource(*row.resource);
  if (row.role && list == List::kRoles) model_.AddRole(*row.role);
  Fill(list);
}

// Chooses the kind of picker from the list: activities for predecessors and successors, otherwise
// resources or roles.
void AddActivityDialog::Add(List list) {
  const bool relationships = list == List::kPredecessors || list == List::kSuccessors;
  const UpdatePickerModel::Kind kind = relationships              ? UpdatePickerModel::Kind::kActivity
                                       : list == List::kResources ? UpdatePickerModel::Kind::kResource
                                                                  : UpdatePickerModel::Kind::kRole;
  // The activities of the project, without the one edited.
  UpdatePickerDialog dialog(this, document_, kind, model_.Project(), model_.Edited());
  if (uikit::RunModal(dialog) != wxID_OK || dialog.Model().Picked() == nullptr) return;
  // The picked row belongs to the picker's model, so it has to be used here, while the dialog is
  // still in scope.
  AddPicked(list, *dialog.Model().Picked());
}

// With nothing selected there is no entry to act on, and the negative row must not reach the cast.
// The refill then shows what the model made of the deletion, including new colours and button
// states.
void AddActivityDialog::DeleteSelected(List list) {
  const int row = Grid(list)->GetSelectedKitRow();
  if (row < 0) return;
  model_.Delete(list, static_cast<size_t>(row));
  Fill(list);
}

// The counterpart of DeleteSelected, with the same guard and the same refill.
void AddActivityDialog::RestoreSelected(List list) {
  const int row = Grid(list)->GetSelectedKitRow();
  if (row < 0) return;
  model_.Restore(list, static_cast<size_t>(row));
  Fill(list);
}

// Takes an edited cell of a relationship grid into the model; the assignment grids are ignored.
// The new value is read as text from the grid, so this must happen before the refill overwrites
// it. An edit in any column other than 2 or 3 changes nothing in the model.
void AddActivityDialog::OnCellChanged(List list, int row, int column) {
  if (row < 0 || (list != List::kPredecessors && list != List::kSuccessors)) return;
  const std::wstring text = Grid(list)->GetKitCellText(static_cast<size_t>(row), static_cast<size_t>(column));
  if (column == 2) {
    model_.SetType(list, static_cast<size_t>(row), RelationshipTypeOfText(text));
  } else if (column == 3) {
    model_.SetLagText(list, static_cast<size_t>(row), text);
  }
  Fill(list);  // a refused change shows the entry's value again
}

// The id and the name are copied first, because Check and Apply work on the model and not on the
// text boxes. The dates and the lists are not read here, since their own handlers have already
// stored them.
bool AddActivityDialog::Accept() {
  model_.activity_id = id_->GetValue().ToStdWstring();
  model_.activity_name = name_->GetValue().ToStdWstring();
  switch (model_.Check()) {
    case AddActivityModel::Refusal::kEmptyId: uikit::ShowNumberedMessage(this, kNeedsId); return false;
    case AddActivityModel::Refusal::kDuplicateId: uikit::ShowNumberedMessage(this, kTakenId); return false;
    case AddActivityModel::Refusal::kNone: break;
  }
  // Apply can still fail after the checks have passed; a null result makes Accept return false,
  // without a message from here.
  return model_.Apply() != nullptr;
}

// A null activity opens the window for adding, any other for editing that activity. True tells the
// caller that something changed, which can be so even after Cancel. The model is asked after the
// modal loop, while the dialog still exists.
bool RunAddActivityDialog(wxWindow* parent, document::Document& document, progress::ProgressUpdateManager& store,
                          model::WBSRecord& wbs, model::ActivityRecord* activity) {
  AddActivityDialog dialog(parent, document, store, wbs, activity);
  // Delete and Restore of an edited activity's items changed them at once.
  return uikit::RunModal(dialog) == wxID_OK || dialog.Model().ChangedAtOnce();
}

// --- Legend ---

bool RunUpdateLegendDialog(wxWindow* parent) {
  uikit::KitDialog dialog(parent, Numbered(kLegendTitle));
  auto* grid = new uikit::KitGrid(&dialog, 111, dialog.FromDIP(wxSize(320, 190)));
  std::vector<uikit::KitRow> rows;
  std::vector<wxString> captions;
  for (const LegendRow& legend : UpdateLegendRows()) {
    uikit::KitRow row;
    uikit::KitCell sample;
    // The sample cell has no text, only the background, packed the same way as the row colours in
    // the activity window.
    sample.back_colour = Rgb(legend.colour);
    row.cells = {sample, {uikit::NumberedString(legend.caption)}};
    rows.push_back(std::move(row));
    // The captions are collected here because their widths are measured later, and the rows are
    // moved into the grid.
    captions.push_back(Numbered(legend.caption));
  }
  // The caption column holds the longest caption of the language, with the
  // cell's margins; the grid shows both columns whole.
  const wxFont cell_font = grid->GetDefaultCellFont();
  const int sample_width = dialog.FromDIP(100);
  // The captions are measured in the font of the cells, since another font would give wrong
  // widths. At a scale of 100%, a widest caption of 250 gives a column of 262; anything up to 188
  // gives the minimum of 200.
  const int caption_width =
      std::max(dialog.FromDIP(200), uikit::WidestText(*grid, captions, &cell_font) + dialog.FromDIP(12));
  grid->SetColumns({{L"", sample_width}, {L"", caption_width}}, false);
  // Room for both columns plus 20. At a scale of 100%, the narrowest columns give 100 + 200 + 20 =
  // 320, just the minimum, while a caption column of 262 widens the grid to 382.
  grid->SetMinSize(wxSize(std::max(dialog.FromDIP(320), sample_width + caption_width + dialog.FromDIP(20)),
                          dialog.FromDIP(190)));
  grid->Fill(std::move(rows));
  auto* body = new wxBoxSizer(wxVERTICAL);
  body->Add(grid, wxSizerFlags(1).Expand());
  dialog.LayOutWith(body);
  return uikit::RunModal(dialog) == wxID_OK;
}

// --- Settings ---

UpdateSettingsDialog::UpdateSettingsDialog(wxWindow* parent, const document::Document& document,
                                           progress::ProgressUpdateManager& store)
    : KitDialog(parent, Numbered(kSettingsTitle)), model_(document, store) {
  auto* body = new wxFlexGridSizer(2, FromDIP(wxSize(8, 6)));
  body->AddGrowableCol(1);
  // Adds a labelled choice with one entry for each field, in the order given, so that the selected
  // position is the index the model uses. A null field is added as an empty entry and not left
  // out, which would shift the positions after it.
  const auto choice = [&](int32_t label, const std::vector<const FieldDescriptor*>& fields, int selected) {
    body->Add(new wxStaticText(this, wxID_ANY, Numbered(label)), wxSizerFlags().CentreVertical());
    auto* box = new wxChoice(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(260, -1)));
    for (const FieldDescriptor* field : fields) box->Append(field ? wxString(field->GetTitle()) : wxString());
    // A negative index leaves the box without a selection; Accept then keeps the model's value.
    if (selected >= 0) box->SetSelection(selected);
    body->Add(box, wxSizerFlags().Expand());
    return box;
  };
  start_ = choice(kStartField, model_.StartChoices(), model_.start_choice);
  finish_ = choice(kFinishField, model_.FinishChoices(), model_.finish_choice);
  body->Add(new wxStaticText(this, wxID_ANY, Numbered(kUserName)), wxSizerFlags().CentreVertical());
  user_ = new wxTextCtrl(this, 2247, wxString(model_.user_name));
  body->Add(user_, wxSizerFlags().Expand());
  // Fills the label column of this line, so that the check box lands in the second column under
  // the other controls. Without it, the rest of the two-column grid would shift by one cell.
  body->AddSpacer(0);
  insert_ = new wxCheckBox(this, 1257, Numbered(kInsertUser));
  insert_->SetValue(model_.insert_user);
  body->Add(insert_);
  body->AddSpacer(0);
  in_name_ = new wxCheckBox(this, 1258, Numbered(kUserInName));
  in_name_->SetValue(model_.user_in_workbook_name);
  body->Add(in_name_);
  LayOutWith(body);
}

bool UpdateSettingsDialog::Accept() {
  // A box with no selection returns wxNOT_FOUND, which is -1 and must not replace the stored
  // index.
  model_.start_choice = start_->GetSelection() == wxNOT_FOUND ? model_.start_choice : start_->GetSelection();
  model_.finish_choice = finish_->GetSelection() == wxNOT_FOUND ? model_.finish_choice : finish_->GetSelection();
  model_.user_name = user_->GetValue().ToStdWstring();
  model_.insert_user = insert_->GetValue();
  model_.user_in_workbook_name = in_name_->GetValue();
  // Everything has to be in the model before Apply, and not_saved is read only afterwards. Accept
  // returns true whatever not_saved holds, so settings that could not be saved do not keep the
  // window open.
  model_.Apply();
  app::ShowNotSaved(GetParent(), model_.not_saved, true);
  return true;
}

// True means that the window was closed with OK, not that every setting was saved; Accept has
// already reported the ones that were not.
bool RunUpdateSettingsDialog(wxWindow* parent, const document::Document& document,
                             progress::ProgressUpdateManager& store) {
  UpdateSettingsDialog dialog(parent, document, store);
  return uikit::RunModal(dialog) == wxID_OK;
}

}  // namespace primavera::dialogs
