/*
 * Checks the parser that turns nested parenthesised text into a tree of data_node objects. An
 * element is written as a name, a list of properties in parentheses and a list of child elements
 * in parentheses. A data_parser takes the text, a root node built on it does the parsing, and the
 * tests then look up properties and children by name or position. Damaged, padded and very deep
 * texts must still give a usable tree.
 */
#include "import/xer/property_text.h"

#include <gtest/gtest.h>

namespace primavera::document {
namespace {

// Parses a text and keeps parser and tree together for a test.
struct Parsed {
  // Members are initialised in declaration order, so parser must stay declared before root, which
  // is constructed from it.
  explicit Parsed(std::wstring text) : parser(std::move(text)), root(parser) { root.parse(); }
  data_parser parser;
  data_node root;
};

TEST(PropertyText, PrefixesAreSkippedAndPropertiesPair) {
  for (const wchar_t* text : {L"(0||A(k|v)())", L"(50000000||A(k|v)())", L"(A(k|v)())"}) {
    Parsed p(text);
    EXPECT_EQ(p.root.name(), L"A") << text;
    ASSERT_NE(p.root.find_prop(L"k"), nullptr) << text;
    EXPECT_EQ(p.root.find_prop(L"k")->value(), L"v");
    EXPECT_EQ(p.root.child_count(), 0u);
  }
  // Only the prefixes tried above are dropped; "1||" stays part of the name.
  Parsed other_prefix(L"(1||A()())");
  EXPECT_EQ(other_prefix.root.name(), L"1||A");
}

TEST(PropertyText, CalendarPeriodsReadWithBlanksAndDelsBetweenElements) {
  const std::wstring clean = L"(0||CalendarData()((0||DaysOfWeek()((0||1()())(0||2()((0||0(s|08:00|f|16:00)()))))))";
  // A hex escape takes in every hex digit after it, so each \x7F must be followed by something
  // else, here a blank, a backslash or a parenthesis.
  const std::wstring spaced =
      L"  (0||CalendarData()(\x7F (0||DaysOfWeek()(\x7F\x7F (0||1()()) \x7F (0||2()(  (0||0(s|08:00|f|16:00)())  )))\x7F)) ";
  for (const auto& text : {clean, spaced}) {
    Parsed p(text);
    EXPECT_EQ(p.root.name(), L"CalendarData");
    const data_node* week = p.root.find_child(L"DaysOfWeek");
    ASSERT_NE(week, nullptr);
    ASSERT_EQ(week->child_count(), 2u);
    const data_node* monday = week->find_child(L"2");
    ASSERT_NE(monday, nullptr);
    ASSERT_EQ(monday->child_count(), 1u);
    EXPECT_EQ(monday->child_at(0)->find_prop(L"s")->value(), L"08:00");
    EXPECT_EQ(monday->child_at(0)->find_prop(L"f")->value(), L"16:00");
  }
}

TEST(PropertyText, ChildrenKeepTextOrderAndLookupsAreExact) {
  Parsed p(L"(0||R()((0||2(a|1)())(0||1()())(0||2(a|2)())))");
  ASSERT_EQ(p.root.child_count(), 3u);
  EXPECT_EQ(p.root.child_at(0)->name(), L"2");
  EXPECT_EQ(p.root.child_at(1)->name(), L"1");
  // Two children are named "2"; the lookup returns the first in text order, whose value is 1.
  EXPECT_EQ(p.root.find_child(L"2")->find_prop(L"a")->value(), L"1");
  // An index past the end gives null.
  EXPECT_EQ(p.root.child_at(3), nullptr);
  Parsed lower(L"(0||A(s|1)())");
  EXPECT_EQ(lower.root.find_prop(L"S"), nullptr);
  Parsed blanks(L"(0||A(k| v )())");
  EXPECT_EQ(blanks.root.find_prop(L"k")->value(), L" v ");
}

TEST(PropertyText, MissingClosingParenthesesStillGiveWhatCloses) {
  Parsed whole(L"(0||A()((0||B()())))");
  ASSERT_EQ(whole.root.child_count(), 1u);
  EXPECT_EQ(whole.root.child_at(0)->name(), L"B");
  // Here only A is left open; its child list closes, so B is kept.
  Parsed one_missing(L"(0||A()((0||B()()))");
  ASSERT_EQ(one_missing.root.child_count(), 1u);
  // Now the child list is open as well, so B is dropped although its own parentheses close.
  Parsed two_missing(L"(0||A()((0||B()())");
  EXPECT_EQ(two_missing.root.name(), L"A");
  EXPECT_EQ(two_missing.root.child_count(), 0u);
}

TEST(PropertyText, AnyTextGivesATree) {
  const wchar_t* texts[] = {L"", L"   ", L"(", L")", L"()", L"(x", L"(0||", L"(A(k|v|odd)", L"((((((((", L"))))",
                            L"(A()(junk (B()()) more))", L"(A(|)(()))"};
  // Reaching the end of each parse is the check here; the trees themselves are examined below.
  for (const wchar_t* text : texts) {
    Parsed p(text);
    SUCCEED() << p.root.name();
  }
  Parsed empty(L"");
  EXPECT_EQ(empty.root.name(), L"");
  EXPECT_EQ(empty.root.child_count(), 0u);
  Parsed odd(L"(A(k|v|odd)())");
  EXPECT_EQ(odd.root.find_prop(L"odd")->value(), L"");  // an odd last token gets an empty value
  // Loose words around a child element are passed over and do not hide it.
  Parsed junk(L"(A()(junk (B()()) more))");
  EXPECT_NE(junk.root.find_child(L"B"), nullptr);
}

TEST(PropertyText, DeepNestingIsCutInsteadOfExhaustingTheStack) {
  std::wstring text;
  for (int i = 0; i < 5000; ++i) text += L"(0||N()(";
  for (int i = 0; i < 5000; ++i) text += L"))";
  Parsed p(text);
  int depth = 0;
  // Counts steps down from the root, not nodes, so a tree of kMaxDepth levels gives kMaxDepth - 1.
  for (const data_node* n = &p.root; n->child_count() > 0; n = n->child_at(0)) ++depth;
  EXPECT_EQ(depth, data_node::kMaxDepth - 1);
}

}  // namespace
}  // namespace primavera::document
