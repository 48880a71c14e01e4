// The custom report wizard without a display, on the demo: the six layouts
// and their pages, the name checks, the section page's lists, limits, moves,
// combo and filter summary, Cancel leaving an edited report untouched, and
// Finish writing both files (a rename replaces the old name's files only
// once the new ones are written).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "catalog/field_catalog.h"
#include "dialog_session.h"
#include "dialogs/model/layouts_page_model.h"
#include "dialogs/model/report_wizard_model.h"
#include "model/document.h"
#include "platform/files.h"
#include "settings/app_settings.h"
#include "settings/data_folders.h"
#include "settings/file_name_lists.h"
#include "settings/report_file.h"
#include "support/samples.h"

namespace primavera::dialogs {
namespace {

namespace fs = std::filesystem;

// Stands in for the program's translated texts, so titles and combo entries can be compared with
// fixed English words. An id missing from the map gives an empty text; a new caption used by the
// wizard has to be added here before a test can check it.
std::wstring Texts(int32_t id) {
  static const std::map<int32_t, std::wstring> texts = {
      {561, L"Table"}, {562, L"Chart"}, {629, L"Table section"}, {630, L"Chart section"}, {631, L"No hierarchy"},
      {554, L"Line"},  {555, L"Column"}, {556, L"Bar"},  {557, L"Polar"}, {558, L"Column 3D"},
      {559, L"Bar 3D"}, {560, L"Line 3D"}, {2095, L"Create Report"}, {2097, L"Edit Report"}};
  const auto it = texts.find(id);
  return it == texts.end() ? std::wstring() : it->second;
}

// The sub path is appended without a separator, so the data folder's path has to end with one. The
// folder is asked for at each call and therefore follows the session's current one.
fs::path DataPath(const std::wstring& sub) { return platform::PathFromWide(settings::GetDataFolderPath() + sub); }

// GoogleTest builds a new fixture for each test, so every test starts with its own session and
// none sees another's custom reports.
class ReportWizard : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session.loaded()); }

  // Turns a whole report into its XML text, so that two reports can be compared in one step,
  // whatever they contain. A report that cannot be turned into text gives an empty string.
  std::string TextOf(const reports::Report& report) const {
    return settings::xml_report_parser().report_text(report, session.document()).value_or("");
  }
  // Positions in the available list of the fields with these ids.
  static std::vector<size_t> RowsOf(const ReportSectionModel& page, std::initializer_list<int32_t> ids) {
    std::vector<size_t> rows;
    for (int32_t id : ids)
      for (size_t i = 0; i < page.Available().size(); ++i)
        if (page.Available()[i]->field_id == id) rows.push_back(i);
    return rows;
  }
  // The first `count` available rows.
  static std::vector<size_t> FirstRows(size_t count) {
    std::vector<size_t> rows;
    for (size_t i = 0; i < count; ++i) rows.push_back(i);
    return rows;
  }
  // A new report named `name` on layout 5 (a table of two columns, a chart
  // of one), finished.
  reports::Report* Create(const std::wstring& name) {
    ReportWizardModel wizard(&session.context, nullptr, Texts);
    wizard.ChooseLayout(5);
    wizard.SetNameText(name);
    // Create returns a pointer, and GoogleTest's ASSERT macros work only in functions returning
    // void. The checks here are therefore EXPECTs, and a failed Finish is passed on as null.
    EXPECT_TRUE(wizard.LeaveFirstPage());
    EXPECT_TRUE(wizard.Pages()[0].model->Add(FirstRows(2)));
    EXPECT_TRUE(wizard.Pages()[1].model->Add(FirstRows(1)));
    const auto done = wizard.Finish(1);
    EXPECT_TRUE(done && done->created && done->written);
    // The session's context owns the report; callers hold a plain pointer that stays usable after
    // the wizard is gone.
    return done ? done->report : nullptr;
  }

  testing::DialogSession session{testing::DemoSchedule()};
};

// One wizard goes through all six layouts, so each choice must also clear away the sections and
// pages of the one before.
TEST_F(ReportWizard, EachLayoutMakesItsSectionsAndOnePagePerSection) {
  struct Case {
    int32_t kind;
    std::vector<int32_t> section_kinds;
    std::vector<std::wstring> titles;
  } const cases[] = {
      {1, {reports::prim_table}, {L"1: Table"}},
      {2, {reports::chart}, {L"1: Chart"}},
      {3, {reports::prim_table, reports::prim_table}, {L"1: Table", L"2: Table"}},
      {4, {reports::chart, reports::chart}, {L"1: Chart", L"2: Chart"}},
      {5, {reports::prim_table, reports::chart}, {L"1: Table", L"2: Chart"}},
      {6, {reports::prim_table, reports::prim_table, reports::chart}, {L"1: Table", L"2: Table", L"3: Chart"}},
  };
  ReportWizardModel wizard(&session.context, nullptr, Texts);
  EXPECT_EQ(wizard.LayoutKind(), 1);
  EXPECT_EQ(wizard.Title(), L"Create Report");
  EXPECT_TRUE(wizard.LayoutButtonsEnabled());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    wizard.ChooseLayout(c.kind);
    const reports::Report& report = wizard.Working();
    EXPECT_EQ(report.view_type, c.kind);
    // The counts are asserted before the loop, because it indexes sections, kinds and pages with
    // the same i.
    ASSERT_EQ(report.sections.size(), c.section_kinds.size());
    ASSERT_EQ(wizard.Pages().size(), c.titles.size());
    for (size_t i = 0; i < c.titles.size(); ++i) {
      const reports::ReportSection& section = *report.sections[i];
      EXPECT_EQ(section.kind, c.section_kinds[i]);
      ASSERT_TRUE(section.primavera_table && section.rect);
      EXPECT_TRUE(section.primavera_table->columns.empty());
      // 0 is no hierarchy; each new section starts with no columns, no grouping and no filters.
      EXPECT_EQ(section.primavera_table->GetHierarchy(), 0);
      EXPECT_FALSE(section.primavera_table->filters);
      EXPECT_EQ(section.primavera_table->record_kind, reports::object_activity);
      EXPECT_EQ(wizard.Pages()[i].title, c.titles[i]);
      // Only the final page is marked last. Layout 6 has three pages, so that is the page at index
      // 2.
      EXPECT_EQ(wizard.Pages()[i].last, i + 1 == c.titles.size());
    }
  }
  // Layout 6: two tables on the left, one above the other, the chart beside.
  const auto& sections = wizard.Working().sections;
  // The values are left, top, width and height. The tables cover 12 to 42 and 50 to 80 from top to
  // bottom and end at 5 + 40 = 45 from the left, so they overlap neither each other nor the chart,
  // which starts at 55.
  const reports::ReportRect expected[] = {{5, 12, 40, 30}, {5, 50, 40, 30}, {55, 10, 40, 80}};
  for (size_t i = 0; i < 3; ++i) {
    const reports::ReportRect& rect = *sections[i]->rect;
    EXPECT_EQ((std::array<float, 4>{rect.left, rect.top, rect.width, rect.height}),
              (std::array<float, 4>{expected[i].left, expected[i].top, expected[i].width, expected[i].height}));
  }
  // Another kind than the six changes nothing.
  wizard.ChooseLayout(7);
  // The last valid choice stays in force; 7 does not fall back to the default layout 1.
  EXPECT_EQ(wizard.LayoutKind(), 6);
}

TEST_F(ReportWizard, ChoosingALayoutAgainLosesTheSectionsAndTheirColumns) {
  ReportWizardModel wizard(&session.context, nullptr, Texts);
  wizard.ChooseLayout(3);
  ASSERT_TRUE(wizard.Pages()[0].model->Add(FirstRows(2)));
  // Going from two tables to one does not carry over the first table's columns. Each choice builds
  // new sections, so a pointer to a page's model taken earlier must not be used after it.
  wizard.ChooseLayout(1);
  ASSERT_EQ(wizard.Working().sections.size(), 1u);
  EXPECT_TRUE(wizard.Working().sections[0]->primavera_table->columns.empty());
  wizard.ChooseLayout(1);
  EXPECT_TRUE(wizard.Pages()[0].model->Chosen().empty());
}

TEST_F(ReportWizard, TheNameIsFilteredAndCheckedOnNext) {
  // Puts a name into the session's custom reports, so that the taken name below has something to
  // collide with.
  Create(L"Taken");
  struct Case {
    std::wstring typed;
    bool accepted;
  } const cases[] = {
      {std::wstring(150, L'n'), true}, {std::wstring(151, L'n'), false}, {L"   ", false}, {L"", false},
      {L"Taken", false},               {L"taken", true},  // exact comparison
      {L"Costs (2024) #1 ~ & {x} [y] + = @ ! % _ -", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
    // A new wizard for each case, so that a message shown for one name cannot be mistaken for the
    // next one's.
    ReportWizardModel wizard(&session.context, nullptr, Texts);
    wizard.SetNameText(c.typed);
    // The typed text stays in the edit even if it is refused, so the user can correct it.
    EXPECT_EQ(wizard.NameText(), c.typed);
    EXPECT_EQ(wizard.LeaveFirstPage(), c.accepted);
    EXPECT_EQ(wizard.name_message_shown(), !c.accepted);
    if (c.accepted) {
      // The name reaches the working report only when the page is left successfully.
      EXPECT_EQ(wizard.Working().GetName(), c.typed);
    }
  }
  // Characters a file name may not hold never reach the name.
  EXPECT_EQ(FilterReportName(L"a/b:c\\d*e?f\"g<h>i|j.k"), L"abcdefghijk");
  EXPECT_EQ(FilterReportName(L"Über Kosten 5 \u4e88\u7b97"), L"Über Kosten 5 \u4e88\u7b97");
}

TEST_F(ReportWizard, SectionPagesOfferActivityFieldsByGroupWithinTheLimits) {
  // The column limit is changed near the end of this test; the guard puts the settings back
  // afterwards.
  settings::ScopedAppSettings settings;
  ReportWizardModel wizard(&session.context, nullptr, Texts);
  wizard.ChooseLayout(5);
  ReportSectionModel& table = *wizard.Pages()[0].model;
  ReportSectionModel& chart = *wizard.Pages()[1].model;
  constexpr int32_t kActualProgressDate = 204;
  for (const ReportSectionModel* page : {&table, &chart}) {
    ASSERT_FALSE(page->Available().empty());
    size_t grouped = 0;
    std::wstring previous_group;
    // The groups come sorted by title and the fields within a group as well. Equal titles are
    // allowed, hence the comparison with less or equal.
    for (const auto& group : page->Groups()) {
      EXPECT_LE(previous_group, group.title);
      previous_group = group.title;
      std::wstring previous;
      // A group holds positions in Available(), not fields, so its rows are only good until that
      // list changes.
      for (size_t row : group.rows) {
        const FieldDescriptor& field = *page->Available()[row];
        EXPECT_EQ(field.column_group, group.id);
        EXPECT_LE(previous, field.title);
        previous = field.title;
        EXPECT_TRUE(field.available);
        EXPECT_NE(field.field_code, kActualProgressDate);
        EXPECT_EQ(field.table_kind, FieldTableKind::kActivity);
        ++grouped;
      }
    }
    // The count shows that no available field is left out of the groups and so hidden from the
    // user.
    EXPECT_EQ(grouped, page->Available().size());
  }
  // A chart offers only fields of these value types, which is why its list must be shorter than
  // the table's.
  for (const FieldDescriptor* field : chart.Available()) {
    const int32_t type = static_cast<int32_t>(field->value_type);
    EXPECT_TRUE(type == 1 || type == 2 || type == 4 || type == 5 || type == 7 || type == 8 || type == 22)
        << field->field_id;
  }
  EXPECT_LT(chart.Available().size(), table.Available().size());

  // Two selected fields are appended in list order, 0.2 wide, and leave the list.
  const std::vector<const FieldDescriptor*> picked = {table.Available()[3], table.Available()[1]};
  ASSERT_TRUE(table.Add({3, 1}));
  const auto& columns = table.Table().columns;
  ASSERT_EQ(columns.size(), 2u);
  // The rows were given as 3 and 1 but are added in rising order, so the first column is the field
  // from position 1.
  EXPECT_EQ(columns[0]->field_id, picked[1]->field_id);
  EXPECT_EQ(columns[1]->field_id, picked[0]->field_id);
  EXPECT_EQ(columns[0]->caption, picked[1]->title);
  EXPECT_EQ(columns[0]->value_type, picked[1]->value_type);
  EXPECT_DOUBLE_EQ(columns[0]->width, 0.2);
  for (const FieldDescriptor* field : table.Available()) EXPECT_NE(field, picked[0]);
  EXPECT_EQ(table.Chosen().size(), 2u);

  // Limits: 5 for a chart, ReportTableColumnMaxCount (10) for a table.
  EXPECT_TRUE(chart.CanAdd(5));
  EXPECT_FALSE(chart.CanAdd(6));
  // Nothing selected cannot be added, even though there is room.
  EXPECT_FALSE(chart.CanAdd(0));
  // Two columns are there already: 2 + 8 = 10 just fits, 2 + 9 = 11 does not.
  EXPECT_TRUE(table.CanAdd(8));
  EXPECT_FALSE(table.CanAdd(9));
  EXPECT_FALSE(table.Add(FirstRows(9)));
  // Add is all or nothing. It does not fill up the free places with some of the nine rows.
  EXPECT_EQ(columns.size(), 2u);
  settings::GetAppSettings().ReportTableColumnMaxCount = 3;
  // The limit is read at each call, so a change counts for a wizard that is already open: 2 + 1 =
  // 3 fits, 2 + 2 does not.
  EXPECT_TRUE(table.CanAdd(1));
  EXPECT_FALSE(table.CanAdd(2));
}

TEST_F(ReportWizard, ColumnsMoveAndGoByTheRowsTheyShow) {
  ReportWizardModel wizard(&session.context, nullptr, Texts);
  ReportSectionModel& page = *wizard.Pages()[0].model;
  ASSERT_TRUE(page.Add(FirstRows(4)));
  // Reads the ids anew at each call, so the order can be compared after each move.
  const auto ids = [&] {
    std::vector<int32_t> out;
    for (const auto& column : page.Table().columns) out.push_back(column->field_id);
    return out;
  };
  const std::vector<int32_t> start = ids();
  EXPECT_FALSE(page.CanMoveUp({0}));
  EXPECT_FALSE(page.CanMoveDown({3}));
  // Moving works on one selected row; removing also takes several.
  EXPECT_FALSE(page.CanMoveUp({1, 2}));
  EXPECT_TRUE(page.CanRemove({1}));
  EXPECT_FALSE(page.CanRemove({}));
  // At either end a move does nothing and returns the same row. Otherwise the result is the row's
  // new position, which the list needs to keep it selected.
  EXPECT_EQ(page.MoveUp(0), 0u);
  EXPECT_EQ(page.MoveDown(3), 3u);
  EXPECT_EQ(ids(), start);
  EXPECT_EQ(page.MoveDown(1), 2u);
  EXPECT_EQ(ids(), (std::vector<int32_t>{start[0], start[2], start[1], start[3]}));
  // Row 3 now shows start[1]'s neighbour start[3]; it changes places with start[1] and ends at row
  // 2.
  EXPECT_EQ(page.MoveUp(3), 2u);
  EXPECT_EQ(ids(), (std::vector<int32_t>{start[0], start[2], start[3], start[1]}));

  // A column of a field the document does not show has no row and keeps its
  // place between the rows around it.
  auto hidden = std::make_unique<reports::ReportColumn>();
  hidden->field_id = -5;
  // The columns are now start[0], -5, start[2], start[3], start[1], but only four of them have
  // rows. From here on a row number and a column index are no longer the same.
  page.Table().columns.insert(page.Table().columns.begin() + 1, std::move(hidden));
  page.Refill();
  ASSERT_EQ(page.Chosen().size(), 4u);
  EXPECT_EQ(page.MoveDown(0), 1u);
  // Row 0 moves behind the next column that has a row, start[2], and so also passes the hidden
  // one. A plain swap with the neighbouring column would have changed nothing the user can see.
  EXPECT_EQ(ids(), (std::vector<int32_t>{-5, start[2], start[0], start[3], start[1]}));

  // Rows 0 and 3 show start[2] and start[1]. The hidden column is not selected by either number
  // and stays.
  page.Remove({0, 3});
  EXPECT_EQ(ids(), (std::vector<int32_t>{-5, start[0], start[3]}));
  EXPECT_EQ(page.Chosen().size(), 2u);
}

// The same combo has two meanings, chosen by the section's kind: the hierarchy for a table, the
// chart type for a chart. Each must leave the other's value alone.
TEST_F(ReportWizard, TheComboSetsATablesHierarchyAndAChartsTypeOnly) {
  ReportWizardModel wizard(&session.context, nullptr, Texts);
  wizard.ChooseLayout(5);
  ReportSectionModel& table = *wizard.Pages()[0].model;
  ReportSectionModel& chart = *wizard.Pages()[1].model;
  EXPECT_EQ(table.ComboLabel(), L"Table section");
  EXPECT_EQ(table.ComboEntries(), (std::vector<std::wstring>{L"No hierarchy", L"WBS", L"Primary Resource"}));
  EXPECT_EQ(table.ComboSelection(), 0);
  EXPECT_EQ(chart.ComboLabel(), L"Chart section");
  EXPECT_EQ(chart.ComboEntries(), (std::vector<std::wstring>{L"Line", L"Column", L"Bar", L"Polar", L"Line 3D",
                                                             L"Column 3D", L"Bar 3D"}));
  // A new chart shows "Bar", ungrouped.
  EXPECT_EQ(chart.ComboSelection(), 2);
  EXPECT_EQ(chart.Table().chart_category, 9);
  EXPECT_EQ(chart.Table().GetHierarchy(), 0);

  table.SelectCombo(1);
  EXPECT_EQ(table.Table().GetHierarchy(), reports::hierarchy_wbs);
  table.SelectCombo(2);
  EXPECT_EQ(table.Table().GetHierarchy(), reports::hierarchy_resource);
  // Choosing a hierarchy leaves the table's chart type at 0.
  EXPECT_EQ(table.Table().chart_category, 0);
  table.SelectCombo(0);
  EXPECT_EQ(table.Table().GetHierarchy(), reports::hierarchy_none);

  // The chart type never changes the chart's grouping.
  chart.Table().SetHierarchy(reports::hierarchy_wbs);
  const std::pair<int, int32_t> types[] = {{0, 1}, {1, 8}, {2, 9}, {3, 16}, {4, 23}, {5, 21}, {6, 22}};
  for (const auto& [position, code] : types) {
    chart.SelectCombo(position);
    EXPECT_EQ(chart.Table().chart_category, code);
    EXPECT_EQ(chart.Table().GetHierarchy(), reports::hierarchy_wbs);
    // The name and the code must convert both ways, or a type would change when it is turned into
    // text and read again.
    EXPECT_EQ(ParseChartTypeName(GetChartTypeName(code)), code);
  }
  // The positions run from 0 to 6; 7 is ignored and Bar 3D stays selected.
  chart.SelectCombo(7);
  EXPECT_EQ(chart.ComboSelection(), 6);
  // Unknown input does not fail: a code without a name gives an empty text, a name without a code
  // gives 0.
  EXPECT_EQ(GetChartTypeName(2), L"");
  EXPECT_EQ(ParseChartTypeName(L"Pie"), 0);
}

TEST_F(ReportWizard, APageWithoutColumnsCannotBeLeft) {
  ReportWizardModel wizard(&session.context, nullptr, Texts);
  wizard.ChooseLayout(3);
  wizard.SetNameText(L"R");
  ASSERT_TRUE(wizard.LeaveFirstPage());
  ReportSectionModel& first = *wizard.Pages()[0].model;
  // CanLeave does more than answer: a refusal also shows the message, and it stays until a column
  // is added.
  EXPECT_FALSE(first.CanLeave());
  EXPECT_TRUE(first.message_shown());
  ASSERT_TRUE(first.Add({0}));
  EXPECT_FALSE(first.message_shown());
  EXPECT_TRUE(first.CanLeave());
  // Layout 3 has two tables and only the first has a column. Finish looks at all pages, not just
  // the current one, and files and writes nothing.
  EXPECT_FALSE(wizard.Finish(1));
  EXPECT_TRUE(session.context.custom_reports.empty());
  EXPECT_FALSE(fs::exists(DataPath(L"Reports/CUSTOM/R.xml")));
}

TEST_F(ReportWizard, FinishFilesANewReportAndWritesBothFilesThatReadBackEqual) {
  reports::Report* report = Create(L"Costs by WBS");
  ASSERT_NE(report, nullptr);
  ASSERT_EQ(session.context.custom_reports.size(), 1u);
  // The context holds the very object that Finish returned, not a copy.
  EXPECT_EQ(session.context.custom_reports[0].get(), report);
  EXPECT_EQ(session.context.FindCustomReport(L"Costs by WBS"), report);
  EXPECT_EQ(report->view_type, 5);
  for (const wchar_t* folder : {L"Reports/CUSTOM/", L"Reports/ORG/"}) {
    const fs::path path = DataPath(std::wstring(folder) + L"Costs by WBS.xml");
    ASSERT_TRUE(fs::exists(path)) << path;
    auto read = settings::xml_report_parser().read_report(platform::WideFromPath(path), session.document(), false);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetName(), L"Costs by WBS");
    // Comparing the XML texts covers everything the file stores, so a field that is written but
    // not read back would show up here.
    EXPECT_EQ(TextOf(*read), TextOf(*report));
    ASSERT_EQ(read->sections.size(), 2u);
    EXPECT_EQ(read->sections[0]->primavera_table->columns.size(), 2u);
    // The preset of a new chart is saved as well, though nobody touched the combo.
    EXPECT_EQ(read->sections[1]->primavera_table->chart_category, 9);
  }
}

TEST_F(ReportWizard, CancelLeavesAnEditedReportAsItWas) {
  reports::Report* report = Create(L"R");
  // The text from before serves as the measure for every kind of change tried below: name,
  // columns, hierarchy, chart type and filters.
  const std::string before = TextOf(*report);
  {
    // Passing a report opens the wizard for editing. It works on a copy, and leaving the scope
    // without Finish is the cancel.
    ReportWizardModel wizard(&session.context, report, Texts);
    EXPECT_EQ(wizard.Title(), L"Edit Report");
    EXPECT_FALSE(wizard.LayoutButtonsEnabled());
    wizard.ChooseLayout(1);
    EXPECT_EQ(wizard.Working().sections.size(), 2u) << "the layout stays in edit mode";
    EXPECT_EQ(wizard.NameText(), L"R");
    wizard.SetNameText(L"S");
    ASSERT_TRUE(wizard.LeaveFirstPage());
    ReportSectionModel& table = *wizard.Pages()[0].model;
    EXPECT_EQ(table.Chosen().size(), 2u);
    table.Remove({0});
    table.SelectCombo(1);
    ASSERT_TRUE(table.Add({0, 1}));
    wizard.Pages()[1].model->SelectCombo(0);
    // The filters sit behind a pointer. If the copy shared it with the report, this change would
    // reach the original.
    table.Table().filters = std::make_unique<view::FilterSelection>(view::kCombineAny);
  }
  EXPECT_EQ(report->GetName(), L"R");
  EXPECT_EQ(TextOf(*report), before);
  // Checked on its own, as the report must end without a filter object, just as it began.
  EXPECT_FALSE(report->sections[0]->primavera_table->filters);
}

TEST_F(ReportWizard, EditModeOpensOnTheReportsSettingsAndChecksOnlyAChangedName) {
  reports::Report* other = Create(L"Other");
  reports::Report* report = Create(L"R");
  // Set on the filed report itself, so the wizard must take its combo positions from these values:
  // resource is position 2 of the table's list, and code 16 is Polar at position 3.
  report->sections[0]->primavera_table->SetHierarchy(reports::hierarchy_resource);
  report->sections[1]->primavera_table->chart_category = 16;
  ReportWizardModel wizard(&session.context, report, Texts);
  EXPECT_EQ(wizard.Pages()[0].model->ComboSelection(), 2);
  EXPECT_EQ(wizard.Pages()[1].model->ComboSelection(), 3);
  EXPECT_EQ(wizard.Pages()[1].model->Table().chart_category, 16) << "no preset in edit mode";
  // The same name passes; another report's name does not.
  EXPECT_TRUE(wizard.LeaveFirstPage());
  // An unchanged name is not compared with the existing reports, or the report would collide with
  // itself. It also leaves no rename waiting.
  EXPECT_FALSE(wizard.PendingName());
  wizard.SetNameText(other->GetName());
  EXPECT_FALSE(wizard.LeaveFirstPage());
  // A new name waits for Finish; going back to the old one drops it.
  wizard.SetNameText(L"S");
  ASSERT_TRUE(wizard.LeaveFirstPage());
  EXPECT_EQ(wizard.PendingName(), std::wstring(L"S"));
  // The new name is kept aside and the filed report does not change before Finish.
  EXPECT_EQ(report->GetName(), L"R");
  wizard.SetNameText(L"R");
  ASSERT_TRUE(wizard.LeaveFirstPage());
  EXPECT_FALSE(wizard.PendingName());
  const auto done = wizard.Finish(1);
  ASSERT_TRUE(done);
  // An empty old name means that no rename took place, so there are no earlier files to replace.
  EXPECT_TRUE(done->old_name.empty());
  EXPECT_EQ(report->GetName(), L"R");
  EXPECT_TRUE(fs::exists(DataPath(L"Reports/CUSTOM/R.xml")));
}

TEST_F(ReportWizard, FinishInEditModeKeepsTheReportAndReplacesTheOldNamesFiles) {
  reports::Report* report = Create(L"R");
  ReportWizardModel wizard(&session.context, report, Texts);
  wizard.SetNameText(L"S");
  ASSERT_TRUE(wizard.LeaveFirstPage());
  ReportSectionModel& table = *wizard.Pages()[0].model;
  table.SelectCombo(1);
  ASSERT_TRUE(table.Add({0}));
  const auto done = wizard.Finish(1);
  ASSERT_TRUE(done);
  // The edited content goes into the existing object, so pointers to the report held elsewhere
  // still lead to it.
  EXPECT_EQ(done->report, report);
  EXPECT_FALSE(done->created);
  EXPECT_TRUE(done->written);
  // The old name is handed back because the report itself already carries the new one.
  EXPECT_EQ(done->old_name, L"R");
  EXPECT_EQ(report->GetName(), L"S");
  EXPECT_EQ(session.context.custom_reports.size(), 1u);
  // Two columns from Create plus the one added here.
  EXPECT_EQ(report->sections[0]->primavera_table->columns.size(), 3u);
  EXPECT_EQ(report->sections[0]->primavera_table->GetHierarchy(), reports::hierarchy_wbs);
  for (const wchar_t* folder : {L"Reports/CUSTOM/", L"Reports/ORG/"}) {
    EXPECT_FALSE(fs::exists(DataPath(std::wstring(folder) + L"R.xml")));
    const fs::path path = DataPath(std::wstring(folder) + L"S.xml");
    auto read = settings::xml_report_parser().read_report(platform::WideFromPath(path), session.document(), false);
    ASSERT_TRUE(read) << path;
    EXPECT_EQ(TextOf(*read), TextOf(*report));
  }
}

TEST_F(ReportWizard, AFailedWriteKeepsTheOldFiles) {
  reports::Report* report = Create(L"R");
  const std::optional<std::string> old_bytes = platform::ReadWholeFile(DataPath(L"Reports/CUSTOM/R.xml"));
  // Makes sure there are bytes to compare; two missing files would also be equal below.
  ASSERT_TRUE(old_bytes);
  // A folder where the new file would go: the rename into place fails.
  fs::create_directories(DataPath(L"Reports/ORG/S.xml"));
  ReportWizardModel wizard(&session.context, report, Texts);
  wizard.SetNameText(L"S");
  ASSERT_TRUE(wizard.LeaveFirstPage());
  ASSERT_TRUE(wizard.Pages()[0].model->Add({0}));
  const auto done = wizard.Finish(1);
  ASSERT_TRUE(done);
  // Finish still returns a result here, so a caller has to look at written and cannot take a
  // result for success.
  EXPECT_FALSE(done->written);
  // The old files may go only after both new ones are in place. Here the custom file succeeded and
  // the ORG one failed, so nothing of R is touched.
  EXPECT_EQ(platform::ReadWholeFile(DataPath(L"Reports/CUSTOM/R.xml")), old_bytes);
  EXPECT_TRUE(fs::exists(DataPath(L"Reports/ORG/R.xml")));

  // Only the new custom file went in: the old name's files stay beside it.
  EXPECT_TRUE(fs::exists(DataPath(L"Reports/CUSTOM/S.xml")));
}

TEST_F(ReportWizard, NamesBecomeFileNamesOnlyThroughTheSafeNameRule) {
  reports::Report* report = Create(L"R");
  // A name from a file that never passed the typing filter.
  report->SetName(L"../../outside");
  // Writing itself succeeds: such a name is changed, not refused.
  EXPECT_TRUE(session.context.WriteCustomReportFiles(*report));
  EXPECT_FALSE(fs::exists(DataPath(L"../outside.xml")));
  // Each slash becomes an underscore while the dots stay, so the name is one single file name and
  // no longer leads out of the folder.
  EXPECT_TRUE(fs::exists(DataPath(L"Reports/CUSTOM/.._.._outside.xml")));
  EXPECT_EQ(DocumentContext::CustomReportFileName(L"a/b"), L"a_b.xml");
}

TEST_F(ReportWizard, TwoLongNamesThatBeginAlikeKeepFilesOfTheirOwn) {
  // 150 characters, three bytes each, the same but for the last.
  const std::wstring stem(149, L'\u8868');
  // In UTF-8 the stem takes 149 x 3 = 447 bytes, more than the 255 that common file systems allow
  // for a name. The file name has to be shortened, and simply cutting it would give both reports
  // the same one.
  reports::Report* first = Create(stem + L"1");
  reports::Report* second = Create(stem + L"2");
  ASSERT_TRUE(first && second);
  const std::wstring first_file = DocumentContext::CustomReportFileName(first->GetName());
  const std::wstring second_file = DocumentContext::CustomReportFileName(second->GetName());
  ASSERT_NE(first_file, second_file);
  for (const wchar_t* folder : {L"Reports/CUSTOM/", L"Reports/ORG/"})
    for (const reports::Report* report : {first, second}) {
      const fs::path path = DataPath(folder + DocumentContext::CustomReportFileName(report->GetName()));
      auto read = settings::xml_report_parser().read_report(platform::WideFromPath(path), session.document(), false);
      ASSERT_TRUE(read) << path;
      // The file name no longer holds the whole report name, so the full name must come back from
      // inside the file.
      EXPECT_EQ(read->GetName(), report->GetName());
      EXPECT_EQ(TextOf(*read), TextOf(*report));
    }

  // A rename of the second that cannot be written leaves both names' files.
  const auto first_bytes = platform::ReadWholeFile(DataPath(L"Reports/CUSTOM/" + first_file));
  const auto second_bytes = platform::ReadWholeFile(DataPath(L"Reports/CUSTOM/" + second_file));
  const std::wstring third_file = DocumentContext::CustomReportFileName(stem + L"3");
  // A folder in place of the third name's file makes the write fail, as in the test with the short
  // names.
  fs::create_directories(DataPath(L"Reports/CUSTOM/" + third_file));
  ReportWizardModel wizard(&session.context, second, Texts);
  wizard.SetNameText(stem + L"3");
  ASSERT_TRUE(wizard.LeaveFirstPage());
  ASSERT_TRUE(wizard.Pages()[0].model->Add({0}));
  const auto done = wizard.Finish(1);
  ASSERT_TRUE(done);
  EXPECT_FALSE(done->written);
  // A cut name could also make the rename remove or overwrite a neighbour's file, so the bytes of
  // both reports are compared.
  EXPECT_EQ(platform::ReadWholeFile(DataPath(L"Reports/CUSTOM/" + second_file)), second_bytes);
  EXPECT_TRUE(fs::exists(DataPath(L"Reports/ORG/" + second_file)));
  EXPECT_EQ(platform::ReadWholeFile(DataPath(L"Reports/CUSTOM/" + first_file)), first_bytes);

  // Removing one name's files leaves the other's.
  session.context.RemoveCustomReportFiles(first->GetName());
  for (const wchar_t* folder : {L"Reports/CUSTOM/", L"Reports/ORG/"}) {
    EXPECT_FALSE(fs::exists(DataPath(folder + first_file)));
    EXPECT_TRUE(fs::exists(DataPath(folder + second_file)));
  }
}

}  // namespace
}  // namespace primavera::dialogs

namespace primavera::dialogs {
namespace {

TEST_F(ReportWizard, TheReportNameDialogRefusesTakenAndLongNames) {
  // The names already in use come from these lists, so they are filled before the model checks
  // against them. The refusal of "DCMA14" rests on this.
  settings::RelistDefaultReports();
  settings::RelistCustomReports();
  struct Case {
    std::wstring name;
    bool accepted;
  } const cases[] = {
      {std::wstring(60, L'r'), true},  {std::wstring(61, L'r'), false},  // the limit counts the ".xml"
      {L"DCMA14", false},              {L"dcma14", true},                 // a default report's file name
      {L"a/b", false},                 {L"a:b", false},                   // pasted, never typed
      {L"Kosten (Übersicht)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
    NameModel model = NameModel::ForReport(L"proposed");
    EXPECT_EQ(model.name, L"proposed");
    // Set directly and not character by character, so Accept has to find what the typing filter
    // would have stopped.
    model.name = c.name;
    EXPECT_EQ(model.Accept(), c.accepted);
    EXPECT_EQ(model.hint_shown(), !c.accepted);
  }
  // An empty name closes the dialog but names nothing.
  NameModel empty = NameModel::ForReport(L"");
  EXPECT_TRUE(empty.Accept());
  // Accept only says that the dialog may close. A caller must still check Result before using a
  // name.
  EXPECT_FALSE(empty.Result());
  // Typing keeps what report names hold, as the wizard's name edit does.
  const NameModel report = NameModel::ForReport(L"");
  const NameModel layout = NameModel::ForLayout(L"");
  for (wchar_t c : std::wstring(L"aZ9 -_%#!~&(){}[]+=@\u00e9")) EXPECT_TRUE(report.KeepsCharacter(c)) << static_cast<int>(c);
  for (wchar_t c : std::wstring(L"/:.,;'$^`")) EXPECT_FALSE(report.KeepsCharacter(c)) << static_cast<int>(c);
  // The two kinds of name differ in the dot: a layout name may hold it, a report name may not. The
  // slash is kept out of both.
  EXPECT_TRUE(layout.KeepsCharacter(L'.'));
  EXPECT_FALSE(layout.KeepsCharacter(L'/'));
}

}  // namespace
}  // namespace primavera::dialogs
