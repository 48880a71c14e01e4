#include "platform/xml_guard.h"

#include <gtest/gtest.h>

#include <string>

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
  const std::pair<std::string, bool> cases[] = {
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
  };
  for (const auto& [xml, crowded] : cases) {
    EXPECT_EQ(HasCrowdedXmlElement(xml), crowded) << xml.substr(0, 80);
    // The same answer when the bytes come one at a time.
    XmlAttributeGuard guard;
    for (const char c : xml) guard.Take(std::string_view(&c, 1));
    EXPECT_EQ(guard.crowded(), crowded) << xml.substr(0, 80);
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

}  // namespace
}  // namespace platform
