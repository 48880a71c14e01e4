/*
 * Gives the plain settings records their working parts: turning P6 window class names into pane
 * codes, filling a new page setup with header and footer sections, and editing the bands of a
 * stacked histogram. The window names and default sections come from constant tables, each kind
 * walked by one shared helper. The band list holds plain pointers, so a band made by Create must
 * be kept alive by its owner for as long as it is listed.
 */
#include "viewmodel/layout_settings.h"

#include <span>

#include "viewmodel/filters.h"
#include "viewmodel/layout.h"

namespace primavera::view {

namespace {

// Leaves the target untouched when no entry matches, so the pane keeps its earlier code.
void SetFromP6(std::span<const P6WindowCode> codes, std::wstring_view window_class, int32_t& target) {
  for (const P6WindowCode& entry : codes) {
    if (entry.window_class == window_class) {
      target = entry.code;
      return;
    }
  }
}

// Section number, type, width percent, predefined field.
struct DefaultSection {
  int32_t number;
  int32_t type;
  float width_percent;
  int32_t predefined_field;
};
// The first section takes the full width and the other two start at 0, so the widths of a row add
// up to 100.
constexpr DefaultSection kDefaultHeaderSections[] = {{1, 2, 100.0f, 0}, {2, 0, 0.0f, 0}, {3, 0, 0.0f, 0}};
constexpr DefaultSection kDefaultFooterSections[] = {{1, 2, 100.0f, 1}, {2, 0, 0.0f, 0}, {3, 0, 0.0f, 0}};

// Appends without clearing: the PageSetup constructor has already run this once per list, so
// another call gives six sections instead of three.
void AddSections(std::span<const DefaultSection> defaults, std::vector<std::unique_ptr<PageSetupSection>>& list) {
  for (const DefaultSection& entry : defaults) {
    auto section = std::make_unique<PageSetupSection>(entry.number);
    section->type = entry.type;
    section->width_percent = entry.width_percent;
    section->predefined_field = entry.predefined_field;
    list.push_back(std::move(section));
  }
}

}  // namespace

void PaneSettings::SetTopWindowFromP6(std::wstring_view window_class) {
  SetFromP6(kP6TopWindows, window_class, top_window);
}

void PaneSettings::SetBottomWindowFromP6(std::wstring_view window_class) {
  SetFromP6(kP6BottomWindows, window_class, bottom_window);
}

PageSetup::PageSetup() {
  AddDefaultHeaderSections();
  AddDefaultFooterSections();
}

void PageSetup::AddDefaultHeaderSections() { AddSections(kDefaultHeaderSections, header_sections); }
void PageSetup::AddDefaultFooterSections() { AddSections(kDefaultFooterSections, footer_sections); }

TaskRsrcFilterView::TaskRsrcFilterView(document::Document* doc)
    : document(doc), by_resource(ColumnList::CreatePlain(doc)), by_role(ColumnList::CreatePlain(doc)) {}

// Defined here because the header only declares ColumnList, and deleting the two lists needs the
// complete type.
TaskRsrcFilterView::~TaskRsrcFilterView() = default;

std::unique_ptr<StackedFilter> StackedFilter::Create(std::wstring name, RgbaColour colour, int32_t pattern,
                                                     FilterDefinition* filter) {
  auto entry = std::make_unique<StackedFilter>();
  entry->colour = colour;
  entry->pattern = pattern;
  entry->filter_name = std::move(name);
  entry->filter = filter;
  return entry;
}

bool MatchesStackedFilterId(const StackedFilter& a, const StackedFilter& b) {
  // Settles the cases with a missing filter first, since the id comparison goes through both
  // pointers.
  if (!a.filter || !b.filter) return !a.filter && !b.filter;
  return a.filter->IdText() == b.filter->IdText();
}

// A default colour is opaque black, which the custom colours start as.
StackedHistogramSettings::StackedHistogramSettings() = default;

void StackedHistogramSettings::SetCustomColour(int32_t index, RgbaColour colour) {
  // The sign is tested before the cast, which would turn a negative index into a huge one.
  if (index < 0 || index >= static_cast<int32_t>(custom_colors.size())) return;
  custom_colors[static_cast<size_t>(index)] = colour;
}

StackedFilter* StackedHistogramSettings::FindFilter(std::wstring id) const {
  // Bands without a filter are skipped, so the total band cannot be found by id.
  for (StackedFilter* entry : filter_list)
    if (entry && entry->filter && entry->filter->IdText() == id) return entry;
  return nullptr;
}

void StackedHistogramSettings::RemoveFilter(const StackedFilter* entry) {
  if (!entry) return;
  // An entry without a filter removes every band without one. The list drops only pointers, so
  // `entry` stays readable throughout even if it is listed itself.
  std::erase_if(filter_list, [entry](const StackedFilter* e) { return e && MatchesStackedFilterId(*e, *entry); });
}

}  // namespace primavera::view
