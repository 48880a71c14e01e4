#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "plf/plf_text.h"
#include "support/allocation_counter.h"
#include "support/hostile_texts.h"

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

// The decoding as its rule reads: each length in turn, each key of it in
// key order, each occurrence replaced and the look resumed one past it. The
// keys and their replacements are what one escape alone decodes to.
std::wstring DecodedKeyByKey(std::wstring text) {
  const auto replace_all = [&](const std::wstring& key, const std::wstring& by) {
    for (size_t at = text.find(key); at != std::wstring::npos; at = text.find(key, at + 1)) text.replace(at, key.size(), by);
  };
  for (const size_t length : {size_t{6}, size_t{3}}) {
    std::vector<std::wstring> keys;
    if (length == 6) {
      for (size_t at = text.find(L'%'); at != std::wstring::npos && at + 6 <= text.size(); at = text.find(L'%', at + 1)) {
        const std::wstring window = text.substr(at, 6);
        const auto hex = [](wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F'); };
        const bool pair = window[3] == L'%' && hex(window[1]) && hex(window[2]) && hex(window[4]) && hex(window[5]);
        if (pair && Decoded(window) != Decoded(window.substr(0, 3)) + Decoded(window.substr(3))) keys.push_back(window);
      }
      std::sort(keys.begin(), keys.end());
      keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
      for (const std::wstring& key : keys) replace_all(key, Decoded(key));
    } else {
      // The single escapes do not depend on the text: decoded once.
      static const std::vector<std::pair<std::wstring, std::wstring>> singles = [] {
        static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
        std::vector<std::pair<std::wstring, std::wstring>> found;
        for (int b = 0; b < 256; ++b) {
          const std::wstring key{L'%', kDigits[b >> 4], kDigits[b & 15]};
          if (std::wstring by = Decoded(key); by != key) found.emplace_back(key, std::move(by));
        }
        return found;
      }();
      for (const auto& [key, by] : singles) replace_all(key, by);
    }
  }
  return text;
}

// Random texts of escapes that make escapes of later keys ("%25" gives "%",
// "%41" gives "A", "%AD" joins its neighbours) and of UTF-8 pairs decode as
// key after key over the whole text does.
TEST(PlfPercentEscapes, EscapesThatMakeEscapesDecodeAsKeyAfterKeyDoes) {
  static constexpr wchar_t kAlphabet[] = L"%%%%0234ACD5";
  std::mt19937 random(67);
  for (int round = 0; round < 3000; ++round) {
    std::wstring text;
    const size_t length = random() % 28;
    for (size_t k = 0; k < length; ++k) text += kAlphabet[random() % (std::size(kAlphabet) - 1)];
    ASSERT_EQ(Decoded(text), DecodedKeyByKey(text)) << std::string(text.begin(), text.end());
  }
}

// A title holding every key again and again costs memory in proportion to
// its length, not a copy of the text for each key it holds.
TEST(PlfPercentEscapes, ATitleOfEveryKeyCostsMemoryInProportionToItsLength) {
  const std::string bytes = primavera::testing::PlfEveryEscapeTitle(400000);
  std::wstring text(bytes.begin(), bytes.end());
  const size_t chars = text.size();
  long allocated = 0;
  {
    primavera::testing::AllocationCounter counter;
    DecodePercentEscapes(text);
    allocated = counter.Bytes();
  }
  EXPECT_LT(allocated, static_cast<long>(64 * chars));
  EXPECT_LT(text.size(), chars / 2);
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
