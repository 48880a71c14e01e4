// The Gantt chart in progress update: the colours of changed rows over the
// selection, the progress-update bar drawn from a change's dates, its place
// as a relationship-line end on an added activity, and the lines of
// relationships deleted again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "views/charts/gantt_fixture.h"
#include "views/tables/activity_updates.h"

namespace primavera::view {
namespace {

using chart_test::ChartFixture;
using chart_test::Day;
using chart_test::StatusBars;
using platform::draw::RecordedPrimitive;
using platform::draw::RecordingSurface;
using Kind = RecordedPrimitive::Kind;

// The tests file a change's dates under these field numbers, while the fixture's settings name the
// same fields as target_start_date and target_end_date. The bar appears only when a setting's name
// resolves to the number stored here, so numbers and names must be changed together.
constexpr int32_t kPlannedStart = 77, kPlannedFinish = 76;
// The bar is picked out of the recording by its fill colour alone, so nothing else these charts
// fill may share this colour.
const RgbaColour kUpdateBar = MakeColour(255, 128, 255);

// Keeps edited and saved values in separate maps. A field without an entry gives a null pointer,
// which is not the same as an entry holding false: the deletion mark relies on that difference. A
// mark alone already counts as an edited or saved value, because it lies in the same maps.
class FakeChange final : public AssignmentChange {
 public:
  // The map keeps ownership of the value. The pointer is good until the entry is replaced or
  // erased.
  const s_val* GetEditedValue(int32_t field) const override { return Find(edited, field); }
  const s_val* GetSavedValue(int32_t field) const override { return Find(saved, field); }
  bool HasEditedValues() const override { return !edited.empty(); }
  bool HasSavedValues() const override { return !saved.empty(); }
  std::map<int32_t, value_ptr> edited, saved;

 private:
  // Looks up with find, since operator[] would add an entry and make HasEditedValues or
  // HasSavedValues true merely by asking.
  static const s_val* Find(const std::map<int32_t, value_ptr>& values, int32_t field) {
    const auto it = values.find(field);
    return it == values.end() ? nullptr : it->second.get();
  }
};

// Plain public data stands behind the interface, so a test can switch the mode, the highlight or a
// deletion between two draws of the same chart without building it again.
class FakeUpdates final : public ActivityUpdates {
 public:
  bool IsUpdateMode() const override { return mode; }
  bool HidesUpdates() const override { return false; }
  bool IsChangeFilterOn() const override { return false; }
  bool IsHighlightOn() const override { return highlight; }
  // Matches by the address of the activity, not its code. An activity never given a change yields
  // null, and asking does not create one.
  const AssignmentChange* FindActivityChange(const model::ActivityRecord& activity) const override {
    const auto it = changes.find(&activity);
    return it == changes.end() ? nullptr : &it->second;
  }
  bool IsActivityFieldEditable(const model::ActivityRecord&, int32_t) const override { return false; }
  // Answers for any relationship in the set, whether added in the update or part of the schedule.
  // Telling these two apart is left to the chart, which the last two tests check.
  bool IsRelationshipDeleted(const model::RelationshipRecord& relationship) const override {
    return deleted.count(&relationship) != 0;
  }
  bool mode = true, highlight = false;
  // A map's elements stay where they are when others are added, so the reference ChangeOf returns
  // remains usable until its own entry is cleared.
  std::map<const model::ActivityRecord*, FakeChange> changes;
  std::set<const model::RelationshipRecord*> deleted;
};

// Keeps the order of drawing and compares the whole colour, so a shade one step off is not found.
std::vector<RecordedPrimitive> Fills(const std::vector<RecordedPrimitive>& all, RgbaColour colour) {
  std::vector<RecordedPrimitive> out;
  for (const auto& p : all)
    if (p.kind == Kind::kFillRect && p.fill == colour) out.push_back(p);
  return out;
}

// Relationship lines have bends and thus more than two points. The straight data-date line shares
// the selection blue with added relationships and must not be counted with them.
size_t LinesOf(const std::vector<RecordedPrimitive>& all, RgbaColour colour) {
  return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&](const RecordedPrimitive& p) {
    return p.kind == Kind::kPolyline && p.pen && p.pen->colour == colour && p.points.size() > 2;
  }));
}

class GanttUpdateTest : public ::testing::Test, public ChartFixture {
 protected:
  // The status bars are in the layout before this body runs, so the bar added below stands behind
  // them at index 2, where a later test fetches it.
  GanttUpdateTest() : bars_(*layout->GetGanttBars()) {
    Settings().timescale_ExtraCells = 1;
    Settings().ProgressUpdateStart = L"target_start_date";
    Settings().ProgressUpdateFinish = L"target_end_date";
    Timescale().base_cell_width = 70;
    // The progress-update bar a layout gets when it has none.
    GanttBar* bar = layout->GetGanttBars()->AddBar(L"Progress Update Bar", 1, 1, true, false, false, 1);
    bar->isPU_bar = true;
    bar->middle_shape = GanttBarShape::Create(1, kUpdateBar, ColourBlack());
    gantt.SetUpdates(&updates_);
  }

  // The remaining bar is drawn from restart_date and reend_date, so both must repeat the planned
  // dates for a not started activity to show a strip.
  model::ActivityRecord* Waiting(const std::wstring& code, const s_date& start, const s_date& finish) {
    model::ActivityRecord* a = Activity(code, start, finish);
    a->status_code = s_activity_status(std::string_view("TK_NotStart"));
    a->restart_date = start;
    a->reend_date = finish;
    return a;
  }
  // Creates an empty change on first use, so calling it is enough to make the activity one that
  // has a change.
  FakeChange& ChangeOf(const model::ActivityRecord* activity) { return updates_.changes[activity]; }
  // Stores a clone, so callers may pass temporaries. An earlier value of the field is replaced.
  static void Put(std::map<int32_t, value_ptr>& values, int32_t field, const s_val& value) {
    values[field] = value_ptr(value.clone());
  }
  // The clip reaches 100 pixels past the content on both axes, so nothing is left out for lying
  // outside it. The inner block ends the pass before the recording is read.
  std::vector<RecordedPrimitive> DrawAll() {
    RecordingSurface surface;
    {
      ViewCanvas::Pass pass(gantt.GetCanvas(), surface);
      gantt.Draw({0, 0, gantt.GetContentWidth() + 100, gantt.GetContentHeight() + 100});
    }
    return surface.Primitives();
  }

  StatusBars bars_;
  FakeUpdates updates_;
};

// The table fixes the precedence: added comes before deleted, deleted before edited, edited before
// saved. Cream and pink show with the highlight off, the edited and saved colours need it on.
TEST_F(GanttUpdateTest, ChangedRowsTakeTheirColourOverTheSelection) {
  struct Case {
    const char* what;
    bool added, edited, saved, highlight;
    // An empty optional stores no mark at all. False stores an explicit mark that overrides a
    // saved true one, as in the restored case, which gets no colour although it has edited and
    // saved values and the highlight is on.
    std::optional<bool> edited_mark, saved_mark;
    std::optional<RgbaColour> colour;
  };
  const Case cases[] = {
      {"added", true, true, false, false, {}, {}, ColourCream()},
      {"added and deleted", true, false, false, false, true, {}, ColourCream()},
      {"deleted", false, true, false, false, true, {}, ColourPalePink()},
      {"deleted when saved", false, false, true, false, {}, true, ColourPalePink()},
      {"restored over a saved deletion", false, true, true, true, false, true, std::nullopt},
      {"edited, highlight off", false, true, false, false, {}, {}, std::nullopt},
      {"edited", false, true, true, true, {}, {}, ColourIceBlue()},
      {"saved only", false, false, true, true, {}, {}, ColourPaleGreen()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Changes and rows of the case before are dropped, so row 0 is this case's activity.
    updates_.changes.clear();
    partner.root->children.clear();
    model::ActivityRecord* a = Waiting(L"A", Day(2024, 3, 4), Day(2024, 3, 8));
    a->added_in_progress_update = c.added;
    FakeChange& change = ChangeOf(a);
    if (c.edited) Put(change.edited, 133, s_string(L"new name"));
    if (c.saved) Put(change.saved, 133, s_string(L"old name"));
    if (c.edited_mark) Put(change.edited, kDeleteRowField, s_bool(*c.edited_mark));
    if (c.saved_mark) Put(change.saved, kDeleteRowField, s_bool(*c.saved_mark));
    updates_.highlight = c.highlight;
    partner.AddActivity(a);
    Build();
    partner.GetVisibleRows()->GetRow(0)->selected = true;
    const auto drawn = DrawAll();
    for (RgbaColour mark : {ColourCream(), ColourPalePink(), ColourIceBlue(), ColourPaleGreen()}) {
      const auto fills = Fills(drawn, mark);
      if (c.colour && *c.colour == mark) {
        ASSERT_EQ(fills.size(), 1u);
        // One pixel right of the selection's left edge, which stays blue.
        EXPECT_EQ(fills[0].rect.left, 1);
        EXPECT_EQ(fills[0].rect.top, 36);
      } else {
        EXPECT_TRUE(fills.empty());
      }
    }
    // The mark is laid over the selection and does not replace it, so both fills are in the
    // recording.
    const auto selection = Fills(drawn, ColourSelectionBlue());
    ASSERT_EQ(selection.size(), 1u);
    EXPECT_EQ(selection[0].rect.left, 0);
    // Outside the mode nothing is marked.
    updates_.mode = false;
    const auto outside = DrawAll();
    updates_.mode = true;
    for (RgbaColour mark : {ColourCream(), ColourPalePink(), ColourIceBlue(), ColourPaleGreen()})
      EXPECT_TRUE(Fills(outside, mark).empty());
  }
}

// Each date is looked up by itself, the edited value first and then the saved one, so one bar can
// mix both sources.
TEST_F(GanttUpdateTest, TheProgressUpdateBarRunsBetweenTheChangesDates) {
  model::ActivityRecord* a = Waiting(L"A", Day(2024, 3, 4), Day(2024, 3, 8));
  partner.AddActivity(a);
  Build();
  // No change: the bar has no fields of its own and draws nothing.
  EXPECT_TRUE(Fills(DrawAll(), kUpdateBar).empty());

  FakeChange& change = ChangeOf(a);
  Put(change.saved, kPlannedStart, s_date(Day(2024, 3, 5)));
  Put(change.saved, kPlannedFinish, s_date(Day(2024, 3, 7)));
  Put(change.edited, kPlannedFinish, s_date(Day(2024, 3, 14)));
  auto bars = Fills(DrawAll(), kUpdateBar);
  ASSERT_EQ(bars.size(), 1u);
  // The saved start, the edited finish.
  EXPECT_EQ(bars[0].rect.left, static_cast<int>(std::trunc(gantt.DateToX(Day(2024, 3, 5)))));
  // From 5 to 14 March are nine days, about 90 pixels at 70 a week. The right edge may be off by
  // one pixel from rounding.
  EXPECT_NEAR(bars[0].rect.right, std::trunc(gantt.DateToX(Day(2024, 3, 14))), 1);

  // Without one of the two dates, or with a setting naming no field, or
  // outside the mode: no bar.
  change.saved.erase(kPlannedStart);
  EXPECT_TRUE(Fills(DrawAll(), kUpdateBar).empty());
  Put(change.saved, kPlannedStart, s_date(Day(2024, 3, 5)));
  // The setting is read at each draw, so no rebuild is needed for it to take effect.
  Settings().ProgressUpdateFinish = L"no such field";
  EXPECT_TRUE(Fills(DrawAll(), kUpdateBar).empty());
  Settings().ProgressUpdateFinish = L"target_end_date";
  updates_.mode = false;
  EXPECT_TRUE(Fills(DrawAll(), kUpdateBar).empty());
  updates_.mode = true;
  // Shows that the empty results above came from the switches and that the change itself is still
  // whole.
  EXPECT_EQ(Fills(DrawAll(), kUpdateBar).size(), 1u);
}

TEST_F(GanttUpdateTest, AnAddedActivityEndsItsLinesAtItsProgressUpdateBar) {
  model::ActivityRecord* a = Waiting(L"A", Day(2024, 3, 4), Day(2024, 3, 8));
  // Added in progress update: no dates of its own that a status bar shows.
  model::ActivityRecord* added = Activity(L"NEW", s_date(), s_date());
  added->added_in_progress_update = true;
  FakeChange& change = ChangeOf(added);
  Put(change.edited, kPlannedStart, s_date(Day(2024, 3, 11)));
  Put(change.edited, kPlannedFinish, s_date(Day(2024, 3, 15)));
  partner.AddActivity(a);
  partner.AddActivity(added);
  Build();
  // Linked after Build: the chart looks up relationships while it draws.
  model::RelationshipRecord* r = chart_test::Link(document, a, added, model::RelationshipRecord::kFinishToStart);
  r->added_in_update = true;
  layout->GetGanttBars()->GetBar(2)->row_position = 2;

  auto drawn = DrawAll();
  ASSERT_EQ(Fills(drawn, kUpdateBar).size(), 1u);
  std::vector<RecordedPrimitive> lines;
  for (const auto& p : drawn)
    if (p.kind == Kind::kPolyline && p.pen && p.pen->colour == ColourSelectionBlue() && p.points.size() > 2)
      lines.push_back(p);
  // A link between two rows in view is recorded twice.
  ASSERT_EQ(lines.size(), 2u);
  // From A's finish to the added activity's start, in the middle of its row
  // where its bar stands (8 pixels down).
  EXPECT_EQ(lines[0].points.front().x, static_cast<int>(std::trunc(gantt.DateToX(Day(2024, 3, 8)))));
  EXPECT_EQ(lines[0].points.back().x, static_cast<int>(std::trunc(gantt.DateToX(Day(2024, 3, 11)))));
  // Header 36, first row 18, the bar's shift 8 and half a row 9 make 71.
  EXPECT_EQ(lines[0].points.back().y, 36 + 18 + 8 + 9);

  // Deleted again, the added relationship is gone from the chart.
  updates_.deleted.insert(r);
  EXPECT_EQ(LinesOf(DrawAll(), ColourSelectionBlue()), 0u);
}

// The relationship is not flagged as added in the update, so the same deletion mark that removed
// the line in the test before must leave this one standing.
TEST_F(GanttUpdateTest, ADeletionMarkOnOneOfTheSchedulesRelationshipsLeavesItsLine) {
  model::ActivityRecord* a = Waiting(L"A", Day(2024, 3, 4), Day(2024, 3, 8));
  model::ActivityRecord* b = Waiting(L"B", Day(2024, 3, 11), Day(2024, 3, 15));
  partner.AddActivity(a);
  partner.AddActivity(b);
  Build();
  model::RelationshipRecord* r = chart_test::Link(document, a, b, model::RelationshipRecord::kFinishToStart);
  updates_.deleted.insert(r);
  EXPECT_EQ(LinesOf(DrawAll(), ColourGrey50()), 2u);
}

}  // namespace
}  // namespace primavera::view
