/*
 * Keeps a chosen and an available list in step with one column list inside a layout, and edits
 * that list directly. Construction settles the layout, then Init derives the catalogue and the
 * target list, and Refill builds both display lists from them. Each action translates display
 * positions into target positions through ChosenItem::column, changes the target and ends with
 * Refill, so positions obtained before an action are stale after it. When no target is found the
 * display lists stay empty, and that emptiness is what keeps Remove, Up, Down and ColumnOf away
 * from the null target.
 */
#include "dialogs/model/column_chooser_model.h"

#include <algorithm>

#include "catalog/field_catalog.h"
#include "dialogs/model/model_texts.h"
#include "model/document.h"
#include "settings/document_context.h"
#include "viewmodel/layout_settings.h"

namespace primavera::dialogs {

namespace {

constexpr float kNewColumnWidth = 120.0f;
// Group ids 0 to 29 double as indexes into the vector Refill builds, so this bound and the check
// in IsShownGroup must agree.
constexpr int kGroupCount = 30;

// Never offered by the main-table chooser: "Actual Progress Date" and the
// two "Budgeted Labor Units" of the project and WBS tables.
bool IsExcludedCode(int32_t code) { return code == 204 || code == 426 || code == 567; }

bool IsMainKind(ChooserKind kind) { return kind == ChooserKind::kMainTable || kind == ChooserKind::kProjectCost; }

}  // namespace

// The context may be null here: Init then relies on the layout's own document alone.
ColumnChooserModel::ColumnChooserModel(const DocumentContext* context, view::Layout* layout)
    : context_(context), kind_(ChooserKind::kMainTable), layout_(layout) {
  Init();
}

ColumnChooserModel::ColumnChooserModel(const DocumentContext& context, ChooserKind kind)
    : context_(&context), kind_(kind) {
  switch (kind) {
    // No layout is taken from the context for this kind, so layout_ stays null and the chooser has
    // no list.
    case ChooserKind::kMainTable: break;
    case ChooserKind::kProjectCost: layout_ = context.GetCurrentProjectCostLayout(); break;
    case ChooserKind::kSpreadsheet: layout_ = context.GetCurrentAssignmentLayout(); break;
    default: layout_ = context.GetCurrentActivityLayout(); break;
  }
  Init();
}

// The order matters. A catalogue is found only through a non-null layout, so FindTarget may
// dereference layout_ unchecked, and Refill needs both the catalogue and the target.
void ColumnChooserModel::Init() {
  const document::Document* document = layout_ ? layout_->GetDocument() : nullptr;
  // A context that has no document empties the chooser even if the layout still refers to one.
  if (context_ && !context_->GetDocument()) document = nullptr;
  catalog_ = document ? document->field_catalog.get() : nullptr;
  target_ = catalog_ ? FindTarget() : nullptr;
  Refill();
}

// Besides returning the list to edit, this sets offered_ and table_kind_, which Refill,
// FieldOfText and ChosenText read later. A new kind needs all three here, plus a matching lookup
// in DescriptorOf.
view::ColumnArray* ColumnChooserModel::FindTarget() {
  using view::DetailColumns;
  switch (kind_) {
    case ChooserKind::kMainTable: {
      struct Table {
        CatalogTable offered;
        FieldTableKind captions;
      };
      // Indexed by the layout's kind, so the row order is significant: kind 2 offers project
      // fields and kind 4 assignment fields.
      static constexpr Table kTables[] = {{CatalogTable::kActivity, FieldTableKind::kActivity},
                                          {CatalogTable::kWBS, FieldTableKind::kWBS},
                                          {CatalogTable::kProject, FieldTableKind::kProject},
                                          {CatalogTable::kResource, FieldTableKind::kResource},
                                          {CatalogTable::kAssignment, FieldTableKind::kAssignment}};
      // Linear scheduling and project expense layouts have no list here.
      if (layout_->kind < 0 || layout_->kind >= static_cast<int32_t>(std::size(kTables))) return nullptr;
      offered_ = kTables[layout_->kind].offered;
      table_kind_ = kTables[layout_->kind].captions;
      return layout_->GetColumns();
    }
    case ChooserKind::kExpenses:
      offered_ = CatalogTable::kExpense;
      table_kind_ = FieldTableKind::kExpense;
      return layout_->GetDetailColumns(DetailColumns::kProjCost);
    case ChooserKind::kResources:
      offered_ = CatalogTable::kAssignment;
      table_kind_ = FieldTableKind::kAssignment;
      return layout_->GetDetailColumns(DetailColumns::kTaskRsrc);
    case ChooserKind::kPredecessors:
    case ChooserKind::kSuccessors:
      offered_ = kind_ == ChooserKind::kPredecessors ? CatalogTable::kPredecessor : CatalogTable::kSuccessor;
      table_kind_ = FieldTableKind::kRelationship;
      return layout_->GetDetailColumns(kind_ == ChooserKind::kPredecessors ? DetailColumns::kTaskPred
                                                                           : DetailColumns::kTaskSucc);
    case ChooserKind::kProjectCost:
      offered_ = CatalogTable::kExpense;
      table_kind_ = FieldTableKind::kExpense;
      return layout_->GetColumns();
    case ChooserKind::kUsageResources:
    case ChooserKind::kUsageRoles: {
      const bool roles = kind_ == ChooserKind::kUsageRoles;
      offered_ = roles ? CatalogTable::kRole : CatalogTable::kResource;
      table_kind_ = roles ? FieldTableKind::kRole : FieldTableKind::kResource;
      view::TaskRsrcFilterView* usage = layout_->GetTaskRsrcFilterView();
      // Either the usage view or its list for this kind may be absent; both cases end as a chooser
      // without a list.
      view::ColumnList* list = usage ? (roles ? usage->by_role.get() : usage->by_resource.get()) : nullptr;
      return list ? &list->columns : nullptr;
    }
    case ChooserKind::kSpreadsheet:
      offered_ = CatalogTable::kUsage;
      table_kind_ = FieldTableKind::kResourceUsage;
      return layout_->GetDetailColumns(DetailColumns::kDateGrid);
  }
  return nullptr;
}

// Field ids are resolved by a lookup that depends on the kind, so an id must not be tried against
// another kind's lookup. Null means the catalogue does not know the field, and Refill then leaves
// the column out of the chosen list.
const FieldDescriptor* ColumnChooserModel::DescriptorOf(const view::LayoutColumn& column) const {
  const int32_t id = column.field_id;
  switch (kind_) {
    case ChooserKind::kMainTable:
    case ChooserKind::kSpreadsheet: return catalog_->FindField(id);
    case ChooserKind::kExpenses:
    case ChooserKind::kProjectCost: return catalog_->FindExpenseField(id);
    case ChooserKind::kResources: return catalog_->FindAssignmentField(id);
    case ChooserKind::kPredecessors: return catalog_->FindPredecessorField(id);
    case ChooserKind::kSuccessors: return catalog_->FindSuccessorField(id);
    case ChooserKind::kUsageResources: return catalog_->FindResourceField(id);
    case ChooserKind::kUsageRoles: return catalog_->FindRoleField(id);
  }
  return nullptr;
}

// Add uses this for the kinds outside IsMainKind. In the loop the first matching field in
// catalogue order wins, so of two fields with matching titles the later one cannot be reached by
// text.
const FieldDescriptor* ColumnChooserModel::FieldOfText(const std::wstring& text) const {
  if (kind_ == ChooserKind::kExpenses) return catalog_->FindExpenseFieldByTitle(text);
  if (kind_ == ChooserKind::kUsageResources) return catalog_->FindResourceFieldByTitle(text);
  for (const FieldDescriptor& field : catalog_->Fields(offered_))
    if (MatchAvailableFieldTitle(field, text)) return &field;
  return nullptr;
}

// Tests the field code, not the field id. Refill applies it to both lists, so an excluded field is
// neither offered nor shown as chosen, while its column remains in the layout.
bool ColumnChooserModel::IsExcluded(const FieldDescriptor& field) const {
  return kind_ == ChooserKind::kMainTable && IsExcludedCode(field.field_code);
}

bool ColumnChooserModel::IsShownGroup(ColumnGroup group) const {
  const auto id = static_cast<int32_t>(group);
  // The range check comes first for every kind because Refill uses the group as a vector index
  // right after this returns true; a group of 30 would lie just past the end.
  if (id < 0 || id >= kGroupCount) return false;
  if (kind_ == ChooserKind::kMainTable) return true;
  if (kind_ == ChooserKind::kExpenses)
    return group == ColumnGroup::kNone || group == ColumnGroup::kCosts || group == ColumnGroup::kGeneral ||
           group == ColumnGroup::kUnits;
  return group != ColumnGroup::kFinancialPeriodValue;
}

// Searches the edited list rather than chosen_, so columns hidden from the user count too. The
// target must not be null; Refill has returned by then if it is.
bool ColumnChooserModel::InList(int32_t field_id) const {
  return std::any_of(target_->begin(), target_->end(),
                     [field_id](const auto& column) { return column->field_id == field_id; });
}

bool ColumnChooserModel::HasEditColumn() const {
  return kind_ != ChooserKind::kUsageResources && kind_ != ChooserKind::kUsageRoles &&
         kind_ != ChooserKind::kSpreadsheet;
}

int ColumnChooserModel::ListWidth() const {
  if (kind_ == ChooserKind::kMainTable) return 335;
  if (kind_ == ChooserKind::kSpreadsheet) return 270;
  return 240;
}

std::wstring ColumnChooserModel::ChosenText(view::LayoutColumn& column, const FieldDescriptor& field) const {
  // The usage tables list plain catalogue titles.
  if (kind_ == ChooserKind::kUsageResources || kind_ == ChooserKind::kUsageRoles) return field.title;
  // With a caption of "Begin" and a catalogue title of "Start", a column that uses its own title
  // reads "Begin ( Start ) ", trailing space included.
  std::wstring text = column.GetCaption(table_kind_);
  if (column.use_title) text += L" ( " + field.title + L" ) ";
  return text;
}

// Rebuilds everything from the target instead of patching the lists, so it must run after every
// change to the target or to a column's title.
void ColumnChooserModel::Refill() {
  chosen_.clear();
  groups_.clear();
  if (!target_) return;
  for (size_t i = 0; i < target_->size(); ++i) {
    view::LayoutColumn& column = *(*target_)[i];
    const FieldDescriptor* field = DescriptorOf(column);
    if (!field || !field->available || IsExcluded(*field)) continue;
    // The target position is stored because skipped columns leave gaps: if the middle one of three
    // columns is hidden, the two items shown carry positions 0 and 2.
    chosen_.push_back({ChosenText(column, *field), i});
  }

  std::vector<const FieldDescriptor*> offered;
  for (const FieldDescriptor& field : catalog_->Fields(offered_))
    if (field.available && !IsExcluded(field) && !InList(field.field_id)) offered.push_back(&field);
  // The main lists order titles ignoring case; the others by code unit.
  std::stable_sort(offered.begin(), offered.end(), [this](const FieldDescriptor* a, const FieldDescriptor* b) {
    // The sort is stable, so fields with equal titles keep their catalogue order.
    return IsMainKind(kind_) ? LessIgnoringCase(a->title, b->title) : a->title < b->title;
  });

  std::vector<AvailableGroup> groups(kGroupCount);
  for (int id = 0; id < kGroupCount; ++id) {
    groups[static_cast<size_t>(id)].id = static_cast<ColumnGroup>(id);
    groups[static_cast<size_t>(id)].caption = ColumnGroupCaption(static_cast<ColumnGroup>(id));
  }
  // The index counts fields skipped below as well, so orders can have gaps (0 and 2 when the
  // second of three is skipped). Add only compares them, so gaps do no harm.
  for (size_t order = 0; order < offered.size(); ++order) {
    const FieldDescriptor* field = offered[order];
    // A field without a group of this list is not shown.
    if (!IsShownGroup(field->column_group)) continue;
    groups[static_cast<size_t>(field->column_group)].items.push_back({field->title, field, order});
  }
  // GroupOrder yields each id once, which is why a group can be moved out of the vector here
  // without being needed again.
  for (ColumnGroup id : GroupOrder()) {
    AvailableGroup& group = groups[static_cast<size_t>(id)];
    if (!group.items.empty() && IsShownGroup(group.id)) groups_.push_back(std::move(group));
  }
}

// The order is worked out from the captions on each call, so it follows the current language
// instead of the numeric ids.
std::vector<ColumnGroup> ColumnChooserModel::GroupOrder() {
  std::vector<std::pair<std::wstring, ColumnGroup>> captions;
  for (int id = 0; id < kGroupCount; ++id)
    captions.emplace_back(ColumnGroupCaption(static_cast<ColumnGroup>(id)), static_cast<ColumnGroup>(id));
  // Code unit by code unit, no case folding.
  std::stable_sort(captions.begin(), captions.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ColumnGroup> order;
  for (const auto& [caption, id] : captions) order.push_back(id);
  return order;
}

ChooserButtons ColumnChooserModel::ButtonsFor(const std::vector<size_t>& selected) const {
  ChooserButtons buttons;
  const size_t count = selected.size();
  buttons.remove = count >= 1;
  // The spreadsheet keeps at least one field.
  if (kind_ == ChooserKind::kSpreadsheet) buttons.remove = count >= 1 && chosen_.size() > 1 && count < chosen_.size();
  if (count == 1) {
    buttons.edit = HasEditColumn();
    buttons.up = selected[0] != 0;
    // Written as an addition because size() - 1 would wrap around on an empty list.
    buttons.down = selected[0] + 1 < chosen_.size();
  }
  return buttons;
}

// Taken by value because the items are sorted here: a selection with orders 5 and 2 is appended as
// 2, then 5, whatever order the user clicked in.
void ColumnChooserModel::Add(std::vector<AvailableItem> items) {
  if (!target_ || items.empty()) return;
  std::stable_sort(items.begin(), items.end(),
                   [](const AvailableItem& a, const AvailableItem& b) { return a.order < b.order; });
  for (const AvailableItem& item : items) {
    // The main kinds use the item's field pointer and ignore its text; the other kinds do the
    // reverse, so callers must fill in the member that their kind reads.
    const FieldDescriptor* field = IsMainKind(kind_) ? item.field : FieldOfText(item.text);
    if (!field) continue;
    auto column = view::LayoutColumn::Create(field->field_id, kNewColumnWidth, layout_->GetDocument());
    // The expense sub-table stores the catalogue title with its columns.
    if (kind_ == ChooserKind::kExpenses) column->title = field->title;
    target_->push_back(std::move(column));
  }
  Refill();
}

// Positions past the end are ignored. Without a target chosen_ is empty, so no position is
// collected and the target is never touched.
void ColumnChooserModel::Remove(const std::vector<size_t>& selected) {
  std::vector<size_t> positions;
  for (size_t item : selected)
    if (item < chosen_.size()) positions.push_back(chosen_[item].column);
  std::sort(positions.begin(), positions.end());
  // A position listed twice would otherwise erase the following column as well.
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  // Erasing from the back keeps the remaining positions valid: for 1 and 3, removing 3 first
  // leaves 1 where it was.
  for (auto at = positions.rbegin(); at != positions.rend(); ++at)
    target_->erase(target_->begin() + static_cast<std::ptrdiff_t>(*at));
  Refill();
}

int ColumnChooserModel::Up(size_t item) {
  if (item == 0 || item >= chosen_.size()) return -1;
  const size_t from = chosen_[item].column;
  const size_t before = chosen_[item - 1].column;
  auto moved = std::move((*target_)[from]);
  target_->erase(target_->begin() + static_cast<std::ptrdiff_t>(from));
  // The neighbour's position lies before the erased one, so it has not shifted. With A, hidden H
  // and C, moving C up gives C, A, H: it jumps over the hidden column too.
  target_->insert(target_->begin() + static_cast<std::ptrdiff_t>(before), std::move(moved));
  Refill();
  return static_cast<int>(item - 1);
}

int ColumnChooserModel::Down(size_t item) {
  // The addition also covers an empty list and the last item, which has no shown neighbour below.
  if (item + 1 >= chosen_.size()) return -1;
  const size_t from = chosen_[item].column;
  const size_t after = chosen_[item + 1].column;
  auto moved = std::move((*target_)[from]);
  target_->erase(target_->begin() + static_cast<std::ptrdiff_t>(from));
  // The neighbour moved up by one: insert right behind it.
  target_->insert(target_->begin() + static_cast<std::ptrdiff_t>(after), std::move(moved));
  Refill();
  return static_cast<int>(item + 1);
}

// The pointer is borrowed from the layout's list, so do not keep it across a Remove. After editing
// the column through it, call Refill to bring the displayed text up to date.
view::LayoutColumn* ColumnChooserModel::ColumnOf(size_t item) {
  return item < chosen_.size() ? (*target_)[chosen_[item].column].get() : nullptr;
}

}  // namespace primavera::dialogs
