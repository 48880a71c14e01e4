#pragma once
// Locale-free number reading and writing shared by the value classes. GTK
// sets the user's locale at start, and "5.5" in a schedule file must stay
// 5.5 on a desktop whose decimal separator is a comma, so nothing here goes
// through the C locale.

#include <cstdint>
#include <string>
#include <string_view>

namespace primavera {

// The one reader of numbers in file text. Spaces (U+0020) are ignored
// anywhere; then an optional sign, digits with at most one decimal separator
// ("," when XerDecimalComma() is 1, else "."), and an optional
// exponent. The longest leading number counts; text that holds no number,
// or one past the range of a double, gives 0. Never fails.
double ParseDouble(std::wstring_view text);
double ParseDoubleNarrow(std::string_view text);
// The same with "." as the decimal separator whatever the file flag says: for
// numbers the program itself wrote ("%f" in its filter and layout files).
double ParseDoubleWithPoint(std::wstring_view text);

// Reads like the C library's base-10 long conversion: leading white space,
// optional sign, digits up to the first other character, 0 when there are
// none; clamped to the 32-bit range.
int32_t ParseLong(std::wstring_view text);
int32_t ParseLongNarrow(std::string_view text);
// The same for unsigned numbers (a "-" negates modulo 2^32 as the C library
// does); clamped to 2^32 - 1.
uint32_t ParseUnsignedLong(std::wstring_view text);
uint32_t ParseUnsignedLongNarrow(std::string_view text);

// x in fixed notation with `decimals` digits after the point ("." always).
std::wstring FormatFixed(double x, int decimals);

// x with six decimals, then without trailing zeros when x has a fraction,
// else without the point: 12.5 gives "12.5", 50 gives "50".
std::wstring FormatFreeNumber(double x);

// A money amount (>= 0) with exactly two decimals and digit groups of three:
// with "." and "," 1234567.891 gives "1,234,567.89".
std::wstring FormatMoneyDigits(double amount, const std::wstring& decimal_symbol,
                               const std::wstring& group_symbol);

// x rounded half away from zero to a whole number, written in decimal.
std::wstring FormatRoundedWhole(double x);
// x + 0.05 (x - 0.05 below zero) printed with six decimals and cut after
// the first; likewise with 0.005 and two decimals.
std::wstring FormatCutOneDecimal(double x);
std::wstring FormatCutTwoDecimals(double x);

// x truncated toward zero, clamped to the 32-bit range; NaN gives 0.
int32_t TruncateToInt32(double x);

}  // namespace primavera
