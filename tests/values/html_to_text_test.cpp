/*
 * Runs small pieces of HTML through ConvertHtmlToText and compares the whole result with the text
 * expected, line ends included. Each test hands a table of cases to ExpectConversions, which also
 * carries the choice between keeping line ends and turning them into spaces. The last test reuses
 * one HtmlToText object instead, because only repeated calls on the same object can show state
 * carried from one conversion into the next.
 */
#include "values/html_to_text.h"

#include <gtest/gtest.h>

#include <string>

namespace primavera {
namespace {

struct HtmlCase {
  const char* name;
  std::wstring html;
  std::wstring text;
};

// The failing line is the same for each case in a table, so the trace with the case name is what
// tells them apart. The checks are EXPECT ones, so one wrong case does not hide those after it.
void ExpectConversions(const HtmlCase* begin, const HtmlCase* end, bool keep_line_breaks) {
  for (const HtmlCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->name);
    EXPECT_EQ(ConvertHtmlToText(c->html, keep_line_breaks), c->text);
  }
}

// The first br in "one<br><br><br>two" ends the line, the second adds an empty line and the third
// adds nothing, hence "one\n\ntwo\n". A line break in the source also ends the line: the white
// space before it shrinks to one space and the spaces after it go. Text still open at the end of
// the input gets its line end too.
TEST(HtmlToText, BlockElementsBecomeLinesAndWhiteSpaceCollapses) {
  const HtmlCase cases[] = {
      {"empty", L"", L""},
      {"only spaces", L"   \t ", L""},
      {"two paragraphs", L"<p>one</p><p>two</p>", L"one\ntwo\n"},
      {"one empty line at most", L"one<br><br><br>two", L"one\n\ntwo\n"},
      {"no empty line before the first text", L"<br><br>text", L"text\n"},
      {"table cells", L"<tr><td>a</td><td>b</td></tr>", L"a b \n"},
      {"list items", L"<ul><li>a</li><li>b</li></ul>", L"a\nb\n\n"},
      {"headings", L"<h1>Title</h1>body", L"Title\nbody\n"},
      {"runs of white space", L"a \t\r\n  b   c", L"a \nb c\n"},
      {"leading spaces go, trailing stay", L"<p>  x  </p>", L"x \n"},
      {"capital tag names", L"one<BR>two<P>three</P>", L"one\ntwo three\n"},
      {"attributes are ignored", L"<p class=\"a > b\" id='c'>x</p>", L"x\n"},
      {"a tag name ends at a line break", L"one<br\nclass=x>two", L"one\ntwo\n"},
      {"text before the body goes", L"<head><title>T</title></head><body>text</body>tail", L"text\n"},
      {"without a body tag nothing goes", L"a<i>b</i>c", L"abc\n"},
      {"delete characters go", L"a\u007F" L"b", L"ab\n"},
      {"a stray less-than sign stays text", L"a < b and 1<2", L"a < b and 1<2\n"},
  };
  ExpectConversions(std::begin(cases), std::end(cases), true);
}

// Each line end turns into its own space after the layout is settled, and these spaces do not
// collapse: "one\n\ntwo\n" becomes "one", two spaces, "two" and a closing space.
TEST(HtmlToText, OneLineTextTurnsEveryLineEndIntoASpace) {
  const HtmlCase cases[] = {
      {"two paragraphs", L"<p>one</p><p>two</p>", L"one two "},
      {"empty line", L"one<br><br>two", L"one  two "},
      {"empty", L"", L""},
  };
  ExpectConversions(std::begin(cases), std::end(cases), false);
}

// A decoded no-break space looks like a plain space but does not collapse, so "a &nbsp; b" keeps
// three. A line holding nothing else still counts as empty, which is why two such paragraphs in a
// row leave one empty line. Number 150 is read by its windows-1252 meaning, the en dash U+2013,
// while zero, a lone surrogate and a number past Unicode each give U+FFFD.
TEST(HtmlToText, CharacterReferencesAreDecoded) {
  const HtmlCase cases[] = {
      {"no-break space is a space", L"a&nbsp;b", L"a b\n"},
      {"no-break spaces keep indentation", L"<p>&nbsp;&nbsp;x</p>", L"  x\n"},
      {"no-break space beside spaces", L"a &nbsp; b", L"a   b\n"},
      {"a line of no-break spaces is empty", L"<p>a</p><p>&nbsp;</p><p>&nbsp;</p><p>b</p>", L"a\n\nb\n"},
      {"leading space before a no-break space", L" &nbsp;word", L" word\n"},
      {"named", L"&amp; &lt;b&gt; &quot;q&quot; &apos;s&apos; &eacute;&Eacute; &euro;&hellip;",
       L"& <b> \"q\" 's' \u00E9\u00C9 \u20AC\u2026\n"},
      {"decoded markup is text", L"&lt;p&gt;x&lt;/p&gt;", L"<p>x</p>\n"},
      {"decimal and hexadecimal", L"&#233;&#xE9;&#X41;&#128512;", L"\u00E9\u00E9A\U0001F600\n"},
      {"windows-1252 block", L"9&#150;10", L"9\u201310\n"},
      {"no character", L"&#0;&#xD800;&#99999999999;", L"\uFFFD\uFFFD\uFFFD\n"},
      {"decoded line feed ends the line", L"a&#10;b", L"a\nb\n"},
      {"unknown name stays", L"&bogus; AT&T &amp &#; &#x;", L"&bogus; AT&T &amp &#; &#x;\n"},
      {"names are case-sensitive", L"&AMP;", L"&AMP;\n"},
  };
  ExpectConversions(std::begin(cases), std::end(cases), true);
}

// Dropping has to follow the nesting of objects: the inner end tag in "object with children" must
// not end the outer one, or "more" would show. Inside a script only a whole script end tag counts,
// so "a<b" and "<p>" in it open nothing. An unclosed script or comment swallows the rest, yet the
// line begun before it still gets its end.
TEST(HtmlToText, ScriptsStylesObjectsAndCommentsAreDropped) {
  const HtmlCase cases[] = {
      {"style", L"<style>p { color: red }</style>after", L"after\n"},
      {"script with markup-like text", L"<script>if (a<b) x('<p>');</script>after", L"after\n"},
      {"script end tag in capitals", L"<script>x()</SCRIPT >after", L"after\n"},
      {"script end tag must be whole", L"<script>x</scripts>y</script>after", L"after\n"},
      {"unclosed script drops the rest", L"before<script>x()", L"before\n"},
      {"self-closing script", L"<script src='x.js'/>after", L"after\n"},
      {"object with children", L"<object><param name=a><object>in</object>more</object>after", L"after\n"},
      {"noscript", L"<noscript><p>enable scripts</p></noscript>after", L"after\n"},
      {"comment with greater-than sign", L"a<!-- x > y -->b", L"ab\n"},
      {"comment holding tags", L"a<!--<p>x</p>-->b", L"ab\n"},
      {"empty comment", L"a<!-->b", L"ab\n"},
      {"conditional comment", L"<!--[if mso]><p>x</p><![endif]-->y", L"y\n"},
      {"unclosed comment drops the rest", L"a<!-- b", L"a\n"},
      {"declaration", L"<!DOCTYPE html><?xml version='1.0'?>x", L"x\n"},
  };
  ExpectConversions(std::begin(cases), std::end(cases), true);
}

TEST(HtmlToText, PreformattedTextIsKeptAsItStands) {
  const HtmlCase cases[] = {
      {"white space", L"<pre>  a\tb\r\n  c</pre>after", L"a\tb\r\n  c\nafter\n"},
      {"line break after the tag stays", L"<pre>\nx</pre>", L"\nx\n"},
      {"open line ends first", L"text<pre>x</pre>", L"text\nx\n"},
      {"references are decoded", L"<pre>&lt;&nbsp;&gt;</pre>", L"< >\n"},
  };
  ExpectConversions(std::begin(cases), std::end(cases), true);
}

// The order of the calls matters, as each input leaves something open or written that would spoil
// a later result.
TEST(HtmlToText, AConversionLeavesNothingForTheNext) {
  HtmlToText converter;
  // The pre element is never closed, so its trailing spaces stay and no line end is added.
  EXPECT_EQ(converter.Convert(L"<pre>x  ", true), L"x  ");
  // Three spaces would come back if the preformatted mode of the call before were still on.
  EXPECT_EQ(converter.Convert(L"a   b", true), L"a b\n");
  EXPECT_EQ(converter.Convert(L"<p>kept", true), L"kept\n");
  // Leading breaks give no empty line only while no text has been written, so a memory of "kept"
  // would show here as an extra line.
  EXPECT_EQ(converter.Convert(L"<br><br>x", true), L"x\n");
}

}  // namespace
}  // namespace primavera
