/*
 * Keeps the rows of a filter list: three headed groups of filters with ticks, plus editable cells
 * for filters that prompt for a value. Opening turns the current selection into a set of ticked
 * filters, from which BuildRows makes the rows. Rows point at filters owned by the document
 * context, and adding or deleting a filter changes that list at once. Ticks and cell texts stay in
 * the rows until Apply, which writes the cells into the ticked filters and then stores a new
 * selection in the bar, table or layout. Apply empties the rows, so it is the last step.
 */
#include "dialogs/model/filters_model.h"
#include "dialogs/model/model_texts.h"

#include <algorithm>
#include <cwctype>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "model/records.h"
#include "reports/report_definition.h"
#include "settings/document_context.h"
#include "values/string_value.h"
#include "values/translator.h"
#include "viewmodel/filter_value.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/layout.h"

namespace primavera::dialogs {

using view::FilterDefinition;
using view::FilterEntry;
using view::FilterGroup;
using view::FilterValue;

namespace {

// Group keys and their header strings, in the order the list shows them.
constexpr struct {
  // Compared with a filter's GetIdKind. Filters of a kind not in this table get no row, and those
  // of kind 0 can be neither changed nor deleted.
  int32_t key;
  int32_t header;
} kGroups[] = {{0, 291}, {2, 322}, {3, 292}};

// Text ids of the unit captions. ApplyPrompt recognises the chosen unit by comparing cell 4 with
// these texts.
constexpr int32_t kDaysText = 1454, kWeeksText = 1456, kMonthsText = 1468;

// The criterion that prompts read and rewrite. The answer is null without a root or when the
// root's first child is a group.
FilterEntry* FirstCriterion(const FilterDefinition& filter) {
  FilterGroup* root = filter.GetRoot();
  FilterGroup* first = root ? root->GetChild(0) : nullptr;
  return first ? first->AsEntry() : nullptr;
}

// A field id of 0 means that the criterion is identified by its key.
int32_t CriterionFieldId(const FilterEntry& entry) {
  return entry.GetFieldId() != 0 ? entry.GetFieldId() : entry.GetKey();
}

const FieldCatalog* CatalogOf(const DocumentContext& context) {
  const document::Document* document = context.GetDocument();
  return document ? document->field_catalog.get() : nullptr;
}

// A date cell's text: "YYYY-MM-DD", empty for a null date.
std::wstring IsoDateText(const s_val* value) {
  // A time of 0 counts as no date.
  if (!value || !value->is_date() || value->as_time() == 0) return {};
  const s_date date(value->as_time());
  wchar_t text[16];
  swprintf(text, 16, L"%04d-%02d-%02d", date.get_year(), date.get_month(), date.get_day());
  return text;
}

s_date DateOfIsoText(const std::wstring& text) {
  int year = 0, month = 0, day = 0;
  // Reads back what IsoDateText writes. An empty or unreadable text, or a month such as 13, gives
  // a default s_date.
  if (swscanf(text.c_str(), L"%d-%d-%d", &year, &month, &day) != 3 || month < 1 || month > 12 || day < 1 ||
      day > 31)
    return s_date();
  return s_date(year, month, day);
}

// The id read as a decimal integer from its start; 0 when it has none.
int64_t LeadingNumber(const std::wstring& id) {
  size_t at = 0;
  const bool negative = !id.empty() && id[0] == L'-';
  if (negative) at = 1;
  int64_t number = 0;
  // Stops once the number has reached 1,000,000,000, so at most ten significant digits are read,
  // which fits easily in 64 bits. "-48" gives -48 and "12ab" gives 12.
  for (; at < id.size() && id[at] >= L'0' && id[at] <= L'9' && number < 1'000'000'000; ++at)
    number = number * 10 + (id[at] - L'0');
  return negative ? -number : number;
}

std::unique_ptr<FilterGroup> CopyNode(const FilterGroup& node) {
  // Entries derive from FilterGroup, so they must be recognised first. Copying one as a plain
  // group would slice off its field, test and values.
  if (const FilterEntry* entry = node.AsEntry()) return std::make_unique<FilterEntry>(*entry);
  return std::make_unique<FilterGroup>(node);
}

void PutValue(FilterEntry& entry, std::unique_ptr<FilterValue> value) {
  // A missing value leaves the criterion as it was. Otherwise the first value alone is replaced
  // and further ones stay.
  if (!value) return;
  if (entry.GetValueCount() > 0) entry.ReplaceFirstValue(std::move(value));
  else entry.AddValue(std::move(value));
}

// The criterion's field as the filter's table knows it.
const FieldDescriptor* CriterionField(const FieldCatalog* catalog, FilterListKind kind, const FilterEntry& entry) {
  if (!catalog) return nullptr;
  const int32_t id = CriterionFieldId(entry);
  return kind == FilterListKind::kProjects ? catalog->FindProjectField(id) : catalog->FindActivityField(id);
}

}  // namespace

PromptKind PromptKindOfId(const std::wstring& id) {
  // The id's exact text decides which prompt a filter has. "-48" has none, but other methods let
  // it be ticked even when it is not usable.
  if (id == L"-49") return PromptKind::kDataDateOffset;
  if (id == L"-50") return PromptKind::kCurrentDateOffset;
  if (id == L"-46") return PromptKind::kDuration;
  if (id == L"-47") return PromptKind::kText;
  if (id == L"-999") return PromptKind::kResponsibleManager;
  if (id == L"-45") return PromptKind::kDateRange;
  return PromptKind::kNone;
}

// With a bar, target_ points at the bar's own selection pointer, so the bar must stay in place
// until Apply has run.
FiltersModel::FiltersModel(DocumentContext& context, FilterListKind kind, view::GanttBar* bar, HeldElsewhere held)
    : context_(context), kind_(kind), target_(bar ? &bar->filters : nullptr), held_(std::move(held)) {
  if (kind == FilterListKind::kActivities) layout_ = context.GetCurrentActivityLayout();
  if (kind == FilterListKind::kProjects) layout_ = context.GetCurrentProjectLayout();
  // A bar without filters of its own starts from the layout's.
  Open(bar && bar->filters ? bar->filters.get() : layout_ ? layout_->GetFilters() : nullptr);
}

FiltersModel::FiltersModel(DocumentContext& context, reports::PrimaveraTableChart& table)
    : context_(context), kind_(FilterListKind::kActivities), target_(&table.filters) {
  // The table is the target, so Apply stores the selection there and no layout is involved.
  Open(table.filters.get());
}

// Null for a kind that has no list. BuildRows then makes headers alone, and AddNewFilter refuses.
settings::FilterList* FiltersModel::List() const {
  if (kind_ == FilterListKind::kActivities) return &context_.activity_filters;
  if (kind_ == FilterListKind::kProjects) return &context_.project_filters;
  return nullptr;
}

void FiltersModel::Open(const view::FilterSelection* start) {
  if (start) {
    // Any stored mode other than kCombineAny is read as kCombineAll.
    combine_mode = start->combine_mode == view::kCombineAny ? view::kCombineAny : view::kCombineAll;
    // Filters that have become unusable lose their tick here, so Apply will not select them again.
    // The set holds pointers, not names, and must be filled before BuildRows reads it.
    for (const FilterDefinition* filter : start->filters)
      if (filter && (filter->usable || filter->IdText() == L"-48")) opening_ticks_.insert(filter);
  }
  BuildRows();
}

FiltersModel::~FiltersModel() = default;

void FiltersModel::BuildRows() {
  rows_.clear();
  const settings::FilterList* list = List();
  // A header is made even for an empty group or a missing list, so rows_ holds at least three rows
  // after this method.
  for (const auto& group : kGroups) {
    Row header;
    header.is_group = true;
    header.group_key = group.key;
    header.header_string = group.header;
    // Each pair is the first cell and the number of cells joined: {0, 5} spans cells 0 to 4.
    header.merges = {{0, 5}};
    rows_.push_back(std::move(header));
    if (!list) continue;
    std::vector<FilterDefinition*> members;
    for (const auto& filter : *list)
      if (filter->GetIdKind() == group.key) members.push_back(filter.get());
    // Sorted by the name the user sees. Filters with equal names keep the order of the list.
    std::stable_sort(members.begin(), members.end(),
                     [](const FilterDefinition* a, const FilterDefinition* b) {
                       return view::ShownFilterName(*a) < view::ShownFilterName(*b);
                     });
    for (FilterDefinition* filter : members)
      rows_.push_back(MakeFilterRow(filter, opening_ticks_.count(filter) > 0));
  }
}

FiltersModel::Row FiltersModel::MakeFilterRow(FilterDefinition* filter, bool ticked) const {
  Row row;
  row.filter = filter;
  row.ticked = ticked;
  row.cells[1] = view::ShownFilterName(*filter);
  const std::wstring& id = filter->IdText();
  // Grey marks a filter that SetTicked would refuse, with the same exception for "-48".
  row.grey = !filter->usable && id != L"-48";
  row.prompt = PromptKindOfId(id);
  const FilterEntry* entry = FirstCriterion(*filter);
  const FieldCatalog* catalog = CatalogOf(context_);
  // Null when the filter has no first criterion, so a value found here also proves that entry is
  // set.
  const FilterValue* value = entry ? entry->GetValue(0) : nullptr;
  switch (row.prompt) {
    case PromptKind::kDataDateOffset:
    case PromptKind::kCurrentDateOffset:
    case PromptKind::kDuration:
      // The number and unit choices come from the filter itself, along with the texts last
      // applied, which ApplyPrompt stores back in extra_text_1 and extra_text_2.
      row.choices[3] = filter->text_list_1;
      row.cells[3] = filter->extra_text_1;
      row.choices[4] = filter->text_list_2;
      row.cells[4] = filter->extra_text_2;
      row.merges = {{1, 2}};
      break;
    case PromptKind::kText:
      if (value) row.cells[3] = value->GetFirstValue()->to_text();
      row.merges = {{1, 2}, {3, 2}};
      break;
    case PromptKind::kResponsibleManager: {
      row.merges = {{1, 2}, {3, 2}};
      // Without a catalog, criterion or known field the row falls back to an ordinary one with no
      // prompt.
      const FieldDescriptor* field = entry && catalog ? catalog->FindProjectField(CriterionFieldId(*entry)) : nullptr;
      if (!field) {
        row.prompt = PromptKind::kNone;
        break;
      }
      // The field came from the document's catalog, so a document exists at this point.
      for (const auto& obs : context_.GetDocument()->obs_list) row.choices[3].push_back(obs->obs_name.to_text());
      row.cells[3] = value ? value->GetFirstValue()->to_text() : field->GetTitle();
      break;
    }
    case PromptKind::kDateRange: {
      const FieldDescriptor* field =
          value && catalog ? catalog->FindActivityField(CriterionFieldId(*entry)) : nullptr;
      // Clearing the prompt also tells ApplyPrompt to leave this filter's dates alone, since the
      // row has no date cells to read.
      if (!field) {
        row.prompt = PromptKind::kNone;
        break;
      }
      // Cell 2 offers the titles of the available date fields. ApplyPrompt finds the chosen field
      // again by that title.
      for (const FieldDescriptor& date_field : catalog->Fields(CatalogTable::kActivity))
        if (date_field.available && date_field.value_type == ValueType::kDate)
          row.choices[2].push_back(date_field.GetTitle());
      std::stable_sort(row.choices[2].begin(), row.choices[2].end(), LessIgnoringCase);
      row.cells[2] = field->GetTitle();
      // A field was found, so value is set here too. Null dates show as empty cells.
      row.cells[3] = IsoDateText(value->GetFirstValue());
      row.cells[4] = IsoDateText(value->GetSecondValue());
      break;
    }
    case PromptKind::kNone:
      row.merges = {{1, 4}};
      break;
  }
  return row;
}

bool FiltersModel::HasResponsibleManagerRow() const {
  return std::any_of(rows_.begin(), rows_.end(),
                     [](const Row& row) { return row.filter && row.filter->IdText() == L"-999"; });
}

int32_t FiltersModel::SetTicked(size_t row, bool ticked) {
  if (row >= rows_.size() || !rows_[row].filter) return 0;
  const FilterDefinition& filter = *rows_[row].filter;
  // Removing a tick is allowed for any filter. A refused tick is also cleared in the row, so row
  // and answer agree, and the result is the message id to show.
  if (ticked && !filter.usable && filter.IdText() != L"-48") {
    rows_[row].ticked = false;
    return kMsgFilterNotUsable;
  }
  rows_[row].ticked = ticked;
  return 0;
}

void FiltersModel::ClearTicks() {
  for (Row& row : rows_) row.ticked = false;
}

bool FiltersModel::AnyTicked() const {
  return std::any_of(rows_.begin(), rows_.end(), [](const Row& row) { return row.filter && row.ticked; });
}

void FiltersModel::SetCellText(size_t row, int cell, std::wstring text) {
  // Cells 0 and 1 are not open to editing. The text is stored as given and gets its meaning in
  // ApplyPrompt.
  if (row >= rows_.size() || cell < 2 || cell > 4) return;
  rows_[row].cells[cell] = std::move(text);
}

FilterDefinition* FiltersModel::FilterAt(int row) const {
  return row >= 0 && static_cast<size_t>(row) < rows_.size() ? rows_[static_cast<size_t>(row)].filter : nullptr;
}

bool FiltersModel::CanModify(int row) const {
  const FilterDefinition* filter = FilterAt(row);
  // Changing needs a usable filter, while CanDelete does not. An unusable user filter can
  // therefore still be removed.
  return filter && filter->GetIdKind() != 0 && filter->usable;
}

bool FiltersModel::CanDelete(int row) const {
  const FilterDefinition* filter = FilterAt(row);
  // Bars refer to filters by pointer, so one still in use must not be deleted.
  return filter && filter->GetIdKind() != 0 && !IsUsedByBars(filter);
}

bool FiltersModel::OpensOnDoubleClick(int row) const {
  const FilterDefinition* filter = FilterAt(row);
  if (!filter || !filter->usable) return false;
  const int64_t number = LeadingNumber(filter->IdText());
  // Ids from -999 to -1 do not open: "-46" stays shut, while "12" opens. An id without leading
  // digits reads as 0 and opens as well.
  return number < -999 || number > -1;
}

bool FiltersModel::IsUsedByBars(const FilterDefinition* filter) const {
  // The caller's own check comes first, as it can know of uses that the stored layouts below do
  // not show. An empty function is skipped.
  if (held_ && held_(filter)) return true;
  for (int kind : {DocumentContext::ActivityLayouts, DocumentContext::WBSLayouts, DocumentContext::ProjectLayouts}) {
    for (const auto& layout : context_.GetLayouts(kind)) {
      const view::GanttBarList* bars = layout->GetGanttBars();
      if (!bars) continue;
      for (size_t b = 0; b < bars->GetBarCount(); ++b) {
        const view::FilterSelection* selection = bars->GetBar(b)->filters.get();
        if (selection && std::find(selection->filters.begin(), selection->filters.end(), filter) !=
                             selection->filters.end())
          return true;
      }
    }
  }
  return false;
}

// Tries the plain name, then adds _1, _2 and so on. With "Untitled Filter" and "Untitled Filter_1"
// in the list the answer is "Untitled Filter_2". Without a list no name counts as taken.
std::wstring FiltersModel::MakeNewFilterName() const {
  const std::wstring base = L"Untitled Filter";
  if (kind_ == FilterListKind::kNone) return base;
  const settings::FilterList* list = List();
  auto taken = [list](const std::wstring& name) {
    return list &&
           std::any_of(list->begin(), list->end(), [&](const auto& filter) { return filter->GetName() == name; });
  };
  std::wstring name = base;
  for (int number = 1; taken(name); ++number) name = base + L"_" + std::to_wstring(number);
  return name;
}

size_t FiltersModel::AddNewFilter(std::unique_ptr<FilterDefinition> filter) {
  settings::FilterList* list = List();
  if (!list || !filter) return rows_.size() - 1;
  // The pointer is taken before the move, which leaves filter empty. The list then owns the filter
  // and the row borrows it.
  FilterDefinition* added = filter.get();
  list->push_back(std::move(filter));
  // Unticked, at the end of the user filters, which come last.
  rows_.push_back(MakeFilterRow(added, false));
  return rows_.size() - 1;
}

int FiltersModel::DeleteFilter(size_t row) {
  // Also turns away headers and numbers past the end, so rows_[row].filter is set on the next
  // line.
  if (!CanDelete(static_cast<int>(row))) return static_cast<int>(row);
  const FilterDefinition* filter = rows_[row].filter;
  // The tick set and the rows hold this pointer. The set gives it up before the filter is deleted,
  // and BuildRows then replaces the rows.
  opening_ticks_.erase(filter);
  if (kind_ == FilterListKind::kActivities) context_.DeleteActivityFilter(filter);
  if (kind_ == FilterListKind::kProjects) context_.DeleteProjectFilter(filter);
  // Builds each row again from the list and opening_ticks_, so row numbers and references taken
  // earlier no longer hold.
  BuildRows();
  return static_cast<int>(std::min(row, rows_.size() - 1));
}

// Writes one row's cells into the filter itself, so the new value is seen wherever that filter is
// used. A filter whose first child is not a criterion is left alone.
void FiltersModel::ApplyPrompt(const Row& row, FilterDefinition& filter) const {
  FilterEntry* entry = FirstCriterion(filter);
  if (!entry) return;
  document::Document* document = context_.GetDocument();
  const FieldCatalog* catalog = CatalogOf(context_);
  const std::wstring& id = filter.IdText();
  // Sets the unit's letter and word and remembers the caption in the filter. When cell 4 matches
  // no caption, the caller's defaults stand and extra_text_2 keeps its old text.
  const auto unit_of = [&](wchar_t& letter, std::wstring& word) {
    const struct {
      int32_t text;
      wchar_t letter;
      const wchar_t* word;
    } units[] = {{kDaysText, L'D', L"Day"}, {kWeeksText, L'W', L"Week"}, {kMonthsText, L'M', L"Month"}};
    for (const auto& unit : units) {
      if (row.cells[4] == GetText(unit.text)) {
        letter = unit.letter;
        word = unit.word;
        filter.extra_text_2 = row.cells[4];
        return;
      }
    }
  };
  switch (PromptKindOfId(id)) {
    case PromptKind::kDataDateOffset:
    case PromptKind::kCurrentDateOffset: {
      const std::wstring& number = row.cells[3];
      filter.extra_text_1 = number;
      wchar_t letter = L'M';
      std::wstring word;
      unit_of(letter, word);
      // For id "-49", number 3 and weeks this gives "DD+3W". For "-50" with no unit recognised it
      // gives "CD+3M".
      const std::wstring text = (id == L"-49" ? L"DD+" : L"CD+") + number + letter;
      const FieldDescriptor* field = CriterionField(catalog, kind_, *entry);
      if (!field) return;
      std::unique_ptr<FilterValue> value = FilterValue::ParseArgument(text, *field, document, view::kStoredForm);
      // The criterion is untouched up to here, so a text that does not parse keeps the old value.
      // The number and unit remembered above stay changed.
      if (!value) return;
      value->SetFromTexts(text, L"", *field, document);
      value->SetFirstText(text);
      entry->first_argument_text = text;
      PutValue(*entry, std::move(value));
      return;
    }
    case PromptKind::kDuration: {
      const std::wstring& number = row.cells[3];
      filter.extra_text_1 = number;
      wchar_t letter = L'D';
      std::wstring word = L"Day";
      unit_of(letter, word);
      // Number 2 with weeks gives "[QT_Week=2]". The criterion stores that text, the parser gets
      // "QT_Week=2", and the value's own text becomes "2w".
      const std::wstring text = L"[QT_" + word + L"=" + number + L"]";
      const FieldDescriptor* field = CriterionField(catalog, kind_, *entry);
      if (!field) return;
      // The stored form without its brackets.
      const std::wstring inner = text.substr(1, text.size() - 2);
      std::unique_ptr<FilterValue> value = FilterValue::ParseArgument(inner, *field, document, view::kStoredForm);
      if (!value) return;
      value->SetFirstText(number + static_cast<wchar_t>(std::towlower(static_cast<wint_t>(letter))));
      entry->first_argument_text = text;
      PutValue(*entry, std::move(value));
      return;
    }
    case PromptKind::kText:
    case PromptKind::kResponsibleManager: {
      // The typed text is remembered for id "-47" alone. The manager prompt shares the rest of
      // this case.
      if (id == L"-47") filter.extra_text_1 = row.cells[3];
      std::unique_ptr<FilterValue> value = FilterValue::Create(s_string(row.cells[3]));
      value->SetFirstText(value->GetFirstValue()->to_text());
      entry->first_argument_text = value->GetFirstText();
      PutValue(*entry, std::move(value));
      return;
    }
    case PromptKind::kDateRange: {
      // The kind was taken from the id, but MakeFilterRow may have withdrawn the prompt. Going on
      // would replace the stored range with empty dates.
      if (row.prompt != PromptKind::kDateRange) return;
      const s_date low = DateOfIsoText(row.cells[3]);
      const s_date high = DateOfIsoText(row.cells[4]);
      std::unique_ptr<FilterValue> value = FilterValue::CreateRange(low, high);
      value->SetFirstText(low.to_text());
      value->SetSecondText(high.to_text());
      const FieldDescriptor* field = catalog ? catalog->FindActivityFieldByTitle(row.cells[2]) : nullptr;
      // An unknown title or an unchanged field needs just the new range, so the criterion and its
      // test stay in place.
      if (!field || field->field_code == entry->GetKey()) {
        PutValue(*entry, std::move(value));
        return;
      }
      // The criterion takes the chosen field: a new first child with the
      // same test and the new range, the other children copied.
      auto moved = FilterEntry::WithKey(field->field_code, entry->GetTest());
      moved->AddValue(std::move(value));
      // The root exists, because the criterion was found in it. This reference and entry belong to
      // the old tree, so everything needed from it is copied before SetRoot replaces it.
      const FilterGroup& root = *filter.GetRoot();
      auto new_root = FilterGroup::Create(root.combine_mode);
      new_root->AddChild(std::move(moved));
      // Starts at 1, as the new criterion takes the place of child 0. The others keep their order.
      for (size_t i = 1; i < root.GetChildCount(); ++i) new_root->AddChild(CopyNode(*root.GetChild(i)));
      filter.SetRoot(std::move(new_root));
      return;
    }
    case PromptKind::kNone:
      return;
  }
}

void FiltersModel::Apply() {
  document::Document* document = context_.GetDocument();
  // Activities that were kept visible in spite of the filters lose that exception, so the new
  // selection applies to them too.
  if (kind_ == FilterListKind::kActivities && document)
    for (const auto& activity : document->task_list) activity->shown_despite_filters = false;
  // Prompt values are written before the selection is stored, so whoever receives it finds the
  // filters already up to date. Unticked rows keep their old values, and what was typed there is
  // dropped.
  for (const Row& row : rows_)
    if (row.filter && row.ticked) ApplyPrompt(row, *row.filter);

  auto selection = view::FilterSelection::Create(combine_mode);
  for (const Row& row : rows_)
    if (row.filter && row.ticked) selection->AddFilter(row.filter);
  // After this the model has no rows, and a second Apply would store a selection without filters.
  rows_.clear();

  // A bar or table takes precedence over the layout. A bar that started from the layout's filters
  // thus gets a selection of its own, and the layout's stays as it was. With nothing ticked the
  // stored selection is empty, not null.
  if (target_) *target_ = std::move(selection);
  else if (layout_) layout_->SetFilters(std::move(selection));
}

std::wstring FormatFilterSummary(const view::FilterSelection* selection) {
  // No selection gives an empty text. Filters A and B that must both match give "All of the
  // filters: A;B;", with a semicolon after the last name too.
  if (!selection) return {};
  std::wstring text = selection->combine_mode == view::kCombineAny ? L"Any of the filters:" : L"All of the filters: ";
  for (const FilterDefinition* filter : selection->filters)
    if (filter) text += view::ShownFilterName(*filter) + L";";
  return text;
}

}  // namespace primavera::dialogs
