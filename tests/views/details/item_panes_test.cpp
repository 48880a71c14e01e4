// The detail panes of the activity, project, WBS, resource and assignment
// tables on the demo schedule: what each section draws, where the label and
// value grid puts it, and the decoding of the project's schedule options.

#include <gtest/gtest.h>

#include "import/p6xml/document_xml.h"
#include "model/records.h"
#include "support/samples.h"
#include "values/translator.h"
#include "viewmodel/layout_kinds.h"
#include "views/details/activity_detail_view.h"
#include "views/details/item_detail_views.h"
#include "views/details/project_detail_view.h"
#include "views/tables/activity_table_view.h"
#include "views/tables/assignment_table_view.h"
#include "views/tables/project_table_view.h"
#include "views/tables/resource_table_view.h"
#include "views/tables/table_fixture.h"
#include "detail_fixture.h"
#include "views/tables/wbs_table_view.h"

namespace primavera::view {
namespace {

using platform::draw::RecordedPrimitive;
using platform::draw::RecordingSurface;
using testing::DrawnTexts;
using testing::FindText;

using testing::Demo;
using testing::OneRowPartner;

// Builds a pane over the demo document, lists the given sections in order and starts it on section
// 51632, so each list passed in holds that id. The pane gets the partner as a bare pointer, so
// callers that have one declare it before the pane and it outlives it. A null partner is allowed,
// as the last test shows.
template <typename Pane>
std::unique_ptr<Pane> MakePane(View* partner, std::initializer_list<int32_t> sections) {
  auto pane = std::make_unique<Pane>(&Demo());
  pane->SetPartner(partner);
  for (int32_t id : sections) pane->AppendSectionCaption(GetText(id));
  // Sections are chosen by their translated caption, not by id or index, so the text here must
  // come from the same GetText id as the caption appended above.
  pane->SetCurrentSection(GetText(51632));
  return pane;
}

// Walks task_list in order and returns the first match, or nullptr, which callers check with
// ASSERT_NE. The record stays owned by the document. The test parameter is a plain function
// pointer, so only lambdas without captures can be passed.
model::ActivityRecord* FirstActivityWith(bool (*test)(const model::ActivityRecord&)) {
  for (const auto& a : Demo().task_list)
    if (test(*a)) return a.get();
  return nullptr;
}

// Nine captions. The tests below count on that number: 9 * 24 for the content height, and the 9 in
// the sums of drawn texts. Adding or removing an id means changing those too.
constexpr std::initializer_list<int32_t> kActivitySections = {51632, 51945, 50745, 83079, 51634,
                                                              40117, 40118, 2862,  104083};

// A text that was not drawn gives -1, so a position check fails with a readable number instead of
// dereferencing null.
int Left(const RecordedPrimitive* p) { return p ? p->rect.left : -1; }

// The partner exists here but its one row is null, which is the case of nothing selected. The pane
// still draws its labels. With no partner at all it draws nothing, as the last test checks.
TEST(ActivityDetailPane, NoSelectionShowsLabelsWithoutValues) {
  testing::ScopedTableSettings settings;
  OneRowPartner partner(nullptr);
  auto pane = MakePane<ActivityDetailView>(&partner, kActivitySections);
  EXPECT_FLOAT_EQ(pane->GetContentHeight(), 9 * 24.0F);
  for (const int32_t section : {51632, 51945}) {
    pane->SetCurrentSection(GetText(section));
    RecordingSurface surface;
    testing::Paint(*pane, surface, 1200, 300);
    EXPECT_NE(FindText(surface, L"Activity:"), nullptr);
    EXPECT_NE(FindText(surface, L"Activity Name:"), nullptr);
    // Nine captions, two header labels and the section's labels and titles,
    // and not one value.
    const size_t labels = section == 51632 ? 7 : 15 + 3;
    // The exact total is what proves that no value was drawn, since one stray text would raise it.
    // Section 51632 gives 9 + 2 + 7 = 18 texts and section 51945 gives 9 + 2 + 18 = 29.
    EXPECT_EQ(DrawnTexts(surface).size(), 9 + 2 + labels) << section;
  }
}

TEST(ActivityDetailPane, SectionsDrawTheirValuesOnTheGrid) {
  testing::ScopedTableSettings settings;
  // The responsible manager is reached through wbs, and the relationships section needs at least
  // one predecessor to have a row to show, so both are required of the chosen activity.
  model::ActivityRecord* activity = FirstActivityWith([](const model::ActivityRecord& a) {
    return a.wbs != nullptr && !a.predecessors.empty();
  });
  ASSERT_NE(activity, nullptr);
  OneRowPartner partner(ActivityRow::Create(activity));
  auto pane = MakePane<ActivityDetailView>(&partner, kActivitySections);
  RecordingSurface general;
  testing::Paint(*pane, general, 1200, 300);
  // Label columns at L + 30, L + e + 260 and values 10 further than e, e
  // at least the language's 120 and as wide as the longest label.
  EXPECT_EQ(Left(FindText(general, L"Activity:")), 280);
  // Solves the second label's position for e, so the test does not depend on the font's measured
  // widths. The label lies at 250 + e + 260, so a left of 630 gives 630 - 280 - 230 = 120. A
  // missing label gives -511 and fails the next check.
  const int e = Left(FindText(general, L"Activity Name:")) - 280 - 230;
  EXPECT_GE(e, 120);
  EXPECT_EQ(Left(FindText(general, activity->task_code.to_text())), 280 + e + 10);
  // The name's value starts e + 10 right of its own label. With e = 120 the label is at 630 and
  // the value at 280 + 240 + 240 = 760.
  EXPECT_EQ(Left(FindText(general, activity->task_name.to_text())), 280 + 2 * e + 240);
  const RecordedPrimitive* type = FindText(general, activity->GetFieldValue(135)->to_text());
  ASSERT_NE(type, nullptr);
  // The header row takes the first 24 pixels, so the first row of the section starts right below
  // it.
  EXPECT_EQ(type->rect.top, 24);
  EXPECT_NE(FindText(general, L"Responsible Manager:"), nullptr);

  pane->SetCurrentSection(GetText(51945));
  RecordingSurface status;
  testing::Paint(*pane, status, 1200, 300);
  for (const wchar_t* title : {L"Duration", L"Status", L"Constraints"}) EXPECT_NE(FindText(status, title), nullptr);
  // Third column of labels at L + 2e + 490.
  EXPECT_EQ(Left(FindText(status, L"Primary:")), 250 + 2 * e + 490);
  const RecordedPrimitive* free_float = FindText(status, L"Free Float:");
  ASSERT_NE(free_float, nullptr);
  EXPECT_EQ(free_float->rect.top, 138);

  pane->SetCurrentSection(GetText(83079));
  RecordingSurface relationships;
  // Painted 1000 wide, not 1200, and the expected start of the right half below is worked out from
  // that width.
  testing::Paint(*pane, relationships, 1000, 300);
  const RecordedPrimitive* predecessors = FindText(relationships, L"Predecessors");
  const RecordedPrimitive* successors = FindText(relationships, L"Successors");
  ASSERT_NE(predecessors, nullptr);
  ASSERT_NE(successors, nullptr);
  EXPECT_EQ(predecessors->rect.left, 300);
  // The right half starts from the middle of the space beside the section list. In whole numbers
  // (25 + 250 + 1000) / 2 is 637, and 15 more gives 652.
  EXPECT_EQ(successors->rect.left, (25 + 250 + 1000) / 2 + 15);

  // A section the pane does not draw leaves the list and the header row.
  pane->SetCurrentSection(GetText(50745));
  RecordingSurface resources;
  testing::Paint(*pane, resources, 1200, 300);
  // Nine captions, and a header row of two labels with their two values, as a row is selected
  // here: 13 texts.
  EXPECT_EQ(DrawnTexts(resources).size(), 9u + 4u);
}

TEST(ActivityDetailPane, ActivityWithoutElementLeavesTheManagerEmpty) {
  testing::ScopedTableSettings settings;
  model::ActivityRecord* activity = FirstActivityWith([](const model::ActivityRecord& a) { return a.wbs != nullptr; });
  ASSERT_NE(activity, nullptr);
  OneRowPartner partner(ActivityRow::Create(activity));
  auto pane = MakePane<ActivityDetailView>(&partner, kActivitySections);
  RecordingSurface with;
  testing::Paint(*pane, with, 1200, 300);
  model::WBSRecord* wbs = activity->wbs;
  // Changes the demo's own record, after the row and the pane were made. The second paint must
  // show the change, so the pane has to look up the element while drawing and cope with a null
  // one.
  activity->wbs = nullptr;
  RecordingSurface without;
  testing::Paint(*pane, without, 1200, 300);
  // Put back before any assertion below, because a failing ASSERT leaves the test at once and
  // would leave the demo changed for the tests that follow.
  activity->wbs = wbs;
  const std::wstring manager = wbs->GetFieldValue(535)->to_text();
  // With an empty manager text the two searches below would prove nothing.
  ASSERT_FALSE(manager.empty());
  EXPECT_NE(FindText(with, manager), nullptr);
  EXPECT_EQ(FindText(without, manager), nullptr);
  EXPECT_NE(FindText(without, activity->task_name.to_text()), nullptr);
}

TEST(ActivityDetailPane, HeaderShrinksByHalfTheScroll) {
  testing::ScopedTableSettings settings;
  OneRowPartner partner(nullptr);
  auto pane = MakePane<ActivityDetailView>(&partner, kActivitySections);
  RecordingSurface surface;
  testing::Paint(*pane, surface, 1200, 300, 0, 10);
  const RecordedPrimitive* label = FindText(surface, L"Activity:");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->rect.top, -10);
  // The label moves up by the whole scroll of 10, but the header row loses only half of it in
  // height: 24 - 10 / 2 = 19.
  EXPECT_EQ(label->rect.Height(), 19);
  // General's first row keeps its place.
  EXPECT_EQ(FindText(surface, L"Activity Type:")->rect.top, 24 - 10);
}

TEST(ActivityDetailPane, LabelWidthsFollowTheLanguage) {
  testing::ScopedTableSettings settings;
  struct Case {
    int32_t language;
    DetailPaneKind pane;
    float width;
  };
  // The width depends on the language and on the kind of pane: Spanish gives 170 for assignments
  // but 160 for WBS elements. The last case passes a bare number as the language and expects the
  // same 120 as English.
  const Case cases[] = {{Translator::kEnglish, DetailPaneKind::kActivity, 120},
                        {Translator::kFrench, DetailPaneKind::kActivity, 200},
                        {Translator::kRussian, DetailPaneKind::kResource, 150},
                        {Translator::kGerman, DetailPaneKind::kResource, 120},
                        {Translator::kSpanish, DetailPaneKind::kAssignment, 170},
                        {Translator::kSpanish, DetailPaneKind::kWBS, 160},
                        {Translator::kRussian, DetailPaneKind::kProject, 150},
                        {42, DetailPaneKind::kActivity, 120}};
  Translator& translator = Translator::GetInstance();
  // The language is held by a single shared translator, and other tests look for English labels.
  // The loop uses EXPECT and not ASSERT, so a failing case still reaches the line that restores
  // it.
  const int32_t saved = translator.language;
  for (const Case& c : cases) {
    translator.language = c.language;
    EXPECT_FLOAT_EQ(DetailLabelWidth(c.pane), c.width) << c.language;
  }
  translator.language = saved;
}

// Every label of a section stands whole in its column: as laid out it keeps
// its first letter inside the column and is not shortened.
void ExpectWholeLabels(const RecordingSurface& surface, const std::string& where) {
  size_t labels = 0;
  for (const RecordedPrimitive& p : surface.Primitives()) {
    // Labels are recognised by their closing colon, which leaves out captions and titles. Callers
    // paint without a selected row, so no value ending in a colon can be taken for a label.
    if (p.kind != RecordedPrimitive::Kind::kText || !p.text.ends_with(L":") || p.lines.empty()) continue;
    ++labels;
    // A label that was shortened, or wrapped on to a second line, has a first line that differs
    // from its full text.
    EXPECT_EQ(p.lines[0].text, p.text) << where;
    EXPECT_GE(p.lines[0].x, p.rect.left) << where << " " << std::string(p.text.begin(), p.text.end());
  }
  // Without this count a surface with no labels would pass, as the loop would have checked
  // nothing.
  EXPECT_GT(labels, 0u) << where;
}

TEST(DetailPanes, LabelColumnsAreAsWideAsTheirLongestLabel) {
  testing::ScopedTableSettings settings;
  OneRowPartner partner(nullptr);
  auto activity = MakePane<ActivityDetailView>(&partner, kActivitySections);
  for (const int32_t section : {51632, 51945}) {
    activity->SetCurrentSection(GetText(section));
    RecordingSurface surface;
    testing::Paint(*activity, surface, 1400, 300);
    ExpectWholeLabels(surface, "activity " + std::to_string(section));
  }
  auto assignment = MakePane<AssignmentDetailView>(&partner, {51632, 300064});
  for (const int32_t section : {51632, 300064}) {
    assignment->SetCurrentSection(GetText(section));
    RecordingSurface surface;
    testing::Paint(*assignment, surface, 1400, 300);
    ExpectWholeLabels(surface, "assignment " + std::to_string(section));
  }
  auto wbs = MakePane<WBSDetailView>(&partner, {51632});
  RecordingSurface wbs_surface;
  testing::Paint(*wbs, wbs_surface, 1400, 300);
  ExpectWholeLabels(wbs_surface, "wbs");
}

// --- Project ---

struct OptionCase {
  const char* name;
  bool xml;
  // Pairs of a field of the options record and the text to store in it. Fields not named keep what
  // a new record holds.
  std::vector<std::pair<s_string model::ScheduleOptionsRecord::*, const wchar_t*>> texts;
  // Index into the texts returned by DecodeScheduleOptions, so the numbers in the cases depend on
  // the order of that result.
  size_t option;
  std::wstring expected;
};

TEST(ProjectDetailPane, ScheduleOptionsDecodePerFormat) {
  testing::ScopedTableSettings settings;
  using R = model::ScheduleOptionsRecord;
  // The same option is read from different fields by format: option 5 comes from
  // IgnoreOtherProjectRelationships for XML and from sched_outer_depend_type for XER. When both
  // logic flags are "Y" the override wins over retained logic, and when both are "N" the answer is
  // actual dates.
  const OptionCase cases[] = {
      {"actual dates", false, {{&R::sched_retained_logic, L"N"}, {&R::sched_progress_override, L"N"}}, 0,
       L"Actual Dates"},
      {"later test wins", false, {{&R::sched_retained_logic, L"Y"}, {&R::sched_progress_override, L"Y"}}, 0,
       L"Progress Override"},
      {"xml retained", true, {{&R::OutOfSequenceScheduleType, L"Retained Logic"}}, 0, L"Retained Logic"},
      {"xml ignores other projects", true, {{&R::IgnoreOtherProjectRelationships, L"1"}}, 5, L"Yes"},
      {"xml keeps other projects", true, {{&R::IgnoreOtherProjectRelationships, L"0"}}, 5, L"No"},
      {"xer ignores other projects", false, {{&R::sched_outer_depend_type, L"SD_None"}}, 5, L"Yes"},
      {"xer keeps other projects", false, {{&R::sched_outer_depend_type, L"SD_Both"}}, 5, L"No"},
      {"expected finish", false, {{&R::sched_outer_depend_type, L"SD_None"}, {&R::sched_use_expect_end_flag, L"N"}},
       7, L"Yes"},
      {"open ends", false, {{&R::sched_outer_depend_type, L"SD_Both"}, {&R::sched_open_critical_flag, L"Y"}}, 6,
       L"Yes"},
      {"free float paths", true, {{&R::MultipleFloatPathsEnabled, L"1"}, {&R::MultipleFloatPathsUseTotalFloat, L"0"}},
       8, L"Free Float"},
      {"lag calendar", false, {{&R::sched_calendar_on_relationship_lag, L"rcal_Predecessor"}}, 4,
       L"Predecessor Activity Calendar"},
      {"number of paths", true, {{&R::MaximumMultipleFloatPaths, L"10"}}, 9, L"10"},
      {"unknown text", false, {{&R::sched_float_type, L"FT_Odd"}}, 3, L"N/A"},
  };
  document::Document_xer xer(nullptr);
  document::Document_xml xml(nullptr);
  for (const OptionCase& c : cases) {
    model::Project project;
    model::ScheduleOptionsRecord options;
    for (const auto& [member, text] : c.texts) options.*member = text;
    project.schedule_options = &options;
    // The two documents serve only to tell the decoder the format. The cast is needed because
    // pointers to two sibling classes have no common type in a conditional expression.
    project.document = c.xml ? static_cast<document::Document*>(&xml) : &xer;
    EXPECT_EQ(DecodeScheduleOptions(project)[c.option], c.expected) << c.name;
  }
  // A project without schedule options must still give a full set of texts, each one "N/A".
  model::Project bare;
  for (const std::wstring& text : DecodeScheduleOptions(bare)) EXPECT_EQ(text, L"N/A");
  model::Project critical;
  model::ScheduleOptionsRecord options;
  critical.schedule_options = &options;
  critical.critical_path_type = L"CT_TotFloat";
  // The options record is attached because without one the answer would be "N/A". The hour count
  // is not set here, so the expected text is built from the field itself.
  EXPECT_EQ(DecodeScheduleOptions(critical)[2],
            L"Total Float less than or equal to " + critical.critical_drtn_hr_cnt.to_text());
}

TEST(ProjectDetailPane, ContentHeightFollowsTheLastDrawnSection) {
  testing::ScopedTableSettings settings;
  model::Project* project = Demo().project_list.front().get();
  OneRowPartner partner(ProjectRow::Create(project));
  auto pane = MakePane<ProjectDetailView>(&partner, {51632, 300345, 51634});
  // Before the first paint the height comes from the section list alone: three captions of 24
  // each.
  EXPECT_FLOAT_EQ(pane->GetContentHeight(), 72);
  RecordingSurface general;
  testing::Paint(*pane, general, 1200, 300);
  EXPECT_FLOAT_EQ(pane->GetContentHeight(), 24);
  EXPECT_NE(FindText(general, L"Project ID:"), nullptr);
  EXPECT_NE(FindText(general, project->proj_short_name.to_text()), nullptr);
  pane->SetCurrentSection(GetText(300345));
  RecordingSurface options;
  testing::Paint(*pane, options, 1200, 300);
  EXPECT_FLOAT_EQ(pane->GetContentHeight(), 312);
  EXPECT_NE(FindText(options, L"Advanced"), nullptr);
  const ScheduleOptionTexts values = DecodeScheduleOptions(*project);
  const RecordedPrimitive* lag = FindText(options, L"Calculate start-to-start lag from:");
  ASSERT_NE(lag, nullptr);
  EXPECT_EQ(lag->rect.top, 72);
  EXPECT_NE(FindText(options, values[0]), nullptr);
  pane->SetCurrentSection(GetText(51634));
  RecordingSurface codes;
  testing::Paint(*pane, codes, 1200, 300);
  // Painting section 51634 leaves the 312 set by the options before it. The height is state kept
  // between paints, so the order of the paints in this test matters.
  EXPECT_FLOAT_EQ(pane->GetContentHeight(), 312);
}

// --- WBS, resource, assignment ---

TEST(SmallDetailPanes, EachShowsItsRecord) {
  testing::ScopedTableSettings settings;
  document::Document_xer& demo = Demo();
  model::WBSRecord* wbs = nullptr;
  // The loop does not stop at a match, so it settles on the last element that has memos.
  for (const auto& w : demo.projwbs_list)
    if (!w->memos.empty()) wbs = w.get();
  ASSERT_NE(wbs, nullptr);
  OneRowPartner wbs_partner(WBSRow::Create(wbs));
  auto wbs_pane = MakePane<WBSDetailView>(&wbs_partner, {51632, 40117});
  RecordingSurface wbs_general;
  testing::Paint(*wbs_pane, wbs_general, 1200, 300);
  EXPECT_NE(FindText(wbs_general, wbs->GetFieldValue(574)->to_text()), nullptr);
  EXPECT_NE(FindText(wbs_general, L"Status:"), nullptr);
  wbs_pane->SetCurrentSection(GetText(40117));
  RecordingSurface wbs_notebook;
  testing::Paint(*wbs_pane, wbs_notebook, 1200, 300);
  // The label belongs to the General section, so its absence shows that changing the section
  // replaced the content.
  EXPECT_EQ(FindText(wbs_notebook, L"Status:"), nullptr);

  model::ResourceRecord* resource = demo.rsrc_list.front().get();
  OneRowPartner resource_partner(ResourceRow::Create(resource));
  auto resource_pane = MakePane<ResourceDetailView>(&resource_partner, {51632, 51634, 51636});
  RecordingSurface resource_general;
  testing::Paint(*resource_pane, resource_general, 1200, 300);
  EXPECT_NE(FindText(resource_general, resource->rsrc_short_name.to_text()), nullptr);
  EXPECT_NE(FindText(resource_general, L"Resource Name:"), nullptr);

  model::AssignmentRecord* assignment = nullptr;
  // Again the last match is kept. A record with a resource but no role is needed for the check of
  // the lone "Role:" label.
  for (const auto& a : demo.taskrsrc_list)
    if (a->resource && !a->role) assignment = a.get();
  ASSERT_NE(assignment, nullptr);
  OneRowPartner assignment_partner(AssignmentRow::Create(assignment));
  auto assignment_pane = MakePane<AssignmentDetailView>(&assignment_partner, {51632, 300064});
  RecordingSurface assignment_general;
  testing::Paint(*assignment_pane, assignment_general, 1200, 300);
  const RecordedPrimitive* name = FindText(assignment_general, assignment->activity->task_name.to_text());
  ASSERT_NE(name, nullptr);
  // This pane has no header row, so its first row starts at 0 and the next one at 18.
  EXPECT_EQ(name->rect.top, 0);
  const RecordedPrimitive* role = FindText(assignment_general, L"Role:");
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->rect.top, 18);
  // No role: the label stands alone; nothing is drawn under a header line.
  EXPECT_EQ(FindText(assignment_general, L"Activity:"), nullptr);
  assignment_pane->SetCurrentSection(GetText(300064));
  RecordingSurface planning;
  testing::Paint(*assignment_pane, planning, 1200, 300);
  // The third column: two label columns of the pane's width and their values on.
  const int second = Left(FindText(planning, L"Budgeted Units Time:"));
  // Columns are evenly spaced, so the third is as far from the second as the second is from 280. A
  // second label at 600 would put the third at 920.
  EXPECT_EQ(Left(FindText(planning, L"Original Duration:")), 280 + 2 * (second - 280));
}

// Each of the five kinds of pane is tried with a null partner. Captions have been appended, yet
// not even the section list may be drawn.
TEST(SmallDetailPanes, WithoutPartnerNothingIsDrawn) {
  testing::ScopedTableSettings settings;
  std::vector<std::unique_ptr<DetailView>> panes;
  panes.push_back(MakePane<ActivityDetailView>(nullptr, kActivitySections));
  panes.push_back(MakePane<ProjectDetailView>(nullptr, {51632}));
  panes.push_back(MakePane<WBSDetailView>(nullptr, {51632}));
  panes.push_back(MakePane<ResourceDetailView>(nullptr, {51632}));
  panes.push_back(MakePane<AssignmentDetailView>(nullptr, {51632}));
  for (const auto& pane : panes) {
    RecordingSurface surface;
    testing::Paint(*pane, surface, 1200, 300);
    EXPECT_TRUE(surface.Primitives().empty());
  }
}

}  // namespace
}  // namespace primavera::view
