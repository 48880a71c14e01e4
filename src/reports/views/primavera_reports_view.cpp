/*
 * Carries what the report views have in common: creating the window, placing grids and charts
 * under a heading, painting, copying and printing. MakeGrid and MakeChart record each control in a
 * list, and layout, clearing, destruction and printing all walk those two lists. Screen geometry
 * flows from the title to the description to the body, each computed from the one before. Printing
 * starts from the places the controls have on screen, so a view needs a laid-out client area
 * before it can print.
 */
#include "reports/views/primavera_reports_view.h"

#include <wx/clipbrd.h>
#include <wx/dcbuffer.h>

#include <algorithm>

#include "platform/draw/wx/wx_surface.h"
#include "reports/views/report_chart_control.h"
#include "reports/views/table_grid_control.h"
#include "settings/data_folders.h"
#include "reports/report_definition.h"
#include "views/reports/report_heading.h"
#include "views/reports/report_print.h"

namespace primavera::reports {
namespace {

// The first three are device-independent pixels passed through FromDIP; the font height is
// multiplied by HeadingMultiplier instead.
constexpr int kMargin = 8, kTitleHeight = 28, kDescriptionHeight = 40, kGridFontHeight = 18;

FloatRect ToFloat(const wxRect& rect) {
  return {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.width),
          static_cast<float>(rect.height)};
}

}  // namespace

PrimaveraReportsView::PrimaveraReportsView(FixedReportType type) : type_(type) {}

PrimaveraReportsView::~PrimaveraReportsView() = default;

bool PrimaveraReportsView::Create(wxWindow* parent, ReportViewHost host) {
  host_ = std::move(host);
  // wxAutoBufferedPaintDC in OnPaint requires this style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, parent->GetClientSize(),
                       wxBORDER_SIMPLE | wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE))
    return false;
  Hide();
  SetBackgroundColour(*wxWHITE);
  Bind(wxEVT_PAINT, &PrimaveraReportsView::OnPaint, this);
  Bind(wxEVT_SIZE, &PrimaveraReportsView::OnSize, this);
  Bind(wxEVT_CHAR_HOOK, &PrimaveraReportsView::OnKey, this);
  // InitControls is virtual, so it can run only here and not in the base constructor, where the
  // derived class does not exist yet. The layout follows because it places the controls just made.
  InitControls();
  LayoutControls();
  return true;
}

void PrimaveraReportsView::SetHeadingTexts(std::wstring title, std::wstring description) {
  title_ = std::move(title);
  description_ = std::move(description);
  Refresh(false);
}

wxRect PrimaveraReportsView::GetTitleRect() const {
  const wxSize client = GetClientSize();
  return {FromDIP(kMargin), FromDIP(kMargin) / 2, std::max(0, client.x - 2 * FromDIP(kMargin)), FromDIP(kTitleHeight)};
}

wxRect PrimaveraReportsView::GetDescriptionRect() const {
  const wxRect title = GetTitleRect();
  // GetBottom is the last row inside the rectangle, hence the + 1. At 100 % scale the title covers
  // 4 to 31 and the description starts at 32; the body then starts at 32 + 40 + 4 = 76, or at 36
  // when the description is empty.
  return {title.x, title.GetBottom() + 1, title.width, description_.empty() ? 0 : FromDIP(kDescriptionHeight)};
}

wxRect PrimaveraReportsView::GetBodyRect() const {
  const wxSize client = GetClientSize();
  const wxRect description = GetDescriptionRect();
  const int top = description.y + description.height + FromDIP(kMargin) / 2;
  return {FromDIP(kMargin), top, std::max(0, client.x - 2 * FromDIP(kMargin)),
          std::max(0, client.y - top - FromDIP(kMargin))};
}

void PrimaveraReportsView::SetArrangement(Arrangement arrangement, float grid_share) {
  arrangement_ = arrangement;
  grid_share_ = std::clamp(grid_share, 0.0f, 1.0f);
  LayoutControls();
}

TableGridControl* PrimaveraReportsView::MakeGrid() {
  // Window ids count up from 111 by the number of grids present, and start at 111 again after
  // DestroyControls.
  auto* grid = new TableGridControl(this, 111 + static_cast<wxWindowID>(grids_.size()));
  grid->SetBitmaps(host_.bitmaps);
  grids_.push_back(grid);
  return grid;
}

ReportChartControl* PrimaveraReportsView::MakeChart() {
  auto* chart = new ReportChartControl(this);
  charts_.push_back(chart);
  return chart;
}

void PrimaveraReportsView::DestroyControls() {
  for (TableGridControl* grid : grids_) grid->Destroy();
  for (ReportChartControl* chart : charts_) chart->Destroy();
  // The destroyed windows must not stay in the lists, which layout and printing walk.
  grids_.clear();
  charts_.clear();
}

void PrimaveraReportsView::LayoutControls() {
  const wxRect body = GetBodyRect();
  if (body.IsEmpty()) return;
  const int gap = FromDIP(kMargin);
  wxRect grid_rect = body, chart_rect = body;
  // Only a view with both kinds splits the body; otherwise the one kind gets all of it. Controls
  // of the same kind share one rectangle.
  if (!grids_.empty() && !charts_.empty()) {
    if (arrangement_ == Arrangement::kGridBesideChart) {
      // With a body 1000 wide starting at 8, a share of 0.5 and a gap of 8, the grid covers 8 to
      // 507 and the chart starts at 516 with the remaining 492.
      grid_rect.width = static_cast<int>(static_cast<float>(body.width) * grid_share_);
      chart_rect.x = grid_rect.GetRight() + 1 + gap;
      chart_rect.width = std::max(0, body.GetRight() - chart_rect.x + 1);
    } else {
      grid_rect.height = static_cast<int>(static_cast<float>(body.height) * grid_share_);
      chart_rect.y = grid_rect.GetBottom() + 1 + gap;
      chart_rect.height = std::max(0, body.GetBottom() - chart_rect.y + 1);
    }
  }
  for (TableGridControl* grid : grids_) {
    grid->SetLayoutRect(grid_rect);
    grid->SetSize(grid_rect);
    grid->LayoutColumns();
  }
  for (ReportChartControl* chart : charts_) chart->SetSize(chart_rect);
}

void PrimaveraReportsView::ClearContent() {
  // The controls themselves stay, ready for the next refresh; only their hold on the engine's data
  // is dropped.
  for (TableGridControl* grid : grids_) grid->Unbind();
  for (ReportChartControl* chart : charts_) {
    chart->GetChart().RemoveAllSeries();
    chart->Redraw();
  }
}

int32_t PrimaveraReportsView::HeadingMultiplier() const {
  // The cast cuts off the fraction: a scale of 1.75 gives 1 and 2.5 gives 2.
  return GetContext() != nullptr ? std::max(1, static_cast<int32_t>(settings::GetDpiScale())) : 1;
}

wxFont PrimaveraReportsView::GridFont() const {
  return wxFont(wxFontInfo(wxSize(0, kGridFontHeight * HeadingMultiplier())).FaceName("Calibri"));
}

bool PrimaveraReportsView::CopyReportText() const {
  const std::wstring text = GetReportText();
  if (text.empty() || !wxTheClipboard->Open()) return false;
  wxTheClipboard->Clear();
  // The clipboard takes ownership of the data object, so it is not deleted here.
  const bool stored = wxTheClipboard->SetData(new wxTextDataObject(wxString(text)));
  wxTheClipboard->Close();
  return stored;
}

void PrimaveraReportsView::OnKey(wxKeyEvent& event) {
  // The key is consumed only when something was copied. Otherwise it is skipped, so the focused
  // child control still gets its own Ctrl+C.
  if (event.ControlDown() && event.GetKeyCode() == 'C' && CopyReportText()) return;
  event.Skip();
}

void PrimaveraReportsView::OnSize(wxSizeEvent& event) {
  LayoutControls();
  Refresh(false);
  event.Skip();
}

void PrimaveraReportsView::OnPaint(wxPaintEvent& /*event*/) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  platform::draw::WxSurface surface(dc, host_.bitmaps);
  view::ViewCanvas::Pass pass(canvas_, surface);
  view::DrawHeading(canvas_, ToFloat(GetTitleRect()), ToFloat(GetDescriptionRect()), title_, description_,
                    HeadingMultiplier());
}

FloatRect PrimaveraReportsView::ScaledToBody(const wxRect& rect, const FloatRect& body) const {
  const wxSize client = GetClientSize();
  if (client.x <= 0 || client.y <= 0) return {};
  // Width and height scale separately. For a client area of 800 x 600 and a body of 1600 x 900 at
  // (50, 50), the factors are 2 and 1.5, and a rectangle of 400 x 200 at (100, 100) becomes 800 x
  // 300 at (250, 200).
  const float sx = body.width / static_cast<float>(client.x), sy = body.height / static_cast<float>(client.y);
  return FloatRect{body.x + static_cast<float>(rect.x) * sx, body.y + static_cast<float>(rect.y) * sy,
                   static_cast<float>(rect.width) * sx, static_cast<float>(rect.height) * sy};
}

view::PrintedGrid PrimaveraReportsView::PrintedGridOf(const view::ReportGrid& grid, const TableChartBase* table) const {
  view::PrintedGrid printed;
  // Grid and table are kept by pointer, so both must outlive the returned value.
  printed.grid = &grid;
  printed.table = table;
  printed.dpi_scale = settings::GetDpiScale();
  printed.font_multiplier = HeadingMultiplier();
  return printed;
}

void PrimaveraReportsView::PrintReport(view::ViewCanvas& canvas, const FloatRect& body) {
  const wxSize client = GetClientSize();
  // Written as !(x > 0) so that a NaN size is turned away too.
  if (client.x <= 0 || client.y <= 0 || !(body.width > 0) || !(body.height > 0)) return;
  const auto scaled = [&](const wxRect& rect) { return ScaledToBody(rect, body); };
  // The heading keeps its height on screen.
  FloatRect title = scaled(GetTitleRect()), description = scaled(GetDescriptionRect());
  title.height = static_cast<float>(GetTitleRect().height);
  // The title's height is no longer the scaled one, so the description is moved to sit directly
  // below it.
  description.y = title.y + title.height;
  description.height = static_cast<float>(GetDescriptionRect().height);
  view::DrawHeading(canvas, title, description, title_, description_, HeadingMultiplier());
  for (TableGridControl* grid : grids_) {
    if (!grid->IsShown() || grid->GetBoundTable() == nullptr) continue;
    view::PrintedGrid printed = PrintedGridOf(grid->GetReportGrid(), grid->GetBoundTable());
    printed.selected_only = PrintsSelectedRowsOnly();
    if (printed.selected_only) {
      // One flag per row of the grid, all false at first; selected indexes outside the rows are
      // ignored.
      printed.selected.assign(printed.grid->rows.size(), false);
      for (int row : grid->GetSelectedRows())
        if (row >= 0 && static_cast<size_t>(row) < printed.selected.size()) printed.selected[static_cast<size_t>(row)] = true;
    }
    const PrimaveraTableChart* table = grid->GetPrimaveraTable();
    printed.hierarchy = table != nullptr && table->group_sort_by != nullptr && !table->group_sort_by->group_bys.empty();
    const int range = grid->GetScrollRange(wxHORIZONTAL) - grid->GetScrollThumb(wxHORIZONTAL);
    // The position is taken as a share of the distance the bar can travel: range 1000, thumb 400
    // and position 300 give 300 / 600 = 0.5. A grid that cannot scroll gives 0.
    printed.scroll_ratio = range > 0 ? static_cast<float>(grid->GetScrollPos(wxHORIZONTAL)) / static_cast<float>(range) : 0.0f;
    view::PrintReportGrid(canvas, printed, scaled(grid->GetRect()));
  }
  for (ReportChartControl* chart : charts_) {
    const wxRect place = chart->GetRect();
    if (!chart->IsShown() || place.width <= 0 || place.height <= 0) continue;
    const FloatRect target = scaled(place);
    // The smaller factor keeps the proportions, and the chart is centred in what is left. A 400 x
    // 200 chart in an 800 x 300 target gets min(2, 1.5) = 1.5, so it prints 600 x 300 with 100
    // free on either side.
    const float s = std::min(target.width / static_cast<float>(place.width),
                             target.height / static_cast<float>(place.height));
    const float w = static_cast<float>(place.width) * s, h = static_cast<float>(place.height) * s;
    chart->DrawInto(canvas, FloatRect{target.x + (target.width - w) / 2, target.y + (target.height - h) / 2, w, h},
                    s * settings::GetDpiScale());
  }
}

}  // namespace primavera::reports
