/*
 * Converts between the text of XML elements and typed values, in both directions. The number
 * readers take the text from FirstChildText and pass it to a parser; the float, flag and colour
 * readers are built on the double, integer and unsigned ones. The Write functions format a value
 * and hand it to XmlWriter::TextElement, returning no status, so a failure in between shows up
 * only when FinishAndWrite ends the document. That call therefore comes last, after all elements
 * are closed.
 */
#include "settings/xml_values.h"

#include <cstdio>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "platform/files.h"
#include "values/number_text.h"
#include "values/text_conversions.h"

namespace primavera::settings {

namespace {

// The element's text as UTF-8: its text and CDATA children and the text of
// its entity references, in order ("C&e;D" is three children, read whole as
// attributes are).
std::string ElementTextBytes(const xmlNode* node) {
  std::string text;
  if (!node) return text;
  // Only direct children are visited. Calling xmlNodeGetContent on the element itself would also
  // take in the text of nested elements.
  for (const xmlNode* child = node->children; child; child = child->next) {
    if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content) {
      text += reinterpret_cast<const char*>(child->content);
    } else if (child->type == XML_ENTITY_REF_NODE) {
      // xmlNodeGetContent returns a fresh copy that the caller owns, so it is released with
      // xmlFree once appended.
      if (xmlChar* content = xmlNodeGetContent(child)) {
        text += reinterpret_cast<const char*>(content);
        xmlFree(content);
      }
    }
  }
  return text;
}

}  // namespace

// Both paths give the same text. The short one serves a single text node; several children, a lone
// CDATA section, an entity reference or a null node go through ElementTextBytes, which yields an
// empty string for null.
std::wstring FirstChildText(const xmlNode* node) {
  // Most elements hold one text node: read without a copy.
  if (node && node->children && !node->children->next && node->children->type == XML_TEXT_NODE)
    return node->children->content ? ConvertUtf8ToWide(reinterpret_cast<const char*>(node->children->content))
                                   : std::wstring();
  const std::string text = ElementTextBytes(node);
  return ConvertUtf8ToWide(text);
}

bool HasText(const xmlNode* node) { return !ElementTextBytes(node).empty(); }

int32_t ReadIntElement(const xmlNode* node) { return ParseLong(FirstChildText(node)); }
uint32_t ReadUnsignedElement(const xmlNode* node) { return ParseUnsignedLong(FirstChildText(node)); }
double ReadDoubleElement(const xmlNode* node) { return ParseDoubleWithPoint(FirstChildText(node)); }

// The test is written as a negated range because NaN fails both comparisons and so also ends as 0.
// The bounds lie a little inside the float limit of about 3.4e38, so the cast below never gets a
// value it can't represent: 1e39 reads as 0.
float ReadFloatElement(const xmlNode* node) {
  const double value = ReadDoubleElement(node);
  // Beyond float range (or NaN) is damage: read as 0 like any unreadable number.
  if (!(value > -3.0e38 && value < 3.0e38)) return 0.0f;
  return static_cast<float>(value);
}

// Any number other than 1 is false, so 2 and -1 read as false. WriteFlag writes just 1 or 0.
bool ReadFlagElement(const xmlNode* node) { return ReadIntElement(node) == 1; }

RgbaColour ColourOfNumber(uint32_t number) { return MakeColourFromColorref(number); }

// Red sits in the lowest byte: red 43, green 87, blue 154 gives 43 + 256 * 87 + 65536 * 154 =
// 10114859.
uint32_t NumberOfColour(RgbaColour colour) { return ColourToColorref(colour); }

RgbaColour ReadColourElement(const xmlNode* node) { return ColourOfNumber(ReadUnsignedElement(node)); }

std::wstring FormatIntText(int64_t value) { return std::to_wstring(value); }

// Six decimals bound the precision that survives a round trip: 2.5 is written as 2.500000.
std::wstring FormatFloatText(double value) { return FormatFixed(value, 6); }

void WriteInt(XmlWriter& writer, const char* name, int64_t value) { writer.TextElement(name, FormatIntText(value)); }
void WriteUnsigned(XmlWriter& writer, const char* name, uint32_t value) {
  writer.TextElement(name, std::to_wstring(value));
}
void WriteFloat(XmlWriter& writer, const char* name, double value) { writer.TextElement(name, FormatFloatText(value)); }
void WriteFlag(XmlWriter& writer, const char* name, bool value) { writer.TextElement(name, value ? L"1" : L"0"); }
void WriteColour(XmlWriter& writer, const char* name, RgbaColour colour) {
  WriteUnsigned(writer, name, NumberOfColour(colour));
}

// The split is at the last underscore: "user_field_12" gives the prefix "user_field" and the
// number 12, hence field 1000012. "start_date" has another prefix and "user_field_" has nothing
// after the underscore, so both are looked up by name. Without a field catalog the result is null.
const FieldDescriptor* FindActivityFieldByXmlName(std::wstring_view name, const document::Document& document) {
  if (!document.field_catalog) return nullptr;
  const size_t underscore = name.rfind(L'_');
  if (underscore != std::wstring_view::npos && name.substr(0, underscore) == L"user_field" &&
      underscore + 1 < name.size()) {
    const uint32_t number = ParseUnsignedLong(name.substr(underscore + 1));
    // Keeps the id within 1,000,000 to 1,999,999, which also fits the signed cast below.
    if (number > 999'999u) return nullptr;
    return document.field_catalog->FindActivityField(static_cast<int32_t>(1'000'000u + number));
  }
  return document.field_catalog->FindActivityFieldByName(name);
}

std::wstring GetDurationUnitPrefix(int32_t unit) {
  switch (unit) {
    case 0: return L"QT_Hour=";
    case 1: return L"QT_Day=";
    case 2: return L"QT_Week=";
    case 3: return L"QT_Month=";
    case 4: return L"QT_Year=";
    default: return {};
  }
}

// The failure reason is not requested, so a missing file and a damaged one both come back as a
// null tree.
XmlDocument ReadXmlFileWide(const std::wstring& path) { return ReadXmlFile(ConvertWideToUtf8(path)); }

bool FinishAndWrite(XmlWriter& writer, const std::wstring& path, int* error) {
  const std::optional<std::string> bytes = writer.Finish();
  // When the writer failed, the && stops before the write, so the file and `error` stay untouched.
  return bytes && platform::WriteFileAtomically(platform::PathFromWide(path), *bytes, error);
}

}  // namespace primavera::settings
