#pragma once
// What libxml2's reader is given of a P6 XML export: the file's bytes with
// each CDATA section inside the root written as the same characters in
// escaped text. The reader feeds its parser 512 bytes at a time, and inside
// a CDATA section every feed that holds a ">" makes the parser look for the
// section's end again from where the section's unread text begins, so one
// long section of markup costs the square of its length; as text the same
// characters cost one pass.
//
// The text an element reader takes (its first child node's) stays what it
// was: a run of adjacent sections made one CDATA node and makes one text
// node; where the run would join the text of an element's first child (the
// text just before it, or text just after a run that is itself the first
// child), an empty comment keeps the two nodes apart as they were; a run
// with no characters is passed on as it stands, so it still makes its
// empty node. Nodes after the first are read by no reader and are joined
// as they come. libxml2's limit on the length of a text counts the
// characters, which escaping does not change, and no line ends are added,
// so its messages name the same lines.
//
// A document is changed in every encoding in which a byte below 0x80 is
// always that ASCII character on its own (platform::KeepsAsciiBytes), where
// "]]>" is always a section's end; one in any other encoding passes as it
// stands. A document type declaration passes as it stands, and what follows
// it is changed as in any other document.
//
// On the way it notes the first character reference libxml2 will refuse,
// and why, so a refusal can name the fault: libxml2 says the same of "&#;"
// as of "&#0;". A reference of more than kMaxReferenceDigits digits, which
// libxml2 takes time in the square of its length to read, reaches libxml2
// as "&#;", refused where the reference stands, and nothing after it does.
//
// Most of an export holds nothing to change: Passing looks at a stretch
// for "<!", "<?" and "&#" and at its last tag, and the stretch passes as it
// stands, without a copy.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace primavera::document {

// The most digits a character reference may have.
inline constexpr size_t kMaxReferenceDigits = 32;

enum class ReferenceFault : uint8_t {
  kNone,
  kNoNumber,       // "&#;", "&#x;"
  kInvalidNumber,  // "&#-65;", "&#12a;", "&#x-1;", "&#65" not ended by ";"
  kTooLarge,       // past U+10FFFF
  kNotAllowed,     // a number XML allows no character for: "&#0;", "&#xFFFE;"
  kTooLong,        // more than kMaxReferenceDigits digits
};

class CdataAsText {
 public:
  // Appends to `out` what libxml2 is to read for the next `bytes` of the
  // document; a few bytes may be held back until the next call.
  void Take(std::string_view bytes, std::string& out);
  // The document has ended: appends what was held back.
  void Finish(std::string& out);

  // What Passing answers for bytes that are to go through Take.
  static constexpr size_t kConvert = static_cast<size_t>(-1);
  // The most bytes Passing gives back.
  static constexpr size_t kMostGivenBack = kMaxReferenceDigits + 3;
  // How many of the next `bytes` of the document, from the first, go to
  // libxml2 as they stand: all, or all but a last "<" or "&" that may begin
  // a section or a reference, or a reference they end inside, which are to
  // be given again ahead of the bytes after them; or kConvert, and the
  // bytes are to go through Take.
  size_t Passing(std::string_view bytes);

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
    kDeclaration,  // a document type, or another "<!"
    kCdata,        // inside a section being turned into text
    kAfterCdata,   // after one: does another section follow at once?
    kKeptCdata,    // a section before the root, passed as it stands
    kStopped,      // after a reference too long: nothing more is passed
  };
  // Where the content of the element being read stands: nothing yet, its
  // first child is text still going on, or its first child is over.
  enum class FirstChild : uint8_t { kNothing, kText, kOver };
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
  size_t TakeDeclaration(std::string_view data, size_t at);
  size_t TakeSection(std::string_view data, size_t at, std::string& out);
  size_t TakeUntilEnd(std::string_view data, size_t at, char last);
  bool EndRun(std::string_view data, size_t& at, bool ended, std::string& out);
  void AppendText(std::string_view text, std::string& out);
  // At a tag's ">".
  void EndTag();
  // A reference begins at data[at], an "&".
  void OpenReference(size_t at);
  // A byte in text or an attribute value while a reference may be open:
  // false when the reference ended before it (the byte is the caller's).
  bool Observe(char c);
  // The open reference has more digits than libxml2 is given.
  bool TooLong() const { return reference_ != Reference::kNone && reference_digits_ > kMaxReferenceDigits; }
  void Fault(ReferenceFault fault);
  // Passing's looks: the references of `bytes` noted, false when one is too
  // long; `unended` where one the bytes end inside begins. The state after
  // the last tag, false when it cannot be told from the bytes alone.
  bool NoteReferences(std::string_view bytes, size_t& unended);
  bool FollowLastTag(std::string_view bytes);

  std::string held_;
  // How much of the bytes being converted is in the output.
  size_t passed_ = 0;
  Mode mode_ = Mode::kHead;
  State state_ = State::kText;
  // Sections before the first start tag are libxml2's to refuse.
  bool root_started_ = false;
  FirstChild first_child_ = FirstChild::kOver;
  // In a tag: the open quote, and the last byte outside quotes.
  char quote_ = 0;
  char last_ = 0;
  // The "]" (or "-", "?") just before, which may begin a section's end.
  size_t closing_ = 0;
  // In a declaration: inside its "[...]", and there inside a comment or an
  // instruction; how much of "<!--" or "<?" has been seen.
  bool subset_ = false;
  State inner_ = State::kDeclaration;
  uint8_t opening_ = 0;
  // The run of adjacent sections being turned into text: text just before
  // it, or nothing, in the element's first child.
  bool text_before_run_ = false;
  bool run_first_ = false;
  bool run_has_text_ = false;
  Reference reference_ = Reference::kNone;
  // Where in the bytes being converted the open reference's "&" stands.
  size_t reference_at_ = 0;
  uint32_t reference_value_ = 0;
  size_t reference_digits_ = 0;
  ReferenceFault first_fault_ = ReferenceFault::kNone;
};

}  // namespace primavera::document
