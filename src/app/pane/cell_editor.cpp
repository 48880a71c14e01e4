/*
 * Runs the in-place editor over a pane's focused cell. A key or double click leads to
 * CreateCellEditor, which asks the change store whether the cell may be edited, places a control
 * and records it in one process-wide OpenEditor. OnEditorKey passes closing keys to EndCellEdit,
 * which commits first and then clears the record and destroys the control. Commit and paste take
 * the same path: read the text into stores, add an activity's dependent fields, check the order of
 * the actual dates, then hand the list to editStore_. A commit writes to the cursor's present
 * cell, so an edit must end before the cursor moves.
 */
#include "app/pane/primavera_view.h"

// The in-place cell editor of progress-update mode: which keys open it, the
// control over the focused cell, and committing, reverting and pasting
// through the change store.

#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <glib.h>

#include <algorithm>
#include <vector>

#include "app/pane/progress_edit_store.h"
#include "catalog/field_catalog.h"
#include "catalog/field_descriptor.h"
#include "model/document.h"
#include "model/records.h"
#include "platform/draw/font_faces.h"
#include "uikit/dialog_kit.h"
#include "values/date_value.h"
#include "values/display_settings.h"
#include "values/enum_values.h"
#include "values/string_value.h"
#include "viewmodel/layout.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "views/tables/cell_cursor.h"
#include "views/tables/view.h"

namespace primavera::app {

namespace {

using namespace edit_fields;

// The one in-place editor of the process: at most one control is open, over
// the focused cell of the pane that made it (its parent).
struct OpenEditor {
  // Parent of `control`, and the pane whose cursor names the cell to store into.
  PrimaveraView* pane = nullptr;
  wxWindow* control = nullptr;
  EditorKind kind = EditorKind::kNone;
  int64_t earliest = 0;  // bounds of a date editor, 0 for none
  int64_t latest = 0;
};
// Shared by all panes, so a method must test `pane` before it treats the editor as its own.
// Closing assigns an empty record over it, and references to it stay valid.
OpenEditor& Editor() {
  static OpenEditor editor;
  return editor;
}

// Control ids of the editors, activity table / assignment tables.
int EditorControlId(EditorKind kind, EditTable table) {
  const bool activity = table == EditTable::kActivity;
  switch (kind) {
    case EditorKind::kWholeNumber: return activity ? 1392 : 1399;
    case EditorKind::kDecimal: return activity ? 1393 : 1400;
    case EditorKind::kPercent: return activity ? 1394 : 1401;
    case EditorKind::kDate: return activity ? 1396 : 1402;
    case EditorKind::kText: return activity ? 1398 : 1403;
    // One id serves both without a clash, since EditorKindFor gives durations only to the activity
    // table and units only to the assignment tables.
    case EditorKind::kDuration:
    case EditorKind::kUnits: return 1484;
    case EditorKind::kStatusChoice: return 1395;
    case EditorKind::kCodeChoice: return 1397;
    case EditorKind::kNone: break;
  }
  return wxID_ANY;
}

FloatPoint ToFloatPoint(wxPoint point) { return {static_cast<float>(point.x), static_cast<float>(point.y)}; }

// The key as the user's layout types it: the character it gives decides a
// separator (a Russian layout has "." and "," where a Latin one has "/"
// and "?") and the letter a text cell starts with.
EditKey ToEditKey(const wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  const wxChar typed = event.GetUnicodeKey() == WXK_NONE ? 0 : event.GetUnicodeKey();
  if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER) return {EditKeyKind::kEnter, 0};
  if (code >= '0' && code <= '9') return {EditKeyKind::kDigit, static_cast<wchar_t>(code)};
  if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) {
    return {EditKeyKind::kDigit, static_cast<wchar_t>(L'0' + (code - WXK_NUMPAD0))};
  }
  // The number pad's separator is "," in many layouts.
  if (code == WXK_NUMPAD_DECIMAL || code == WXK_NUMPAD_SEPARATOR)
    return {EditKeyKind::kNumpadDecimal, typed == L',' ? L',' : L'.'};
  // Comes before the letter range, so that a layout typing "," or "." with a letter key opens a
  // number cell instead of giving a letter.
  if (typed == L',') return {EditKeyKind::kComma, L','};
  if (typed == L'.') return {EditKeyKind::kPeriod, L'.'};
  if (code >= 'A' && code <= 'Z') {
    // The capital of the letter typed, in any script.
    const bool letter = typed != 0 && g_unichar_isalpha(static_cast<gunichar>(typed));
    return {EditKeyKind::kLetter,
            letter ? static_cast<wchar_t>(g_unichar_toupper(static_cast<gunichar>(typed))) : static_cast<wchar_t>(code)};
  }
  if (code == '-') return {EditKeyKind::kMinus, 0};
  if (code == WXK_NUMPAD_SUBTRACT) return {EditKeyKind::kNumpadMinus, 0};
  if (code == '.') return {EditKeyKind::kPeriod, L'.'};
  if (code == ',') return {EditKeyKind::kComma, L','};
  return {EditKeyKind::kOther, 0};
}

// A refusal in the interface language.
std::wstring Worded(const EditRefusal& refusal) { return WordRefusal(refusal, uikit::NumberedString); }

// The field id of the column at `index` in the list the table's columns
// index: the activity-resources sub-table has its own.
int32_t ColumnFieldId(view::View& v, int32_t index) {
  view::Layout* layout = v.GetLayout();
  if (!layout || index < 0) return 0;
  const auto i = static_cast<size_t>(index);
  view::LayoutColumn* column = v.IsActivityResourcesTableView() ? layout->GetTaskRsrcColumn(i) : layout->GetColumn(i);
  return column ? column->field_id : 0;
}

// The field id of the cursor's focused column; 0 without one.
int32_t ColumnFieldIdOf(const view::CellCursor* cursor) {
  const view::LayoutColumn* column = cursor ? cursor->GetColumn() : nullptr;
  return column ? column->field_id : 0;
}

// The display texts of the activity code values of the column's code type,
// in document order.
std::vector<std::wstring> ActivityCodeTexts(const document::Document& document, int32_t fieldId) {
  // The code box and the paste check both use this list, so a pasted text must match what the box
  // would offer.
  std::vector<std::wstring> texts;
  const bool shortNames = SettingsInUse().CodeDisplay == 1;
  for (const auto& code : document.actvcode_list) {
    // The code type id is widened to 64 bits before the base is added, so the sum cannot overflow.
    // Code type 12 belongs to the column with field id 2000012.
    if (int64_t{code->actv_code_type_id.value} + kActivityCodeFieldBase != fieldId) continue;
    texts.push_back(shortNames ? code->short_name.to_text() : code->actv_code_name.to_text());
  }
  return texts;
}

}  // namespace

void PrimaveraView::DropCellEditor() {
  // The control goes with this window's children.
  if (Editor().pane == this) Editor() = OpenEditor{};
}

bool PrimaveraView::HandleEditingKey(wxKeyEvent& event) {
  EditTable table;
  if (!IsProgressUpdateMode() || !EditTableOf(table) || HasOpenEditor()) return false;
  const int code = event.GetKeyCode();
  const bool control = event.ControlDown();
  const EditKey key = ToEditKey(event);
  // Ctrl is tested because Ctrl+V arrives as a letter key and would otherwise open a text cell
  // with "V".
  if (key.kind != EditKeyKind::kOther && !control) {
    RedrawNow();
    return BeginEditByKey(key);
  }
  if ((code == WXK_DELETE || code == WXK_BACK || code == WXK_NUMPAD_DELETE) && !control) {
    RevertCellEdit();
    return true;
  }
  if (control) {
    if (code == 'V' && wxTheClipboard->Open()) {
      wxString text;
      if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data)) text = data.GetText();
      }
      // Closed before the paste, which works on the copied text and may stop to report a refusal,
      // so the clipboard is not held in the meantime.
      wxTheClipboard->Close();
      if (!text.empty()) PasteIntoCells(text.ToStdWstring());
    }
    Refresh(false);
  }
  return false;
}

// A true answer also means that view_, its document and editStore_ exist; committing, reverting
// and pasting use them without a further test.
bool PrimaveraView::IsProgressUpdateMode() const {
  return view_ && view_->GetDocument() && editStore_ && editStore_->IsProgressUpdateMode();
}

// `table` is set only when the answer is true. Callers pass it uninitialised and have to leave on
// false.
bool PrimaveraView::EditTableOf(EditTable& table) const {
  if (!view_) return false;
  if (view_->IsActivityTableView()) {
    table = EditTable::kActivity;
    return true;
  }
  if (view_->IsAssignmentTableView() || view_->IsActivityResourcesTableView()) {
    table = EditTable::kAssignment;
    return true;
  }
  return false;
}

namespace {

const FieldDescriptor* FindDescriptor(view::View& v, EditTable table, int32_t fieldId) {
  document::Document* doc = v.GetDocument();
  const FieldCatalog* catalog = doc ? doc->field_catalog.get() : nullptr;
  if (!catalog || fieldId == 0) return nullptr;
  return table == EditTable::kActivity ? catalog->FindActivityField(fieldId) : catalog->FindAssignmentField(fieldId);
}

}  // namespace

// Asks about the whole process: an editor in another pane counts too, and keeps a second one from
// opening.
bool PrimaveraView::HasOpenEditor() const { return Editor().control != nullptr; }

wxWindow* PrimaveraView::GetOpenEditorControl() { return Editor().control; }

bool PrimaveraView::BeginEditByKey(const EditKey& key) {
  EditTable table;
  if (HasOpenEditor() || !IsProgressUpdateMode() || !EditTableOf(table)) return false;
  view::CellCursor* cursor = view_->GetCellCursor();
  view::EditableCell cell;
  if (!cursor || !view_->GetEditableCell(cursor->GetPosition(), cell) || cell.column < 0 || !cell.row) return false;
  const int32_t fieldId = ColumnFieldId(*view_, cell.column);
  const FieldDescriptor* field = FindDescriptor(*view_, table, fieldId);
  if (!field || !KeyStartsEdit(table, field->value_type, field->field_code, key)) return false;
  return CreateCellEditor(fieldId, *cell.row, &key);
}

bool PrimaveraView::BeginEditByDoubleClick(wxPoint point) {
  EditTable table;
  if (HasOpenEditor() || !IsProgressUpdateMode() || !EditTableOf(table)) return false;
  view::EditableCell cell;
  if (!view_->HitTestEditableCell(ToFloatPoint(point), cell) || cell.column < 0 || !cell.row) return false;
  // The point only finds the row and column. CreateCellEditor places the control over the cursor's
  // cell and the commit stores there too, so the cursor must already be on the cell that was hit.
  return CreateCellEditor(ColumnFieldId(*view_, cell.column), *cell.row, nullptr);
}

// An edit in the change store hides the row's own value. The result can be null when neither has
// one, so callers test it.
const s_val* PrimaveraView::CurrentValue(view::Row& row, int32_t fieldId, EditTable table) {
  const s_val* changed = nullptr;
  if (editStore_ && table == EditTable::kActivity && row.GetActivity()) {
    changed = editStore_->FindActivityChangeValue(*row.GetActivity(), fieldId);
  } else if (editStore_ && table == EditTable::kAssignment && row.GetAssignment()) {
    changed = editStore_->FindAssignmentChangeValue(*row.GetAssignment(), fieldId);
  }
  return changed ? changed : row.GetValue(fieldId);
}

bool PrimaveraView::CreateCellEditor(int32_t fieldId, view::Row& row, const EditKey* key) {
  EditTable table;
  if (!view_ || !view_->GetDocument() || !EditTableOf(table) || HasOpenEditor()) return false;
  const FieldDescriptor* field = FindDescriptor(*view_, table, fieldId);
  view::CellCursor* cursor = view_->GetCellCursor();
  if (!field || !cursor) return false;
  const EditorKind kind = EditorKindFor(table, field->value_type, field->field_code);
  if (kind == EditorKind::kNone) return false;
  // Only what the change store lets the user edit for this row.
  if (!editStore_) return false;
  // The record is tested first, because the question to the store dereferences it; a row without a
  // record of this table's kind opens no editor.
  if (table == EditTable::kActivity ? !row.GetActivity() || !editStore_->IsActivityFieldEditable(*row.GetActivity(), fieldId)
                                    : !row.GetAssignment() || !editStore_->IsAssignmentFieldEditable(*row.GetAssignment(), fieldId))
    return false;
  const view::ViewCanvas& canvas = view_->GetCanvas();
  const EditorBounds bounds =
      EditorRectangle(cursor->GetCellRect(), canvas.GetHorizontalOffset(), canvas.GetVerticalOffset());
  const wxPoint place(bounds.left, bounds.top);
  // At least one pixel each way, as a cell cut to whole pixels can come out with no width.
  const wxSize size(std::max(bounds.Width(), 1), std::max(bounds.Height(), 1));
  const s_val* current = CurrentValue(row, fieldId, table);
  const wxFont font(wxFontInfo(wxSize(0, static_cast<int>(view::ZoomFactor() * 15)))
                        .FaceName(wxString(std::wstring(platform::draw::DeviceFaceName(L"Calibri"))))
                        .Bold());
  const int id = EditorControlId(kind, table);
  OpenEditor editor;
  editor.pane = this;
  editor.kind = kind;
  // The text a typed key starts the edit with.
  std::optional<std::wstring> typed;

  if (kind == EditorKind::kStatusChoice) {
    // The order of the two items is tied to CommitCellEdit, which turns index 0 into In Progress
    // and 1 into Completed. Not Started is not offered.
    wxArrayString items;
    s_activity_status status;
    status.code = s_activity_status::kInProgress;
    items.Add(wxString(status.to_text()));
    status.code = s_activity_status::kCompleted;
    items.Add(wxString(status.to_text()));
    auto* box = new wxComboBox(this, id, items[0], place, size, items, wxCB_READONLY);
    box->SetFont(font);
    box->SetSelection(0);
    editor.control = box;
  } else if (kind == EditorKind::kCodeChoice) {
    wxArrayString items;
    for (const std::wstring& text : ActivityCodeTexts(*view_->GetDocument(), fieldId)) items.Add(wxString(text));
    auto* box = new wxComboBox(this, id, wxEmptyString, place, size, items, wxCB_READONLY);
    box->SetFont(font);
    const wxString shown(current ? current->to_text() : std::wstring());
    // The first item is the fallback; the loop replaces it with the first item that begins with
    // the cell's text. An empty list leaves nothing selected.
    int selected = items.empty() ? wxNOT_FOUND : 0;
    for (size_t i = 0; !shown.empty() && i < items.size(); ++i) {
      if (items[i].StartsWith(shown)) {
        selected = static_cast<int>(i);
        break;
      }
    }
    if (selected != wxNOT_FOUND) box->SetSelection(selected);
    editor.control = box;
  } else {
    std::wstring text;
    if (kind == EditorKind::kDate) {
      int64_t t = current ? current->as_time() : 0;
      // A cell without a date starts from the planned date of the same side, and from the present
      // time when that is missing too. The planned date is read from the row itself, not through
      // CurrentValue.
      if (!current || current->is_null) {
        int32_t planned = 0;
        if (fieldId == kActualStart) planned = kPlannedStart;
        if (fieldId == kAssignmentActualStart) planned = kAssignmentPlannedStart;
        if (fieldId == kActualFinish) planned = kPlannedFinish;
        if (fieldId == kAssignmentActualFinish) planned = kAssignmentPlannedFinish;
        const s_val* plannedValue = planned ? row.GetValue(planned) : nullptr;
        t = plannedValue && !plannedValue->is_null ? plannedValue->as_time() : s_date::make_now().as_time();
      }
      s_date shown(t);
      // ReadEditedDate reads this text back on commit, so both sides have to use the same display
      // form.
      text = shown.to_text();
      // The date settings' own form, which the toolkit's date picker cannot
      // show; an Actual Finish may not precede the Actual Start, and a
      // completed activity's Actual Start may not follow its Actual Finish.
      if (table == EditTable::kActivity && row.GetActivity() && editStore_) {
        // The bounds take in edits already made, since CurrentValue asks the change store first.
        // Assignment dates get no bounds and depend on DateOrderRefusal at commit.
        if (fieldId == kActualFinish) {
          const s_val* start = CurrentValue(row, kActualStart, table);
          editor.earliest = start ? start->as_time() : 0;
        } else if (fieldId == kActualStart &&
                   editStore_->GetActivityStatus(*row.GetActivity()) == s_activity_status::kCompleted) {
          const s_val* finish = CurrentValue(row, kActualFinish, table);
          editor.latest = finish ? finish->as_time() : 0;
        }
      }
    } else {
      if (key) typed = KeyInitialText(kind, *key);
      text = typed ? *typed : EditorValueText(kind, current ? *current : *s_val::get_null_value());
    }
    auto* edit = new wxTextCtrl(this, id, wxString(text), place, size, wxTE_PROCESS_ENTER | wxBORDER_SIMPLE);
    // Every key reaches the text, none is passed over: what does not read
    // as the field's value is refused with its reason when it is committed.
    edit->SetFont(font);
    if (!typed) edit->SelectAll();
    editor.control = edit;
  }
  // Recorded before the focus moves, so that handlers run by the focus change already find the
  // editor open.
  Editor() = editor;
  editor.control->Bind(wxEVT_KEY_DOWN, &PrimaveraView::OnEditorKey, this);
  editor.control->SetFocus();
  // Taking the focus selects an edit's whole text, which the next key would
  // replace: the typed character stays, the caret after it.
  if (typed) static_cast<wxTextCtrl*>(editor.control)->SetInsertionPoint(1);
  if (kind == EditorKind::kStatusChoice || kind == EditorKind::kCodeChoice) {
    // The list drops down after the current event is done. By then the box may have been
    // destroyed; the weak reference is null in that case.
    wxWeakRef<wxWindow> box(editor.control);
    CallAfter([box] {
      if (box) static_cast<wxComboBox*>(box.get())->Popup();
    });
  }
  return true;
}

void PrimaveraView::OnEditorKey(wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  const EditorKind kind = Editor().kind;
  if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER) {
    EndCellEdit(EndKey::kEnter);
  } else if (code == WXK_ESCAPE) {
    EndCellEdit(EndKey::kDiscard);
  } else if ((code == WXK_UP || code == WXK_DOWN) && IsEditControl(kind)) {
    // The commit must come before the move: CommitCellEdit stores into the cell the cursor is on,
    // and after the move that would be the neighbour above or below.
    EndCellEdit(EndKey::kUpDown);
    HandleNavigationKey(code == WXK_UP ? NavigationKey::kUp : NavigationKey::kDown);
  } else {
    // Passes the key on to the control; without Skip this handler would swallow it and nothing
    // could be typed. Up and Down in a date or choice box come here as well.
    event.Skip();
  }
}

void PrimaveraView::EndCellEdit(EndKey key) {
  OpenEditor& editor = Editor();
  if (!editor.control || editor.pane != this) {
    // Another pane's editor ends in its own pane, its value going to the
    // cell it was opened over.
    if (editor.control && editor.pane) editor.pane->EndCellEdit(key);
    return;
  }
  const bool commit = key == EndKey::kEnter || (key == EndKey::kUpDown && IsEditControl(editor.kind));
  // The result is not used: after a refusal the editor closes all the same and the cell keeps its
  // old value.
  if (commit) CommitCellEdit();
  // Saved first, because `editor` refers to the shared record and the next line empties it.
  // Emptying comes before Hide and SetFocus, so a handler they set off finds no editor open.
  wxWindow* control = editor.control;
  editor = OpenEditor{};
  // The control may be the one whose key handler is running: it goes once
  // that handler has returned.
  control->Hide();
  // The weak reference turns null if the control is destroyed with its pane before the call is
  // made, which prevents a second Destroy.
  wxWeakRef<wxWindow> gone(control);
  CallAfter([gone] {
    if (gone) gone->Destroy();
  });
  if (!IsBeingDeleted()) {
    SetFocus();
    Refresh(false);
  }
}

bool PrimaveraView::CommitCellEdit() {
  EditTable table;
  const OpenEditor& editor = Editor();
  if (!editor.control || !IsProgressUpdateMode() || !EditTableOf(table)) return false;
  view::CellCursor* cursor = view_->GetCellCursor();
  if (!cursor) return false;
  const int32_t fieldId = ColumnFieldIdOf(cursor);
  view::Row* row = cursor->GetRow();
  const FieldDescriptor* field = FindDescriptor(*view_, table, fieldId);
  // The target is the cell under the cursor now. If its field calls for another kind of editor
  // than the open one, nothing is stored, since the control's text would be read by the wrong
  // rule.
  if (!row || !field || EditorKindFor(table, field->value_type, field->field_code) != editor.kind) return false;
  model::ActivityRecord* activity = row->GetActivity();
  if (table == EditTable::kActivity ? !activity : !row->GetAssignment()) return false;

  EditOutcome outcome;
  if (editor.kind == EditorKind::kStatusChoice) {
    auto* box = static_cast<wxComboBox*>(editor.control);
    // The box offers In Progress and Completed, in this order.
    const int selection = box->GetSelection();
    if (selection != 0 && selection != 1) return false;
    const int32_t chosen = selection == 0 ? s_activity_status::kInProgress : s_activity_status::kCompleted;
    const int32_t effective = editStore_->GetActivityStatus(*activity);
    outcome.stores = ActivityStatusStores(fieldId, chosen, effective, *activity->GetFieldValue(kStart),
                                          *activity->GetFieldValue(kFinish));
  } else if (editor.kind == EditorKind::kCodeChoice) {
    const auto* box = static_cast<wxComboBox*>(editor.control);
    outcome.stores.push_back({fieldId, make_value<s_string>(box->GetStringSelection().ToStdWstring())});
  } else {
    const std::wstring text = static_cast<wxTextCtrl*>(editor.control)->GetValue().ToStdWstring();
    if (editor.kind == EditorKind::kDate) {
      outcome = ReadEditedDate(fieldId, text, editor.earliest, editor.latest);
      if (!outcome.Refused() && table == EditTable::kActivity) {
        outcome.stores = ActivityDateStores(fieldId, outcome.stores.front().value->as_time(),
                                            editStore_->GetActivityStatus(*activity),
                                            *activity->GetFieldValue(kStart));
      }
    } else {
      outcome = ReadEditedText(editor.kind, fieldId, text, *row->GetValue(fieldId));
      if (!outcome.Refused() && editor.kind == EditorKind::kPercent && table == EditTable::kActivity) {
        // The value was already clamped, so 150 reaches the dependent fields as 100 too. The
        // status passed is the record's own, while date and status edits pass the one from the
        // change store.
        outcome.stores = ActivityPercentStores(fieldId, outcome.stores.front().value->as_int(),
                                               activity->status_code.code, activity->complete_pct_type.code);
      }
    }
  }
  // Comes after the dependent stores are added, so copied starts and finishes are checked as well.
  // For assignment dates, which have no bounds, it is the one test of the order here.
  if (!outcome.Refused()) outcome.refusal = DateOrderRefusal(*row, table, outcome.stores);
  if (outcome.Refused()) {
    Report(Worded(outcome.refusal));
    return false;
  }
  StoreAll(*row, table, outcome.stores);
  return true;
}

EditRefusal PrimaveraView::DateOrderRefusal(view::Row& row, EditTable table, const FieldStores& stores) {
  const bool activity = table == EditTable::kActivity;
  // CurrentValue takes in edits already stored, so a new finish is compared with an edited start
  // where there is one.
  const s_val* start = CurrentValue(row, activity ? kActualStart : kAssignmentActualStart, table);
  const s_val* finish = CurrentValue(row, activity ? kActualFinish : kAssignmentActualFinish, table);
  const s_val& none = *s_val::get_null_value();
  return ActualDateOrderRefusal(table, stores, start ? *start : none, finish ? *finish : none);
}

void PrimaveraView::StoreAll(view::Row& row, EditTable table, FieldStores& stores) {
  for (const FieldStore& store : stores) {
    if (table == EditTable::kActivity) {
      editStore_->SetActivityValue(*row.GetActivity(), store.field, *store.value);
    } else {
      editStore_->SetAssignmentValue(*row.GetAssignment(), store.field, *store.value);
    }
  }
}

void PrimaveraView::RevertCellEdit() {
  EditTable table;
  if (!IsProgressUpdateMode() || !EditTableOf(table)) return;
  view::CellCursor* cursor = view_->GetCellCursor();
  view::Row* row = cursor ? cursor->GetRow() : nullptr;
  const int32_t fieldId = ColumnFieldIdOf(cursor);
  if (!row || !FindDescriptor(*view_, table, fieldId)) return;
  if (table == EditTable::kActivity && row->GetActivity()) {
    // Only the focused field of the cursor's row is named; unlike a paste, a revert does not go
    // through the selected rows.
    editStore_->RemoveActivityEditedValue(*row->GetActivity(), fieldId);
  } else if (table == EditTable::kAssignment && row->GetAssignment()) {
    editStore_->RemoveAssignmentEditedValue(*row->GetAssignment(), fieldId);
  }
  RedrawNow();
}

void PrimaveraView::PasteIntoCells(const std::wstring& text) {
  EditTable table;
  if (!IsProgressUpdateMode() || !EditTableOf(table)) return;
  view::CellCursor* cursor = view_->GetCellCursor();
  const int32_t fieldId = ColumnFieldIdOf(cursor);
  const FieldDescriptor* field = FindDescriptor(*view_, table, fieldId);
  // Also covers a missing cursor: the field id is then 0 and has no descriptor. Past this line the
  // cursor can be used without a test.
  if (!field) return;
  const EditorKind kind = EditorKindFor(table, field->value_type, field->field_code);
  std::vector<view::Row*> targets = cursor->GetSelectedRows();
  targets.push_back(cursor->GetRow());
  for (view::Row* row : targets) {
    if (!row || (table == EditTable::kActivity ? !row->GetActivity() : !row->GetAssignment())) continue;
    if (table == EditTable::kActivity ? !editStore_->IsActivityFieldEditable(*row->GetActivity(), field->field_id)
                                      : !editStore_->IsAssignmentFieldEditable(*row->GetAssignment(), field->field_id)) {
      // A row that may not be edited is passed over without a message, and the rest still get the
      // text.
      continue;
    }
    EditOutcome outcome;
    if (kind == EditorKind::kDate) {
      // No bounds are given, since they differ from row to row; DateOrderRefusal below checks each
      // row against its own dates.
      outcome = ReadEditedDate(fieldId, text, 0, 0);
      if (!outcome.Refused() && table == EditTable::kActivity) {
        model::ActivityRecord& activity = *row->GetActivity();
        // Built per row, because each activity's own status decides the extra stores: the same
        // Actual Start adds In Progress on a not-started activity and nothing on one in progress.
        outcome.stores = ActivityDateStores(fieldId, outcome.stores.front().value->as_time(),
                                            editStore_->GetActivityStatus(activity), *activity.GetFieldValue(kStart));
      }
    } else if (kind == EditorKind::kCodeChoice) {
      const auto texts = ActivityCodeTexts(*view_->GetDocument(), fieldId);
      // The whole text has to equal a listed one; a difference in blanks or case refuses it.
      if (std::find(texts.begin(), texts.end(), text) == texts.end()) {
        outcome.refusal = {edit_texts::kNoCodeValue, {text}};
      } else {
        outcome.stores.push_back({fieldId, make_value<s_string>(text)});
      }
    } else if (IsEditControl(kind)) {
      outcome = ReadEditedText(kind, fieldId, text, *row->GetValue(fieldId));
      if (!outcome.Refused() && kind == EditorKind::kPercent && table == EditTable::kActivity) {
        model::ActivityRecord& activity = *row->GetActivity();
        outcome.stores = ActivityPercentStores(fieldId, outcome.stores.front().value->as_int(),
                                               activity.status_code.code, activity.complete_pct_type.code);
      }
    } else {
      // Status cells end up here: a status cannot be pasted.
      continue;
    }
    if (!outcome.Refused()) outcome.refusal = DateOrderRefusal(*row, table, outcome.stores);
    // The reason is worded first and then becomes the text named by kPasteRefused. The loop ends
    // here, so later rows are not tried.
    if (outcome.Refused()) {
      // Rows already done keep their new values.
      Report(Worded({edit_texts::kPasteRefused, {Worded(outcome.refusal)}}));
      break;
    }
    StoreAll(*row, table, outcome.stores);
  }
  Refresh(false);
}

}  // namespace primavera::app
