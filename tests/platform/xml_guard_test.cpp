#include "platform/xml_guard.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "support/hostile_texts.h"

namespace platform {
namespace {

// An element with `n` attributes.
std::string Element(size_t n, const std::string& value = "v") {
  std::string xml = "<e";
  for (size_t k = 0; k < n; ++k) xml += " a" + std::to_string(k) + "=\"" + value + "\"";
  return xml + "/>";
}

TEST(XmlAttributeGuard, RefusesOnlyAnElementWithTooManyAttributes) {
  const std::string many_values = "<r>" + Element(10, "x=y") + "</r>";
  // Equals signs in text, quoted values, end tags and comments are no attributes.
  std::string text_equals = "<r>";
  for (size_t k = 0; k <= kMaxXmlAttributes; ++k) text_equals += "a=b ";
  text_equals += "</r>";
  const std::string in_comment = "<r><!--" + Element(kMaxXmlAttributes + 1).substr(1) + "--></r>";
  const std::string in_quotes = "<r a=\"" + std::string(kMaxXmlAttributes + 1, '=') + "\"/>";
  std::vector<std::pair<std::string, bool>> cases = {
      {"", false},
      {"<r/>", false},
      {Element(kMaxXmlAttributes), false},
      {Element(kMaxXmlAttributes + 1), true},
      {"<r>" + Element(kMaxXmlAttributes / 2) + Element(kMaxXmlAttributes / 2) + "</r>", false},
      {many_values, false},
      {text_equals, false},
      {in_comment, false},
      {in_quotes, false},
      {"<r>" + Element(90000) + "</r>", true},
      {"<r><![CDATA[a<b" + std::string(2 * kMaxXmlAttributes, '=') + ">]]></r>", false},
  };
  // Sections, comments and instructions hold no elements, up to their own
  // ends; what follows them is counted again. A declaration is read as
  // text: its values may be elements.
  const std::tuple<const char*, const char*, bool> around_crowded[] = {
      {"<r><![CDATA[", "]]>]]></r>", false}, {"<r><!--", "--></r>", false},
      {"<r><?p ", "?></r>", false},          {"<r><![CDATA[]]>", "</r>", true},
      {"<r><!-- -- ->", "--></r>", false},   {"<r><!-->", "--></r>", false},
      {"<r><?>", "?></r>", false},           {"<r><![CDATA[]>]]]>", "</r>", true},
      {"<r><!---->", "</r>", true},          {"<r><?p?>", "</r>", true},
      {"<!DOCTYPE r [<!ENTITY e '", "'>]><r/>", true}, {"<![INCLUDE[", "]]>", true},
  };
  for (const auto& [before, after, crowded] : around_crowded)
    cases.emplace_back(before + Element(kMaxXmlAttributes + 1) + after, crowded);
  for (const auto& [xml, crowded] : cases) {
    EXPECT_EQ(HasCrowdedXmlElement(xml), crowded) << xml.substr(0, 80);
    // The same answer when the bytes come one at a time, or cut anywhere.
    XmlAttributeGuard guard;
    for (const char c : xml) guard.Take(std::string_view(&c, 1));
    EXPECT_EQ(guard.crowded(), crowded) << xml.substr(0, 80);
    for (size_t cut = 0; cut <= xml.size(); cut += 1 + cut / 16) {
      XmlAttributeGuard halves;
      halves.Take(std::string_view(xml).substr(0, cut));
      halves.Take(std::string_view(xml).substr(cut));
      EXPECT_EQ(halves.crowded(), crowded) << xml.substr(0, 80) << " cut at " << cut;
    }
  }
}

TEST(XmlRefusal, EntityDeclarationsAndCrowdedElementsAreRefusedWithTheirReason) {
  const std::pair<std::string, std::string_view> cases[] = {
      {"", {}},
      {"<r a=\"1\">&amp;&#38;</r>", {}},
      // A document type without declarations of entities declares nothing to expand.
      {"<!DOCTYPE r><r/>", {}},
      {"<!DOCTYPE r [<!ELEMENT r ANY>]><r/>", {}},
      {"<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>", kXmlEntityReason},
      {"<!DOCTYPE r [<!ENTITY % p \"x\">]><r/>", kXmlEntityReason},
      {Element(kMaxXmlAttributes + 1), kCrowdedXmlElementReason},
  };
  for (const auto& [xml, reason] : cases) {
    EXPECT_EQ(XmlRefusal(xml), reason) << xml;
    EXPECT_EQ(DeclaresXmlEntities(xml), reason == kXmlEntityReason) << xml;
  }
}

// Markup the looks read as ASCII must be spelled in ASCII bytes: a file whose
// first bytes or declaration name another encoding is refused and names it,
// however small; the encodings that keep ASCII as it is read on.
TEST(XmlEncodingRefusal, EncodingsThatHideMarkupFromTheLooksAreRefusedByName) {
  using primavera::testing::AsUtf16;
  const auto declared = [](const std::string& name) { return "<?xml version=\"1.0\" encoding=\"" + name + "\"?><r/>"; };
  const std::string plain = "<?xml version=\"1.0\"?><r a=\"1\"/>";
  const std::string long_declaration = "<?xml version=\"1.0\"" + std::string(kXmlHeadBytes, ' ') + "?><r/>";
  const std::pair<std::string, const char*> cases[] = {
      {"", ""},
      {plain, ""},
      {"<r/>", ""},
      {"\xEF\xBB\xBF" + plain, ""},
      {declared("UTF-8"), ""},
      {declared("utf-8"), ""},
      {"<?xml version='1.0' encoding='ISO-8859-1'?><r/>", ""},
      {declared("windows-1252"), ""},
      {declared("Shift_JIS"), ""},
      {"<?xml-stylesheet href=\"a\"?><r/>", ""},
      {AsUtf16(plain, true, true), "UTF-16"},
      {AsUtf16(plain, false, true), "UTF-16"},
      {AsUtf16(plain, true, false), "UTF-16"},
      {AsUtf16(plain, false, false), "UTF-16"},
      {AsUtf16(AsUtf16(plain, true, false), true, false), "UTF-32"},
      {std::string("\x4C\x6F\xA7\x94\x93\x40", 6), "EBCDIC"},
      {declared("UTF-16"), "\"UTF-16\""},
      {declared("UTF-7"), "\"UTF-7\""},
      {declared("IBM037"), "\"IBM037\""},
      {declared("ISO-2022-JP"), "\"ISO-2022-JP\""},
      {"\xEF\xBB\xBF" + declared("UTF-7"), "\"UTF-7\""},
      {declared("X-NO-SUCH-CODE"), "does not know"},
      {long_declaration + std::string(kXmlHeadBytes, ' '), "does not end"},
  };
  for (const auto& [xml, named] : cases) {
    const std::string refusal = XmlRefusal(xml);
    const std::string shown = xml.substr(0, 60);
    if (*named == 0) {
      EXPECT_EQ(refusal, "") << shown;
    } else {
      EXPECT_NE(refusal.find(named), std::string::npos) << shown << ": " << refusal;
    }
    // The guard fed a byte at a time, then the end, says the same.
    XmlAttributeGuard guard;
    for (const char c : xml) guard.Take(std::string_view(&c, 1));
    guard.Take({});
    EXPECT_EQ(guard.refusal(), refusal) << shown;
    EXPECT_EQ(XmlMarkupRefusal(xml), refusal) << shown;
  }
}

// Markup can be rewritten byte by byte where a byte below 0x80 is always
// that character: not where one may end a character begun before it.
TEST(KeepsAsciiBytes, EncodingsWhoseBytesBelow0x80AreAlwaysAscii) {
  for (const char* name : {"UTF-8", "utf8", "US-ASCII", "ISO-8859-1", "windows-1252", "ISO-8859-15", "iso-8859-2",
                           "KOI8-R", "CP866", "windows-1251", "EUC-JP", "EUC-KR"})
    EXPECT_TRUE(KeepsAsciiBytes(name)) << name;
  for (const char* name : {"Shift_JIS", "GBK", "Big5", "GB18030", "UTF-16", "UTF-7", "IBM037", "ISO-2022-JP", "X-NO-SUCH-CODE", ""})
    EXPECT_FALSE(KeepsAsciiBytes(name)) << name;
}

// The entity declaration and the crowded element that the looks refuse in
// UTF-8 are refused in UTF-16 too, for the encoding, before a parser sees
// them.
TEST(XmlEncodingRefusal, Utf16TwinsOfRefusedFilesAreRefused) {
  using primavera::testing::AsUtf16;
  const std::string entity = "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>";
  const std::string crowded = primavera::testing::CrowdedElementXml("UTF-8", "r", kMaxXmlAttributes + 1);
  for (const std::string& utf8 : {entity, crowded}) {
    EXPECT_FALSE(XmlRefusal(utf8).empty());
    for (const bool little : {true, false})
      for (const bool mark : {true, false})
        EXPECT_NE(XmlRefusal(AsUtf16(utf8, little, mark)).find("UTF-16"), std::string::npos);
  }
}

}  // namespace
}  // namespace platform
