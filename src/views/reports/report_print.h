#pragma once
// Printing a report on one page: the report's table grid shrunk into a
// rectangle (every printed row fits, whatever their number), and the page
// header and footer bands of the report's page setup with the texts of the
// predefined fields. Coordinates are screen pixels of the page.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/drawing_records.h"
#include "views/print/print_job.h"
#include "views/reports/report_grid_model.h"

namespace primavera::reports {
class TableChartBase;
}

namespace primavera::view {

class ViewCanvas;
struct PageSetup;

struct PrintedGrid {
  const ReportGrid* grid = nullptr;
  // The bound table: width fractions, yes/no flags and field ids of the columns.
  const reports::TableChartBase* table = nullptr;
  // Per grid row; only read when `selected_only`.
  std::vector<bool> selected;
  bool selected_only = false;
  bool column_widths = true;
  bool hierarchy = false;
  // Scroll position / (range maximum - minimum) of the grid on screen.
  float scroll_ratio = 0.0f;
  float dpi_scale = 1.0f;
  // The whole part of the DPI scale while the frame holds a document, else 1.
  int32_t font_multiplier = 1;
};

void PrintReportGrid(ViewCanvas& canvas, const PrintedGrid& printed, const FloatRect& area);

// The header band above the body and the footer band below it; `p` is the
// screen pixels per inch of paper. `field_text` answers a predefined field.
void PrintPageHeaderFooter(ViewCanvas& canvas, const PageSetup& setup, float body_width, float body_height, float p,
                           const std::function<std::wstring(int32_t)>& field_text,
                           const PrintImageDrawer& images = {});

// The body of a page of `page_width` x `page_height` screen pixels and a
// paper `paper_width` inches wide: its rectangle and p.
struct ReportPageBody {
  FloatRect body;
  float p = 0.0f;
};
ReportPageBody ReportPageBodyOf(const PageSetup* setup, float page_width, float page_height, float paper_width);

// A report printed on exactly one page: the bands of its page setup (none
// without one), then the report drawn into the body. Begin stores the
// paper's size in the page setup.
class ReportPrintJob final : public PrintPages {
 public:
  using BodyDrawer = std::function<void(ViewCanvas& canvas, const FloatRect& body)>;
  // The messages to show before printing into a body of that size.
  using BodyMessages = std::function<std::vector<PrintMessage>(const FloatRect& body)>;
  ReportPrintJob(PageSetup* setup, BodyDrawer body, std::function<std::wstring(int32_t)> field_text,
                 BodyMessages messages = {});

  Begun Begin(int32_t page_width, int32_t page_height, float paper_width, float paper_height) override;
  void DrawPage(platform::draw::Surface& surface, int32_t page, const PrintImageDrawer& images = {}) override;
  void End() override {}

 private:
  PageSetup* setup_;
  BodyDrawer body_;
  std::function<std::wstring(int32_t)> field_text_;
  BodyMessages messages_;
  float page_width_ = 0, page_height_ = 0, paper_width_ = 0;
};

}  // namespace primavera::view
