// What the Gantt chart draws on the recording surface: bars of real
// schedules at the places DateToX gives, relationship lines, the data-date
// line, header texts, the rows and units in the clip only, and bad input.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "catalog/field_catalog.h"
#include "import/xer/document_xer.h"
#include "support/samples.h"
#include "viewmodel/group_item.h"
#include "viewmodel/group_sort.h"
#include "views/charts/gantt_fixture.h"
#include "views/charts/timescale.h"

namespace primavera::view {
namespace {

using chart_test::ChartFixture;
using chart_test::Day;
using chart_test::PartnerTable;
using chart_test::StatusBars;
using platform::draw::RecordedPrimitive;
using platform::draw::RecordingSurface;
using Kind = RecordedPrimitive::Kind;

// The strips that StatusBars sets up are told apart by these colours only: blue for the actual
// part and green for the remaining part. They must stay equal to the colours of that fixture.
const RgbaColour kActual = MakeColour(0, 0, 255);
const RgbaColour kRemaining = MakeColour(0, 200, 0);

// Sets the offsets on every call, so a draw without scroll arguments also undoes the scrolling of
// an earlier one. The recorded coordinates are those of the screen, after scrolling. The pass must
// have ended before the primitives are read, hence the inner block.
std::vector<RecordedPrimitive> DrawChart(GanttView& gantt, const FloatRect& clip, int32_t hscroll = 0,
                                         int32_t vscroll = 0) {
  RecordingSurface surface;
  gantt.GetCanvas().SetOffsets(hscroll, vscroll);
  {
    ViewCanvas::Pass pass(gantt.GetCanvas(), surface);
    gantt.Draw(clip);
  }
  return surface.Primitives();
}

// Copies in the order of drawing. Tests that use index 0 or compare whole lists depend on that
// order.
std::vector<RecordedPrimitive> Select(const std::vector<RecordedPrimitive>& all,
                                      const std::function<bool(const RecordedPrimitive&)>& test) {
  std::vector<RecordedPrimitive> out;
  std::copy_if(all.begin(), all.end(), std::back_inserter(out), test);
  return out;
}

std::vector<RecordedPrimitive> Fills(const std::vector<RecordedPrimitive>& all, RgbaColour colour) {
  return Select(all, [&](const RecordedPrimitive& p) { return p.kind == Kind::kFillRect && p.fill == colour; });
}

// Takes every polyline of the colour, straight ones too. A count in selection blue therefore
// includes the data-date line beside the links added in the update.
std::vector<RecordedPrimitive> Lines(const std::vector<RecordedPrimitive>& all, RgbaColour colour) {
  return Select(all,
                [&](const RecordedPrimitive& p) { return p.kind == Kind::kPolyline && p.pen && p.pen->colour == colour; });
}

// Header texts and bar labels come out mixed, in the order they were drawn.
std::vector<std::wstring> Texts(const std::vector<RecordedPrimitive>& all) {
  std::vector<std::wstring> texts;
  for (const auto& p : all)
    if (p.kind == Kind::kText) texts.push_back(p.text);
  return texts;
}

// A chart over a schedule file: one row per activity the test picks.
class FileChart {
 public:
  // The result of loading is only stored, because a fatal gtest assertion cannot be used in a
  // constructor. Each test must assert loaded before it relies on the activities.
  explicit FileChart(const std::filesystem::path& file) : document(nullptr), gantt(&document) {
    primavera::testing::UseEnglishTexts();
    loaded = document.LoadFromNarrowPath(file.string());
    layout = ActivityLayout::Create(&document);
    bars = std::make_unique<StatusBars>(*layout->GetGanttBars());
    gantt.SetLayout(layout.get());
    gantt.SetPartner(&partner);
  }
  // The first activity of a status whose two fields are both dated.
  model::ActivityRecord* FirstWith(const char* status, int32_t start_field, int32_t end_field) {
    // The status text is turned into its code once, and the loop compares codes.
    const s_activity_status wanted{std::string_view(status)};
    for (const auto& activity : document.task_list) {
      if (activity->status_code.code != wanted.code) continue;
      const s_val* start = activity->GetFieldValue(start_field);
      const s_val* finish = activity->GetFieldValue(end_field);
      // The start must lie strictly before the finish, so the bar found has a length that can be
      // measured. An activity with equal or reversed dates is passed over. When none fits, the
      // result is null and the caller has to assert on it.
      if (!start->is_null && !finish->is_null && start->as_time() < finish->as_time()) return activity.get();
    }
    return nullptr;
  }
  // Only these activities as the table's rows, the chart built and drawn
  // whole (200 pixels high).
  std::vector<RecordedPrimitive> Show(std::initializer_list<model::ActivityRecord*> activities) {
    // Rows are appended in the order of the arguments, so argument j stands in row j, the number
    // ExpectedStrip asks for. A second call on the same chart would add below the rows already
    // there.
    for (model::ActivityRecord* a : activities) partner.AddActivity(a);
    // The table's rows come first, since the chart is built from them.
    partner.Rebuild();
    gantt.Rebuild();
    return DrawChart(gantt, {0, 0, gantt.GetContentWidth(), 200});
  }
  // The strip of the middle shape 1 the bar of these two fields gives in row j.
  platform::draw::DeviceRect ExpectedStrip(model::ActivityRecord& activity, int32_t start_field, int32_t end_field,
                                           size_t j) {
    // The dates are read by field number, as the bar reads them, and cut to whole pixels the way
    // the tests expect the chart to do it.
    const float left = std::trunc(gantt.DateToX(s_date(activity.GetFieldValue(start_field)->as_time())));
    const float right = std::trunc(gantt.DateToX(s_date(activity.GetFieldValue(end_field)->as_time())));
    // The strip begins 5 pixels into the row and is 8 high. For row 1, with a header of 36 and
    // rows of 18, that is 36 + 18 + 5 = 59 down to 67.
    const int top = static_cast<int>(partner.header_height + static_cast<float>(j) * partner.row_height) + 5;
    return {static_cast<int>(left), top, static_cast<int>(right), top + 8};
  }

  // Declared first and so destroyed last: the settings in force for the test outlive everything
  // that was built under them.
  settings::ScopedAppSettings settings_guard;
  document::Document_xer document;
  bool loaded = false;
  std::unique_ptr<ActivityLayout> layout;
  std::unique_ptr<StatusBars> bars;
  PartnerTable partner;
  // Declared last and so destroyed first, while the document, layout and partner it points to
  // still exist.
  GanttView gantt;
};

// One matching strip is enough; others of the colour may be present. Left, top and bottom must be
// exact, and only the right edge may differ by a pixel.
void ExpectStrip(const std::vector<RecordedPrimitive>& fills, const platform::draw::DeviceRect& expected) {
  const bool found = std::any_of(fills.begin(), fills.end(), [&](const RecordedPrimitive& p) {
    return p.rect.left == expected.left && p.rect.top == expected.top && p.rect.bottom == expected.bottom &&
           std::abs(p.rect.right - expected.right) <= 1;
  });
  EXPECT_TRUE(found) << "no strip at x " << expected.left << ".." << expected.right << ", y " << expected.top;
}

// The argument is the top of the strip, 5 pixels below the top of the row, and not the row's own
// top.
bool AnyStripInRow(const std::vector<RecordedPrimitive>& fills, int top) {
  return std::any_of(fills.begin(), fills.end(), [&](const RecordedPrimitive& p) { return p.rect.top == top; });
}

TEST(GanttFileTest, BarsOfACompletedAnInProgressAndANotStartedActivityOfTheDemo) {
  FileChart chart(primavera::testing::DemoSchedule());
  ASSERT_TRUE(chart.loaded);
  using B = StatusBars;
  // The three activities cover the three shapes a status can give: an actual strip only, an actual
  // strip followed by a remaining one, and a remaining strip only.
  model::ActivityRecord* completed = chart.FirstWith("TK_Complete", B::kActualStart, B::kProgressDate);
  model::ActivityRecord* active = chart.FirstWith("TK_Active", B::kRemainingStart, B::kRemainingFinish);
  model::ActivityRecord* waiting = chart.FirstWith("TK_NotStart", B::kRemainingStart, B::kRemainingFinish);
  ASSERT_TRUE(completed && active && waiting);
  const auto drawn = chart.Show({completed, active, waiting});

  const auto actual = Fills(drawn, kActual);
  const auto remaining = Fills(drawn, kRemaining);
  ExpectStrip(actual, chart.ExpectedStrip(*completed, B::kActualStart, B::kProgressDate, 0));
  // Row 0 holds the completed activity. A strip there would start at 36 + 5 = 41, and none may be
  // green.
  EXPECT_FALSE(AnyStripInRow(remaining, 36 + 5));
  ExpectStrip(actual, chart.ExpectedStrip(*active, B::kActualStart, B::kProgressDate, 1));
  ExpectStrip(remaining, chart.ExpectedStrip(*active, B::kRemainingStart, B::kRemainingFinish, 1));
  ExpectStrip(remaining, chart.ExpectedStrip(*waiting, B::kRemainingStart, B::kRemainingFinish, 2));
  // Row 2 holds the activity not yet started, whose strip top is 36 + 36 + 5 = 77. It has nothing
  // actual to show.
  EXPECT_FALSE(AnyStripInRow(actual, 36 + 2 * 18 + 5));

  // The data date of the demo's project, as a line below the header.
  const s_date data_date = chart.gantt.GetDataDate();
  EXPECT_FALSE(data_date.is_null);
  const int x = static_cast<int>(std::trunc(chart.gantt.DateToX(data_date)));
  const auto blue = Lines(drawn, ColourSelectionBlue());
  // No relationship here was added in an update, so the data-date line is the only polyline in
  // this blue.
  ASSERT_EQ(blue.size(), 1u);
  EXPECT_EQ(blue[0].points.front().x, x);
  EXPECT_EQ(blue[0].points.front().y, 36);
  EXPECT_EQ(blue[0].points.back().x, x);
  // The activity name right of the remaining bar.
  const auto texts = Texts(drawn);
  EXPECT_NE(std::find(texts.begin(), texts.end(), waiting->task_name.to_text()), texts.end());
}

TEST(GanttFileTest, BarsOfTheSharedSamples) {
  PLANDECK_SKIP_WITHOUT_SHARED_SAMPLES();
  using B = StatusBars;
  // The sample holds only activities not yet started; its second-week
  // update holds one in progress.
  FileChart sample(primavera::testing::SamplesFolder() / "xer" / "sample-8.2.xer");
  ASSERT_TRUE(sample.loaded);
  model::ActivityRecord* waiting = sample.FirstWith("TK_NotStart", B::kRemainingStart, B::kRemainingFinish);
  ASSERT_TRUE(waiting);
  auto drawn = sample.Show({waiting});
  ExpectStrip(Fills(drawn, kRemaining), sample.ExpectedStrip(*waiting, B::kRemainingStart, B::kRemainingFinish, 0));
  // Nothing has been started, so the actual bar must leave no strip at all, not even an empty one.
  EXPECT_TRUE(Fills(drawn, kActual).empty());

  FileChart update(primavera::testing::SamplesFolder() / "xer" / "wk2-8.2.xer");
  ASSERT_TRUE(update.loaded);
  model::ActivityRecord* active = update.FirstWith("TK_Active", B::kRemainingStart, B::kRemainingFinish);
  ASSERT_TRUE(active);
  drawn = update.Show({active});
  ExpectStrip(Fills(drawn, kRemaining), update.ExpectedStrip(*active, B::kRemainingStart, B::kRemainingFinish, 0));
  const auto lines = Lines(drawn, ColourSelectionBlue());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].points.front().x, static_cast<int>(std::trunc(update.gantt.DateToX(update.gantt.GetDataDate()))));
}

// Hand-built schedules: one week cell per 70 pixels (cell width 70).
class GanttDrawTest : public ::testing::Test, public ChartFixture {
 protected:
  // The status bars enter the layout first. Tests below fetch the remaining bar as index 1 and
  // change it, or clear the list and add their own bar.
  GanttDrawTest() : bars_(*layout->GetGanttBars()) {
    Settings().timescale_ExtraCells = 1;
    Timescale().base_cell_width = 70;
  }

  // Restart and remaining end repeat the given dates because the remaining bar reads those fields.
  // The name differs from the code, so a label tells which of the two fields it came from.
  model::ActivityRecord* Waiting(const std::wstring& code, const s_date& start, const s_date& finish) {
    model::ActivityRecord* a = Activity(code, start, finish);
    a->status_code = s_activity_status(std::string_view("TK_NotStart"));
    a->restart_date = start;
    a->reend_date = finish;
    a->task_name = s_string(L"Name " + code);
    return a;
  }
  model::RelationshipRecord* Link(model::ActivityRecord* from, model::ActivityRecord* to, int32_t type) {
    return chart_test::Link(document, from, to, type);
  }
  // A and B in two rows, A before B, and one link of the type between them.
  model::RelationshipRecord* LinkedPair(const s_date& b_start, const s_date& b_finish) {
    // A always runs from 4 to 8 March, and B takes the dates given. The link is made after Build,
    // which works because relationships are read at each draw. Tests change its type and flags
    // afterwards for the same reason.
    model::ActivityRecord* a = Waiting(L"A", Day(2024, 3, 4), Day(2024, 3, 8));
    model::ActivityRecord* b = Waiting(L"B", b_start, b_finish);
    partner.AddActivity(a);
    partner.AddActivity(b);
    Build();
    return Link(a, b, model::RelationshipRecord::kFinishToStart);
  }
  // The extra 100 pixels keep the right and lower edges of the content clear of the clip.
  std::vector<RecordedPrimitive> DrawAll() {
    return DrawChart(gantt, {0, 0, gantt.GetContentWidth() + 100, gantt.GetContentHeight() + 100});
  }

  StatusBars bars_;
};

TEST_F(GanttDrawTest, ALinkBetweenTwoRowsInViewIsDrawnTwiceAtTheSamePlace) {
  LinkedPair(Day(2024, 3, 11), Day(2024, 3, 15));
  const auto lines = Lines(DrawAll(), ColourGrey50());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].points, lines[1].points);
  // From A's finish, 9 pixels into its row, to B's start.
  EXPECT_EQ(lines[0].points.front().x, static_cast<int>(std::trunc(gantt.DateToX(Day(2024, 3, 8)))));
  // Half of an 18 pixel row is 9, so the line leaves A at 45 and reaches B at 63.
  EXPECT_EQ(lines[0].points.front().y, 36 + 9);
  EXPECT_EQ(lines[0].points.back().x, static_cast<int>(std::trunc(gantt.DateToX(Day(2024, 3, 11)))));
  EXPECT_EQ(lines[0].points.back().y, 36 + 18 + 9);
  // Not driving: dotted.
  EXPECT_FALSE(lines[0].pen->dashes.count == 0);

  // Takes effect at the next draw, without a rebuild.
  gantt.SetRelationshipLines(false);
  EXPECT_TRUE(Lines(DrawAll(), ColourGrey50()).empty());
}

// The flags are added one after another and never taken back, which shows their rank: a link added
// in the update is blue even when critical, and a critical one is red even when driving. Driving
// alone changes the dashes and not the colour.
TEST_F(GanttDrawTest, LinkColoursByCriticalAndDrivingFlags) {
  model::RelationshipRecord* r = LinkedPair(Day(2024, 3, 11), Day(2024, 3, 15));
  r->driving_flag.value = true;
  auto lines = Lines(DrawAll(), ColourGrey50());
  ASSERT_EQ(lines.size(), 2u);
  // No dashes means a solid line, the sign of a driving link.
  EXPECT_EQ(lines[0].pen->dashes.count, 0);
  r->critical_flag.value = true;
  EXPECT_EQ(Lines(DrawAll(), ColourRed()).size(), 2u);
  r->added_in_update = true;
  EXPECT_EQ(Lines(DrawAll(), ColourSelectionBlue()).size(), 2u + 1u);  // and the data-date line
}

TEST_F(GanttDrawTest, LinksToActivitiesOutsideTheTableOrInCollapsedRowsAreNotDrawn) {
  model::ActivityRecord* a = Waiting(L"A", Day(2024, 3, 4), Day(2024, 3, 8));
  model::ActivityRecord* hidden = Waiting(L"hidden", Day(2024, 3, 11), Day(2024, 3, 15));
  model::ActivityRecord* other_project = Waiting(L"other", Day(2024, 3, 11), Day(2024, 3, 15));
  Link(a, hidden, model::RelationshipRecord::kFinishToStart);
  Link(a, other_project, model::RelationshipRecord::kFinishToStart);
  Row* parent = partner.AddActivity(a);
  Row* hidden_row = partner.AddActivity(hidden, parent);
  Build();
  // Only the link to the child row counts. The other activity has no row in the table, so its link
  // is left out; otherwise there would be four lines.
  EXPECT_EQ(Lines(DrawAll(), ColourGrey50()).size(), 2u);
  // Collapsed: the row keeps its old position, but no longer stands there.
  parent->expanded = false;
  Build();
  // Puts back the mapping of a row that is no longer visible. A lookup by activity now finds a row
  // claiming position 1, so the chart has to check that this row really stands in the visible list
  // before it draws a line to it.
  partner.GetVisibleRows()->MapObjectToRow(hidden, hidden_row);
  ASSERT_EQ(hidden_row->position, 1);
  EXPECT_TRUE(Lines(DrawAll(), ColourGrey50()).empty());
}

// The status changes between draws with no Build in between. A filter result kept from an earlier
// draw would leave A's strip and its line in place.
TEST_F(GanttDrawTest, EachDrawAsksTheBarFiltersAfresh) {
  model::RelationshipRecord* r = LinkedPair(Day(2024, 3, 11), Day(2024, 3, 15));
  model::ActivityRecord* a = r->predecessor;
  auto drawn = DrawAll();
  EXPECT_EQ(Fills(drawn, kRemaining).size(), 2u);
  EXPECT_EQ(Lines(drawn, ColourGrey50()).size(), 2u);
  // Completed now, without actual dates: no bar of A, so no line from it.
  a->status_code = s_activity_status(std::string_view("TK_Complete"));
  drawn = DrawAll();
  // Only B's strip is left. The line goes as well, because its end is taken from a bar of A that
  // passes its filter.
  EXPECT_EQ(Fills(drawn, kRemaining).size(), 1u);
  EXPECT_TRUE(Lines(drawn, ColourGrey50()).empty());
  a->status_code = s_activity_status(std::string_view("TK_NotStart"));
  EXPECT_EQ(Lines(DrawAll(), ColourGrey50()).size(), 2u);
}

TEST_F(GanttDrawTest, BarsWithoutFiltersDrawButGiveNoLineEnds) {
  // The status bars go, filters included, so the one bar added next is the only one in the layout.
  layout->GetGanttBars()->Clear();
  // Fields 85 and 73 are the activity's start and finish.
  GanttBar* bar = layout->GetGanttBars()->AddBar(L"plain", 85, 73, true, false, false, 1);
  bar->middle_shape = GanttBarShape::Create(1, kActual, kActual);
  model::ActivityRecord* a = Waiting(L"A", Day(2024, 3, 4), Day(2024, 3, 8));
  model::ActivityRecord* b = Waiting(L"B", Day(2024, 3, 11), Day(2024, 3, 15));
  Link(a, b, model::RelationshipRecord::kFinishToStart);
  partner.AddActivity(a);
  partner.AddActivity(b);
  Build();
  const auto drawn = DrawAll();
  EXPECT_EQ(Fills(drawn, kActual).size(), 2u);
  // Both strips are there, but an end of a line is looked for only among bars with filters, so the
  // link finds none.
  EXPECT_TRUE(Lines(drawn, ColourGrey50()).empty());
}

// A bar needs both dates. Equal dates and a finish before the start both give a strip of no width
// at the start, and a missing finish gives nothing, so three rows leave two strips.
TEST_F(GanttDrawTest, MilestonesReversedAndNullDatesDrawAsFarAsTheyCan) {
  layout->GetGanttBars()->Clear();
  GanttBar* bar = layout->GetGanttBars()->AddBar(L"plain", 85, 73, true, false, false, 1);
  bar->middle_shape = GanttBarShape::Create(1, kActual, kActual);
  bar->end_shape = GanttBarShape::Create(4, kRemaining, ColourBlack());
  partner.AddActivity(Activity(L"milestone", Day(2024, 3, 6), Day(2024, 3, 6)));
  // The finish lies 14 days before the start. The strip must stay at the 20th and must not run
  // backwards to the 6th.
  partner.AddActivity(Activity(L"reversed", Day(2024, 3, 20), Day(2024, 3, 6)));
  partner.AddActivity(Activity(L"no finish", Day(2024, 3, 6), s_date()));
  Build();
  const auto drawn = DrawAll();
  const auto strips = Fills(drawn, kActual);
  ASSERT_EQ(strips.size(), 2u);
  for (const auto& s : strips) EXPECT_EQ(s.rect.Width(), 0);
  EXPECT_EQ(strips[0].rect.left, static_cast<int>(std::trunc(gantt.DateToX(Day(2024, 3, 6)))));
  EXPECT_EQ(strips[1].rect.left, static_cast<int>(std::trunc(gantt.DateToX(Day(2024, 3, 20)))));
  // The diamond at the end of each drawn bar.
  const auto diamonds = Select(drawn, [](const RecordedPrimitive& p) { return p.kind == Kind::kPolygon; });
  ASSERT_EQ(diamonds.size(), 2u);
  EXPECT_EQ(diamonds[0].points.size(), 4u);
  // The diamond's second point lies on the milestone's date, 5 pixels into the first row, at y 41.
  EXPECT_EQ(diamonds[0].points[1].x, strips[0].rect.left);
  EXPECT_EQ(diamonds[0].points[1].y, 36 + 5);
}

TEST_F(GanttDrawTest, OnlyTheRowsAndDatesInTheClipAreDrawn) {
  for (int i = 0; i < 2000; ++i) {
    // Each activity starts two days after the one before and lasts three, so the bars form a
    // diagonal: row 500 starts on day 1000. That is why the scroll positions below belong
    // together.
    const s_date start(Day(2024, 1, 1).seconds + int64_t{i} * 86'400 * 2);
    model::ActivityRecord* a = Waiting(L"A" + std::to_wstring(i), start, s_date(start.seconds + 86'400 * 3));
    partner.AddActivity(a);
  }
  Build();
  ASSERT_GT(gantt.GetContentWidth(), 5000);
  // Rows 500 to 510 in view, and the dates of their bars.
  const int32_t vscroll = 500 * 18;
  const int32_t hscroll = static_cast<int32_t>(gantt.DateToX(s_date(Day(2024, 1, 1).seconds + 1000 * 86'400)));
  // The view is 180 high, of which the header takes 36, so rows 500 to 507 fit below it. At 70
  // pixels a week its 300 pixels cover about 30 days.
  const auto drawn = DrawChart(gantt, {0, 0, 300, 10 * 18}, hscroll, vscroll);
  const auto strips = Fills(drawn, kRemaining);
  EXPECT_GE(strips.size(), 3u);
  EXPECT_LE(strips.size(), 12u);
  for (const auto& s : strips) {
    // Ten pixels of play on either side allow for bars that only touch the edge of the view.
    EXPECT_GE(s.rect.right, -10);
    EXPECT_LE(s.rect.left, 310);
  }
  // Bars beside the clip are skipped before the canvas, labels too.
  EXPECT_LT(drawn.size(), 200u);
  // Every row of the list got its rectangle, in view or not.
  EXPECT_EQ(partner.GetVisibleRows()->GetRow(1999)->GetGanttRect().y, 36 + 1 + 1999 * 18);
}

TEST_F(GanttDrawTest, AClickSelectsTheRowUnderItAndClearsTheOthers) {
  for (int i = 0; i < 4; ++i) partner.AddActivity(Waiting(L"A" + std::to_wstring(i), Day(2024, 3, 4), Day(2024, 3, 8)));
  Build();
  DrawAll();
  RowList& rows = *partner.GetVisibleRows();
  // Row 0 is selected and the table has a cursor and a picked row of its own, so that the click
  // has something of each kind to clear.
  rows.GetRow(0)->selected = true;
  partner.cursor.SetPosition(1, 3);
  partner.cursor.ToggleSelected(3);
  // The point is at y 77, five pixels into row 2, which begins at 36 + 36 = 72.
  EXPECT_FALSE(gantt.OnLButtonDown(kMouseLeftButton, {20, 36 + 2 * 18 + 5}));
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(rows.GetRow(i)->selected, i == 2) << i;
  // The table's focused cell and picked rows go.
  EXPECT_EQ(partner.cursor.GetRowIndex(), -1);
  EXPECT_EQ(partner.cursor.GetColumnIndex(), -1);
  EXPECT_TRUE(partner.cursor.GetSelectedIndices().empty());
  const auto drawn = DrawAll();
  EXPECT_EQ(Fills(drawn, ColourSelectionBlue()).size(), 1u);
  // The header selects nothing.
  gantt.OnLButtonDown(kMouseLeftButton, {20, 10});
  for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(rows.GetRow(i)->selected);
}

TEST_F(GanttDrawTest, HiddenLabelsLeaveBarsAndLines) {
  partner.AddActivity(Waiting(L"A", Day(2024, 3, 4), Day(2024, 3, 8)));
  Build();
  auto texts = Texts(DrawAll());
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"Name A"), texts.end());
  // The setting is read while drawing, so the next draw already leaves the labels out.
  Settings().HideBarLabels = true;
  const auto drawn = DrawAll();
  texts = Texts(drawn);
  EXPECT_EQ(std::find(texts.begin(), texts.end(), L"Name A"), texts.end());
  EXPECT_EQ(Fills(drawn, kRemaining).size(), 1u);
}

// The activity runs from March to May. January, February and June come from the cells added around
// the schedule's own dates.
TEST_F(GanttDrawTest, MonthHeaderShowsMonthsBelowAndYearsAbove) {
  Timescale().date_scale = 2;
  partner.AddActivity(Waiting(L"A", Day(2024, 3, 15), Day(2024, 5, 10)));
  Build();
  const auto texts = Texts(DrawAll());
  for (const wchar_t* month : {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), month), texts.end()) << month;
  // The year is written once over all its months, not once for each of them.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), L"2024"), 1);
}

TEST_F(GanttDrawTest, AYearPartlyInViewIsNamedInsideThePartThatShows) {
  Timescale().date_scale = 2;
  partner.AddActivity(Waiting(L"A", Day(2024, 1, 15), Day(2025, 11, 10)));
  Build();
  // Two months of 2024 at the right edge of a 300-pixel view, 2025 after.
  const auto scroll = static_cast<int32_t>(gantt.DateToX(Day(2024, 11, 1)) - 100);
  const auto drawn = DrawChart(gantt, {0, 0, 300, 200}, scroll);
  for (const wchar_t* year : {L"2024", L"2025"}) {
    const auto label = std::find_if(drawn.begin(), drawn.end(), [&](const RecordedPrimitive& p) {
      return p.kind == Kind::kText && p.text == year;
    });
    ASSERT_NE(label, drawn.end()) << year;
    // A label centred over the whole year would lie outside the view. It has to be placed in the
    // part of the year that shows, and must fit there on both sides.
    EXPECT_GE(label->rect.left, 0) << year;
    EXPECT_LE(label->rect.right, 300) << year;
  }
}

TEST_F(GanttDrawTest, AChartNarrowerThanItsPaneRunsOnToThePanesEdge) {
  partner.AddActivity(Waiting(L"A", Day(2024, 3, 4), Day(2024, 3, 22)));
  Build();
  // The units are copied before the pane is known. These are the schedule's own, and both the
  // longer and the shortened axis are compared with them.
  const auto minor = gantt.GetMinorUnitDates();
  const auto major = gantt.GetMajorUnitDates();
  // Without this the pane would be filled already and the rest of the test would prove nothing.
  ASSERT_LT(gantt.GetContentWidth(), 1500);
  gantt.SetViewportSize(1500, 400);
  EXPECT_GE(gantt.GetContentWidth(), 1500);
  // The dates it had stay; weeks and months follow on in order.
  const auto longer = gantt.GetMinorUnitDates();
  // Must hold before the comparison below, which walks the longer list for as many elements as the
  // shorter one has.
  ASSERT_GT(longer.size(), minor.size());
  EXPECT_TRUE(std::equal(minor.begin(), minor.end(), longer.begin(),
                         [](const s_date& a, const s_date& b) { return a.seconds == b.seconds; }));
  for (size_t i = 1; i < longer.size(); ++i) EXPECT_EQ(longer[i].seconds - longer[i - 1].seconds, 7 * 86'400) << i;
  const auto majors = gantt.GetMajorUnitDates();
  EXPECT_GT(majors.size(), major.size());
  // The last major date lies past the last minor one, so the upper tier also covers the cells that
  // were added.
  EXPECT_GT(majors.back().seconds, longer.back().seconds);
  // A rebuild keeps to the pane; a narrower pane gives back what only the
  // wider one needed, down to the schedule's own units.
  gantt.Rebuild();
  EXPECT_GE(gantt.GetContentWidth(), 1500);
  gantt.SetViewportSize(300, 400);
  EXPECT_EQ(gantt.GetMinorUnitDates().size(), minor.size());
  EXPECT_EQ(gantt.GetMajorUnitDates().size(), major.size());
  // The last unit date means the schedule's end of the axis, whatever the pane added behind it.
  EXPECT_EQ(gantt.GetLastUnitDate().seconds, minor.back().seconds);
}

// Narrow cells fill a wide pane with units past the schedule; wider cells
// (the slider moved right) give them back, so the axis does not run on for
// years, and the schedule's last unit stays the one the build made.
TEST_F(GanttDrawTest, WiderCellsGiveBackTheUnitsOnlyNarrowOnesNeeded) {
  partner.AddActivity(Waiting(L"A", Day(2024, 3, 4), Day(2024, 3, 22)));
  // At 5 pixels a cell, a pane of 1500 needs about 300 weeks, far more than three weeks of work
  // and its extra cells.
  Timescale().base_cell_width = 5;
  Build();
  const auto built = gantt.GetMinorUnitDates();
  gantt.SetViewportSize(1500, 400);
  ASSERT_GT(gantt.GetMinorUnitDates().size(), built.size());
  EXPECT_EQ(gantt.GetLastUnitDate().seconds, built.back().seconds) << "the pane's units are not the schedule's";
  Timescale().base_cell_width = 300;
  // Carries the new base width over to the cells. There is no Build here, so it has to be done by
  // hand before the viewport is set.
  ComputeTimescaleCellWidth(Timescale());
  // The size is the same as before. The units must be counted anew all the same, because the cells
  // have changed.
  gantt.SetViewportSize(1500, 400);
  const auto wide = gantt.GetMinorUnitDates();
  EXPECT_GE(gantt.GetContentWidth(), 1500);
  ASSERT_GE(wide.size(), built.size());
  // The last unit may begin no further right than the pane's edge: at 300 pixels a cell, 1500 /
  // 300 + 1 = 6 units at most.
  EXPECT_LE(static_cast<float>(wide.size() - 1) * 300, 1500) << "more units than the pane needs";
  EXPECT_EQ(gantt.GetLastUnitDate().seconds, built.back().seconds);
}

// With the project starting on 15 March, the whole of March is number 1. February before it is -1
// and January -2, with no 0 between them.
TEST_F(GanttDrawTest, OrdinalCellsCountFromTheProjectStartWithoutZero) {
  Settings().timescale_ExtraCells = 4;
  Timescale().show_primary_dates = false;
  Timescale().ordinal_unit = 3;
  model::Project* project = document.CreateProject();
  project->plan_start_date = Day(2024, 3, 15);
  partner.AddActivity(Waiting(L"A", Day(2024, 3, 15), Day(2024, 5, 10)));
  Build();
  auto texts = Texts(DrawAll());
  // After the bar label, the header; two cells before March.
  ASSERT_EQ(texts.front(), L"Name A");
  // The bar's label was drawn before the header. Once it is gone, the list starts with the first
  // cell.
  texts.erase(texts.begin());
  ASSERT_GE(texts.size(), 5u);
  EXPECT_EQ(std::vector<std::wstring>(texts.begin(), texts.begin() + 5),
            (std::vector<std::wstring>{L"-2", L"-1", L"1", L"2", L"3"}));
  // The name of the counted unit is the last text to be drawn.
  EXPECT_EQ(texts.back(), L"Month");
}

TEST_F(GanttDrawTest, FinancialPeriodsOutOfOrderGiveNoCellsOfNegativeWidth) {
  Timescale().date_scale = 11;
  partner.AddActivity(Waiting(L"A", Day(2024, 3, 15), Day(2024, 5, 10)));
  // April is added before March on purpose. Taken in this order, the cell from April to March
  // would run backwards.
  Period(L"April", Day(2024, 4, 1), Day(2024, 4, 30));
  Period(L"March", Day(2024, 3, 1), Day(2024, 3, 31));
  Period(L"May", Day(2024, 5, 1), Day(2024, 5, 31));
  Build();
  const auto drawn = DrawAll();
  for (const auto& p : drawn) {
    if (p.kind != Kind::kText) continue;
    // Every text is checked, in both tiers of the header and beside the bars.
    EXPECT_GE(p.rect.Width(), 0);
  }
  const auto texts = Texts(drawn);
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"March"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"May"), texts.end());
}

TEST_F(GanttDrawTest, ZeroRowHeightAndGridScaleFromTheSettingsFileDoNotHang) {
  // A step of zero would never move on from the first grid line. It has to be taken as one, which
  // gives the 30 rows a line each.
  Settings().gridlines_HorizontalScale = 0;
  Settings().gridlines_VerticalScale = 4;
  for (int i = 0; i < 30; ++i) partner.AddActivity(Waiting(L"A" + std::to_wstring(i), Day(2024, 3, 4), Day(2024, 3, 8)));
  Build();
  // One grid line per row at scale 1.
  const auto grid = Lines(DrawAll(), ColourGrey200());
  EXPECT_GT(grid.size(), 29u);
  // Set after Build, so only the draw meets rows without height. Reaching the check at all is the
  // main point, as a loop stepping by the row height would not end.
  partner.row_height = 0;
  EXPECT_FALSE(DrawAll().empty());
}

TEST_F(GanttDrawTest, ADataDateOutsideTheProjectIsDrawnWhereItFalls) {
  model::Project* project = document.CreateProject();
  // The chart takes its data date from the project. This one lies almost six years after the only
  // activity, far beyond the last unit of the axis.
  project->last_recalc_date = Day(2030, 1, 1);
  document.field_catalog->Editable(document.field_catalog->FindProjectField(325))->available = true;
  partner.AddActivity(Waiting(L"A", Day(2024, 3, 4), Day(2024, 3, 8)));
  Build();
  ASSERT_EQ(gantt.GetDataDate().seconds, Day(2030, 1, 1).seconds);
  const auto drawn = DrawChart(gantt, {0, 0, 300, 300});
  const auto line = Lines(drawn, ColourSelectionBlue());
  ASSERT_EQ(line.size(), 1u);
  // The position goes on past the end of the axis and is not held at its last unit.
  EXPECT_GT(line[0].points.front().x, gantt.GetContentWidth());
}


// Read from the table, type 0 joins finish to finish, 1 finish to start, 2 start to finish and 3
// start to start. A's dates are 4 and 8 March, B's 13 and 22 March, all different, so each end
// shows which date was taken.
TEST_F(GanttDrawTest, LineEndsByRelationshipType) {
  model::RelationshipRecord* r = LinkedPair(Day(2024, 3, 13), Day(2024, 3, 22));
  auto x = [&](const s_date& d) { return static_cast<int>(std::trunc(gantt.DateToX(d))); };
  struct Case {
    int32_t type;
    s_date from, to;
  };
  const Case cases[] = {{0, Day(2024, 3, 8), Day(2024, 3, 22)},
                        {1, Day(2024, 3, 8), Day(2024, 3, 13)},
                        {2, Day(2024, 3, 4), Day(2024, 3, 22)},
                        {3, Day(2024, 3, 4), Day(2024, 3, 13)}};
  for (const Case& c : cases) {
    // The same link is given another type for each case, and the next draw follows it without a
    // rebuild.
    r->pred_type.code = c.type;
    const auto lines = Lines(DrawAll(), ColourGrey50());
    ASSERT_EQ(lines.size(), 2u) << c.type;
    EXPECT_EQ(lines[0].points.front().x, x(c.from)) << c.type;
    EXPECT_EQ(lines[0].points.back().x, x(c.to)) << c.type;
  }
  // An unknown type: both ends at the left edge, which draws nothing.
  r->pred_type.code = 7;
  EXPECT_TRUE(Lines(DrawAll(), ColourGrey50()).empty());
}

// The strip moves by 8 pixels for each position, with tops at 41, 49 and 57. The label band moves
// by less and not evenly: with R at 18 it goes up 3, stays, or goes down 6, and keeps the full row
// height of 18.
TEST_F(GanttDrawTest, RowPositionsMoveBarsAndLabelBands) {
  GanttBar* bar = layout->GetGanttBars()->GetBar(1);
  partner.AddActivity(Waiting(L"A", Day(2024, 3, 4), Day(2024, 3, 8)));
  Build();
  struct Case {
    int32_t position;
    int strip_top;
    int label_top;
  };
  // The band moves R / 6 up for the top position and 2 R / 6 down for the bottom.
  const Case cases[] = {{1, 36 + 5, 36 - 3}, {2, 36 + 8 + 5, 36}, {3, 36 + 16 + 5, 36 + 6}};
  for (const Case& c : cases) {
    bar->row_position = c.position;
    const auto drawn = DrawAll();
    const auto strips = Fills(drawn, kRemaining);
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0].rect.top, c.strip_top) << c.position;
    const auto label = Select(drawn, [](const RecordedPrimitive& p) { return p.text == L"Name A"; });
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].rect.top, c.label_top) << c.position;
    EXPECT_EQ(label[0].rect.Height(), 18) << c.position;
  }
}

// The second argument of AddLabel is the side, 0 for left and 1 for right. On each side the first
// label in the list stands next to the bar and the following ones move outwards, so the left side
// reads in reverse.
TEST_F(GanttDrawTest, LabelsStandTenPixelsOutsideTheBarsInListOrder) {
  GanttBar* bar = layout->GetGanttBars()->GetBar(1);
  bar->labels.clear();
  bar->AddLabel(StatusBars::kName, 0);
  bar->AddLabel(131, 0);
  bar->AddLabel(131, 1);
  bar->AddLabel(StatusBars::kName, 1);
  bar->AddLabel(64, 1);  // no actual finish: takes no place
  partner.AddActivity(Waiting(L"A", Day(2024, 3, 4), Day(2024, 3, 8)));
  Build();
  const auto drawn = DrawAll();
  const auto texts = Select(drawn, [](const RecordedPrimitive& p) {
    return p.kind == Kind::kText && p.rect.top > 20 && p.rect.top < 60;  // below the header
  });
  // The strip gives the edges from which all expected places are counted. With no strip, at throws
  // and the test fails here.
  const auto strip = Fills(drawn, kRemaining).at(0).rect;
  std::vector<std::pair<std::wstring, std::pair<int, int>>> placed;
  for (const auto& t : texts) placed.push_back({t.text, {t.rect.left, t.rect.right}});
  // Character width 7 at font height 15: "Name A" is 42 wide, "A" 7.
  const std::vector<std::pair<std::wstring, std::pair<int, int>>> expected = {
      {L"Name A", {strip.left - 10 - 42, strip.left - 10}},
      {L"A", {strip.left - 10 - 42 - 10 - 7, strip.left - 10 - 42 - 10}},
      {L"A", {strip.right + 10, strip.right + 10 + 7}},
      {L"Name A", {strip.right + 10 + 7 + 10, strip.right + 10 + 7 + 10 + 42}},
  };
  // Compares the order of drawing too: the labels on the left first, then those on the right.
  EXPECT_EQ(placed, expected);
}

TEST_F(GanttDrawTest, ASelectedRowIsBlueWithWhiteLabelsExceptInPrint) {
  partner.AddActivity(Waiting(L"A", Day(2024, 3, 4), Day(2024, 3, 8)));
  Build();
  partner.GetVisibleRows()->GetRow(0)->selected = true;
  auto label_colour = [](const std::vector<RecordedPrimitive>& drawn) {
    for (const auto& p : drawn)
      if (p.text == L"Name A") return *p.fill;
    return RgbaColour{};
  };
  auto drawn = DrawAll();
  EXPECT_EQ(Fills(drawn, ColourSelectionBlue()).size(), 1u);
  EXPECT_EQ(label_colour(drawn), ColourWhite());

  RecordingSurface printer;
  // The surface alone tells the chart that it is printing. The row stays selected, yet its blue
  // fill and the white label text must not reach the paper.
  printer.SetPrinting(true);
  gantt.GetCanvas().SetHorizontalOrigin(300);
  {
    ViewCanvas::Pass pass(gantt.GetCanvas(), printer);
    gantt.Draw({0, 0, 2000, 500});
  }
  // The origin stays with the canvas after the pass, so it is put back for any later draw.
  gantt.GetCanvas().SetHorizontalOrigin(0);
  EXPECT_TRUE(Fills(printer.Primitives(), ColourSelectionBlue()).empty());
  EXPECT_EQ(label_colour(printer.Primitives()), ColourBlack());
  // Printed beside the table: everything moves by the origin.
  const auto strip = Fills(printer.Primitives(), kRemaining).at(0).rect;
  EXPECT_EQ(strip.left, 300 + static_cast<int>(std::trunc(gantt.DateToX(Day(2024, 3, 4)))));
}

// Only bars with the collapsed flag move up to the band when it is closed. The strips are counted
// by the remaining colour, so the black summary bar does not disturb the counts.
TEST_F(GanttDrawTest, ACollapsedBandShowsItsDescendantsCollapsedBarsInItsOwnRow) {
  GanttBar* remaining = layout->GetGanttBars()->GetBar(1);
  remaining->collapsed = true;
  GanttBar* summary = layout->GetGanttBars()->AddBar(L"summary", 85, 73, true, true, false, 1);
  summary->middle_shape = GanttBarShape::Create(6, ColourBlack(), ColourBlack());
  GroupBy level;
  level.field_id = 131;
  const s_string key(L"band");
  Row* band = partner.root->AddChild(GroupRow::Create(std::make_unique<GroupItem>(key, &level, &document)));
  partner.AddActivity(Waiting(L"A", Day(2024, 3, 4), Day(2024, 3, 8)), band);
  partner.AddActivity(Waiting(L"B", Day(2024, 3, 11), Day(2024, 3, 15)), band);
  Build();
  auto drawn = DrawAll();
  EXPECT_EQ(Fills(drawn, kRemaining).size(), 2u);
  band->expanded = false;
  // Closing the band changes only which rows are visible, so the table is rebuilt and the chart is
  // not.
  partner.Rebuild();
  drawn = DrawAll();
  const auto strips = Fills(drawn, kRemaining);
  ASSERT_EQ(strips.size(), 2u);
  // Both strips have moved to row 0, the band's own: 36 + 5 = 41. While it was open they stood in
  // the two rows below.
  for (const auto& s : strips) EXPECT_EQ(s.rect.top, 36 + 5);
  const auto texts = Texts(drawn);
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"Name A"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"Name B"), texts.end());
  // A bar without the collapsed flag stays with its own rows.
  remaining->collapsed = false;
  // The rows of A and B are hidden, and the band no longer takes over their bars, so no green is
  // left.
  EXPECT_TRUE(Fills(DrawAll(), kRemaining).empty());
}

// With scale 11 but no periods in the document, the chart falls back on calendar months for its
// cells.
TEST_F(GanttDrawTest, FinancialHeaderWithoutPeriodsRunsEveryTickThroughBothTiers) {
  Timescale().date_scale = 11;
  partner.AddActivity(Waiting(L"A", Day(2024, 3, 15), Day(2024, 5, 10)));
  Build();
  const auto drawn = DrawAll();
  const auto ticks = Select(Lines(drawn, ColourGrey100()), [](const RecordedPrimitive& p) {
    // Vertical, in the header (not the frame of the rows).
    return p.points.front().x == p.points.back().x && p.points.front().y == 0 && p.points.back().y <= 36;
  });
  // One tick for each unit, and none left over.
  ASSERT_EQ(ticks.size(), gantt.GetMinorUnitDates().size());
  for (const auto& t : ticks) EXPECT_EQ(t.points.back().y, 36);
  // The calendar months stand in the upper tier.
  const auto months = Select(drawn, [](const RecordedPrimitive& p) { return p.text == L"April 2024"; });
  ASSERT_EQ(months.size(), 1u);
  // A text top of 0 places the month in the upper tier.
  EXPECT_EQ(months[0].rect.top, 0);
}

TEST_F(GanttDrawTest, VerticalGridLinesStartBelowTheHeaderOnlyWhenTheClipStartsAtTheTop) {
  Settings().gridlines_VerticalScale = 4;
  partner.AddActivity(Waiting(L"A", Day(2024, 3, 4), Day(2024, 3, 8)));
  Build();
  auto vertical = [](const std::vector<RecordedPrimitive>& drawn) {
    return Select(Lines(drawn, ColourGrey200()),
                  [](const RecordedPrimitive& p) { return p.points.front().x == p.points.back().x; });
  };
  // A clip from y 0 includes the header, and the grid must not be drawn through it.
  auto lines = vertical(DrawChart(gantt, {0, 0, 600, 300}));
  ASSERT_FALSE(lines.empty());
  for (const auto& l : lines) EXPECT_EQ(l.points.front().y, 36);
  // With the clip starting at 20 the lines begin at 0, neither below the header nor at the clip's
  // own top.
  lines = vertical(DrawChart(gantt, {0, 20, 600, 300}));
  ASSERT_FALSE(lines.empty());
  for (const auto& l : lines) EXPECT_EQ(l.points.front().y, 0);
}

// Scale 5 has cells of one day and scale 4 does not. A free day can only be shaded where it has a
// cell to itself.
TEST(GanttFileTest, FreeDaysOfTheDefaultCalendarAreShadedOnDayScalesOnly) {
  FileChart chart(primavera::testing::DemoSchedule());
  ASSERT_TRUE(chart.loaded);
  const model::CalendarRecord* calendar = chart.document.FindDefaultCalendar();
  ASSERT_TRUE(calendar);
  for (const auto& activity : chart.document.task_list) chart.partner.AddActivity(activity.get());
  chart.partner.Rebuild();
  // A new scale needs a rebuild, because the units of the axis are made there.
  chart.layout->GetDateRange()->date_scale = 4;
  chart.gantt.Rebuild();
  EXPECT_TRUE(Fills(DrawChart(chart.gantt, {0, 0, 1600, 1000}), ColourGrey240()).empty());

  chart.layout->GetDateRange()->date_scale = 5;
  chart.gantt.Rebuild();
  const auto shaded = Fills(DrawChart(chart.gantt, {0, 0, 1600, 1000}), ColourGrey240());
  ASSERT_FALSE(shaded.empty());
  const auto minor = chart.gantt.GetMinorUnitDates();
  size_t free_days = 0;
  // The visible units: those whose cells begin left of the screen's right edge.
  size_t visible = 0;
  while (visible < minor.size() && chart.gantt.DateToX(minor[visible]) < 1600) ++visible;
  for (size_t i = 0; i < visible; ++i) {
    // A day is free when the calendar has no working minute in the 24 hours from its start. This
    // covers holidays as well as weekends.
    const bool free = calendar->GetWorkingMinutes(minor[i], s_date(minor[i].seconds + 86'400)) == 0;
    free_days += free;
    const int x = static_cast<int>(std::trunc(chart.gantt.DateToX(minor[i])));
    // A shaded cell is recognised by its left edge, which must fall exactly on the day's own
    // position.
    const bool filled = std::any_of(shaded.begin(), shaded.end(), [&](const auto& p) { return p.rect.left == x; });
    EXPECT_EQ(filled, free) << chart_test::DateText(minor[i]);
  }
  // Equal counts rule out any fill beyond the visible days and any day shaded twice, which the
  // loop alone would not notice.
  EXPECT_EQ(shaded.size(), free_days);
}

}  // namespace
}  // namespace primavera::view
