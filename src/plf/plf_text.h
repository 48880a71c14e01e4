#pragma once
// The value conversions of P6 layout files: flags, numbers and colours of
// properties, the names and titles shown to the user, and the percent
// escapes of titles. Stateless; any text is accepted.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/draw/drawing_records.h"

namespace primavera::document {
class data_node;
}

namespace primavera::plf {

using document::data_node;

// The value of the node's first property of that name; nothing when absent.
std::optional<std::wstring> Prop(const data_node& node, std::wstring_view name);
bool HasProp(const data_node& node, std::wstring_view name);
// The value, or an empty text when the property is absent.
std::wstring PropOr(const data_node& node, std::wstring_view name);

// A present property sets `flag` to whether its value is exactly "Y"; an
// absent one leaves it.
void ReadYesFlag(const data_node& node, std::wstring_view name, bool& flag);
// Leading blanks, a sign and the digits up to the first other character;
// clamped to 32 bits; no digits give 0.
int32_t PlfInteger(std::wstring_view text);
uint32_t PlfUnsigned(std::wstring_view text);
// Whether the text is a sign (optional) and one or more digits, nothing else:
// the ids that may be looked up as numbers.
bool IsWhollyNumeric(std::wstring_view text);
// A decimal number with fraction and exponent, "." as the point; 0 when none.
double PlfReal(std::wstring_view text);
// A Windows colour value: red in the lowest byte; opaque.
RgbaColour PlfColour(std::wstring_view text);
// Backslash escapes decoded, then the 8-bit characters decoded again in the
// translator's code page: names of filters, bars and stacked filters, and
// the argument texts of criteria.
std::wstring PlfNameText(std::wstring_view text);
// A name text with "+" made a blank when asked, then percent escapes decoded:
// column and grouping titles.
std::wstring PlfTitleText(std::wstring_view text, bool plus_as_blank);

// URL-style escapes of single Windows-1252 bytes ("%E9") and of UTF-8
// sequences ("%C3%A9"), upper-case hexadecimal only, longest first; whatever
// the table does not know stays as it is.
void DecodePercentEscapes(std::wstring& text);

// Whether a date scale code is one the timescale can draw: 1 to 6 and 8 to 12.
bool IsValidDateScale(int32_t code);

}  // namespace primavera::plf
