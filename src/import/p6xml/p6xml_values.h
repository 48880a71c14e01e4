#pragma once
// The element value conversions of the P6 XML reader. A value element's text
// is the content of its first child node (a text or CDATA node), as libxml2
// delivers it: UTF-8. An element without any child node has no content.
//
// Numbers always use "." as the decimal separator, whatever the locale and
// whatever an XER load set before: P6 XML has no other form. Nothing here
// reports an error; a text that does not read gives the conversion's result
// for it (0, false, a null date).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <libxml/tree.h>

namespace primavera::document::p6xml {

// The content of one value element; the bytes live as long as the node.
struct ElementText {
  std::string_view bytes;
  bool has_content = false;
};

ElementText ContentOf(const xmlNode* element);

// The content's bytes (empty for a null element or one without content).
std::string GetElementText(const xmlNode* element);
// The content decoded from UTF-8 (bytes that do not decode become U+FFFD).
std::wstring GetElementWideText(const xmlNode* element);

// The leading number of the text, as atof reads it: blanks skipped, an
// optional sign, digits with "." and an exponent; 0 when there is none.
double ReadNumber(std::string_view text);
// The number as a percent (times 100); one whose hundredfold is past a
// double is no number either, and gives 0.
double ReadFractionAsPercent(std::string_view text);
// The leading decimal integer, blanks and a sign allowed, saturated to the
// 32-bit range; 0 when there is none.
int32_t ReadInteger(std::string_view text);
// An id: the leading decimal digits as a 32-bit value. A negative number or
// one that does not fit in 32 bits is no id and gives 0, so it can never
// stand for another record's id.
uint32_t ReadId(std::string_view text);
// A financial period's id as every loader stores it: ten times the file's
// id, so the last digit is free for the period's fields. 0 when the tenfold
// does not fit in 32 bits.
uint32_t StoredPeriodId(std::string_view text);
// "1" or "true" in any case, blanks around allowed.
bool ReadFlag(std::string_view text);
// "year-month-day" with an optional "Thour:minute[:second...]" (seconds
// dropped) as seconds since 1970 of that wall-clock time; the relative codes
// of the date values ("CD", "CW", ...) are honoured. nullopt when the text
// is no such date or names a month, day, hour or minute out of range.
std::optional<int64_t> ReadDateTime(std::string_view text);

}  // namespace primavera::document::p6xml
