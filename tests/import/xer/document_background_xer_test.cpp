// The background computation on real exports: loaded, started, waited for
// the way the views wait.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "import/xer/document_xer.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

using namespace std::chrono_literals;

// Each parameter is a file name under the shared "xer" samples folder, except "demo", which stands
// for the bundled demo schedule.
class XerBackground : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { testing::UseEnglishTexts(); }
  ScopedDisplaySettings settings_;
};

TEST_P(XerBackground, CachesAgreeWithTheCalendarsAndEveryCalendaredAssignmentIsSpread) {
  const std::string file = GetParam();
  if (file != "demo") PLANDECK_SKIP_WITHOUT_SHARED_SAMPLES();
  Document_xer doc(nullptr);
  ASSERT_TRUE(doc.LoadFromPath((file == "demo" ? testing::DemoSchedule() : testing::SamplesFolder() / "xer" / file)
                                   .wstring()));
  ASSERT_FALSE(doc.taskrsrc_list.empty());
  doc.StartBackgroundComputation();
  // Waits in slices of 100 ms until the computation reports it is done; the day caches and spreads
  // are read only after that.
  while (!doc.WaitForBackgroundComputation(100ms)) {
  }
  ASSERT_FALSE(doc.IsBusy());

  // The opposite extremes let the first assignment replace both bounds; the check above rules out
  // an empty list.
  int64_t first_day = INT64_MAX, last_day = INT64_MIN;
  for (const auto& t : doc.taskrsrc_list) {
    // Dropping the remainder moves a time back to midnight: 100000 seconds leaves 13600, giving
    // 86400.
    first_day = std::min(first_day, t->start_date.seconds - t->start_date.seconds % 86400);
    last_day = std::max(last_day, t->end_date.seconds - t->end_date.seconds % 86400);
  }
  ASSERT_LE(first_day, last_day);
  for (const auto& calendar : doc.calendar_list) {
    ASSERT_TRUE(calendar->IsDayCacheBuilt()) << calendar->clndr_name.to_text();
    // The last day is included, and each cached day is compared with minutes computed directly
    // from that midnight to the next.
    for (int64_t day = first_day; day <= last_day; day += 86400)
      ASSERT_EQ(calendar->GetCachedDayMinutes(s_date(day)),
                calendar->GetWorkingMinutes(s_date(day), s_date(day + 86400)))
          << calendar->clndr_name.to_text() << " day " << day / 86400;
  }
  size_t spread = 0;
  for (const auto& t : doc.taskrsrc_list) {
    EXPECT_EQ(t->has_spread, t->calendar != nullptr) << t->taskrsrc_id.value;
    spread += t->has_spread;
  }
  // Without this, a file whose assignments all lack a calendar would pass the loop above.
  EXPECT_GT(spread, 0u);
}

// GoogleTest names may not hold dots or dashes, and they must be unique: another file name that
// falls through to "sample" would clash.
INSTANTIATE_TEST_SUITE_P(Samples, XerBackground, ::testing::Values("demo", "sample-8.2.xer", "wk2-8.2.xer"),
                         [](const auto& test_info) { return std::string(test_info.param).substr(0, 3) == "wk2" ? "wk2" : std::string(test_info.param).substr(0, 4) == "demo" ? "demo" : "sample"; });

}  // namespace
}  // namespace primavera::document
