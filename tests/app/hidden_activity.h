#pragma once
// Test support for the jumps to an activity the activity table does not
// list: an activity whose first predecessor lies in another WBS element (so
// that collapsing the bands hides it), and a filter that leaves one out.

#include <memory>

#include "model/document.h"
#include "model/records.h"
#include "viewmodel/filter_value.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout.h"

namespace primavera::testing {

// The first such activity of the document, or of its list read from the
// end; null when there is none.
inline model::ActivityRecord* ActivityWithPredecessorElsewhere(const document::Document& document,
                                                               bool from_the_end = false) {
  const auto fits = [](const model::ActivityRecord& a) {
    return !a.predecessors.empty() && a.predecessors[0]->predecessor != nullptr && a.wbs != nullptr &&
           a.predecessors[0]->predecessor->wbs != a.wbs;
  };
  if (from_the_end) {
    for (auto it = document.task_list.rbegin(); it != document.task_list.rend(); ++it)
      if (fits(**it)) return it->get();
  } else {
    for (const auto& a : document.task_list)
      if (fits(*a)) return a.get();
  }
  return nullptr;
}

// Makes `layout` filter out the activity by its ID; the caller keeps the
// filter while the layout uses it.
inline std::unique_ptr<view::FilterDefinition> FilterOut(view::Layout& layout, const model::ActivityRecord& activity) {
  auto definition = view::FilterDefinition::Create(L"Not the target");
  auto root = view::FilterGroup::Create(view::kCombineAll);
  auto entry = view::FilterEntry::WithKey(131, view::kFilterNotEqual);
  entry->AddValue(view::FilterValue::Create(s_string(activity.task_code.to_text())));
  root->AddChild(std::move(entry));
  definition->SetRoot(std::move(root));
  layout.SetFilters(view::FilterSelection::Create(view::kCombineAll));
  layout.GetFilters()->AddFilter(definition.get());
  return definition;
}

}  // namespace primavera::testing
