#pragma once
// The resource usage profile options dialog's model: units or costs, the
// four series as bars and as cumulative curves, their colours, the limit
// line, over-allocation, overtime and the legend, over the by-resource or
// by-role record of the current activity layout's histogram settings (as
// the layout's usage-profile option says). Over-allocation needs the limit
// line, and both need units. Nothing is written before Apply.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/draw/drawing_records.h"

class DocumentContext;

namespace primavera::view {
struct HistogramDisplay;
struct HistogramSettings;
}  // namespace primavera::view

namespace primavera::dialogs {

class UsageOptionsModel {
 public:
  // Series in box order: planned, actual, remaining early, remaining late.
  static constexpr size_t kSeries = 4;

  explicit UsageOptionsModel(DocumentContext* context);

  bool HasRecord() const { return record_ != nullptr; }
  int32_t Option() const { return option_; }

  bool costs = false;
  std::array<bool, kSeries> bars{};
  std::array<bool, kSeries> curves{};
  std::array<RgbaColour, kSeries> colours{};
  bool overtime = false;
  bool limit = false;
  bool overalloc = false;
  bool legend = false;

  bool LimitEnabled() const { return !costs; }
  bool OverallocEnabled() const { return !costs && limit; }
  // Choosing costs disables the limit and over-allocation boxes, keeping
  // their marks; unchecking the limit clears over-allocation.
  void SetCosts(bool show_costs) { costs = show_costs; }
  void SetLimit(bool show_limit);

  // OK: false (nothing written, the refusal shown) when no series is
  // chosen at all.
  bool Apply();

 private:
  view::HistogramSettings* settings_ = nullptr;
  view::HistogramDisplay* record_ = nullptr;
  int32_t option_ = 0;
};

}  // namespace primavera::dialogs
