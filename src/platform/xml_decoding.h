#pragma once
// XML bytes in the encoding their declaration names, given to the parser as
// UTF-8. libxml2 decodes such a document through iconv, and a byte the
// encoding does not define ends its input there: the parser takes the file
// for one cut short, and libxml2 writes lines of its own to the standard
// error. Decoded here, the first such byte refuses the document, naming its
// line. A name the web's encoding table lists is read as browsers read it
// (platform/web_encodings.h): Shift_JIS as Windows' code page 932, EUC-KR
// as 949, GB2312 as GBK, windows-1252 with its five unassigned bytes the
// C1 controls of the same value, which XML allows and iconv refuses. Any
// other name iconv knows goes through iconv.
//
// A document that declares no encoding, or UTF-8, passes as it stands and
// is not copied; so does one whose encoding the attribute guard refuses or
// iconv does not know (xml_guard.h), which the guard or the parser then
// refuses as before. A byte order mark of UTF-8 outweighs the declaration,
// as it does in browsers: the bytes after it are UTF-8, whatever encoding
// the declaration names. In a decoded document the declaration names UTF-8
// and nothing else moves, so the parser's line numbers stay the file's. Not
// thread-safe; one per document.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class WebDecoder;

// The reason a document is refused with, "%s" for the encoding it declares,
// followed by " (line N)".
inline constexpr std::string_view kUndefinedByteReason =
    "the file holds a byte that its declared encoding \"%s\" does not define";

class XmlToUtf8 {
 public:
  XmlToUtf8();
  ~XmlToUtf8();
  XmlToUtf8(const XmlToUtf8&) = delete;
  XmlToUtf8& operator=(const XmlToUtf8&) = delete;

  // What the parser is to read for the next `bytes` of the document: the
  // bytes themselves, or a view of `buffer`, which it overwrites. The head
  // is held back until its declaration is read, and a character the bytes
  // end inside until its other bytes come; nothing is given after a refusal.
  std::string_view Take(std::string_view bytes, std::string& buffer);
  // The document has ended: what was held back, in `buffer`, and what a
  // converter that composes letters with their marks still holds. A
  // character cut short by the end refuses the document.
  std::string_view Finish(std::string& buffer);

  // A whole document: `bytes`, or `buffer` holding them decoded; empty with
  // `refusal()` set when refused.
  std::string_view Whole(std::string_view bytes, std::string& buffer);

  // The head is read and the bytes are UTF-8 already: they may go to the
  // parser without Take.
  bool passes() const { return mode_ == Mode::kPass; }
  // Why the document is refused, in English with its line, or empty.
  const std::string& refusal() const { return refusal_; }

 private:
  // kRelabel: UTF-8 whose declaration names another encoding, or UTF-8 by
  // another of its names; the head is copied naming UTF-8, the rest passes.
  enum class Mode { kHead, kPass, kRelabel, kWeb, kIconv, kRefused };

  // Decides the mode from the head; false when it needs more bytes.
  bool Decide(std::string_view head, bool ended);
  // Appends `bytes` decoded to `out`; the start of a character they end
  // inside is held back (or, when `ended`, refuses the document).
  void Decode(std::string_view bytes, bool ended, std::string& out);
  // What the held head makes, once decided.
  std::string_view Release(bool ended, std::string& buffer);
  // The head of a document to decode, its declaration naming UTF-8.
  std::string_view DecodeHead(std::string_view head, bool ended, std::string& buffer);
  // Refuses the document at the byte after `before`, the bytes decoded in
  // the last call.
  void Refuse(std::string_view before);

  Mode mode_ = Mode::kHead;
  std::string head_;
  // Where the declared name stands in the head.
  size_t name_at_ = 0;
  std::string name_;
  // Appends what iconv decodes of `in`; false at a byte it refuses.
  bool DecodeWithIconv(std::string_view in, bool ended, std::string& out, size_t& decoded);

  std::unique_ptr<WebDecoder> web_;
  void* iconv_ = nullptr;
  std::string held_;
  // The line ends of the bytes decoded so far, counted where some byte may
  // be refused.
  size_t lines_ = 0;
  std::string refusal_;
};

}  // namespace platform
