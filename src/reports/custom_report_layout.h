#pragma once
// What the custom report view shows of one report, without a window: one
// entry per section (a table grid or a chart), placed in the view's client
// area by the section's percentages, its rows built by the report engine;
// and the check of its printed tables' row heights.
//
// The sections point into the report, which belongs to the document
// context's custom report list: a new report (another schedule opened, the
// wizard's Finish) takes a new SetReport and a rebuild. UI thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "reports/report_definition.h"

namespace primavera::reports {

class ReportEngine;

struct PixelRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const PixelRect&) const = default;
};

// Tables (Primavera and simple) get a grid, charts (Primavera and simple) a
// chart.
enum class SectionControl { kGrid, kChart };

// The section's place in a client area: its percentages of the client's
// width and height, truncated to whole pixels.
PixelRect SectionRectangle(const ReportRect& rect, const PixelRect& client);

class CustomReportLayout {
 public:
  struct Section {
    ReportSection* section = nullptr;
    SectionControl control = SectionControl::kGrid;
    PixelRect rect;
  };

  // Remembers the report and a copy of its name (the view's title, by which
  // the frame finds the report again after another schedule is opened).
  void SetReport(Report* report);
  Report* GetReport() const { return report_; }
  const std::wstring& GetTitle() const { return title_; }

  // The four steps of a rebuild, run in this order.
  void DeleteSections() { sections_.clear(); }
  void CreateSections(const PixelRect& client);
  // Fresh rows from the engine: a Primavera table's tree; an activity
  // chart's WBS tree (a chart over other records keeps its rows); a simple
  // chart's table. Simple tables are not filled. Nothing without an engine.
  void FillSections(ReportEngine* engine);
  void LayoutSections(const PixelRect& client);

  const std::vector<Section>& Sections() const { return sections_; }

 private:
  Report* report_ = nullptr;
  std::wstring title_;
  std::vector<Section> sections_;
};

// A table section whose printed height (screen pixels of the page) leaves
// less than 7 pixels a row, by whole-number division, is too small for its
// rows: the view warns once (message 549) and prints all the same.
inline constexpr int32_t kMsgTableRowsTooSmallToPrint = 549;
bool PrintedRowsTooSmall(double printed_height, size_t rows);

}  // namespace primavera::reports
