// The element value conversions.

#include <gtest/gtest.h>

#include <libxml/parser.h>

#include "import/p6xml/p6xml_values.h"
#include "values/date_value.h"
#include "values/display_settings.h"

namespace primavera::document::p6xml {
namespace {

TEST(P6XmlValues, NumbersAlwaysUseTheDecimalPoint) {
  // An XER load before may have set the decimal comma; P6 XML never has one.
  const int before = XerDecimalComma();
  // The setting is changed through the returned reference, so it would outlast this test; the
  // checks before the restore are EXPECTs, which carry on after a failure and still reach it.
  XerDecimalComma() = 1;
  EXPECT_DOUBLE_EQ(ReadNumber("12.5"), 12.5);
  // Reading stops at the comma and keeps 12, even with the decimal comma switched on.
  EXPECT_DOUBLE_EQ(ReadNumber("12,5"), 12);
  XerDecimalComma() = before;
  const struct {
    const char* text;
    // The longest numeric start counts: "3.5kg" gives 3.5 and "abc" gives 0. 1e999 is too large
    // for a double and gives 0, not infinity.
    double value;
  } cases[] = {{"", 0}, {"  -0.25", -0.25}, {"+8", 8}, {"1e3", 1000}, {"abc", 0}, {"3.5kg", 3.5}, {"1e999", 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.value) << c.text;
}

TEST(P6XmlValues, IntegersSaturateAndIdsOutOfRangeAreNone) {
  EXPECT_EQ(ReadInteger(" 42x"), 42);
  EXPECT_EQ(ReadInteger("-7"), -7);
  EXPECT_EQ(ReadInteger("99999999999"), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int before the minus applies.
  EXPECT_EQ(ReadInteger("-99999999999"), -2147483647 - 1);
  EXPECT_EQ(ReadInteger(""), 0);
  EXPECT_EQ(ReadId("4294967295"), 4294967295u);
  // Truncated to 32 bits this would be 1 and name another record.
  EXPECT_EQ(ReadId("4294967297"), 0u);
  EXPECT_EQ(ReadId("-5"), 0u);
  EXPECT_EQ(ReadId("123abc"), 123u);
}

TEST(P6XmlValues, FlagsAreOneOrTrueInAnyCase) {
  // Blanks around the word are ignored, but the whole word must match: "truex" is false, though
  // "42x" reads as 42.
  for (const char* text : {"1", "true", "TRUE", "True", " 1 "}) EXPECT_TRUE(ReadFlag(text)) << text;
  for (const char* text : {"0", "false", "", "yes", "Y", "2", "truex"}) EXPECT_FALSE(ReadFlag(text)) << text;
}

TEST(P6XmlValues, DateTimesDropSecondsAndUnreadableTextsAreNull) {
  EXPECT_EQ(ReadDateTime("2020-05-06T08:30:45"), s_date(2020, 5, 6, 8, 30).seconds);
  EXPECT_EQ(ReadDateTime("2021-03-04T10:15:00"), s_date(2021, 3, 4, 10, 15).seconds);
  EXPECT_EQ(ReadDateTime("2021-03-04"), s_date(2021, 3, 4).seconds);
  EXPECT_EQ(ReadDateTime("1960-01-02T00:00:00"), s_date(1960, 1, 2).seconds);
  // In turn: empty, a word, month 13, 30 February, hour 25, a wrong separator and a missing day.
  for (const char* text : {"", "soon", "2021-13-01T00:00:00", "2021-02-30T00:00:00", "2021-02-03T25:00:00",
                           "2021-02-03X08:00", "2021-02"})
    EXPECT_FALSE(ReadDateTime(text).has_value()) << text;
  EXPECT_EQ(ReadDateTime("CD"), s_date::make_today().seconds);
  EXPECT_FALSE(ReadDateTime("XY").has_value());
}

TEST(P6XmlValues, ElementTextIsTheFirstChildDecodedAsUtf8) {
  const char kXml[] = "<r><a>Caf\xC3\xA9</a><b/><c><![CDATA[x<y]]></c><d><e>1</e></d></r>";
  xmlDocPtr doc = xmlReadMemory(kXml, sizeof kXml - 1, nullptr, nullptr, XML_PARSE_NONET);
  ASSERT_NE(doc, nullptr);
  // The text has no blanks between elements; a line break there would add text nodes, and these
  // next steps would land on them.
  const xmlNode* a = xmlDocGetRootElement(doc)->children;
  const xmlNode* b = a->next;
  const xmlNode* c = b->next;
  const xmlNode* d = c->next;
  EXPECT_EQ(GetElementWideText(a), L"Caf\u00E9");
  // Bytes, not characters: the accented letter takes two in UTF-8.
  EXPECT_EQ(GetElementText(a).size(), 5u);
  EXPECT_FALSE(ContentOf(b).has_content);
  EXPECT_EQ(GetElementText(b), "");
  EXPECT_EQ(GetElementText(c), "x<y");
  // A nested element first: content, but no text.
  EXPECT_TRUE(ContentOf(d).has_content);
  EXPECT_EQ(GetElementText(d), "");
  EXPECT_EQ(GetElementText(nullptr), "");
  // The nodes belong to the document, so it is freed after the last check.
  xmlFreeDoc(doc);
}

}  // namespace
}  // namespace primavera::document::p6xml
