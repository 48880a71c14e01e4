// Bands of the activity table: titles and the summaries their rows show.

#include <gtest/gtest.h>

#include <cmath>

#include "catalog/field_catalog.h"
#include "model/calendar_record.h"
#include "model/records.h"
#include "support/date_settings.h"
#include "support/english_texts.h"
#include "support/test_document.h"
#include "values/display_settings.h"
#include "values/unit_values.h"
#include "viewmodel/activity_group_items.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/row.h"

namespace primavera::view {
namespace {

using testing::At;

// Supplies a document, a grouping level and one ready band. Activity() puts its records into that
// band and Value() reads it; cases that change records after reading, or need other members, build
// further bands.
class BandSummaryTest : public ::testing::Test {
 protected:
  BandSummaryTest() {
    testing::UseEnglishTexts();
    FieldCatalog& catalog = *document_.field_catalog;
    // Field 139 is the calendar field. Bands measure durations only while it is available, so it
    // is switched on here and off again in the case about missing calendars.
    catalog.Editable(catalog.FindActivityField(139))->available = true;
    level_.document = &document_;
    level_.field_id = 131;
  }

  // Works 08:00 to 12:00 and 13:00 to 17:00, given in minutes from midnight, on weekdays 2 to 6
  // (Monday to Friday): 8 hours a day, 40 a week. The expected durations below rest on these
  // hours.
  model::CalendarRecord* Calendar(const wchar_t* name, bool is_default = false) {
    model::CalendarRecord* calendar = document_.CreateCalendar();
    calendar->clndr_name = s_string(name);
    calendar->default_flag = s_bool(is_default);
    for (int weekday = 2; weekday <= 6; ++weekday) {
      calendar->GetWeekday(weekday)->AddWorkPeriod(s_hour(480), s_hour(720));
      calendar->GetWeekday(weekday)->AddWorkPeriod(s_hour(780), s_hour(1020));
    }
    return calendar;
  }
  // Also adds a row to band_, so use document_.CreateActivity() for a record that must stay out of
  // it. The calendar may be null.
  model::ActivityRecord* Activity(model::CalendarRecord* calendar) {
    model::ActivityRecord* activity = document_.CreateActivity();
    activity->document = &document_;
    activity->calendar = calendar;
    band_.AddChild(ActivityRow::Create(activity));
    return activity;
  }
  const s_val* Value(int32_t field_id) { return band_.GetValue(field_id); }

  ScopedDisplaySettings settings_;
  testing::TestDocument document_;
  GroupBy level_;
  // Must stay the last member: its initializer takes the addresses of level_ and document_, which
  // have to be constructed before it and destroyed after it. The level's fields are filled in only
  // later, in the constructor body.
  GroupRow band_{ActivityGroupItem::CreateForActivity(s_string(L"A"), &level_, &document_, nullptr)};
};

TEST_F(BandSummaryTest, Titles) {
  GroupBy by_resource = level_;
  by_resource.field_id = 148;
  by_resource.use_title = true;
  // A null record with a null key is the group of activities that have no such resource, and it
  // gets a wording of its own.
  EXPECT_EQ(ActivityGroupItem::CreateForPrimaryResource(*s_val::get_null_value(), &by_resource, &document_, nullptr)
                ->GetTitle(),
            L"No primary Resource");

  model::WBSRecord* root = document_.CreateWBS();
  root->wbs_short_name = s_string(L"P1");
  root->wbs_name = s_string(L"Plant");
  root->wbs_concat_name = s_string(L"P1");
  GroupBy by_wbs = level_;
  by_wbs.field_id = 153;
  by_wbs.use_title = true;
  by_wbs.show_code_value = 2;
  const auto item = ActivityGroupItem::CreateForWbs(*root->GetFieldValue(433), &by_wbs, &document_, root);
  EXPECT_EQ(item->GetTitle(), L"Project: " + root->GetFieldValue(433)->to_text() + L" Plant");
  // The item keeps a pointer to the level and reads it at each call, so this change shows in the
  // title of the existing item. The level must therefore outlive the item.
  by_wbs.show_code_value = 1;
  by_wbs.use_title = false;
  EXPECT_EQ(item->GetTitle(), L"Plant");
}

TEST_F(BandSummaryTest, CommonCalendarAndDates) {
  model::CalendarRecord* five = Calendar(L"Five");
  model::ActivityRecord* a = Activity(five);
  model::ActivityRecord* b = Activity(five);
  // The calendar's name is shown because both members share the same one.
  EXPECT_EQ(Value(139)->to_text(), L"Five");
  a->end_date = s_date(At(2024, 2, 1));
  b->end_date = s_date(At(2024, 3, 1));
  a->act_end_date = s_date(At(2024, 2, 1));
  // The band's finish is the latest of its members: 1 March, not 1 February.
  EXPECT_EQ(Value(73)->as_time(), At(2024, 3, 1));
  // One member without an actual finish: the band has none.
  EXPECT_TRUE(Value(64)->is_null);
  b->calendar = Calendar(L"Other");
  // A new band is built after the calendar change because band_ has already been asked for field
  // 139. Members that disagree give an empty text.
  GroupRow other(ActivityGroupItem::CreateForActivity(s_string(L"A"), &level_, &document_, nullptr));
  other.AddChild(ActivityRow::Create(a));
  other.AddChild(ActivityRow::Create(b));
  EXPECT_EQ(other.GetValue(139)->to_text(), L"");
}

TEST_F(BandSummaryTest, DurationsUseTheBandCalendar) {
  Calendar(L"Default", true);
  model::CalendarRecord* a_calendar = Calendar(L"A");
  model::CalendarRecord* b_calendar = Calendar(L"B");
  model::ActivityRecord* a = Activity(a_calendar);
  model::ActivityRecord* b = Activity(b_calendar);
  // Monday 8 January 08:00 to Friday 12 January 17:00: 40 working hours.
  a->target_start_date = s_date(At(2024, 1, 8, 8, 0));
  b->target_end_date = s_date(At(2024, 1, 12, 17, 0));
  a->start_date = a->target_start_date;
  b->end_date = b->target_end_date;
  // No shared calendar: the document's default one.
  EXPECT_DOUBLE_EQ(Value(90)->as_double(), 40.0);
  // At completion: the standard calendar, which the document lacks, so the
  // default one measures it.
  EXPECT_DOUBLE_EQ(Value(88)->as_double(), 40.0);

  // Late finish before early finish: a negative float. Only activities with
  // a float of their own count; one without (complete) adds nothing.
  a->early_end_date = s_date(At(2024, 1, 12, 17, 0));
  // From Friday 17:00 back to Thursday 17:00 is one working day, hence -8 hours.
  b->late_end_date = s_date(At(2024, 1, 11, 17, 0));
  // A float of 0 is a set value, not a blank, so this activity counts.
  a->total_float_hr_cnt = s_dur(0);
  b->total_float_hr_cnt = s_dur(-8);
  model::ActivityRecord* done = Activity(a_calendar);
  // If this date in March were counted, it would be the latest late finish and turn the float into
  // a large positive number.
  done->late_end_date = s_date(At(2024, 3, 1, 17, 0));
  Calendar(L"Standard 5 Day Workweek");
  // Built after the dates and the standard calendar exist, so nothing read earlier from band_ can
  // affect the result.
  GroupRow fresh(ActivityGroupItem::CreateForActivity(s_string(L"A"), &level_, &document_, nullptr));
  fresh.AddChild(ActivityRow::Create(a));
  fresh.AddChild(ActivityRow::Create(b));
  fresh.AddChild(ActivityRow::Create(done));
  EXPECT_DOUBLE_EQ(fresh.GetValue(93)->as_double(), -8.0);
  GroupRow finished(ActivityGroupItem::CreateForActivity(s_string(L"B"), &level_, &document_, nullptr));
  finished.AddChild(ActivityRow::Create(done));
  // With no member that has a float, the band shows null although a late finish is present.
  EXPECT_TRUE(finished.GetValue(93)->is_null);
  EXPECT_DOUBLE_EQ(fresh.GetValue(88)->as_double(), 40.0);
}

// A spreadsheet carries no calendars: its bands show no durations or floats,
// never a 0 their activities do not have.
TEST_F(BandSummaryTest, WithoutCalendarsDurationsShowNothing) {
  FieldCatalog& catalog = *document_.field_catalog;
  catalog.Editable(catalog.FindActivityField(139))->available = false;
  model::ActivityRecord* a = Activity(nullptr);
  // The activity has durations, a float and dates of its own, which shows that the band does not
  // fall back on its members' values.
  a->target_drtn_hr_cnt = s_dur(16);
  a->total_float_hr_cnt = s_dur(40);
  a->start_date = s_date(At(2024, 1, 8, 8, 0));
  a->end_date = s_date(At(2024, 1, 9, 17, 0));
  // Both checks are needed: null is the state of the value, the empty text is what the table cell
  // shows.
  for (const int32_t field : {87, 88, 90, 91, 93}) {
    EXPECT_TRUE(Value(field)->is_null) << field;
    EXPECT_EQ(Value(field)->to_text(), L"") << field;
  }
}

TEST_F(BandSummaryTest, PercentsNeverDivideByNothing) {
  model::ActivityRecord* a = Activity(nullptr);
  // Original 10 days, remaining 12 days: no negative progress.
  a->target_drtn_hr_cnt = s_dur(80);
  a->remain_drtn_hr_cnt = s_dur(96);
  // Without calendars the band could not measure these durations, so they are placed in the item's
  // cache, where the percent finds them. The item takes ownership of the values.
  band_.GetGroupItem()->CacheSummary(90, value_ptr(new s_dur(80)));
  band_.GetGroupItem()->CacheSummary(91, value_ptr(new s_dur(96)));
  // (80 - 96) / 80 would be -20 percent; the result is held at 0 and is a real 0, not a null.
  EXPECT_DOUBLE_EQ(Value(177)->as_double(), 0.0);
  EXPECT_FALSE(Value(177)->is_null);
  // No actual cost: the performance index is 0.
  EXPECT_DOUBLE_EQ(Value(105)->as_double(), 0.0);
  // The activity was given no costs or units, so these ratios have nothing to divide by. Infinity
  // and NaN both fail the check.
  for (int32_t id : {105, 106, 109, 110, 119, 120, 123, 124, 125})
    EXPECT_TRUE(std::isfinite(Value(id)->as_double())) << id;
}

TEST_F(BandSummaryTest, Totals) {
  model::ActivityRecord* a = Activity(nullptr);
  model::ActivityRecord* b = Activity(nullptr);
  a->total_cost = s_cost(10);
  b->total_cost = s_cost(5);
  // 10 + 5 = 15.
  EXPECT_DOUBLE_EQ(Value(23)->as_double(), 15.0);
  s_cost none;
  // Both flags are set so that the cost is missing rather than 0. When no member has a cost, the
  // total is null too.
  none.is_null = none.is_blank = true;
  a->act_cost = none;
  b->act_cost = none;
  EXPECT_TRUE(Value(18)->is_null);
  // Field 205 gives back the key the band was created with.
  EXPECT_EQ(Value(205)->to_text(), L"A");
}

TEST_F(BandSummaryTest, CodeAndProjectCodeBands) {
  model::ActivityCodeRecord* code = document_.CreateActivityCode();
  code->short_name = s_string(L"EL");
  code->actv_code_name = s_string(L"Electrical");
  GroupBy by_code = level_;
  by_code.field_id = 2'000'001;
  // The title is the code's name, not the short name passed as the key.
  EXPECT_EQ(ActivityCodeGroupItem::Create(code->short_name, &by_code, &document_, code)->GetTitle(), L"Electrical");
  GroupRow project_band(ProjectCodeGroupItem::Create(s_string(L"X"), &level_, &document_, nullptr));
  // Created directly, so the record is not added to band_; the two bands below share it.
  model::ActivityRecord* a = document_.CreateActivity();
  a->total_cost = s_cost(3);
  project_band.AddChild(ActivityRow::Create(a));
  // Compares addresses: the band hands out the shared null value and does not add up the cost of 3
  // that its row has.
  EXPECT_EQ(project_band.GetValue(23), s_val::get_null_value());
  GroupRow resource_band(ResourceGroupItem::Create(s_string(L"R"), &level_, &document_, nullptr));
  resource_band.AddChild(ActivityRow::Create(a));
  // A resource band does total costs, but answers durations with the shared null value.
  EXPECT_DOUBLE_EQ(resource_band.GetValue(23)->as_double(), 3.0);
  EXPECT_EQ(resource_band.GetValue(90), s_val::get_null_value());
}

}  // namespace
}  // namespace primavera::view
