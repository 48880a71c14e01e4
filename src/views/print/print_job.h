#pragma once
// One printout of the main window's current arrangement: the table, the
// chart beside it, the trace diagram below, with header, footer and legend
// pages, as the layout's page setup asks. Begin measures and paginates once
// at the print scale; DrawPage draws any page from that alone, in any order
// and as often as asked (a preview); End puts the screen's zoom back.
//
// Pages are drawn in screen pixels through each view's own canvas, the way
// the views draw on screen scrolled to the page's place; the window layer
// only maps the printer's page to screen pixels and hands a surface in.
//
// While a job is begun the process-wide zoom factor is the print scale.
// The job owns none of the views; they must outlive it. UI thread only.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "platform/draw/drawing_records.h"
#include "views/print/print_pagination.h"

namespace platform::draw {
class Surface;
}

namespace primavera::document {
class Document;
}

namespace primavera::view {

class View;
class Layout;
struct PageSetup;
struct PageSetupSection;

// What the main window shows now and what printing needs of it.
struct PrintArrangement {
  View* table = nullptr;
  View* top_right = nullptr;  // a Gantt chart or the spreadsheet
  bool top_right_shown = false;
  View* trace = nullptr;  // the bottom trace-logic diagram
  // The bottom usage profile or stacked histogram below the Gantt chart,
  // and the list beside it (the histogram's filter list prints on legend
  // pages of its own).
  View* bottom_chart = nullptr;
  View* bottom_list = nullptr;
  Layout* layout = nullptr;
  float pane_client_width = 0;  // of the pane that prints
  document::Document* document = nullptr;
  std::wstring document_title;
  // The predefined layout-name field: the layout's name, or the text for
  // none, or empty without a table.
  std::wstring layout_name;
  // The program's numbered strings.
  std::function<std::wstring(int32_t)> strings;
};

// Draws an image file centred in a rectangle of page pixels, never enlarged;
// false when it does not load. Supplied by the window layer.
using PrintImageDrawer = std::function<bool(const std::wstring& path, const FloatRect& section)>;

// The drawn size of an image of iw x ih in a section of w x h: shrunk to
// fit, never enlarged, centred.
FloatRect FitImageInSection(float iw, float ih, const FloatRect& section);

// `text` with its "%d" placeholders filled by `numbers` in turn.
std::wstring FormatNumbers(std::wstring text, std::initializer_list<int32_t> numbers);

// Gantt legend cells for a printable area, per legend page from 1.
struct GanttLegendLayout {
  int32_t pages = 0;
  int32_t items_per_page = 0;
  std::map<int32_t, std::vector<FloatRect>> cells;
};
GanttLegendLayout LayoutGanttLegend(int32_t width, int32_t height, float zoom, int32_t shown_bars);
// The first cell a legend page uses: a short legend starts lower on the
// page, in the first column of cells when there are two.
int32_t FirstLegendCell(int32_t items_per_page, int32_t shown_bars);

// The x extents of the header or footer sections over the printable width:
// a section of width 0 or less takes no room.
struct SectionPlace {
  const PageSetupSection* section = nullptr;
  float x = 0;
  float width = 0;
};
std::vector<SectionPlace> PlaceSections(const std::vector<const PageSetupSection*>& sections, float left,
                                        float width);

// What a printout prints: the panes of the main window (PrintJob) or one
// report page.
class PrintPages {
 public:
  virtual ~PrintPages() = default;
  struct Begun {
    int32_t max_page = 1;
    std::vector<PrintMessage> messages;
  };
  // Before Begin, once per printout.
  virtual void PrepareDates() {}
  // `page_width` x `page_height`: the page in screen pixels; the paper in inches.
  virtual Begun Begin(int32_t page_width, int32_t page_height, float paper_width, float paper_height) = 0;
  // Pages count from 1.
  virtual void DrawPage(platform::draw::Surface& surface, int32_t page, const PrintImageDrawer& images = {}) = 0;
  virtual void End() = 0;
};

class PrintJob final : public PrintPages {
 public:
  explicit PrintJob(PrintArrangement arrangement);
  ~PrintJob() override;
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // Moves the page setup's print dates inside the chart's dates.
  void PrepareDates() override;

  Begun Begin(int32_t page_width, int32_t page_height, float paper_width, float paper_height) override;
  void DrawPage(platform::draw::Surface& surface, int32_t page, const PrintImageDrawer& images = {}) override;
  void End() override;

  // The text of a predefined header or footer field on `page`.
  std::wstring GetPredefinedFieldText(int32_t code, int32_t page) const;

  const PrintGrid& Grid() const { return grid_; }
  const PrintGeometry& Geometry() const { return geometry_; }
  const PrintFlags& Flags() const { return flags_; }
  float Scale() const { return scale_; }
  int32_t PageCount() const { return page_count_; }
  int32_t GanttLegendPages() const { return legend_.pages; }
  int32_t BottomListPages() const { return bottom_list_pages_; }

 private:
  PageSetup* Setup() const;
  PrintFlags EffectiveFlags() const;
  PrintMeasures Measure(float zoom);
  void UpdateMetrics();
  void DrawContentPage(platform::draw::Surface& surface, int32_t page, const PrintImageDrawer& images);
  void DrawBands(platform::draw::Surface& surface, int32_t page, const PrintImageDrawer& images);
  void DrawGanttLegendPage(platform::draw::Surface& surface, int32_t legend_page);
  // Pages of the bottom chart's legend or filter list for a printable height.
  int32_t CountBottomListPages(int32_t height);
  void DrawBottomListPage(platform::draw::Surface& surface, int32_t page_index, int32_t first_list_page);
  // Part of a content page: the bottom chart below the rows.
  void DrawBottomChart(platform::draw::Surface& surface, int32_t c, int32_t r, int32_t& drawn_w, int32_t& drawn_h);
  std::vector<View*> PrintedViews() const;
  std::wstring String(int32_t id) const;

  PrintArrangement a_;
  bool begun_ = false;
  float saved_zoom_ = 1.0f;
  float scale_ = 1.0f;
  PrintFlags flags_;
  PrintGeometry geometry_;
  PrintGrid grid_;
  PrintMeasures measures_;
  GanttLegendLayout legend_;
  int32_t page_count_ = 1;
  int32_t bottom_list_pages_ = 0;
  // The screen's scroll offsets of each view, put back by End.
  std::vector<std::pair<View*, std::pair<int32_t, int32_t>>> saved_offsets_;
};

}  // namespace primavera::view
