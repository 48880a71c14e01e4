// Layouts: column rules, the kinds' data and defaults, the linear schedule's
// axis step and legend.

#include <gtest/gtest.h>

#include <numeric>

#include "catalog/field_catalog.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/test_document.h"
#include "values/display_settings.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout_kinds.h"
#include "viewmodel/linear_scheduling_layout.h"

namespace primavera::view {
namespace {

// Shared ground for the layout tests. The test framework builds a new fixture object for each
// test, so columns, records and catalogue edits made through document_ start afresh. settings_ is
// declared before document_ and is therefore destroyed after it.
class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest() { testing::UseEnglishTexts(); }

  // Reduces a column list to its field ids, so that one comparison checks both the contents and
  // the order.
  std::vector<int32_t> FieldIds(const ColumnArray& columns) {
    std::vector<int32_t> ids;
    for (const auto& column : columns) ids.push_back(column->field_id);
    return ids;
  }

  ScopedDisplaySettings settings_;
  testing::TestDocument document_;
};

TEST_F(LayoutTest, WidthsAboveTheLimitAreReplacedAndTheLimitItselfStays) {
  // A width over the limit is replaced by 150, not cut back to 1500. The comparison is strict:
  // 1500.0 itself is kept.
  EXPECT_FLOAT_EQ(LayoutColumn::Create(85, 1500.5f, &document_)->width, 150.0f);
  EXPECT_FLOAT_EQ(LayoutColumn::Create(85, 1500.0f, &document_)->width, 1500.0f);
  EXPECT_FLOAT_EQ(LayoutColumn::Create(85, 80.0f, &document_)->width, 80.0f);
}

TEST_F(LayoutTest, MovesPutTheColumnInFrontOfTheTargetOrLast) {
  // Both indexes count positions before the move. Moving 0 to 2 puts A in front of C and gives 2,
  // 1, 3, while a target equal to the column count, here 3, means last. A source of 3 or a target
  // of 4 is out of range and leaves the order alone, as does moving a column onto itself.
  struct Case {
    size_t from, to;
    std::vector<int32_t> expected;
  };
  // Columns A, B, C have field ids 1, 2, 3.
  const Case cases[] = {
      {0, 3, {2, 3, 1}}, {2, 0, {3, 1, 2}}, {0, 2, {2, 1, 3}}, {2, 2, {1, 2, 3}},
      {2, 3, {1, 2, 3}}, {3, 0, {1, 2, 3}}, {0, 4, {1, 2, 3}}, {1, 1, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    // Each case needs a new layout, because a move changes the order the next case would start
    // from.
    auto layout = ActivityLayout::Create(&document_);
    for (int32_t id : {1, 2, 3}) layout->AddColumn(id, 100.0f, L"", false, 0);
    layout->MoveColumn(c.from, c.to);
    EXPECT_EQ(FieldIds(*layout->GetColumns()), c.expected) << c.from << " to " << c.to;
  }
}

TEST_F(LayoutTest, FindGivesTheFirstColumnOfAFieldAndNeverANamedOne) {
  auto layout = ResourceLayout::Create(&document_);
  LayoutColumn* first = layout->AddColumn(598, 100.0f, L"first", false, 0);
  layout->AddColumn(598, 100.0f, L"second", false, 0);
  // A column known only by its key text goes into a list of its own, since it has no field id to
  // be found by.
  layout->AddNamedColumn(L"missing_field", 90.0f, L"", false, 2);
  EXPECT_EQ(layout->FindColumn(598), first);
  // The named column carries kNoFieldId, yet a search for that value answers null and does not
  // hand it out.
  EXPECT_EQ(layout->FindColumn(kNoFieldId), nullptr);
  ASSERT_EQ(layout->GetNamedColumns()->size(), 1u);
  EXPECT_EQ(layout->GetNamedColumns()->front()->key_text, L"missing_field");
  EXPECT_EQ(layout->GetNamedColumns()->front()->field_id, kNoFieldId);
}

TEST_F(LayoutTest, CaptionsComeFromTheCatalogueOrTheUserTitle) {
  auto layout = ActivityLayout::Create(&document_);
  LayoutColumn* start = layout->AddColumn(85, 100.0f, L"", true, 0);
  // This call has a side effect: with the user title switched on but empty, the catalogue caption
  // is stored in the column. The check of title below therefore has to come after it.
  EXPECT_EQ(start->GetCaption(FieldTableKind::kActivity), L"Start");
  // The empty user title was filled once.
  EXPECT_EQ(start->title, L"Start");
  // The catalogue has no caption for this id, so the stored title is used even though the user
  // title is switched off.
  LayoutColumn* unknown = layout->AddColumn(999'999, 100.0f, L"Mine", false, 0);
  EXPECT_EQ(unknown->GetCaption(FieldTableKind::kActivity), L"Mine");
  LayoutColumn* renamed = layout->AddColumn(85, 100.0f, L"Begin", true, 0);
  EXPECT_EQ(renamed->GetCaption(FieldTableKind::kActivity), L"Begin");
}

// Callers must tell two kinds of emptiness apart. Group and sort settings, bars and page setup
// exist from the start, some of them with no entries, while filters, auto-filters, date grid
// columns and linear codes answer null until something creates them.
TEST_F(LayoutTest, ANewActivityLayoutHasItsDefaults) {
  auto layout = ActivityLayout::Create(&document_);
  EXPECT_EQ(layout->GetColumnCount(), 0u);
  ASSERT_NE(layout->GetGroupSortBy(), nullptr);
  EXPECT_EQ(layout->GetGroupSortBy()->levels.size(), 20u);
  EXPECT_EQ(layout->GetGanttBars()->GetBarCount(), 0u);
  EXPECT_EQ(layout->GetDefaultGanttBars()->GetBarCount(), 0u);
  EXPECT_EQ(layout->GetFilters(), nullptr);
  EXPECT_EQ(layout->GetAutoFilters(), nullptr);
  EXPECT_EQ(layout->GetTaskRsrcFilterView()->ResourceUsageProfileOption, 3);
  EXPECT_EQ(layout->GetProjCostColumnCount(), 0u);
  EXPECT_EQ(layout->GetDateGridColumns(), nullptr);
  EXPECT_EQ(layout->GetLinearCodes(), nullptr);
  EXPECT_EQ(layout->left_width, 600);
  EXPECT_EQ(layout->GetPageSetup()->header_sections.size(), 3u);
}

TEST_F(LayoutTest, TheDefaultExpenseColumnsAreTheTenOfTheTable) {
  auto layout = ActivityLayout::Create(&document_);
  layout->AddDefaultProjCostColumns();
  ASSERT_EQ(layout->GetProjCostColumnCount(), 10u);
  EXPECT_EQ(FieldIds(*layout->GetProjCostColumns()),
            (std::vector<int32_t>{833, 831, 823, 845, 835, 821, 819, 822, 839, 827}));
  float total = 0;
  // The sum covers all ten default widths in one check; changing a single default width breaks it.
  for (const auto& column : *layout->GetProjCostColumns()) total += column->width;
  EXPECT_FLOAT_EQ(total, 1150.0f);
  EXPECT_EQ(layout->GetProjCostColumn(0)->title, L"Expense Item");
  EXPECT_EQ(layout->GetProjCostColumn(9)->title, L"Auto Compute Actuals");
  // The default titles are stored, but the columns do not count them as user titles.
  EXPECT_FALSE(layout->GetProjCostColumn(0)->use_title);

  auto expenses = ProjectCostLayout::Create(&document_);
  expenses->AddDefaultProjCostColumns();
  EXPECT_EQ(expenses->GetProjCostColumnCount(), 10u);
  // Expense columns are kept apart from the main columns, so filling them leaves the main count at
  // zero.
  EXPECT_EQ(expenses->GetColumnCount(), 0u);
  // A kind without expense columns takes none.
  auto resources = ResourceLayout::Create(&document_);
  resources->AddDefaultProjCostColumns();
  EXPECT_EQ(resources->GetProjCostColumnCount(), 0u);
}

TEST_F(LayoutTest, DefaultUsageColumnsSkipMissingAndUnavailableFields) {
  FieldCatalog& catalog = *document_.field_catalog;
  // Sets the availability of a field found by its name. Fields hands out descriptors for reading,
  // so the change has to go through Editable. A name that matches nothing changes nothing.
  auto mark = [&](CatalogTable table, std::wstring_view name, bool available) {
    for (const FieldDescriptor& field : catalog.Fields(table))
      if (field.field_name == name) catalog.Editable(&field)->available = available;
  };
  mark(CatalogTable::kRole, L"role_name", false);
  mark(CatalogTable::kResource, L"rsrc_name", false);
  auto layout = ActivityLayout::Create(&document_);
  TaskRsrcFilterView& usage = *layout->GetTaskRsrcFilterView();
  // The usage columns do not belong to the layout's own column list but to the role and resource
  // parts of its filter view.
  usage.by_role->AddDefaultRoleColumns();
  usage.by_resource->AddDefaultResourceColumns();
  // With role_name unavailable a single role column is left; without rsrc_name the resource list
  // still has three.
  EXPECT_EQ(FieldIds(usage.by_role->columns), (std::vector<int32_t>{800}));
  EXPECT_EQ(FieldIds(usage.by_resource->columns), (std::vector<int32_t>{598, 599, 597}));
  EXPECT_FLOAT_EQ(usage.by_resource->columns.front()->width, 200.0f);
}

TEST_F(LayoutTest, PaneAndTabAcceptance) {
  auto layout = ActivityLayout::Create(&document_);
  EXPECT_TRUE(layout->AcceptsTopWindow(8));
  EXPECT_TRUE(layout->AcceptsTopWindow(9));
  EXPECT_FALSE(layout->AcceptsTopWindow(10));
  EXPECT_TRUE(layout->AcceptsBottomWindow(2));
  EXPECT_FALSE(layout->AcceptsBottomWindow(3));
  EXPECT_FALSE(layout->AcceptsBottomWindow(-1));
  EXPECT_TRUE(layout->AcceptsDetailTab(L"tbsTaskRsrc"));
  // Tab names are matched by case: this one differs from the accepted name only in its small r.
  EXPECT_FALSE(layout->AcceptsDetailTab(L"tbsTaskrsrc"));
  // Which panes are accepted depends on the kind: the activity layout takes 9 at the top, the WBS
  // layout does not.
  EXPECT_FALSE(WBSLayout::Create(&document_)->AcceptsTopWindow(9));
}

TEST_F(LayoutTest, DetailSortKeysAreKeptPerTable) {
  auto layout = ActivityLayout::Create(&document_);
  layout->AddDefaultPredSortKey();
  // The same default key is added twice on purpose: keys are not merged, and the count below is 2.
  layout->AddDefaultPredSortKey();
  layout->AddSuccSortKey(85, 1);
  ASSERT_EQ(layout->GetPredSortKeyCount(), 2u);
  EXPECT_EQ(layout->GetPredSortKey(1)->field_id, kNoFieldId);
  EXPECT_FALSE(layout->GetPredSortKey(1)->IsDescending());
  // An index equal to the count answers null, so a caller can probe past the end.
  EXPECT_EQ(layout->GetPredSortKey(2), nullptr);
  layout->ClearPredSortKeys();
  EXPECT_EQ(layout->GetPredSortKeyCount(), 0u);
  // The successor key added above survives, because clearing works on the predecessor table alone.
  EXPECT_EQ(layout->GetSuccSortKeyCount(), 1u);
  // Only the activity layout has detail tables.
  EXPECT_EQ(ProjectLayout::Create(&document_)->AddPredSortKey(85, 0), nullptr);
}

TEST_F(LayoutTest, ClearingAutoFiltersDeletesThemAndClearsTheColumnFlags) {
  auto layout = ProjectLayout::Create(&document_);
  for (int32_t id : {384, 386}) layout->AddColumn(id, 100.0f, L"", false, 0)->auto_filtered = true;
  auto selection = FilterSelection::Create(kCombineAll);
  // The definition leaves its unique_ptr because the selection lists it by raw pointer. From here
  // on the deletion falls to ClearAutoFilters.
  FilterDefinition* definition = FilterDefinition::Create(L"auto").release();
  // Listed twice, deleted once.
  selection->AddFilter(definition);
  selection->AddFilter(definition);
  layout->SetAutoFilters(std::move(selection));
  EXPECT_NE(layout->GetAutoFilters(), nullptr);
  layout->ClearAutoFilters();
  EXPECT_EQ(layout->GetAutoFilters(), nullptr);
  for (const auto& column : *layout->GetColumns()) EXPECT_FALSE(column->auto_filtered);
  // Without auto-filters only the flags change.
  layout->GetColumn(0)->auto_filtered = true;
  layout->ClearAutoFilters();
  EXPECT_FALSE(layout->GetColumn(0)->auto_filtered);
}

TEST_F(LayoutTest, KindsAnswerOnlyForTheirOwnData) {
  auto wbs = WBSLayout::Create(&document_);
  // The same getter answers real data for one kind and null for another, so code that works on a
  // layout of unknown kind has to test the result first.
  EXPECT_EQ(wbs->GetDateRange()->date_scale, 4);
  EXPECT_EQ(wbs->GetGanttBars()->GetBarCount(), 0u);
  EXPECT_EQ(wbs->GetColumnList(), nullptr);
  auto resources = ResourceLayout::Create(&document_);
  EXPECT_EQ(resources->GetDateRange(), nullptr);
  EXPECT_EQ(resources->GetGanttBars(), nullptr);
  EXPECT_EQ(resources->GetFilters(), nullptr);

  auto project = ProjectLayout::Create(&document_);
  // A kind without a date grid creates no column and answers null, so the result must not be used
  // unchecked.
  EXPECT_EQ(project->AddDateGridColumn(85, 100.0f, L"consumed", false, 0), nullptr);
  auto assignments = AssignmentLayout::Create(&document_);
  EXPECT_NE(assignments->AddDateGridColumn(85, 100.0f, L"", false, 0), nullptr);
  EXPECT_EQ(assignments->GetDateGridColumnCount(), 1u);
  EXPECT_EQ(assignments->GetColumnCount(), 0u);
  // Named grid columns are not part of the grid column count: removing the one ordinary column
  // below brings that count to zero although this one was added.
  assignments->AddNamedDateGridColumn(L"missing", 80.0f, L"", false, 0);
  EXPECT_EQ(assignments->GetNamedDateGridColumns()->size(), 1u);
  // The grid holds one column, so index 5 is out of range and ignored; index 0 then removes it.
  assignments->RemoveDateGridColumn(5);
  assignments->RemoveDateGridColumn(0);
  EXPECT_EQ(assignments->GetDateGridColumnCount(), 0u);

  auto linear = LinearSchedulingLayout::Create(&document_);
  EXPECT_EQ(linear->kind, 5);
  // The linear layout has no column table: the add answers null and the count stays at zero.
  EXPECT_EQ(linear->AddColumn(85, 100.0f, L"", false, 0), nullptr);
  EXPECT_EQ(linear->GetColumnCount(), 0u);
  EXPECT_EQ(linear->GetGroupSortBy(), nullptr);
}

TEST(LocationStep, TheRulesOfTheAxisStep) {
  struct Case {
    int64_t range;
    int32_t step;
  };
  // The expected steps lie near a tenth of the range, in multiples of five: 125 gives 10 and 30
  // gives 5, while 29 is too short and gives 0. Large ranges are rounded more coarsely, so
  // 4,294,967,295 gives 429,495,000. That last range is the full span of a signed 32-bit position,
  // which is why the range itself is 64 bits wide.
  const Case cases[] = {{1000, 100}, {999, 100}, {12, 0}, {125, 10}, {100'000, 10'000},
                        {29, 0},     {30, 5},    {0, 0}, {10'000, 1'000}, {4'294'967'295, 429'495'000}};
  for (const Case& c : cases) EXPECT_EQ(LocationStepOfRange(c.range), c.step) << c.range;
}

// Adds the three user fields that a linear layout reads shapes and positions from. Tests call
// AddActivity for every activity, then Link once, and only then create the layout, so that the
// records are complete when it looks at them.
class LinearLayoutTest : public LayoutTest {
 protected:
  // Values refer to their field type by these ids, so the three must differ from one another.
  static constexpr uint32_t kShapeType = 11, kStartType = 12, kEndType = 13;

  LinearLayoutTest() {
    AddUserField(kShapeType, L"LINEAR_SHAPE_CODE", model::UDFTypeRecord::kText);
    AddUserField(kStartType, L"LINEAR_START_POSITION", model::UDFTypeRecord::kInteger);
    AddUserField(kEndType, L"LINEAR_END_POSITION", model::UDFTypeRecord::kInteger);
  }
  void AddUserField(uint32_t type_id, const wchar_t* label, int32_t data_type) {
    model::UDFTypeRecord* type = document_.CreateUDFType();
    type->udf_type_id = s_unsigned_long(type_id);
    type->udf_type_label = s_string(label);
    type->logical_data_type.code = data_type;
    // Writing the code member directly does not touch the null flag, which therefore has to be
    // cleared by hand.
    type->logical_data_type.is_null = false;
  }
  // An activity with its shape code and positions (no value for an empty code).
  void AddActivity(int type, const wchar_t* shape, double start, double end) {
    model::ActivityRecord* activity = document_.CreateActivity();
    // The id comes from the list length after the create call, so the first activity gets 1 and
    // the second 2.
    const uint32_t task_id = static_cast<uint32_t>(document_.task_list.size());
    activity->task_id = s_unsigned_long(task_id);
    activity->task_type.code = type;
    if (*shape) AddValue(task_id, kShapeType, [&](model::UDFValueRecord& v) { v.udf_text = s_string(shape); });
    AddValue(task_id, kStartType, [&](model::UDFValueRecord& v) { v.udf_number = s_double(start); });
    AddValue(task_id, kEndType, [&](model::UDFValueRecord& v) { v.udf_number = s_double(end); });
  }
  // Ties a new value to its activity through fk_id and to its field through udf_type_id, then lets
  // fill write the text or the number. The pointer to the type is set later, in Link.
  template <typename Fill>
  void AddValue(uint32_t task_id, uint32_t type_id, Fill fill) {
    model::UDFValueRecord* value = document_.CreateUDFValue();
    value->udf_type_id = s_unsigned_long(type_id);
    value->fk_id = s_unsigned_long(task_id);
    fill(*value);
  }
  // Has to run after the last AddActivity: the id maps are built first, then each value present in
  // the list gets its type looked up by id. A value added afterwards would be left without one.
  void Link() {
    document_.BuildIdMaps();
    for (const auto& value : document_.udfvalue_list)
      value->SetType(document_.FindUDFTypeById(value->udf_type_id.value));
  }
};

TEST_F(LinearLayoutTest, TheAxisSpansTheStartsAndEndsOfAllActivities) {
  AddActivity(0, L"A", -50, 200);
  AddActivity(0, L"B", 10, 950);
  Link();
  auto layout = LinearSchedulingLayout::Create(&document_);
  EXPECT_EQ(layout->GetMinStartPosition(), -50);
  EXPECT_EQ(layout->GetMaxEndPosition(), 950);
  // The range is 950 - (-50) = 1000, and a tenth of it is 100.
  EXPECT_EQ(layout->GetLocationScale()->segment_value, 100);
}

TEST_F(LinearLayoutTest, NegativeEndsGiveAMaximumOfZero) {
  AddActivity(0, L"A", -500, -20);
  Link();
  auto layout = LinearSchedulingLayout::Create(&document_);
  // The only end is -20, but the maximum does not fall below zero.
  EXPECT_EQ(layout->GetMaxEndPosition(), 0);
  EXPECT_EQ(layout->GetMinStartPosition(), -500);
}

TEST_F(LinearLayoutTest, FarLocationsTakeNoPartInTheAxisStep) {
  AddActivity(0, L"A", 0, 500);
  // Activity B moves neither end of the axis. Its end of 2e9 would fit a signed 32-bit integer,
  // yet the maximum stays 500 and the step is worked out from A alone.
  AddActivity(0, L"B", -3e9, 2e9);
  Link();
  auto layout = LinearSchedulingLayout::Create(&document_);
  EXPECT_EQ(layout->GetMinStartPosition(), 0);
  EXPECT_EQ(layout->GetMaxEndPosition(), 500);
  EXPECT_EQ(layout->GetLocationScale()->segment_value, 50);
}

TEST_F(LinearLayoutTest, TheLegendHasOneCodePerShapeInTheOrderFirstMet) {
  AddActivity(0, L"PIPE", 0, 10);
  AddActivity(3, L"PIPE", 0, 10);
  AddActivity(4, L"VALVE", 0, 10);
  // Without a shape value the activity adds no entry, so two codes are expected from four
  // activities.
  AddActivity(0, L"", 0, 10);
  Link();
  auto layout = LinearSchedulingLayout::Create(&document_);
  layout->BuildLinearCodes();
  // A reference into the layout, not a copy, so the checks after the second build see what that
  // build did to the list.
  const LinearCodeArray& codes = *layout->GetLinearCodes();
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_EQ(codes[0]->name, L"PIPE");
  // The first activity with a shape decides the type; the second PIPE activity has type 3 and
  // changes nothing.
  EXPECT_EQ(codes[0]->type, 0);
  EXPECT_EQ(codes[0]->GetMainColour(), MakeColour(0, 255, 255));
  EXPECT_EQ(codes[1]->name, L"VALVE");
  // The legend numbers types differently from activities: activity type 4 becomes code type 3.
  EXPECT_EQ(codes[1]->type, 3);
  // Building again keeps the codes as they are.
  codes[0]->display = false;
  layout->BuildLinearCodes();
  EXPECT_EQ(codes.size(), 2u);
  EXPECT_FALSE(codes[0]->display);
  EXPECT_EQ(FindLinearCodeByName(codes, L"VALVE"), codes[1].get());
  // The lookup is by exact case and answers null when no name matches.
  EXPECT_EQ(FindLinearCodeByName(codes, L"valve"), nullptr);
}

TEST_F(LayoutTest, ALinearLayoutWithoutFieldsOrProjectsIsEmpty) {
  auto layout = LinearSchedulingLayout::Create(&document_);
  layout->BuildLinearCodes();
  // After a build the list exists even with nothing to put in it, so the result here is empty and
  // not null.
  EXPECT_TRUE(layout->GetLinearCodes()->empty());
  EXPECT_EQ(layout->GetLocationScale()->segment_value, 0);
  EXPECT_EQ(layout->GetDateRange()->date_scale, 2);
  EXPECT_TRUE(layout->GetProjectId().is_null);
  EXPECT_FALSE(layout->IsForFirstProject());

  model::Project* project = document_.CreateProject();
  project->proj_id = s_unsigned_long(7);
  // The project id is checked on a layout created after the project was added; the one above was
  // created without any project and answered a null id.
  auto with_project = LinearSchedulingLayout::Create(&document_);
  EXPECT_FALSE(with_project->GetProjectId().is_null);
  EXPECT_EQ(with_project->GetProjectId().value, 7u);
  EXPECT_TRUE(with_project->IsForFirstProject());
}

}  // namespace
}  // namespace primavera::view
