#pragma once
// Conversions between the program's wide text (UTF-32 on Linux, one code
// point per wchar_t) and the byte forms of its files, and helpers that make
// texts fit for identifiers and file names. Every function is stateless,
// thread-safe and accepts any input; none throws (except std::bad_alloc).

#include <string>
#include <string_view>

#include "platform/guid.h"

namespace primavera {

// The bytes up to the first zero byte, each widened to the code point of the
// same value (read as ISO 8859-1; no code page is consulted). For decoding
// file text with a code page see DecodeWithCodePage (string_value.h).
std::wstring WidenBytes(std::string_view bytes);

// UTF-8 of the text, without a byte-order mark. Code points above U+FFFF take
// four bytes; a code unit that is no Unicode scalar value (a surrogate, or
// beyond U+10FFFF) is written as U+FFFD. The two give the same bytes.
std::string ConvertToUtf8(std::wstring_view text);
std::string ConvertWideToUtf8(std::wstring_view text);

// The text of UTF-8 bytes; every invalid, truncated or overlong sequence and
// every encoded surrogate becomes U+FFFD, so text from outside files never
// throws.
std::wstring ConvertUtf8ToWide(std::string_view bytes);

// Every run of spaces, "_", "-" and "+" becomes one "_"; nothing else changes.
std::wstring MakeIdentifierText(std::wstring_view text);

// The text without the 26 ASCII punctuation characters that may not appear in
// a field name: ! @ # $ % ^ & * ( ) = [ ] \ | : " ' < , > . ? ; ` and /.
// Spaces, "_", "-", "+", braces, "~", letters, digits and all characters
// above U+007F stay.
std::wstring RemoveSpecialCharacters(std::wstring_view text);

// A new identifier of 36 characters, lower-case hexadecimal in the groups
// 8-4-4-4-12. Normally a random GUID; when the random source fails three
// times in a row, an identifier made of a per-process seed and a process-wide
// counter, so it still differs from every other one this process makes.
std::wstring CreateGuidText();
// The same with another source of GUIDs (tests use a failing one).
using GuidSource = bool (*)(platform::Guid&);
std::wstring CreateGuidText(GuidSource source);

// Each backslash followed by two hexadecimal digits becomes the character of
// that code (0x01..0xFF); every other character, and a backslash not followed
// by two hexadecimal digits, is copied. NUL characters, escaped or not, are
// dropped. A decoded text that names a file must still go through
// MakeSafeFileName.
std::wstring DecodeBackslashEscapes(std::wstring_view text);

// A text made fit to be one file name inside a folder of the program's
// choosing: path separators ("/" and "\"), control characters (U+0000..U+001F,
// U+007F..U+009F) and code units that are no Unicode scalar value become "_";
// a name that is empty, "." or ".." becomes "_"; the name is cut, at a whole
// character, to at most 255 bytes of UTF-8 (the file-system limit). It never
// names a folder above or other than the one it is put in.
std::wstring MakeSafeFileName(std::wstring_view name);

// MakeSafeFileName of the name followed by `extension` (short, e.g. ".xml"),
// within 255 bytes of UTF-8. A name too long for that is cut at a whole
// character and followed by "~" and eight hexadecimal digits of a hash of the
// whole name, so two long names that begin alike keep files of their own; the
// same name always gives the same file name.
std::wstring MakeUniqueFileName(std::wstring_view name, std::wstring_view extension);

}  // namespace primavera
