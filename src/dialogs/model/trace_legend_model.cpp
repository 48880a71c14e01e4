/*
 * Lays out a sample box for one of six styles from fixed tables of separators and caption cells.
 * The tables are in unscaled box units; Draw centres the box in the preview area, scales the units
 * by the zoom and returns pixel coordinates for the caller to paint. The style starts from the
 * application settings, changes only inside the model, and goes back to the settings in Apply.
 */
#include "dialogs/model/trace_legend_model.h"

#include <iterator>

#include "settings/app_settings.h"

namespace primavera::dialogs {

namespace {

constexpr int32_t kActivityId = 57640, kActivityName = 50662, kStart = 51334, kFinish = 51335,
                  kUnitsComplete = 50741, kActivityStatus = 50667, kTotalFloat = 50690, kOriginalDuration = 40062,
                  kRemainingDuration = 51336, kPlannedStart = 40186, kPlannedFinish = 40187, kResources = 50745;

struct Size {
  int width, height;
};
// Indexed by style, in the same order as the tables in StyleOf and as kStyleTexts; a new style
// needs an entry in each, and a higher kStyleCount.
constexpr Size kBoxSizes[] = {{100, 20}, {150, 80}, {200, 120}, {350, 80}, {200, 100}, {200, 160}};

// Box units; a negative x counts from the right edge (-125 is w - 125), and
// kRight is the right edge itself.
constexpr int kRight = 100000;
struct Line {
  int x0, y0, x1, y1;
};
// The order is x0, x1, y0, y1, unlike Line, which lists its two points one after the other.
struct Cell {
  int32_t text_id;
  int x0, x1, y0, y1;
};
struct StyleItems {
  std::vector<Line> lines;
  std::vector<Cell> cells;
};

// Indexes the table without a range check; Draw tests the style before it calls this.
const StyleItems& StyleOf(int style) {
  static const StyleItems kStyles[] = {
      {{}, {{kActivityId, 0, kRight, 0, 20}}},
      {{{0, 20, kRight, 20}}, {{kActivityId, 0, kRight, 0, 20}, {kActivityName, 0, kRight, 20, 40}}},
      {{{0, 20, kRight, 20}, {0, 80, kRight, 80}, {0, 100, kRight, 100}, {100, 80, 100, 120}},
       {{kActivityId, 0, kRight, 0, 20},
        {kActivityName, 0, kRight, 20, 40},
        {kStart, 0, 100, 80, 100},
        {kFinish, 100, kRight, 80, 100},
        {kUnitsComplete, 0, 100, 100, 120},
        {kActivityStatus, 100, kRight, 100, 120}}},
      {{{0, 20, kRight, 20}, {0, 60, kRight, 60}, {-125, 40, kRight, 40}, {-125, 0, -125, 60}, {175, 60, 175, 80}},
       {{kActivityId, 0, kRight, 0, 20},
        {kActivityName, 0, kRight, 20, 40},
        {kStart, 0, 175, 60, 80},
        {kFinish, 175, kRight, 60, 80},
        {kTotalFloat, -125, kRight, 0, 20},
        {kOriginalDuration, -125, kRight, 20, 40},
        {kRemainingDuration, -125, kRight, 40, 60}}},
      {{{0, 20, kRight, 20}, {0, 80, kRight, 80}, {100, 80, 100, 100}},
       {{kActivityId, 0, kRight, 0, 20},
        {kActivityName, 0, kRight, 20, 40},
        {kPlannedStart, 0, 100, 80, 100},
        {kPlannedFinish, 100, kRight, 80, 100}}},
      {{{0, 20, kRight, 20}, {0, 80, kRight, 80}, {0, 100, kRight, 100}, {100, 80, 100, 100}},
       {{kActivityId, 0, kRight, 0, 20},
        {kActivityName, 0, kRight, 20, 40},
        {kPlannedStart, 0, 100, 80, 100},
        {kPlannedFinish, 100, kRight, 80, 100},
        {kResources, 0, kRight, 100, 120}}},
  };
  return kStyles[style];
}

}  // namespace

TraceLegendModel::TraceLegendModel(float zoom)
    : zoom_(zoom), style_(settings::GetAppSettings().TraceLogicBoxStyle) {}

LegendRect TraceLegendModel::BoxSize(int style) {
  if (style < 0 || style >= kStyleCount) return {};
  return {0, 0, kBoxSizes[style].width, kBoxSizes[style].height};
}

// The cast drops the fraction: at zoom 1.25 the height is 18.75, so 18.
int TraceLegendModel::CaptionHeight() const { return static_cast<int>(15 * zoom_); }

LegendDrawing TraceLegendModel::Draw(const LegendRect& preview) const {
  LegendDrawing drawing;
  if (style_ < 0 || style_ >= kStyleCount) return drawing;
  const float z = zoom_;
  const float width = static_cast<float>(kBoxSizes[style_].width) * z;
  const float height = static_cast<float>(kBoxSizes[style_].height) * z;
  // Half of the spare room goes on each side: a 100 wide box in a 400 wide preview starts 150 in.
  // A box larger than the preview gets a negative offset and sticks out evenly.
  const int x0 = preview.left + static_cast<int>((static_cast<float>(preview.Width()) - width) / 2);
  const int y0 = preview.top + static_cast<int>((static_cast<float>(preview.Height()) - height) / 2);
  const int x1 = static_cast<int>(static_cast<float>(x0) + width);
  const int y1 = static_cast<int>(static_cast<float>(y0) + height);
  drawing.box = {x0, y0, x1, y1};
  drawing.corner = static_cast<int>(10 * z);
  drawing.caption_height = CaptionHeight();
  // kRight is tested first because it is a marker and must not be scaled. With x1 at 350 and zoom
  // 1, -125 gives 225.
  auto x = [&](int units) {
    if (units == kRight) return x1;
    if (units < 0) return static_cast<int>(static_cast<float>(x1) + static_cast<float>(units) * z);
    return static_cast<int>(static_cast<float>(x0) + static_cast<float>(units) * z);
  };
  // Rows count from the top only; the tables use no negative or kRight value for y.
  auto y = [&](int units) { return static_cast<int>(static_cast<float>(y0) + static_cast<float>(units) * z); };
  const StyleItems& style = StyleOf(style_);
  for (const Line& line : style.lines) drawing.lines.push_back({x(line.x0), y(line.y0), x(line.x1), y(line.y1)});
  // Taken off both sides of a cell, so at zoom 1 a cell from 0 to 100 leaves 5 to 95 for its
  // caption.
  const int margin = static_cast<int>(5 * z);
  for (const Cell& cell : style.cells)
    drawing.captions.push_back({cell.text_id, {x(cell.x0) + margin, y(cell.y0), x(cell.x1) - margin, y(cell.y1)}});
  return drawing;
}

void TraceLegendModel::Apply() const { settings::GetAppSettings().TraceLogicBoxStyle = style_; }

}  // namespace primavera::dialogs
