#pragma once
// The encodings a declaration may name, read as browsers read them: every
// label the web's encoding table lists stands for one encoding (Shift_JIS
// and its aliases for Windows' code page 932, EUC-KR for 949, GB2312 for
// GBK, which is read as gb18030, ISO-8859-1 and US-ASCII for
// windows-1252, ...), and each is decoded by its own rules over an index
// taken from glibc's converter of that code page, mended where glibc's
// tables differ from the web's (web_encodings.cpp). A byte an encoding
// does not define is an error, never a replacement.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform {

struct WebEncodingLabel {
  std::string_view label;
  // The encoding's name, as the table spells it ("Shift_JIS").
  std::string_view encoding;
};

// The table, label by label.
std::span<const WebEncodingLabel> WebEncodingLabels();

// The name of the encoding `label` stands for, compared without case and
// outer blanks; empty when the table lists no such label.
std::string_view WebEncodingOf(std::string_view label);

// Whether markup in the encoding is spelled in ASCII bytes, so that the
// looks before a parser (xml_guard.h) read it: not UTF-16, ISO-2022-JP, or
// the encodings the web reads as one error (ISO-2022-KR, HZ, ...).
bool WebEncodingKeepsAscii(std::string_view encoding);

// Decodes one document in a web encoding other than UTF-8. Not thread-safe;
// one per document.
class WebDecoder {
 public:
  // Null for UTF-8 and for an encoding that does not keep ASCII.
  static std::unique_ptr<WebDecoder> For(std::string_view encoding);
  virtual ~WebDecoder() = default;

  // Appends `bytes` decoded to `out` and gives how many were decoded: all
  // of them, but for the start of a character they end in (unless
  // `ended`). False when the byte after those is one the encoding does
  // not define, or begins a character the end cuts short.
  virtual bool Decode(std::string_view bytes, bool ended, std::string& out, size_t& decoded) = 0;
  // True when every byte sequence decodes: nothing is ever refused.
  virtual bool DefinesEveryByte() const { return false; }
};

}  // namespace platform
