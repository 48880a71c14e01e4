#pragma once
// A linear look at XML bytes before a parser sees them. libxml2 checks every
// attribute of an element against all the earlier ones, so one element with
// tens of thousands of attributes costs seconds to minutes; no file the
// program reads needs more than a few dozen on an element, and such a file
// is refused in one pass over its bytes instead.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// More attributes than this on one element refuse the file.
inline constexpr size_t kMaxXmlAttributes = 1000;

// The reason given when a file is refused for it.
inline constexpr std::string_view kCrowdedXmlElementReason =
    "an element of the file has more than 1000 attributes";

// The bytes a look at the encoding takes from the start of a document: the
// byte order mark and the XML declaration fit in them.
inline constexpr size_t kXmlHeadBytes = 1024;

// Every look here reads bytes as ASCII does. A document whose first bytes or
// declaration name an encoding in which markup is not spelled in those bytes
// (UTF-16, UTF-32, EBCDIC, UTF-7, ...) would pass the looks and be decoded
// into markup by the parser; no file the program reads is written so. Why
// `head` (the document's first kXmlHeadBytes bytes, or all of it when
// shorter) names such an encoding, or one iconv does not know, or empty.
std::string XmlEncodingRefusal(std::string_view head);

// The value of the encoding pseudo-attribute of an XML declaration (its text
// from "<?xml" up to "?>"), or empty.
std::string_view DeclaredXmlEncoding(std::string_view declaration);
// The XML declaration at the start of `head` (after a byte order mark): its
// text from "<?xml" up to "?>", or empty when the head begins none or the
// declaration does not end within it; `open` tells the last case.
std::string_view XmlDeclarationIn(std::string_view head, bool& open);
// An encoding name as the looks compare it: its ASCII letters in small case.
std::string EncodingNameKey(std::string_view name);
// An encoding name as a reason quotes it: printable ASCII, at most 40 bytes.
std::string ShownEncodingName(std::string_view name);

// Whether in the named encoding each byte below 0x80 is that ASCII character
// on its own, never a part of another character: UTF-8, ASCII, the 8-bit
// code pages, EUC; not Shift_JIS, Big5 or GBK, whose characters may end in
// a "]" or a digit. Markup can then be found and rewritten byte by byte.
bool KeepsAsciiBytes(std::string_view encoding);

// Fed the bytes of one document in order, in pieces of any size. Looks at
// the encoding once the head is in; then counts the "=" signs inside each
// start tag outside quoted values. CDATA sections, comments and processing
// instructions hold no tags and are passed over; a document type is read as
// text, so a tag in the value of an entity it declares is counted. Not
// thread-safe; one per document.
class XmlAttributeGuard {
 public:
  // False once the encoding is refused or some element has had more than
  // kMaxXmlAttributes attributes.
  bool Take(std::string_view bytes);
  bool crowded() const { return crowded_; }
  // Why the bytes were refused (an encoding or a crowded element), or empty.
  const std::string& refusal() const { return refusal_; }

 private:
  friend bool HasCrowdedXmlElement(std::string_view bytes);
  bool Count(std::string_view bytes);

  enum class State { kText, kAfterOpen, kAfterBang, kInTag, kInQuote, kInComment, kInInstruction, kInSection };
  // Count the "=" of a start tag up to its end or a quote.
  const char* CountInTag(const char* p, const char* end);
  // Passes over a comment, an instruction or a section up to its end.
  const char* PassOver(const char* p, const char* end);
  State state_ = State::kText;
  char quote_ = 0;
  // After "<!": what is still to come of "--" or "[CDATA[", and what it opens.
  std::string_view opening_;
  State opened_ = State::kText;
  // The run of "-", "?" or "]" just before, which may begin an end.
  size_t closing_ = 0;
  size_t attributes_ = 0;
  bool crowded_ = false;
  // The first bytes, kept until the encoding is known.
  std::string head_;
  bool head_done_ = false;
  std::string refusal_;
};

// True when some element of `bytes` has more than kMaxXmlAttributes
// attributes.
bool HasCrowdedXmlElement(std::string_view bytes);

// The program's own files and the parts of a workbook never need a DTD, and
// one entity declared there and named a thousand times expands to hundreds
// of megabytes wherever its text is read. Any "<!ENTITY" refuses the file.
inline constexpr std::string_view kXmlEntityReason =
    "the file declares XML entities, which files of this kind never use";
bool DeclaresXmlEntities(std::string_view bytes);

// Why the bytes are refused for their encoding or a crowded element, or
// empty: the look of XmlAttributeGuard over all of them.
std::string XmlMarkupRefusal(std::string_view bytes);

// Why the bytes are refused before a parser sees them (an encoding the looks
// cannot read, an entity declaration or a crowded element), or empty when
// they are not.
std::string XmlRefusal(std::string_view bytes);

}  // namespace platform
