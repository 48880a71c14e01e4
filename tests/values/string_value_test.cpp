/*
 * Checks two text classes from the bottom up. CompactText holds the characters and can be chained
 * after another text, sharing that text's characters; s_string wraps one in its text field and
 * adds an is_null flag, construction from wide text or code-page bytes, and comparisons with other
 * values. Input passes through decoding, then the folding of doubled quotes, and lands in text,
 * while the flag is taken from the raw input. The comparison cases use tables, s_int as the
 * foreign class and the shared null value, and they pin down results that differ from a plain
 * string compare.
 */
#include "values/string_value.h"
#include "values/numeric_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <compare>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace primavera {
namespace {

// Hands out the shared null value by reference, because the comparison methods take a value and
// not a pointer.
const s_val& Null() { return *s_val::get_null_value(); }

TEST(CompactText, ReadsOfAnEmptyTextAndPastTheEndGiveZero) {
  const CompactText empty;
  EXPECT_EQ(empty[0], L'\0');
  EXPECT_EQ(empty.back(), L'\0');
  EXPECT_EQ(empty.size(), 0u);
  // Two characters are stored, so index 1 is the last one, index 2 is the closing zero and index 9
  // lies well past the end; reading there must give zero instead of touching foreign memory.
  CompactText text(L"ab");
  EXPECT_EQ(text[1], L'b');
  EXPECT_EQ(text[2], L'\0');  // the closing zero, as a std::wstring reads it
  EXPECT_EQ(text[9], L'\0');
  EXPECT_EQ(text.back(), L'b');
  // The view points into the very buffer that is about to grow. The append has to cope with its
  // source moving: the part "b" taken from "ab" must still arrive, giving "abb".
  text += text.view().substr(1);  // its own part
  EXPECT_EQ(text, L"abb");
  CompactText moved = std::move(text);
  EXPECT_EQ(moved, L"abb");
  moved.clear();
  EXPECT_TRUE(moved.empty());
  EXPECT_EQ(moved.back(), L'\0');
}

// A text made after another shares the other's characters and reads as
// the whole text through every accessor, on the stack or not; copies share
// it, and it outlives the texts it was made after.
TEST(CompactText, ATextAfterAnotherReadsAsTheWholeText) {
  // With ".mid.leaf" adding 9 characters, the two rounds build texts of 12 and 309 characters, so
  // short and long storage are both covered.
  for (const size_t head_length : {size_t{3}, size_t{300}}) {
    const std::wstring head_text(head_length, L'r');
    const std::wstring whole = head_text + L".mid.leaf";
    CompactText root(head_text);
    CompactText middle = CompactText::After(root, L".mid");
    // The leaf is chained after a text that is itself chained, so its characters come from three
    // pieces: the head, ".mid" and ".leaf".
    CompactText leaf = CompactText::After(middle, L".leaf");
    EXPECT_EQ(root, head_text);
    EXPECT_EQ(middle, head_text + L".mid");
    EXPECT_EQ(leaf.size(), whole.size());
    EXPECT_EQ(leaf.str(), whole);
    EXPECT_EQ(leaf, whole);
    EXPECT_EQ(leaf, CompactText(whole));
    // The leaf is a true prefix of the longer text, and a prefix orders before what extends it.
    EXPECT_EQ(leaf <=> CompactText(whole + L"a"), std::strong_ordering::less);
    EXPECT_EQ(leaf[0], L'r');
    // The first dot sits right behind the head and the second four places on, past ".mid". Both
    // are first characters of a piece, where an index that is off by one would show.
    EXPECT_EQ(leaf[head_length], L'.');
    EXPECT_EQ(leaf[head_length + 4], L'.');
    EXPECT_EQ(leaf[whole.size()], L'\0');
    EXPECT_EQ(leaf.back(), L'f');
    // The pattern "mid.l" begins in the middle piece and ends in the last one, so a search that
    // looks at one piece at a time would miss it.
    EXPECT_EQ(leaf.find(L"mid.l"), head_length + 1);
    EXPECT_EQ(leaf.rfind(L'.'), head_length + 4);
    // Starts two characters before the end of the head and takes six, so the result joins "rr"
    // from the head with ".mid".
    EXPECT_EQ(leaf.substr(head_length - 2, 6), L"rr.mid");
    EXPECT_TRUE(leaf.Read([&](std::wstring_view t) { return t == whole; }));
    const CompactText copy = leaf;
    // Both parents change while the leaf and its copy live on. The shared characters must stay as
    // they were, so assigning or clearing a parent may not write into them.
    root = L"other";
    middle.clear();
    EXPECT_EQ(copy, whole);
    // A view and a C string need the characters in one run. They are asked for after the parents
    // have changed, so the joined text must come from what the leaf itself keeps.
    EXPECT_EQ(std::wstring(leaf.view()), whole);
    EXPECT_EQ(std::wstring(leaf.c_str()), whole);
    // Appending to a copy must not extend the characters it shares; the leaf is compared again
    // afterwards to show that it did not grow too.
    CompactText grown = copy;
    grown += L"!";
    EXPECT_EQ(grown, whole + L"!");
    EXPECT_EQ(leaf, whole);
  }
  CompactText empty;
  EXPECT_EQ(CompactText::After(empty, L"x"), L"x");
}

// The flag depends on whether the input was empty, through each constructor tried here, with or
// without a code page. A single blank is already content.
TEST(StringValue, NullOnlyWhenBuiltFromNothing) {
  EXPECT_TRUE(s_string().is_null);
  EXPECT_TRUE(s_string(L"").is_null);
  EXPECT_TRUE(s_string(static_cast<const wchar_t*>(nullptr)).is_null);
  EXPECT_TRUE(s_string(std::wstring()).is_null);
  EXPECT_TRUE(s_string(std::string_view()).is_null);
  EXPECT_TRUE(s_string(std::string_view(), 1251).is_null);
  EXPECT_TRUE(s_string(std::wstring(), 1251).is_null);

  EXPECT_FALSE(s_string(L" ").is_null);
  EXPECT_FALSE(s_string(std::string_view(" "), 0).is_null);
  // The input decides, not what decoding leaves of it.
  const s_string cut(std::string_view("\0abc", 4), 1252);
  // The input has four bytes, but the first is zero and ends the decoded text. The result is an
  // empty text that is still not null, so an empty text must not be taken as proof of null.
  EXPECT_FALSE(cut.is_null);
  EXPECT_EQ(cut.text, L"");

  s_string assigned(L"x");
  // Assigning raw text sets the flag afresh in both directions: empty input turns it on, and the
  // following "y" turns it off again.
  assigned = L"";
  EXPECT_TRUE(assigned.is_null);
  assigned = std::wstring(L"y");
  EXPECT_FALSE(assigned.is_null);
}

TEST(StringValue, ConstructionFromTextCollapsesDoubledQuotesLeftToRight) {
  struct Case {
    std::wstring given;
    std::wstring stored;
  };
  // A pair is replaced by one quote and the scan goes on behind it, without looking at its own
  // output. Three quotes give two, as the third has no partner; four give two and six give three.
  // Single quotes around a word stay.
  const Case cases[] = {
      {L"plain", L"plain"},
      {L"a\"\"b", L"a\"b"},
      {L"say \"\"hi\"\" now", L"say \"hi\" now"},
      {L"\"\"\"", L"\"\""},
      {L"\"\"\"\"", L"\"\""},
      {L"\"\"\"\"\"\"", L"\"\"\""},
      {L"\"a\"", L"\"a\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "given " << testing::PrintToString(c.given));
    EXPECT_EQ(s_string(c.given).text, c.stored);
    // The pointer constructor and the assignment below must fold quotes just as the std::wstring
    // constructor does, or the same file text would be stored differently depending on the call
    // used.
    EXPECT_EQ(s_string(c.given.c_str()).text, c.stored);
    s_string assigned;
    assigned = c.given;
    EXPECT_EQ(assigned.text, c.stored);
  }
  // The byte and code-page constructors fold pairs as well, after or along with decoding.
  EXPECT_EQ(s_string(std::string_view("a\"\"b"), 0).text, L"a\"b");
  EXPECT_EQ(s_string(std::string_view("a\"\"b"), 1251).text, L"a\"b");
  EXPECT_EQ(s_string(std::wstring(L"a\"\"b"), 1251).text, L"a\"b");
}

// Folding belongs to raw input only. A stored pair looks just like raw input that still needs
// folding, so a copy, move, assignment or clone that went through the text constructor would
// shrink it to one quote.
TEST(StringValue, CopiesAndAssignmentsKeepAStoredQuotePair) {
  const s_string original(L"\"\"\"\"");  // the file's two quotes, stored as one pair
  ASSERT_EQ(original.text, L"\"\"");

  s_string copy(original);
  s_string assigned;
  assigned = original;
  s_string again;
  again = assigned;
  value_ptr cloned(original.clone());
  s_string moved(std::move(copy));

  EXPECT_EQ(assigned.text, L"\"\"");
  EXPECT_EQ(again.text, L"\"\"");
  EXPECT_EQ(cloned->to_text(), L"\"\"");
  EXPECT_EQ(moved.text, L"\"\"");
  EXPECT_TRUE(cloned->is_string());
}

// The flag is set by hand on a text that is not empty. A copy that worked the flag out again from
// "x" would get false, so it has to be copied along with the text.
TEST(StringValue, CopyKeepsNullFlag) {
  s_string value(L"x");
  value.is_null = true;
  const s_string copy(value);
  EXPECT_TRUE(copy.is_null);
  value_ptr cloned(value.clone());
  EXPECT_TRUE(cloned->is_null);
}

// One row of the decoding table. The bytes are a std::string and not a C string because one row
// carries a zero byte in the middle.
struct DecodeCase {
  const char* name;
  std::string bytes;
  int code_page;
  std::wstring text;
};

TEST(StringValueCodePage, DecodesFileTextWithTheConfiguredCodePage) {
  // Byte 0xE9 is the same in three rows and changes its letter with the code page; page 0 and
  // unknown pages read as 1252. A lone lead byte at the end becomes one U+FFFD. The literal
  // "9\x96" is split from "10" because a hex escape would otherwise swallow the digits.
  const DecodeCase cases[] = {
      {"latin letter, no code page", "Caf\xE9", 0, L"Caf\u00E9"},
      {"latin letter, 1252", "Caf\xE9", 1252, L"Caf\u00E9"},
      {"cyrillic letter, 1251", "Caf\xE9", 1251, L"Caf\u0439"},
      {"euro sign, no code page", "\x80", 0, L"\u20AC"},
      {"en dash, 1252", "9\x96" "10", 1252, L"9\u201310"},
      {"last of the 1252 block", "\x9F", 1252, L"\u0178"},
      {"unassigned 1252 byte stays a control", "\x81", 1252, L"\u0081"},
      {"central european, 1250", "\x8A", 1250, L"\u0160"},
      {"greek, 1253", "\xE1", 1253, L"\u03B1"},
      {"two-byte japanese, 932", "a\x82\xA0", 932, L"a\u3042"},
      {"korean, 949", "\xB0\xA1", 949, L"\uAC00"},
      {"utf-8", "\xC3\xA9", 65001, L"\u00E9"},
      {"cut short double-byte character", "a\x82", 932, L"a\uFFFD"},
      {"a zero byte ends the text", std::string("ab\0\xE9", 4), 1251, L"ab"},
      {"unknown code page reads as 1252", "Caf\xE9\x80", 12345, L"Caf\u00E9\u20AC"},
      {"ascii with an unknown code page", "plain", -7, L"plain"},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(s_string(c.bytes, c.code_page).text, c.text);
    // The target starts with other content, which shows that decoding replaces the string and does
    // not append to it.
    std::wstring wide = L"old content";
    DecodeWithCodePage(c.bytes, wide, c.code_page);
    EXPECT_EQ(wide, c.text);
  }
}

TEST(StringValueCodePage, BytesWithoutCodePageReadAsWindows1252) {
  EXPECT_EQ(s_string(std::string_view("\x80 5 \x96 6")).text, L"\u20AC 5 \u2013 6");
  // The length is given explicitly, since a view built from the bare literal would already stop at
  // the zero and prove nothing about the decoder.
  EXPECT_EQ(s_string(std::string_view("x\0y", 3)).text, L"x");
}

TEST(StringValueCodePage, RecodesByteValuesOfEitherWidening) {
  struct Case {
    const char* name;
    std::wstring byte_values;
    int code_page;
    std::wstring text;
  };
  // Each character is first turned back into a byte and the bytes are then decoded with the given
  // page. The euro sign goes back to 0x80, which 1251 reads as U+0402; a character with no byte
  // becomes a question mark. Page 0 leaves the text alone, so letters that are already decoded
  // survive.
  const Case cases[] = {
      {"byte for byte, 1251", L"Caf\u00E9", 1251, L"Caf\u0439"},
      // 0x80 is U+0402 in 1251, whether it was widened as a byte or as 1252.
      {"widened byte 0x80, 1251", L"\u0080", 1251, L"\u0402"},
      {"1252 euro sign, 1251", L"\u20AC", 1251, L"\u0402"},
      {"no byte for it", L"a\u4E00b", 1251, L"a?b"},
      {"zero ends the bytes", std::wstring(L"ab\0c", 4), 1251, L"ab"},
      {"two-byte japanese", L"\u0082\u00A0", 932, L"\u3042"},
      {"1252 maps the control block", L"\u0080\u0096\u00E9", 1252, L"\u20AC\u2013\u00E9"},
      {"no code page keeps decoded text", L"\u0439\u20AC", 0, L"\u0439\u20AC"},
      {"ascii untouched", L"plain", 1251, L"plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring text = c.byte_values;
    RecodeWithCodePage(text, c.code_page);
    EXPECT_EQ(text, c.text);
    // The wide constructor with a code page must give what recoding in place gives.
    EXPECT_EQ(s_string(c.byte_values, c.code_page).text, c.text);
  }
}

TEST(StringValueCodePage, RecodingA1252DecodedHeaderGivesTheFileText) {
  // Header texts are read with the code page of the moment and shown again
  // with the document's; the bytes must come back whole.
  std::string bytes;
  // Starts at 0x20 because a zero byte would end the text. The counter is an int, as an 8-bit one
  // could never pass 0xFF and the loop would not end. The quote occurs once, so no pair is folded.
  for (int b = 0x20; b <= 0xFF; ++b) bytes.push_back(static_cast<char>(b));
  // This way back works only because bytes that 1252 leaves unassigned, such as 0x81, become the
  // control character of the same number and not a replacement character.
  std::wstring text = s_string(bytes, 0).text;
  RecodeWithCodePage(text, 1251);
  EXPECT_EQ(text, s_string(bytes, 1251).text);
}

// One pair of texts with its strict results. With both flags false the two texts rank as equal,
// and the other comparisons follow from these two.
struct OrderCase {
  std::wstring a;
  std::wstring b;
  bool less;
  bool greater;
};

TEST(StringValueOrder, IgnoresAsciiCaseAndPutsEmptyTextsLast) {
  // ASCII letters compare as lower case: in "a_" against "AB" the low line (0x5F) comes before "b"
  // (0x62), though it would come after "B" (0x42). Letters beyond ASCII keep their code, so U+00C4
  // stays before U+00E4. An empty text ranks behind any other text, and two empty ones tie.
  const OrderCase cases[] = {
      {L"apple", L"Banana", true, false},
      {L"Banana", L"apple", false, true},
      {L"", L"x", false, true},
      {L"x", L"", true, false},
      {L"", L"", false, false},
      {L"abc", L"ABC", false, false},
      {L"ab", L"ABC", true, false},
      {L"a_", L"AB", true, false},  // "_" sorts after the upper-case letters but before the lower-case ones
      {L"\u00C4", L"\u00E4", true, false},
      {L"z", L"\U0001F600", true, false},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(testing::Message() << testing::PrintToString(c.a) << " against " << testing::PrintToString(c.b));
    const s_string a(c.a), b(c.b);
    EXPECT_EQ(a.less(b), c.less);
    EXPECT_EQ(a.greater(b), c.greater);
    // For two text values, less_equal is the opposite of greater, and greater_equal the opposite
    // of less. The pair "abc" and "ABC" therefore answers true to both.
    EXPECT_EQ(a.less_equal(b), !c.greater);
    EXPECT_EQ(a.greater_equal(b), !c.less);
    // Swapping the sides must swap the results, which sorting relies on.
    EXPECT_EQ(b.less(a), c.greater);
    EXPECT_EQ(b.greater(a), c.less);
  }
}

TEST(StringValueOrder, SortsCaseInsensitivelyWithEmptyTextsAtTheEnd) {
  std::vector<s_string> values;
  for (const wchar_t* t : {L"delta", L"", L"Charlie", L"alpha", L"", L"Bravo"}) values.emplace_back(t);
  // The sort needs a strict order: less has to be false for two empty texts, or the comparator
  // would break the rules of std::stable_sort.
  std::stable_sort(values.begin(), values.end(), [](const s_string& x, const s_string& y) { return x.less(y); });
  std::vector<std::wstring> texts;
  for (const s_string& v : values) texts.push_back(v.text);
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"alpha", L"Bravo", L"Charlie", L"delta", L"", L""}));
}

TEST(StringValueOrder, OrdersAgainstTheDisplayTextOfOtherClasses) {
  const s_string text(L"10");
  const s_int shown(9);
  // The character "1" comes before "9", so "10" is less than 9 here.
  EXPECT_TRUE(text.less(shown));  // texts, not numbers
  EXPECT_FALSE(text.greater(shown));
  EXPECT_TRUE(text.less_equal(shown));
  EXPECT_FALSE(text.greater_equal(shown));
}

// Exact equality heeds case, and the variant that ignores case folds ASCII letters only, so U+00C4
// and U+00E4 stay different.
TEST(StringValue, EqualityIsExactAndOnlyBetweenTextValues) {
  EXPECT_TRUE(s_string(L"Task").equals(s_string(L"Task")));
  EXPECT_FALSE(s_string(L"Task").not_equals(s_string(L"Task")));
  EXPECT_FALSE(s_string(L"Task").equals(s_string(L"task")));
  EXPECT_TRUE(s_string(L"Task").not_equals(s_string(L"task")));
  EXPECT_TRUE(s_string(L"Task").equals_ignore_case(s_string(L"tASK")));
  EXPECT_FALSE(s_string(L"Task").equals_ignore_case(s_string(L"Tasks")));
  EXPECT_FALSE(s_string(L"\u00C4").equals_ignore_case(s_string(L"\u00E4")));
  // The null flag takes no part: both texts are empty.
  EXPECT_TRUE(s_string().equals(s_string(std::string_view("\0", 1), 0)));

  const s_int shown(12);
  // Against another class both equals and not_equals are false, even though the display text is
  // the same. One is therefore not the negation of the other, and callers must not swap them.
  EXPECT_FALSE(s_string(L"12").equals(shown));
  EXPECT_FALSE(s_string(L"12").not_equals(shown));
  EXPECT_FALSE(s_string(L"12").equals_ignore_case(shown));
}

TEST(StringValueTextTests, MatchTheOtherDisplayTextIgnoringAsciiCase) {
  struct Case {
    std::wstring text;
    std::wstring other;
    bool contains;
    bool starts;
    bool ends;
  };
  // An empty search text is contained in any text of the table but neither starts nor ends one.
  // Case is ignored for ASCII only, so U+00C4 does not match U+00E4.
  const Case cases[] = {
      {L"Hello", L"", true, false, false},
      {L"", L"", true, false, false},
      {L"Hello", L"LLO", true, false, true},
      {L"Hello", L"hE", true, true, false},
      {L"Hello", L"ell", true, false, false},
      {L"Hello", L"Hello", true, true, true},
      {L"He", L"Hel", false, false, false},
      {L"\u00C4rger", L"\u00E4", false, false, false},
      {L"aXbXc", L"xc", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << testing::PrintToString(c.text) << " with " << testing::PrintToString(c.other));
    const s_string value(c.text);
    EXPECT_EQ(value.contains_text(s_string(c.other)), c.contains);
    EXPECT_EQ(value.starts_with_text(s_string(c.other)), c.starts);
    EXPECT_EQ(value.ends_with_text(s_string(c.other)), c.ends);
  }
  // Against another class the display text counts.
  EXPECT_TRUE(s_string(L"a12b").contains_text(s_int(12)));
  EXPECT_TRUE(s_string(L"a12").ends_with_text(s_int(12)));
  EXPECT_TRUE(s_string(L"12b").starts_with_text(s_int(12)));
  // The digits of 12 are both present but not side by side, so this is no match.
  EXPECT_FALSE(s_string(L"a1b2").contains_text(s_int(12)));
}

// A text that shares the characters of the one in front of it (a code
// value's path below a long one) answers every comparison, either way
// round, as the same text held in one piece.
TEST(StringValue, ATextInPiecesComparesAsTheSameTextInOnePiece) {
  for (const size_t head_length : {size_t{3}, size_t{300}}) {
    s_string head(std::wstring(head_length, L'P'));
    s_string pieces;
    // The text field is set directly, since a constructor would store the characters in one piece.
    // That also bypasses the flag, which is still true from the default constructor and has to be
    // cleared by hand.
    pieces.text = CompactText::After(head.text, L".Ab");
    pieces.is_null = false;
    const s_string whole(std::wstring(head_length, L'P') + L".Ab");
    // The rows cover the same text, a case variant, a difference in the last character, a match
    // inside one piece, "p.a" across the joint, an empty value and a copy that is itself in
    // pieces.
    const s_string others[] = {whole,
                               s_string(std::wstring(head_length, L'p') + L".aB"),
                               s_string(std::wstring(head_length, L'P') + L".Ac"),
                               s_string(L"P"),
                               s_string(L".ab"),
                               s_string(L"p.a"),
                               s_string(),
                               pieces};
    for (const s_string& other : others) {
      SCOPED_TRACE(testing::PrintToString(other.text.str()));
      using Pair = std::pair<const s_string*, const s_string*>;
      for (const auto& [a, b] : {Pair{&pieces, &other}, Pair{&other, &pieces}}) {
        const s_string& one_piece = a == &pieces ? whole : *a;
        const s_string& other_one_piece = b == &pieces ? whole : *b;
        EXPECT_EQ(a->less(*b), one_piece.less(other_one_piece));
        EXPECT_EQ(a->less_equal(*b), one_piece.less_equal(other_one_piece));
        EXPECT_EQ(a->greater(*b), one_piece.greater(other_one_piece));
        EXPECT_EQ(a->greater_equal(*b), one_piece.greater_equal(other_one_piece));
        EXPECT_EQ(a->equals(*b), one_piece.equals(other_one_piece));
        EXPECT_EQ(a->not_equals(*b), one_piece.not_equals(other_one_piece));
        EXPECT_EQ(a->equals_ignore_case(*b), one_piece.equals_ignore_case(other_one_piece));
        EXPECT_EQ(a->contains_text(*b), one_piece.contains_text(other_one_piece));
        EXPECT_EQ(a->starts_with_text(*b), one_piece.starts_with_text(other_one_piece));
        EXPECT_EQ(a->ends_with_text(*b), one_piece.ends_with_text(other_one_piece));
      }
    }
    EXPECT_EQ(pieces.to_text(), whole.to_text());
    const value_ptr copy(pieces.clone());
    EXPECT_TRUE(copy->equals(whole));
    // The match starts with the last character of the head and runs on into the second piece, in
    // the other case.
    EXPECT_TRUE(pieces.ends_with_text(s_string(L"p.ab")));
    EXPECT_TRUE(pieces.equals_ignore_case(s_string(std::wstring(head_length, L'p') + L".aB")));
  }
}

TEST(StringValue, EveryComparisonWithTheSharedNullValueIsFalse) {
  // An empty value is tried too: it has its own null flag set, yet it still does not equal the
  // shared null value, and not_equals is false as well.
  for (const s_string& value : {s_string(L"x"), s_string()}) {
    EXPECT_FALSE(value.less(Null()));
    EXPECT_FALSE(value.less_equal(Null()));
    EXPECT_FALSE(value.greater(Null()));
    EXPECT_FALSE(value.greater_equal(Null()));
    EXPECT_FALSE(value.equals(Null()));
    EXPECT_FALSE(value.not_equals(Null()));
    EXPECT_FALSE(value.contains_text(Null()));
    EXPECT_FALSE(value.starts_with_text(Null()));
    EXPECT_FALSE(value.ends_with_text(Null()));
    EXPECT_FALSE(value.equals_ignore_case(Null()));
  }
}

TEST(StringValue, AnswersOnlyAsText) {
  const s_string value(L"42");
  EXPECT_TRUE(value.is_string());
  EXPECT_FALSE(value.is_int() || value.is_double() || value.is_date() || value.is_duration());
  // Digits in a text are not parsed. The number accessors give zero, so a caller must ask for the
  // class before trusting a number.
  EXPECT_EQ(value.as_int(), 0);
  EXPECT_EQ(value.as_double(), 0.0);
  EXPECT_EQ(value.to_text(), L"42");
}

}  // namespace
}  // namespace primavera
