// The numbered strings the report and progress-update screens take from the
// interface language's table: every one has its English text, and the two
// that are formatted carry their placeholders.

#include <gtest/gtest.h>

#include <string>

#include "app/resource_strings.h"

namespace primavera::app {
namespace {

struct StringRange {
  int32_t first;
  int32_t last;
};

constexpr StringRange kReportAndProgressStrings[] = {
    {219, 219}, {249, 251}, {253, 253}, {260, 260}, {291, 292}, {308, 308}, {322, 322},   {358, 358},
    {361, 364}, {518, 518}, {520, 525}, {549, 549}, {554, 576}, {599, 600}, {618, 618},   {627, 631},
    {2452, 2461}};

size_t Count(const std::wstring& text, std::wstring_view part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ReportStrings, EveryNumberedStringOfReportsAndProgressUpdateHasEnglishText) {
  LoadResourceStrings(L"ENU");
  for (const StringRange& range : kReportAndProgressStrings)
    for (int32_t id = range.first; id <= range.last; ++id) EXPECT_FALSE(ResourceString(id).empty()) << id;
  EXPECT_EQ(Count(ResourceString(219), L"%d"), 2u);  // page number, page count
  EXPECT_EQ(Count(ResourceString(361), L"%s"), 1u);  // project name
}

}  // namespace
}  // namespace primavera::app
