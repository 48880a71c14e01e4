// The column choosers and the Edit column dialog: what each list offers and
// shows, that Add, Remove, Up and Down change the layout at once, and the
// column edits.

#include <gtest/gtest.h>

#include <algorithm>

#include "catalog/field_catalog.h"
#include "dialog_session.h"
#include "dialogs/model/column_chooser_model.h"
#include "dialogs/model/edit_column_model.h"
#include "support/samples.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"

namespace primavera::dialogs {
namespace {

using testing::DialogSession;

// A field id no catalogue holds: its column is never listed.
constexpr int32_t kUnknownField = 987654;

// The choosers write straight into the layouts of this session, so the tests check the model's
// lists and the layout's columns side by side. Each test loads its own session and may change
// layouts and catalogue freely.
class ColumnChooserTest : public ::testing::Test {
 protected:
  ColumnChooserTest() : session_(testing::DemoSchedule()) {}
  void SetUp() override {
    ASSERT_TRUE(session_.loaded());
    // The assignment and project-expense layouts the frame would make current.
    for (int kind : {DocumentContext::AssignmentLayouts, DocumentContext::ProjectCostLayouts})
      if (!session_.context.GetLayouts(kind).empty())
        session_.context.current_layout_names[static_cast<size_t>(kind)] =
            session_.context.GetLayouts(kind).front()->GetName();
  }
  // The catalogue is handed out for writing, because one test has to switch on fields that may be
  // off.
  FieldCatalog& Catalog() { return *session_.document().field_catalog; }
  view::Layout& Activities() { return *session_.context.GetCurrentActivityLayout(); }
  // Reduces the columns to their field ids in order, so that a whole list can be compared before
  // and after an action.
  static std::vector<int32_t> FieldIds(const view::ColumnArray& columns) {
    std::vector<int32_t> ids;
    for (const auto& column : columns) ids.push_back(column->field_id);
    return ids;
  }
  // Returns null when the field is not offered. Otherwise the pointer leads into the model's own
  // groups, so it should be used before an action changes them.
  static const AvailableItem* FindItem(const ColumnChooserModel& model, int32_t field_id) {
    for (const AvailableGroup& group : model.Groups())
      for (const AvailableItem& item : group.items)
        if (item.field->field_id == field_id) return &item;
    return nullptr;
  }
  // Returns copies in list order, group after group. The items can thus be passed to Add even
  // though Add changes the groups they came from.
  static std::vector<AvailableItem> AllItems(const ColumnChooserModel& model) {
    std::vector<AvailableItem> items;
    for (const AvailableGroup& group : model.Groups()) items.insert(items.end(), group.items.begin(), group.items.end());
    return items;
  }

  DialogSession session_;
};

TEST_F(ColumnChooserTest, AddedColumnsAre120WideUntitledLeftAlignedInTitleOrder) {
  ColumnChooserModel model(&session_.context, &Activities());
  const size_t columns_before = Activities().GetColumnCount();
  std::vector<AvailableItem> items = AllItems(model);
  // The picks below use items 0 and 2, so three are needed.
  ASSERT_GE(items.size(), 3u);
  // Two fields picked from the screen in reverse title order.
  std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
  // Picked as third then first; Add has to put them in title order whatever order they arrive in.
  std::vector<AvailableItem> picked{items[2], items[0]};
  const std::vector<ChosenItem> chosen_before = model.Chosen();
  model.Add(picked);

  ASSERT_EQ(model.Chosen().size(), chosen_before.size() + 2);
  EXPECT_EQ(model.Chosen()[chosen_before.size()].text, items[0].field->title);
  EXPECT_EQ(model.Chosen()[chosen_before.size() + 1].text, items[2].field->title);
  EXPECT_EQ(FindItem(model, items[0].field->field_id), nullptr) << "a column's field is not offered again";
  ASSERT_EQ(Activities().GetColumnCount(), columns_before + 2) << "the layout has them at once";
  // The new columns stand at the end of the layout, so the old count is the index of the first
  // one.
  for (size_t i : {columns_before, columns_before + 1}) {
    const view::LayoutColumn& column = *Activities().GetColumn(i);
    EXPECT_FLOAT_EQ(column.width, 120.0f);
    EXPECT_TRUE(column.title.empty());
    // With its own title blank and switched off, a column goes by the catalogue's title.
    EXPECT_FALSE(column.use_title);
    EXPECT_EQ(column.alignment, 0);
  }
}

TEST_F(ColumnChooserTest, ExcludedFieldsAreNeverListed) {
  struct Case {
    int layout_kind;
    CatalogTable table;
    int32_t code;
  };
  // Each row names a table, a field code that its chooser leaves out, and the layout kind where
  // the chooser is tried.
  const Case cases[] = {{DocumentContext::ActivityLayouts, CatalogTable::kActivity, 204},
                        {DocumentContext::ProjectLayouts, CatalogTable::kProject, 426},
                        {DocumentContext::WBSLayouts, CatalogTable::kWBS, 567}};
  for (const Case& c : cases) {
    view::Layout* layout = session_.context.GetCurrentLayout(c.layout_kind);
    ASSERT_NE(layout, nullptr) << c.code;
    const FieldDescriptor* field = nullptr;
    for (const FieldDescriptor& candidate : Catalog().Fields(c.table))
      if (candidate.field_code == c.code) field = &candidate;
    ASSERT_NE(field, nullptr) << c.code;
    // The field is made available first. If it then stays out of the list, the exclusion is the
    // reason and not an unavailable field.
    Catalog().Editable(field)->available = true;

    ColumnChooserModel offered(&session_.context, layout);
    EXPECT_EQ(FindItem(offered, field->field_id), nullptr) << c.code;
    // Even a layout that holds it shows no item for it, and keeps it.
    layout->AddColumn(field->field_id, 80, L"", false, 0);
    // A second model is needed to read the column just added. The chooser leaves it out of its
    // list, but the layout must not lose it.
    ColumnChooserModel shown(&session_.context, layout);
    for (const ChosenItem& item : shown.Chosen()) EXPECT_NE(item.text, field->title) << c.code;
    EXPECT_NE(layout->FindColumn(field->field_id), nullptr) << c.code;
  }
}

TEST_F(ColumnChooserTest, GroupsFollowTheirCaptions) {
  std::vector<int> order;
  for (ColumnGroup group : ColumnChooserModel::GroupOrder()) order.push_back(static_cast<int>(group));
  // The order is not numeric: group 3 comes before 2, and 7 comes last. Comparing group ids as
  // numbers would therefore sort the lists wrongly.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 3, 2, 4, 9, 23, 21, 10, 26, 25, 24, 11, 12, 13, 14, 8, 15,
                                     16, 17, 18, 19, 5, 6, 22, 29, 28, 27, 20, 7}));
  // The lists show their groups in that order.
  ColumnChooserModel model(&session_.context, &Activities());
  std::vector<int> shown;
  for (const AvailableGroup& group : model.Groups()) shown.push_back(static_cast<int>(group.id));
  // With fewer groups than this, the order check below would say little.
  EXPECT_GE(shown.size(), 3u);
  // The comparison goes by a group's place in the expected order, not by its number. A list may
  // lack groups, but those it shows must be known and keep their sequence.
  EXPECT_TRUE(std::includes(order.begin(), order.end(), shown.begin(), shown.end(),
                            [&order](int a, int b) {
                              return std::find(order.begin(), order.end(), a) < std::find(order.begin(), order.end(), b);
                            }));
}

TEST_F(ColumnChooserTest, ActionsHitTheColumnAnItemShowsWhenColumnsAreLeftOut) {
  struct Case {
    const char* name;
    ChooserKind kind;
    // Gives the column array that the chooser is expected to edit, so the same steps can be
    // checked on three different lists.
    view::ColumnArray* (*list)(view::Layout&);
  };
  const Case cases[] = {
      {"main table", ChooserKind::kMainTable, [](view::Layout& l) { return l.GetColumns(); }},
      {"usage resources", ChooserKind::kUsageResources,
       [](view::Layout& l) { return &l.GetTaskRsrcFilterView()->by_resource->columns; }},
      {"spreadsheet", ChooserKind::kSpreadsheet,
       [](view::Layout& l) { return l.GetDetailColumns(view::DetailColumns::kDateGrid); }},
  };
  for (const Case& c : cases) {
    // The spreadsheet chooser works on the assignment layout; the other two kinds work on the
    // activity layout.
    view::Layout& layout =
        c.kind == ChooserKind::kSpreadsheet ? *session_.context.GetCurrentAssignmentLayout() : Activities();
    view::ColumnArray& columns = *c.list(layout);
    // Make sure three listed columns follow a column that is left out.
    {
      // The filler model adds up to three columns and ends with its block. The array is changed
      // directly below, which a model still open would not notice.
      ColumnChooserModel filler = c.kind == ChooserKind::kMainTable ? ColumnChooserModel(&session_.context, &layout)
                                                                     : ColumnChooserModel(session_.context, c.kind);
      std::vector<AvailableItem> items = AllItems(filler);
      if (items.size() > 3) items.resize(3);
      filler.Add(items);
    }
    // This column is stored but not listed, so each listed item now stands at least one place
    // further on in the array than in the chooser. An action that took the item's row for a column
    // index would hit the wrong column.
    columns.insert(columns.begin(), view::LayoutColumn::Create(kUnknownField, 50, &session_.document()));
    ColumnChooserModel model = c.kind == ChooserKind::kMainTable ? ColumnChooserModel(&session_.context, &layout)
                                                                  : ColumnChooserModel(session_.context, c.kind);
    ASSERT_GE(model.Chosen().size(), 3u) << c.name;
    const std::vector<int32_t> before = FieldIds(columns);
    // The array indices are taken before any move, since they serve to build the expected result.
    const size_t first = model.Chosen()[0].column, second = model.Chosen()[1].column,
                 third = model.Chosen()[2].column;
    ASSERT_GE(first, 1u) << c.name;

    // Down on the first item swaps the first two listed columns only.
    EXPECT_EQ(model.Down(0), 1) << c.name;
    // Takes back the move down, so both columns are in their old places again. The two calls after
    // it return -1, because the ends of the list allow no further move.
    EXPECT_EQ(model.Up(1), 0) << c.name;
    EXPECT_EQ(model.Up(0), -1) << c.name;
    EXPECT_EQ(model.Down(model.Chosen().size() - 1), -1) << c.name;
    // With U as the unlisted column, [U, a, b, c] becomes [U, b, a, c] here, and removing item 2
    // then takes out c and leaves [U, b, a].
    model.Down(0);
    model.Remove({2});
    std::vector<int32_t> expected = before;
    // Swapping the first two does not shift the third, so its index still holds for the erase.
    std::swap(expected[first], expected[second]);
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(third));
    EXPECT_EQ(FieldIds(columns), expected) << c.name << ": the left-out column stays first";
  }
}

TEST_F(ColumnChooserTest, EveryActionChangesTheLayoutAtOnceAndKeepsItsColumnObjects) {
  view::ColumnArray& columns = *Activities().GetColumns();
  ASSERT_GE(columns.size(), 3u);
  // The addresses show whether the layout keeps its own column objects or replaces them with
  // copies.
  std::vector<view::LayoutColumn*> originals;
  for (const auto& column : columns) originals.push_back(column.get());
  const std::vector<int32_t> ids = FieldIds(columns);
  {
    // Closed without OK: nothing is undone.
    ColumnChooserModel model(&session_.context, &Activities());
    // ColumnOf gives the layout's column itself, so the width is set without any confirming step.
    // Removing item 0 afterwards moves this column to the front, where it is looked up below.
    model.ColumnOf(1)->width = 77;
    model.Remove({0});
    model.Add({AllItems(model).front()});
  }
  // One column was removed and one added, so the count is as before.
  ASSERT_EQ(columns.size(), ids.size());
  EXPECT_EQ(columns[0].get(), originals[1]) << "the layout's own column, edited in place";
  EXPECT_FLOAT_EQ(columns[0]->width, 77);
  EXPECT_EQ(std::find(originals.begin(), originals.end(), columns.back().get()), originals.end()) << "the new one";
  EXPECT_FLOAT_EQ(columns.back()->width, 120);
}

TEST_F(ColumnChooserTest, ButtonStatesFollowTheSelection) {
  ColumnChooserModel model(&session_.context, &Activities());
  // Three items are needed so that row 1 is neither the first nor the last.
  ASSERT_GE(model.Chosen().size(), 3u);
  const size_t last = model.Chosen().size() - 1;
  struct Case {
    std::vector<size_t> selected;
    bool remove, up, down, edit;
  };
  // Remove takes any selection that is not empty. Edit wants exactly one row, and so do Up and
  // Down, which are also off at the first and at the last row.
  const Case cases[] = {{{}, false, false, false, false},
                        {{0}, true, false, true, true},
                        {{last}, true, true, false, true},
                        {{1}, true, true, true, true},
                        {{0, 1}, true, false, false, false}};
  for (const Case& c : cases) {
    const ChooserButtons buttons = model.ButtonsFor(c.selected);
    EXPECT_EQ(buttons.remove, c.remove) << c.selected.size();
    EXPECT_EQ(buttons.up, c.up) << c.selected.size();
    EXPECT_EQ(buttons.down, c.down) << c.selected.size();
    EXPECT_EQ(buttons.edit, c.edit) << c.selected.size();
  }
}

TEST_F(ColumnChooserTest, TheSpreadsheetKeepsItsLastField) {
  view::Layout* layout = session_.context.GetCurrentAssignmentLayout();
  ASSERT_NE(layout, nullptr);
  ColumnChooserModel model(session_.context, ChooserKind::kSpreadsheet);
  EXPECT_FALSE(model.HasEditColumn());
  while (model.Chosen().size() > 1) model.Remove({0});
  // The loop stops at one column but cannot fill a list that began empty, so one is added in that
  // case. Either way the checks start from exactly one field.
  if (model.Chosen().empty()) model.Add({AllItems(model).front()});
  ASSERT_EQ(model.Chosen().size(), 1u);
  // Removing the only field would leave the spreadsheet empty. With two fields either may go, but
  // not both at once.
  EXPECT_FALSE(model.ButtonsFor({0}).remove);
  model.Add({AllItems(model).front()});
  EXPECT_TRUE(model.ButtonsFor({0}).remove);
  EXPECT_FALSE(model.ButtonsFor({0, 1}).remove) << "not every field";
  // Its fields fall into the cumulative and time-interval groups.
  for (const AvailableGroup& group : model.Groups())
    EXPECT_GE(static_cast<int>(group.id), 24) << group.caption;
}

TEST_F(ColumnChooserTest, SubTablesKeepTheirOwnListsAndRules) {
  view::Layout& layout = Activities();
  ColumnChooserModel expenses(session_.context, ChooserKind::kExpenses);
  ASSERT_TRUE(expenses.HasList());
  const std::vector<AvailableItem> offered = AllItems(expenses);
  ASSERT_FALSE(offered.empty());
  for (const AvailableGroup& group : expenses.Groups()) {
    const int id = static_cast<int>(group.id);
    // The expense table offers fields from these four groups only; it need not show all of them.
    EXPECT_TRUE(id == 0 || id == 10 || id == 15 || id == 20) << id;
  }
  expenses.Add({offered.front()});
  // Add appends, so the last column is the one just added.
  const view::LayoutColumn* added = layout.GetProjCostColumn(layout.GetProjCostColumnCount() - 1);
  // Unlike the main table, whose new columns have a blank title, this table fills the title in.
  // The title is still switched off, so it does not count as the user's own.
  EXPECT_EQ(added->title, offered.front().text) << "the expense table stores the catalogue title";
  EXPECT_FALSE(added->use_title);

  // Predecessors and successors have separate lists in the same layout; adding to one must leave
  // the count of the other alone.
  const size_t successors = layout.GetTaskSuccColumnCount();
  ColumnChooserModel predecessors(session_.context, ChooserKind::kPredecessors);
  predecessors.Add({AllItems(predecessors).front()});
  EXPECT_EQ(layout.GetTaskSuccColumnCount(), successors);
  EXPECT_TRUE(layout.GetTaskPredColumn(layout.GetTaskPredColumnCount() - 1)->title.empty());

  ColumnChooserModel resources(session_.context, ChooserKind::kResources);
  for (const AvailableGroup& group : resources.Groups())
    EXPECT_NE(group.id, ColumnGroup::kFinancialPeriodValue) << "no financial-period fields";
  // The sub-tables order titles by code unit: upper-case initials first.
  for (const AvailableGroup& group : resources.Groups())
    for (size_t i = 1; i < group.items.size(); ++i) EXPECT_LE(group.items[i - 1].text, group.items[i].text);
}

TEST_F(ColumnChooserTest, ChosenTextsAndListWidths) {
  view::LayoutColumn* column = Activities().GetColumn(0);
  ASSERT_NE(column, nullptr);
  // The caption is taken before the column gets a title of its own, as the list then has to show
  // both.
  const std::wstring catalogue = column->GetCaption(FieldTableKind::kActivity);
  column->use_title = true;
  column->title = L"Mine";
  ColumnChooserModel main(&session_.context, &Activities());
  // A column with its own title shows the catalogue's title after it in brackets. The blanks
  // inside the brackets and after them belong to the text.
  EXPECT_EQ(main.Chosen()[0].text, L"Mine ( " + catalogue + L" ) ");

  view::ColumnList& usage = *Activities().GetTaskRsrcFilterView()->by_resource;
  // An empty list is filled with the default columns, so that there is a first column to give a
  // title to.
  if (usage.columns.empty()) usage.AddDefaultResourceColumns();
  ASSERT_FALSE(usage.columns.empty());
  usage.columns[0]->use_title = true;
  usage.columns[0]->title = L"Mine";
  ColumnChooserModel resources(session_.context, ChooserKind::kUsageResources);
  ASSERT_FALSE(resources.Chosen().empty());
  // The usage list goes by the catalogue title even though the column has a title of its own that
  // is switched on.
  EXPECT_EQ(resources.Chosen()[0].text, Catalog().FindResourceField(usage.columns[0]->field_id)->title);

  struct Case {
    ChooserKind kind;
    int width;
    bool zooms;
  };
  // The two usage choosers keep their width of 240 at any zoom; the expense chooser has the same
  // width but follows the zoom.
  const Case cases[] = {{ChooserKind::kMainTable, 335, true},       {ChooserKind::kExpenses, 240, true},
                        {ChooserKind::kUsageResources, 240, false}, {ChooserKind::kUsageRoles, 240, false},
                        {ChooserKind::kSpreadsheet, 270, true}};
  for (const Case& c : cases) {
    ColumnChooserModel model = c.kind == ChooserKind::kMainTable ? ColumnChooserModel(&session_.context, &Activities())
                                                                  : ColumnChooserModel(session_.context, c.kind);
    EXPECT_EQ(model.ListWidth(), c.width);
    EXPECT_EQ(model.ListWidthZooms(), c.zooms);
  }
}

TEST_F(ColumnChooserTest, WithoutALayoutBothListsStayEmpty) {
  // Every action must cope with the missing list: adding and removing do nothing, and a move
  // reports -1 as it does at the end of a list.
  ColumnChooserModel none(&session_.context, nullptr);
  EXPECT_FALSE(none.HasList());
  none.Add({});
  none.Remove({0});
  EXPECT_EQ(none.Up(1), -1);
  EXPECT_TRUE(none.Chosen().empty());
  EXPECT_TRUE(none.Groups().empty());
}

// --- Edit column ---

class EditColumnTest : public ColumnChooserTest {
 protected:
  // The first column of the activity layout itself, not a copy. Apply writes into it, so tests
  // that try several cases set it up again for each.
  view::LayoutColumn& Column() { return *Activities().GetColumn(0); }
};

TEST_F(EditColumnTest, WidthShowsZoomedAndIsStoredUnzoomed) {
  struct Case {
    float zoom;
    float width;
    std::wstring typed;  // empty: leave the shown text
    std::wstring shown;
    float stored;
  };
  // The text is the width times the zoom, 120 * 1.25 = 150, and a typed value is divided again,
  // 2400 / 2 = 1200. A typed 1400 is kept at zoom 1, but 1600 is stored as 150. Zero is accepted
  // as it is.
  const Case cases[] = {{1.25f, 120, L"", L"150", 120},
                        {1.0f, 120, L"", L"120", 120},
                        {1.0f, 120, L"1400", L"120", 1400},
                        {1.0f, 120, L"1600", L"120", 150},  // as the layout files keep it
                        {2.0f, 100, L"2400", L"200", 1200},
                        {1.0f, 120, L"0", L"120", 0}};
  for (const Case& c : cases) {
    Column().width = c.width;
    EditColumnModel model(&Column(), FieldTableKind::kActivity, c.zoom);
    EXPECT_EQ(model.width_text, c.shown) << c.typed;
    // When the shown text is left alone, Apply must give back the stored width, so showing and
    // storing have to undo each other.
    if (!c.typed.empty()) model.width_text = c.typed;
    model.Apply();
    EXPECT_FLOAT_EQ(Column().width, c.stored) << c.typed;
  }
}

TEST_F(EditColumnTest, TitleTurnsUseTitleOnOnlyWhenItDiffers) {
  const std::wstring catalogue = Column().GetCaption(FieldTableKind::kActivity);
  std::wstring other_case = catalogue;
  std::transform(other_case.begin(), other_case.end(), other_case.begin(), ::towupper);
  // If the title were already in capitals, the second case would not test a difference in case at
  // all.
  ASSERT_NE(other_case, catalogue);
  struct Case {
    bool use_title_before;
    std::wstring typed;
    bool use_title_after;
    std::wstring title_after;
  };
  // Typing the catalogue title switches the own title off but leaves the old text stored. A title
  // that differs only in case counts as different. An empty text changes neither the switch nor
  // the stored title.
  const Case cases[] = {{true, catalogue, false, L"Old"},
                        {false, other_case, true, other_case},
                        {true, L"", true, L"Old"},
                        {false, L"", false, L"Old"}};
  for (const Case& c : cases) {
    Column().use_title = c.use_title_before;
    Column().title = L"Old";
    EditColumnModel model(&Column(), FieldTableKind::kActivity, 1.0f);
    model.title = c.typed;
    model.Apply();
    EXPECT_EQ(Column().use_title, c.use_title_after) << c.typed;
    EXPECT_EQ(Column().title, c.title_after) << c.typed;
  }
}

TEST_F(EditColumnTest, DefaultFillsTheControlsOnly) {
  Column().use_title = true;
  Column().title = L"Mine";
  Column().alignment = 2;
  Column().width = 60;
  int height = 0;
  std::wstring measured;
  EditColumnModel model(&Column(), FieldTableKind::kActivity, 1.5f);
  EXPECT_EQ(model.caption, L"Mine");
  EXPECT_EQ(model.alignment_entry, 2);
  // The measuring is left to the caller, who gets the text and the font height. The 100 returned
  // here ends up as 130 in the width box.
  model.Default([&](const std::wstring& text, int font_height) {
    measured = text;
    height = font_height;
    return 100.0f;
  });
  EXPECT_EQ(height, 15) << "the font grows with the whole part of the zoom";
  EXPECT_EQ(model.width_text, L"130");
  EXPECT_EQ(model.alignment_entry, 0);
  EXPECT_NE(model.title, L"Mine");
  EXPECT_EQ(model.title, measured);
  // Cancelled: the column is as it was.
  EXPECT_TRUE(Column().use_title);
  EXPECT_EQ(Column().title, L"Mine");
  EXPECT_FLOAT_EQ(Column().width, 60);

  // Without a document context the width stays.
  EditColumnModel plain(&Column(), FieldTableKind::kActivity, 1.0f);
  // Without a measuring function there is nothing to work out a width from, so the shown 60
  // remains; the title still goes back to the catalogue's.
  plain.Default(nullptr);
  EXPECT_EQ(plain.width_text, L"60");
  plain.Apply();
  EXPECT_FALSE(Column().use_title) << "Default then OK gives the catalogue title back";
}

TEST_F(EditColumnTest, AlignmentsOutsideTheEntriesAreWrittenAsLeft) {
  for (int32_t stored : {-1, 0, 1, 2, 3, 7}) {
    Column().alignment = stored;
    EditColumnModel model(&Column(), FieldTableKind::kActivity, 1.0f);
    // Only 1 and 2 have an entry of their own besides 0. The values -1, 3 and 7 select entry 0,
    // and Apply then writes 0 even though nobody touched the control.
    EXPECT_EQ(model.alignment_entry, stored == 1 || stored == 2 ? stored : 0);
    model.Apply();
    EXPECT_EQ(Column().alignment, stored == 1 || stored == 2 ? stored : 0);
  }
  // Without a column, Default and Apply have nothing to read or write and must simply return.
  EditColumnModel none(nullptr, FieldTableKind::kActivity, 1.0f);
  EXPECT_FALSE(none.HasColumn());
  none.Default(nullptr);
  none.Apply();
}

}  // namespace
}  // namespace primavera::dialogs
