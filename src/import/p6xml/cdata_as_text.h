#pragma once
// What libxml2's reader is given of a P6 XML export: the file's bytes with
// each CDATA section inside an element written as the same characters in
// escaped text. The reader feeds its parser 512 bytes at a time, and inside
// a CDATA section every feed that holds a ">" makes the parser look for the
// section's end again from where the section's unread text begins, so one
// long section of markup costs the square of its length; as text the same
// characters cost one pass.
//
// The text an element reader takes (its first child node's) stays what it
// was: a run of adjacent sections made one CDATA node and makes one text
// node; where such a run meets text, an empty comment keeps the two nodes
// apart as they were; a run with no characters is passed on as it stands,
// so it still makes its empty node. libxml2's limit on the length of a text
// counts the characters, which escaping does not change, and no line ends
// are added, so its messages name the same lines.
//
// Only a document in UTF-8 (or ASCII or ISO-8859-1) is changed, where a
// "]]>" is always a section's end; one in any other encoding, and whatever
// follows a document type declaration, passes as it stands.
//
// On the way it notes the first character reference libxml2 will refuse,
// and why, so a refusal can name the fault: libxml2 says the same of "&#;"
// as of "&#0;".

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace primavera::document {

enum class ReferenceFault : uint8_t {
  kNone,
  kNoNumber,       // "&#;", "&#x;"
  kInvalidNumber,  // "&#-65;", "&#12a;", "&#x-1;", "&#65" not ended by ";"
  kTooLarge,       // past U+10FFFF
  kNotAllowed,     // a number XML allows no character for: "&#0;", "&#xFFFE;"
};

class CdataAsText {
 public:
  // Appends to `out` what libxml2 is to read for the next `bytes` of the
  // document; a few bytes may be held back until the next call.
  void Take(std::string_view bytes, std::string& out);
  // The document has ended: appends what was held back.
  void Finish(std::string& out);

  // The first character reference in text or in an attribute value that
  // XML does not allow, and why; kNone while there is none.
  ReferenceFault first_fault() const { return first_fault_; }

 private:
  enum class Mode : uint8_t { kHead, kOn, kOff };
  enum class State : uint8_t {
    kText,
    kStartTag,
    kEndTag,
    kComment,
    kInstruction,
    kCdata,        // inside a section being turned into text
    kAfterCdata,   // after one: does another section follow at once?
    kKeptCdata,    // a section outside every element, passed as it stands
  };
  enum class Reference : uint8_t { kNone, kAmpersand, kHash, kDecimal, kHexadecimal };

  // Converts what it can of `data`; the bytes it needs more after to judge
  // go back into held_. `ended`: nothing follows them.
  void Convert(std::string_view data, bool ended, std::string& out);
  bool DecideMode(std::string_view head, bool ended);
  // Appends the bytes of `data` from passed_ up to `upto`, which pass as
  // they stand.
  void Pass(std::string_view data, size_t upto, std::string& out);
  // Each returns how far it got in `data` from `at`; those without `out`
  // pass the bytes as they stand.
  size_t TakeText(std::string_view data, size_t at);
  // At a "<": false when it needs more bytes than `data` holds.
  bool TakeMarkup(std::string_view data, size_t& at, bool ended, std::string& out);
  size_t TakeTag(std::string_view data, size_t at);
  size_t TakeSection(std::string_view data, size_t at, std::string& out);
  size_t TakeUntilEnd(std::string_view data, size_t at, char last);
  bool EndRun(std::string_view data, size_t& at, bool ended, std::string& out);
  void AppendText(std::string_view text, std::string& out);
  // A byte in text or an attribute value while a reference may be open:
  // false when the reference ended before it (the byte is the caller's).
  bool Observe(char c);
  void Fault(ReferenceFault fault);

  std::string held_;
  // How much of the bytes being converted is in the output.
  size_t passed_ = 0;
  Mode mode_ = Mode::kHead;
  State state_ = State::kText;
  size_t depth_ = 0;
  // Text since the last markup, inside an element.
  bool text_since_markup_ = false;
  // In a tag: the open quote, and the last byte outside quotes.
  char quote_ = 0;
  char last_ = 0;
  // The "]" (or "-", "?") just before, which may begin a section's end.
  size_t closing_ = 0;
  // The run of adjacent sections being turned into text.
  bool text_before_run_ = false;
  bool run_has_text_ = false;
  Reference reference_ = Reference::kNone;
  uint32_t reference_value_ = 0;
  bool reference_digits_ = false;
  ReferenceFault first_fault_ = ReferenceFault::kNone;
};

}  // namespace primavera::document
