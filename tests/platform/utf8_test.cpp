#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Utf8, RoundTripsEveryPlaneIncludingAboveTheBasicOne) {
  const std::wstring text = L"A\u00E9\u20AC\U0001F600";
  const std::string bytes = WideToUtf8(text);
  EXPECT_EQ(bytes, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf8ToWide(bytes), text);
}

TEST(Utf8, BadInputBecomesReplacementCharactersWithoutThrowing) {
  EXPECT_EQ(Utf8ToWide("a\xFF" "b"), L"a\uFFFD" L"b");
  EXPECT_EQ(Utf8ToWide("\xE2\x82"), L"\uFFFD");         // cut off by the end
  EXPECT_EQ(Utf8ToWide("\xC0\xAF"), L"\uFFFD");  // an overlong form is one bad sequence
  EXPECT_EQ(Utf8ToWide("\xED\xA0\x80"), L"\uFFFD");  // so is an encoded surrogate
  std::wstring bad;
  bad.push_back(static_cast<wchar_t>(0xD800));
  bad.push_back(static_cast<wchar_t>(0x110000));
  EXPECT_EQ(WideToUtf8(bad), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace platform
