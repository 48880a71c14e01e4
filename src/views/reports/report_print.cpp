/*
 * Lays out and draws a report print. ReportPrintJob::Begin records the page size that DrawPage
 * needs, so it has to run first. ReportPageBodyOf turns the inches of the page setup into a pixel
 * rectangle, which both steps compute from the same stored values. DrawPage paints the white page,
 * then the header and footer bands, and hands the body rectangle to the caller's drawer.
 * PrintReportGrid can fill such a rectangle: it divides the height among the rows to print and
 * takes the column positions from PrintedColumns.
 */
#include "views/reports/report_print.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/font_descriptor.h"
#include "reports/report_definition.h"
#include "values/translator.h"
#include "viewmodel/layout_settings.h"
#include "views/canvas/view_canvas.h"

namespace primavera::view {
namespace {

using namespace platform::draw;

constexpr int32_t kFirstUserField = 1'000'001, kLastUserField = 1'999'999;
constexpr int32_t kYesText = 1419, kNoText = 1046;
constexpr unsigned kCellText = kTextCentre | kTextVCentre | kTextSingleLine | kTextNoPrefix | kTextEndEllipsis;

// The printed columns of a row: grid column, x and width.
struct PrintedColumn {
  size_t column;
  float x;
  float width;
};

// Places the columns from left to right. Without `column_widths` they share the width equally;
// otherwise each stored width is a fraction of the area, columns scrolled off to the left are
// skipped, and one that crosses the right edge is cut there.
std::vector<PrintedColumn> PrintedColumns(const PrintedGrid& printed, const FloatRect& area) {
  const ReportGrid& grid = *printed.grid;
  std::vector<PrintedColumn> columns;
  const size_t count = grid.columns.size();
  if (count == 0) return columns;
  // A missing table column, or a width that is negative, infinite or not a number, counts as 0,
  // which keeps the column out of the print when stored widths are used.
  const auto fraction = [&](size_t c) {
    const size_t tc = grid.columns[c].table_column;
    const reports::ReportColumn* column =
        printed.table != nullptr && tc < printed.table->columns.size() ? printed.table->columns[tc].get() : nullptr;
    const double v = column != nullptr ? column->GetWidth() : 0.0;
    return std::isfinite(v) && v > 0 ? static_cast<float>(v) : 0.0f;
  };
  if (!printed.column_widths) {
    const float width = area.width / static_cast<float>(count);
    for (size_t c = 0; c < count; ++c) columns.push_back({c, area.x + width * static_cast<float>(c), width});
    return columns;
  }
  float total = 0;
  for (size_t c = 0; c < count; ++c) total += fraction(c);
  const float scrolled = total * std::clamp(printed.scroll_ratio, 0.0f, 1.0f);
  // `sum` is the position in the whole grid and advances for skipped columns too; `used` is the
  // part of the page already filled.
  float sum = 0, used = 0;
  for (size_t c = 0; c < count && used <= 1.0f; ++c) {
    const float v = fraction(c);
    // A column is printed once its middle reaches the scroll offset. With three widths of 0.5 and
    // a ratio of 0.2 the offset is 0.3: the first middle, 0.25, is left out, and the second, 0.75,
    // starts the page.
    if (v * 0.5f + sum >= scrolled && v > 0) {
      const float width = (used + v > 1.0f ? 1.0f - used : v) * area.width;
      columns.push_back({c, area.x + used * area.width, width});
      used += v;
    }
    sum += v;
  }
  return columns;
}

// Takes the grid's text, except in yes/no columns of a table that is not a Primavera table chart,
// where a translated yes or no replaces it. A row whose source is no ReportRow, or that lacks the
// cell or its value, reads as no.
std::wstring CellText(const PrintedGrid& printed, size_t r, size_t c) {
  const ReportGrid& grid = *printed.grid;
  const ReportGridRow& row = grid.rows[r];
  std::wstring text = grid.Text(r, c);
  const size_t tc = grid.columns[c].table_column;
  const reports::TableChartBase* table = printed.table;
  if (table == nullptr || tc >= table->columns.size() || table->columns[tc] == nullptr) return text;
  if (table->columns[tc]->yes_no && !table->IsPrimaveraTableChart()) {
    const auto* source = dynamic_cast<const reports::ReportRow*>(row.source);
    const bool yes = source != nullptr && tc < source->cells.size() && source->cells[tc] != nullptr &&
                     source->cells[tc]->value != nullptr && source->cells[tc]->value->as_bool();
    text = Translator::GetInstance().GetText(yes ? kYesText : kNoText);
  }
  return text;
}

// Returns 0 when the cell is to be drawn as text, as for columns outside the user field range.
uint16_t IndicatorOf(const PrintedGrid& printed, size_t c, const std::wstring& text) {
  const size_t tc = printed.grid->columns[c].table_column;
  const reports::TableChartBase* table = printed.table;
  if (table == nullptr || tc >= table->columns.size() || table->columns[tc] == nullptr) return 0;
  const int32_t field = table->columns[tc]->field_id;
  return field >= kFirstUserField && field <= kLastUserField ? IndicatorBitmapOfText(text) : 0;
}

bool Printed(const PrintedGrid& printed, size_t row) {
  if (!printed.selected_only) return true;
  // `selected` may be shorter than the grid; rows past its end count as unselected. In a hierarchy
  // the group rows stay, so that selected rows keep their headings.
  const bool selected = row < printed.selected.size() && printed.selected[row];
  return selected || (printed.hierarchy && printed.grid->rows[row].group);
}

}  // namespace

void PrintReportGrid(ViewCanvas& canvas, const PrintedGrid& printed, const FloatRect& area) {
  if (printed.grid == nullptr || printed.grid->columns.empty() || !(area.width > 0) || !(area.height > 0)) return;
  const ReportGrid& grid = *printed.grid;
  size_t n = 0;
  for (size_t r = 0; r < grid.rows.size(); ++r)
    if (Printed(printed, r)) ++n;
  // The header takes one share as well: 19 rows in a height of 400 get 20 each.
  const float c = area.height / static_cast<float>(n + 1);
  const float d = 12.0f * static_cast<float>(std::max(1, printed.font_multiplier));
  // A row height of 10 gives a font of 8; at 20 with a multiplier of 1 the cap of 12 applies. The
  // size does not go below 2, however many rows there are.
  FontDescriptor font(ColourGrey100(), static_cast<int32_t>(std::max(2.0f, c <= d ? c * 0.8f : d)), L"Calibri");
  const std::vector<PrintedColumn> columns = PrintedColumns(printed, area);
  const RgbaColour line = ColourGrey200();
  const float right = area.x + area.width, bottom = area.y + area.height;
  // Header.
  for (const PrintedColumn& column : columns) {
    const FloatRect cell{column.x, area.y, column.width, c};
    canvas.FillRect(cell, line, {});
    canvas.DrawLine({column.x, area.y}, {column.x, bottom}, 0, 1, line);
    canvas.DrawText(grid.columns[column.column].caption, font, cell, ColourGrey100(), kCellText);
  }
  canvas.DrawLine({area.x, area.y}, {right, area.y}, 0, 1, line);
  float y = area.y + c;
  size_t m = 0;
  for (size_t r = 0; r < grid.rows.size(); ++r) {
    if (!Printed(printed, r)) continue;
    const ReportGridRow& row = grid.rows[r];
    const float indent = printed.hierarchy ? printed.dpi_scale * 10.0f * static_cast<float>(row.level) : 0.0f;
    for (size_t k = 0; k < columns.size(); ++k) {
      const PrintedColumn& column = columns[k];
      FloatRect cell{column.x, y, column.width, c};
      // Only the first printed column is indented, and it gives up the indent from its own width,
      // so the other columns stay aligned with the header.
      if (k == 0) {
        cell.x += indent;
        cell.width = std::max(0.0f, cell.width - indent);
      }
      if (m % 2 == 1) canvas.FillRect(cell, ColourGrey250(), {});
      canvas.DrawLine({cell.x, y}, {cell.x, y + c}, 0, 1, line);
      const std::wstring text = CellText(printed, r, column.column);
      if (const uint16_t bitmap = IndicatorOf(printed, column.column, text)) {
        const float box = 14.0f * printed.dpi_scale;
        canvas.DrawBitmap(bitmap, FloatRect{cell.x + cell.width / 2 - box / 2, y + c / 2 - box / 2, box, box});
      } else {
        canvas.DrawText(text, font, cell, ColourGrey100(), kCellText);
      }
    }
    canvas.DrawLine({area.x + indent, y}, {right, y}, 0, 1, line);
    canvas.DrawLine({area.x + indent, y + c}, {right, y + c}, 0, 1, line);
    y += c;
    ++m;
  }
  canvas.DrawLine({right, area.y}, {right, bottom}, 0, 1, line);
  canvas.DrawLine({area.x, bottom}, {right, bottom}, 0, 1, line);
}

void PrintPageHeaderFooter(ViewCanvas& canvas, const PageSetup& setup, float body_width, float body_height, float p,
                           const std::function<std::wstring(int32_t)>& field_text, const PrintImageDrawer& images) {
  // Cuts to whole pixels as ReportPageBodyOf does, so that bands and body meet: 0.35 inches at 96
  // give 33, not 33.6.
  const auto px = [p](float inches) { return static_cast<float>(static_cast<int32_t>(p * inches)); };
  struct Band {
    bool shown;
    float top;
    float height;
    const std::vector<std::unique_ptr<PageSetupSection>>* sections;
  };
  // The footer's top counts the header height even when the header is not shown, as the body's
  // position does too.
  const Band bands[] = {
      {setup.show_header && px(setup.header_height) > 0, px(setup.top_margin), px(setup.header_height),
       &setup.header_sections},
      {setup.show_footer && px(setup.footer_height) > 0,
       px(setup.top_margin) + px(setup.header_height) + body_height, px(setup.footer_height), &setup.footer_sections},
  };
  FontDescriptor font(ColourBlack(), 14, L"Calibri");
  for (const Band& band : bands) {
    if (!band.shown) continue;
    std::vector<const PageSetupSection*> sections;
    for (const auto& section : *band.sections)
      if (section != nullptr) sections.push_back(section.get());
    for (const SectionPlace& place : PlaceSections(sections, px(setup.left_margin), body_width)) {
      const FloatRect box{place.x, band.top, place.width, band.height};
      const PageSetupSection& section = *place.section;
      // Type 1 draws an image, type 2 asks `field_text`, and other types print the section's own
      // text. Without the callback a type 2 section stays blank.
      if (section.type == 1) {
        if (images) images(section.image_path, box);
        continue;
      }
      const std::wstring text =
          section.type == 2 ? (field_text ? field_text(section.predefined_field) : std::wstring()) : section.section_text;
      canvas.DrawText(text, font, box, ColourBlack(),
                      kTextCentre | kTextVCentre | kTextSingleLine | kTextNoClip | kTextWordEllipsis);
    }
  }
}

ReportPageBody ReportPageBodyOf(const PageSetup* setup, float page_width, float page_height, float paper_width) {
  ReportPageBody page;
  if (setup == nullptr || !(paper_width > 0)) {
    // Without a page setup the body is the whole page; a paper width that is not positive falls
    // back to 96 pixels per inch.
    page.body = {0, 0, page_width, page_height};
    page.p = paper_width > 0 ? page_width / paper_width : 96.0f;
    return page;
  }
  const float p = page_width / paper_width;
  const auto px = [p](float inches) { return static_cast<float>(static_cast<int32_t>(p * inches)); };
  page.p = p;
  // A page of 816 by 1056 on paper 8.5 inches wide has p = 96; with margins, header and footer of
  // 0.5 inches each the body is 720 by 864 at (48, 96).
  const float height =
      page_height - px(setup->header_height) - px(setup->footer_height) - px(setup->bottom_margin) - px(setup->top_margin);
  const float width = page_width - px(setup->left_margin) - px(setup->right_margin);
  page.body = {px(setup->left_margin), px(setup->top_margin) + px(setup->header_height), std::max(0.0f, width),
               std::max(0.0f, height)};
  return page;
}

// Keeps the raw `setup` pointer without owning it. It may be null, but otherwise has to outlive
// the job, as Begin writes to it and DrawPage reads it.
ReportPrintJob::ReportPrintJob(PageSetup* setup, BodyDrawer body, std::function<std::wstring(int32_t)> field_text,
                               BodyMessages messages)
    : setup_(setup), body_(std::move(body)), field_text_(std::move(field_text)), messages_(std::move(messages)) {}

PrintPages::Begun ReportPrintJob::Begin(int32_t page_width, int32_t page_height, float paper_width,
                                        float paper_height) {
  page_width_ = static_cast<float>(page_width);
  page_height_ = static_cast<float>(page_height);
  paper_width_ = paper_width;
  if (setup_ != nullptr) {
    setup_->paper_width = paper_width;
    setup_->paper_height = paper_height;
  }
  // However many rows the report has, it prints on one page.
  Begun begun{1, {}};
  if (messages_) begun.messages = messages_(ReportPageBodyOf(setup_, page_width_, page_height_, paper_width_).body);
  return begun;
}

void ReportPrintJob::DrawPage(platform::draw::Surface& surface, int32_t page, const PrintImageDrawer& images) {
  if (page != 1) return;
  ViewCanvas canvas;
  ViewCanvas::Pass pass(canvas, surface);
  const ReportPageBody page_body = ReportPageBodyOf(setup_, page_width_, page_height_, paper_width_);
  canvas.FillRect(FloatRect{0, 0, page_width_, page_height_}, ColourWhite(), {});
  if (setup_ != nullptr)
    PrintPageHeaderFooter(canvas, *setup_, page_body.body.width, page_body.body.height, page_body.p, field_text_,
                          images);
  if (body_) body_(canvas, page_body.body);
}

}  // namespace primavera::view
