#pragma once
// Where each fixed report's view class is plugged in: the frame asks here
// for a new view of a FixedReportType and creates its window.

#include "reports/fixed_reports.h"
#include "reports/views/primavera_reports_view.h"

namespace primavera::reports {

// A new view object of the type's class, its window not yet created; null
// while no class is plugged in for the type (its slot stays empty).
PrimaveraReportsView* MakeFixedReportView(FixedReportType type);

// Plugs a maker in at run time (tests and tools), in place of the built-in
// class; null takes it out again.
using FixedReportViewMaker = PrimaveraReportsView* (*)();
void SetFixedReportViewMaker(FixedReportType type, FixedReportViewMaker maker);

// The view with its window, hidden, in `parent`; null when none is plugged
// in or the window cannot be created.
PrimaveraReportsView* CreateFixedReportView(FixedReportType type, wxWindow* parent, const ReportViewHost& host);

}  // namespace primavera::reports
