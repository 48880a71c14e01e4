#include "views/reports/report_chart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "reports/report_definition.h"
#include "values/display_settings.h"
#include "values/number_text.h"
#include "values/unit_values.h"
#include "views/canvas/view_canvas.h"

namespace primavera::view {
namespace {

using platform::draw::kTextCentre;
using platform::draw::kTextEndEllipsis;
using platform::draw::kTextRight;
using platform::draw::kTextSingleLine;
using platform::draw::kTextVCentre;

constexpr size_t kMaxPrimaveraPoints = 100;
constexpr int32_t kActivityNameField = 133;
constexpr float kFontHeight = 12.0f, kTitleHeight = 16.0f;

bool IsPie(int32_t category) {
  return category == chart_pie || category == chart_pie3d || category == chart_doughnut ||
         category == chart_doughnut_nested;
}
bool IsLine(int32_t category) { return category == chart_line || category == chart_line3d || category == 15; }
bool IsHorizontal(int32_t category) { return category == chart_bar || category == chart_bar3d; }

double Finite(double x) { return std::isfinite(x) ? x : 0.0; }

FontDescriptor MakeFont(float scale, float height, bool bold) {
  FontDescriptor font(MakeColour(64, 64, 64), static_cast<int32_t>(std::max(2.0f, height * scale)), L"Calibri");
  if (bold) font.SetBold();
  return font;
}

// Labels of the category axis: those of the series with the most points.
const ReportChartSeries* LongestSeries(const ReportChart& chart) {
  const ReportChartSeries* longest = nullptr;
  for (const ReportChartSeries& series : chart.series)
    if (longest == nullptr || series.points.size() > longest->points.size()) longest = &series;
  return longest;
}

// Low and high of the values the plot must hold: stacked bars add up per
// category, positive and negative apart.
std::pair<double, double> ValueRange(const ReportChart& chart, size_t categories) {
  double low = 0.0, high = 0.0;
  if (chart.stacked) {
    for (size_t i = 0; i < categories; ++i) {
      double up = 0.0, down = 0.0;
      for (const ReportChartSeries& series : chart.series)
        if (i < series.points.size()) {
          const double v = Finite(series.points[i].value);
          (v >= 0 ? up : down) += v;
        }
      high = std::max(high, up);
      low = std::min(low, down);
    }
  } else {
    for (const ReportChartSeries& series : chart.series)
      for (const ReportChartPoint& point : series.points) {
        high = std::max(high, Finite(point.value));
        low = std::min(low, Finite(point.value));
      }
  }
  return {low, high};
}

// About five steps of 1, 2 or 5 times a power of ten over the range.
std::vector<double> NiceTicks(double& low, double& high) {
  if (!(high > low)) high = low + 1.0;
  const double raw = (high - low) / 5.0;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  double step = magnitude;
  for (double factor : {1.0, 2.0, 5.0, 10.0})
    if (factor * magnitude >= raw) {
      step = factor * magnitude;
      break;
    }
  low = std::floor(low / step) * step;
  high = std::ceil(high / step) * step;
  if (!(high > low)) high = low + step;
  std::vector<double> ticks;
  for (int i = 0; i <= 100; ++i) {
    const double tick = low + step * i;
    if (tick > high + step * 1e-9) break;
    ticks.push_back(std::abs(tick) < step * 1e-9 ? 0.0 : tick);
  }
  return ticks;
}

struct LegendEntry {
  std::wstring label;
  RgbaColour colour;
  float width = 0;
};

std::vector<LegendEntry> LegendEntries(ViewCanvas& canvas, const ReportChart& chart, bool pie, FontDescriptor& font,
                                       float scale) {
  std::vector<LegendEntry> entries;
  const float key = 10.0f * scale;
  auto add = [&](const std::wstring& label, RgbaColour colour) {
    entries.push_back({label, colour, key + canvas.MeasureText(label, font).x + 15.0f * scale});
  };
  if (pie) {
    if (!chart.series.empty())
      for (size_t i = 0; i < chart.series.front().points.size(); ++i)
        add(chart.series.front().points[i].label, DefaultSeriesColour(i));
  } else {
    for (const ReportChartSeries& series : chart.series) add(series.name, series.colour);
  }
  return entries;
}

// Lines of legend entries, each no wider than `width` (an entry wider than
// that stands alone on its line).
std::vector<std::vector<size_t>> WrapLegend(const std::vector<LegendEntry>& entries, float width) {
  std::vector<std::vector<size_t>> lines;
  float running = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (lines.empty() || (running + entries[i].width > width && !lines.back().empty())) {
      lines.emplace_back();
      running = 0;
    }
    lines.back().push_back(i);
    running += entries[i].width;
  }
  return lines;
}

float ValueToPixel(double value, double low, double high, float from, float length) {
  return from + static_cast<float>((value - low) / (high - low)) * length;
}

}  // namespace

RgbaColour DefaultSeriesColour(size_t index) {
  static constexpr RgbaColour kPalette[] = {
      MakeColour(79, 129, 189), MakeColour(192, 80, 77),  MakeColour(155, 187, 89), MakeColour(128, 100, 162),
      MakeColour(75, 172, 198), MakeColour(247, 150, 70), MakeColour(44, 77, 117),  MakeColour(119, 44, 42),
      MakeColour(95, 117, 48),  MakeColour(77, 59, 98),   MakeColour(39, 106, 124), MakeColour(182, 87, 8),
  };
  return kPalette[index % std::size(kPalette)];
}

ReportChartSeries& ReportChart::AddSeries(std::wstring name, int32_t series_category) {
  ReportChartSeries& added = series.emplace_back();
  added.name = std::move(name);
  added.category = series_category;
  added.colour = DefaultSeriesColour(series.size() - 1);
  return added;
}

size_t ReportChart::PointCount() const {
  size_t count = 0;
  for (const ReportChartSeries& one : series) count += one.points.size();
  return count;
}

ReportChartLayout LayoutReportChart(ViewCanvas& canvas, const ReportChart& chart, const FloatRect& area, float scale) {
  ReportChartLayout layout;
  layout.pie = IsPie(chart.category);
  layout.horizontal = IsHorizontal(chart.category);
  if (!(area.width > 0) || !(area.height > 0) || chart.IsEmpty()) return layout;
  const float pad = 8.0f * scale;
  FloatRect rest{area.x + pad, area.y + pad, area.width - 2 * pad, area.height - 2 * pad};
  if (!chart.title.empty()) {
    FontDescriptor font = MakeFont(scale, kTitleHeight, true);
    const float height = canvas.MeasureText(chart.title, font).y + pad / 2;
    layout.title = {rest.x, rest.y, rest.width, height};
    rest.y += height;
    rest.height -= height;
  }
  if (chart.legend_position != kLegendNone) {
    FontDescriptor font = MakeFont(scale, kFontHeight, false);
    const std::vector<LegendEntry> entries = LegendEntries(canvas, chart, layout.pie, font, scale);
    const size_t lines = WrapLegend(entries, rest.width).size();
    if (lines > 0) {
      const float line = canvas.MeasureText(L"Ag", font).y;
      const float height = static_cast<float>(lines) * line + 6.0f * scale;
      layout.legend = {rest.x, rest.y + rest.height - height, rest.width, height};
      rest.height -= height + pad / 2;
    }
  }
  if (layout.pie) {
    layout.plot = rest;
    return layout;
  }
  const ReportChartSeries* longest = LongestSeries(chart);
  const size_t categories = longest != nullptr ? longest->points.size() : 0;
  auto [low, high] = ValueRange(chart, categories);
  if (chart.fixed_minimum) low = *chart.fixed_minimum;
  if (chart.fixed_maximum) high = *chart.fixed_maximum;
  const double divisor = chart.axis.GetDisplayDivisor();
  double shown_low = low / divisor, shown_high = high / divisor;
  std::vector<double> ticks = NiceTicks(shown_low, shown_high);
  if (chart.fixed_minimum && chart.fixed_maximum) {
    shown_low = low / divisor;
    shown_high = high / divisor;
  }
  layout.low = shown_low * divisor;
  layout.high = shown_high * divisor;
  for (double& tick : ticks) tick *= divisor;
  layout.ticks = std::move(ticks);

  FontDescriptor font = MakeFont(scale, kFontHeight, false);
  const float line = canvas.MeasureText(L"Ag", font).y;
  float value_labels = 0;
  for (double tick : layout.ticks)
    value_labels = std::max(value_labels, canvas.MeasureText(chart.axis.LabelText(tick / divisor), font).x);
  const float axis_name = chart.value_axis_name.empty() ? 0.0f : line + pad / 2;
  if (layout.horizontal) {
    float category_labels = 0;
    if (longest != nullptr)
      for (const ReportChartPoint& point : longest->points)
        category_labels = std::max(category_labels, canvas.MeasureText(point.label, font).x);
    category_labels = std::min(category_labels + pad / 2, rest.width * 0.3f);
    layout.plot = {rest.x + category_labels, rest.y, rest.width - category_labels - value_labels / 2,
                   rest.height - line - pad / 2 - axis_name};
  } else {
    const float left = value_labels + pad / 2 + axis_name;
    layout.plot = {rest.x + left, rest.y + line / 2, rest.width - left, rest.height - line / 2 - line - pad / 2};
  }
  if (layout.plot.width < 1 || layout.plot.height < 1) layout.plot = {};
  return layout;
}

void DrawReportChart(ViewCanvas& canvas, const ReportChart& chart, const FloatRect& area, float scale) {
  const ReportChartLayout layout = LayoutReportChart(canvas, chart, area, scale);
  if (!(area.width > 0) || !(area.height > 0) || chart.IsEmpty()) return;
  const FloatRect clip = area;
  const float pad = 8.0f * scale;
  if (!chart.title.empty()) {
    FontDescriptor font = MakeFont(scale, kTitleHeight, true);
    canvas.DrawText(chart.title, font, layout.title, MakeColour(64, 64, 64),
                    kTextCentre | kTextSingleLine | kTextEndEllipsis);
  }
  FontDescriptor font = MakeFont(scale, kFontHeight, false);
  const RgbaColour text_colour = MakeColour(64, 64, 64);
  const RgbaColour grid_colour = ColourGrey230();
  const ReportChartSeries* longest = LongestSeries(chart);
  const size_t categories = longest != nullptr ? longest->points.size() : 0;
  const double divisor = chart.axis.GetDisplayDivisor();

  if (layout.pie && layout.plot.width > 0 && layout.plot.height > 0 && !chart.series.empty()) {
    const ReportChartSeries& series = chart.series.front();
    double total = 0;
    for (const ReportChartPoint& point : series.points) total += std::max(0.0, Finite(point.value));
    if (total > 0) {
      const float radius = std::min(layout.plot.width, layout.plot.height) / 2 - pad / 2;
      const FloatPoint centre{layout.plot.x + layout.plot.width / 2, layout.plot.y + layout.plot.height / 2};
      double angle = -std::numbers::pi / 2;
      for (size_t i = 0; i < series.points.size(); ++i) {
        const double share = std::max(0.0, Finite(series.points[i].value)) / total;
        if (share <= 0 || radius <= 0) continue;
        const double sweep = share * 2 * std::numbers::pi;
        std::vector<FloatPoint> wedge{centre};
        const int steps = std::max(2, static_cast<int>(sweep / (std::numbers::pi / 90)));
        for (int k = 0; k <= steps; ++k) {
          const double a = angle + sweep * k / steps;
          wedge.push_back({centre.x + radius * static_cast<float>(std::cos(a)),
                           centre.y + radius * static_cast<float>(std::sin(a))});
        }
        canvas.FillPolygonSmooth(std::move(wedge), DefaultSeriesColour(i));
        if (chart.show_data_labels) {
          const double middle = angle + sweep / 2;
          const FloatPoint at{centre.x + radius * 0.65f * static_cast<float>(std::cos(middle)),
                              centre.y + radius * 0.65f * static_cast<float>(std::sin(middle))};
          canvas.DrawText(chart.axis.LabelText(series.points[i].value / divisor), font,
                          FloatRect{at.x - 40 * scale, at.y - 10 * scale, 80 * scale, 20 * scale}, ColourWhite(),
                          kTextCentre | kTextVCentre | kTextSingleLine);
        }
        angle += sweep;
      }
    }
  } else if (layout.plot.width > 0 && layout.plot.height > 0 && categories > 0) {
    const FloatRect& plot = layout.plot;
    const double low = layout.low, high = layout.high;
    const float line = canvas.MeasureText(L"Ag", font).y;
    // Value grid lines and labels.
    for (double tick : layout.ticks) {
      const std::wstring label = chart.axis.LabelText(tick / divisor);
      if (layout.horizontal) {
        const float x = ValueToPixel(tick, low, high, plot.x, plot.width);
        canvas.DrawLine({x, plot.y}, {x, plot.y + plot.height}, 0, 1, grid_colour);
        canvas.DrawText(label, font, FloatRect{x - 60 * scale, plot.y + plot.height + 2 * scale, 120 * scale, line},
                        text_colour, kTextCentre | kTextSingleLine);
      } else {
        const float y = ValueToPixel(tick, low, high, plot.y + plot.height, -plot.height);
        canvas.DrawLine({plot.x, y}, {plot.x + plot.width, y}, 0, 1, grid_colour);
        canvas.DrawText(label, font, FloatRect{area.x, y - line / 2, plot.x - area.x - pad / 2, line}, text_colour,
                        kTextRight | kTextVCentre | kTextSingleLine);
      }
    }
    if (!chart.value_axis_name.empty()) {
      if (layout.horizontal)
        canvas.DrawText(chart.value_axis_name, font,
                        FloatRect{plot.x, plot.y + plot.height + line + pad / 2, plot.width, line}, text_colour,
                        kTextCentre | kTextSingleLine | kTextEndEllipsis);
      else
        canvas.DrawVerticalText(chart.value_axis_name, font, FloatRect{area.x + pad, plot.y, line, plot.height},
                                text_colour);
    }
    const float slot = (layout.horizontal ? plot.height : plot.width) / static_cast<float>(categories);
    // Category labels.
    for (size_t i = 0; i < categories; ++i) {
      const float from = (layout.horizontal ? plot.y : plot.x) + slot * static_cast<float>(i);
      if (layout.horizontal)
        canvas.DrawText(longest->points[i].label, font, FloatRect{area.x + pad, from, plot.x - area.x - pad * 1.5f, slot},
                        text_colour, kTextRight | kTextVCentre | kTextSingleLine | kTextEndEllipsis);
      else
        canvas.DrawText(longest->points[i].label, font, FloatRect{from, plot.y + plot.height + 2 * scale, slot, line},
                        text_colour, kTextCentre | kTextSingleLine | kTextEndEllipsis);
    }
    const auto to_pixel = [&](double value) {
      return layout.horizontal ? ValueToPixel(value, low, high, plot.x, plot.width)
                               : ValueToPixel(value, low, high, plot.y + plot.height, -plot.height);
    };
    const float base = to_pixel(std::clamp(0.0, low, high));
    const auto bar = [&](float from, float thickness, double start, double end) {
      const float a = to_pixel(start), b = to_pixel(end);
      return layout.horizontal ? FloatRect{std::min(a, b), from, std::abs(b - a), thickness}
                               : FloatRect{from, std::min(a, b), thickness, std::abs(b - a)};
    };
    std::vector<const ReportChartSeries*> bars, lines;
    for (const ReportChartSeries& series : chart.series)
      (IsLine(series.category) || IsLine(chart.category) ? lines : bars).push_back(&series);
    if (!bars.empty()) {
      const float group = slot * 0.75f;
      const float thickness = chart.stacked ? group : group / static_cast<float>(bars.size());
      for (size_t i = 0; i < categories; ++i) {
        const float from = (layout.horizontal ? plot.y : plot.x) + slot * static_cast<float>(i) + (slot - group) / 2;
        double up = 0, down = 0;
        for (size_t s = 0; s < bars.size(); ++s) {
          if (i >= bars[s]->points.size()) continue;
          const double value = std::clamp(Finite(bars[s]->points[i].value), low, high);
          FloatRect rect;
          if (chart.stacked) {
            double& stack = value >= 0 ? up : down;
            rect = bar(from, thickness, stack, stack + value);
            stack += value;
          } else {
            rect = bar(from + thickness * static_cast<float>(s), thickness, 0.0, value);
          }
          canvas.FillRect(rect, bars[s]->colour, clip);
          if (chart.show_data_labels && !chart.stacked) {
            const std::wstring label = chart.axis.LabelText(bars[s]->points[i].value / divisor);
            const FloatRect at = layout.horizontal
                                     ? FloatRect{rect.x + rect.width + 2 * scale, rect.y, 120 * scale, rect.height}
                                     : FloatRect{rect.x - 40 * scale, rect.y - line, rect.width + 80 * scale, line};
            canvas.DrawText(label, font, at, text_colour,
                            (layout.horizontal ? kTextVCentre : kTextCentre) | kTextSingleLine);
          }
        }
      }
    }
    for (const ReportChartSeries* series : lines) {
      std::vector<FloatPoint> points;
      for (size_t i = 0; i < series->points.size() && i < categories; ++i) {
        const float along = (layout.horizontal ? plot.y : plot.x) + slot * (static_cast<float>(i) + 0.5f);
        const float value = to_pixel(std::clamp(Finite(series->points[i].value), low, high));
        points.push_back(layout.horizontal ? FloatPoint{value, along} : FloatPoint{along, value});
      }
      if (points.size() > 1) canvas.DrawPolygonSmooth(points, 2 * scale, series->colour);
      for (const FloatPoint& point : points)
        canvas.FillRect(FloatRect{point.x - 3 * scale, point.y - 3 * scale, 6 * scale, 6 * scale}, series->colour, clip);
    }
    // The zero line and the axis over the bars.
    if (layout.horizontal)
      canvas.DrawLine({base, plot.y}, {base, plot.y + plot.height}, 0, 1, MakeColour(128, 128, 128));
    else
      canvas.DrawLine({plot.x, base}, {plot.x + plot.width, base}, 0, 1, MakeColour(128, 128, 128));
  }

  if (layout.legend.width > 0 && layout.legend.height > 0) {
    const std::vector<LegendEntry> entries = LegendEntries(canvas, chart, layout.pie, font, scale);
    const std::vector<std::vector<size_t>> wrapped = WrapLegend(entries, layout.legend.width);
    const float m = 3.0f * scale, key = 10.0f * scale;
    const float line = canvas.MeasureText(L"Ag", font).y;
    float y = layout.legend.y + m;
    for (const std::vector<size_t>& entries_of_line : wrapped) {
      float width = 0;
      for (size_t i : entries_of_line) width += entries[i].width;
      // Each line is centred under the plot.
      float x = layout.legend.x + std::max(0.0f, (layout.legend.width - width) / 2);
      for (size_t i : entries_of_line) {
        canvas.FillRect(FloatRect{x + m, y + (line - key) / 2, key, key}, entries[i].colour, clip);
        canvas.DrawText(entries[i].label, font, FloatRect{x + m + key + m, y, entries[i].width - key - m, line},
                        text_colour, kTextSingleLine | kTextVCentre | kTextEndEllipsis);
        x += entries[i].width;
      }
      y += line;
    }
  }
}

void FillChartFromPrimaveraTable(ReportChart& chart, reports::PrimaveraTableChart* table) {
  if (table == nullptr || table->columns.empty() || table->columns.front() == nullptr) return;
  chart.RemoveAllSeries();
  const DisplaySettings& settings = SettingsInUse();
  const auto letter = [](int32_t code) { return code >= 0 && code <= 4 ? GetUnitOfTimeAbbreviation(code) : L""; };
  // The activity rows that pass the filters, in tree order, at most 100.
  std::vector<Row*> rows;
  std::vector<Row*> stack{table->root_row.get()};
  while (!stack.empty() && rows.size() < kMaxPrimaveraPoints) {
    Row* row = stack.back();
    stack.pop_back();
    if (row == nullptr) continue;
    if (row->IsActivityRow() && (table->filters == nullptr || table->filters->Matches(*row))) rows.push_back(row);
    for (auto child = row->children.rbegin(); child != row->children.rend(); ++child) stack.push_back(child->get());
  }
  for (const auto& column : table->columns) {
    if (column == nullptr) continue;
    std::wstring name = column->GetCaption();
    switch (column->value_type) {
      case ValueType::kCost: name += L", (" + CostDisplaySymbols().currency_symbol + L")"; break;
      case ValueType::kUnit: name += L", (" + letter(settings.unit_UnitOfTime) + L")"; break;
      case ValueType::kDuration: name += L", (" + letter(settings.duration_UnitOfTime) + L")"; break;
      case ValueType::kPercent: name += L", (%)"; break;
      default: break;
    }
    ReportChartSeries& series = chart.AddSeries(std::move(name), table->chart_category);
    for (Row* row : rows) {
      const s_val* label = row->GetValue(kActivityNameField);
      const s_val* value = row->GetValue(column->field_id);
      double number = 0.0;
      if (value != nullptr) {
        if (value->is_cost()) {
          number = value->as_double();
        } else {
          const std::wstring text = value->to_text();
          number = text.empty() ? 0.0 : ParseDouble(text);
        }
      }
      series.points.push_back({label != nullptr ? label->to_text() : std::wstring(), number});
    }
  }
}

void FillChartFromSimpleTable(ReportChart& chart, reports::TableChart* table) {
  chart.RemoveAllSeries();
  if (table == nullptr) return;
  ReportChartSeries& series = chart.AddSeries(L"Activities", chart_bar);
  for (const auto& row : table->rows) {
    if (row == nullptr || row->cells.empty() || row->cells.front() == nullptr) continue;
    const reports::ReportCell& cell = *row->cells.front();
    series.points.push_back({cell.text, cell.value != nullptr ? cell.value->as_double() : 0.0});
  }
}

}  // namespace primavera::view
