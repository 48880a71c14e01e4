#include "import/xer/xer_calendar.h"

#include <gtest/gtest.h>

#include "model/calendar_record.h"

namespace primavera::document {
namespace {

using model::CalendarRecord;

std::vector<std::pair<uint32_t, uint32_t>> Periods(const std::vector<model::WorkPeriod>& periods) {
  std::vector<std::pair<uint32_t, uint32_t>> out;
  for (const auto& p : periods) out.emplace_back(p.start.minutes, p.finish.minutes);
  return out;
}

using PeriodList = std::vector<std::pair<uint32_t, uint32_t>>;

TEST(XerCalendar, WeeklyPatternAndExceptionsAreRead) {
  std::string text = "(0||CalendarData()((0||DaysOfWeek()(";
  for (int d = 2; d <= 6; ++d) text += "(0||" + std::to_string(d) + "()((0||0(s|08:00|f|16:00)())))";
  text += "(0||1()())(0||7()())))\x7F\x7F(0||VIEW(ShowTotal|Y)())(0||Exceptions()(";
  text += "(0||0(d|39448)())(0||1(d|39449)((0||0(s|08:00|f|00:00)())))(0||2(d|39448)((0||0(s|01:00|f|02:00)())))";
  text += "(0||3()((0||0(s|01:00|f|02:00)())))(0||4(d|39450)((0||0(s|01:00)())))))))";
  CalendarRecord c;
  EXPECT_TRUE(ParseXerCalendarData(c, text));
  for (int d = 2; d <= 6; ++d) EXPECT_EQ(Periods(c.GetWeekday(d)->periods), (PeriodList{{480, 960}})) << d;
  EXPECT_TRUE(c.GetWeekday(1)->periods.empty());
  EXPECT_TRUE(c.GetWeekday(7)->periods.empty());

  ASSERT_EQ(c.exceptions().size(), 3u);  // the element without "d" is skipped
  const int64_t new_year = s_date(2008, 1, 1).seconds;
  const auto& first = *c.exceptions().at(new_year);
  EXPECT_TRUE(first.periods.empty());  // the first entry of a day stays, without periods
  EXPECT_EQ(Periods(c.exceptions().at(new_year + 86400)->periods), (PeriodList{{480, 1440}}));
  EXPECT_TRUE(c.exceptions().at(new_year + 2 * 86400)->periods.empty());  // a period lacking "f" adds nothing
}

TEST(XerCalendar, WithoutAWeeklyPatternTheStandardWeekApplies) {
  for (const char* text : {"", "   ", "(0||CalendarData()((0||Exceptions()())))"}) {
    CalendarRecord c;
    ParseXerCalendarData(c, text);
    for (int d = 2; d <= 6; ++d) EXPECT_EQ(Periods(c.GetWeekday(d)->periods), (PeriodList{{480, 720}, {780, 1020}}));
    EXPECT_TRUE(c.GetWeekday(1)->periods.empty());
    EXPECT_TRUE(c.GetWeekday(2)->periods[0].start.is_null);
    EXPECT_EQ(c.GetWorkingMinutes(s_date(2024, 1, 8), s_date(2024, 1, 13)), 2400u);
  }
  CalendarRecord other_root;
  ParseXerCalendarData(other_root, "(0||VIEW()())");
  EXPECT_TRUE(other_root.GetWeekday(2)->periods.empty());
}

TEST(XerCalendar, ExceptionDatesBeyond2106AndBefore1970DoNotWrap) {
  CalendarRecord c;
  ParseXerCalendarData(c, "(0||CalendarData()((0||Exceptions()((0||0(d|80000)())(0||1(d|20000)())))))");
  ASSERT_EQ(c.exceptions().size(), 2u);
  EXPECT_EQ(c.exceptions().begin()->first, (20000 - 25569) * 86400LL);
  EXPECT_EQ(c.exceptions().rbegin()->first, (80000 - 25569) * 86400LL);
}

}  // namespace
}  // namespace primavera::document
