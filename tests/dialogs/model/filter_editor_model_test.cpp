// The filter editor's model: the rows of a new filter, what each cell
// offers, group rows and joins, refusals at OK and the tree OK builds.

#include <gtest/gtest.h>

#include <algorithm>

#include "catalog/field_descriptor.h"
#include "dialog_session.h"
#include "dialogs/model/filter_editor_model.h"
#include "import/xer/document_xer.h"
#include "support/samples.h"
#include "support/scoped_locale.h"
#include "texts/language_step.h"
#include "values/translator.h"
#include "viewmodel/filters.h"

namespace primavera::dialogs {
namespace {

using testing::DialogSession;
using view::FilterDefinition;

// Each test gets its own session and an empty filter. Editors are built over that one filter,
// which changes only when an editor accepts, so several editors in a test can start from the same
// state.
class FilterEditorModelTest : public ::testing::Test {
 protected:
  FilterEditorModelTest() : session_(testing::DemoSchedule()), filter_(L"Untitled Filter") {}
  void SetUp() override { ASSERT_TRUE(session_.loaded()); }

  // The default names hold the filter's own name beside one that belongs to another filter, which
  // lets the tests tell keeping a name from taking one.
  FilterEditorModel Editor(std::vector<std::wstring> names = {L"Untitled Filter", L"Critical"}) {
    return FilterEditorModel(&session_.document(), filter_, view::FilterEditTable::kActivityTable, std::move(names));
  }
  // Finds a field by its value type, so the tests need not fix a title. It returns the first
  // match, or an empty string if no field has that type.
  std::wstring TitleOfType(const FilterEditorModel& editor, ValueType type) {
    for (const auto& [title, field] : editor.Rows().Fields())
      if (field->value_type == type) return title;
    return {};
  }

  DialogSession session_;
  FilterDefinition filter_;
};

TEST_F(FilterEditorModelTest, ANewFilterStartsWithAnAllGroupAndOneEmptyCriterion) {
  FilterEditorModel editor = Editor();
  ASSERT_EQ(editor.RowCount(), 2u);
  EXPECT_EQ(editor.initial_selection, 1);
  // Cells run from left to right: 0 the join word, 1 the field or group mode, 2 the test, 3 the
  // value, 4 the high value.
  EXPECT_EQ(editor.GridRow(0).cells[1].text, L"(All of the following)");
  EXPECT_EQ(editor.GridRow(1).cells[0].text, L"And");
  EXPECT_EQ(editor.GridRow(1).cells[1].text, L"");
  EXPECT_EQ(editor.GridRow(1).level, 1);
  // The top row offers the two group modes only; a criterion row the fields too.
  EXPECT_EQ(editor.GridRow(0).cells[1].choices.size(), 2u);
  EXPECT_GT(editor.GridRow(1).cells[1].choices.size(), 2u);
  EXPECT_FALSE(editor.CanDeleteRow(0));
}

// The field titles are the user's language: in Russian, "Длительность по ЦП"
// comes before "Длительность ЦП1" (п before ц), whatever the process locale.
TEST(FilterEditorLanguageTest, TheParameterListSortsTranslatedTitlesWithoutRegardToCase) {
  // Puts the interface language back in its destructor, so that a failed ASSERT, which returns
  // early, does not leave Russian on for later tests. Being declared first, it runs after the
  // session and the documents are gone.
  struct English {
    ~English() { SelectInterfaceLanguage(Translator::GetInstance(), L"ENU", 0); }
  } english_afterwards;
  DialogSession session(testing::DemoSchedule());
  ASSERT_TRUE(session.loaded());
  // The field titles are taken in the interface language when a schedule loads.
  SelectInterfaceLanguage(Translator::GetInstance(), L"RUS", 0);
  // The session's own document was loaded before the switch and has its titles from then, so a
  // second one is loaded here.
  document::Document_xer russian(&session.context);
  ASSERT_TRUE(russian.LoadFromNarrowPath(testing::DemoSchedule().string()));
  for (const char* locale : testing::kTestLocales) {
    testing::ScopedLocale scoped(locale);
    ASSERT_TRUE(scoped.set()) << locale;
    FilterDefinition filter(L"Untitled Filter");
    FilterEditorModel editor(&russian, filter, view::FilterEditTable::kActivityTable, {});
    const std::vector<std::wstring>& choices = editor.GridRow(1).cells[1].choices;
    // Gives the position of a title in the list, or the size of the list if it is missing. Both
    // titles are therefore checked against the count first; otherwise a missing second title would
    // pass the order check.
    const auto at = [&](const wchar_t* title) {
      return std::find(choices.begin(), choices.end(), title) - choices.begin();
    };
    const auto count = static_cast<std::ptrdiff_t>(choices.size());
    ASSERT_LT(at(L"Длительность по ЦП"), count) << locale;
    ASSERT_LT(at(L"Длительность ЦП1"), count) << locale;
    EXPECT_LT(at(L"Длительность по ЦП"), at(L"Длительность ЦП1")) << locale;
  }
}

// The default test is not simply the first one offered: for a text field it is equals, fourth in
// the list, and for the two hierarchical fields it is the last, is under.
TEST_F(FilterEditorModelTest, EachKindOfFieldOffersItsTests) {
  const struct {
    const wchar_t* title;
    std::vector<std::wstring> tests;
    const wchar_t* default_test;
  } cases[] = {
      {L"Activity Name",
       {L"contains", L"does not contain", L"ends with", L"equals", L"is not equal to", L"starts with"},
       L"equals"},
      {L"WBS", {L"equals", L"is not equal to", L"is under"}, L"is under"},
      {L"Primary Resource", {L"equals", L"is not equal to", L"is under"}, L"is under"},
  };
  for (const auto& c : cases) {
    FilterEditorModel editor = Editor();
    ASSERT_TRUE(editor.Rows().Fields().contains(c.title));
    // Choosing a field in column 1 is what fills the test list in column 2 and sets its default.
    editor.CellChanged(1, 1, c.title);
    const EditorGridRow row = editor.GridRow(1);
    EXPECT_EQ(row.cells[2].choices, c.tests) << c.title;
    EXPECT_EQ(row.cells[2].text, c.default_test) << c.title;
  }
}

TEST_F(FilterEditorModelTest, PickerFieldsAreNotTypedAndOpenTheirPicker) {
  FilterEditorModel editor = Editor();
  editor.CellChanged(1, 1, L"WBS");
  // A cell of kind kNone cannot be typed into, but the picker for the same cell still supplies its
  // value.
  EXPECT_EQ(editor.GridRow(1).cells[3].kind, EditorCellKind::kNone);
  EXPECT_EQ(editor.PickerFor(1, 3).kind, PickerKind::kWBS);
  EXPECT_EQ(editor.PickerFor(1, 4).kind, PickerKind::kNone);
  editor.CellChanged(1, 1, L"Primary Resource");
  const PickerRequest resource = editor.PickerFor(1, 3);
  ASSERT_EQ(resource.kind, PickerKind::kPrimaryResource);
  // The picker hands over code and name together, and the cell shows only the code: FE.Field
  // Engineer becomes FE.
  editor.SetPickedValue(1, resource, L"FE.Field Engineer");
  EXPECT_EQ(editor.GridRow(1).cells[3].text, L"FE");
  // Changing the field drops the picked value, since FE means nothing as an activity name, and
  // makes the cell a typed one.
  editor.CellChanged(1, 1, L"Activity Name");
  EXPECT_EQ(editor.GridRow(1).cells[3].kind, EditorCellKind::kText);
  EXPECT_EQ(editor.GridRow(1).cells[3].text, L"");
  EXPECT_EQ(editor.PickerFor(1, 3).kind, PickerKind::kNone);
}

TEST_F(FilterEditorModelTest, ANumberThatDoesNotParseIsRefusedAndTheValueStays) {
  FilterEditorModel editor = Editor();
  const std::wstring cost = TitleOfType(editor, ValueType::kCost);
  ASSERT_FALSE(cost.empty());
  editor.CellChanged(1, 1, L"Activity Name");
  // Text is entered first so that the switch to a cost field has something to clear.
  editor.CellChanged(1, 3, L"Pour");
  editor.CellChanged(1, 1, cost);
  EXPECT_EQ(editor.GridRow(1).cells[3].text, L"");
  // CellChanged returns 0 when it takes the entry and a message id when it refuses it.
  EXPECT_EQ(editor.CellChanged(1, 3, L"12"), 0);
  // The shown text is kept and compared with itself later, so the check holds however a cost is
  // formatted.
  const std::wstring accepted = editor.GridRow(1).cells[3].text;
  EXPECT_FALSE(accepted.empty());
  EXPECT_EQ(editor.CellChanged(1, 3, L"1.2.3"), kMsgNotANumber);
  EXPECT_EQ(editor.GridRow(1).cells[3].text, accepted);
}

TEST_F(FilterEditorModelTest, TheHighValueIsOpenOnlyForRangeTests) {
  FilterEditorModel editor = Editor();
  const std::wstring cost = TitleOfType(editor, ValueType::kCost);
  editor.CellChanged(1, 1, cost);
  EXPECT_EQ(editor.GridRow(1).cells[4].kind, EditorCellKind::kNone);
  editor.CellChanged(1, 2, L"is within range of");
  EXPECT_EQ(editor.GridRow(1).cells[4].kind, EditorCellKind::kText);
  editor.CellChanged(1, 4, L"40");
  EXPECT_FALSE(editor.GridRow(1).cells[4].text.empty());
  // Leaving the range test both closes the high value and empties it, so the 40 cannot linger
  // unseen.
  editor.CellChanged(1, 2, L"equals");
  EXPECT_EQ(editor.GridRow(1).cells[4].kind, EditorCellKind::kNone);
  EXPECT_EQ(editor.GridRow(1).cells[4].text, L"");
}

TEST_F(FilterEditorModelTest, AnyOfTurnsARowIntoAGroupWhoseRowsJoinWithOr) {
  FilterEditorModel editor = Editor();
  editor.CellChanged(1, 1, L"Activity Name");
  // AddRow returns the index of the new row. Added after a criterion, the row joins the same
  // group; added after a group row, it goes inside that group, as rows 3 and 4 do below.
  EXPECT_EQ(editor.AddRow(1), 2);
  editor.CellChanged(2, 1, L"(Any of the following)");
  EXPECT_EQ(editor.AddRow(2), 3);
  EXPECT_EQ(editor.AddRow(3), 4);
  // A row turned into a group has no test of its own any more.
  EXPECT_EQ(editor.GridRow(2).cells[2].text, L"");
  EXPECT_EQ(editor.GridRow(3).cells[0].text, L"Or");
  EXPECT_EQ(editor.GridRow(4).cells[0].text, L"Or");
  // The join word follows the group a row sits in: row 1 is still under the top All group.
  EXPECT_EQ(editor.GridRow(1).cells[0].text, L"And");
  EXPECT_EQ(editor.GridRow(3).level, 2);
  // The group goes with the rows under it; the top row stays.
  EXPECT_EQ(editor.DeleteRow(2), 1);
  EXPECT_EQ(editor.RowCount(), 2u);
  EXPECT_EQ(editor.DeleteRow(0), 0);
  EXPECT_EQ(editor.RowCount(), 2u);
}

TEST_F(FilterEditorModelTest, OkRefusesWhatMakesNoFilterAndKeepsTheFilterAsItWas) {
  const struct {
    const wchar_t* name;
    bool empty_group;
    int32_t message;
  } cases[] = {
      {L"", false, kMsgFilterNameEmpty},
      {L"Critical", false, kMsgFilterNameTaken},
      {L"Mine", true, kMsgFilterNeedsRows},
      {L"../Mine", false, kMsgFilterNameUnsafe},
  };
  for (const auto& c : cases) {
    FilterEditorModel editor = Editor();
    // A complete criterion comes first in each case, so the name or the empty group is the only
    // reason left to refuse.
    editor.CellChanged(1, 1, L"Activity Name");
    editor.CellChanged(1, 3, L"Pour");
    // One valid row elsewhere does not make up for a group with nothing in it.
    if (c.empty_group) {
      editor.AddRow(1);
      editor.CellChanged(2, 1, L"(All of the following)");
    }
    editor.name = c.name;
    EXPECT_EQ(editor.Accept(), c.message) << c.name;
    // Accept checks before it writes: after a refusal the filter has neither a new name nor a
    // root.
    EXPECT_EQ(filter_.GetName(), L"Untitled Filter");
    EXPECT_EQ(filter_.GetRoot(), nullptr);
  }
  // A field chosen without a value does not count as a row, so this gets the same message as an
  // empty group.
  FilterEditorModel no_value = Editor();
  no_value.CellChanged(1, 1, L"Activity Name");
  EXPECT_EQ(no_value.Accept(), kMsgFilterNeedsRows);
}

TEST_F(FilterEditorModelTest, OkBuildsTheTreeAndKeepsItsOwnName) {
  FilterEditorModel editor = Editor();
  editor.CellChanged(1, 1, L"Activity Name");
  editor.CellChanged(1, 2, L"contains");
  editor.CellChanged(1, 3, L"Pour");
  editor.AddRow(1);
  editor.CellChanged(2, 1, L"(Any of the following)");
  editor.AddRow(2);
  editor.CellChanged(3, 1, L"Activity Name");
  editor.CellChanged(3, 3, L"Slab");
  // The name is in the list of names in use, yet it is accepted because it is this filter's own.
  ASSERT_EQ(editor.Accept(), 0);
  EXPECT_EQ(filter_.GetName(), L"Untitled Filter");
  const view::FilterGroup& root = *filter_.GetRoot();
  // The top row becomes the root, row 1 its first child and row 2 its second, a group that holds
  // row 3.
  ASSERT_EQ(root.GetChildCount(), 2u);
  EXPECT_EQ(root.combine_mode, view::kCombineAll);
  const view::FilterEntry* first = root.GetChild(0)->AsEntry();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetKey(), 133);
  EXPECT_EQ(first->GetTest(), view::kFilterContains);
  EXPECT_EQ(first->GetValue(0)->GetFirstText(), L"Pour");
  const view::FilterGroup& inner = *root.GetChild(1);
  // AsEntry gives null for a group, which is how a group is told from a criterion in the tree.
  EXPECT_EQ(inner.AsEntry(), nullptr);
  EXPECT_EQ(inner.combine_mode, view::kCombineAny);
  ASSERT_EQ(inner.GetChildCount(), 1u);
  EXPECT_EQ(inner.GetChild(0)->AsEntry()->GetValue(0)->GetFirstText(), L"Slab");
  // Opened again, the editor shows the same rows.
  FilterEditorModel again = Editor();
  // This editor reads the accepted root: the top row, one criterion, the group and the criterion
  // inside it make 4.
  EXPECT_EQ(again.RowCount(), 4u);
  EXPECT_EQ(again.GridRow(3).cells[3].text, L"Slab");
}

}  // namespace
}  // namespace primavera::dialogs
