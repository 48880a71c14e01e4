#pragma once
// The filter dialogs that open one another: the Filters dialog opens the
// filter editor, the editor opens the value pickers. Each runs modally
// through uikit::RunModal, so tests drive them with the kit's modal driver.

#include <string>
#include <vector>

#include "dialogs/model/filter_editor_model.h"
#include "dialogs/model/filters_model.h"

class wxWindow;
class DocumentContext;

namespace primavera::view {
class FilterDefinition;
class GanttBar;
struct StackedFilter;
}  // namespace primavera::view
namespace primavera::reports {
class PrimaveraTableChart;
}

namespace primavera::dialogs {

// True when OK closed it (the layout or bar then has its new selection).
// New, edited and deleted filters are in the context's list either way.
bool RunFiltersDialog(wxWindow* parent, DocumentContext& context, FilterListKind kind, view::GanttBar* bar = nullptr,
                      FiltersModel::HeldElsewhere held = {});

// The activity filters of a report table or chart; true when OK gave the
// table its new selection.
bool RunReportsFiltersDialog(wxWindow* parent, DocumentContext& context, reports::PrimaveraTableChart& table);

// True when OK accepted the filter's new name and criteria.
bool RunFilterEditor(wxWindow* parent, DocumentContext& context, view::FilterDefinition& filter,
                     view::FilterEditTable table, std::vector<std::wstring> other_names);

// The same for a stacked-histogram filter's definition.
bool RunStackedFilterEditor(wxWindow* parent, DocumentContext& context, view::StackedFilter& entry,
                            std::vector<std::wstring> other_names);

// The picked text: the value handed in when nothing was picked.
std::wstring RunValuePicker(wxWindow* parent, const DocumentContext* context, const PickerRequest& request,
                            const std::wstring& current);

// The zoom dialogs scale their pixel sizes by: the program's zoom with a
// document context, 1 without.
float DialogZoom(const DocumentContext* context);

}  // namespace primavera::dialogs
