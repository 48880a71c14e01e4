/*
 * Tests how a document stores, numbers, finds and orders its records. Factories append records to
 * their tables, BuildIdMaps then makes them known to the finders, and steps such as LinkShifts and
 * SortFinancialPeriods connect or reorder them. Many of the tests use duplicate ids, missing
 * owners or missing dates, to pin down which record wins. The group index and the resource curve
 * are tested on their own, without a document.
 */
#include "model/document.h"

#include <gtest/gtest.h>

#include "model/records.h"
#include "support/english_texts.h"
#include "support/test_document.h"

namespace primavera::document {
namespace {

using testing::TestDocument;

s_unsigned_long Id(uint32_t v) { return s_unsigned_long(v); }

TEST(DocumentStore, FactoriesAppendAndNumberTheirRecords) {
  testing::UseEnglishTexts();
  TestDocument doc;
  for (int i = 0; i < 10; ++i) doc.CreateActivity();
  EXPECT_EQ(doc.task_list.size(), 10u);
  EXPECT_EQ(doc.task_list[0]->load_index.value, 0);
  EXPECT_EQ(doc.task_list[9]->load_index.value, 9);
  EXPECT_FALSE(doc.task_list[9]->load_index.is_null);
  EXPECT_EQ(doc.task_list[3]->document, &doc);
  EXPECT_EQ(doc.CreateAssignment()->document, &doc);
  // Numbering runs per table: the first role gets 0 although ten activities exist.
  EXPECT_EQ(doc.CreateRole()->load_index.value, 0);
  EXPECT_NE(doc.field_catalog, nullptr);
  EXPECT_TRUE(doc.GetExportDate().is_null);
}

TEST(DocumentStore, FindersReturnTheFirstLoadedRecordOfAnId) {
  TestDocument doc;
  EXPECT_EQ(doc.FindActivityById(1), nullptr);
  model::ActivityRecord* first = doc.CreateActivity();
  first->task_id = Id(7);
  doc.CreateActivity()->task_id = Id(7);
  doc.CreateCalendar()->clndr_id = Id(3);
  model::CalendarRecord* named = doc.CreateCalendar();
  named->clndr_id = Id(3);
  named->clndr_name = s_string(L"Night");
  named->default_flag = s_bool(true);
  // Called once the ids, names and default flag are in place, since the finders below rely on what
  // it collects.
  doc.BuildIdMaps();
  EXPECT_EQ(doc.FindActivityById(7), first);
  EXPECT_EQ(doc.FindActivityById(8), nullptr);
  // Both calendars have id 3, and the one created first wins although only the second has a name.
  EXPECT_EQ(doc.FindCalendarById(3), doc.calendar_list[0].get());
  EXPECT_EQ(doc.FindCalendarByName(L"Night"), named);
  // The name is compared with regard to case.
  EXPECT_EQ(doc.FindCalendarByName(L"night"), nullptr);
  EXPECT_EQ(doc.FindDefaultCalendar(), named);
}

// Keys that differ in low, middle and high bytes, many records per key, at
// sizes on both sides of the small-table sort: each key's records are found
// in load order, and a key nobody has finds nothing.
TEST(DocumentStore, GroupIndexFindsEachKeysRecordsInLoadOrder) {
  struct Entry {
    uint64_t key;
    size_t order;
  };
  for (const size_t count : {size_t{40}, size_t{5000}}) {
    std::vector<std::unique_ptr<Entry>> list;
    uint64_t state = 12345;
    for (size_t k = 0; k < count; ++k) {
      // A linear congruential generator with a fixed seed. It wraps modulo 2^64, so every run gets
      // the same keys.
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      // Repeats an owner of 0 to 96 in all four bytes, so 5 becomes 0x05050505. The type on the
      // next line is 0 to 2, repeated in both 16-bit halves.
      const uint32_t owner = static_cast<uint32_t>(state >> 40) % 97 * 0x01010101u;
      const uint32_t type = static_cast<uint32_t>(state >> 20) % 3 * 0x10001u;
      list.push_back(std::make_unique<Entry>(Entry{OwnerTypeKey(owner, type), k}));
    }
    GroupIndex<Entry> index;
    index.Build(list, [](const Entry& e) { return e.key; });
    // The predicate turns down earlier records of the same key. The search therefore ends at the
    // entry itself only if the records of a key are visited in load order.
    for (const auto& entry : list) {
      // The first of the key at or after this one: this one itself.
      const Entry* found = index.FindFirst(entry->key, [&](const Entry& e) { return e.order >= entry->order; });
      ASSERT_EQ(found, entry.get()) << "count " << count << " order " << entry->order;
    }
    // Owners stop at 96, so no entry has 98. The predicate accepts anything, which leaves the key
    // as the sole reason to find nothing.
    EXPECT_EQ(index.FindFirst(OwnerTypeKey(98 * 0x01010101u, 0), [](const Entry&) { return true; }), nullptr);
  }
}

TEST(DocumentStore, ShiftsGetTheirPeriodsInStartOrder) {
  TestDocument doc;
  doc.CreateShift()->shift_id = Id(1);
  doc.CreateShift()->shift_id = Id(2);
  // Shift 1 gets its periods out of order, and no shift has id 9.
  for (auto [shift, start] : {std::pair{1u, 960u}, {1u, 0u}, {1u, 480u}, {2u, 420u}, {2u, 1140u}, {9u, 60u}}) {
    model::ShiftPeriodRecord* period = doc.CreateShiftPeriod();
    period->shift_id = Id(shift);
    period->shift_start_hr_num = s_hour(start);
  }
  doc.BuildIdMaps();
  doc.LinkShifts();
  const auto& day = doc.shift_list[0]->periods;
  ASSERT_EQ(day.size(), 3u);
  EXPECT_EQ(day[0]->shift_start_hr_num.minutes, 0u);
  EXPECT_EQ(day[2]->shift_start_hr_num.minutes, 960u);
  // A period lasts until the next start, and the last one until the first start of the next day:
  // 0, 480 and 960 are 480 minutes apart around the clock, 8 hours each. For shift 2, 420 to 1140
  // and 1140 to 420 are 720 minutes, 12 hours each.
  for (const auto* p : day) EXPECT_EQ(p->period_hours.value, 8);
  for (const auto* p : doc.shift_list[1]->periods) EXPECT_EQ(p->period_hours.value, 12);
  // The period of the unknown shift 9 stays in its table without a shift.
  EXPECT_EQ(doc.shiftper_list[5]->shift, nullptr);
}

TEST(DocumentStore, OnlyTheActivityAndProjectTablesHaveAutoFilters) {
  TestDocument doc;
  EXPECT_FALSE(doc.IsAutoFilterOn(1));
  // Turning the filter on for a table that has none is ignored and not stored.
  doc.SetAutoFilterOn(1, true);
  EXPECT_FALSE(doc.IsAutoFilterOn(1));
  doc.SetAutoFilterOn(2, true);
  EXPECT_TRUE(doc.IsAutoFilterOn(2));
  EXPECT_FALSE(doc.IsAutoFilterOn(0));
}

TEST(DocumentQueries, FinancialPeriodsWithoutAStartComeFirstAndTiesKeepFileOrder) {
  TestDocument doc;
  const std::pair<s_date, uint32_t> periods[] = {
      {s_date(2022, 2, 1), 1}, {s_date(), 2}, {s_date(2022, 1, 1), 3}, {s_date(2022, 1, 1), 4}};
  for (const auto& [start, id] : periods) {
    model::FinancialPeriodRecord* p = doc.CreateFinancialPeriod();
    p->start_date = start;
    p->fin_dates_id = Id(id);
  }
  doc.SortFinancialPeriods();
  std::vector<uint32_t> order;
  for (const auto& p : doc.findates_list) order.push_back(p->fin_dates_id.value);
  // Periods 3 and 4 start on the same day and keep their file order, which needs a stable sort.
  EXPECT_EQ(order, (std::vector<uint32_t>{2, 3, 4, 1}));
}

TEST(DocumentQueries, LinearSchedulingNeedsAllThreeFieldsWithTheirTypes) {
  TestDocument doc;
  auto add = [&](const wchar_t* label, int32_t type) {
    model::UDFTypeRecord* udf = doc.CreateUDFType();
    udf->udf_type_label = s_string(label);
    udf->logical_data_type.code = type;
  };
  add(L"LINEAR_SHAPE_CODE", 5);  // FT_INT instead of FT_TEXT
  add(L"LINEAR_START_POSITION", 3);
  add(L"LINEAR_END_POSITION", 3);
  doc.BuildIdMaps();
  EXPECT_FALSE(doc.HasLinearSchedulingUDFs());
  // The maps are not rebuilt after this change, so the query has to read the type at the time of
  // the call.
  doc.udftype_list[0]->logical_data_type.code = 2;
  EXPECT_TRUE(doc.HasLinearSchedulingUDFs());
}

TEST(ResourceCurve, UsagePointsPastTheLastArePlainZero) {
  model::ResourceCurveRecord curve;
  EXPECT_TRUE(curve.GetUsagePercent(20).is_null);
  EXPECT_FALSE(curve.GetUsagePercent(21).is_null);
  // This index does not fit a signed 32-bit integer; it must still count as past the end and not
  // turn negative.
  EXPECT_EQ(curve.GetUsagePercent(4000000000u).value, 0);
}

}  // namespace
}  // namespace primavera::document
