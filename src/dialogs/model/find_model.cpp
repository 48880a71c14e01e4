/*
 * Runs a search over one field of a table, in the order the rows are shown. Show must come first:
 * it fixes the table kind and fills the titles, the options and the value list, which SelectField
 * then changes and Store writes back to the settings. FindNext takes the catalog and the table
 * afresh on each call and finds the chosen field again by its title, so it can work on another
 * table than Show saw. Visible rows are walked by position, while SearchCollapsed goes down into
 * folded ones and opens the path to a match.
 */
#include "dialogs/model/find_model.h"

#include <algorithm>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "platform/letter_case.h"
#include "settings/document_context.h"
#include "values/html_to_text.h"
#include "values/string_value.h"
#include "values/translator.h"
#include "views/tables/view.h"

namespace primavera::dialogs {

namespace {

constexpr int32_t kResourceNotesField = 600;

// Dates, numbers and other types not named here are left out of the field list. Each type accepted
// here except kString needs a list in ValueList; without one the field would offer neither a text
// nor values, and CanFind would stay false.
bool IsSearchable(ValueType type) {
  switch (type) {
    case ValueType::kBool:
    case ValueType::kString:
    case ValueType::kActivityStatus:
    case ValueType::kProjectStatus:
    case ValueType::kPercentCompleteType:
    case ValueType::kActivityType:
    case ValueType::kDurationType:
    case ValueType::kConstraintType:
    case ValueType::kLevelingPriority:
    case ValueType::kRateType:
    case ValueType::kResourceType:
    case ValueType::kRelationshipType:
      return true;
    default:
      return false;
  }
}

// The value texts an enumerated field offers, in the order of the list.
std::vector<std::wstring> ValueList(ValueType type) {
  // FindNext searches for the chosen entry's text itself, not for an id, so these texts have to
  // read the same as the cells do.
  std::vector<int32_t> ids;
  switch (type) {
    case ValueType::kBool: ids = {1419, 1046}; break;
    case ValueType::kActivityStatus: ids = {3140, 3141, 3142}; break;
    case ValueType::kProjectStatus: ids = {1329, 1330, 30261, 2898}; break;
    case ValueType::kPercentCompleteType: ids = {51489, 51490, 51491}; break;
    case ValueType::kActivityType: ids = {51495, 51496, 51497, 1203, 3756, 57293}; break;
    case ValueType::kDurationType: ids = {1430, 1024, 1025, 3742}; break;
    case ValueType::kConstraintType: ids = {51506, 51500, 51501, 51502, 51647, 51503, 51504, 51505, 51648}; break;
    case ValueType::kLevelingPriority: ids = {1040, 1041, 1042, 1043, 1044}; break;
    case ValueType::kRateType: {
      std::vector<std::wstring> rates{GetText(300065), GetText(300067), GetText(300066)};
      // The last two rates share one string, with the digit joined on without a space.
      rates.push_back(GetText(51261) + L"4");
      rates.push_back(GetText(51261) + L"5");
      return rates;
    }
    case ValueType::kResourceType: ids = {4307, 4306, 1717}; break;
    case ValueType::kRelationshipType: ids = {1462, 1463, 1464, 1465}; break;
    default: break;
  }
  std::vector<std::wstring> texts;
  for (int32_t id : ids) texts.push_back(GetText(id));
  return texts;
}

// In place; ASCII without the locale's table, since most cells are ASCII.
void LowerInPlace(std::wstring& text) {
  // Each character is replaced by exactly one other, so the length never changes. The search text
  // and the cells must both go through this same function, or letters outside ASCII could lower
  // differently and miss each other.
  for (wchar_t& c : text) {
    if (c < 0x80) {
      if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + 32);
    } else {
      c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    }
  }
}

std::wstring Lowered(std::wstring text) {
  LowerInPlace(text);
  return text;
}

// A null view gives kNone, so a caller that has ruled out kNone may also use the view pointer.
FindTable TableOf(const view::View* table) {
  if (!table) return FindTable::kNone;
  if (table->IsActivityTableView()) return FindTable::kActivities;
  if (table->IsWBSTableView()) return FindTable::kWBS;
  if (table->IsProjectTableView()) return FindTable::kProjects;
  if (table->IsResourceTableView() || table->IsProjectCostTableView()) return FindTable::kResources;
  return FindTable::kNone;
}

// kNone falls to the activity catalog as well, so callers rule it out before they ask.
CatalogTable CatalogOf(FindTable table) {
  switch (table) {
    case FindTable::kProjects: return CatalogTable::kProject;
    case FindTable::kWBS: return CatalogTable::kWBS;
    case FindTable::kResources: return CatalogTable::kResource;
    default: return CatalogTable::kActivity;
  }
}

// The fields a view shows: the expense table's own for project expenses.
CatalogTable ShownCatalogOf(const view::View& table) {
  return table.IsProjectCostTableView() ? CatalogTable::kExpense : CatalogOf(TableOf(&table));
}

const FieldDescriptor* FindByTitle(const FieldCatalog& catalog, CatalogTable table, const std::wstring& title) {
  switch (table) {
    case CatalogTable::kProject: return catalog.FindProjectFieldByTitle(title);
    case CatalogTable::kWBS: return catalog.FindWBSFieldByTitle(title);
    case CatalogTable::kResource: return catalog.FindResourceFieldByTitle(title);
    case CatalogTable::kExpense: return catalog.FindExpenseFieldByTitle(title);
    default: return catalog.FindActivityFieldByTitle(title);
  }
}

const FieldDescriptor* FindById(const FieldCatalog& catalog, FindTable table, int32_t id) {
  switch (table) {
    case FindTable::kActivities: return catalog.FindActivityField(id);
    case FindTable::kProjects: return catalog.FindProjectField(id);
    case FindTable::kWBS: return catalog.FindWBSField(id);
    case FindTable::kResources: return catalog.FindResourceField(id);
    case FindTable::kNone: break;
  }
  return nullptr;
}

// Null when the context, its document or the catalog is absent; callers take that as nothing to
// list, search or store.
const FieldCatalog* CatalogOf(DocumentContext* context) {
  document::Document* document = context ? context->GetDocument() : nullptr;
  return document ? document->field_catalog.get() : nullptr;
}

// Tree rows the table folds by themselves.
bool IsTreeNode(const view::View& table, const view::Row& row) {
  // Unlike group rows, these rows are searched for a match of their own as well as through their
  // children.
  return (table.IsWBSTableView() && row.IsWBSRow()) || (table.IsResourceTableView() && row.IsResourceRow());
}

}  // namespace

// Works on a copy because CellMatches lowers the cell in place. Searching "Pump" in "Main pump"
// matches without match_case, since "pump" is found inside "main pump"; with whole_field it does
// not.
bool TextMatches(const std::wstring& search, const std::wstring& cell, bool whole_field, bool match_case) {
  std::wstring lowered_cell = cell;
  return CellMatches(match_case ? search : Lowered(search), lowered_cell, whole_field, match_case);
}

// An empty search text is found in every cell, or with whole_field only in empty cells; CanFind
// keeps an empty typed text from being offered.
bool CellMatches(const std::wstring& prepared_search, std::wstring& cell, bool whole_field, bool match_case) {
  if (!match_case) LowerInPlace(cell);
  return whole_field ? cell == prepared_search : cell.find(prepared_search) != std::wstring::npos;
}

bool FindModel::UsesValueList() const { return !choices_.empty(); }

bool FindModel::CanFind() const { return UsesValueList() || (UsesText() && !text.empty()); }

// The lists and the selection are cleared first, so an early return leaves a dialog without fields
// rather than those of the last table.
void FindModel::Show(DocumentContext* context, view::View* table) {
  titles_.clear();
  choices_.clear();
  value_type_ = -1;
  selected_field = -1;
  catalog_ = CatalogOf(context);
  table_ = catalog_ ? TableOf(table) : FindTable::kNone;
  // This check also guards the settings index below, as kNone is -1, and the table pointer, which
  // is not null for any other kind.
  if (table_ == FindTable::kNone || !table->GetLayout()) return;
  for (const FieldDescriptor& field : catalog_->Fields(ShownCatalogOf(*table)))
    if (field.available && IsSearchable(field.value_type)) titles_.push_back(field.GetTitle());
  const FindOptions& options = settings_.tables[static_cast<int>(table_)];
  whole_field = options.whole_field;
  match_case = options.match_case;
  down = options.down;
  const FieldDescriptor* saved = FindById(*catalog_, table_, options.field_id);
  if (!saved || titles_.empty()) return;
  const std::wstring wanted = platform::FoldedLetterCase(saved->GetTitle());
  // The list's own prefix search: from the second entry round to the first.
  for (size_t step = 1; step <= titles_.size(); ++step) {
    // With four titles the steps visit 1, 2, 3 and then 0, so the first entry is chosen only if no
    // other title starts with the saved one.
    const size_t at = step % titles_.size();
    if (platform::FoldedLetterCase(titles_[at]).starts_with(wanted)) {
      selected_field = static_cast<int>(at);
      break;
    }
  }
  value_type_ = static_cast<int32_t>(saved->value_type);
  choices_ = ValueList(saved->value_type);
  selected_value = 0;
  text.clear();
}

void FindModel::SelectField(int index) {
  if (index < 0 || static_cast<size_t>(index) >= titles_.size()) return;
  selected_field = index;
  // The title as the dialog's own table knows it; nothing else changes otherwise.
  const FieldDescriptor* field =
      catalog_ ? FindByTitle(*catalog_, CatalogOf(table_), titles_[static_cast<size_t>(index)]) : nullptr;
  if (!field) return;
  value_type_ = static_cast<int32_t>(field->value_type);
  choices_ = ValueList(field->value_type);
  // The old index could lie past the end of the new field's list, so the choice goes back to the
  // first value.
  selected_value = 0;
  text.clear();
}

bool FindModel::Matches(view::Row& row, const FieldDescriptor& field, const std::wstring& search, bool html) const {
  // One buffer for every row: a search over a large table allocates once.
  std::wstring& cell = cell_buffer_;
  const s_val* value = row.GetValue(field.field_id);
  // String values are copied straight into the shared buffer, which keeps its storage from row to
  // row. CellMatches may lower the buffer but never the row's own value, so it has to be filled
  // again for each test.
  if (value->is_string()) static_cast<const s_string&>(*value).text.Read([&](std::wstring_view t) { cell.assign(t); });
  else cell = value->to_text();
  // Without the conversion the markup would count as text, and a search for "html" without
  // match_case would hit each note that begins with this tag.
  if (html && field.field_id == kResourceNotesField && cell.starts_with(L"<HTML>")) cell = ConvertHtmlToText(cell, false);
  // `search` is lowered already when case does not matter.
  return CellMatches(search, cell, whole_field, match_case);
}

// Searches a folded row and all below it, depth first in the direction of the search, and stops at
// the first match. Group rows are passed through without a test of their own; plain rows are only
// tested. On failure `found` is untouched and nothing has been expanded. The caller must rebuild
// the table after a success, as only the expanded flags change here.
bool FindModel::SearchCollapsed(view::Row& row, const view::View& table, const FieldDescriptor& field,
                                const std::wstring& search, view::Row*& found) const {
  const bool tree_node = IsTreeNode(table, row);
  if (!tree_node && !row.IsGroupRow()) {
    if (!Matches(row, field, search, true)) return false;
    found = &row;
    return true;
  }
  const bool own_match = tree_node && Matches(row, field, search, false);
  // A node is shown above its children, so going down it has to be tested before them.
  if (down && own_match) {
    row.expanded = true;
    found = &row;
    return true;
  }
  const size_t count = row.children.size();
  for (size_t step = 0; step < count; ++step) {
    // With three children, going down visits 0, 1, 2 and going up visits 2, 1, 0.
    view::Row* child = row.children[down ? step : count - 1 - step].get();
    if (child && SearchCollapsed(*child, table, field, search, found)) {
      // Set only on the way back from a match, so branches searched in vain stay folded.
      row.expanded = true;
      return true;
    }
  }
  // Going up, a match below the node comes after it in display order.
  if (own_match) {
    row.expanded = true;
    found = &row;
    return true;
  }
  return false;
}

// Starts next to the selected row and walks until a row matches or the index leaves the visible
// rows. Calling it again goes on from the row it selected last, which is how repeated searches
// advance.
FindModel::Outcome FindModel::FindNext(DocumentContext* context, view::View* table) {
  catalog_ = CatalogOf(context);
  if (!catalog_ || !table) return Outcome::kNothingToSearch;
  std::wstring search;
  if (UsesText()) search = text;
  else if (UsesValueList() && selected_value >= 0 && static_cast<size_t>(selected_value) < choices_.size())
    search = choices_[static_cast<size_t>(selected_value)];
  // Lowered once, not once a row.
  if (!match_case) LowerInPlace(search);
  const std::wstring title =
      selected_field >= 0 && static_cast<size_t>(selected_field) < titles_.size() ? titles_[static_cast<size_t>(selected_field)] : std::wstring();
  // The field of the table searched now, which may not be the dialog's own.
  const FieldDescriptor* field =
      TableOf(table) == FindTable::kNone ? nullptr : FindByTitle(*catalog_, ShownCatalogOf(*table), title);
  if (!field) return Outcome::kNothingToSearch;
  view::Row* selected = table->GetSelectedRow();
  const view::RowList* rows = table->GetVisibleRows();
  // With row 5 selected the walk starts at 6 going down and at 4 going up; without a selection it
  // starts at the first or the last row. The index is signed so that going up from row 0 gives -1,
  // which ends the search.
  int64_t index = down ? (selected ? selected->position + 1 : 0)
                       : (selected ? selected->position - 1 : static_cast<int64_t>(rows->GetRowCount()) - 1);
  for (;;) {
    // Fetched again on each turn, because a Rebuild in the turn before may have changed the
    // visible rows and their count.
    rows = table->GetVisibleRows();
    if (index < 0 || static_cast<size_t>(index) >= rows->GetRowCount()) return Outcome::kNotFound;
    view::Row* row = rows->GetRow(static_cast<size_t>(index));
    const bool folds = row->IsGroupRow() || IsTreeNode(*table, *row) ||
                       (table->IsProjectCostTableView() && row->IsExpenseRow());
    if (!row->expanded && folds) {
      view::Row* found = nullptr;
      // The rebuild must come before the position is read, since the opened rows shift the places
      // of those below them. The found row is used after it and so has to outlive the rebuild.
      if (SearchCollapsed(*row, *table, *field, search, found)) table->Rebuild();
      if (found) {
        row = found;
        index = row->position;
      }
    }
    // Rows met on the walk are tested here, group rows included. A row found in a fold is tested
    // once more, now with HTML notes converted: a node that matched only by its markup fails here,
    // and the walk goes on from its position.
    if (Matches(*row, *field, search, true)) {
      // The old selection is cleared first, so that setting the new one leaves a single row
      // selected, even if both are the same row.
      if (view::Row* before = table->GetSelectedRow()) before->selected = false;
      row->selected = true;
      return Outcome::kFound;
    }
    index += down ? 1 : -1;
  }
}

// Uses the catalog of the context passed in, not catalog_, which may belong to a document closed
// since; without a document nothing is stored. The model is const here, but the settings it refers
// to are changed.
void FindModel::Store(DocumentContext* context) const {
  const FieldCatalog* catalog = CatalogOf(context);
  if (!catalog || table_ == FindTable::kNone) return;
  FindOptions& options = settings_.tables[static_cast<int>(table_)];
  options.whole_field = whole_field;
  options.match_case = match_case;
  options.down = down;
  // If no field is chosen or its title is not known to this table, the field saved earlier stays
  // while the other options are still updated.
  if (selected_field >= 0 && static_cast<size_t>(selected_field) < titles_.size())
    if (const FieldDescriptor* field =
            FindByTitle(*catalog, CatalogOf(table_), titles_[static_cast<size_t>(selected_field)]))
      options.field_id = field->field_id;
}

}  // namespace primavera::dialogs
