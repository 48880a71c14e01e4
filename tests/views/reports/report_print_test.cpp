// A report printed on one page: the grid's rows shrink to fit, columns by
// their width fractions from the scrolled place, indicator pictures, and the
// header and footer bands of the page setup.

#include "views/reports/report_print.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/draw/recording_surface.h"
#include "reports/report_definition.h"
#include "support/english_texts.h"
#include "values/numeric_values.h"
#include "viewmodel/layout_settings.h"
#include "views/canvas/view_canvas.h"

namespace primavera::view {
namespace {

using platform::draw::RecordedPrimitive;
using platform::draw::RecordingSurface;
using Kind = RecordedPrimitive::Kind;

// `rows` rows of one text per column; columns with the given fractions.
struct Printed {
  // Builds the chart table and the grid side by side, so column c of one matches column c of the
  // other. A cell's text names its place: row 1, column 0 reads "r1c0". The grid's width of 100 is
  // the same for every column, while the widths the tests expect follow the fractions.
  Printed(const std::vector<double>& fractions, size_t rows) {
    for (size_t c = 0; c < fractions.size(); ++c) {
      table.AddColumn(L"C" + std::to_wstring(c), fractions[c], 1, ValueType::kString);
      grid.columns.push_back({L"C" + std::to_wstring(c), 100, false, c});
    }
    for (size_t r = 0; r < rows; ++r) {
      // One entry goes into rows and one into cells on each pass; the two lists are matched by
      // index and must stay equally long.
      grid.rows.emplace_back();
      ReportGridCells& row = grid.cells.emplace_back();
      for (size_t c = 0; c < fractions.size(); ++c)
        row.texts.push_back(L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c));
    }
  }
  reports::TableChart table;
  ReportGrid grid;
};

// PrintReportGrid receives only the canvas, so the surface reaches it through the pass, which has
// to exist before the call. The primitives are returned by value and so outlive the local surface.
std::vector<RecordedPrimitive> Print(const PrintedGrid& printed, FloatRect area) {
  RecordingSurface surface;
  ViewCanvas canvas;
  ViewCanvas::Pass pass(canvas, surface);
  PrintReportGrid(canvas, printed, area);
  return surface.Primitives();
}

// The pointers lead into `drawn`, so the caller must keep that vector alive and unchanged while
// using them. Drawing order is kept, which lets the tests take the front as the header and the
// back as the last row.
std::vector<const RecordedPrimitive*> TextsOf(const std::vector<RecordedPrimitive>& drawn) {
  std::vector<const RecordedPrimitive*> texts;
  for (const RecordedPrimitive& p : drawn)
    if (p.kind == Kind::kText) texts.push_back(&p);
  return texts;
}

TEST(PrintReportGridTest, RowsShrinkToFitTheArea) {
  struct Case {
    size_t rows;
    float height;
    int font;
  };
  // Row height = area height / (rows + 1); font 80 % of it, at most 12, at least 2.
  const Case cases[] = {{9, 300, 12}, {99, 1000, 8}, {999, 1000, 2}};
  // The row heights come to 30, 10 and 1. 80 % of them is 24, cut to 12, then 8, used as it is,
  // then 0.8, raised to 2.
  for (const Case& c : cases) {
    Printed table({0.5, 0.5}, c.rows);
    PrintedGrid printed{&table.grid, &table.table};
    const auto drawn = Print(printed, {0, 0, 400, c.height});
    const auto texts = TextsOf(drawn);
    // Two columns give two texts a row, and the header counts as a row: 9 rows make 20 texts. It
    // must be an ASSERT because front() and back() below need a list that is not empty.
    ASSERT_EQ(texts.size(), 2 * (c.rows + 1)) << c.rows;
    EXPECT_EQ(texts.front()->font.height, c.font) << c.rows;
    // The last row ends at the area's bottom.
    EXPECT_LE(texts.back()->rect.bottom, static_cast<int>(c.height) + 1) << c.rows;
  }
}

TEST(PrintReportGridTest, ScrolledGridPrintsColumnsRightOfTheScrolledPart) {
  Printed table({0.4, 0.4, 0.4}, 1);
  PrintedGrid printed{&table.grid, &table.table};
  printed.scroll_ratio = 0.5f;  // 0.6 of 1.2 scrolled away
  const auto drawn = Print(printed, {0, 0, 1000, 100});
  // The area starts at y = 0 and each of its two rows is 50 high, so a top of 0 picks out the
  // header texts.
  const auto texts = TextsOf(drawn);
  std::vector<std::wstring> header;
  for (const RecordedPrimitive* text : texts)
    if (text->rect.top == 0) header.push_back(text->text);
  // C0's centre (0.2) lies in the scrolled part; C1 (centre 0.6) and C2 print.
  EXPECT_EQ(header, (std::vector<std::wstring>{L"C1", L"C2"}));
  // Without scrolling, the third column is cut to what is left of the width.
  printed.scroll_ratio = 0;
  const auto unscrolled = Print(printed, {0, 0, 1000, 100});
  for (const RecordedPrimitive* text : TextsOf(unscrolled))
    if (text->text == L"C2") {
      // C0 and C1 take 400 pixels each of the 1000, which leaves 200 of the 400 that C2 asks for.
      EXPECT_EQ(text->rect.Width(), 200);
    }
}

TEST(PrintReportGridTest, IndicatorColumnsPrintThePictureForExactNames) {
  Printed table({0.5, 0.5}, 2);
  table.table.columns[1]->field_id = 1'000'123;
  // The two cells differ only in the case of the first letter. The exact name becomes picture 174,
  // the other stays a text.
  table.grid.cells[0].texts[1] = L"Rojo";
  table.grid.cells[1].texts[1] = L"rojo";
  PrintedGrid printed{&table.grid, &table.table};
  const auto drawn = Print(printed, {0, 0, 400, 90});
  size_t bitmaps = 0;
  for (const RecordedPrimitive& p : drawn)
    if (p.kind == Kind::kBitmap) {
      ++bitmaps;
      EXPECT_EQ(p.bitmapId, 174);
    }
  // The count also proves that the check inside the loop ran.
  EXPECT_EQ(bitmaps, 1u);
  const auto texts = TextsOf(drawn);
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const RecordedPrimitive* t) { return t->text == L"rojo"; }));
}

TEST(PrintReportGridTest, YesNoColumnsPrintTheTranslatedWordOfTheCell) {
  // The words expected below are English, so these texts must be in place before printing.
  primavera::testing::UseEnglishTexts();
  Printed table({0.5, 0.5}, 2);
  table.table.columns[1]->yes_no = true;
  const s_bool yes(true), no(false);
  // Owns the source rows. The grid rows hold bare pointers to them, so this list must live until
  // Print has returned.
  std::vector<std::unique_ptr<reports::ReportRow>> sources;
  for (const s_bool* value : {&yes, &no}) {
    auto& source = sources.emplace_back(reports::ReportRow::Create());
    // A filler for column 0, so that the yes/no value lands at index 1, under the column marked
    // yes_no.
    source->AddCell(reports::ReportCell::Create(nullptr, L"id"));
    source->AddCell(reports::ReportCell::Create(value, L""));
    // The newest source belongs to the row of the same index: row 0 gets yes, row 1 gets no. The
    // grid's own texts there are "r0c1" and "r1c1", so the words can only come from the source
    // cells.
    table.grid.rows[sources.size() - 1].source = source.get();
  }
  const auto drawn = Print(PrintedGrid{&table.grid, &table.table}, {0, 0, 400, 90});
  const auto texts = TextsOf(drawn);
  const auto printed = [&](const wchar_t* word) {
    return std::any_of(texts.begin(), texts.end(), [&](const RecordedPrimitive* t) { return t->text == word; });
  };
  EXPECT_TRUE(printed(L"Yes"));
  EXPECT_TRUE(printed(L"No"));
}

TEST(PrintReportGridTest, SelectedRowsOnlyAndEmptyGrids) {
  Printed table({1.0}, 4);
  PrintedGrid printed{&table.grid, &table.table};
  printed.selected_only = true;
  // One flag for each grid row, by index.
  printed.selected = {false, true, false, true};
  const auto drawn = Print(printed, {0, 0, 400, 90});
  const auto texts = TextsOf(drawn);
  // The header prints whatever is selected, so two chosen rows make three texts and the rows start
  // at index 1.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1]->text, L"r1c0");
  EXPECT_EQ(texts[2]->text, L"r3c0");
  // Nothing for a grid without columns or an area without room.
  Printed empty({}, 3);
  EXPECT_TRUE(Print(PrintedGrid{&empty.grid, &empty.table}, {0, 0, 400, 90}).empty());
  EXPECT_TRUE(Print(PrintedGrid{&table.grid, &table.table}, {0, 0, 0, 90}).empty());
  // A table whose fractions are all zero prints its frame and no cells.
  Printed zero({0.0, 0.0}, 2);
  // Only texts are counted here, since the frame is still drawn.
  EXPECT_TRUE(TextsOf(Print(PrintedGrid{&zero.grid, &zero.table}, {0, 0, 400, 90})).empty());
}

TEST(PrintPageHeaderFooterTest, SectionsTakeTheirShareAndSkipEmptyOnes) {
  PageSetup setup;
  // Whatever sections a new PageSetup brings are removed, so that only those added below count.
  setup.header_sections.clear();
  setup.footer_sections.clear();
  auto add = [&setup](float percent, int32_t type, std::wstring text, int32_t field) {
    auto section = std::make_unique<PageSetupSection>(static_cast<int32_t>(setup.header_sections.size()));
    section->width_percent = percent;
    section->type = type;
    section->section_text = std::move(text);
    section->predefined_field = field;
    setup.header_sections.push_back(std::move(section));
  };
  add(50, 0, L"Left", 0);
  add(0, 0, L"Skipped", 0);
  // This section's words come from the callback, which turns field code 11 into "field 11".
  add(50, 2, L"", 11);
  setup.show_footer = false;
  RecordingSurface surface;
  ViewCanvas canvas;
  ViewCanvas::Pass pass(canvas, surface);
  PrintPageHeaderFooter(canvas, setup, 1000, 600, 100, [](int32_t code) { return L"field " + std::to_wstring(code); });
  const auto texts = TextsOf(surface.Primitives());
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, L"Left");
  EXPECT_EQ(texts[0]->rect.left, 20);  // the left margin, 0.2 inch
  EXPECT_EQ(texts[0]->rect.Width(), 500);
  EXPECT_EQ(texts[1]->text, L"field 11");
  // At 100 pixels an inch the margin is 20, and the first section takes 50 % of 1000, so the next
  // one starts at 520. The section of 0 % between them takes no room.
  EXPECT_EQ(texts[1]->rect.left, 520);
  // Both bands off: nothing.
  surface.Clear();
  setup.show_header = false;
  PrintPageHeaderFooter(canvas, setup, 1000, 600, 100, {});
  EXPECT_TRUE(surface.Primitives().empty());
}

TEST(ReportPrintJobTest, OnePageWhateverTheBodyAndThePaperSizeStored) {
  PageSetup setup;
  FloatRect body_seen;
  ReportPrintJob job(&setup, [&body_seen](ViewCanvas&, const FloatRect& body) { body_seen = body; }, {});
  // Begin comes before DrawPage: it receives the page size in pixels and inches, and stores the
  // paper size in the setup.
  EXPECT_EQ(job.Begin(1122, 794, 11.69f, 8.27f).max_page, 1);
  EXPECT_FLOAT_EQ(setup.paper_width, 11.69f);
  RecordingSurface surface;
  job.DrawPage(surface, 1);
  const float p = 1122 / 11.69f;
  // 1122 / 11.69 is about 95.98 pixels an inch. Each part is cut to whole pixels on its own: 0.2
  // inch gives 19 and 0.3 inch gives 28, so x is 19 and y is 47.
  EXPECT_FLOAT_EQ(body_seen.x, static_cast<float>(static_cast<int>(p * 0.2f)));
  EXPECT_FLOAT_EQ(body_seen.y, static_cast<float>(static_cast<int>(p * 0.2f) + static_cast<int>(p * 0.3f)));
  EXPECT_GT(body_seen.width, 1000);
  // Without a page setup the body is the page.
  ReportPrintJob bare(nullptr, [&body_seen](ViewCanvas&, const FloatRect& body) { body_seen = body; }, {});
  bare.Begin(800, 600, 8.0f, 6.0f);
  // Both jobs write to the same body_seen, so this call must come before the checks below, which
  // would otherwise read the first job's body.
  bare.DrawPage(surface, 1);
  EXPECT_FLOAT_EQ(body_seen.width, 800);
  EXPECT_FLOAT_EQ(body_seen.height, 600);
}

}  // namespace
}  // namespace primavera::view
