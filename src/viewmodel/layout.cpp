/*
 * Builds and edits the column arrays, sort-key lists and filter selections that table layouts own.
 * The free functions hold the rules for one column array; ColumnList applies them to its own
 * arrays, while Layout applies them to whichever array a virtual getter hands out and does nothing
 * when that getter gives null. Captions and default usage columns are looked up in the field
 * catalogue reached through the document pointer, which may be null. Auto-filter definitions are
 * raw pointers owned by LayoutFilters, so they are deleted by hand before their selection record
 * goes.
 */
#include "viewmodel/layout.h"

#include <unordered_set>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "values/translator.h"
#include "viewmodel/filters.h"

namespace primavera::view {

namespace {

// A null document and a document without a catalogue both give null, so callers need only one
// test.
const FieldCatalog* CatalogOf(const document::Document* document) {
  return document ? document->field_catalog.get() : nullptr;
}

constexpr float kDefaultUsageColumnWidth = 200.0f;

// Appends a column for each P6 field name of `table` that `matches` accepts.
template <typename Match>
void AddDefaultColumns(ColumnList& list, CatalogTable table, std::initializer_list<std::wstring_view> names,
                       Match matches) {
  const FieldCatalog* catalog = CatalogOf(list.document);
  if (!catalog) return;
  for (const std::wstring_view name : names) {
    // The names drive the outer loop, so columns appear in the order of the list and not in
    // catalogue order. The break below keeps the first match, so one name adds at most one column.
    for (const FieldDescriptor& field : catalog->Fields(table)) {
      if (!matches(field, name)) continue;
      // With use_title false and an empty title, GetCaption takes the header from the catalogue.
      list.AddColumn(field.field_id, kDefaultUsageColumnWidth, std::wstring(), false, 0);
      break;
    }
  }
}

}  // namespace

// --- LayoutColumn ---

std::unique_ptr<LayoutColumn> LayoutColumn::Create(int32_t field_id, float width, document::Document* document) {
  auto column = std::make_unique<LayoutColumn>();
  column->field_id = field_id;
  // A width of 1600 becomes 150, while exactly 1500 stays; zero and negative widths pass through
  // unchanged.
  column->width = SaneColumnWidth(width);
  column->document = document;
  return column;
}

std::wstring LayoutColumn::GetCaption(FieldTableKind table_kind) {
  const FieldCatalog* catalog = CatalogOf(document);
  const FieldDescriptor* field = catalog ? catalog->FindFieldInTable(field_id, table_kind) : nullptr;
  if (!use_title) return field ? field->GetTitle() : title;
  // This writes to the stored title, so later calls return the same text even for another
  // table_kind. If the field is not found the title stays empty and the next call looks again.
  if (title.empty() && field) title = field->GetTitle();
  return title;
}

// --- Column arrays ---

void MoveColumnInList(ColumnArray& columns, size_t from, size_t to) {
  const size_t count = columns.size();
  // Positions from and from + 1 both denote the gaps beside the column itself, so moving there
  // would change nothing.
  if (to == from || to == from + 1 || from >= count || to > count) return;
  std::unique_ptr<LayoutColumn> column = std::move(columns[from]);
  columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(from));
  // The array is one shorter by now, so this holds only when `to` was the original count, meaning
  // the end.
  if (to > columns.size()) {
    columns.push_back(std::move(column));
    return;
  }
  // Erasing shifts everything behind `from` down by one, so a target further right must follow.
  // With A B C D, moving 0 to 2 leaves B C D and inserts at 1, giving B A C D; moving 3 to 1
  // inserts at 1 and gives A D B C.
  const size_t at = from < to ? to - 1 : to;
  columns.insert(columns.begin() + static_cast<std::ptrdiff_t>(at), std::move(column));
}

void RemoveColumnFromList(ColumnArray& columns, size_t index) {
  if (index < columns.size()) columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(index));
}

LayoutColumn* FindColumnInList(const ColumnArray& columns, int32_t field_id) {
  for (const auto& column : columns)
    if (column->field_id == field_id) return column.get();
  return nullptr;
}

LayoutColumn* AppendColumn(ColumnArray& columns, document::Document* document, int32_t field_id, float width,
                           std::wstring title, bool use_title, int32_t alignment) {
  std::unique_ptr<LayoutColumn> column = LayoutColumn::Create(field_id, width, document);
  column->title = std::move(title);
  column->use_title = use_title;
  column->alignment = alignment;
  columns.push_back(std::move(column));
  // Each column is a heap object of its own, so this pointer survives growth and reordering of the
  // array and dies only with the column.
  return columns.back().get();
}

LayoutColumn* AppendNamedColumn(ColumnArray& columns, document::Document* document, std::wstring key_text,
                                float width, std::wstring title, bool use_title, int32_t alignment) {
  LayoutColumn* column =
      AppendColumn(columns, document, kNoFieldId, width, std::move(title), use_title, alignment);
  // Named columns all share kNoFieldId, so the key text is what tells them apart.
  column->key_text = std::move(key_text);
  return column;
}

// --- ColumnList ---

std::unique_ptr<ColumnList> ColumnList::Create(document::Document* document) {
  auto list = std::make_unique<ColumnList>(document);
  list->group_sort_by = GroupSortBy::Create(document);
  list->gantt_bars = GanttBarList::Create();
  return list;
}

std::unique_ptr<ColumnList> ColumnList::CreatePlain(document::Document* document) {
  // Both group_sort_by and gantt_bars stay null here, so users of a plain list must check those
  // getters.
  return std::make_unique<ColumnList>(document);
}

ColumnList::~ColumnList() = default;

LayoutColumn* ColumnList::AddColumn(int32_t field_id, float width, std::wstring title, bool use_title,
                                    int32_t alignment) {
  return AppendColumn(columns, document, field_id, width, std::move(title), use_title, alignment);
}

LayoutColumn* ColumnList::AddNamedColumn(std::wstring key_text, float width, std::wstring title, bool use_title,
                                         int32_t alignment) {
  return AppendNamedColumn(named_columns, document, std::move(key_text), width, std::move(title), use_title,
                           alignment);
}

void ColumnList::AddDefaultResourceColumns() {
  AddDefaultColumns(*this, CatalogTable::kResource, {L"rsrc_short_name", L"rsrc_name", L"role_id"},
                    MatchFieldNameIgnoringCase);
}

void ColumnList::AddDefaultRoleColumns() {
  AddDefaultColumns(*this, CatalogTable::kRole, {L"role_concat_name", L"role_name"},
                    MatchAvailableFieldNameIgnoringCase);
}

// --- LayoutFilters ---

LayoutFilters::LayoutFilters() = default;

// The unique_ptr members would free only the selection records, so the owned definitions are
// deleted first. The definitions in `filters` belong to others and are left alone.
LayoutFilters::~LayoutFilters() { DeleteAutoFilters(); }

void LayoutFilters::SetAutoFilters(std::unique_ptr<FilterSelection> selection) {
  if (auto_filters && auto_filters != selection) {
    // Definitions carried over into the new selection must survive. Going from A, B, A to B
    // deletes A once and keeps B; a null selection keeps nothing, so all the old ones are deleted.
    std::unordered_set<const FilterDefinition*> kept;
    if (selection) kept.insert(selection->filters.begin(), selection->filters.end());
    std::unordered_set<const FilterDefinition*> deleted;
    for (FilterDefinition* definition : auto_filters->filters)
      if (definition && !kept.contains(definition) && deleted.insert(definition).second) delete definition;
  }
  // The old record is replaced last, because the loop above still reads its list.
  auto_filters = std::move(selection);
}

void LayoutFilters::DeleteAutoFilters() {
  if (!auto_filters) return;
  // A definition listed twice is deleted once.
  std::unordered_set<const FilterDefinition*> deleted;
  for (FilterDefinition* definition : auto_filters->filters)
    if (definition && deleted.insert(definition).second) delete definition;
  // The record now holds dangling pointers, so it is dropped at once; a second call then returns
  // early.
  auto_filters.reset();
}

// --- Layout ---

Layout::Layout(document::Document* document) : document_(document), page_setup_(std::make_unique<PageSetup>()) {}

Layout::~Layout() = default;

LayoutColumn* Layout::AddTo(ColumnArray* columns, int32_t field_id, float width, std::wstring title, bool use_title,
                            int32_t alignment) {
  if (!columns) return nullptr;
  // The layout's document goes into the column, which needs it to look up its caption.
  return AppendColumn(*columns, document_, field_id, width, std::move(title), use_title, alignment);
}

LayoutColumn* Layout::AddNamedTo(ColumnArray* columns, std::wstring key_text, float width, std::wstring title,
                                 bool use_title, int32_t alignment) {
  if (!columns) return nullptr;
  return AppendNamedColumn(*columns, document_, std::move(key_text), width, std::move(title), use_title, alignment);
}

SortBy* Layout::AddKeyTo(SortKeyArray* keys, int32_t field_id, int32_t type) {
  if (!keys) return nullptr;
  keys->push_back(std::make_unique<SortBy>(SortBy{field_id, type}));
  return keys->back().get();
}

void Layout::AddDefaultProjCostColumns() {
  if (!GetProjCostColumns()) return;
  // Columns are appended without looking for existing ones, so a second call doubles them. As
  // use_title is false, the translated title shows only when the catalogue does not find the
  // field.
  for (const DefaultColumn& column : kDefaultProjCostColumns)
    AddProjCostColumn(column.field_id, column.width, GetText(column.title_text_id), false, 0);
}

void Layout::SetFilters(std::unique_ptr<FilterSelection> selection) {
  if (LayoutFilters* filters = GetLayoutFilters()) filters->filters = std::move(selection);
}

// Null means either that this kind has no filters or that none are set. The pointer is borrowed
// and ends with the next SetFilters.
FilterSelection* Layout::GetFilters() {
  LayoutFilters* filters = GetLayoutFilters();
  return filters ? filters->filters.get() : nullptr;
}

void Layout::SetAutoFilters(std::unique_ptr<FilterSelection> selection) {
  if (LayoutFilters* filters = GetLayoutFilters()) filters->SetAutoFilters(std::move(selection));
}

FilterSelection* Layout::GetAutoFilters() {
  LayoutFilters* filters = GetLayoutFilters();
  return filters ? filters->auto_filters.get() : nullptr;
}

void Layout::ClearAutoFilters() {
  LayoutFilters* filters = GetLayoutFilters();
  if (!filters) return;
  filters->DeleteAutoFilters();
  // The flags must not outlast the filters they stand for. SetAutoFilters leaves them untouched,
  // so replacing a selection there does not update the columns.
  if (ColumnArray* columns = GetColumns())
    for (auto& column : *columns) column->auto_filtered = false;
}

}  // namespace primavera::view
