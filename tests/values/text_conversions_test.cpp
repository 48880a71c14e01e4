/*
 * Checks the free functions that turn text from one form into another: bytes to wide text, UTF-8
 * both ways, identifiers, escapes, GUID texts and file names. The cases are mostly tables of input
 * and expected output, with stress on malformed input, which must give a defined result and not an
 * exception. File names are measured in UTF-8 bytes, so those cases lean on the UTF-8 functions
 * checked earlier. GUID creation takes its random source as a parameter, which lets the cases feed
 * fixed, flaky and broken sources.
 */
#include "values/text_conversions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace primavera {
namespace {

TEST(TextConversions, WidenBytesMapsEachByteToTheSameCodeUpToTheFirstZero) {
  // The view is four bytes long, so it is the zero inside it that ends the result and not the
  // length.
  EXPECT_EQ(WidenBytes(std::string_view("A\xE9\0B", 4)), L"A\u00E9");
  // Byte for byte, not Windows-1252.
  EXPECT_EQ(WidenBytes("\x80\x9F\xFF"), L"\u0080\u009F\u00FF");
  EXPECT_EQ(WidenBytes(""), L"");
}

TEST(TextConversions, Utf8EncodingWritesWholeCodePointsAndReplacesWhatIsNone) {
  struct Case {
    const char* name;
    std::wstring text;
    std::string bytes;
  };
  // A surrogate on its own and a value above U+10FFFF are not code points, and each becomes
  // U+FFFD, which is EF BF BD in UTF-8. An embedded zero is kept, unlike in WidenBytes. The row
  // with 0x110000 needs a wchar_t wider than 16 bits.
  const Case cases[] = {
      {"ascii", L"Ab1", "Ab1"},
      {"two bytes", L"\u00E9", "\xC3\xA9"},
      {"three bytes", L"\u20AC", "\xE2\x82\xAC"},
      {"above U+FFFF", L"\U0001F600", "\xF0\x9F\x98\x80"},
      {"lone surrogate", std::wstring(1, static_cast<wchar_t>(0xD800)), "\xEF\xBF\xBD"},
      {"beyond U+10FFFF", std::wstring(1, static_cast<wchar_t>(0x110000)), "\xEF\xBF\xBD"},
      {"embedded zero", std::wstring(L"a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ConvertToUtf8(c.text), c.bytes);
    EXPECT_EQ(ConvertWideToUtf8(c.text), c.bytes);
  }
}

TEST(TextConversions, Utf8DecodingNeverThrowsAndReplacesInvalidSequences) {
  struct Case {
    const char* name;
    std::string bytes;
    std::wstring text;
  };
  // A broken sequence gives one U+FFFD, not one per byte: the cut E2 82 and the encoded surrogate
  // ED A0 80 each yield a single one. A byte that does not continue a sequence is read afresh, so
  // the "A" after C3 survives. Literals are split where the next letter would count as a hex
  // digit.
  const Case cases[] = {
      {"two bytes", "Caf\xC3\xA9", L"Caf\u00E9"},
      {"four bytes are one code point", "\xF0\x9F\x98\x80!", L"\U0001F600!"},
      {"cut off at the end", "abc\xE2\x82", L"abc\uFFFD"},
      {"no start byte", "a\xFF" "b", L"a\uFFFDb"},
      {"missing continuation", "\xC3" "A", L"\uFFFDA"},
      {"encoded surrogate", "\xED\xA0\x80", L"\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ConvertUtf8ToWide(c.bytes), c.text);
  }
  // An overlong "/" must not turn into a path separator.
  const std::wstring overlong = ConvertUtf8ToWide("\xC0\xAF");
  // C0 AF holds the bits of 0x2F, the slash, in a longer form than allowed. How many replacement
  // characters come out is left open.
  EXPECT_EQ(overlong.find(L'/'), std::wstring::npos);
  EXPECT_NE(overlong.find(L'\uFFFD'), std::wstring::npos);
}

TEST(TextConversions, Utf8RoundTripKeepsEveryScalarValue) {
  const std::wstring text = L"x\u00E9\u0439\u20AC\uFFFF\U00010000\U0010FFFF";
  EXPECT_EQ(ConvertUtf8ToWide(ConvertWideToUtf8(text)), text);
}

TEST(TextConversions, MakeIdentifierTextTurnsRunsOfSeparatorsIntoOneLowLine) {
  struct Case {
    std::wstring text;
    std::wstring identifier;
  };
  // Blank, minus, plus and low line count as separators, and a mixed run such as " - " or "_ _"
  // gives one low line, also at the start or end. Parentheses and accented letters stay.
  const Case cases[] = {
      {L"a - b", L"a_b"},   {L"__x", L"_x"}, {L"x+", L"x_"},        {L"a_ _b", L"a_b"},
      {L"Cost (EUR)", L"Cost_(EUR)"}, {L"", L""},    {L"\u00E9t\u00E9 2", L"\u00E9t\u00E9_2"},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeIdentifierText(c.text), c.identifier) << testing::PrintToString(c.text);
}

TEST(TextConversions, RemoveSpecialCharactersDropsExactlyTheListedPunctuation) {
  EXPECT_EQ(RemoveSpecialCharacters(L"!@#$%^&*()=[]\\|:\"'<,>.?;`/"), L"");
  // Low line, minus, plus, braces and tilde are not in the dropped set. Blanks stay too, so
  // removing the slash from "Cost / Unit" leaves two in a row.
  EXPECT_EQ(RemoveSpecialCharacters(L"a_b-c+d {e} ~f 9 \u00E9\u20AC"), L"a_b-c+d {e} ~f 9 \u00E9\u20AC");
  EXPECT_EQ(RemoveSpecialCharacters(L"Cost / Unit"), L"Cost  Unit");
  EXPECT_EQ(RemoveSpecialCharacters(L""), L"");
}

// Checks the 8-4-4-4-12 form with lower-case hex digits. The length is asserted first because the
// loop reads fixed positions; a failed assertion leaves this helper but not the test that called
// it.
void ExpectGuidText(const std::wstring& text) {
  ASSERT_EQ(text.size(), 36u) << testing::PrintToString(text);
  for (size_t i = 0; i < text.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23)
      EXPECT_EQ(text[i], L'-') << i;
    else
      EXPECT_TRUE((text[i] >= L'0' && text[i] <= L'9') || (text[i] >= L'a' && text[i] <= L'f')) << i;
  }
}

TEST(TextConversions, CreateGuidTextGivesNewLowerCaseGuids) {
  const std::wstring first = CreateGuidText();
  const std::wstring second = CreateGuidText();
  ExpectGuidText(first);
  ExpectGuidText(second);
  EXPECT_NE(first, second);
}

TEST(TextConversions, CreateGuidTextWritesTheFieldsInGuidOrder) {
  const GuidSource fixed = [](platform::Guid& guid) {
    // Leading zeros show that each field is padded to full width. The first two of the eight bytes
    // form the fourth group and the other six form the last one.
    guid = {0x01234567, 0x89AB, 0xCDEF, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xF8}};
    return true;
  };
  EXPECT_EQ(CreateGuidText(fixed), L"01234567-89ab-cdef-0102-0304050607f8");
}

// Kept outside the test so that its lambda, which captures nothing, can change them. The test sets
// both before use.
int failures_before_success = 0;
int calls = 0;

TEST(TextConversions, CreateGuidTextRetriesAFailingRandomSource) {
  failures_before_success = 2;
  calls = 0;
  const GuidSource flaky = [](platform::Guid& guid) {
    ++calls;
    // The count goes 2, 1, 0: two calls fail and the third succeeds, which is where the expected
    // three calls come from.
    if (failures_before_success-- > 0) return false;
    guid = {0xAAAAAAAA, 0xBBBB, 0x4CCC, {0x8D, 0xDD, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}};
    return true;
  };
  EXPECT_EQ(CreateGuidText(flaky), L"aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee");
  EXPECT_EQ(calls, 3);
}

TEST(TextConversions, CreateGuidTextStaysUniqueWhenTheRandomSourceFails) {
  // The source never succeeds, so retrying has to end at some point and the text must come from
  // elsewhere. It still has to look like a GUID, with a 4 right after the second dash, and 2000 of
  // them must differ.
  const GuidSource broken = [](platform::Guid&) { return false; };
  std::set<std::wstring> seen;
  for (int i = 0; i < 2000; ++i) {
    const std::wstring text = CreateGuidText(broken);
    ExpectGuidText(text);
    EXPECT_EQ(text[14], L'4');
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 2000u);
}

TEST(TextConversions, DecodeBackslashEscapesStaysInsideTheTextAndDropsNul) {
  struct Case {
    std::wstring text;
    std::wstring decoded;
  };
  // A backslash counts only with two hex digits behind it; otherwise it stays, as in "\4G" or at
  // the end of the text. In "\\41" the first backslash is kept and the second starts the escape,
  // giving "\A". Zeros are dropped whether escaped or already in the text.
  const Case cases[] = {
      {L"\\41", L"A"},
      {L"project\\7Cproj_short_name", L"project|proj_short_name"},
      {L"caf\\e9", L"caf\u00E9"},
      {L"\\4G", L"\\4G"},
      {L"end\\", L"end\\"},
      {L"end\\4", L"end\\4"},
      {L"\\\\41", L"\\A"},
      {L"a\\00b", L"ab"},
      {L"\\00", L""},
      {std::wstring(L"a\0b", 3), L"ab"},
      {L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeBackslashEscapes(c.text), c.decoded) << testing::PrintToString(c.text);
}

TEST(TextConversions, MakeSafeFileNameNeverLeavesItsFolder) {
  struct Case {
    std::wstring name;
    std::wstring safe;
  };
  // Slashes, backslashes, control characters and lone surrogates each become one low line. An
  // empty name and the two folder names "." and ".." become a single low line, while "..." is an
  // ordinary name and stays. One row is decoded first, since escapes can bring slashes into a
  // name.
  const Case cases[] = {
      {L"Weekly report", L"Weekly report"},
      {L"a/b", L"a_b"},
      {L"..\\..\\boot.ini", L".._.._boot.ini"},
      {DecodeBackslashEscapes(L"\\2F..\\2Fetc\\2Fpasswd"), L"_.._etc_passwd"},
      {L"..", L"_"},
      {L".", L"_"},
      {L"", L"_"},
      {L"...", L"..."},
      {L"tab\there", L"tab_here"},
      {L"del\u007F\u0085", L"del__"},
      {std::wstring(1, static_cast<wchar_t>(0xDC00)), L"_"},
      {L"\u00E9t\u00E9 \U0001F4C5", L"\u00E9t\u00E9 \U0001F4C5"},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeSafeFileName(c.name), c.safe) << testing::PrintToString(c.name);
}

TEST(TextConversions, MakeSafeFileNameCutsAtWholeCharactersWithinTheNameLimit) {
  EXPECT_EQ(MakeSafeFileName(std::wstring(300, L'x')), std::wstring(255, L'x'));
  // Two bytes each in UTF-8: 127 fit, the 128th would pass 255 bytes.
  EXPECT_EQ(MakeSafeFileName(std::wstring(300, L'\u00E9')), std::wstring(127, L'\u00E9'));
  // Each character takes four bytes: 63 of them make 252, and a 64th would make 256, so three
  // bytes are left unused.
  EXPECT_EQ(ConvertToUtf8(MakeSafeFileName(std::wstring(100, L'\U0001F600'))).size(), 252u);
}

TEST(TextConversions, MakeUniqueFileNameKeepsLongNamesApartWithinTheNameLimit) {
  // 150 characters of three bytes each: far past the limit, alike for 149.
  const std::wstring stem(149, L'\u8868');
  // The two names differ only in their last character, far behind the cut, so cutting alone would
  // give both the same file.
  const std::wstring first = stem + L"A", second = stem + L"B";
  struct Case {
    std::wstring name;
    bool hashed;
  } const cases[] = {
      {L"Weekly report", false},
      {L"a/b", false},
      {std::wstring(251, L'x'), false},  // with ".xml" exactly 255 bytes
      {std::wstring(252, L'x'), true},
      {std::wstring(300, L'\u00E9'), true},
      {std::wstring(100, L'\U0001F600'), true},
      {first, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.size());
    const std::wstring file = MakeUniqueFileName(c.name, L".xml");
    const std::string bytes = ConvertToUtf8(file);
    EXPECT_LE(bytes.size(), 255u);
    // A character cut in half would come back as U+FFFD, so an unchanged round trip shows that the
    // cut fell between characters.
    EXPECT_EQ(ConvertUtf8ToWide(bytes), file) << "cut inside a character";
    EXPECT_EQ(file.substr(file.size() - 4), L".xml");
    EXPECT_EQ(file, MakeUniqueFileName(c.name, L".xml")) << "the same name gives the same file";
    if (c.hashed) {
      // The tail is 13 characters long: a tilde, eight hex digits and ".xml". The search for a
      // character that is no hex digit must therefore stop at the dot, and what stands before the
      // tilde is the start of the name MakeSafeFileName gives.
      ASSERT_GE(file.size(), 13u);
      EXPECT_EQ(file[file.size() - 13], L'~');
      EXPECT_EQ(file.find_first_not_of(L"0123456789abcdef", file.size() - 12), file.size() - 4);
      EXPECT_EQ(file.substr(0, file.size() - 13), MakeSafeFileName(c.name).substr(0, file.size() - 13));
    } else {
      EXPECT_EQ(file, MakeSafeFileName(c.name) + L".xml");
    }
  }
  EXPECT_NE(MakeUniqueFileName(first, L".xml"), MakeUniqueFileName(second, L".xml"));
}

}  // namespace
}  // namespace primavera
