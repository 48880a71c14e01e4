// The Filters dialog's model: the grouped list, ticks and their refusal,
// the prompted built-in filters, new, edited and deleted filters reaching
// the context at once while ticks wait for Apply; the same list for a
// report table's filters, and the summary the report wizard shows of them.

#include <gtest/gtest.h>

#include "dialog_session.h"
#include "dialogs/model/filters_model.h"
#include "reports/report_definition.h"
#include "support/samples.h"
#include "support/scoped_texts.h"
#include "texts/language_step.h"
#include "values/translator.h"
#include "viewmodel/filter_value.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/layout.h"

namespace primavera::dialogs {
namespace {

using testing::DialogSession;
using view::FilterDefinition;

// The test framework builds a new fixture object for each test, so every test loads its own
// session. Filters pushed into the context, cleared usable flags and replaced selections therefore
// never reach the next test. A failed load stops in SetUp, which keeps the test bodies from
// running on an empty context.
class FiltersModelTest : public ::testing::Test {
 protected:
  FiltersModelTest() : session_(testing::DemoSchedule()) {}
  void SetUp() override { ASSERT_TRUE(session_.loaded()); }

  // The result is a position in the whole list, group headers included. Header rows carry no
  // filter, so the pointer is tested before the id is read. The answer is signed so that -1 can
  // mean "not listed"; cast to size_t it would become a huge index, which is why a lookup that
  // might miss is checked before the cast.
  int RowOfId(const FiltersModel& model, const std::wstring& id) {
    for (size_t i = 0; i < model.Rows().size(); ++i)
      if (model.Rows()[i].filter && model.Rows()[i].filter->IdText() == id) return static_cast<int>(i);
    return -1;
  }
  // Names need not be unique, unlike the ids used above: the first row with the name wins. Use it
  // for names the test has created itself.
  int RowOfName(const FiltersModel& model, const std::wstring& name) {
    for (size_t i = 0; i < model.Rows().size(); ++i)
      if (model.Rows()[i].filter && model.Rows()[i].filter->GetName() == name) return static_cast<int>(i);
    return -1;
  }
  // The layout owns the selection. Tests keep this pointer from before an action and compare it
  // afterwards, which tells a replaced selection from one left alone, even when both would hold
  // the same filters.
  view::FilterSelection* LayoutSelection() { return session_.context.GetCurrentActivityLayout()->GetFilters(); }
  FilterDefinition* ContextFilter(const std::wstring& id) { return session_.context.FindActivityFilterById(id); }
  // Nothing is checked on the way down: the root's first child must be an entry with at least one
  // value. That holds for the prompted filters it is used on, but a filter fresh from Create
  // should not be passed in.
  static const view::FilterValue* FirstValue(const FilterDefinition& filter) {
    return filter.GetRoot()->GetChild(0)->AsEntry()->GetValue(0);
  }

  DialogSession session_;
};

TEST_F(FiltersModelTest, ListsThreeGroupsEvenWhenTwoStayEmpty) {
  FiltersModel model(session_.context, FilterListKind::kProjects);
  std::vector<int32_t> headers;
  for (const auto& row : model.Rows())
    if (row.is_group) headers.push_back(row.header_string);
  // Comparing whole vectors fixes the order of the headers as well as their presence. The kind
  // without any filters still lists its three headers and nothing else, so its row count is
  // exactly 3.
  EXPECT_EQ(headers, (std::vector<int32_t>{291, 322, 292}));
  FiltersModel none(session_.context, FilterListKind::kNone);
  EXPECT_EQ(none.Rows().size(), 3u);
}

TEST_F(FiltersModelTest, NewFiltersAreNumberedAfterTheUntitledOnes) {
  FiltersModel model(session_.context, FilterListKind::kActivities);
  // The name is worked out from the filters already present: none gives the plain name, the plain
  // one gives "_1", and the plain one with "_1" gives "_2". Asking for a name reserves nothing;
  // only adding a filter moves the number on.
  EXPECT_EQ(model.MakeNewFilterName(), L"Untitled Filter");
  model.AddNewFilter(FilterDefinition::Create(L"Untitled Filter"));
  EXPECT_EQ(model.MakeNewFilterName(), L"Untitled Filter_1");
  // A new filter lands on the last row, and the returned index lets the caller select it without a
  // search. It arrives unticked, so adding a filter alone does not change what the layout shows.
  const size_t row = model.AddNewFilter(FilterDefinition::Create(L"Untitled Filter_1"));
  EXPECT_EQ(row, model.Rows().size() - 1);
  EXPECT_FALSE(model.Rows()[row].ticked);
  EXPECT_EQ(model.MakeNewFilterName(), L"Untitled Filter_2");
}

TEST_F(FiltersModelTest, PromptedFiltersWriteTheirValuesAtOk) {
  // Number and unit caption are joined into one value text. For a date filter, 5 with the caption
  // 1456 gives "DD+5W", and 0 is kept as "+0D" rather than dropped. The duration filter has no
  // date to start from and gives "12m", with a small unit letter.
  const struct {
    const wchar_t* id;
    const wchar_t* number;
    int32_t unit_text;
    const wchar_t* first_text;
  } cases[] = {{L"-49", L"5", 1456, L"DD+5W"}, {L"-50", L"0", 1454, L"CD+0D"}, {L"-46", L"12", 1468, L"12m"}};
  for (const auto& c : cases) {
    FiltersModel model(session_.context, FilterListKind::kActivities);
    // Each pass opens on what the pass before applied, so the earlier filter would come up ticked.
    // Without clearing, the selection would hold more than the one filter counted below.
    model.ClearTicks();
    const int row = RowOfId(model, c.id);
    ASSERT_GE(row, 0) << c.id;
    EXPECT_EQ(model.Rows()[static_cast<size_t>(row)].choices[4].size(), 3u);
    // Column 3 takes the number and column 4 the unit caption. Both are only held by the row here;
    // the filter's value is built from them in Apply.
    model.SetCellText(static_cast<size_t>(row), 3, c.number);
    model.SetCellText(static_cast<size_t>(row), 4, GetText(c.unit_text));
    ASSERT_EQ(model.SetTicked(static_cast<size_t>(row), true), 0);
    model.Apply();
    // The filter is fetched from the context again after Apply, and its address is compared with
    // the entry in the selection. This shows that the selection points at the context's own filter
    // and not at a copy.
    const FilterDefinition& filter = *ContextFilter(c.id);
    EXPECT_EQ(FirstValue(filter)->GetFirstText(), c.first_text) << c.id;
    // The typed texts are stored beside the value they produce, so the row can be filled again
    // without taking "DD+5W" apart.
    EXPECT_EQ(filter.extra_text_1, c.number);
    EXPECT_EQ(filter.extra_text_2, GetText(c.unit_text));
    ASSERT_EQ(LayoutSelection()->filters.size(), 1u);
    EXPECT_EQ(LayoutSelection()->filters[0], &filter);
  }
  // The third case has left its value in the context. The number stays 12 with months as its unit;
  // it is not converted to another unit on the way in.
  const view::FilterValue& duration = *FirstValue(*ContextFilter(L"-46"));
  EXPECT_EQ(duration.GetFirstUnit(), view::kFilterUnitMonths);
  EXPECT_DOUBLE_EQ(duration.GetFirstValue()->as_double(), 12.0);
}

TEST_F(FiltersModelTest, NewEditedAndDeletedFiltersStayWithoutApplyButTicksDoNot) {
  const size_t filters_before = session_.context.activity_filters.size();
  const view::FilterSelection* selection_before = LayoutSelection();
  const std::wstring text_before = FirstValue(*ContextFilter(L"-49"))->GetFirstText();
  // Pushed into the context before the model is built, so the model lists it as an existing user
  // filter. With the one added below, the count becomes filters_before + 2, and deleting this one
  // brings it to + 1.
  session_.context.activity_filters.push_back(FilterDefinition::Create(L"Doomed"));
  {
    // Leaving this block destroys the model without Apply, which is what Cancel amounts to.
    FiltersModel model(session_.context, FilterListKind::kActivities);
    model.AddNewFilter(FilterDefinition::Create(model.MakeNewFilterName()));
    EXPECT_EQ(session_.context.activity_filters.size(), filters_before + 2) << "a new filter joins at once";
    // FilterAt hands out the context's own filter, so the new name is in place at once and
    // outlives the model.
    model.FilterAt(RowOfName(model, L"Untitled Filter"))->SetName(L"Renamed");
    model.DeleteFilter(static_cast<size_t>(RowOfName(model, L"Doomed")));
    EXPECT_EQ(session_.context.activity_filters.size(), filters_before + 1) << "a deleted filter goes at once";
    // The row is looked up after the deletion, and the tick is set after it too. A deletion moves
    // the rows below it up and puts the ticks back as they were on opening, so the other order
    // would leave nothing for the cancel to discard.
    const int row = RowOfId(model, L"-49");
    model.SetCellText(static_cast<size_t>(row), 3, L"7");
    model.SetTicked(static_cast<size_t>(row), true);
    model.combine_mode = view::kCombineAny;
  }
  // Cancelled: the list keeps the edits, the layout its selection.
  ASSERT_EQ(session_.context.activity_filters.size(), filters_before + 1);
  EXPECT_EQ(session_.context.activity_filters.back()->GetName(), L"Renamed");
  EXPECT_EQ(LayoutSelection(), selection_before);
  // The "7" typed above was never turned into a value: cell texts, ticks and the mode live in the
  // model until Apply.
  EXPECT_EQ(FirstValue(*ContextFilter(L"-49"))->GetFirstText(), text_before);
}

TEST_F(FiltersModelTest, ApplyTicksTheNewFilterAndADeletedOneLeavesTheSelection) {
  FiltersModel model(session_.context, FilterListKind::kActivities);
  const size_t before = session_.context.activity_filters.size();
  const size_t added = model.AddNewFilter(FilterDefinition::Create(L"Mine"));
  model.SetTicked(added, true);
  model.Apply();
  ASSERT_EQ(session_.context.activity_filters.size(), before + 1);
  // The context owns its filters through smart pointers, while a selection holds plain pointers to
  // them. Deleting a filter must therefore also take it out of the selection, or a dangling
  // pointer would be left there.
  FilterDefinition* mine = session_.context.activity_filters.back().get();
  EXPECT_EQ(mine->GetName(), L"Mine");
  ASSERT_EQ(LayoutSelection()->filters.size(), 1u);
  EXPECT_EQ(LayoutSelection()->filters[0], mine);

  // A second model on the same context reads its ticks from the selection the first one applied,
  // just as reopening the dialog does.
  FiltersModel again(session_.context, FilterListKind::kActivities);
  const int row = RowOfName(again, L"Mine");
  EXPECT_TRUE(again.Rows()[static_cast<size_t>(row)].ticked);
  EXPECT_TRUE(again.CanDelete(row));
  again.DeleteFilter(static_cast<size_t>(row));
  EXPECT_EQ(session_.context.activity_filters.size(), before);
  // No Apply is called on this model: the deletion reaches the context's list and the layout's
  // selection in one step.
  EXPECT_TRUE(LayoutSelection()->filters.empty());
}

TEST_F(FiltersModelTest, AnUnusableFilterIsRefusedExceptLongestPath) {
  // Both flags are cleared before the model is built, so its rows are made from filters already
  // marked unusable. The two get the same flag, and only the id tells them apart.
  ContextFilter(L"-5")->usable = false;
  ContextFilter(L"-48")->usable = false;
  FiltersModel model(session_.context, FilterListKind::kActivities);
  const int refused = RowOfId(model, L"-5");
  EXPECT_TRUE(model.Rows()[static_cast<size_t>(refused)].grey);
  // SetTicked returns 0 when the tick is taken and otherwise the id of the message to show. After
  // a refusal the row's tick stays as it was, so the caller needs to undo nothing.
  EXPECT_EQ(model.SetTicked(static_cast<size_t>(refused), true), kMsgFilterNotUsable);
  EXPECT_FALSE(model.Rows()[static_cast<size_t>(refused)].ticked);
  const int exempt = RowOfId(model, L"-48");
  EXPECT_FALSE(model.Rows()[static_cast<size_t>(exempt)].grey);
  EXPECT_EQ(model.SetTicked(static_cast<size_t>(exempt), true), 0);
  EXPECT_TRUE(model.AnyTicked());
}

TEST_F(FiltersModelTest, AnyWithNothingTickedStoresAnEmptySelectionThatPassesNoRow) {
  FiltersModel model(session_.context, FilterListKind::kActivities);
  model.ClearTicks();
  model.combine_mode = view::kCombineAny;
  model.Apply();
  // Apply stores a selection object even when it has no filters to put in it. The object carries
  // the mode: with a null pointer, the choice of "any" over "all" would be lost.
  ASSERT_NE(LayoutSelection(), nullptr);
  EXPECT_EQ(LayoutSelection()->combine_mode, view::kCombineAny);
  EXPECT_TRUE(LayoutSelection()->filters.empty());
}

TEST_F(FiltersModelTest, BuiltInFiltersAndFiltersOfBarsCannotBeDeleted) {
  auto user = FilterDefinition::Create(L"Used by a bar");
  // The plain pointer is taken before the move, since the smart pointer is empty afterwards. It
  // stays valid because the context now owns the filter.
  FilterDefinition* used = user.get();
  session_.context.activity_filters.push_back(std::move(user));
  view::GanttBarList* bars = session_.context.GetCurrentActivityLayout()->GetGanttBars();
  ASSERT_TRUE(bars && bars->GetBarCount() > 0);
  bars->GetBar(0)->filters = view::FilterSelection::Create(0);
  bars->GetBar(0)->filters->AddFilter(used);
  session_.context.activity_filters.push_back(FilterDefinition::Create(L"Held elsewhere"));
  const FilterDefinition* held = session_.context.activity_filters.back().get();
  // The null bar makes the model work on the layout's selection. The last argument is asked about
  // holders that the model cannot find by going through the layouts; here it answers yes for one
  // filter alone.
  FiltersModel model(session_.context, FilterListKind::kActivities, nullptr,
                     [held](const FilterDefinition* filter) { return filter == held; });
  EXPECT_FALSE(model.CanDelete(RowOfName(model, L"Used by a bar")));
  // Use by a bar blocks deletion but not editing: an edit changes the filter in place, so the
  // bar's pointer stays good.
  EXPECT_TRUE(model.CanModify(RowOfName(model, L"Used by a bar")));
  // Held by a selection no layout owns yet (a working bar): it stays.
  const int held_row = RowOfName(model, L"Held elsewhere");
  EXPECT_FALSE(model.CanDelete(held_row));
  // DeleteFilter makes the same check itself instead of relying on the caller to have asked
  // CanDelete. The call leaves the list alone, and the filter is still the last one.
  model.DeleteFilter(static_cast<size_t>(held_row));
  EXPECT_EQ(session_.context.activity_filters.back().get(), held);
  EXPECT_FALSE(model.CanDelete(RowOfId(model, L"-1")));
  EXPECT_FALSE(model.CanModify(RowOfId(model, L"-1")));
  EXPECT_FALSE(model.OpensOnDoubleClick(RowOfId(model, L"-1")));
  // A row of -1 stands for "no current row" and is answered with false, so a caller can pass its
  // selection on without a test of its own.
  EXPECT_FALSE(model.CanDelete(-1));
}

TEST_F(FiltersModelTest, DeletingShowsTheTicksOfTheOpeningAgain) {
  session_.context.activity_filters.push_back(FilterDefinition::Create(L"Spare"));
  FiltersModel model(session_.context, FilterListKind::kActivities);
  model.SetTicked(static_cast<size_t>(RowOfId(model, L"-1")), true);
  model.DeleteFilter(static_cast<size_t>(RowOfName(model, L"Spare")));
  // The tick set before the deletion is gone, as the list is filled again from the selection that
  // was there on opening. Both rows are looked up afresh because the deletion may have moved them.
  EXPECT_FALSE(model.Rows()[static_cast<size_t>(RowOfId(model, L"-1"))].ticked);
  EXPECT_EQ(RowOfName(model, L"Spare"), -1);
}

TEST_F(FiltersModelTest, ABarWithoutFiltersStartsFromTheLayoutsAndOkWritesTheBar) {
  // Mode "any" and a single filter make the layout's selection easy to recognise when it turns up
  // in the bar's model. Passing it with std::move gives it to the layout.
  auto selection = view::FilterSelection::Create(view::kCombineAny);
  selection->AddFilter(ContextFilter(L"-2"));
  session_.context.GetCurrentActivityLayout()->SetFilters(std::move(selection));
  view::GanttBar* bar = session_.context.GetCurrentActivityLayout()->GetGanttBars()->GetBar(0);
  // A null selection on the bar is what makes the model fall back to the layout's. The mode is
  // taken over together with the ticks.
  bar->filters.reset();
  FiltersModel model(session_.context, FilterListKind::kActivities, bar);
  EXPECT_EQ(model.combine_mode, view::kCombineAny);
  EXPECT_TRUE(model.Rows()[static_cast<size_t>(RowOfId(model, L"-2"))].ticked);
  // The fallback is for reading only. Apply writes to the bar, which now has a selection of its
  // own with the same filter, even though no tick was changed.
  model.Apply();
  ASSERT_NE(bar->filters, nullptr);
  EXPECT_EQ(bar->filters->filters, std::vector<FilterDefinition*>{ContextFilter(L"-2")});
  EXPECT_EQ(LayoutSelection()->combine_mode, view::kCombineAny);
}

// --- A report table's filters ---

TEST_F(FiltersModelTest, AReportTableWithoutFiltersOpensOnAllAndOkGivesItAnEmptySelection) {
  auto table = reports::PrimaveraTableChart::Create(&session_.document());
  const view::FilterSelection* layout_before = LayoutSelection();
  // The constructor with a table makes the model work on the table's filters. They are null at
  // this point, which opens the dialog on "all" with nothing ticked; Apply then replaces the null
  // with an empty selection.
  FiltersModel model(session_.context, *table);
  EXPECT_EQ(model.combine_mode, view::kCombineAll);
  EXPECT_FALSE(model.AnyTicked());
  model.Apply();
  ASSERT_NE(table->filters, nullptr);
  EXPECT_EQ(table->filters->combine_mode, view::kCombineAll);
  EXPECT_TRUE(table->filters->filters.empty());
  // The same pointer as before shows that applying to a table leaves the layout's selection alone.
  EXPECT_EQ(LayoutSelection(), layout_before);
}

TEST_F(FiltersModelTest, AReportTableTakesTheTickedFiltersWithTheirArguments) {
  // These cases share one context and their order matters. The last one types an unknown unit for
  // "-49" and expects the caption 1456, which is there only because the first case stored it on
  // the same filter.
  const struct {
    const wchar_t* id;
    const wchar_t* number;
    std::wstring unit;
    const wchar_t* argument;
    std::wstring unit_caption;
  } cases[] = {
      {L"-49", L"5", GetText(1456), L"DD+5W", GetText(1456)},
      {L"-50", L"2", GetText(1468), L"CD+2M", GetText(1468)},
      {L"-46", L"10", GetText(1454), L"[QT_Day=10]", GetText(1454)},
      // A unit outside the three captions: months, and the caption stays.
      {L"-49", L"3", L"Fortnights", L"DD+3M", GetText(1456)},
  };
  for (const auto& c : cases) {
    // A new table for each case starts without filters, so the selection ends with the single
    // filter ticked here. The filters themselves belong to the context and carry their texts from
    // case to case.
    auto table = reports::PrimaveraTableChart::Create(&session_.document());
    FiltersModel model(session_.context, *table);
    const int row = RowOfId(model, c.id);
    ASSERT_GE(row, 0) << c.id;
    model.SetCellText(static_cast<size_t>(row), 3, c.number);
    model.SetCellText(static_cast<size_t>(row), 4, c.unit);
    ASSERT_EQ(model.SetTicked(static_cast<size_t>(row), true), 0);
    // "All" is what a new table opens on, so only the other mode can show that Apply writes the
    // choice.
    model.combine_mode = view::kCombineAny;
    model.Apply();
    const FilterDefinition& filter = *ContextFilter(c.id);
    // The argument text belongs to the entry, one level above the value the layout tests read.
    // Dates appear in it as "DD+5W", a duration in brackets as "[QT_Day=10]".
    EXPECT_EQ(filter.GetRoot()->GetChild(0)->AsEntry()->first_argument_text, c.argument) << c.id;
    EXPECT_EQ(filter.extra_text_1, c.number);
    EXPECT_EQ(filter.extra_text_2, c.unit_caption) << c.argument;
    ASSERT_NE(table->filters, nullptr);
    EXPECT_EQ(table->filters->combine_mode, view::kCombineAny);
    EXPECT_EQ(table->filters->filters, std::vector<FilterDefinition*>{ContextFilter(c.id)});
  }
}

TEST_F(FiltersModelTest, ReopeningAReportTableTicksItsFiltersAndCancelKeepsThem) {
  auto table = reports::PrimaveraTableChart::Create(&session_.document());
  table->filters = view::FilterSelection::Create(view::kCombineAny);
  table->filters->AddFilter(ContextFilter(L"-1"));
  table->filters->AddFilter(ContextFilter(L"-2"));
  const view::FilterSelection* before = table->filters.get();
  const std::wstring argument_before = FirstValue(*ContextFilter(L"-49"))->GetFirstText();
  {
    FiltersModel model(session_.context, *table);
    EXPECT_EQ(model.combine_mode, view::kCombineAny);
    EXPECT_TRUE(model.Rows()[static_cast<size_t>(RowOfId(model, L"-1"))].ticked);
    EXPECT_TRUE(model.Rows()[static_cast<size_t>(RowOfId(model, L"-2"))].ticked);
    // Clearing changes the model's rows only. The table's selection keeps its two filters, as the
    // checks after the block confirm.
    model.ClearTicks();
    EXPECT_FALSE(model.AnyTicked());
    const size_t row = static_cast<size_t>(RowOfId(model, L"-49"));
    model.SetCellText(row, 3, L"9");
    model.SetTicked(row, true);
    model.combine_mode = view::kCombineAll;
  }
  // Pointer, mode and count are all compared: the first would miss a change made inside the same
  // selection, the other two a swap for an equal one.
  EXPECT_EQ(table->filters.get(), before);
  EXPECT_EQ(before->combine_mode, view::kCombineAny);
  EXPECT_EQ(before->filters.size(), 2u);
  EXPECT_EQ(FirstValue(*ContextFilter(L"-49"))->GetFirstText(), argument_before);
}

// A built-in filter named by a predefined filter name shows that name in
// the interface language; others, and filters of the user, keep their name,
// and no filter's stored name changes.
TEST_F(FiltersModelTest, BuiltInFiltersShowThePredefinedNamesInTheInterfaceLanguage) {
  const std::wstring user_id = L"0a1b2c3d-0000-4000-8000-00000000abcd";
  auto mine = FilterDefinition::Create(L"Not Started");
  // The same name as the built-in "-5", but an id that is not one of the built-in ones. This shows
  // that the translation depends on the filter being built in and not on its name alone.
  mine->SetId(user_id);
  // Adding through a model puts the filter into the context at once, so the second model below
  // lists it without any Apply.
  FiltersModel adding(session_.context, FilterListKind::kActivities);
  adding.AddNewFilter(std::move(mine));
  const testing::ScopedGermanTexts german({{3140, L"Abgeschlossen"},
                                           {3141, L"In Bearbeitung"},
                                           {3142, L"Nicht begonnen"},
                                           {3143, L"Negativer Puffer"}});
  FiltersModel model(session_.context, FilterListKind::kActivities);
  const struct {
    const wchar_t* id;
    const wchar_t* stored;
    const wchar_t* shown;
  } cases[] = {{L"-5", L"Not Started", L"Nicht begonnen"},  {L"-6", L"In Progress", L"In Bearbeitung"},
               {L"-7", L"Completed", L"Abgeschlossen"},     {L"-8", L"Negative Float", L"Negativer Puffer"},
               {L"-1", L"Critical", L"Critical"},           {L"-4", L"Milestones", L"Milestones"},
               {user_id.c_str(), L"Not Started", L"Not Started"}};
  for (const auto& c : cases) {
    const int row = RowOfId(model, c.id);
    ASSERT_GE(row, 0) << ::testing::PrintToString(std::wstring(c.id));
    // Column 1 is the shown name, while GetName gives the stored one. "Critical" and "Milestones"
    // have no entry among the texts replaced above, so both columns of the table agree for them.
    EXPECT_EQ(model.Rows()[static_cast<size_t>(row)].cells[1], c.shown) << row;
    EXPECT_EQ(ContextFilter(c.id)->GetName(), c.stored) << row;
  }
  view::FilterSelection both(view::kCombineAll);
  both.AddFilter(ContextFilter(L"-5"));
  both.AddFilter(ContextFilter(user_id));
  // The summary uses the shown names as well: the built-in filter appears in German and the user's
  // filter of the same stored name does not. The lead text stays English because it was not
  // replaced.
  EXPECT_EQ(FormatFilterSummary(&both), L"All of the filters: Nicht begonnen;Not Started;");
}

// Critical, Level of Effort and Longest Path are named by words of the
// language tables too: the list shows them in each of the nine languages,
// while their stored names stay English.
TEST_F(FiltersModelTest, CriticalLevelOfEffortAndLongestPathShowInEachLanguage) {
  const struct {
    const wchar_t* code;
    const wchar_t* critical;
    const wchar_t* level_of_effort;
    const wchar_t* longest_path;
  } languages[] = {
      {L"ENU", L"Critical", L"Level of Effort", L"Longest Path"},
      {L"DEU", L"Kritisch", L"Pegelaktivität", L"Längster Pfad"},
      {L"FRA", L"Critique", L"Niveau d'effort", L"Chemin le plus long"},
      {L"ESP", L"Crítico", L"Nivel de esfuerzo", L"Ruta más larga"},
      {L"ITA", L"Critico", L"Livello di impegno", L"Percorso più lungo"},
      {L"CHS", L"关键", L"配合作业", L"最长路径"},
      {L"JPN", L"クリティカル", L"作業レベル", L"最長パス"},
      {L"RUS", L"Критический", L"Уровень усилий", L"Самый длинный путь"},
      {L"KOR", L"중요", L"노력 수준", L"최장 경로"},
  };
  for (const auto& language : languages) {
    // The language changes while the session stays loaded, so the shown names must come from the
    // new model and not from the loading. The stored name is checked in each round to show that no
    // translation is written back.
    SelectInterfaceLanguage(Translator::GetInstance(), language.code, 0);
    FiltersModel model(session_.context, FilterListKind::kActivities);
    const struct {
      const wchar_t* id;
      const wchar_t* stored;
      const wchar_t* shown;
    } filters[] = {{L"-1", L"Critical", language.critical},
                   {L"-3", L"Level of Effort", language.level_of_effort},
                   {L"-48", L"Longest Path", language.longest_path}};
    for (const auto& filter : filters) {
      const int row = RowOfId(model, filter.id);
      ASSERT_GE(row, 0) << ::testing::PrintToString(std::wstring(filter.id));
      EXPECT_EQ(model.Rows()[static_cast<size_t>(row)].cells[1], filter.shown)
          << ::testing::PrintToString(std::wstring(language.code));
      EXPECT_EQ(ContextFilter(filter.id)->GetName(), filter.stored);
    }
  }
  // The translator is one object for the whole process. English is put back because other tests
  // compare with English texts.
  SelectInterfaceLanguage(Translator::GetInstance(), L"ENU", 0);
}

TEST(FilterSummaryTest, NamesTheModeAndEachFilter) {
  FilterDefinition a(L"A"), b(L"B");
  // No selection gives an empty text, while an empty selection still names its mode. The two lead
  // texts differ in their spacing, with a blank after the colon for "all" and none for "any", and
  // each name is followed by a semicolon, the last one included.
  EXPECT_EQ(FormatFilterSummary(nullptr), L"");
  view::FilterSelection all(view::kCombineAll);
  EXPECT_EQ(FormatFilterSummary(&all), L"All of the filters: ");
  view::FilterSelection any(view::kCombineAny);
  any.AddFilter(&a);
  any.AddFilter(&b);
  EXPECT_EQ(FormatFilterSummary(&any), L"Any of the filters:A;B;");
  all.AddFilter(&b);
  EXPECT_EQ(FormatFilterSummary(&all), L"All of the filters: B;");
}

}  // namespace
}  // namespace primavera::dialogs
