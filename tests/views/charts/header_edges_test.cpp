// The time-scaled charts at the pane's edges, on the demo: in the Gantt
// chart, the usage profile below it and the time-phased spreadsheet, every
// header cell that shows wide enough for its label names its unit inside
// the part on screen, at every date scale, cell width and scroll position:
// a week wider than the pane, a day cut by the pane's edge, by the
// spreadsheet's pinned captions or by the table on a printed page. The
// spreadsheet's column cut by its captions writes its values where they
// show.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/recording_surface.h"
#include "support/samples.h"
#include "views/charts/spreadsheet_view.h"
#include "views/charts/timescale.h"
#include "views/charts/usage_fixture.h"
#include "views/tables/assignment_table_view.h"

namespace primavera::view {
namespace {

using platform::draw::RecordedPrimitive;
using platform::draw::RecordingSurface;
using Kind = RecordedPrimitive::Kind;

constexpr float kScreen = 1600, kHeight = 400;
constexpr int32_t kScales[] = {1, 2, 3, 4, 5, 6, 8};
// The slider's range and stops between.
constexpr float kCellWidths[] = {5, 20, 70, 150, 300};
constexpr int kHeaderFont = 15;

// One tier of a header as it should show: the units with their cells in
// device x, and where the tier's texts stand.
struct Tier {
  const char* name;
  std::vector<s_date> dates;   // each cell runs to the next date
  std::vector<float> x;        // device x of each date
  float last_cell = 0;         // width of the last date's cell (0: none)
  int top = 0;                 // device top of the tier's texts
  bool minor = true;
};

// The screen's part of each cell wide enough for its label must hold it,
// whole and uncut: the label's laid-out line lies inside that part.
void ExpectNamedInView(const std::vector<RecordedPrimitive>& drawn, const Tier& tier, float left, float right,
                       const std::function<std::wstring(const s_date&, bool)>& label, const std::string& where) {
  const int char_width = RecordingSurface::CharWidth(kHeaderFont);
  for (size_t i = 0; i < tier.dates.size(); ++i) {
    const float x1 = tier.x[i];
    const float x2 = i + 1 < tier.dates.size() ? tier.x[i + 1] : x1 + tier.last_cell;
    const float from = std::max(x1, left), to = std::min(x2, right);
    const std::wstring text = label(tier.dates[i], tier.minor);
    if (text.empty()) continue;
    // Room for the label and the two pixels a major cell keeps free.
    const float needed = static_cast<float>(char_width * static_cast<int>(text.size())) + 6;
    if (to - from < needed) continue;
    const bool shown = std::any_of(drawn.begin(), drawn.end(), [&](const RecordedPrimitive& p) {
      if (p.kind != Kind::kText || p.text != text || std::abs(p.rect.top - tier.top) > 1 || p.lines.size() != 1)
        return false;
      const auto& line = p.lines.front();
      return line.text == text && static_cast<float>(line.x) >= from - 1 &&
             static_cast<float>(line.x + line.width) <= to + 1;
    });
    EXPECT_TRUE(shown) << where << ", " << tier.name << " tier: " << std::string(text.begin(), text.end())
                       << " is not named in its part on screen [" << from << ", " << to << "]";
  }
}

// The scroll positions tried: the start, cuts through a cell at a third
// and two thirds of the axis, and the end.
std::vector<int32_t> Scrolls(float content, float cell) {
  const float room = std::max(content - kScreen, 0.0f);
  std::vector<int32_t> scrolls{0, static_cast<int32_t>(room * 0.33f + cell * 0.6f),
                               static_cast<int32_t>(room * 0.66f + cell * 0.3f), static_cast<int32_t>(room)};
  for (int32_t& s : scrolls) s = std::clamp(s, 0, static_cast<int32_t>(room));
  return scrolls;
}

std::string Where(const char* view, int32_t scale, float cell, int32_t scroll) {
  return std::string(view) + " at scale " + std::to_string(scale) + ", cell " + std::to_string(static_cast<int>(cell)) +
         ", scroll " + std::to_string(scroll);
}

class HeaderEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!charts.loaded) GTEST_SKIP() << "the demo does not load";
    settings::GetAppSettings().timescale_ExtraCells = 2;
  }
  std::vector<RecordedPrimitive> DrawAt(View& view, int32_t scroll, float height = kHeight, bool printing = false) {
    view.GetCanvas().SetOffsets(scroll, 0);
    RecordingSurface surface;
    surface.SetPrinting(printing);
    {
      ViewCanvas::Pass pass(view.GetCanvas(), surface);
      view.Draw({0, 0, kScreen, height});
    }
    view.GetCanvas().SetOffsets(0, 0);
    return surface.Primitives();
  }
  std::wstring Label(const s_date& date, int32_t scale, bool minor) {
    return FormatTimescaleLabel(&charts.document, date, scale, minor);
  }

  // The Gantt chart and the usage profile drawn from content x `scroll`,
  // their labels checked right of device x `pinned`: 0 on screen, the
  // table's width on a page printed beside it.
  void ExpectChartsNamed(int32_t scale, float width, int32_t scroll, float pinned) {
    GanttView& gantt = charts.gantt;
    ResourceUsageProfileView& profile = charts.profile;
    const float H = charts.partner.GetHeaderHeight();
    const float cell = ZoomFactor() * charts.layout->GetDateRange()->cell_width;
    const bool printing = pinned > 0;
    const auto at = [&](View& view, const std::vector<s_date>& dates) {
      std::vector<float> x;
      for (const s_date& d : dates)
        x.push_back(std::trunc((&view == &gantt ? gantt.DateToX(d) : profile.DateToX(d))) - static_cast<float>(scroll));
      return x;
    };
    const auto label = [&](const s_date& d, bool minor) { return Label(d, scale, minor); };
    const float right = std::min(kScreen, gantt.GetContentWidth() - static_cast<float>(scroll));
    const std::string as = printing ? " printed beside the table" : "";
    {
      gantt.SetPrintOffset(static_cast<int32_t>(pinned));
      const auto drawn = DrawAt(gantt, scroll, kHeight, printing);
      gantt.SetPrintOffset(0);
      const std::vector<s_date> minor = gantt.GetMinorUnitDates(), major = gantt.GetMajorUnitDates();
      const std::string where = Where("Gantt chart", scale, width, scroll) + as;
      ExpectNamedInView(drawn, {"lower", minor, at(gantt, minor), cell, static_cast<int>(H / 2), true}, pinned, right,
                        label, where);
      ExpectNamedInView(drawn, {"upper", major, at(gantt, major), 0, 0, false}, pinned, right, label, where);
    }
    {
      profile.SetPrintOffset(static_cast<int32_t>(pinned));
      const auto drawn = DrawAt(profile, scroll, kHeight, printing);
      profile.SetPrintOffset(0);
      const std::vector<s_date> minor = profile.GetMinorUnitDates(), major = gantt.GetMajorUnitDates();
      const int band = static_cast<int>(kHeight - H - 1);
      const std::string where = Where("usage profile", scale, width, scroll) + as;
      ExpectNamedInView(drawn, {"upper", minor, at(profile, minor), cell, band, true}, pinned, right, label, where);
      ExpectNamedInView(drawn, {"lower", major, at(profile, major), 0, static_cast<int>(band + H / 2), false}, pinned,
                        right, label, where);
    }
  }
  void Retime(int32_t scale, float width) {
    DateRange& range = *charts.layout->GetDateRange();
    range.date_scale = scale;
    range.base_cell_width = width;
    charts.Retime();
  }

  chart_test::UsageCharts charts{primavera::testing::DemoSchedule()};
};

TEST_F(HeaderEdges, TheGanttChartAndTheUsageProfileNameEveryUnitWhereItShows) {
  for (const int32_t scale : kScales)
    for (const float width : kCellWidths) {
      Retime(scale, width);
      const float cell = ZoomFactor() * charts.layout->GetDateRange()->cell_width;
      for (const int32_t scroll : Scrolls(charts.gantt.GetContentWidth(), cell)) {
        ExpectChartsNamed(scale, width, scroll, 0);
        if (HasFailure()) return;
      }
    }
}

// On a page printed beside the table, the table covers the page's first
// pixels: the unit they cut is named right of them, whether the print
// starts with the chart or inside a unit.
TEST_F(HeaderEdges, PrintedBesideTheTableTheUnitItCutsIsNamedRightOfIt) {
  constexpr float kTable = 300;
  for (const int32_t scale : kScales)
    for (const float width : {20.0f, 70.0f, 300.0f}) {
      Retime(scale, width);
      const float cell = ZoomFactor() * charts.layout->GetDateRange()->cell_width;
      for (const float start : {0.0f, charts.gantt.GetContentWidth() * 0.4f + cell * 0.5f}) {
        ExpectChartsNamed(scale, width, static_cast<int32_t>(start - kTable), kTable);
        if (HasFailure()) return;
      }
    }
}

// The spreadsheet beside the demo's assignment table.
class SpreadsheetEdges : public HeaderEdges {
 protected:
  void SetUp() override {
    HeaderEdges::SetUp();
    if (IsSkipped()) return;
    layout = AssignmentLayout::Create(&charts.document);
    layout->AddColumn(kActivityId, 110, L"", false, 0);
    layout->AddDateGridColumn(kPeriodBudgetedUnits, 80, L"", false, 2);
    layout->AddDateGridColumn(kPeriodRemainingUnits, 80, L"", false, 2);
    table.SetLayout(layout.get());
    sheet.SetLayout(layout.get());
    sheet.SetPartner(&table);
  }
  void Scale(int32_t scale, float width) {
    layout->GetDateRange()->date_scale = scale;
    layout->GetDateRange()->cell_width = width;
    sheet.Rebuild();
  }
  float X(const s_date& d, int32_t scroll) {
    return std::trunc(sheet.DateToX(d) + sheet.GetCaptionColumnWidth()) - static_cast<float>(scroll);
  }

  static constexpr int32_t kActivityId = 668, kPeriodBudgetedUnits = 767, kPeriodRemainingUnits = 768;
  std::unique_ptr<AssignmentLayout> layout;
  AssignmentTableView table{&charts.document};
  SpreadsheetView sheet{&charts.document};
};

TEST_F(SpreadsheetEdges, EveryPeriodIsNamedRightOfTheCaptionsWhereItShows) {
  const float H = table.GetHeaderHeight();
  const float L = sheet.GetCaptionColumnWidth();
  for (const int32_t scale : kScales)
    for (const float width : kCellWidths) {
      Scale(scale, width);
      const float cell = ZoomFactor() * width;
      for (const int32_t scroll : Scrolls(sheet.GetContentWidth(), cell)) {
        const auto drawn = DrawAt(sheet, scroll);
        const auto at = [&](const std::vector<s_date>& dates) {
          std::vector<float> x;
          for (const s_date& d : dates) x.push_back(X(d, scroll));
          return x;
        };
        const auto label = [&](const s_date& d, bool minor) { return SpreadsheetView::FormatPeriodLabel(d, scale, minor); };
        const float right = std::min(kScreen, sheet.GetContentWidth() - static_cast<float>(scroll));
        const std::string where = Where("spreadsheet", scale, width, scroll);
        const auto& periods = sheet.GetPeriodDates();
        const auto& majors = sheet.GetMajorDates();
        ExpectNamedInView(drawn, {"lower", periods, at(periods), cell, static_cast<int>(H / 2), true}, L, right, label,
                          where);
        ExpectNamedInView(drawn, {"upper", majors, at(majors), 0, 0, false}, L, right, label, where);
        if (HasFailure()) return;
      }
    }
}

// A week column cut by the captions still shows each of its rows' values,
// right of the captions: Go to Assignment leaves such a column first.
TEST_F(SpreadsheetEdges, TheColumnCutByTheCaptionsWritesItsValuesWhereTheyShow) {
  Scale(4, 70);
  const float L = sheet.GetCaptionColumnWidth();
  const float line = table.GetRowHeight();
  const float H = table.GetHeaderHeight();
  const int char_width = RecordingSurface::CharWidth(kHeaderFont);
  RowList& rows = *table.GetVisibleRows();
  ASSERT_GT(rows.GetRowCount(), 0u);
  const auto& periods = sheet.GetPeriodDates();
  size_t checked = 0;
  // The first rows' periods with a value, each cut at a third, a half and
  // two thirds of its width.
  for (size_t r = 0; r < std::min<size_t>(rows.GetRowCount(), 6); ++r) {
    Row& row = *rows.GetRow(r);
    for (size_t p = 1; p + 1 < periods.size(); ++p) {
      const s_val* value = row.GetPeriodValue(kPeriodBudgetedUnits, periods[p], 4);
      const std::wstring text = value != nullptr ? value->to_text() : std::wstring();
      if (text.empty()) continue;
      for (const float cut : {0.33f, 0.5f, 0.66f}) {
        const auto scroll = static_cast<int32_t>(sheet.DateToX(periods[p]) + 70 * cut);
        const auto drawn = DrawAt(sheet, scroll, H + static_cast<float>(r + 1) * 2 * line);
        const float shows = X(periods[p], scroll) + 70 - L;
        if (shows < static_cast<float>(char_width * static_cast<int>(text.size())) + 8) continue;
        const float top = H + static_cast<float>(r) * 2 * line;
        const bool written = std::any_of(drawn.begin(), drawn.end(), [&](const RecordedPrimitive& prim) {
          return prim.kind == Kind::kText && prim.text == text && std::abs(static_cast<float>(prim.rect.top) - top) < 1 &&
                 prim.lines.size() == 1 && prim.lines.front().text == text &&
                 static_cast<float>(prim.lines.front().x) >= L;
        });
        EXPECT_TRUE(written) << "row " << r << ", period " << chart_test::DateText(periods[p]) << " cut at " << cut
                             << ": " << std::string(text.begin(), text.end()) << " is not written right of the captions";
        ++checked;
      }
      break;
    }
  }
  EXPECT_GT(checked, 3u);
}

}  // namespace
}  // namespace primavera::view
