// The filter editor's rows and fields, and the tests and value editors each
// value type offers.

#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "catalog/field_catalog.h"
#include "support/english_texts.h"
#include "support/test_document.h"
#include "support/test_fields.h"
#include "values/display_settings.h"
#include "viewmodel/filter_edit_model.h"
#include "viewmodel/filter_options.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout_kinds.h"

namespace primavera::view {
namespace {

using testing::Field;

// A field that lives to the end of the test binary.
const FieldDescriptor* FieldPtr(ValueType type, int32_t code = 900) {
  // Growing a deque at its end leaves references to earlier elements valid, so pointers handed out
  // before stay usable while more fields are added. A vector could move its elements and break
  // them.
  static std::deque<FieldDescriptor> kept;
  return &kept.emplace_back(Field(type, code));
}

class FilterEditingTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the display settings are already in place when
  // the English texts are loaded. The caption checks in each test depend on those texts.
  FilterEditingTest() { testing::UseEnglishTexts(); }

  // Root (any): two criteria, then a group (all) of one criterion.
  std::unique_ptr<FilterDefinition> NestedFilter() {
    // Tests address the rows by position, so the order of the AddChild calls matters: 0 is the
    // root, 1 field 131, 2 field 133, 3 the inner group and 4 field 424242.
    auto definition = FilterDefinition::Create(L"Nested");
    auto root = FilterGroup::Create(kCombineAny);
    auto code = FilterEntry::WithKey(131, kFilterStartsWith);
    auto value = FilterValue::Create(s_string(L"A"));
    // The value to compare and the text shown in the editor are set separately. The first test
    // reads the text back through first_text.
    value->SetFirstText(L"A");
    code->AddValue(std::move(value));
    root->AddChild(std::move(code));
    root->AddChild(FilterEntry::WithKey(133, kFilterContains));
    auto inner = FilterGroup::Create(kCombineAll);
    inner->AddChild(FilterEntry::WithKey(424242, kFilterEquals));
    root->AddChild(std::move(inner));
    // Each move hands a node to its parent, so the returned definition ends up owning the whole
    // tree. The models below get a raw pointer, so the definition has to outlive them.
    definition->SetRoot(std::move(root));
    return definition;
  }

  std::vector<int32_t> Levels(const FilterEditModel& model) {
    std::vector<int32_t> levels;
    for (size_t i = 0; i < model.GetRowCount(); ++i) levels.push_back(model.GetRow(i)->level);
    return levels;
  }
  // Collects the join caption of each row in row order, so one comparison covers the whole table,
  // including rows that a change should have left alone.
  std::vector<std::wstring> Joins(const FilterEditModel& model) {
    std::vector<std::wstring> joins;
    for (size_t i = 0; i < model.GetRowCount(); ++i) joins.push_back(model.GetRow(i)->join.GetText());
    return joins;
  }

  ScopedDisplaySettings settings_;
  testing::TestDocument document_;
};

TEST_F(FilterEditingTest, ANestedFilterBecomesIndentedRows) {
  auto definition = NestedFilter();
  FilterEditModel model(&document_, definition.get(), FilterEditTable::kActivityTable);
  EXPECT_EQ(model.GetName(), L"Nested");
  // Rows follow the tree from the top down, a parent before its children. The root is level 1, its
  // three children level 2, and the criterion inside the inner group level 3.
  EXPECT_EQ(Levels(model), (std::vector<int32_t>{1, 2, 2, 2, 3}));
  // A child row shows the mode of the group that holds it, not its own. Row 3 is an "all" group
  // but says "Or" because the root is "any"; its criterion in row 4 says "And".
  EXPECT_EQ(Joins(model), (std::vector<std::wstring>{L"Or", L"Or", L"Or", L"Or", L"And"}));
  const FilterEditRow& root = *model.GetRow(0);
  EXPECT_TRUE(root.is_group);
  EXPECT_EQ(root.parameter.GetText(), L"(Any of the following)");
  EXPECT_EQ(root.test.GetText(), L"");
  EXPECT_EQ(model.GetRow(3)->parameter.GetText(), L"(All of the following)");
  const FilterEditRow& first = *model.GetRow(1);
  EXPECT_EQ(first.parameter.GetText(), L"Activity ID");
  EXPECT_EQ(first.test.GetText(), L"starts with");
  EXPECT_EQ(first.first_text, L"A");
  // A criterion whose field the catalogue lacks has no field.
  EXPECT_EQ(model.GetRow(4)->parameter.field, nullptr);
  EXPECT_EQ(model.GetRow(4)->parameter.GetText(), L"");
  // The test is kept although the field could not be found, so a row with a null field still
  // carries a usable test.
  EXPECT_EQ(model.GetRow(4)->test.GetText(), L"equals");
}

TEST_F(FilterEditingTest, InsertingRemovingAndSwitchingGroups) {
  auto definition = NestedFilter();
  FilterEditModel model(&document_, definition.get(), FilterEditTable::kActivityTable);
  // After the criterion of the inner group: joins that group.
  FilterEditRow* added = model.InsertCriterionRow(4);
  ASSERT_NE(added, nullptr);
  // The new row takes both its level and its join from the group of the row it follows: level 3
  // and "And", as in row 4.
  EXPECT_EQ(added->level, 3);
  EXPECT_EQ(added->join.GetText(), L"And");
  EXPECT_EQ(added->test.GetValue(), kFilterEquals);
  // After the root: a level-2 row.
  EXPECT_EQ(model.InsertCriterionRow(0)->level, 2);
  // Starting from 1,2,2,2,3, the first insertion adds a second 3 at the end and the next one adds
  // a 2 right after the root. The inner group thereby moves from row 3 to row 4, which the calls
  // below rely on.
  EXPECT_EQ(Levels(model), (std::vector<int32_t>{1, 2, 2, 2, 2, 3, 3}));
  // Seven rows have the indexes 0 to 6, so 7 is the first position outside the table and no row is
  // made.
  EXPECT_EQ(model.InsertCriterionRow(7), nullptr);

  // The inner group switched to any: only its own children say "Or".
  model.UpdateChildJoin(model.GetRow(4), false);
  // False stands for "any". Rows 5 and 6 change from "And" to "Or"; the other rows said "Or"
  // already.
  EXPECT_EQ(Joins(model), (std::vector<std::wstring>{L"Or", L"Or", L"Or", L"Or", L"Or", L"Or", L"Or"}));
  model.UpdateChildJoin(model.GetRow(0), true);
  // Only direct children change. Rows 1 to 4, the inner group among them, become "And", while rows
  // 5 and 6 belong to the inner group and keep "Or". The root's own row is not touched either.
  EXPECT_EQ(Joins(model), (std::vector<std::wstring>{L"Or", L"And", L"And", L"And", L"And", L"Or", L"Or"}));
  model.UpdateChildJoin(model.GetRow(1), true);  // not a group: nothing

  // Removing the inner group takes its subtree and stops at the next row.
  FilterEditRow* group = model.AppendGroupRow();
  EXPECT_TRUE(group->join.locked && group->parameter.locked && group->test.locked);
  model.RemoveRow(4);
  // Row 4 and its two level-3 children go. The removal ends at the appended group, whose level 1
  // is not deeper than the removed row's level 2, so five of eight rows remain.
  EXPECT_EQ(Levels(model), (std::vector<int32_t>{1, 2, 2, 2, 1}));
  // An index past the end is ignored, and the count below stays at five.
  model.RemoveRow(99);
  EXPECT_EQ(model.GetRowCount(), 5u);
}

TEST_F(FilterEditingTest, OfferedFieldsByTable) {
  FieldCatalog& catalog = *document_.field_catalog;
  // With each field of both tables marked available, a field that is still not offered must have
  // been left out for some other reason. The flag is set through Editable because the loop sees
  // constant descriptors.
  for (const FieldDescriptor& field : catalog.Fields(CatalogTable::kActivity)) catalog.Editable(&field)->available = true;
  for (const FieldDescriptor& field : catalog.Fields(CatalogTable::kProject)) catalog.Editable(&field)->available = true;
  FilterDefinition empty(L"empty");
  FilterEditModel activities(&document_, &empty, FilterEditTable::kActivityTable);
  EXPECT_EQ(activities.GetRowCount(), 0u);
  // Without this check the date loop below would also pass on an empty list.
  EXPECT_FALSE(activities.Fields().empty());
  for (const auto& [title, field] : activities.Fields()) EXPECT_NE(field->value_type, ValueType::kDate) << title;
  EXPECT_TRUE(activities.Fields().contains(L"Activity ID"));

  FilterEditModel projects(&document_, &empty, FilterEditTable::kProjectTable);
  std::set<int32_t> codes;
  for (const auto& [title, field] : projects.Fields()) codes.insert(field->field_code);
  // The set drops the order of the titles, so this compares exactly which seven fields are
  // offered, not how they are sorted.
  EXPECT_EQ(codes, (std::set<int32_t>{340, 276, 277, 385, 386, 392, 393}));
  EXPECT_TRUE(FilterEditModel(&document_, &empty, FilterEditTable::kNone).Fields().empty());
  EXPECT_TRUE(FilterEditModel(nullptr, &empty, FilterEditTable::kActivityTable).Fields().empty());
}

TEST_F(FilterEditingTest, StackedFiltersOfferResourceOrRoleFields) {
  auto definition = NestedFilter();
  auto band = StackedFilter::Create(L"band", ColourBlack(), 100, definition.get());
  auto layout = ActivityLayout::Create(&document_);
  FilterEditModel by_resource(&document_, band.get(), layout.get());
  // The band was created from the nested filter, so its model shows the same five rows.
  EXPECT_EQ(by_resource.GetRowCount(), 5u);
  for (const auto& [title, field] : by_resource.Fields()) EXPECT_EQ(field->table_kind, FieldTableKind::kResource);
  EXPECT_TRUE(by_resource.Fields().contains(L"Resource ID"));
  // The option is read for the model built afterwards, so each setting gets a new model. The
  // untouched setting offers resource fields, 7 offers role fields, and 5 offers none, as does a
  // missing layout.
  layout->GetHistogramSettings()->rup_option = 7;
  FilterEditModel by_role(&document_, band.get(), layout.get());
  EXPECT_TRUE(by_role.Fields().contains(L"Role ID"));
  layout->GetHistogramSettings()->rup_option = 5;
  EXPECT_TRUE(FilterEditModel(&document_, band.get(), layout.get()).Fields().empty());
  EXPECT_TRUE(FilterEditModel(&document_, band.get(), nullptr).Fields().empty());
}

TEST_F(FilterEditingTest, CellTexts) {
  EXPECT_EQ(EnumIs::FromCaption(L"is under").GetValue(), kFilterIsUnder);
  // A caption that names no test is not an error: the result carries -1, which callers have to
  // check before using it as a test.
  EnumIs unknown = EnumIs::FromCaption(L"resembles");
  EXPECT_EQ(unknown.GetValue(), -1);
  EXPECT_EQ(unknown.GetText(), L"");
  EnumParameter parameter;
  parameter.value = 5;
  EXPECT_EQ(parameter.GetText(), L"");
  EnumDisplayAllRows join;
  join.value = 2;
  EXPECT_EQ(join.GetText(), L"");
}

TEST_F(FilterEditingTest, TestsOfferedByValueType) {
  auto captions = [](const IsComboOptions& options) {
    std::vector<std::wstring> list;
    for (const auto& [caption, test] : options.tests) list.push_back(caption);
    return list;
  };
  auto shift = IsComboOptions::CreateForField(FieldPtr(ValueType::kString, 604));
  // The value type alone does not decide the tests. Fields 604 and 4 are both strings, yet 604
  // offers just these two, while 4 also offers "is under" and starts with it.
  EXPECT_EQ(captions(*shift), (std::vector<std::wstring>{L"equals", L"is not equal to"}));
  auto codes = IsComboOptions::CreateForField(FieldPtr(ValueType::kString, 4));
  EXPECT_TRUE(codes->tests.contains(L"is under"));
  EXPECT_EQ(codes->GetDefaultText(), L"is under");
  EXPECT_EQ(IsComboOptions::CreateForField(FieldPtr(ValueType::kIndicator))->GetDefaultText(), L"is not equal to");
  EXPECT_EQ(IsComboOptions::CreateForField(FieldPtr(ValueType::kCost))->tests.size(), 8u);
  // Both factories return null for a value type they have no editor for, so a caller must check
  // the pointer before using it.
  EXPECT_EQ(IsComboOptions::CreateForField(FieldPtr(ValueType::kNodeType)), nullptr);
  EXPECT_EQ(ValComboOptions::CreateForField(FieldPtr(ValueType::kNodeType)), nullptr);
  EXPECT_EQ(IsComboOptions::CreateForField(nullptr), nullptr);
}

TEST_F(FilterEditingTest, ValueListsAreInCaptionOrder) {
  auto constraints = ValComboOptions::CreateForField(FieldPtr(ValueType::kConstraintType));
  EXPECT_EQ(constraints->kind, ValComboOptions::kValueList);
  EXPECT_EQ(constraints->typing_allowed, 0);
  ASSERT_EQ(constraints->GetItemCount(), 10u);
  // The list is sorted by caption, and "<" comes before the letters, which puts "<None>" first.
  // "As Late As Possible" and "Finish On" then follow alphabetically.
  EXPECT_EQ(constraints->GetItemText(0), L"<None>");
  EXPECT_EQ(constraints->GetItemText(1), L"As Late As Possible");
  EXPECT_EQ(constraints->GetItemText(2), L"Finish On");
  EXPECT_EQ(constraints->GetItemText(10), L"");
  auto dates = ValComboOptions::CreateForField(FieldPtr(ValueType::kDate));
  ASSERT_EQ(dates->GetItemCount(), 6u);
  EXPECT_EQ(dates->GetItemText(0), L"CD - Current Date");
  EXPECT_TRUE(dates->values.contains(L"PS - Earliest Project Start"));
  // Free typing depends on the field as well: two string fields differ, with 148 limited to its
  // list and 133 open to typed text.
  EXPECT_EQ(ValComboOptions::CreateForField(FieldPtr(ValueType::kString, 148))->typing_allowed, 0);
  EXPECT_EQ(ValComboOptions::CreateForField(FieldPtr(ValueType::kString, 133))->typing_allowed, 1);
  EXPECT_EQ(ValComboOptions::CreateForField(FieldPtr(ValueType::kInt))->kind, ValComboOptions::kWholeNumber);
}

TEST_F(FilterEditingTest, ValidatorsNormaliseWhatTheyAccept) {
  struct Case {
    ValueType type;
    const wchar_t* text;
    bool valid;
    const wchar_t* normalised;  // null: not checked
  };
  // Negative costs come back in parentheses with two decimals, so "-$5" becomes "($5.00)", while
  // units keep the minus sign. A unit without a letter gets "h", a leading plus is dropped, and a
  // second decimal point or a letter without a number is refused.
  const Case cases[] = {
      {ValueType::kCost, L"($1,234.50)", true, L"($1,234.50)"},
      {ValueType::kCost, L"-$5", true, L"($5.00)"},
      {ValueType::kCost, L"1234.5", true, L"$1,234.50"},
      {ValueType::kCost, L"1.2.3", false, nullptr},
      {ValueType::kCost, L"12a", false, nullptr},
      {ValueType::kUnit, L"8h", true, L"8h"},
      {ValueType::kUnit, L"5", true, L"5h"},
      {ValueType::kUnit, L"-2.5w", true, L"-2.5w"},
      {ValueType::kUnit, L"8x", false, nullptr},
      {ValueType::kUnit, L"1.5.2d", false, nullptr},
      {ValueType::kUnit, L"d", false, nullptr},
      {ValueType::kDuration, L"+3d", true, L"3d"},
      {ValueType::kPercent, L"50", true, L"50%"},
      {ValueType::kPercent, L"+20%", true, L"20%"},
      {ValueType::kPercent, L"12.5", true, L"12.5%"},
      {ValueType::kPercent, L"5,5", false, nullptr},
      {ValueType::kDouble, L"-12.5", true, L"-12.50"},
      {ValueType::kDouble, L"1.2.3", false, nullptr},
  };
  for (const Case& c : cases) {
    // Each case gets a new editor, because an editor remembers the text it last accepted and could
    // otherwise carry it over to the next case.
    auto editor = ValComboOptions::CreateForField(FieldPtr(c.type));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->IsValidText(c.text), c.valid) << c.text;
    if (c.normalised) {
      // GetValidatedText returns what the preceding IsValidText call stored, so the two calls have
      // to stay in this order.
      EXPECT_EQ(editor->GetValidatedText(), c.normalised) << c.text;
    }
  }
  auto percent = ValComboOptions::CreateForField(FieldPtr(ValueType::kPercent));
  ASSERT_TRUE(percent->IsValidText(L"30"));
  EXPECT_TRUE(percent->IsValidText(L""));
  EXPECT_EQ(percent->GetValidatedText(), L"30%");
}

}  // namespace
}  // namespace primavera::view
