// The linear schedule on small XER files made for each case and on the demo's
// road project: the location axis, which activities draw and with which
// shape, the time axis, and locations that are damaged or far out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "import/xer/document_xer.h"
#include "model/records.h"
#include "platform/draw/recording_surface.h"
#include "settings/app_settings.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "texts/language_step.h"
#include "values/translator.h"
#include "viewmodel/layout_settings.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "views/charts/linear_schedule_view.h"
#include "views/charts/timescale.h"

namespace primavera::view {
namespace {

using platform::draw::RecordedPrimitive;
using platform::draw::RecordingSurface;
using Kind = RecordedPrimitive::Kind;

// One activity of a made file: code, task type, start and end location
// texts as the UDFVALUE rows carry them (empty: no row), shape code.
struct Placed {
  // MakeXer writes the code into task_code and, after "Name ", into task_name, so activity A is
  // called "Name A". The tests fill these fields by position, so reordering them would change what
  // each made file says.
  std::string code;
  std::string type = "TT_Task";
  // Written into the file as they stand, so a test can give negative or huge numbers. An empty
  // text differs from "0": it leaves the activity without that location.
  std::string from, to;
  std::string shape = "Crew";
  // MakeXer repeats this pair for the early, target and remaining dates, so the bar is the same
  // whichever pair is read.
  std::string start = "2026-05-04 08:00", finish = "2026-05-15 17:00";
};

// XER is a tab-separated text: %T opens a table, %F names its fields, %R carries one row in the
// order of those fields, and %E ends the file. Nothing is escaped here, so a tab or line break
// inside a Placed text would shift the fields after it.
std::string MakeXer(const std::vector<Placed>& activities) {
  std::string x = "ERMHDR\t8.2\t2026-05-04\tProject\tu\tUser\tdb\tPM\tUSD\n";
  x += "%T\tPROJECT\n%F\tproj_id\tproj_short_name\tclndr_id\tlast_recalc_date\tplan_start_date\n";
  x += "%R\t1\tLIN\t1\t2026-05-04 08:00\t2026-05-04 08:00\n";
  x += "%T\tCALENDAR\n%F\tclndr_id\tdefault_flag\tclndr_name\tclndr_type\tday_hr_cnt\n%R\t1\tY\tStd\tCA_Base\t8\n";
  x += "%T\tPROJWBS\n%F\twbs_id\tproj_id\tproj_node_flag\twbs_short_name\twbs_name\n%R\t10\t1\tY\tLIN\tLinear\n";
  // Fourteen fields, which the row built below must fill in this order: four ids, type, status,
  // code, name and three pairs of dates. A field added here needs its value there too.
  x += "%T\tTASK\n%F\ttask_id\tproj_id\twbs_id\tclndr_id\ttask_type\tstatus_code\ttask_code\ttask_name\t"
       "early_start_date\tearly_end_date\ttarget_start_date\ttarget_end_date\trestart_date\treend_date\n";
  for (size_t k = 0; k < activities.size(); ++k) {
    const Placed& a = activities[k];
    x += "%R\t" + std::to_string(100 + k) + "\t1\t10\t1\t" + a.type + "\tTK_NotStart\t" + a.code + "\tName " + a.code +
         "\t" + a.start + "\t" + a.finish + "\t" + a.start + "\t" + a.finish + "\t" + a.start + "\t" + a.finish + "\n";
  }
  // The ids 1, 2 and 3 tie each UDFVALUE row to its meaning: start location, end location and
  // shape code.
  x += "%T\tUDFTYPE\n%F\tudf_type_id\ttable_name\tudf_type_name\tudf_type_label\tlogical_data_type\n";
  x += "%R\t1\tTASK\tu1\tLINEAR_START_POSITION\tFT_FLOAT_2_DECIMALS\n";
  x += "%R\t2\tTASK\tu2\tLINEAR_END_POSITION\tFT_FLOAT_2_DECIMALS\n";
  x += "%R\t3\tTASK\tu3\tLINEAR_SHAPE_CODE\tFT_TEXT\n";
  x += "%T\tUDFVALUE\n%F\tudf_type_id\tfk_id\tproj_id\tudf_number\tudf_text\n";
  for (size_t k = 0; k < activities.size(); ++k) {
    const Placed& a = activities[k];
    // The same 100 + k as the activity's task_id above; the two loops must number alike, or the
    // values land on other activities.
    const std::string id = std::to_string(100 + k);
    // Locations fill udf_number and leave udf_text empty; the shape code does the reverse, hence
    // its two tabs in a row.
    if (!a.from.empty()) x += "%R\t1\t" + id + "\t1\t" + a.from + "\t\n";
    if (!a.to.empty()) x += "%R\t2\t" + id + "\t1\t" + a.to + "\t\n";
    if (!a.shape.empty()) x += "%R\t3\t" + id + "\t1\t\t" + a.shape + "\n";
  }
  return x + "%E\n";
}

class LinearFixture : public ::testing::Test {
 protected:
  LinearFixture() { primavera::testing::UseEnglishTexts(); }

  // Loads the file and makes the view over a fresh layout; false when the
  // file did not load.
  bool Load(const std::vector<Placed>& activities) {
    document = std::make_unique<document::Document_xer>(nullptr);
    // On failure layout and view stay null, so each test asserts the result before it touches
    // them.
    if (!document->LoadFromBytes(MakeXer(activities))) return false;
    Open();
    return true;
  }
  void Open() {
    // The layout comes first because the view is built on its raw pointer.
    layout = LinearSchedulingLayout::Create(document.get());
    view = std::make_unique<LinearScheduleView>(layout.get(), document.get());
  }
  model::ActivityRecord& ActivityOf(const std::string& code) {
    // The code is widened character by character, which is enough for the plain ASCII codes used
    // here. An unknown code throws, which fails the test with the code's name in the message.
    for (const auto& a : document->task_list)
      if (a->task_code.to_text() == std::wstring(code.begin(), code.end())) return *a;
    throw std::runtime_error("no activity " + code);
  }
  // Returns the layout's own entry, not a copy: a test that changes its type, colour or display
  // sees the change in the next DrawAll, with no Rebuild between.
  LinearCode& Code(const std::wstring& name) {
    LinearCode* code = FindLinearCodeByName(*layout->GetLinearCodes(), name);
    if (code == nullptr) throw std::runtime_error("no code");
    return *code;
  }
  // The default pane is higher than the content of the small cases: ten bands need 930 pixels of
  // the 1200. A test about clipping or scrolling passes its own size.
  std::vector<RecordedPrimitive> DrawAll(float width = 3000, float height = 1200) {
    RecordingSurface surface;
    {
      // The inner block ends the pass before the recorded primitives are read.
      ViewCanvas::Pass pass(view->GetCanvas(), surface);
      view->Draw({0, 0, width, height});
    }
    return surface.Primitives();
  }
  static size_t Count(const std::vector<RecordedPrimitive>& all, Kind kind) {
    return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&](const auto& p) { return p.kind == kind; }));
  }
  static size_t CountFill(const std::vector<RecordedPrimitive>& all, Kind kind, RgbaColour colour) {
    return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&](const auto& p) {
      return p.kind == kind && p.fill && *p.fill == colour;
    }));
  }
  std::vector<std::wstring> Texts(const std::vector<RecordedPrimitive>& all) const {
    std::vector<std::wstring> texts;
    for (const auto& p : all)
      if (p.kind == Kind::kText) texts.push_back(p.text);
    return texts;
  }

  // Members are destroyed from the last to the first: the view goes before the layout and document
  // it points to, and the settings guard goes last.
  settings::ScopedAppSettings settings_guard;
  std::unique_ptr<document::Document_xer> document;
  std::unique_ptr<LinearSchedulingLayout> layout;
  std::unique_ptr<LinearScheduleView> view;
};

TEST_F(LinearFixture, LocationsFromZeroToAThousandMakeTenBandsBelowTheHeader) {
  ASSERT_TRUE(Load({{"A", "TT_Task", "0", "400"}, {"B", "TT_Task", "300", "1000"}}));
  ASSERT_TRUE(document->linear_scheduling);
  EXPECT_EQ(view->GetLocationStep(), 100);
  EXPECT_EQ(view->GetTopLocationValue(), 0);
  EXPECT_EQ(view->GetBottomLocationValue(), 1000);
  EXPECT_FLOAT_EQ(view->LocationToY(0), 30);
  // The header takes 30 pixels and each band of 100 takes 80, so location 100 lies at 110 and
  // location 1000 at 830.
  EXPECT_FLOAT_EQ(view->LocationToY(100), 30 + 80);
  EXPECT_FLOAT_EQ(view->GetContentHeight(), 80 * 11 + 50);
  // The axis labels, each the value at the end of its band.
  std::vector<std::wstring> labels;
  // Texts that begin left of x 30 stand in the location axis; the dates start at 30. There is no
  // label for 0, as each band is labelled with its end value.
  for (const auto& p : DrawAll())
    if (p.kind == Kind::kText && p.rect.left < 30) labels.push_back(p.text);
  EXPECT_EQ(labels, (std::vector<std::wstring>{L"100", L"200", L"300", L"400", L"500", L"600", L"700", L"800",
                                                L"900", L"1000"}));
}

TEST_F(LinearFixture, NegativeSmallestStartRoundsDownToTheStep) {
  ASSERT_TRUE(Load({{"A", "TT_Task", "-130", "200"}, {"B", "TT_Task", "0", "800"}}));
  // With a step of 50, -130 is 2.6 steps below zero and must go down to three, -150. Rounding
  // toward zero would give -100 and leave the activity's start above the axis.
  layout->GetLocationScale()->segment_value = 50;
  view->Rebuild();
  EXPECT_EQ(view->GetTopLocationValue(), -150);
  EXPECT_FLOAT_EQ(view->LocationToY(-150), 30);
}

TEST_F(LinearFixture, OnlyActivitiesWithAShownCodeAreDrawn) {
  ASSERT_TRUE(Load({{"A", "TT_Task", "0", "500", "Paving"},
                    {"B", "TT_Task", "0", "500", "Hidden"},
                    {"C", "TT_Task", "0", "500", "Unknown"}}));
  // A code the legend does not list.
  ClearLinearCodeList(*layout->GetLinearCodes());
  // Builds the list afresh from the activities' codes, so that removing one entry leaves activity
  // C with a shape code that has no entry.
  layout->BuildLinearCodes();
  layout->GetLinearCodes()->erase(std::remove_if(layout->GetLinearCodes()->begin(), layout->GetLinearCodes()->end(),
                                                 [](const auto& c) { return c->name == L"Unknown"; }),
                                  layout->GetLinearCodes()->end());
  // Hidden stays in the list but is switched off, the other way to be left out. Together with the
  // missing entry, this leaves one stroke, that of activity A.
  Code(L"Hidden").display = false;
  EXPECT_EQ(view->FindLinearCode(ActivityOf("C")), nullptr);
  EXPECT_EQ(Count(DrawAll(), Kind::kSmoothStroke), 1u);
}

TEST_F(LinearFixture, ShapesByCodeType) {
  struct Case {
    int32_t type;
    Kind kind;
    size_t count;
  };
  // Line: one stroke; band: a fill and an outline; block: a fill and the name.
  const Case cases[] = {{0, Kind::kSmoothStroke, 1}, {1, Kind::kSmoothFill, 1}, {2, Kind::kFillRect, 1}};
  ASSERT_TRUE(Load({{"A", "TT_Task", "0", "500", "Crew"}}));
  // A colour of its own, so that the shape's fill can be told from the other rectangles of the
  // drawing.
  const RgbaColour colour = MakeColour(10, 20, 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Code(L"Crew").type = c.type;
    Code(L"Crew").main_color = colour;
    const auto drawn = DrawAll();
    // A fill counts only in the code's colour, while a stroke counts in whatever colour it has.
    const size_t shapes = static_cast<size_t>(std::count_if(drawn.begin(), drawn.end(), [&](const auto& p) {
      return p.kind == c.kind && ((p.fill && *p.fill == colour) || p.kind == Kind::kSmoothStroke);
    }));
    EXPECT_EQ(shapes, c.count);
  }
  Code(L"Crew").type = 2;
  const std::vector<std::wstring> texts = Texts(DrawAll());
  EXPECT_EQ(std::count(texts.begin(), texts.end(), L"Name A"), 1);
}

TEST_F(LinearFixture, MilestonesDrawOnlyAsDiamondsAtTheirEnd) {
  // Start and end locations differ on purpose, so the diamond's height shows which of the two was
  // used.
  ASSERT_TRUE(Load({{"S", "TT_Mile", "100", "900", "Check", "2026-05-04 08:00", "2026-05-04 08:00"},
                    {"F", "TT_FinMile", "200", "700", "Check", "2026-05-15 17:00", "2026-05-15 17:00"}}));
  for (int32_t type : {0, 1, 2}) {
    SCOPED_TRACE(type);
    Code(L"Check").type = type;
    const auto drawn = DrawAll();
    EXPECT_EQ(Count(drawn, Kind::kSmoothFill) + Count(drawn, Kind::kSmoothStroke), 0u);
  }
  // Type 3 is the diamond, the one type that gives milestones a smooth shape.
  Code(L"Check").type = 3;
  std::vector<float> centres_y;
  // Points 1 and 3 are opposite corners of the diamond, so the mean of their y is its centre. The
  // centres come in drawing order, S before F.
  for (const auto& p : DrawAll())
    if (p.kind == Kind::kSmoothFill) centres_y.push_back((p.smoothPoints[1].y + p.smoothPoints[3].y) / 2);
  // The start milestone at its start location, the finish milestone at its end.
  ASSERT_EQ(centres_y.size(), 2u);
  EXPECT_FLOAT_EQ(centres_y[0], view->LocationToY(100));
  EXPECT_FLOAT_EQ(centres_y[1], view->LocationToY(700));
}

TEST_F(LinearFixture, CodesFirstMetOnMilestonesAreDiamonds) {
  ASSERT_TRUE(Load({{"S", "TT_Mile", "100", "100", "Check"}, {"A", "TT_Task", "0", "500", "Crew"}}));
  // The type follows the kind of activity that brings the code: a milestone gives 3, a task gives
  // 0, a line.
  EXPECT_EQ(Code(L"Check").type, 3);
  EXPECT_EQ(Code(L"Crew").type, 0);
}

TEST_F(LinearFixture, DamagedOrFarLocationsDrawNothingForTheirActivity) {
  // A is the only sound activity. B has no start row, D ends too far out and E starts too far out;
  // one bad end is enough to drop the whole activity.
  ASSERT_TRUE(Load({{"A", "TT_Task", "0", "500"},
                    {"B", "TT_Task", "", "500"},
                    {"D", "TT_Task", "0", "2000000000"},
                    {"E", "TT_Task", "-2000000000", "300"}}));
  for (const char* code : {"B", "D", "E"}) EXPECT_FALSE(view->StartLocation(ActivityOf(code)) && view->EndLocation(ActivityOf(code))) << code;
  // The far values take no part in the axis either.
  EXPECT_EQ(view->GetTopLocationValue(), 0);
  // 500 comes from the usable values; had D's end counted, the axis would run to two billion.
  EXPECT_EQ(view->GetBottomLocationValue(), 500);
  EXPECT_EQ(Count(DrawAll(), Kind::kSmoothStroke), 1u);
}

TEST_F(LinearFixture, WideRangeWithATinyStepDrawsOnlyTheVisibleBands) {
  ASSERT_TRUE(Load({{"A", "TT_Task", "0", "900000000"}}));
  // One unit a band makes 900 million bands, so drawing must work out the visible ones from the
  // scroll position instead of walking through them all.
  layout->GetLocationScale()->segment_value = 1;
  view->Rebuild();
  // At 80 pixels a band this is about 5,000 bands down, and the pane of 1000 pixels shows some 13
  // of them.
  view->GetCanvas().SetOffsets(0, 400'000);
  const auto drawn = DrawAll(1600, 1000);
  // About a screen's worth of grid lines and labels, not a billion.
  EXPECT_LT(drawn.size(), 200u);
}

TEST_F(LinearFixture, ADocumentWithoutActivitiesHasAnEmptyTimeAxis) {
  ASSERT_TRUE(Load({}));
  EXPECT_TRUE(view->GetMinorUnitDates().empty());
  // Only the location axis is left, 30 pixels wide, with no date cells beside it.
  EXPECT_FLOAT_EQ(view->GetContentWidth(), 30);
  // Location labels consist of digits alone, so any other text would be a date label or an
  // activity's name.
  for (const std::wstring& text : Texts(DrawAll())) EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](wchar_t c) { return std::iswdigit(c) != 0; }));
}

TEST_F(LinearFixture, RebuildWithoutPrimaryDatesKeepsAxesAndCodes) {
  ASSERT_TRUE(Load({{"A", "TT_Task", "0", "500"}}));
  // A copy, not a reference, since Rebuild could refill the view's own list.
  const auto dates = view->GetMinorUnitDates();
  const size_t codes = layout->GetLinearCodes()->size();
  layout->GetDateRange()->show_primary_dates = false;
  // With this flag off, Rebuild must leave the axis alone. Scale 5 would put days in place of
  // months and change the number of cells, so an equal count shows that nothing was rebuilt.
  layout->GetDateRange()->date_scale = 5;
  ClearLinearCodeList(*layout->GetLinearCodes());
  view->Rebuild();
  EXPECT_EQ(view->GetMinorUnitDates().size(), dates.size());
  EXPECT_TRUE(layout->GetLinearCodes()->empty());
  // Shows that there was a code to lose before the list was cleared; otherwise the empty list
  // above would prove nothing.
  EXPECT_EQ(codes, 1u);
}

TEST_F(LinearFixture, EveryDateScaleBuildsAnAxisThatEnds) {
  ASSERT_TRUE(Load({{"A", "TT_Task", "0", "500"}}));
  // Runs past the scales in common use at both ends, so a scale without a case of its own must
  // also give a finite axis.
  for (int32_t scale = 0; scale <= 13; ++scale) {
    SCOPED_TRACE(scale);
    layout->GetDateRange()->date_scale = scale;
    view->Rebuild();
    EXPECT_GE(view->GetMinorUnitDates().size(), 2u);
    EXPECT_LT(view->GetMinorUnitDates().size(), kMaxTimescaleUnits + 2);
  }
}

TEST_F(LinearFixture, TimeAxisSpansTheActivitiesWithFiveCellsEachSide) {
  ASSERT_TRUE(Load({{"A", "TT_Task", "0", "500", "Crew", "2026-05-04 08:00", "2026-07-31 17:00"}}));
  // Month under year: five months before May and after July.
  const auto& minor = view->GetMinorUnitDates();
  ASSERT_FALSE(minor.empty());
  // Five months back from May 2026 is December 2025, so the axis also has to cross the year
  // correctly.
  EXPECT_EQ(minor.front().get_month(), 12);
  EXPECT_EQ(minor.front().get_year(), 2025);
  EXPECT_FLOAT_EQ(view->GetContentWidth(), 50 * static_cast<float>(minor.size()) + 30);
  EXPECT_FLOAT_EQ(view->DateToX(minor.front()), 30);
  EXPECT_FLOAT_EQ(layout->GetDateRange()->cell_width, 50);
  EXPECT_FLOAT_EQ(layout->GetLocationScale()->cell_width, 80);
}

// A week wider than the pane, its middle scrolled past the location axis,
// and the day the axis cuts are still named right of the axis.
TEST_F(LinearFixture, UnitsCutByTheLocationAxisAreNamedRightOfIt) {
  ASSERT_TRUE(Load({{"A", "TT_Task", "0", "500", "Crew", "2026-05-04 08:00", "2026-07-31 17:00"}}));
  // Scale 5 sets days under weeks. At 300 pixels a day, a week is 2100 wide, more than twice the
  // pane of 1000.
  layout->GetDateRange()->date_scale = 5;
  view->Rebuild();
  layout->GetDateRange()->cell_width = 300;
  const auto& majors = view->GetMajorUnitDates();
  ASSERT_GE(majors.size(), 3u);
  // The second of at least three weeks, so it has neighbours on both sides.
  const s_date week = majors[1];
  const s_date day(week.seconds + 4 * 86'400);
  // Half of the week's fifth day is scrolled away. The week then begins at x -1350 and ends at
  // 750, the day runs from -150 to 150, and the axis covers up to 30. That leaves 120 pixels for
  // the day's label and 720 for the week's.
  const auto scroll = static_cast<int32_t>(view->DateToX(week)) + 4 * 300 + 150;
  view->GetCanvas().SetOffsets(scroll, 0);
  const auto drawn = DrawAll(1000, 600);
  view->GetCanvas().SetOffsets(0, 0);
  for (const auto& [date, minor] : {std::pair{week, false}, std::pair{day, true}}) {
    const std::wstring text = FormatTimescaleLabel(document.get(), date, 5, minor);
    // The label must be laid out as one uncut line between the axis and the pane's right edge; a
    // text that is recorded but begins under the axis does not count.
    const bool named = std::any_of(drawn.begin(), drawn.end(), [&](const RecordedPrimitive& p) {
      return p.kind == Kind::kText && p.text == text && p.lines.size() == 1 && p.lines.front().text == text &&
             p.lines.front().x >= 30 && p.lines.front().x + p.lines.front().width <= 1000;
    });
    EXPECT_TRUE(named) << std::string(text.begin(), text.end());
  }
}

TEST(LinearDemo, TheRoadProjectDrawsEveryCrew) {
  primavera::testing::UseEnglishTexts();
  settings::ScopedAppSettings settings;
  document::Document_xer document(nullptr);
  ASSERT_TRUE(document.LoadFromNarrowPath(primavera::testing::DemoLinearSchedule().string()));
  ASSERT_TRUE(document.linear_scheduling);
  auto layout = LinearSchedulingLayout::Create(&document);
  LinearScheduleView view(layout.get(), &document);
  std::vector<std::wstring> names;
  for (const auto& code : *layout->GetLinearCodes()) names.push_back(code->name);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Clearing", L"Earthworks", L"Drainage", L"Paving", L"Bridge",
                                               L"Inspection"}));
  EXPECT_EQ(view.GetTopLocationValue(), 0);
  EXPECT_EQ(view.GetBottomLocationValue(), 1000);
  RecordingSurface surface;
  {
    ViewCanvas::Pass pass(view.GetCanvas(), surface);
    // The pane is as large as the whole content, so no activity is left out for being off screen
    // and the counts below cover the full project.
    view.Draw({0, 0, view.GetContentWidth(), view.GetContentHeight()});
  }
  const auto& drawn = surface.Primitives();
  // Twelve crew sections as lines, the bridge too, two inspection diamonds.
  EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const auto& p) { return p.kind == Kind::kSmoothStroke && p.width == 4; }), 13);
  EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const auto& p) { return p.kind == Kind::kSmoothFill; }), 2);
}

// The message stands whole inside its panel in every language: each line as
// laid out lies within the text's rectangle, that rectangle within the panel,
// and no character is lost to an ellipsis.
TEST(MissingLinearFields, TheMessageFitsItsPanelInEveryLanguage) {
  settings::ScopedAppSettings settings;
  document::Document_xer document(nullptr);
  MissingLinearFieldsView view(nullptr, &document);
  // The characters that show: ideographic lines break without a blank.
  const auto ink = [](std::wstring text) {
    // Wrapping may swallow the blank or line break where a line ends, so both sides are compared
    // without them.
    std::erase_if(text, [](wchar_t c) { return c == L' ' || c == L'\n'; });
    return text;
  };
  for (const wchar_t* code : {L"ENU", L"DEU", L"FRA", L"ESP", L"RUS", L"CHS", L"JPN", L"ITA", L"KOR"}) {
    SCOPED_TRACE(std::string(code, code + 3));
    // The translator is shared by the whole process. The view is made once, before the loop, so it
    // has to fetch its message at each draw to follow the change.
    SelectInterfaceLanguage(Translator::GetInstance(), code, 0);
    const std::wstring message = GetText(300318);
    RecordingSurface surface;
    {
      ViewCanvas::Pass pass(view.GetCanvas(), surface);
      view.Draw({0, 0, 900, 700});
    }
    const auto& drawn = surface.Primitives();
    const auto panel = std::find_if(drawn.begin(), drawn.end(), [](const auto& p) {
      // The panel is recognised by its grey alone; a rectangle without a fill compares unequal.
      return p.kind == Kind::kFillRect && p.fill == MakeColour(242, 242, 242);
    });
    const auto text = std::find_if(drawn.begin(), drawn.end(), [](const auto& p) { return p.kind == Kind::kText; });
    // Both must be found before the iterators are read below.
    ASSERT_NE(panel, drawn.end());
    ASSERT_NE(text, drawn.end());
    EXPECT_EQ(text->text, message);
    EXPECT_GE(text->rect.left, panel->rect.left);
    EXPECT_GE(text->rect.top, panel->rect.top);
    EXPECT_LE(text->rect.right, panel->rect.right);
    EXPECT_LE(text->rect.bottom, panel->rect.bottom);
    std::wstring shown;
    for (const auto& line : text->lines) {
      EXPECT_GE(line.y, text->rect.top);
      // A line's y is its top, so the font's height is added to reach its bottom edge.
      EXPECT_LE(line.y + text->font.height, text->rect.bottom) << "line at " << line.y;
      EXPECT_LE(line.x + line.width, text->rect.right);
      shown += line.text;
    }
    // Joining the lines catches what the bounds cannot: a line dropped at the end or a word
    // shortened would still fit the panel.
    EXPECT_EQ(ink(shown), ink(message));
  }
  // Puts English back for the tests that run later in the same process.
  SelectInterfaceLanguage(Translator::GetInstance(), L"ENU", 0);
}

}  // namespace
}  // namespace primavera::view
