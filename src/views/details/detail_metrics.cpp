/*
 * Forwards to the shared table helpers, so panes and tables scale by the same zoom.
 */
#include "views/details/detail_metrics.h"

#include "views/tables/table_common.h"

namespace primavera::view {

float DetailZoom() { return TableZoom(); }

std::unique_ptr<FontDescriptor> MakeDetailFont(float zoom, bool bold) { return MakeCalibriFont(zoom, bold); }

}  // namespace primavera::view
