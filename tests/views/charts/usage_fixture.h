#pragma once
// Test support for the usage charts: an XER schedule with its spreads
// computed, the activity table (a stand-in listing every activity), the
// Gantt chart over it, the usage profile with its two lists and the stacked
// histogram with its by-resource filter list, wired as the frame wires them.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "import/xer/document_xer.h"
#include "model/records.h"
#include "platform/draw/recording_surface.h"
#include "settings/app_settings.h"
#include "support/english_texts.h"
#include "viewmodel/filter_value.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout_kinds.h"
#include "views/charts/gantt_fixture.h"
#include "views/charts/stacked_histogram_view.h"
#include "views/charts/usage_lists.h"
#include "views/charts/usage_profile_view.h"

namespace primavera::view::chart_test {

// A stacked filter over resources: every resource when `id_contains` is
// empty, else those whose resource ID contains it; no definition at all
// when `defined` is false.
struct OwnedStackedFilter {
  std::unique_ptr<FilterDefinition> definition;
  std::unique_ptr<StackedFilter> entry;
};
// Its id text is `id` (a built-in filter number).
inline OwnedStackedFilter MakeStackedFilter(const std::wstring& name, const std::wstring& id, RgbaColour colour,
                                            int32_t pattern, const std::wstring& id_contains, bool defined = true) {
  OwnedStackedFilter made;
  if (defined) {
    made.definition = FilterDefinition::Create(name);
    made.definition->SetId(id);
    auto root = FilterGroup::Create(kCombineAll);
    if (!id_contains.empty()) {
      constexpr int32_t kResourceId = 598;
      auto entry = FilterEntry::WithKey(kResourceId, kFilterContains);
      entry->AddValue(FilterValue::Create(s_string(id_contains)));
      root->AddChild(std::move(entry));
    }
    made.definition->SetRoot(std::move(root));
  }
  made.entry = StackedFilter::Create(name, colour, pattern, made.definition.get());
  return made;
}

class UsageCharts {
 public:
  explicit UsageCharts(const std::filesystem::path& schedule) {
    loaded = document.LoadFromNarrowPath(schedule.string());
    if (!loaded) return;
    document.StartBackgroundComputation();
    document.WaitForBackgroundComputation();
    layout = ActivityLayout::Create(&document);
    layout->GetDateRange()->date_scale = 4;
    // As a layout file gives them.
    layout->GetTaskRsrcFilterView()->by_resource->AddDefaultResourceColumns();
    layout->GetTaskRsrcFilterView()->by_role->AddDefaultRoleColumns();
    for (const auto& activity : document.task_list) partner.AddActivity(activity.get());
    partner.Rebuild();
    gantt.SetLayout(layout.get());
    gantt.SetPartner(&partner);
    gantt.Rebuild();
    by_resource.SetLayout(layout.get());
    by_role.SetLayout(layout.get());
    profile.SetLayout(layout.get());
    profile.SetHeaderSource(&partner);
    profile.SyncTimescale(&gantt);
    profile.SetLists(&by_resource, &by_role);
    profile.Rebuild();
    histogram.SetPartner(&partner);
    histogram.SyncTimescale(&gantt);
    histogram.SetLists(&filters, nullptr);
    filters.SetChart(&histogram);
    histogram.SetLayout(layout.get());
    filters.SetLayout(layout.get());
  }

  // Rebuilds the Gantt chart after a timescale change and gives the charts
  // its dates.
  void Retime() {
    gantt.Rebuild();
    profile.SyncTimescale(&gantt);
    profile.Rebuild();
    histogram.SyncTimescale(&gantt);
    histogram.Rebuild();
  }
  HistogramDisplay& ByResource() { return layout->GetHistogramSettings()->by_resource; }
  HistogramDisplay& ByRole() { return layout->GetHistogramSettings()->by_role; }
  StackedHistogramSettings& Stacked() { return layout->GetHistogramSettings()->by_resource_stacked; }

  // Selects the first visible row of the list whose record passes `pick`.
  template <typename Pick>
  Row* Select(View& list, Pick pick) {
    RowList& rows = *list.GetVisibleRows();
    Row* chosen = nullptr;
    for (size_t i = 0; i < rows.GetRowCount(); ++i) {
      Row* row = rows.GetRow(i);
      row->selected = chosen == nullptr && pick(*row);
      if (row->selected) chosen = row;
    }
    return chosen;
  }
  // The resource with the most assignments.
  Row* SelectBusiestResource() {
    size_t most = 0;
    for (const auto& r : document.rsrc_list) most = std::max(most, r->assignments.size());
    return Select(by_resource, [&](Row& row) { return row.GetResource()->assignments.size() == most; });
  }

  template <typename DrawnView>
  std::vector<platform::draw::RecordedPrimitive> Paint(DrawnView& view, FloatRect rect = {0, 0, 1600, 400}) {
    platform::draw::RecordingSurface surface;
    {
      ViewCanvas::Pass pass(view.GetCanvas(), surface);
      view.Draw(rect);
    }
    return surface.Primitives();
  }

  // The catalogue takes its titles when the document is made.
  struct EnglishTexts {
    EnglishTexts() { primavera::testing::UseEnglishTexts(); }
  } english_texts;
  settings::ScopedAppSettings settings_guard;
  document::Document_xer document{nullptr};
  bool loaded = false;
  std::unique_ptr<ActivityLayout> layout;
  PartnerTable partner;
  GanttView gantt{&document};
  ResourceUsageProfileViewByResource by_resource{&document};
  ResourceUsageProfileViewByRole by_role{&document};
  ResourceUsageProfileView profile{&document};
  RUPStackedHistogramView histogram{&document};
  RUPStackedHistogramViewByResource filters{&document};
};

}  // namespace primavera::view::chart_test
