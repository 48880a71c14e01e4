/*
 * Edits a copy of one histogram display record of the current activity layout. The constructor
 * uses the layout's option to find the record and copies its flags and colours into the public
 * members, which the dialog then changes freely. Apply refuses when no bar or curve is on, and
 * otherwise writes the copies back.
 */
#include "dialogs/model/usage_options_model.h"

#include <algorithm>

#include "settings/document_context.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"

namespace primavera::dialogs {
namespace {

// Pointers to members let one loop copy each series in both directions.
struct SeriesFields {
  bool view::HistogramDisplay::*bar;
  bool view::HistogramDisplay::*curve;
  RgbaColour view::HistogramDisplay::*colour;
};
// The order must match the series order of bars, curves and colours.
constexpr SeriesFields kSeriesFields[UsageOptionsModel::kSeries] = {
    {&view::HistogramDisplay::show_planned, &view::HistogramDisplay::show_planned_cum,
     &view::HistogramDisplay::planned_color},
    {&view::HistogramDisplay::show_actual, &view::HistogramDisplay::show_actual_cum,
     &view::HistogramDisplay::actual_color},
    {&view::HistogramDisplay::show_remain, &view::HistogramDisplay::show_remain_cum,
     &view::HistogramDisplay::remain_early_color},
    {&view::HistogramDisplay::show_late_remain, &view::HistogramDisplay::show_late_remain_cum,
     &view::HistogramDisplay::remain_late_color},
};

}  // namespace

// Any early return leaves record_ null and the choices at their defaults, though option_ may
// already be set.
UsageOptionsModel::UsageOptionsModel(DocumentContext* context) {
  view::Layout* layout = context ? context->GetCurrentActivityLayout() : nullptr;
  if (!layout || !layout->GetTaskRsrcFilterView()) return;
  option_ = layout->GetTaskRsrcFilterView()->ResourceUsageProfileOption;
  settings_ = layout->GetHistogramSettings();
  if (!settings_ || (option_ != 3 && option_ != 7)) return;
  // Option 3 edits the by-resource record, 7 the by-role one.
  record_ = option_ == 3 ? &settings_->by_resource : &settings_->by_role;
  costs = record_->show_costs;
  for (size_t i = 0; i < kSeries; ++i) {
    bars[i] = record_->*kSeriesFields[i].bar;
    curves[i] = record_->*kSeriesFields[i].curve;
    colours[i] = record_->*kSeriesFields[i].colour;
  }
  overtime = record_->show_overtime;
  limit = record_->show_limit;
  overalloc = record_->show_overalloc;
  legend = settings_->Legend;
}

void UsageOptionsModel::SetLimit(bool show_limit) {
  limit = show_limit;
  if (!limit) overalloc = false;
}

bool UsageOptionsModel::Apply() {
  const bool any = std::any_of(bars.begin(), bars.end(), [](bool b) { return b; }) ||
                   std::any_of(curves.begin(), curves.end(), [](bool b) { return b; });
  if (!any) return false;
  // Reached with a series chosen but no record: succeeds without writing.
  if (!record_) return true;
  record_->show_costs = costs;
  for (size_t i = 0; i < kSeries; ++i) {
    record_->*kSeriesFields[i].bar = bars[i];
    record_->*kSeriesFields[i].curve = curves[i];
    RgbaColour colour = colours[i];
    // Stored colours are made fully opaque; the model's own copy keeps its alpha.
    colour.alpha = 255;
    record_->*kSeriesFields[i].colour = colour;
  }
  record_->show_overtime = overtime;
  record_->show_limit = limit;
  record_->show_overalloc = overalloc;
  // The legend flag belongs to the settings, so both records share it.
  settings_->Legend = legend;
  return true;
}

}  // namespace primavera::dialogs
