// The percent columns of the activity table, and the steps' percents, on
// numbers at the edge of a double: where a ratio is finite but its
// hundredfold is not, or a value's hundredfold is past a double while the
// value is not. No text shown is "inf" or "nan"; a finite percent shows its
// own number, one past a double shows 0; ordinary values show as always.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "import/p6xml/document_xml.h"
#include "model/records.h"
#include "platform/utf8.h"
#include "support/hostile_numbers.h"
#include "table_fixture.h"
#include "values/number_text.h"
#include "views/tables/activity_table_view.h"

namespace primavera::view {
namespace {

using namespace testing;
using primavera::testing::EdgeActivity;

constexpr int32_t kActivityPercent = 174;
constexpr int32_t kDurationPercent = 177;
constexpr int32_t kPerformancePercent = 186;
constexpr int32_t kPhysicalPercent = 187;

// The numbers the percent columns show (a percent past a double shows 0).
struct Shown {
  double activity, duration, performance, physical, step_percent, step_weight;
};

struct EdgeCase {
  const char* name;
  EdgeActivity input;
  Shown xer;
  Shown xml;  // P6 XML writes the physical and step percents as fractions
};

const EdgeCase kCases[] = {
    // 1e308 % in the file; in P6 XML the fraction 1e308 is past a double as a percent.
    {"physical 1e308", {"CP_Phys", "1e308", "8", "0"}, {1e308, 100, 1e308, 1e308, 1e308, 100}, {0, 100, 0, 0, 0, 100}},
    {"physical -1e308", {"CP_Phys", "-1e308", "8", "0"}, {-1e308, 100, -1e308, -1e308, -1e308, 0}, {0, 100, 0, 0, 0, 0}},
    {"physical at the largest double",
     {"CP_Phys", "1.7976931348623157e308", "8", "0"},
     {DBL_MAX, 100, DBL_MAX, DBL_MAX, DBL_MAX, 100},
     {0, 100, 0, 0, 0, 100}},
    // A fraction whose percent is finite only in P6 XML.
    {"physical fraction 1e306", {"CP_Phys", "1e306", "8", "0"}, {1e306, 100, 1e306, 1e306, 1e306, 100},
     {1e308, 100, 1e308, 1e308, 1e308, 100}},
    // (8 + 1e308) / 8 is finite, 100 times it is not.
    {"remaining -1e308", {"CP_Drtn", "0", "8", "-1e308"}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
    {"remaining -1e308 of a tiny duration", {"CP_Drtn", "0", "1e-300", "-1e308"}, {0, 0, 0, 0, 0, 0},
     {0, 0, 0, 0, 0, 0}},
    {"ordinary", {"CP_Phys", "0.66666", "8", "2"}, {0.67, 75, 0.67, 0.67, 0.67, 100},
     {66.67, 75, 66.67, 66.67, 66.67, 100}},
};

// The number a shown percent or number stands for; NaN when the text is no
// plain number.
double NumberOf(std::wstring text) {
  if (!text.empty() && text.back() == L'%') text.pop_back();
  if (text.empty() || text.find_first_not_of(L"-0123456789.") != std::wstring::npos) return NAN;
  return ParseDouble(text);
}

void ExpectShows(const std::wstring& text, double expected, const std::string& where) {
  EXPECT_EQ(text.find(L"inf"), std::wstring::npos) << where;
  EXPECT_EQ(text.find(L"nan"), std::wstring::npos) << where;
  const double shown = NumberOf(text);
  EXPECT_TRUE(std::fabs(shown - expected) <= std::fabs(expected) * 1e-15)
      << where << ": shows " << platform::WideToUtf8(text.substr(0, 40))
      << ", not " << expected;
}

template <typename Doc>
void ExpectPercentColumns(bool xml) {
  std::vector<EdgeActivity> inputs;
  for (const EdgeCase& c : kCases) inputs.push_back(c.input);
  const std::string file =
      xml ? primavera::testing::P6XmlEdgeNumbers(inputs) : primavera::testing::XerEdgeNumbers(inputs);
  Doc document(nullptr);
  ASSERT_TRUE(document.LoadFromBytes(file));
  ASSERT_EQ(document.task_list.size(), std::size(kCases));

  // The activity table of the four percent columns, painted: each row's
  // texts follow its Activity ID.
  auto layout = ActivityLayout::Create(&document);
  for (const int32_t field : {kTaskCode, kActivityPercent, kDurationPercent, kPerformancePercent, kPhysicalPercent})
    layout->AddColumn(field, 100, L"", false, 0);
  ActivityTableView view(&document);
  view.SetLayout(layout.get());
  platform::draw::RecordingSurface surface;
  Paint(view, surface, 1200, 800);
  const std::vector<std::wstring> texts = DrawnTexts(surface);
  for (const std::wstring& text : texts) {
    EXPECT_EQ(text.find(L"inf"), std::wstring::npos);
    EXPECT_EQ(text.find(L"nan"), std::wstring::npos);
  }

  for (size_t k = 0; k < std::size(kCases); ++k) {
    const EdgeCase& c = kCases[k];
    const Shown& want = xml ? c.xml : c.xer;
    const std::string where = std::string(xml ? "P6 XML " : "XER ") + c.name;
    const auto row = std::find(texts.begin(), texts.end(), L"E" + std::to_wstring(k + 1));
    ASSERT_GE(std::distance(row, texts.end()), 5) << where;
    ExpectShows(row[1], want.activity, where + ", Activity % Complete");
    ExpectShows(row[2], want.duration, where + ", Duration % Complete");
    ExpectShows(row[3], want.performance, where + ", Performance % Complete");
    ExpectShows(row[4], want.physical, where + ", Physical % Complete");
    const model::ActivityRecord& activity = *document.task_list[k];
    ASSERT_EQ(activity.steps.size(), 1u) << where;
    ExpectShows(activity.steps[0]->complete_pct.to_text(), want.step_percent, where + ", the step's % Complete");
    ExpectShows(activity.steps[0]->weight_percent.to_text(), want.step_weight, where + ", the step's weight percent");
  }
  // Ordinary values keep their texts to the digit.
  const auto ordinary = std::find(texts.begin(), texts.end(), L"E" + std::to_wstring(std::size(kCases)));
  ASSERT_GE(std::distance(ordinary, texts.end()), 5);
  EXPECT_EQ(ordinary[1], xml ? L"66.67%" : L"0.67%");
  EXPECT_EQ(ordinary[2], L"75%");
}

TEST(EdgeNumbers, XerPercentColumnsShowNoInfinityOrNaN) {
  ScopedTableSettings settings;
  ExpectPercentColumns<document::Document_xer>(false);
}

TEST(EdgeNumbers, P6XmlPercentColumnsShowNoInfinityOrNaN) {
  ScopedTableSettings settings;
  ExpectPercentColumns<document::Document_xml>(true);
}

}  // namespace
}  // namespace primavera::view
