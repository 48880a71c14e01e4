/*
 * Shows the DCMA 14 assessment as a table built cell by cell with one chart per criterion, and
 * prints that table. A refresh rebuilds shown_ from the engine, turns it into grid rows, fills the
 * charts and then sizes everything. Grid row i stands for shown_.rows[i], so the two have to
 * change together: a click is turned into a command through that index. The command leaves as a
 * menu event, and printing reuses the texts and the place of the table on screen.
 */
#include "reports/views/dcma14_view.h"

#include <algorithm>
#include <cmath>

#include "reports/dcma14_details.h"
#include "reports/report_engine.h"
#include "reports/views/report_chart_control.h"
#include "settings/data_folders.h"
#include "uikit/kit_cells.h"
#include "values/translator.h"
#include "views/reports/count_charts.h"
#include "views/reports/report_print.h"

namespace primavera::reports {
namespace {

constexpr int32_t kTitleText = 563, kDescriptionText = 570, kYesText = 1419, kNoText = 1046;
constexpr int32_t kNotEvaluatedString = 62054;
// Has to match the order in which FillTable adds the cells: id, metric, percentage, details,
// verdict.
constexpr size_t kDetailsColumn = 3;
// The printed table's column shares, as on screen.
constexpr double kColumnShares[5] = {0.10, 0.40, 0.15, 0.20, 0.15};
// Rows no higher than this (before the DPI scale), so that a tall window
// leaves the table readable rather than stretched.
constexpr int kMaxRowHeight = 40, kMinTableWidth = 460;
constexpr uint32_t kButtonColour = 0x1F5FBF;

// A disc with a tick (passed) or a cross (failed), 16 pixels at 96 DPI.
void PaintVerdict(platform::draw::Surface& surface, const platform::draw::DeviceRect& cell, bool passed) {
  using platform::draw::DevicePoint;
  // Scales with the DPI and stays at 8 pixels or more: a scale of 1.5 gives a side of 24, and the
  // mark below is then 3 pixels thick.
  const int side = std::max(8, static_cast<int>(std::lround(16 * settings::GetDpiScale())));
  const int left = cell.left + (cell.Width() - side) / 2, top = cell.top + (cell.Height() - side) / 2;
  const RgbaColour fill = passed ? MakeColour(46, 160, 67) : MakeColour(209, 52, 56);
  surface.DrawEllipse({left, top, left + side, top + side}, fill, platform::draw::Pen{fill, 1});
  const platform::draw::Pen mark{ColourWhite(), std::max(2, side / 8), true};
  // Turns fractions of the disc's side into surface pixels, so the marks scale with the disc. With
  // a side of 16, x = 0.27 gives 4.32, drawn 4 pixels right of the disc's left edge.
  const auto at = [&](float x, float y) {
    return DevicePoint{left + static_cast<int>(std::lround(x * static_cast<float>(side))),
                       top + static_cast<int>(std::lround(y * static_cast<float>(side)))};
  };
  if (passed) {
    const DevicePoint tick[] = {at(0.27f, 0.52f), at(0.43f, 0.68f), at(0.74f, 0.34f)};
    surface.DrawPolyline(tick, mark);
  } else {
    const DevicePoint down[] = {at(0.32f, 0.32f), at(0.68f, 0.68f)}, up[] = {at(0.32f, 0.68f), at(0.68f, 0.32f)};
    surface.DrawPolyline(down, mark);
    surface.DrawPolyline(up, mark);
  }
}

// A criterion without a verdict gets plain text, so it can't be mistaken for a failed one.
uikit::KitCell VerdictCell(DCMA14Verdict verdict, const std::wstring& not_evaluated) {
  if (verdict == DCMA14Verdict::kNotEvaluated) return uikit::TextCell(not_evaluated);
  const bool passed = verdict == DCMA14Verdict::kPassed;
  // The painter captures passed by value because it is kept in the cell and runs after this
  // function has returned.
  uikit::KitCell cell = uikit::PictureCell(
      [passed](platform::draw::Surface& surface, const platform::draw::DeviceRect& rect) {
        PaintVerdict(surface, rect, passed);
      });
  // What the cell stands for, as the printout shows it.
  cell.text = GetText(passed ? kYesText : kNoText);
  return cell;
}

}  // namespace

CDCMA14View::CDCMA14View() : PrimaveraReportsView(report_dcma14) {}

void CDCMA14View::InitControls() {
  SetHeadingTexts(String(kTitleText), String(kDescriptionText));
  grid_ = new uikit::KitGrid(this, 111);
  grid_->SetBitmaps(GetBitmaps());
  grid_->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
  grid_->EnableDragColSize(false);
  // A table to read: no cell cursor.
  grid_->SetCellHighlightPenWidth(0);
  grid_->SetCellHighlightROPenWidth(0);
  grid_->Bind(uikit::EVT_KIT_CELL_ACTION, &CDCMA14View::OnCellAction, this);
  // Made in criterion order, since FillCharts uses the criterion number as the index of its chart.
  for (int32_t c = 0; c < kDCMA14CriterionCount; ++c) MakeChart();
}

// Empties shown_ along with the grid, so no row index can lead to a command of the cleared
// content. The grid is still null before InitControls.
void CDCMA14View::ClearContent() {
  PrimaveraReportsView::ClearContent();
  shown_ = DCMA14Grid{};
  if (grid_ != nullptr) grid_->Fill({});
}

void CDCMA14View::RefreshContent() {
  if (GetEngine() == nullptr) return;
  FillTable();
  FillCharts();
  LayoutControls();
  Refresh(false);
}

void CDCMA14View::FillTable() {
  const ReportEngine* engine = GetEngine();
  shown_ = BuildDCMA14Grid(*engine);
  grid_->SetDefaultCellFont(GridFont());
  std::vector<uikit::KitColumn> columns;
  // The width of 80 is provisional: LayoutControls sets the widths of the first five columns once
  // the table's place is known.
  for (size_t k = 0; k < shown_.titles.size(); ++k)
    columns.push_back({shown_.titles[k], 80, k == 1 ? 0 : 1});
  grid_->SetColumns(columns, true);
  std::vector<uikit::KitRow> rows;
  for (size_t i = 0; i < shown_.rows.size(); ++i) {
    const DCMA14GridRow& row = shown_.rows[i];
    uikit::KitRow& kit = rows.emplace_back();
    kit.data = static_cast<intptr_t>(i);
    kit.cells = {uikit::TextCell(row.id), uikit::TextCell(row.metric), uikit::TextCell(row.percent)};
    // Command 0 means there is no list to open, so the details stay plain text. Both branches add
    // exactly one cell, which keeps the verdict in the last column.
    if (row.command != 0) {
      uikit::KitCell button = uikit::ButtonCell(row.details);
      button.text_colour = kButtonColour;
      kit.cells.push_back(std::move(button));
    } else {
      kit.cells.push_back(uikit::TextCell(row.details));
    }
    kit.cells.push_back(VerdictCell(row.verdict, String(kNotEvaluatedString)));
  }
  grid_->Fill(std::move(rows));
}

void CDCMA14View::FillCharts() {
  const ReportEngine* engine = GetEngine();
  // Clears every chart first, because the loop below reaches only criteria that have a row; the
  // others must not keep series from an earlier refresh.
  for (ReportChartControl* chart : GetCharts()) {
    chart->GetChart().RemoveAllSeries();
    chart->GetChart().flagged_empty = false;
  }
  for (const auto& [criterion, row] : engine->GetPrerequisiteRows()) {
    // The sign is tested before the cast, which would turn a negative criterion into a huge index.
    if (criterion < 0 || static_cast<size_t>(criterion) >= GetCharts().size() || row == nullptr) continue;
    ReportChartControl* chart = GetCharts()[static_cast<size_t>(criterion)];
    view::FillPrerequisiteChart(chart->GetChart(), *row);
    chart->SetToolTip(wxString(view::ChartInfoTip(chart->GetChart())));
    chart->Redraw();
  }
}

void CDCMA14View::LayoutControls() {
  const wxRect body = GetBodyRect();
  if (body.IsEmpty() || grid_ == nullptr) return;
  const int gap = FromDIP(12);
  const size_t row_count = static_cast<size_t>(grid_->GetNumberRows());
  const int header = grid_->GetColLabelSize();
  // The table on the left, the pies beside it; on a narrow body the pies
  // go below.
  const bool beside = body.width >= FromDIP(kMinTableWidth) * 2;
  placeholder_ = body;
  wxRect charts = body;
  // The height at which every row has its greatest size: 15 rows at 100% scale need 600 pixels
  // plus the header and 4 for the border. Counting at least one row keeps room for an empty table.
  const int tallest = header + static_cast<int>(std::max<size_t>(row_count, 1)) * FromDIP(kMaxRowHeight) + 4;
  if (beside) {
    // Nine twentieths of the body, but no less than the minimum. A body of 1200 gives 540; one of
    // 920, the narrowest that still puts the charts beside the table at 100% scale, gives 460
    // instead of 414 and leaves 448 after the gap.
    placeholder_.width = std::max(FromDIP(kMinTableWidth), body.width * 9 / 20);
    placeholder_.height = std::min(body.height, tallest);
    charts.x = placeholder_.GetRight() + 1 + gap;
    charts.width = std::max(0, body.GetRight() - charts.x + 1);
  } else {
    // Stacked, the table takes half the body at most, so the charts keep the rest below the gap.
    placeholder_.height = std::min(body.height / 2, tallest);
    charts.y = placeholder_.GetBottom() + 1 + gap;
    charts.height = std::max(0, body.GetBottom() - charts.y + 1);
  }
  // The 4 pixels taken off here are added back in the grid's height below; change both together.
  const int row_height = DCMA14RowHeight(placeholder_.height - 4, header, row_count, grid_->GetDefaultRowSize());
  grid_->BeginBatch();
  if (row_count > 0) grid_->SetDefaultRowSize(row_height, true);
  // The grid ends after its last row instead of filling the place reserved for it, and it never
  // exceeds that place.
  const int height = std::min(placeholder_.height, static_cast<int>(row_count) * row_height + header + 4);
  grid_->SetSize(wxRect(placeholder_.x, placeholder_.y, placeholder_.width, height));
  // Read after SetSize, so that the difference between outer and client size belongs to the grid's
  // new size. What remains after the row labels is shared among the columns.
  const int usable = placeholder_.width - (grid_->GetSize().x - grid_->GetClientSize().x) - grid_->GetRowLabelSize();
  const std::array<int, 5> widths = DCMA14ColumnWidths(usable, grid_->GetColMinimalAcceptableWidth());
  for (int c = 0; c < grid_->GetNumberCols() && c < 5; ++c) grid_->SetColSize(c, widths[static_cast<size_t>(c)]);
  grid_->EndBatch();
  const FloatRect area{static_cast<float>(charts.x), static_cast<float>(charts.y), static_cast<float>(charts.width),
                       static_cast<float>(charts.height)};
  const std::vector<FloatRect> tiles = view::TileRects(GetCharts().size(), area, static_cast<float>(FromDIP(6)));
  for (size_t c = 0; c < tiles.size(); ++c)
    GetCharts()[c]->SetSize(wxRect(static_cast<int>(tiles[c].x), static_cast<int>(tiles[c].y),
                                   static_cast<int>(tiles[c].width), static_cast<int>(tiles[c].height)));
  Refresh(false);
}

void CDCMA14View::PrintReport(view::ViewCanvas& canvas, const FloatRect& body) {
  // Heading and pies as every report view prints them; the table is not
  // bound to a report table, so it is printed from what it shows.
  PrimaveraReportsView::PrintReport(canvas, body);
  if (shown_.titles.empty()) return;
  // Serves only to carry the column shares to PrintedGridOf; it gets no rows. A column beyond the
  // fifth would get a share of 0.
  TableChart widths;
  view::ReportGrid printed_rows;
  for (size_t k = 0; k < shown_.titles.size(); ++k) {
    widths.AddColumn(shown_.titles[k], k < std::size(kColumnShares) ? kColumnShares[k] : 0.0, 1, ValueType::kString);
    printed_rows.columns.push_back({shown_.titles[k], 0, false, k});
  }
  for (size_t r = 0; r < grid_->GetKitRowCount(); ++r) {
    printed_rows.rows.emplace_back();
    view::ReportGridCells& out = printed_rows.cells.emplace_back();
    // Taken from the grid rather than from shown_, because the painted verdict cells hold their
    // yes or no text there.
    for (size_t k = 0; k < shown_.titles.size(); ++k) out.texts.push_back(grid_->GetKitCellText(r, k));
  }
  view::PrintedGrid printed = PrintedGridOf(printed_rows, &widths);
  // Places the printed table from placeholder_, which LayoutControls sets, so a layout has to come
  // before printing.
  view::PrintReportGrid(canvas, printed, ScaledToBody(placeholder_, body));
}

std::wstring CDCMA14View::GetReportText() const {
  const ReportEngine* engine = GetEngine();
  return engine != nullptr ? DCMA14ReportText(*engine) : std::wstring();
}

// Besides rejecting commands that belong to no criterion, it returns false when no handler up the
// window chain takes the event.
bool CDCMA14View::RunListCommand(int32_t command) {
  if (CriterionOfCommand(command) < 0 || GetContext() == nullptr) return false;
  // The frame opens the list: it owns the dialogs.
  wxCommandEvent event(wxEVT_MENU, command);
  event.SetEventObject(this);
  return ProcessWindowEvent(event);
}

void CDCMA14View::OnCellAction(wxCommandEvent& event) {
  const int row = event.GetInt();
  // The event carries the row as its int and the column as its extra long. The row is checked
  // against shown_ before it is used as an index.
  if (event.GetExtraLong() != static_cast<long>(kDetailsColumn) || row < 0 ||
      static_cast<size_t>(row) >= shown_.rows.size())
    return;
  if (const int32_t command = shown_.rows[static_cast<size_t>(row)].command; command != 0) RunListCommand(command);
}

}  // namespace primavera::reports
