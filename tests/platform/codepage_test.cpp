#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct DecodeCase {
  int code_page;
  std::string bytes;
  std::wstring text;
};

TEST(CodePages, DecodeTheBytesOfEachCodePage) {
  const DecodeCase cases[] = {
      {1252, "Caf\xE9", L"Caf\u00E9"},
      {1251, "Caf\xE9", L"Caf\u0439"},
      {1252, "\x80 \x96 \x9F", L"\u20AC \u2013 \u0178"},
      {1252, "\x81\x8D", L"\u0081\u008D"},  // unassigned bytes keep their value
      {0, "\x80\xE9", L"\u0080\u00E9"},     // no code page: byte for byte
      {1250, "\x8A", L"\u0160"},
      {932, "\x93\xfa\x96\x7b", L"\u65E5\u672C"},
      {65001, "\xE2\x82\xAC", L"\u20AC"},
      {999999, "A\xE9", L"A\u00E9"},  // unknown: byte for byte
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeCodePage(c.bytes, c.code_page), c.text) << c.code_page;
}

TEST(CodePages, UndecodableBytesBecomeReplacementCharacters) {
  EXPECT_EQ(DecodeCodePage("A\x81", 932), L"A\uFFFD");  // a lead byte cut off at the end
  EXPECT_EQ(DecodeCodePage("\xFF" "B", 65001), L"\uFFFD" L"B");
  // A converter that reports the error after taking the last byte.
  const std::string damaged = "\xF9\x0D\x9E\x94\x57\x15\xA5\x13\xEB\xCB\x39\x79\x4A\xC3\x54\x05\x71\xAA\x8D\x86\x4D\xA2\xE8";
  EXPECT_FALSE(DecodeCodePage(damaged, 949).empty());
}

TEST(CodePages, EncodingSubstitutesWhatTheCodePageCannotHold) {
  EXPECT_EQ(EncodeCodePage(L"\u20AC\u2013\u00E9", 1252), "\x80\x96\xE9");
  EXPECT_EQ(EncodeCodePage(L"\u0439\u4E00", 1252), "??");
  EXPECT_EQ(EncodeCodePage(L"\u0439", 1251), "\xE9");
  EXPECT_EQ(EncodeCodePage(L"\u0439\u20AC", 0), "?\x3F");
  EXPECT_EQ(EncodeCodePage(L"x\u65E5", 932), "x\x93\xfa");
  EXPECT_EQ(EncodeCodePage(L"\u65E5", 1251), "?");
}

TEST(CodePages, RoundTripEveryByteOfWindows1252) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(EncodeCodePage(DecodeCodePage(all, 1252), 1252), all);
  EXPECT_TRUE(IsCodePageSupported(1251));
  EXPECT_FALSE(IsCodePageSupported(999999));
}

}  // namespace
}  // namespace platform
