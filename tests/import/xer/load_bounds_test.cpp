// Files crafted to make a load slow: spans and chains read from the file
// must cost work in proportion to the file, not to the values in it.

#include <gtest/gtest.h>

#include <string>

#include "import/xer/document_xer.h"
#include "model/calendar_record.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

class LoadBounds : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseEnglishTexts(); }
  ScopedDisplaySettings settings_;
};

// Each assignment's remaining work runs from 1900 to 9999, and its late
// finish is that many working hours on from a late start in 1900..1999: a
// day walk would step through millions of days per assignment.
TEST_F(LoadBounds, FarDatedAssignmentsCostAFewIndexLookUpsEach) {
  Document_xer doc(nullptr);
  const uint64_t steps_before = model::CalendarRecord::WorkingTimeSteps();
  ASSERT_TRUE(doc.LoadFromNarrowPath((testing::FixturesFolder() / "far_dated_assignments.xer").string()));
  const uint64_t steps = model::CalendarRecord::WorkingTimeSteps() - steps_before;
  ASSERT_EQ(doc.taskrsrc_list.size(), 400u);
  EXPECT_LT(steps, 200u * doc.taskrsrc_list.size()) << steps;

  const model::CalendarRecord& calendar = *doc.calendar_list.front();
  const s_date restart(1900, 1, 1, 8, 0), reend(9999, 12, 31, 17, 0);
  for (const auto& assignment : doc.taskrsrc_list) {
    ASSERT_EQ(assignment->restart_date.seconds, restart.seconds);
    // A late start in 1900 is the early start: the late finish is the early one.
    const s_date& late_start = assignment->rem_late_start_date;
    if (late_start.seconds == restart.seconds) {
      EXPECT_EQ(assignment->remaining_late_finish.seconds, reend.seconds);
    }
    // Later late starts finish later, by the same working time.
    EXPECT_EQ(calendar.GetWorkingMinutes(late_start, assignment->remaining_late_finish),
              calendar.GetWorkingMinutes(restart, reend));
  }
}

}  // namespace
}  // namespace primavera::document
