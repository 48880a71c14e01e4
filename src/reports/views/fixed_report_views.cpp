/*
 * Turns a fixed report type into a new view object, and on request into a view with its window.
 * Makers plugged in at run time sit in a map that is searched before the constant table of
 * built-in classes, and a type in neither gives null. Window creation is a second step, after the
 * object is constructed.
 */
#include "reports/views/fixed_report_views.h"

#include <map>

#include "reports/views/count_report_views.h"
#include "reports/views/dcma14_view.h"
#include "reports/views/fixed_report_family.h"

namespace primavera::reports {
namespace {

template <class View>
PrimaveraReportsView* Make() {
  return new View();
}

struct ViewMaker {
  FixedReportType type;
  PrimaveraReportsView* (*make)();
};

// One line per fixed report: its view class, as Make<CClassView>.
constexpr ViewMaker kViewMakers[] = {
    {report_dcma14, Make<CDCMA14View>},
    {report_general_counts, Make<CGeneralCountsView>},
    {report_open_relationship_counts, Make<COpenRelationshipCountsView>},
    {report_constraint_type_counts, Make<CConstraintTypeCountsView>},
    {report_activity_status, Make<CActivityStatusView>},
    {report_activity_steps, Make<CActivityStepsView>},
    {report_activity_units, Make<CActivityUnitsView>},
    {report_wbs_costs, Make<CWBSCostsView>},
    {report_wbs_duration, Make<CWBSDurationView>},
    {report_wbs_units, Make<CWBSUnitsView>},
    {report_project_costs, Make<CProjectCostsView>},
    {report_project_duration, Make<CProjectDurationView>},
    {report_project_units, Make<CProjectUnitsView>},
};

// The map is built on the first call, so a maker can be plugged in even while other static objects
// are still being initialised.
std::map<int32_t, FixedReportViewMaker>& PluggedMakers() {
  static std::map<int32_t, FixedReportViewMaker> makers;
  return makers;
}

}  // namespace

void SetFixedReportViewMaker(FixedReportType type, FixedReportViewMaker maker) {
  if (maker != nullptr)
    PluggedMakers()[type] = maker;
  else
    PluggedMakers().erase(type);
}

PrimaveraReportsView* MakeFixedReportView(FixedReportType type) {
  // A plugged maker's result is returned as it is: if it gives null, the built-in class is not
  // tried.
  if (const auto plugged = PluggedMakers().find(type); plugged != PluggedMakers().end()) return plugged->second();
  for (const ViewMaker& maker : kViewMakers)
    if (maker.type == type) return maker.make != nullptr ? maker.make() : nullptr;
  return nullptr;
}

PrimaveraReportsView* CreateFixedReportView(FixedReportType type, wxWindow* parent, const ReportViewHost& host) {
  if (parent == nullptr) return nullptr;
  PrimaveraReportsView* view = MakeFixedReportView(type);
  if (view == nullptr) return nullptr;
  // Create fails only when the panel itself could not be made, so the object is deleted directly;
  // after success the parent window owns the view and deletes it.
  if (!view->Create(parent, host)) {
    delete view;
    return nullptr;
  }
  return view;
}

}  // namespace primavera::reports
