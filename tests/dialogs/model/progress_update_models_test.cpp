// The progress-update dialogs' models on the demo: the add-activity model's
// lists, refusals and OK, the lag texts, the pickers, the legend and the
// settings.
#include <gtest/gtest.h>

#include "dialogs/model/progress_update_models.h"
#include "import/xer/document_xer.h"
#include "model/calendar_record.h"
#include "model/records.h"
#include "progress/store/progress_update_manager.h"
#include "settings/app_settings.h"
#include "settings/data_folders.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "values/display_settings.h"

namespace primavera::dialogs {
namespace {

namespace f = progress::update_fields;
using List = AddActivityModel::List;

// A number without a unit follows duration_UnitOfTime, set to 1 here: "5" gives 40 hours, five
// days of 8. A calendar changes the hours of a day, so "2d" is 2 x 10 = 20 with ten_hours and 2 x
// 8 = 16 without one. A week without a calendar is 5 x 8 = 40 hours.
TEST(LagText, ReadsNumbersUnitsAndSignsAndRefusesTheRest) {
  settings::ScopedAppSettings settings;
  SettingsInUse().duration_UnitOfTime = 1;
  model::CalendarRecord ten_hours;
  ten_hours.day_hr_cnt = s_double(10);
  struct Case {
    const wchar_t* text;
    bool with_calendar;
    // An empty optional stands for a refused text. That differs from zero: "d" has a unit but no
    // number and reads as 0 hours.
    std::optional<double> hours;
  };
  // Units are read in lower case only, so "2D" fails where "2d" passes. A second point, an unknown
  // unit, a comma and a value of two million hours of either sign are refused too.
  const Case cases[] = {
      {L"2d", true, 20},  {L"2d", false, 16},       {L"5", false, 40},         {L"-1w", false, -40},
      {L"+1w", false, 40}, {L"1.5d", false, 12},    {L"", true, 1},            {L"d", false, 0},
      {L"3h", true, 3},   {L"1.2.3", false, {}},    {L"2x", false, {}},        {L"2D", false, {}},
      {L"1,5", false, {}}, {L"2000000h", false, {}}, {L"-2000000h", false, {}},
  };
  for (const Case& c : cases) {
    // The null calendar is what selects the default 8-hour day.
    const std::optional<s_dur> lag = ParseLagText(c.text, c.with_calendar ? &ten_hours : nullptr);
    // Both must agree before the values are compared, because the block below reads c.hours
    // without a check of its own. The message gives the length of the text as a hint to the
    // failing case.
    ASSERT_EQ(lag.has_value(), c.hours.has_value()) << std::wstring(c.text).size();
    if (lag) {
      EXPECT_DOUBLE_EQ(lag->value, *c.hours);
      EXPECT_FALSE(lag->is_null);
    }
  }
  // Nothing typed is one hour by the default hours, whatever the calendar.
  EXPECT_DOUBLE_EQ(ParseLagText(L"", &ten_hours)->factors().hours_per_day, 8);
  // The flag tells a lag with a calendar's own factors from one with the defaults. Empty text
  // takes the defaults even though ten_hours was passed in.
  EXPECT_FALSE(ParseLagText(L"", &ten_hours)->calendar_factors_set);
  // The decimal comma of a schedule does not change the point.
  XerDecimalComma() = 1;
  EXPECT_DOUBLE_EQ(ParseLagText(L"1.5d", nullptr)->value, 12);
  // The switch is set by hand and not through the settings guard, so it is put back by hand for
  // whatever runs next. The EXPECT above does not leave the test, so this line is reached even
  // when it fails.
  XerDecimalComma() = 0;
}

// Each test gets a freshly loaded demo, a change store on top of it and one activity to work with.
// The members are built in the order they are declared and destroyed in reverse: the temporary
// folder exists before data_ points the program at it, and the store goes before the document
// whose address it holds.
class UpdateDialogModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseEnglishTexts();
    ASSERT_TRUE(document_.LoadFromPath(testing::DemoSchedule().wstring()));
    store_ = std::make_unique<progress::ProgressUpdateManager>(&document_);
    // The path names a place where no schedule is expected, so the store begins without edits. The
    // cancel test depends on that when it ends with HasEdits() being false.
    store_->Load("/nowhere/demo.xer");
    // Activities without a WBS or a project are passed over, since the tests dereference
    // first_->wbs and pass first_->project on without checking them.
    for (const auto& a : document_.task_list)
      if (a->wbs && a->project) {
        first_ = a.get();
        break;
      }
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use first_
    // without a null check.
    ASSERT_NE(first_, nullptr);
  }
  testing::TempFolder data_home_;
  settings::ScopedDataFolder data_{data_home_.path()};
  settings::ScopedAppSettings settings_;
  document::Document_xer document_{nullptr};
  std::unique_ptr<progress::ProgressUpdateManager> store_;
  // Not owned: it points into document_.task_list and is valid only as long as the document keeps
  // that activity.
  model::ActivityRecord* first_ = nullptr;
};

TEST_F(UpdateDialogModelsTest, AnEmptyOrTakenActivityIdIsRefusedAndCancelKeepsNothing) {
  const size_t activities = document_.task_list.size();
  {
    // The null last argument opens the model for a new activity; the tests that edit pass an
    // existing one instead.
    AddActivityModel model(document_, *store_, *first_->wbs, nullptr);
    EXPECT_FALSE(model.activity_id.empty());  // a new id to begin with
    // Blanks alone count as empty.
    model.activity_id = L"  ";
    EXPECT_EQ(model.Check(), AddActivityModel::Refusal::kEmptyId);
    // Apply makes the same check itself and returns null on a refusal, so a caller that skipped
    // Check still adds nothing.
    EXPECT_EQ(model.Apply(), nullptr);
    model.activity_id = first_->task_code.to_text();
    EXPECT_EQ(model.Check(), AddActivityModel::Refusal::kDuplicateId);
    model.activity_id = L"NEW-1";
    EXPECT_EQ(model.Check(), AddActivityModel::Refusal::kNone);
    // The relationship lives only in the model until Apply runs. Leaving the scope without Apply
    // is the cancel, and the two checks after it prove that neither the document nor the store saw
    // it.
    model.AddRelationship(List::kPredecessors, *first_);
  }  // cancelled
  EXPECT_EQ(document_.task_list.size(), activities);
  EXPECT_FALSE(store_->HasEdits());
}

// The codes are 0 FF, 1 FS, 2 SF and 3 SS. One activity may hold each type once, so four
// relationships fit and the fifth is refused. New ones take the first free type in the order FS,
// FF, SS, SF, which gives 1, 0, 3, 2.
TEST_F(UpdateDialogModelsTest, OneActivityIsAddedUpToFourTimesAPredecessorWithTypesInTurn) {
  AddActivityModel model(document_, *store_, *first_->wbs, nullptr);
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(model.AddRelationship(List::kPredecessors, *first_));
  EXPECT_FALSE(model.AddRelationship(List::kPredecessors, *first_));
  std::vector<int32_t> types;
  for (const auto& e : model.Predecessors()) types.push_back(e.type);
  EXPECT_EQ(types, (std::vector<int32_t>{1, 0, 3, 2}));
  EXPECT_FALSE(model.SetType(List::kPredecessors, 0, 3));  // SS is held for that activity
  // Row 3 holds type 2, so deleting it frees SF. That is why SetType can then give type 2 to row
  // 0, while type 3 was refused above because row 2 holds it.
  model.Delete(List::kPredecessors, 3);
  EXPECT_EQ(model.Count(List::kPredecessors), 3u);  // never saved: gone
  EXPECT_TRUE(model.SetType(List::kPredecessors, 0, 2));
  // A lag that cannot be read is refused; the "1h" after it is accepted and stored as 1 hour.
  EXPECT_FALSE(model.SetLagText(List::kPredecessors, 0, L"2x"));
  EXPECT_TRUE(model.SetLagText(List::kPredecessors, 0, L"1h"));
  EXPECT_DOUBLE_EQ(model.Predecessors()[0].lag.value, 1);
}

TEST_F(UpdateDialogModelsTest, OkAddsTheActivityItsRelationshipsAndAssignmentsAndRecordsThem) {
  // With no start field named in the settings the dates are switched off, which DatesEnabled()
  // confirms below.
  settings::GetAppSettings().ProgressUpdateStart.clear();
  model::ResourceRecord* resource = document_.rsrc_list.front().get();
  AddActivityModel model(document_, *store_, *first_->wbs, nullptr);
  model.activity_id = L"NEW-1";
  model.activity_name = L"Site check";
  ASSERT_TRUE(model.AddRelationship(List::kPredecessors, *first_));
  ASSERT_TRUE(model.SetLagText(List::kPredecessors, 0, L"2h"));
  ASSERT_TRUE(model.AddResource(*resource));
  // A resource can be assigned once, unlike an activity, which may be related up to four times.
  EXPECT_FALSE(model.AddResource(*resource));
  EXPECT_FALSE(model.DatesEnabled());
  // Apply returns the new record, which is already linked in both directions that matter here: its
  // lists hold the relationship and the assignment, and those point to first_ and the resource.
  model::ActivityRecord* added = model.Apply();
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(added->added_in_progress_update);
  EXPECT_EQ(added->task_code.to_text(), L"NEW-1");
  ASSERT_EQ(added->predecessors.size(), 1u);
  EXPECT_EQ(added->predecessors[0]->predecessor, first_);
  EXPECT_DOUBLE_EQ(added->predecessors[0]->lag_hr_cnt.value, 2);
  ASSERT_EQ(added->assignments.size(), 1u);
  EXPECT_EQ(added->assignments[0]->resource, resource);
  // The store must know the activity, the relationship and the assignment each by its record. The
  // typed name is read back from the activity's change.
  const progress::ActivityChange* record = store_->FindActivityChange(added);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetEditedValue(f::kActivityName)->to_text(), L"Site check");
  EXPECT_NE(store_->FindRelationshipChange(added->predecessors[0]), nullptr);
  EXPECT_NE(store_->FindAssignmentChange(added->assignments[0]), nullptr);

  // Editing it again: the lists come back, and OK makes the same items anew.
  AddActivityModel edit(document_, *store_, *first_->wbs, added);
  EXPECT_TRUE(edit.IsEditing());
  EXPECT_EQ(edit.activity_name, L"Site check");
  ASSERT_EQ(edit.Count(List::kPredecessors), 1u);
  ASSERT_EQ(edit.Count(List::kResources), 1u);
  // In edit mode the id is not taken over: after Apply the activity still has NEW-1.
  edit.activity_id = L"ignored";
  edit.Delete(List::kResources, 0);
  EXPECT_EQ(added->assignments.size(), 0u) << "deleted at once";
  // Apply returns the record that was passed in, not a second activity. The predecessor count
  // stays at 1, so making the items anew replaces the old ones and does not add to them.
  ASSERT_EQ(edit.Apply(), added);
  EXPECT_EQ(added->task_code.to_text(), L"NEW-1");
  EXPECT_EQ(added->assignments.size(), 0u);
  EXPECT_EQ(added->predecessors.size(), 1u);
}

TEST(RelationshipTypes, TheCellsOfferTheTranslatedShortFormsAndReadP6TextsToo) {
  testing::UseEnglishTexts();
  // The position of each text equals its type code, so a cell's selection index can serve as the
  // type.
  EXPECT_EQ(RelationshipTypeTexts(), (std::vector<std::wstring>{L"FF", L"FS", L"SF", L"SS"}));
  const struct {
    const wchar_t* text;
    int32_t type;
  } cases[] = {{L"FF", 0}, {L"SS", 3}, {L"PR_SF", 2}, {L"Start to Start", 3}, {L"nonsense", 1}};
  // Text that matches no form falls back to 1, finish to start, and is not reported as an error.
  for (const auto& c : cases) EXPECT_EQ(RelationshipTypeOfText(c.text), c.type) << c.text;
}

// Delete has two outcomes, chosen by whether the store's change was read from the workbook. An
// unsaved item is removed from the list, the document and the store; a saved one is only marked
// and can be restored. Both take effect without Apply.
TEST_F(UpdateDialogModelsTest, EditingDeleteAndRestoreReachTheDocumentAtOnce) {
  model::ResourceRecord* resource = document_.rsrc_list.front().get();
  AddActivityModel model(document_, *store_, *first_->wbs, nullptr);
  model.activity_id = L"NEW-DEL";
  ASSERT_TRUE(model.AddRelationship(List::kPredecessors, *first_));
  ASSERT_TRUE(model.AddRelationship(List::kPredecessors, *first_));
  ASSERT_TRUE(model.AddResource(*resource));
  model::ActivityRecord* added = model.Apply();
  ASSERT_NE(added, nullptr);
  ASSERT_EQ(added->predecessors.size(), 2u);
  // The second relationship as if read back from the workbook: saved.
  model::RelationshipRecord* saved = added->predecessors[1];
  ASSERT_NE(store_->FindRelationshipChange(saved), nullptr);
  // This flag alone turns the second relationship into a saved one, so the two rows of the same
  // list take the two different paths.
  store_->FindRelationshipChange(saved)->read_from_workbook = true;
  {
    AddActivityModel edit(document_, *store_, *first_->wbs, added);
    ASSERT_EQ(edit.Count(List::kPredecessors), 2u);
    EXPECT_TRUE(edit.ButtonsFor(List::kPredecessors, 0).remove);
    EXPECT_FALSE(edit.ButtonsFor(List::kPredecessors, 0).restore);
    // Row -1 means nothing is selected, so there is nothing to remove.
    EXPECT_FALSE(edit.ButtonsFor(List::kPredecessors, -1).remove);
    // Unsaved: gone from the list, the document and the store at once.
    model::RelationshipRecord* unsaved = added->predecessors[0];
    edit.Delete(List::kPredecessors, 0);
    EXPECT_EQ(edit.Count(List::kPredecessors), 1u);
    ASSERT_EQ(added->predecessors.size(), 1u);
    // The remaining row has moved up: index 0 now means the saved relationship in the calls that
    // follow.
    EXPECT_EQ(added->predecessors[0], saved);
    EXPECT_EQ(store_->FindRelationshipChange(unsaved), nullptr);
    // Saved: marked at once and still listed; Restore clears the mark.
    edit.Delete(List::kPredecessors, 0);
    EXPECT_TRUE(store_->IsRelationshipDeleted(saved));
    EXPECT_TRUE(edit.ButtonsFor(List::kPredecessors, 0).restore);
    EXPECT_FALSE(edit.ButtonsFor(List::kPredecessors, 0).remove);
    edit.Restore(List::kPredecessors, 0);
    EXPECT_FALSE(store_->IsRelationshipDeleted(saved));
    // Marked once more, because Restore just cleared the mark and the checks after the scope need
    // something that outlives the cancelled dialog.
    edit.Delete(List::kPredecessors, 0);
    edit.Delete(List::kResources, 0);
    EXPECT_TRUE(added->assignments.empty());
  }  // cancelled: what Delete did stays
  EXPECT_TRUE(store_->IsRelationshipDeleted(saved));
  // A marked relationship stays in the document's list; only the store's mark says it is deleted.
  EXPECT_EQ(added->predecessors.size(), 1u);
  EXPECT_TRUE(added->assignments.empty());
}

TEST_F(UpdateDialogModelsTest, TypedDatesAreReadInTheProgramsDateFormat) {
  settings::GetAppSettings().ProgressUpdateStart = L"target_start_date";
  settings::GetAppSettings().ProgressUpdateFinish = L"target_end_date";
  AddActivityModel model(document_, *store_, *first_->wbs, nullptr);
  const s_date from = model.RangeStart();
  ASSERT_FALSE(from.is_null);
  // Two days are 2 x 86,400 = 172,800 seconds. The date has to lie within the project, or it would
  // be clamped and the day compared below would differ.
  const s_date inside(from.seconds + 2 * 86'400);
  EXPECT_EQ(model.DateText(true), model.start.to_text());
  // Kept to show that typing only a day does not reset the time to midnight.
  const int hour = model.start.get_hour();
  ASSERT_TRUE(model.SetDateText(true, inside.to_text()));
  EXPECT_EQ(model.start.get_day(), inside.get_day());
  EXPECT_EQ(model.start.get_hour(), hour) << "a format without time keeps the time of day";
  const s_date kept = model.start;
  // Unreadable text is refused and leaves the date alone. A readable date outside the project is
  // treated differently: it is accepted and moved to the nearer limit.
  EXPECT_FALSE(model.SetDateText(true, L"not a date"));
  EXPECT_EQ(model.start.seconds, kept.seconds);
  // Before the project: its start.
  ASSERT_TRUE(model.SetDateText(true, s_date(from.seconds - 30 * 86'400).to_text()));
  EXPECT_EQ(model.start.seconds, from.seconds);
}

// Weekday 1 is Sunday and 3 is Tuesday, and s_hour takes minutes since midnight. The result is the
// start of the day's first period and the end of its last in whole hours: 7:30 to 12:00 and 13:00
// to 16:45 give 7 and 16, with the minutes dropped.
TEST(AddActivityHours, TheFirstWorkingWeekdayMondayFirstGivesTheDefaultHours) {
  model::CalendarRecord tuesday_only;
  tuesday_only.CreateWeekdays();
  tuesday_only.GetWeekday(3)->AddWorkPeriod(s_hour(7 * 60 + 30), s_hour(12 * 60));
  tuesday_only.GetWeekday(3)->AddWorkPeriod(s_hour(13 * 60), s_hour(16 * 60 + 45));
  EXPECT_EQ(FirstWorkingDayHours(&tuesday_only), std::make_pair(7, 16));
  // Sunday is looked at last.
  tuesday_only.GetWeekday(1)->AddWorkPeriod(s_hour(6 * 60), s_hour(10 * 60));
  EXPECT_EQ(FirstWorkingDayHours(&tuesday_only), std::make_pair(7, 16));
  model::CalendarRecord idle;
  idle.CreateWeekdays();
  // A calendar without working time, like no calendar at all, gives 0 and 0. Once Sunday has a
  // period it is used, as no other day has one.
  EXPECT_EQ(FirstWorkingDayHours(&idle), std::make_pair(0, 0));
  idle.GetWeekday(1)->AddWorkPeriod(s_hour(6 * 60), s_hour(10 * 60));
  EXPECT_EQ(FirstWorkingDayHours(&idle), std::make_pair(6, 10));
  EXPECT_EQ(FirstWorkingDayHours(nullptr), std::make_pair(0, 0));
}

TEST_F(UpdateDialogModelsTest, DatesStartAtTheCalendarsHoursWithinTheProjectAndEditingNeverGoesBeforeItsStart) {
  settings::GetAppSettings().ProgressUpdateStart = L"target_start_date";
  settings::GetAppSettings().ProgressUpdateFinish = L"target_end_date";
  model::Project& project = *first_->wbs->project;
  // The expected hours come from the same function the model is checked against, so the test does
  // not depend on which calendar the demo has.
  const auto [start_hour, finish_hour] = FirstWorkingDayHours(project.default_calendar);
  AddActivityModel model(document_, *store_, *first_->wbs, nullptr);
  EXPECT_TRUE(model.DatesEnabled());
  EXPECT_EQ(model.DefaultStartHour(), start_hour);
  EXPECT_EQ(model.DefaultFinishHour(), finish_hour);
  const s_date from = model.RangeStart(), to = model.RangeFinish();
  ASSERT_FALSE(from.is_null);
  ASSERT_FALSE(to.is_null);
  // Today at those hours, or the nearer end of the project.
  const s_date today = s_date::make_today();
  const s_date at_start(today.get_year(), today.get_month(), today.get_day(), start_hour, 0);
  // Today may lie before, in or after the demo project, so the expected value is clamped the same
  // way. std::clamp needs from to be no later than to.
  EXPECT_EQ(model.start.seconds, std::clamp(at_start.seconds, from.seconds, to.seconds));
  // Picks stay within the project.
  model.PickStart(s_date(from.seconds - 86'400));
  EXPECT_EQ(model.start.seconds, from.seconds);
  model.PickFinish(s_date(to.seconds + 86'400));
  EXPECT_EQ(model.finish.seconds, to.seconds);
  // One hour after the project's start: inside the range, so the pick must be kept to the second.
  const s_date inside(from.seconds + 3'600);
  model.PickStart(inside);
  EXPECT_EQ(model.start.seconds, inside.seconds);

  model.activity_id = L"NEW-DATES";
  model::ActivityRecord* added = model.Apply();
  ASSERT_NE(added, nullptr);
  const progress::ActivityChange* record = store_->FindActivityChange(added);
  ASSERT_NE(record, nullptr);
  // Field 77 holds the start and 76 the finish, as the picked values coming back show.
  EXPECT_EQ(record->GetEditedValue(77)->as_time(), inside.seconds);
  EXPECT_EQ(record->GetEditedValue(76)->as_time(), to.seconds);
  // A recorded start before the project's start shows as the project's start.
  store_->SetActivityValue(added, 77, s_date(from.seconds - 10 * 86'400));
  AddActivityModel edit(document_, *store_, *first_->wbs, added);
  // The recorded value was set straight into the store, past the model's pick methods, so the
  // limit must also be applied when an existing activity is opened.
  EXPECT_EQ(edit.start.seconds, from.seconds);
  EXPECT_EQ(edit.finish.seconds, to.seconds);
  // One after the project's finish: within the range the dates may take.
  store_->SetActivityValue(added, 76, s_date(to.seconds + 10 * 86'400));
  AddActivityModel late(document_, *store_, *first_->wbs, added);
  EXPECT_EQ(late.finish.seconds, to.seconds);
}

TEST_F(UpdateDialogModelsTest, PickersFilterByTheBeginningOfIdOrNameAndPickOnlyRecords) {
  // The last two arguments limit the picker to one project and leave out first_, so that an
  // activity is not offered as its own predecessor.
  UpdatePickerModel activities(document_, UpdatePickerModel::Kind::kActivity, first_->project, first_);
  ASSERT_FALSE(activities.Rows().empty());
  EXPECT_FALSE(activities.Rows()[0].pickable);  // the project's WBS row
  EXPECT_FALSE(activities.Pick(0));
  for (const auto& row : activities.Rows()) EXPECT_NE(row.activity, first_);
  const std::wstring code = first_->task_code.to_text();
  std::wstring prefix = code.substr(0, 3);
  // The prefix is lowered to show that case does not count for plain letters.
  for (wchar_t& c : prefix) c = static_cast<wchar_t>(std::tolower(c));
  activities.SetFilter(prefix);
  size_t picked_rows = 0;
  // The WBS rows are listed beside the activities and do not have to match the filter, so only
  // pickable rows are checked.
  for (const auto& row : activities.Rows())
    if (row.pickable) {
      ++picked_rows;
      EXPECT_TRUE(PickerFilterMatches(prefix, row.id, row.name));
    }
  // Without this the loop would also pass on an empty result. As first_ itself is left out,
  // another activity of the demo must share its first three characters.
  EXPECT_GT(picked_rows, 0u);
  activities.SetFilter(L"no activity begins so");
  for (const auto& row : activities.Rows()) EXPECT_FALSE(row.pickable);
  EXPECT_FALSE(activities.Rows().empty());  // the WBS rows stay

  UpdatePickerModel resources(document_, UpdatePickerModel::Kind::kResource);
  ASSERT_FALSE(resources.Rows().empty());
  EXPECT_TRUE(resources.Pick(0));
  ASSERT_NE(resources.Picked(), nullptr);
  EXPECT_NE(resources.Picked()->resource, nullptr);
  resources.SetFilter(L"no resource begins so");
  // The resource list has no heading rows, so a filter without a match empties it, while the
  // activity list keeps its WBS rows.
  EXPECT_TRUE(resources.Rows().empty());

  EXPECT_TRUE(PickerFilterMatches(L"foo", L"FOO-1", L""));
  EXPECT_TRUE(PickerFilterMatches(L"Fo", L"", L"foundation"));
  EXPECT_FALSE(PickerFilterMatches(L"und", L"", L"foundation"));  // the beginning only
  EXPECT_FALSE(PickerFilterMatches(L"д", L"", L"Д"));              // beyond single bytes, case counts
}

TEST_F(UpdateDialogModelsTest, TheLegendHasSevenColoursInTheirOrder) {
  const std::vector<LegendRow> rows = UpdateLegendRows();
  ASSERT_EQ(rows.size(), 7u);
  std::vector<int32_t> captions;
  for (const LegendRow& row : rows) captions.push_back(row.caption);
  // The captions are text ids. 618 stands between 523 and 524, so the order has to be listed and
  // cannot be counted up.
  EXPECT_EQ(captions, (std::vector<int32_t>{520, 521, 522, 523, 618, 524, 525}));
  EXPECT_EQ(rows[1].colour, ColourSkyBlue());
  EXPECT_EQ(rows[6].colour, ColourPalePink());
}

TEST_F(UpdateDialogModelsTest, SettingsOfferDateFieldsAndOkWritesTheSettingsAndTheStore) {
  settings::GetAppSettings().ProgressUpdateStart = L"no such field";
  UpdateSettingsModel model(document_, *store_);
  ASSERT_GE(model.StartChoices().size(), 1u);
  // The first choice is a null field, which stands for no field; -1 below means that the setting
  // names something the list does not offer.
  EXPECT_EQ(model.StartChoices()[0], nullptr);
  EXPECT_EQ(model.start_choice, -1);  // a setting naming no field is kept
  EXPECT_EQ(model.finish_choice, 0);
  model.user_name = L"crew2";
  model.insert_user = true;
  model.Apply();
  // With the choice at -1 Apply leaves the setting as it was and does not clear it.
  EXPECT_EQ(settings::GetAppSettings().ProgressUpdateStart, L"no such field");
  EXPECT_EQ(store_->user_name, L"crew2");
  EXPECT_TRUE(store_->insert_user);
  // They count at once, and the settings file holds them, so that a
  // program that ends without closing keeps them.
  EXPECT_EQ(settings::GetAppSettings().ProgressUpdateUsername, L"crew2");
  EXPECT_TRUE(settings::GetAppSettings().ProgressUpdateInsertUser);
  // The settings in memory are wiped first, so the values checked after loading can only come from
  // what Apply wrote.
  settings::GetAppSettings() = settings::AppSettings();
  settings::LoadAppSettings();
  EXPECT_EQ(settings::GetAppSettings().ProgressUpdateUsername, L"crew2");
  EXPECT_TRUE(settings::GetAppSettings().ProgressUpdateInsertUser);
  // With insert_user on, a change made after Apply carries the new user name in its own field,
  // beside the edited percent.
  const progress::ActivityChange* record = store_->SetActivityValue(first_, f::kActivityPercent, s_percent(10));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetEditedValue(progress::kUserNameField)->to_text(), L"crew2");
}

}  // namespace
}  // namespace primavera::dialogs
