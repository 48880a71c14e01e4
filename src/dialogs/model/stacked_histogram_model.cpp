/*
 * Edits the stacked filters of an activity layout and lays out the values of one period.
 * CurrentStackedSettings picks the resource or the role settings, and both models start from it.
 * StackedOptionsModel copies the context's filters into entries, lets the caller change those, and
 * in Apply replaces the context's list and points the layouts at the new filters.
 * PeriodValuesModel does all its work in the constructor, which matches the given values to the
 * shown filters by filter id.
 */
#include "dialogs/model/stacked_histogram_model.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "settings/document_context.h"
#include "values/numeric_values.h"
#include "values/text_conversions.h"
#include "values/translator.h"
#include "values/unit_values.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"
#include "viewmodel/pattern_styles.h"

namespace primavera::dialogs {

using view::StackedFilter;
using view::StackedHistogramSettings;

namespace {

constexpr int32_t kTotalText = 5895;
constexpr RgbaColour kFirstColour{213, 177, 255, 255};
const wchar_t kLongestPathId[] = L"-48";

// Bits pushed out at the top come back at the bottom, and the cast cuts the result to eight bits.
// 213 (11010101) rotated by 2 becomes 87 (01010111); a rotation by 8 changes nothing.
uint8_t RotateLeft(uint8_t value, int bits) {
  bits %= 8;
  if (bits == 0) return value;
  return static_cast<uint8_t>((value << bits) | (value >> (8 - bits)));
}

// Every option but 3 yields the role settings, so the caller must first have made sure that the
// option is 3 or 7.
StackedHistogramSettings* StackedOf(view::Layout* layout, int32_t option) {
  view::HistogramSettings* histogram = layout ? layout->GetHistogramSettings() : nullptr;
  if (!histogram) return nullptr;
  return option == 3 ? &histogram->by_resource_stacked : &histogram->by_role_stacked;
}

}  // namespace

// `option` is filled in as soon as the layout has histogram settings, even if the answer is then
// null. The pointer returned leads into the layout itself, so writing through it changes the
// layout.
StackedHistogramSettings* CurrentStackedSettings(DocumentContext* context, int32_t* option) {
  view::Layout* layout = context ? context->GetCurrentActivityLayout() : nullptr;
  view::HistogramSettings* histogram = layout ? layout->GetHistogramSettings() : nullptr;
  if (!histogram) return nullptr;
  if (option) *option = histogram->rup_option;
  if (histogram->rup_option == 3) return &histogram->by_resource_stacked;
  if (histogram->rup_option == 7) return &histogram->by_role_stacked;
  return nullptr;
}

StackedOptionsModel::StackedOptionsModel(DocumentContext* context, RandomSource random)
    : context_(context), random_(random ? std::move(random) : RandomSource([] { return std::rand(); })) {
  settings_ = CurrentStackedSettings(context_, &option_);
  if (!settings_) return;
  display = settings_->stacked_histogram_display;
  show = settings_->stacked_histogram_show;
  const auto& list = option_ == 3 ? context_->GetResourceStackedFilters() : context_->GetRoleStackedFilters();
  // Each entry owns a copy of its filter, so edits stay out of the context's list. Moving an Entry
  // moves only its pointers, so the address of the filter given to Create still holds after
  // entries_ grows or is reordered. A listed entry without a filter keeps its stored name and
  // starts unticked.
  for (const auto& listed : list) {
    Entry entry;
    if (listed->filter) entry.filter = std::make_unique<view::FilterDefinition>(*listed->filter);
    const std::wstring name = entry.filter ? entry.filter->GetName() : listed->filter_name;
    entry.entry = StackedFilter::Create(name, listed->colour, listed->pattern, entry.filter.get());
    entry.ticked = listed->filter && settings_->FindFilter(listed->filter->IdText()) != nullptr;
    entries_.push_back(std::move(entry));
  }
}

StackedOptionsModel::~StackedOptionsModel() = default;

StackedFilter* StackedOptionsModel::EntryOf(int row) const {
  if (entries_.empty() || row < 0) return nullptr;
  return entries_[std::min(static_cast<size_t>(row), entries_.size() - 1)].entry.get();
}

bool StackedOptionsModel::IsUsable(size_t row) const {
  if (row >= entries_.size()) return false;
  const view::FilterDefinition* filter = entries_[row].filter.get();
  return filter && (filter->usable || filter->IdText() == kLongestPathId);
}

// A refused tick also leaves the row unticked, while unticking is accepted for an unusable filter
// too. A row out of range changes nothing and gives 0.
int32_t StackedOptionsModel::SetTicked(size_t row, bool ticked) {
  if (row >= entries_.size()) return 0;
  if (ticked && !IsUsable(row)) {
    entries_[row].ticked = false;
    return kMsgStackedFilterNotUsable;
  }
  entries_[row].ticked = ticked;
  return 0;
}

int StackedOptionsModel::PatternIndex(size_t row) const {
  if (row >= entries_.size()) return view::kPatternCount - 1;
  return view::HatchStyleToPatternIndex(static_cast<uint32_t>(entries_[row].entry->pattern));
}

void StackedOptionsModel::SetPatternIndex(size_t row, int index) {
  if (row < entries_.size() && index >= 0)
    entries_[row].entry->pattern = view::PatternIndexToHatchStyle(static_cast<uint32_t>(index));
}

void StackedOptionsModel::SetColour(size_t row, RgbaColour colour) {
  colour.alpha = 255;
  if (row < entries_.size()) entries_[row].entry->colour = colour;
}

std::wstring StackedOptionsModel::MakeUntitledFilterName() const {
  auto taken = [this](const std::wstring& name) {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.entry && e.entry->filter_name == name; });
  };
  const std::wstring base = L"Untitled Filter";
  std::wstring name = base;
  // Tries "Untitled Filter", then "Untitled Filter_1", "Untitled Filter_2" and so on, until no
  // entry of the working list has the name.
  for (int n = 1; taken(name); ++n) name = base + L"_" + std::to_wstring(n);
  return name;
}

std::unique_ptr<StackedOptionsModel::Entry> StackedOptionsModel::MakeNewFilter() {
  RgbaColour source = kFirstColour;
  int32_t source_pattern = view::kSolidHatchStyle;
  if (!entries_.empty()) {
    source = entries_.back().entry->colour;
    source_pattern = entries_.back().entry->pattern;
  }
  const int index = view::HatchStyleToPatternIndex(static_cast<uint32_t>(source_pattern));
  // Steps to the pattern after the source's and starts over from index 9 up: 4 gives 5, 9 gives 0.
  const int next = index < 9 ? index + 1 : 0;
  const int32_t pattern = view::PatternIndexToHatchStyle(static_cast<uint32_t>(next));
  // A non-negative draw gives a rotation of 2 to 8 bits. The draws serve red, blue and green in
  // that order, which matters for a random source that repeats a fixed sequence.
  const int first = random_() % 7 + 2;
  const int second = random_() % 7 + 2;
  const int third = random_() % 7 + 2;
  const uint8_t red = RotateLeft(source.red, first);
  const uint8_t blue = RotateLeft(source.blue, second);
  const uint8_t green = RotateLeft(source.green, third);
  // The rotated blue becomes the new red and the rotated red the new blue. With an empty list and
  // three draws of 0, the first colour's 213, 177, 255 rotate by 2 to 87, 198, 255, and the new
  // colour is red 255, green 198, blue 87.
  const RgbaColour colour{blue, green, red, 255};
  auto entry = std::make_unique<Entry>();
  entry->filter = view::FilterDefinition::Create(MakeUntitledFilterName());
  entry->filter->SetId(CreateGuidText());
  entry->entry = StackedFilter::Create(entry->filter->GetName(), colour, pattern, entry->filter.get());
  entry->ticked = true;
  return entry;
}

size_t StackedOptionsModel::AddNewFilter(std::unique_ptr<Entry> entry) {
  // Nothing was added in this case, and the row count returned is not the index of a row.
  if (!entry || !entry->entry) return entries_.size();
  // The editor may have renamed it.
  if (entry->filter) entry->entry->filter_name = entry->filter->GetName();
  entry->ticked = true;
  entries_.push_back(std::move(*entry));
  return entries_.size() - 1;
}

int StackedOptionsModel::DeleteRow(int row) {
  if (row < 0 || static_cast<size_t>(row) >= entries_.size()) return row;
  entries_.erase(entries_.begin() + row);
  if (entries_.empty()) return -1;
  // The row that moved up into the gap is selected, or the new last one: deleting row 2 of three
  // gives 1.
  return std::min(row, static_cast<int>(entries_.size()) - 1);
}

int StackedOptionsModel::MoveUp(int row) {
  if (row <= 0 || static_cast<size_t>(row) >= entries_.size()) return row;
  std::swap(entries_[static_cast<size_t>(row)], entries_[static_cast<size_t>(row - 1)]);
  return row - 1;
}

int StackedOptionsModel::MoveDown(int row) {
  if (row < 0 || static_cast<size_t>(row) + 1 >= entries_.size()) return row;
  std::swap(entries_[static_cast<size_t>(row)], entries_[static_cast<size_t>(row + 1)]);
  return row + 1;
}

void StackedOptionsModel::Apply() {
  if (!settings_ || !context_) return;
  if (option_ != 3 && option_ != 7) return;
  const bool by_resource = option_ == 3;
  view::Layout* current = context_->GetCurrentActivityLayout();
  // What the other layouts show, by filter id, before the list is replaced.
  std::vector<std::pair<StackedHistogramSettings*, std::vector<std::wstring>>> others;
  for (const auto& layout : context_->GetLayouts(DocumentContext::ActivityLayouts)) {
    // The current layout is left out, also when it is listed under its name as another object,
    // because its filters come from the ticks.
    if (layout.get() == current || layout->GetName() == current->GetName()) continue;
    StackedHistogramSettings* stacked = StackedOf(layout.get(), option_);
    if (!stacked || stacked->filter_list.empty()) continue;
    std::vector<std::wstring> ids;
    for (const StackedFilter* entry : stacked->filter_list)
      if (entry && entry->filter) ids.push_back(entry->filter->IdText());
    others.emplace_back(stacked, std::move(ids));
  }
  const auto& list = by_resource ? context_->GetResourceStackedFilters() : context_->GetRoleStackedFilters();
  // The pointers are copied first because the deletions below change the list they come from.
  std::vector<const StackedFilter*> old;
  for (const auto& entry : list) old.push_back(entry.get());
  for (const StackedFilter* entry : old) {
    // Only addresses are compared here, since `entry` may already be freed and must not be read
    // before it is found in the list.
    const auto& now = by_resource ? context_->GetResourceStackedFilters() : context_->GetRoleStackedFilters();
    // An earlier deletion may have freed it with a same-id entry.
    if (std::none_of(now.begin(), now.end(), [entry](const auto& e) { return e.get() == entry; })) continue;
    if (by_resource)
      context_->DeleteResourceStackedFilter(entry);
    else
      context_->DeleteRoleStackedFilter(entry);
  }
  // These pointers do not own their filters, and none to a deleted entry may remain.
  settings_->filter_list.clear();
  for (Entry& entry : entries_) {
    // The address is taken before the move hands the entry to the context, because entry.entry is
    // null afterwards.
    StackedFilter* added = entry.entry.get();
    if (by_resource)
      context_->AddResourceStackedFilter(std::move(entry.entry), std::move(entry.filter));
    else
      context_->AddRoleStackedFilter(std::move(entry.entry), std::move(entry.filter));
    if (entry.ticked) settings_->AddFilter(added);
  }
  // The entries have given away their filters and are of no further use, so the model has no rows
  // after Apply.
  entries_.clear();
  // The old pointers are gone, so the filters are found again by id. A layout that showed A, B and
  // C gets the new A and C when B was deleted, in the same order.
  for (auto& [stacked, ids] : others) {
    stacked->filter_list.clear();
    for (const std::wstring& id : ids) {
      StackedFilter* found =
          by_resource ? context_->FindResourceStackedFilterById(id) : context_->FindRoleStackedFilterById(id);
      if (found) stacked->AddFilter(found);
    }
  }
  settings_->stacked_histogram_display = display;
  settings_->stacked_histogram_show = show;
}

std::wstring PeriodValuesModel::PeriodCaption(int32_t date_scale, const s_date& period) {
  // Only the first "%s" of the text is replaced; a text without one is returned as it is.
  auto fill = [](int32_t text, const std::wstring& value) {
    std::wstring caption = GetText(text);
    const size_t at = caption.find(L"%s");
    if (at != std::wstring::npos) caption.replace(at, 2, value);
    return caption;
  };
  switch (date_scale) {
    case 1: return fill(2063, period.format(15));
    case 2:
    case 3: return fill(2064, period.format(18));
    case 4: return fill(2065, period.format(9));
    case 5:
    case 6: return fill(2066, period.format(11));
    case 8: return fill(2068, period.format(9) + L", " + period.format(10));
    default: return {};
  }
}

PeriodValuesModel::PeriodValuesModel(DocumentContext* context, s_date period, std::map<std::wstring, float> values,
                                     std::map<std::wstring, float> cumulative, float total, float cumulative_total) {
  StackedHistogramSettings* settings = CurrentStackedSettings(context);
  view::Layout* layout = context ? context->GetCurrentActivityLayout() : nullptr;
  if (!settings || !layout) return;
  if (const view::DateRange* range = layout->GetDateRange()) caption_ = PeriodCaption(range->date_scale, period);
  // Display 0 formats a value as a cost and 1 as a unit; any other setting leaves the value cells
  // blank.
  auto text = [settings](float value) -> std::wstring {
    if (settings->stacked_histogram_display == 0) return s_cost(value).to_text();
    if (settings->stacked_histogram_display == 1) return s_unit(value, 0).to_text();
    return {};
  };
  auto value_of = [](const std::map<std::wstring, float>& map, const std::wstring& id) {
    const auto found = map.find(id);
    // A filter with no value in the map counts as zero, so its row still appears.
    return found == map.end() ? 0.0F : found->second;
  };
  for (const StackedFilter* entry : settings->filter_list) {
    if (!entry) continue;
    const std::wstring id = entry->filter ? entry->filter->IdText() : std::wstring();
    rows_.push_back({entry->colour, entry->pattern, entry->filter_name, text(value_of(values, id)),
                     text(value_of(cumulative, id))});
  }
  if (settings->stacked_histogram_show == 0)
    rows_.push_back(
        {RgbaColour{0, 0, 0, 255}, view::kSolidHatchStyle, GetText(kTotalText), text(total), text(cumulative_total)});
}

}  // namespace primavera::dialogs
