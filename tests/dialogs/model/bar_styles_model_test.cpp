// The bar styles dialog's model: new bars, their timescale and fields, the
// filter texts, shapes and colours, labels, the progress-update bar, that
// the layout changes only at Apply except for the default bars, and the
// filters the working bars hold.

#include <gtest/gtest.h>

#include "dialog_session.h"
#include "dialogs/model/bar_styles_model.h"
#include "support/samples.h"
#include "values/translator.h"
#include "viewmodel/filters.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/layout.h"

namespace primavera::dialogs {
namespace {

using testing::DialogSession;
using view::GanttBar;
using Part = BarStylesModel::Part;

// Every numbered string reads "#" and its id.
std::wstring IdText(int32_t id) { return L"#" + std::to_wstring(id); }

// Each test opens its own demo schedule and makes its models over that session's context.
// LayoutBars() and the model's BarAt() therefore give two separate views: what the layout holds
// now, and the working bars of the dialog. Most expectations here compare one with the other.
class BarStylesModelTest : public ::testing::Test {
 protected:
  BarStylesModelTest() : session_(testing::DemoSchedule()) {}
  // A fatal failure in SetUp skips the test body, so no test goes on to follow the current
  // layout's pointers in a session that did not load.
  void SetUp() override { ASSERT_TRUE(session_.loaded()); }

  // This is the layout's own list, fetched anew at each call. It needs a current activity layout,
  // and a change made through it goes past any model that is already open.
  view::GanttBarList& LayoutBars() { return *session_.context.GetCurrentActivityLayout()->GetGanttBars(); }
  // IdText stands in for the translated strings, so a text such as "#490" tells which string id
  // the model asked for and does not depend on the language.
  BarStylesModel Model() { return BarStylesModel(&session_.context, IdText); }

  DialogSession session_;
};

TEST_F(BarStylesModelTest, ANewBarFollowsTheSelectedOne) {
  BarStylesModel model = Model();
  ASSERT_GT(model.BarCount(), 1u);
  const size_t before = model.BarCount();
  model.Select(0);
  // The new bar goes in directly below the selection: with row 0 selected it becomes row 1, and
  // the bars from old row 1 onwards move down by one.
  EXPECT_EQ(model.AddBar(), 1);
  ASSERT_EQ(model.BarCount(), before + 1);
  const GanttBar& bar = *model.BarAt(1);
  EXPECT_EQ(bar.name, L"(New Bar)");
  EXPECT_EQ(bar.bar_timescale, 3);
  // 85 and 73 are the fields whose titles RowOf shows below as "Start" and "Finish".
  EXPECT_EQ(bar.start_field, 85);
  EXPECT_EQ(bar.end_field, 73);
  EXPECT_EQ(bar.row_position, 1);
  EXPECT_TRUE(bar.visible);
  EXPECT_FALSE(bar.summary || bar.collapsed || bar.isPU_bar);
  EXPECT_TRUE(bar.labels.empty());
  EXPECT_EQ(bar.filters, nullptr);
  ASSERT_NE(bar.middle_shape, nullptr);
  EXPECT_EQ(bar.middle_shape->shape, 1);
  EXPECT_EQ(bar.middle_shape->colour, (RgbaColour{51, 153, 255, 255}));
  EXPECT_EQ(bar.middle_shape->border_colour, (RgbaColour{0, 0, 0, 255}));
  EXPECT_EQ(model.Selected(), 1);
  // The id of a timescale's text is 487 above its number: 3 reads "#490" here, and 15 reads "#502"
  // in the timescale test.
  EXPECT_EQ(model.RowOf(1).timescale, L"#490");
  EXPECT_EQ(model.RowOf(1).start, L"Start");
  EXPECT_EQ(model.RowOf(1).finish, L"Finish");
}

TEST_F(BarStylesModelTest, InAnEmptyListTheNewBarIsRowZero) {
  // The list is emptied before the model is made, so the model begins with no bars and no selected
  // row.
  LayoutBars().Clear();
  BarStylesModel model = Model();
  // -1 means that no row is selected. One below it is row 0, so adding needs no special row for
  // the empty list.
  EXPECT_EQ(model.Selected(), -1);
  EXPECT_EQ(model.AddBar(), 0);
  EXPECT_EQ(model.Selected(), 0);
  EXPECT_EQ(model.BarCount(), 1u);
}

TEST_F(BarStylesModelTest, FilterTextsJoinTheNamesByTheCombineMode) {
  auto a = view::FilterDefinition::Create(L"A");
  auto b = view::FilterDefinition::Create(L"B");
  auto c = view::FilterDefinition::Create(L"C");
  BarStylesModel model = Model();
  // This bar belongs to no model; the filter text is worked out from the bar passed in. It is
  // declared after a, b and c, so it goes away before the filters that its selection points to.
  GanttBar bar;
  EXPECT_EQ(model.GetBarFilterText(bar), L"All Activities");
  // A selection without filters reads the same as no selection at all.
  bar.filters = view::FilterSelection::Create(view::kCombineAll);
  EXPECT_EQ(model.GetBarFilterText(bar), L"All Activities");
  bar.filters->AddFilter(a.get());
  EXPECT_EQ(model.GetBarFilterText(bar), L"A");
  bar.filters->AddFilter(b.get());
  EXPECT_EQ(model.GetBarFilterText(bar), L"A and B");
  bar.filters->AddFilter(c.get());
  // The mode only picks the word before the last name; earlier names are parted by commas. Three
  // names under kCombineAny therefore give "A, B or C".
  bar.filters->combine_mode = view::kCombineAny;
  EXPECT_EQ(model.GetBarFilterText(bar), L"A, B or C");
  // The summary flag wins over the three filters, which are still in the selection.
  bar.summary = true;
  EXPECT_EQ(model.GetBarFilterText(bar), L"Summary");
}

TEST_F(BarStylesModelTest, TimescaleFifteenTakesTheUserDateFieldsAndFourSetsEarlyDates) {
  BarStylesModel model = Model();
  model.Select(0);
  const int row = model.AddBar();
  // An unknown text falls back to 3, the timescale that a new bar has. In the other direction, a
  // number past the last timescale gives an empty text.
  EXPECT_EQ(model.GetTimescaleFromText(L"no such scale"), 3);
  EXPECT_EQ(model.GetTimescaleText(16), L"");
  model.SetTimescaleText(static_cast<size_t>(row), L"#502");
  // The reference stays in use across the setters below, which change the working bar in place and
  // do not replace it.
  const GanttBar& bar = *model.BarAt(row);
  EXPECT_EQ(bar.bar_timescale, 15);
  // The demo has one start-date field of its own and no finish-date one.
  EXPECT_EQ(model.RowOf(static_cast<size_t>(row)).start, L"Inspection Date");
  EXPECT_EQ(bar.start_field_name, L"user_field_6104");
  // With no finish-date field to offer, the end field becomes 1 and its cell stays blank. A title
  // that matches no field, as tried below, leads to the same 1.
  EXPECT_EQ(bar.end_field, 1);
  EXPECT_EQ(model.RowOf(static_cast<size_t>(row)).finish, L"");
  EXPECT_TRUE(model.RowOf(static_cast<size_t>(row)).fields_editable);
  EXPECT_EQ(model.RowOf(static_cast<size_t>(row)).start_choices, std::vector<std::wstring>{L"Inspection Date"});
  model.SetStartFieldTitle(static_cast<size_t>(row), L"not a field");
  EXPECT_EQ(bar.start_field, 1);

  // This timescale brings its own pair of date fields, replaces whatever the row had before, and
  // locks both field cells.
  model.SetTimescaleText(static_cast<size_t>(row), L"#491");
  EXPECT_EQ(bar.start_field, 69);
  EXPECT_EQ(bar.end_field, 68);
  EXPECT_EQ(model.RowOf(static_cast<size_t>(row)).start, L"Early Start");
  EXPECT_EQ(model.RowOf(static_cast<size_t>(row)).finish, L"Early Finish");
  EXPECT_FALSE(model.RowOf(static_cast<size_t>(row)).fields_editable);
}

TEST_F(BarStylesModelTest, RowPositionsAreClampedAsEntered) {
  BarStylesModel model = Model();
  model.Select(0);
  // Positions run from 1 to 3. "0", "-2" and the empty text end at 1, while "7" ends at 3. The
  // eleven-digit text does not fit in 32 bits and must still end at 3, not wrap round to some
  // other row.
  const struct {
    const wchar_t* text;
    int32_t position;
  } cases[] = {{L"2", 2}, {L"0", 1}, {L"", 1}, {L"7", 3}, {L"3x", 3}, {L"99999999999", 3}, {L"-2", 1}};
  for (const auto& c : cases) {
    // The returned position and the stored one have to agree, so that a caller can show the result
    // without asking the bar again.
    EXPECT_EQ(model.SetRowPositionText(c.text), c.position) << c.text;
    EXPECT_EQ(model.BarAt(0)->row_position, c.position) << c.text;
  }
}

TEST_F(BarStylesModelTest, DeletingTheLastRowSelectsTheNewLastAndMovesStopAtTheEnds) {
  BarStylesModel model = Model();
  const int last = static_cast<int>(model.BarCount()) - 1;
  model.Select(last);
  // With three bars, last is 2: the new bar becomes row 3, moving it down leaves it at 3, and
  // deleting it returns 2, the new last row, with three bars left.
  EXPECT_EQ(model.AddBar(), last + 1);
  EXPECT_EQ(model.MoveBarDown(), last + 1);
  EXPECT_EQ(model.DeleteBar(), last);
  EXPECT_EQ(static_cast<int>(model.BarCount()), last + 1);
  model.Select(0);
  EXPECT_EQ(model.MoveBarUp(), 0);
  // The names are copied because the bars change places below; afterwards they show which bar
  // stands in which row.
  const std::wstring first = model.BarAt(0)->name;
  const std::wstring second = model.BarAt(1)->name;
  // The returned row is the bar's new one, so the selection travels with the bar that was moved.
  EXPECT_EQ(model.MoveBarDown(), 1);
  EXPECT_EQ(model.BarAt(0)->name, second);
  EXPECT_EQ(model.BarAt(1)->name, first);
}

TEST_F(BarStylesModelTest, TheProgressUpdateBarStaysWhatItIs) {
  BarStylesModel model = Model();
  model.Select(0);
  const int row = model.AddBar();
  GanttBar& bar = *model.BarAt(row);
  // The flag is set directly on the working bar, which BarAt hands out for writing. This turns an
  // ordinary new bar into the progress-update bar for the checks below.
  bar.isPU_bar = true;
  bar.name = L"Progress";
  // A refused deletion returns the row unchanged. The bar reference is used after this call, which
  // holds only because the bar is still there.
  EXPECT_EQ(model.DeleteBar(), row);
  EXPECT_FALSE(model.SetSummary(true));
  EXPECT_FALSE(bar.summary);
  // Collapsed is the one setting tried here that this bar still accepts; summary and the name are
  // refused.
  model.SetCollapsed(true);
  EXPECT_TRUE(bar.collapsed);
  model.SetName(static_cast<size_t>(row), L"Other");
  EXPECT_EQ(bar.name, L"Progress");
  EXPECT_FALSE(model.OpensFilterDialog(static_cast<size_t>(row)));
  const BarStylesModel::BarRow cells = model.RowOf(static_cast<size_t>(row));
  EXPECT_FALSE(cells.name_editable || cells.timescale_editable || cells.fields_editable);
}

TEST_F(BarStylesModelTest, ColoursAndShapesMakeTheMissingShape) {
  BarStylesModel model = Model();
  model.Select(0);
  const int row = model.AddBar();
  GanttBar& bar = *model.BarAt(row);
  // A shape kind chosen before any colour: white.
  EXPECT_EQ(model.ShapePosition(Part::kStartPart), 0);
  // A missing shape reads as position 0, and choosing a position creates the shape. For the start
  // part position 3 is also kind 3, but the two numbers part ways further down the list.
  model.SetShapePosition(Part::kStartPart, 3);
  ASSERT_NE(bar.start_shape, nullptr);
  EXPECT_EQ(bar.start_shape->shape, 3);
  EXPECT_EQ(bar.start_shape->colour, (RgbaColour{255, 255, 255, 255}));
  EXPECT_EQ(model.ShapePosition(Part::kStartPart), 3);
  // A colour for a missing shape: the kind of the combo's position 0.
  model.SetColour(Part::kEndPart, RgbaColour{10, 20, 30, 7});
  ASSERT_NE(bar.end_shape, nullptr);
  EXPECT_EQ(bar.end_shape->shape, 0);
  // The alpha of 7 is not kept: a shape's colour is stored fully opaque.
  EXPECT_EQ(bar.end_shape->colour, (RgbaColour{10, 20, 30, 255}));
  model.SetShapePosition(Part::kEndPart, 5);
  // The combo position is not the shape kind: position 5 stands for kind 10 at the end part. The
  // shape exists by now, so it changes its kind and keeps its colour.
  EXPECT_EQ(bar.end_shape->shape, 10);
  EXPECT_EQ(bar.end_shape->colour, (RgbaColour{10, 20, 30, 255}));
  // The middle combo's own order; positions outside it are kind 0.
  model.SetShapePosition(Part::kMiddlePart, 1);
  EXPECT_EQ(bar.middle_shape->shape, 3);
  model.SetShapePosition(Part::kMiddlePart, 40);
  EXPECT_EQ(bar.middle_shape->shape, 0);
  // Position 12 happens to be kind 12, yet position 9 is kind 15, so a position must go through
  // KindAt before it is stored as a kind.
  EXPECT_EQ(BarStylesModel::KindAt(Part::kStartPart, 12), 12);
  EXPECT_EQ(BarStylesModel::KindAt(Part::kStartPart, 9), 15);
}

TEST_F(BarStylesModelTest, LabelsWithoutAFieldAreNotStored) {
  BarStylesModel model = Model();
  model.Select(0);
  const int row = model.AddBar();
  EXPECT_TRUE(model.LabelRows().empty());
  // The row exists only in the dialog at first. It shows the default position "#399", but the bar
  // gets no label until the row has a field.
  EXPECT_EQ(model.AddLabelRow(-1), 0);
  EXPECT_EQ(model.LabelRows()[0].position, L"#399");
  EXPECT_TRUE(model.BarAt(row)->labels.empty());
  model.SetLabelRow(0, L"#399", L"");
  EXPECT_TRUE(model.BarAt(row)->labels.empty());
  model.SetLabelRow(0, L"#398", L"Activity Name");
  EXPECT_EQ(model.AddLabelRow(0), 1);
  // A position text that is not known is stored as 1, while "#398" above is stored as 0.
  model.SetLabelRow(1, L"anything", L"Activity ID");
  ASSERT_EQ(model.BarAt(row)->labels.size(), 2u);
  EXPECT_EQ(model.BarAt(row)->labels[0]->position, 0);
  EXPECT_EQ(model.BarAt(row)->labels[1]->position, 1);
  EXPECT_EQ(model.GetLabelPositionText(2), L"");
  // Back on the bar, the rows read its labels again.
  model.Select(0);
  // Choosing another bar and coming back rebuilds the rows from the stored labels, so only rows
  // with a field can return.
  model.Select(row);
  ASSERT_EQ(model.LabelRows().size(), 2u);
  EXPECT_EQ(model.LabelRows()[0].field, L"Activity Name");
  // The result is the row to select next: 0 after row 1 is deleted, and -1 once no row is left.
  EXPECT_EQ(model.DeleteLabelRow(1), 0);
  EXPECT_EQ(model.DeleteLabelRow(0), -1);
  EXPECT_TRUE(model.BarAt(row)->labels.empty());
  const auto titles = model.LabelFieldTitles();
  ASSERT_FALSE(titles.empty());
  // The blank title comes first and is the choice for a label without a field. It also fits the
  // sorted order, since an empty string sorts before every other.
  EXPECT_EQ(titles.front(), L"");
  EXPECT_TRUE(std::is_sorted(titles.begin(), titles.end()));
}

TEST_F(BarStylesModelTest, DefaultBarsReachTheLayoutAtOnceAndEverythingElseAtApply) {
  // The default bars are a second list of the same layout, apart from the bars that LayoutBars()
  // returns.
  view::GanttBarList& defaults = *session_.context.GetCurrentActivityLayout()->GetDefaultGanttBars();
  defaults.Clear();
  {
    // No default bars: the layout keeps its own.
    const size_t own = LayoutBars().GetBarCount();
    BarStylesModel model = Model();
    model.UseDefaultBars();
    EXPECT_FALSE(model.LayoutChanged());
    EXPECT_EQ(model.BarCount(), own);
    EXPECT_EQ(LayoutBars().GetBarCount(), own);
  }
  // The copy is renamed so that it can be told apart from the layout's own bar that it came from.
  defaults.AddBarCopy(*LayoutBars().GetBar(1));
  defaults.GetBar(0)->name = L"The default";
  const size_t before = LayoutBars().GetBarCount();
  // With more than one bar of its own, the layout visibly shrinks when the single default bar
  // replaces its list.
  ASSERT_GT(before, 1u);
  const std::wstring first = LayoutBars().GetBar(0)->name;
  {
    BarStylesModel model = Model();
    model.Select(0);
    model.AddBar();
    model.SetName(0, L"Renamed");
    model.Apply();
    // This edit comes after Apply and reaches only the working bars. It is lost when the model
    // goes out of scope at the end of the block.
    model.SetName(0, L"Again");
  }
  // Dropped without Apply: the layout has the bars of the last Apply.
  EXPECT_EQ(LayoutBars().GetBarCount(), before + 1);
  EXPECT_EQ(LayoutBars().GetBar(0)->name, L"Renamed");
  {
    BarStylesModel model = Model();
    EXPECT_FALSE(model.LayoutChanged());
    // The button replaces the working bars and writes to the layout in the same step, without
    // waiting for Apply. LayoutChanged tells the caller that this has happened.
    model.UseDefaultBars();
    EXPECT_TRUE(model.LayoutChanged());
    ASSERT_EQ(model.BarCount(), 1u);
    model.AddBar();
    model.SetName(0, L"Not kept");
  }
  // The default bars stay, the edits after them do not.
  ASSERT_EQ(LayoutBars().GetBarCount(), 1u);
  EXPECT_EQ(LayoutBars().GetBar(0)->name, L"The default");
  EXPECT_NE(LayoutBars().GetBar(0), defaults.GetBar(0)) << "the layout holds a copy";

  BarStylesModel model = Model();
  model.Select(0);
  model.AddBar();
  model.Apply();
  ASSERT_EQ(LayoutBars().GetBarCount(), 2u);
  EXPECT_EQ(LayoutBars().GetBar(1)->name, L"(New Bar)");
  // The layout holds copies, not the working bars.
  EXPECT_NE(LayoutBars().GetBar(1), model.BarAt(1));
  // Apply wrote two bars to the layout, and the default list still has its one bar.
  EXPECT_EQ(defaults.GetBarCount(), 1u);
}

TEST_F(BarStylesModelTest, TheWorkingBarsHoldTheirFiltersAndTheDefaultsLetADeletedOneGo) {
  session_.context.activity_filters.push_back(view::FilterDefinition::Create(L"Mine"));
  // The context's list owns the filter. This plain pointer serves as its identity and must not be
  // followed once DeleteActivityFilter has run.
  view::FilterDefinition* mine = session_.context.activity_filters.back().get();
  BarStylesModel model = Model();
  EXPECT_FALSE(model.HoldsFilter(mine));
  // A summary bar shows "Summary" whatever it filters by, so the flag is cleared to let the filter
  // name reach the cell.
  model.BarAt(0)->summary = false;
  model.BarAt(0)->filters = view::FilterSelection::Create(view::kCombineAll);
  model.BarAt(0)->filters->AddFilter(mine);
  EXPECT_TRUE(model.HoldsFilter(mine));
  EXPECT_EQ(model.RowOf(0).filter, L"Mine");

  // A default bar with the filter, which is then deleted: the default bar
  // lets go of it, so the button copies no freed filter into the layout.
  view::GanttBarList& defaults = *session_.context.GetCurrentActivityLayout()->GetDefaultGanttBars();
  defaults.Clear();
  defaults.AddBarCopy(*LayoutBars().GetBar(0));
  defaults.GetBar(0)->summary = false;
  defaults.GetBar(0)->filters = view::FilterSelection::Create(view::kCombineAll);
  defaults.GetBar(0)->filters->AddFilter(mine);
  // The working bar drops its selection before the filter is deleted, so that it does not keep
  // pointing to the filter.
  model.BarAt(0)->filters.reset();
  session_.context.DeleteActivityFilter(mine);
  // The selection object itself remains and is merely empty, which reads as all activities in the
  // row below.
  EXPECT_TRUE(defaults.GetBar(0)->filters->filters.empty());
  model.UseDefaultBars();
  EXPECT_EQ(model.RowOf(0).filter, GetText(3134));
}

TEST_F(BarStylesModelTest, ABarWithAnUnusableFilterCannotBeShown) {
  auto broken = view::FilterDefinition::Create(L"Broken");
  // The filter is declared before the model and so outlives the working bar that points to it.
  broken->usable = false;
  BarStylesModel model = Model();
  model.Select(0);
  const int row = model.AddBar();
  GanttBar& bar = *model.BarAt(row);
  bar.visible = false;
  bar.filters = view::FilterSelection::Create(view::kCombineAll);
  bar.filters->AddFilter(broken.get());
  // The result is a message id, with 0 for no message. Showing the bar is refused and leaves it
  // hidden, while hiding it works whatever its filter is like.
  EXPECT_EQ(model.SetVisible(static_cast<size_t>(row), true), kMsgBarFilterNotUsable);
  EXPECT_FALSE(bar.visible);
  EXPECT_EQ(model.SetVisible(static_cast<size_t>(row), false), 0);
}

TEST(BarStylesModelWithoutContext, ShowsNothingAndWritesNothing) {
  // Without a context there is no layout to read or write. The model starts with no bars, and both
  // UseDefaultBars and Apply have to return without touching anything.
  BarStylesModel model(nullptr, IdText);
  EXPECT_FALSE(model.HasDocument());
  EXPECT_EQ(model.BarCount(), 0u);
  model.UseDefaultBars();
  model.Apply();
  EXPECT_EQ(model.BarCount(), 0u);
}

}  // namespace
}  // namespace primavera::dialogs
