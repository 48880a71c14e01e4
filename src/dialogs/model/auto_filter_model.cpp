/*
 * Fills a column's drop-down from the rows that pass the other filters, tracks the ticks and turns
 * them into a filter in the layout. The constructor does the reading: it finds the column's own
 * filter, gathers the distinct texts with one value for each, and ticks those the filter names.
 * Clicks change only the model, and Accept or Clear passes the outcome to WriteColumnFilter, which
 * swaps the layout's list. Items carry text alone, so Accept goes back through the text-to-value
 * map to build its criteria.
 */
#include "dialogs/model/auto_filter_model.h"

#include <algorithm>
#include <memory>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "model/records.h"
#include "values/date_value.h"
#include "values/display_settings.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout.h"
#include "views/tables/layout_table_view.h"
#include "views/tables/view.h"

namespace primavera::dialogs {

using view::FilterDefinition;

namespace {

// Field ids are split by range. Those from 2,000,000 to 2,999,999 are activity codes, and the
// offset into the range is the id of the code type, so field 2,000,137 means type 137.
constexpr int32_t kActivityCodeFirst = 2'000'000, kActivityCodeEnd = 3'000'000, kProjectCodeEnd = 4'000'000;

// 24-hour times with minutes while the drop-down makes its texts.
class FullDateTexts {
 public:
  // The settings are shared, so the old values are saved in the initialisers before the body
  // overwrites them. The destructor puts them back on every way out of the scope, early returns
  // included.
  FullDateTexts()
      : minutes_(SettingsInUse().dateFormat_ShowMinutes), format_(SettingsInUse().dateFormat_TimeFormat) {
    SettingsInUse().dateFormat_ShowMinutes = true;
    SettingsInUse().dateFormat_TimeFormat = 1;
  }
  ~FullDateTexts() {
    SettingsInUse().dateFormat_ShowMinutes = minutes_;
    SettingsInUse().dateFormat_TimeFormat = format_;
  }
  // A copy would restore the settings a second time, possibly over a later change.
  FullDateTexts(const FullDateTexts&) = delete;
  FullDateTexts& operator=(const FullDateTexts&) = delete;

 private:
  bool minutes_;
  int format_;
};

// A date's text shown in full, even when it is marked blank.
std::wstring ShownText(const s_val& value) {
  if (!value.is_date()) return value.to_text();
  // The flag is cleared on a copy, so the row's own value keeps its mark.
  s_date date = static_cast<const s_date&>(value);
  date.is_blank = false;
  return date.to_text();
}

bool IsActivityCodeField(int32_t field) { return field >= kActivityCodeFirst && field < kActivityCodeEnd; }

// Depth first from the type's top values, the first found.
const model::ActivityCodeRecord* FindCodeValue(const document::Document& document, int32_t field,
                                               const std::wstring& text, bool by_description) {
  const model::ActivityCodeTypeRecord* type =
      document.FindActivityCodeTypeById(static_cast<uint32_t>(field - kActivityCodeFirst));
  if (!type) return nullptr;
  // Pushed in reverse so that the first value is popped first: with roots A and B, and A1 and A2
  // under A, the visits go A, A1, A2, B.
  std::vector<const model::ActivityCodeRecord*> stack(type->root_codes.rbegin(), type->root_codes.rend());
  // Caps the walk at one step more than the document has codes, so children that lead back to a
  // parent cannot keep it running forever.
  size_t budget = document.actvcode_list.size() + 1;
  while (!stack.empty() && budget-- > 0) {
    const model::ActivityCodeRecord* value = stack.back();
    stack.pop_back();
    if (!value) continue;
    if ((by_description ? value->actv_code_name : value->short_name).to_text() == text) return value;
    stack.insert(stack.end(), value->children.rbegin(), value->children.rend());
  }
  return nullptr;
}

// Empty texts first, then by the values' own order; each entry is a shown
// text and the value it was made from.
bool ValueBefore(const std::pair<std::wstring, const s_val*>& left, const std::pair<std::wstring, const s_val*>& right) {
  const s_val* a = left.second;
  const s_val* b = right.second;
  const bool a_empty = left.first.empty(), b_empty = right.first.empty();
  if (a_empty != b_empty) return a_empty;
  if (a->is_date() && b->is_date()) {
    // Compared with the blank mark off, the same way ShownText made the texts.
    s_date da = static_cast<const s_date&>(*a), db = static_cast<const s_date&>(*b);
    da.is_blank = db.is_blank = false;
    return da.less(db);
  }
  return a->less(*b);
}

}  // namespace

// Without a document, a layout or a fitting table, the list stays at a ticked select-all alone and
// no filter is held.
AutoFilterModel::AutoFilterModel(view::View& table, int32_t field_id)
    : table_(table), layout_(table.GetLayout()), field_id_(field_id) {
  // Lives to the end of the constructor, because the texts of the rows and those of the column's
  // filter are compared as strings and must be made in one format.
  const FullDateTexts full_dates;
  items_.push_back({});
  document::Document* document = table.GetDocument();
  const FieldCatalog* catalog = document ? document->field_catalog.get() : nullptr;
  const FieldDescriptor* field = catalog ? catalog->FindField(field_id) : nullptr;
  if (field) title_ = field->GetTitle();
  if (!document || !layout_ || !(table.IsActivityTableView() || table.IsProjectTableView())) return;

  view::FilterSelection* autos = layout_->GetAutoFilters();
  view::FilterSelection others(view::kCombineAll);
  if (autos) {
    for (FilterDefinition* filter : autos->filters) {
      // Only the first filter named after the title counts as the column's own. A later one of the
      // same name joins the others and still narrows the rows.
      if (!held_ && filter && filter->GetName() == title_) held_ = filter;
      else others.AddFilter(filter);
    }
  }
  const view::FilterSelection* filters = layout_->GetFilters();
  const bool check_filters = filters && !filters->filters.empty();
  const bool check_others = !others.filters.empty();
  auto collect = [&](view::Row& row) {
    if (check_filters && !filters->Matches(row)) return;
    if (check_others && !others.Matches(row)) return;
    const s_val* value = row.GetValue(field_id);
    // The first value met with a text stays, so a hundred rows showing the same text give one
    // item. The map keeps the pointer and Accept reads through it, so the value has to outlive the
    // drop-down.
    values_.try_emplace(ShownText(*value), value);
  };
  if (layout_->kind == 0) {
    for (const auto& activity : document->task_list) {
      view::ActivityRow row(activity.get());
      collect(row);
    }
  } else if (layout_->kind == 2) {
    for (const auto& project : document->project_list) {
      view::ProjectRow row(project.get());
      collect(row);
    }
  }

  // Texts ticked by the column's filter.
  std::vector<std::wstring> ticked;
  const int code_display = SettingsInUse().CodeDisplay;
  if (held_ && held_->GetRoot()) {
    const view::FilterGroup& root = *held_->GetRoot();
    for (size_t i = 0; i < root.GetChildCount(); ++i) {
      const view::FilterEntry* entry = root.GetChild(i) ? root.GetChild(i)->AsEntry() : nullptr;
      if (!entry || entry->GetValueCount() != 1) continue;
      const view::FilterValue& value = *entry->GetValue(0);
      // Accept stores large ids as a field id and small ones as a key; a field id of zero means
      // the key is the one to read.
      const int32_t id = entry->GetFieldId() != 0 ? entry->GetFieldId() : entry->GetKey();
      std::wstring text;
      if (value.GetFirstValue()->is_date()) text = ShownText(*value.GetFirstValue());
      else if (id >= kActivityCodeFirst && id <= kActivityCodeEnd && code_display == 1) text = value.GetFirstText();
      else if (id >= kActivityCodeFirst && id <= kActivityCodeEnd && code_display == 2) {
        text = value.GetFirstText();
        // With CodeDisplay 2 the filter holds the code's short name while ticks are matched by
        // description, so the name is swapped for it. An unknown name is kept as it is.
        if (const auto* code = FindCodeValue(*document, id, text, false)) text = code->actv_code_name.to_text();
      } else text = value.GetFirstValue()->to_text();
      ticked.push_back(std::move(text));
    }
  }
  std::sort(ticked.begin(), ticked.end());

  if (!field) return;
  // A copy, so the loop below can move the texts out while the map keeps its keys for Accept.
  std::vector<std::pair<std::wstring, const s_val*>> sorted(values_.begin(), values_.end());
  std::stable_sort(sorted.begin(), sorted.end(), ValueBefore);
  items_.reserve(sorted.size() + 1);
  for (auto& [text, value] : sorted) {
    // An empty list of ticked texts, as when no filter is held, means nothing is excluded, so
    // every item starts ticked.
    const bool tick = ticked.empty() || std::binary_search(ticked.begin(), ticked.end(), text);
    items_.push_back({std::move(text), tick});
  }
  items_[0].ticked = AllValuesTicked();
}

// Skipping the first element relies on select-all being there. With no value items this is true
// while AnyValueTicked is false.
bool AutoFilterModel::AllValuesTicked() const {
  return std::all_of(items_.begin() + 1, items_.end(), [](const Item& item) { return item.ticked; });
}

bool AutoFilterModel::AnyValueTicked() const {
  return std::any_of(items_.begin() + 1, items_.end(), [](const Item& item) { return item.ticked; });
}

bool AutoFilterModel::IsFiltered() const { return !AllValuesTicked(); }

void AutoFilterModel::ClickCheck(size_t item, bool shift) {
  if (item >= items_.size()) return;
  const int before = anchor_;
  anchor_ = static_cast<int>(item);
  const bool state = !items_[item].ticked;
  items_[item].ticked = state;
  if (item == 0) {
    for (Item& each : items_) each.ticked = state;
    // Select-all gives every value the same state, so clearing it also turns OK off.
    ok_enabled_ = state;
  } else {
    items_[0].ticked = AllValuesTicked();
    ok_enabled_ = AnyValueTicked();
  }
  if (shift && before >= 0) {
    const size_t from = static_cast<size_t>(std::min(before, anchor_));
    const size_t to = static_cast<size_t>(std::max(before, anchor_));
    for (size_t i = from; i <= to && i < items_.size(); ++i) items_[i].ticked = state;
  }
}

// Builds a new list instead of editing the old one: from A, held B and C it makes A, C and then
// the replacement. A null replacement only removes. Callers check the layout first.
void AutoFilterModel::WriteColumnFilter(FilterDefinition* replacement) {
  view::FilterSelection* autos = layout_->GetAutoFilters();
  auto updated = view::FilterSelection::Create(view::kCombineAll);
  if (autos)
    for (FilterDefinition* filter : autos->filters)
      if (filter != held_) updated->AddFilter(filter);
  if (replacement) updated->AddFilter(replacement);
  // The layout frees the held filter, which the new list no longer holds.
  layout_->SetAutoFilters(std::move(updated));
  // The pointer is dead once the layout has its new list. The column's filter is looked up only in
  // the constructor, so the next drop-down needs a new model.
  held_ = nullptr;
  if (view::LayoutColumn* column = layout_->FindColumn(field_id_)) column->auto_filtered = replacement != nullptr;
  if (table_.IsLayoutTableView()) static_cast<view::LayoutTableView&>(table_).DropRowTree();
  table_.Rebuild();
}

void AutoFilterModel::Accept() {
  if (!layout_) return;
  document::Document* document = table_.GetDocument();
  if (table_.IsActivityTableView() && document)
    for (const auto& activity : document->task_list) activity->shown_despite_filters = false;
  std::unique_ptr<FilterDefinition> filter;
  if (!items_[0].ticked && AnyValueTicked()) {
    filter = FilterDefinition::Create(title_);
    filter->SetId(L"-9999");
    auto root = view::FilterGroup::Create(view::kCombineAny);
    // These fields also store a text beside the value; for activity codes the constructor reads it
    // back to find the ticks.
    const bool with_text = field_id_ == 153 || field_id_ == 148 ||
                           (field_id_ >= kActivityCodeFirst && field_id_ < kProjectCodeEnd);
    for (size_t i = 1; i < items_.size(); ++i) {
      if (!items_[i].ticked) continue;
      const auto found = values_.find(items_[i].text);
      if (found == values_.end()) continue;
      auto entry = field_id_ > 999'999 ? view::FilterEntry::WithFieldId(field_id_, view::kFilterEquals)
                                       : view::FilterEntry::WithKey(field_id_, view::kFilterEquals);
      auto value = view::FilterValue::Create(*found->second);
      if (with_text && found->second != s_val::get_null_value()) {
        std::wstring text = found->second->to_text();
        // The reverse of the constructor's lookup: the description is turned back into the short
        // name that the filter stores.
        if (IsActivityCodeField(field_id_) && SettingsInUse().CodeDisplay == 2 && document)
          if (const auto* code = FindCodeValue(*document, field_id_, text, true)) text = code->short_name.to_text();
        value->SetFirstText(std::move(text));
      }
      entry->AddValue(std::move(value));
      root->AddChild(std::move(entry));
    }
    filter->SetRoot(std::move(root));
  }
  // Nothing to add and nothing to remove, so the layout's list is left alone.
  if (!filter && !held_) {
    table_.Rebuild();
    return;
  }
  WriteColumnFilter(filter.release());
}

void AutoFilterModel::Clear() {
  if (!layout_) return;
  WriteColumnFilter(nullptr);
}

}  // namespace primavera::dialogs
