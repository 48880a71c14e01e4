#pragma once
// The small settings records a layout carries besides its columns, grouping
// and bars: the pane arrangement, the Gantt timescale, the printout, the
// resource usage tables of the activity window and the histogram looks.
// Each is owned by its layout and made with its defaults by its constructor.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/drawing_records.h"
#include "values/date_value.h"

namespace primavera::document {
class Document;
}

namespace primavera::view {

class ColumnList;
class FilterDefinition;

// What the window's panes show, as P6 window codes.
struct PaneSettings {
  int32_t top_window = 9;
  int32_t bottom_window = 0;
  int32_t position_x = 0;
  int32_t position_y = 0;
  std::wstring active_tab = L"General";
  bool show_task_name = true;
  bool show_bottom = true;

  // From a P6 window class name (exact); an unlisted name changes nothing.
  void SetTopWindowFromP6(std::wstring_view window_class);
  void SetBottomWindowFromP6(std::wstring_view window_class);
  void SetActiveTab(std::wstring tab) { active_tab = std::move(tab); }
};

struct P6WindowCode {
  std::wstring_view window_class;
  int32_t code;
};
// In the order they are compared.
inline constexpr P6WindowCode kP6TopWindows[] = {
    {L"TfrmPertWindow", 11}, {L"TfrmGanttWindow", 9}, {L"TfrmGridSpreadsheetWindow", 10}, {L"TfrmGridWindow", 8}};
inline constexpr P6WindowCode kP6BottomWindows[] = {
    {L"TfrmOrionTaskWindow", 0},    {L"TfrmRsrcHistogramWindow", 2}, {L"TfrmPertWindow", 1},
    {L"TfrmGridWindow", 7},         {L"TfrmTaskHistogramWindow", 3}, {L"TfrmGridSpreadsheetWindow", 4},
    {L"TfrmGanttWindow", 5},        {L"TfrmSpreadSheetWindow", 6}};

// The timescale of a Gantt chart. Widths are held divided by the zoom factor.
struct DateRange {
  static std::unique_ptr<DateRange> CreateDefault() { return std::make_unique<DateRange>(); }

  int32_t timescale_type = 0;
  int32_t date_scale = 4;
  // 1 year, 2 quarter, 3 month, 4 week.
  int32_t ordinal_unit = 1;
  float cell_width = 50.0f;
  float base_cell_width = 50.0f;
  // True: calendar timescale; false: periods counted from the project start.
  bool show_primary_dates = true;
  int32_t YearLabel = 1;
  int32_t QuarterLabel = 1;
  int32_t MonthLabel = 1;
  int32_t WeekLabel = 1;
};

// One header or footer section of a printout.
struct PageSetupSection {
  explicit PageSetupSection(int32_t number) : section_number(number) {}

  void SetText(std::wstring text) { section_text = std::move(text); }
  void SetImagePath(std::wstring path) { image_path = std::move(path); }

  int32_t section_number;
  int32_t type = 0;
  float width_percent = 0.0f;
  std::wstring section_text;
  std::wstring image_path;
  int32_t predefined_field = 0;
};

struct PageSetup {
  PageSetup();

  void AddDefaultHeaderSections();
  void AddDefaultFooterSections();

  s_date start_date = s_date(int64_t{0});
  s_date end_date = s_date(int64_t{0});
  bool show_table = true;
  bool show_all_cols = true;
  bool show_grid_lines = false;
  bool show_gantt = true;
  bool print_bottom_chart = true;
  bool print_trace_logic = true;
  bool legend_mode = true;
  bool show_header = true;
  bool show_footer = true;
  bool use_scale = true;
  bool use_fit_to = false;
  float scale = 1.0f;
  // The printer's page in inches, stored when printing begins; 0 before.
  float paper_width = 0.0f;
  float paper_height = 0.0f;
  int32_t fit_to_x = 1;
  int32_t fit_to_y = 1;
  int32_t header_section_count = 1;
  int32_t footer_section_count = 1;
  float header_height = 0.3f;
  float footer_height = 0.3f;
  float left_margin = 0.2f;
  float right_margin = 0.2f;
  float top_margin = 0.2f;
  float bottom_margin = 0.2f;
  // 0.2 of the paper's height and width, stored when printing begins.
  float max_vertical_margin = 3.0f;
  float max_horizontal_margin = 3.0f;
  std::vector<std::unique_ptr<PageSetupSection>> header_sections;
  std::vector<std::unique_ptr<PageSetupSection>> footer_sections;
};

// The column lists and the by-resource (3) / by-role (7) mode of the
// resource usage tables under the activity window.
struct TaskRsrcFilterView {
  explicit TaskRsrcFilterView(document::Document* document);
  ~TaskRsrcFilterView();

  document::Document* document;
  std::unique_ptr<ColumnList> by_resource;
  std::unique_ptr<ColumnList> by_role;
  int32_t ResourceUsageProfileOption = 3;
};

// One band of a stacked histogram. The filter is not owned; null for the
// "Total cumulative" band.
struct StackedFilter {
  static std::unique_ptr<StackedFilter> Create(std::wstring name, RgbaColour colour, int32_t pattern,
                                               FilterDefinition* filter);
  RgbaColour GetColour() const { return colour; }

  RgbaColour colour;
  // 100 solid fill, other values hatch styles.
  int32_t pattern = 100;
  std::wstring filter_name;
  FilterDefinition* filter = nullptr;
};

// Same band when both filters have the same id text; two bands without a
// filter are the same, one with and one without are not.
bool MatchesStackedFilterId(const StackedFilter& a, const StackedFilter& b);

struct StackedHistogramSettings {
  StackedHistogramSettings();

  void AddFilter(StackedFilter* entry) { filter_list.push_back(entry); }
  // Indices 0..15; any other changes nothing.
  void SetCustomColour(int32_t index, RgbaColour colour);
  // The first band whose filter has this id text, or null.
  StackedFilter* FindFilter(std::wstring id) const;
  std::vector<StackedFilter*> GetFilters() const { return filter_list; }
  // Every band that is the same as `entry`; nothing is deleted.
  void RemoveFilter(const StackedFilter* entry);

  int32_t stacked_histogram_display = 0;
  int32_t stacked_histogram_show = 2;
  int32_t third_value = 1;
  std::array<RgbaColour, 16> custom_colors;
  // Not owned.
  std::vector<StackedFilter*> filter_list;
};

// What a resource histogram shows and in which colours.
struct HistogramDisplay {
  bool show_costs = false;
  bool show_overtime = false;
  bool show_limit = false;
  bool show_overalloc = false;
  bool show_planned = true;
  bool show_actual = true;
  bool show_remain = false;
  bool show_late_remain = false;
  bool show_planned_cum = false;
  bool show_actual_cum = false;
  bool show_remain_cum = false;
  bool show_late_remain_cum = false;
  RgbaColour planned_color = MakeColour(255, 245, 157);
  RgbaColour actual_color = MakeColour(132, 255, 255);
  RgbaColour remain_early_color = MakeColour(150, 229, 184);
  RgbaColour remain_late_color = MakeColour(242, 190, 144);
};

struct HistogramSettings {
  bool Legend = false;
  // 3 by resource, 7 by role.
  int32_t rup_option = 3;
  int32_t histogram_mode = 1;
  HistogramDisplay by_resource;
  HistogramDisplay by_role;
  StackedHistogramSettings by_resource_stacked;
  StackedHistogramSettings by_role_stacked;
};

}  // namespace primavera::view
