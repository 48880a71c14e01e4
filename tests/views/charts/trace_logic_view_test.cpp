// The trace-logic diagram on hand-built networks: which activities it shows
// and where, its metrics by box style, its links and clicks, and deep chains
// with unbounded level settings.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/records.h"
#include "platform/draw/recording_surface.h"
#include "settings/app_settings.h"
#include "support/english_texts.h"
#include "support/test_document.h"
#include "viewmodel/group_item.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/row.h"
#include "views/charts/gantt_fixture.h"
#include "views/charts/trace_logic_view.h"

namespace primavera::view {
namespace {

using platform::draw::RecordedPrimitive;
using platform::draw::RecordingSurface;
using Rel = model::RelationshipRecord;

using chart_test::SelectingTable;

// Each test builds a small network with Activity and Link, changes Settings if it needs to, then
// calls Select, which rebuilds the diagram around one root. Tests that read a box position call
// DrawAll first.
class TraceFixture : public ::testing::Test {
 protected:
  // The view takes the addresses of table and document, so both are declared before it and outlive
  // it.
  TraceFixture() : trace(&table, &document) { primavera::testing::UseEnglishTexts(); }

  settings::AppSettings& Settings() { return settings::GetAppSettings(); }

  // Codes need not be unique: some tests create another P and R on each pass of a loop. The
  // document pointer is set by hand on the new record.
  model::ActivityRecord* Activity(const std::wstring& code) {
    model::ActivityRecord* a = document.CreateActivity();
    a->document = &document;
    a->task_code = s_string(code);
    a->task_name = s_string(L"Name of " + code);
    return a;
  }
  // Returns the relationship so that a test can set its flags before Select builds the diagram.
  Rel* Link(model::ActivityRecord* from, model::ActivityRecord* to, int32_t type = Rel::kFinishToStart) {
    return chart_test::Link(document, from, to, type);
  }
  // Assigning row destroys the previous one, so table.selected must be pointed at the new row
  // before Rebuild looks at the selection.
  void Select(model::ActivityRecord* activity) {
    row = ActivityRow::Create(activity);
    table.selected = row.get();
    trace.Rebuild();
  }
  // Keeps the order of the items, so a comparison with a list of codes also checks the order of
  // the children.
  std::vector<std::wstring> Codes(const std::vector<TraceItem*>& items) const {
    std::vector<std::wstring> codes;
    for (const TraceItem* item : items) codes.push_back(item->activity->task_code.to_text());
    return codes;
  }
  // Draws the whole content area, so each test sees the primitives of the full diagram and not of
  // a scrolled part. The list is returned by value because the surface ends with this call.
  std::vector<RecordedPrimitive> DrawAll(bool printing = false) {
    RecordingSurface surface;
    surface.SetPrinting(printing);
    {
      // The pass has its own block so that it has ended before the primitives are read.
      ViewCanvas::Pass pass(trace.GetCanvas(), surface);
      trace.Draw({0, 0, trace.GetContentWidth(), trace.GetContentHeight()});
    }
    return surface.Primitives();
  }
  static size_t Count(const std::vector<RecordedPrimitive>& all, RecordedPrimitive::Kind kind) {
    return static_cast<size_t>(
        std::count_if(all.begin(), all.end(), [&](const RecordedPrimitive& p) { return p.kind == kind; }));
  }

  // Declared first, so it is constructed before and destroyed after the other members and spans
  // every change the tests make to the global settings.
  settings::ScopedAppSettings settings_guard;
  primavera::testing::TestDocument document;
  SelectingTable table;
  TraceLogicView trace;
  // Owns the row that table.selected points at, so it has to stay alive while the view may
  // rebuild.
  std::unique_ptr<Row> row;
};

TEST_F(TraceFixture, NoSelectedActivityRowLeavesThePaneEmpty) {
  trace.Rebuild();
  EXPECT_EQ(trace.GetRoot(), nullptr);
  EXPECT_EQ(trace.GetContentWidth(), 0);
  EXPECT_EQ(trace.GetContentHeight(), 0);
  EXPECT_TRUE(DrawAll().empty());
  // With no root there is no box to hit, so the click reports false.
  EXPECT_FALSE(trace.OnLButtonDown(kMouseLeftButton, {10, 10}));

  // A group band is no activity row.
  GroupBy level;
  level.field_id = 131;
  const s_string key(L"band");
  auto band = GroupRow::Create(std::make_unique<GroupItem>(key, &level, &document));
  table.selected = band.get();
  trace.Rebuild();
  EXPECT_EQ(trace.GetRoot(), nullptr);
  // The width is 0 and not 100: without a root even the two side margins of 50 are dropped.
  EXPECT_EQ(trace.GetContentWidth(), 0);
}

TEST_F(TraceFixture, ActivityWithoutRelationshipsIsOneBoxWithMargins) {
  Select(Activity(L"A"));
  ASSERT_NE(trace.GetRoot(), nullptr);
  EXPECT_EQ(trace.GetItems().size(), 1u);
  // Style 1: 150 wide, four lines of 15 and 15 above and below.
  EXPECT_FLOAT_EQ(trace.GetBoxWidth(), 150);
  EXPECT_FLOAT_EQ(trace.GetBandHeight(), 90);
  // One box of 150 and a margin of 50 on each side give 250.
  EXPECT_FLOAT_EQ(trace.GetContentWidth(), 150 + 2 * 50);
  // The height has no outer margin of its own: the 15 above and below are already inside the band,
  // so one row is exactly one band.
  EXPECT_FLOAT_EQ(trace.GetContentHeight(), 90);
}

TEST_F(TraceFixture, LevelsOfZeroShowOnlyTheRoot) {
  model::ActivityRecord* a = Activity(L"A");
  model::ActivityRecord* root = Activity(L"R");
  model::ActivityRecord* c = Activity(L"C");
  Link(a, root);
  Link(root, c);
  // The levels are set before Select because Select rebuilds at once. With both at 0, neither
  // neighbour gets a column and the width stays at one box plus margins, 250.
  Settings().TraceLogicNumberOfPredecessorsLevel = 0;
  Settings().TraceLogicNumberOfSuccessorsLevel = 0;
  Select(root);
  EXPECT_EQ(trace.GetItems().size(), 1u);
  EXPECT_FLOAT_EQ(trace.GetContentWidth(), 150 + 100);
}

TEST_F(TraceFixture, LevelsLimitTheColumnsOnEachSide) {
  // P2 -> P1 -> R -> S1 -> S2 -> S3
  model::ActivityRecord* p2 = Activity(L"P2");
  model::ActivityRecord* p1 = Activity(L"P1");
  model::ActivityRecord* root = Activity(L"R");
  model::ActivityRecord* s1 = Activity(L"S1");
  model::ActivityRecord* s2 = Activity(L"S2");
  model::ActivityRecord* s3 = Activity(L"S3");
  Link(p2, p1);
  Link(p1, root);
  Link(root, s1);
  Link(s1, s2);
  Link(s2, s3);
  Settings().TraceLogicNumberOfPredecessorsLevel = 1;
  Settings().TraceLogicNumberOfSuccessorsLevel = 2;
  Select(root);
  EXPECT_EQ(Codes(trace.GetRoot()->predecessor_children), std::vector<std::wstring>{L"P1"});
  // P2 does precede P1, but it lies two levels from the root and the limit on this side is 1.
  EXPECT_TRUE(trace.GetRoot()->predecessor_children[0]->predecessor_children.empty());
  ASSERT_EQ(Codes(trace.GetRoot()->successor_children), std::vector<std::wstring>{L"S1"});
  // S3 would be the third level on the successor side, so the chain ends at S2.
  EXPECT_EQ(Codes(trace.GetRoot()->successor_children[0]->successor_children), std::vector<std::wstring>{L"S2"});
  // Four columns: one on the left, two on the right.
  EXPECT_FLOAT_EQ(trace.GetContentWidth(), 4 * 150 + 3 * 100 + 100);
}

// The two links form a loop: A both precedes and follows the root. The predecessor side claims it,
// so the successor side stays empty and the diagram has two items instead of three.
TEST_F(TraceFixture, ActivityOnBothSidesIsShownOnceOnThePredecessorSide) {
  model::ActivityRecord* root = Activity(L"R");
  model::ActivityRecord* loop = Activity(L"A");
  Link(loop, root);
  Link(root, loop);
  Select(root);
  EXPECT_EQ(Codes(trace.GetRoot()->predecessor_children), std::vector<std::wstring>{L"A"});
  EXPECT_TRUE(trace.GetRoot()->successor_children.empty());
  EXPECT_EQ(trace.GetItems().size(), 2u);
}

TEST_F(TraceFixture, SharedPredecessorIsShownUnderTheFirstPathAndLinkedFromBoth) {
  // X precedes both B1 and B2, which precede the root.
  model::ActivityRecord* x = Activity(L"X");
  model::ActivityRecord* b1 = Activity(L"B1");
  model::ActivityRecord* b2 = Activity(L"B2");
  model::ActivityRecord* root = Activity(L"R");
  Link(x, b1);
  Link(x, b2);
  Link(b1, root);
  Link(b2, root);
  Select(root);
  const TraceItem& r = *trace.GetRoot();
  // The children come in the order in which their links to the root were made. The expected list
  // contains a comma, so it needs its own parentheses inside the macro.
  ASSERT_EQ(Codes(r.predecessor_children), (std::vector<std::wstring>{L"B1", L"B2"}));
  EXPECT_EQ(Codes(r.predecessor_children[0]->predecessor_children), std::vector<std::wstring>{L"X"});
  // X was already placed under B1, and an activity gets one box only, so B2 has no child although
  // X precedes it too.
  EXPECT_TRUE(r.predecessor_children[1]->predecessor_children.empty());
  EXPECT_EQ(trace.GetItems().size(), 4u);
  // B1 -> R, B2 -> R, X -> B1 and X -> B2: four links from four boxes.
  EXPECT_EQ(Count(DrawAll(), RecordedPrimitive::Kind::kBezier), 4u);
}

TEST_F(TraceFixture, LinksToActivitiesOutsideTheDiagramOrAcrossSidesAreNotDrawn) {
  model::ActivityRecord* far = Activity(L"F");
  model::ActivityRecord* p = Activity(L"P");
  model::ActivityRecord* root = Activity(L"R");
  model::ActivityRecord* s = Activity(L"S");
  Link(far, p);
  Link(p, root);
  Link(root, s);
  // A relationship from the predecessor side to the successor side.
  Link(p, s);
  // One level leaves room for P but not for F, so the link from F to P has only one end in the
  // diagram. Of the four relationships, two are left to draw.
  Settings().TraceLogicNumberOfPredecessorsLevel = 1;
  Select(root);
  // P -> R and R -> S only.
  EXPECT_EQ(Count(DrawAll(), RecordedPrimitive::Kind::kBezier), 2u);
}

// The cases run through styles 0 to 5. Style 0 has one line, 15 + 30 = 45; style 2 has six, 90 +
// 30 = 120; style 5 has eight, 120 + 30 = 150. Style 0 is also the one with the narrower gap of
// 60.
TEST_F(TraceFixture, BoxStylesSetWidthLinesAndGap) {
  struct Case {
    int style;
    float width, band, gap;
  };
  // Band = lines x 15 + 2 x 15.
  const Case cases[] = {{0, 100, 45, 60}, {1, 150, 90, 100}, {2, 150, 120, 100},
                        {3, 200, 90, 100}, {4, 150, 105, 100}, {5, 150, 150, 100}};
  model::ActivityRecord* root = Activity(L"R");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    Settings().TraceLogicBoxStyle = c.style;
    // Selecting the same root again makes the view rebuild, which is when it picks up the new
    // style.
    Select(root);
    EXPECT_FLOAT_EQ(trace.GetBoxWidth(), c.width);
    EXPECT_FLOAT_EQ(trace.GetBandHeight(), c.band);
    EXPECT_FLOAT_EQ(trace.GetColumnGap(), c.gap);
  }
}

TEST_F(TraceFixture, StyleZeroBoxesAndPrintSpacing) {
  model::ActivityRecord* p = Activity(L"P");
  model::ActivityRecord* root = Activity(L"R");
  Link(p, root);
  Settings().TraceLogicBoxStyle = 0;
  Select(root);
  // The root's box is read only after a drawing.
  DrawAll();
  const FloatRect box = trace.GetRoot()->box;
  EXPECT_FLOAT_EQ(box.width, 100);
  EXPECT_FLOAT_EQ(box.height, 15);
  EXPECT_FLOAT_EQ(trace.GetBandHeight(), 45);
  // Left margin 50, one column of 100 and a gap of 60 before the root.
  EXPECT_FLOAT_EQ(box.x, 50 + 100 + 60);
  EXPECT_FLOAT_EQ(box.y, 15);

  // The spacing replaces the 15 above and below in the band height: 15 + 2 x 10 = 35. The box
  // itself still starts at 15, so it ends at 30 and leaves 5 of the band below it.
  trace.SetVerticalSpacing(10);
  trace.Rebuild();
  DrawAll();
  EXPECT_FLOAT_EQ(trace.GetBandHeight(), 35);
  EXPECT_FLOAT_EQ(trace.GetRoot()->box.y, 15);
  EXPECT_FLOAT_EQ(trace.GetRoot()->box.height, 15);
}

TEST_F(TraceFixture, ZoomPercentScalesBoxesButNotTheOuterMargin) {
  Settings().TraceLogicZoom = 200;
  Select(Activity(L"A"));
  EXPECT_FLOAT_EQ(trace.GetBoxWidth(), 300);
  EXPECT_FLOAT_EQ(trace.GetBandHeight(), 180);
  // The box doubles to 300 while the margins stay at 50 each, so the width is 400 and not 500.
  EXPECT_FLOAT_EQ(trace.GetContentWidth(), 300 + 100);
}

TEST_F(TraceFixture, StyleOutsideTheTableKeepsMetricsAndDrawsNoText) {
  model::ActivityRecord* root = Activity(L"R");
  // Style 2 comes first because its band of 120 differs from the 90 of style 1, so a fall back to
  // style 1 would show.
  Settings().TraceLogicBoxStyle = 2;
  Select(root);
  // Style 9 has no entry among styles 0 to 5. The rebuild then leaves the metrics of the last
  // valid style in place, and the boxes are drawn without their lines of text.
  Settings().TraceLogicBoxStyle = 9;
  trace.Rebuild();
  EXPECT_FLOAT_EQ(trace.GetBandHeight(), 120);
  const auto drawn = DrawAll();
  EXPECT_EQ(Count(drawn, RecordedPrimitive::Kind::kText), 0u);
  EXPECT_GT(Count(drawn, RecordedPrimitive::Kind::kRoundRect), 0u);
}

TEST_F(TraceFixture, ChildrenStackBelowEachOtherAndParentsAlignWithTheirFirstChild) {
  model::ActivityRecord* a = Activity(L"A");
  model::ActivityRecord* b = Activity(L"B");
  model::ActivityRecord* c = Activity(L"C");
  model::ActivityRecord* root = Activity(L"R");
  Link(c, a);
  Link(a, root);
  Link(b, root);
  Select(root);
  DrawAll();
  const TraceItem& r = *trace.GetRoot();
  const float H = trace.GetBandHeight();
  // C and B are the two ends of the tree, and each takes one band. A and the root share the row of
  // C, so four boxes need only two rows.
  EXPECT_FLOAT_EQ(trace.GetContentHeight(), 2 * H);
  EXPECT_FLOAT_EQ(r.predecessor_children[0]->box.y, r.box.y);
  EXPECT_FLOAT_EQ(r.predecessor_children[1]->box.y, r.box.y + H);
  EXPECT_FLOAT_EQ(r.predecessor_children[0]->predecessor_children[0]->box.y, r.box.y);
  // One column to the left means one box and one gap: 250 less than the root's x.
  EXPECT_FLOAT_EQ(r.predecessor_children[0]->box.x, r.box.x - 150 - 100);
}

TEST_F(TraceFixture, LinksOnOneRowRunStraightForFinishToStartAndDipOtherwise) {
  struct Case {
    int32_t type;
    bool straight;
  };
  // Each pass adds a new P and R. Those of earlier passes stay in the document but have no link to
  // the new root, so each drawing has a single curve to find.
  for (const Case c : {Case{Rel::kFinishToStart, true}, Case{Rel::kFinishToFinish, false},
                       Case{Rel::kStartToFinish, false}, Case{Rel::kStartToStart, false}}) {
    SCOPED_TRACE(c.type);
    model::ActivityRecord* p = Activity(L"P");
    model::ActivityRecord* root = Activity(L"R");
    Link(p, root, c.type);
    Select(root);
    const auto drawn = DrawAll();
    const auto curve = std::find_if(drawn.begin(), drawn.end(),
                                    [](const RecordedPrimitive& x) { return x.kind == RecordedPrimitive::Kind::kBezier; });
    ASSERT_NE(curve, drawn.end());
    // The four points are the start, two control points and the end. The checks below index them,
    // so a wrong count has to stop the test here.
    ASSERT_EQ(curve->points.size(), 4u);
    const int row_y = curve->points[0].y;
    if (c.straight) {
      EXPECT_EQ(curve->points[1].y, row_y);
      EXPECT_EQ(curve->points[2].y, row_y);
    } else {
      // Both control points lie 80 below the row. When the two ends are on the row, such a curve
      // reaches its lowest point at three quarters of that, 60 below.
      EXPECT_EQ(curve->points[1].y, row_y + 80);
      EXPECT_EQ(curve->points[2].y, row_y + 80);
    }
  }
}

TEST_F(TraceFixture, LinkPenFollowsCriticalAndDrivingFlags) {
  model::ActivityRecord* a = Activity(L"A");
  model::ActivityRecord* b = Activity(L"B");
  model::ActivityRecord* root = Activity(L"R");
  // The flags are set through the pointer that Link returns, before Select builds and DrawAll
  // paints the links.
  Link(a, root)->critical_flag = s_bool(true);
  Link(b, root)->driving_flag = s_bool(true);
  Select(root);
  // The two lists are compared by position, so the test also relies on the link from A being drawn
  // before the link from B.
  std::vector<RgbaColour> colours;
  std::vector<bool> solid;
  for (const RecordedPrimitive& p : DrawAll())
    if (p.kind == RecordedPrimitive::Kind::kBezier) {
      colours.push_back(p.pen->colour);
      solid.push_back(p.pen->dashes.IsSolid());
    }
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_EQ(colours[0], ColourRed());
  EXPECT_EQ(colours[1], ColourGrey50());
  EXPECT_EQ(solid, (std::vector<bool>{true, true}));
}

TEST_F(TraceFixture, RootFrameIsThickOnScreenAndThinWhenPrinting) {
  model::ActivityRecord* root = Activity(L"R");
  root->critical_flag = s_bool(true);
  Select(root);
  // Counts only round rectangles without a fill, which are the frames; the filled ones are box
  // backgrounds.
  const auto frames = [&](bool printing) {
    std::vector<int> widths;
    for (const RecordedPrimitive& p : DrawAll(printing))
      if (p.kind == RecordedPrimitive::Kind::kRoundRect && !p.fill) widths.push_back(p.pen->width);
    return widths;
  };
  // Red ring and blue frame on screen, one thin red frame on paper.
  EXPECT_EQ(frames(false), (std::vector<int>{3, 3}));
  EXPECT_EQ(frames(true), std::vector<int>{1});
}

TEST_F(TraceFixture, ClickHitsBoxesEdgesIncluded) {
  model::ActivityRecord* p = Activity(L"P");
  model::ActivityRecord* root = Activity(L"R");
  Link(p, root);
  Select(root);
  // The click test compares the point with the boxes as they were last placed, so a drawing comes
  // first.
  DrawAll();
  const FloatRect box = trace.GetRoot()->predecessor_children[0]->box;
  // The point is exactly the top left corner of the box, so a test that left out the edges would
  // miss it.
  ASSERT_TRUE(trace.OnLButtonDown(kMouseLeftButton, {box.x, box.y}));
  EXPECT_EQ(trace.GetClickedTraceItem()->activity, p);
  ASSERT_TRUE(trace.OnLButtonDown(kMouseLeftButton, trace.GetRoot()->box.GetCentre()));
  EXPECT_EQ(trace.GetClickedTraceItem(), trace.GetRoot());
  // The point (1, 1) lies in the margin, since boxes start at x 50 and y 15. A miss also clears
  // the item of the previous click.
  EXPECT_FALSE(trace.OnLButtonDown(kMouseLeftButton, {1, 1}));
  EXPECT_EQ(trace.GetClickedTraceItem(), nullptr);
  // Scrolled: the canvas offsets are added to the point.
  trace.GetCanvas().SetOffsets(static_cast<int32_t>(box.x), 0);
  // At x 1 this would miss without the scroll offset; with it the point falls one unit inside the
  // left edge of P.
  EXPECT_TRUE(trace.OnLButtonDown(kMouseLeftButton, {1, box.y + 1}));
  EXPECT_EQ(trace.GetClickedTraceItem()->activity, p);
  // A Rebuild clears the clicked item.
  trace.Rebuild();
  EXPECT_EQ(trace.GetClickedTraceItem(), nullptr);
}

TEST_F(TraceFixture, DeepChainsWithUnboundedLevelsBuildAndDraw) {
  // A chain far deeper than any call stack would take, both ways, with a
  // fan of cross links that a tree search per box would revisit.
  constexpr int kDepth = 30'000;
  std::vector<model::ActivityRecord*> chain;
  // This makes 60,001 activities, with the root in the middle and 30,000 on either side.
  for (int k = 0; k < 2 * kDepth + 1; ++k) chain.push_back(Activity(L"A" + std::to_wstring(k)));
  for (int k = 0; k + 1 < static_cast<int>(chain.size()); ++k) Link(chain[k], chain[k + 1]);
  // The links that skip one activity exist only on the predecessor half. Every two steps then
  // offer two ways, so the number of distinct paths doubles each time and a walk along every path
  // would not finish.
  for (int k = 0; k + 2 < kDepth; k += 2) Link(chain[k], chain[k + 2]);
  // The largest uint32_t is a limit to which nothing can be added: limit + 1 would wrap to 0 and
  // show no neighbours.
  Settings().TraceLogicNumberOfPredecessorsLevel = std::numeric_limits<uint32_t>::max();
  Settings().TraceLogicNumberOfSuccessorsLevel = std::numeric_limits<uint32_t>::max();
  Select(chain[kDepth]);
  // Equal sizes mean that each activity has exactly one box, whatever the number of paths that
  // lead to it.
  EXPECT_EQ(trace.GetItems().size(), chain.size());
  EXPECT_GT(trace.GetContentWidth(), 0);
  RecordingSurface surface;
  {
    ViewCanvas::Pass pass(trace.GetCanvas(), surface);
    // Only an area of 1200 by 800 is asked for here, not the whole content as in DrawAll.
    trace.Draw({0, 0, 1200, 800});
  }
  EXPECT_FALSE(surface.Primitives().empty());
}

}  // namespace
}  // namespace primavera::view
