#include <gtest/gtest.h>

#include "plf/plf_text.h"

namespace {
using primavera::plf::DecodePercentEscapes;

std::wstring Decoded(std::wstring text) {
  DecodePercentEscapes(text);
  return text;
}

TEST(PlfPercentEscapes, LongestEscapesFirstAndInKeyOrder) {
  const std::pair<const wchar_t*, const wchar_t*> kCases[] = {
      {L"%E9", L"\u00E9"},
      {L"%C3%A9", L"\u00E9"},
      {L"%C3%89", L"\u00C9"},
      {L"%80", L"\u20AC"},
      {L"%E2%82%AC", L"\u20AC"},
      {L"%E2%84%A2 %99", L"\u2122 \u2122"},
      {L"%8A%C5%A0", L"\u0160\u0160"},
      {L"a%7Fb", L"a b"},
      {L"a%ADb", L"ab"},
      {L"a%C2%ADb", L"a b"},
      {L"%A0", L"%A0"},
      {L"%C2%A0", L"\u00C2%A0"},
      {L"%e9 %81 %8F %90 %9D %", L"%e9 %81 %8F %90 %9D %"},
      {L"%E2%82%AD", L"\u00E2\u201A"},
      {L"%2541", L"A"},
      {L"%2520", L"%20"},
      {L"%2525", L"%25"},
      {L"%AD%AD", L"%AD"},
      {L"Activity%20ID", L"Activity ID"},
      {L"", L""},
  };
  for (const auto& [text, expected] : kCases) EXPECT_EQ(Decoded(text), expected) << text;
}

// A title of very many escapes decodes as a short one does, each in turn.
TEST(PlfPercentEscapes, ALongTitleOfEscapesDecodesWhole) {
  std::wstring text;
  std::wstring expected;
  for (int k = 0; k < 100000; ++k) {
    text += k % 3 == 0 ? L"%C3%A9" : k % 3 == 1 ? L"%41" : L"%AD";
    if (k % 3 == 0) expected += L"\u00E9";
    if (k % 3 == 1) expected += L"A";
  }
  EXPECT_EQ(Decoded(text), expected);
}

TEST(PlfValues, NumbersFlagsAndColours) {
  using namespace primavera::plf;
  EXPECT_EQ(PlfInteger(L"  -12abc"), -12);
  EXPECT_EQ(PlfInteger(L"abc"), 0);
  EXPECT_EQ(PlfInteger(L"99999999999"), INT32_MAX);
  EXPECT_TRUE(IsWhollyNumeric(L"12"));
  EXPECT_TRUE(IsWhollyNumeric(L"-3"));
  EXPECT_FALSE(IsWhollyNumeric(L"12345678-aaaa-bbbb-cccc-1234567890ab"));
  EXPECT_FALSE(IsWhollyNumeric(L""));
  EXPECT_EQ(PlfColour(L"255"), primavera::MakeColour(255, 0, 0));
  EXPECT_EQ(PlfColour(L"16711680"), primavera::MakeColour(0, 0, 255));
  EXPECT_EQ(PlfReal(L"1.5e2"), 150.0);
  EXPECT_EQ(PlfNameText(L"a\\7Cb"), L"a|b");
  EXPECT_EQ(PlfTitleText(L"a+b%2Bc", true), L"a b+c");
  for (int code = -1; code <= 13; ++code)
    EXPECT_EQ(IsValidDateScale(code), (code >= 1 && code <= 6) || (code >= 8 && code <= 12)) << code;
}

}  // namespace
