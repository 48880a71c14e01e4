#pragma once
// The value of every text field of a P6 record: ids and codes, names,
// descriptions, user-defined texts, header texts, report captions.
//
// Texts arrive either as wide text (P6 XML, spreadsheet cells, the program's
// own texts) or as 8-bit file text (XER and layout files) in the code page the
// user configured (the Translator's `code_page`). Code page 0 (none configured)
// and 1252 decode as real Windows-1252, so 0x80 is the euro sign; every other
// code page goes through the platform converter, and a code page the platform
// does not know falls back to Windows-1252. Decoding never fails and never
// throws: bytes a code page cannot decode become U+FFFD.
//
// Construction from text (wide or 8-bit) collapses each pair of adjacent
// double quotes into one, as the files write a quote inside a text. Copying
// and assigning an s_string keep its text as it is, so a stored quote pair
// stays a pair however often the value is copied.
//
// Order and text tests ignore the case of ASCII letters only; empty texts sort
// after every other text. Equality is exact and case-sensitive.

#include <string>
#include <string_view>

#include "values/compact_text.h"
#include "values/s_val.h"

namespace primavera {

class s_string : public s_value<s_string> {
 public:
  // The null value with an empty text.
  s_string() { is_null = true; }
  // Wide text; null when the given text is empty (a null pointer counts as empty).
  explicit s_string(const wchar_t* text);
  explicit s_string(std::wstring text);
  // 8-bit file text up to its first zero byte, decoded as Windows-1252; null
  // when there are no bytes.
  explicit s_string(std::string_view bytes);
  // 8-bit file text up to its first zero byte, decoded with `code_page`; null
  // when there are no bytes (a decoding that yields nothing is not null).
  s_string(std::string_view bytes, int code_page);
  // A wide text whose code units stand for the bytes of a file text, decoded
  // again with `code_page` (see RecodeWithCodePage); null when it is empty.
  s_string(std::wstring byte_values, int code_page);

  s_string(const s_string&) = default;
  s_string(s_string&&) noexcept = default;
  s_string& operator=(const s_string&) = default;
  s_string& operator=(s_string&&) noexcept = default;
  ~s_string();

  // Assignment from text behaves like construction from it.
  s_string& operator=(const wchar_t* text);
  s_string& operator=(std::wstring text);

  std::wstring to_text() const { return text.str(); }

  // The order: ASCII case ignored, code points compared as unsigned numbers,
  // the shorter text first when one is the start of the other, empty texts
  // last. The other value may be of any class; its display text is used.
  // Every comparison with the shared null value is false.
  bool less(const s_val& other) const;
  bool greater(const s_val& other) const;
  // Not after (not before) in that order; so two texts that differ only in
  // ASCII case are both less_equal and greater_equal each other.
  bool less_equal(const s_val& other) const;
  bool greater_equal(const s_val& other) const;
  // Exact equality of two text values; false against a value of another
  // class (so not_equals is false there too).
  bool equals(const s_val& other) const;
  bool not_equals(const s_val& other) const;

  // Text tests against the other value's display text, ASCII case ignored.
  // An empty other text is contained in every text but starts or ends none.
  bool contains_text(const s_val& other) const;
  bool starts_with_text(const s_val& other) const;
  bool ends_with_text(const s_val& other) const;
  // The other value is a text value of the same text, ASCII case ignored.
  bool equals_ignore_case(const s_val& other) const;

  // Empty when null; may also be empty for a non-null value.
  CompactText text;
};

// Replaces `wide` with the 8-bit text `bytes` (up to its first zero byte)
// decoded with `code_page`: 0 and 1252 as Windows-1252, others through the
// platform converter, an unknown code page as Windows-1252. The old content
// of `wide` is not used (its storage is reused).
void DecodeWithCodePage(std::string_view bytes, std::wstring& wide, int code_page);

// `text` holds code units that stand for bytes: U+0000..U+00FF the byte of
// the same value, and the Windows-1252 characters of 0x80..0x9F (the euro
// sign and the rest) their byte, so both a byte-for-byte widening and a
// Windows-1252 decoding of a file text give back the file's bytes. With code
// page 0 or 1252 those bytes are Windows-1252 already, so only U+0080..U+009F
// are mapped to their Windows-1252 characters. Otherwise the bytes, up to the
// first zero, are decoded with `code_page`; a code unit that stands for no
// byte becomes "?" first.
void RecodeWithCodePage(std::wstring& text, int code_page);

}  // namespace primavera
