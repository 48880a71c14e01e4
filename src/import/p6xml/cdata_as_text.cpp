/*
 * Rewrites a stream of XML bytes so that CDATA sections after the first start tag come out as
 * escaped text. Take and Finish put the bytes held back ahead of the new ones and hand them to
 * Convert, which steps a state machine kept in members, so a feed may break off anywhere.
 * Stretches that do not change are copied late, from passed_ on, once something has to be written
 * differently or the bytes end. Passing is a cheaper way round Convert for plain stretches; it
 * moves the same members on, so both must see the document's bytes in order, with Finish last.
 */
#include "import/p6xml/cdata_as_text.h"

#include <algorithm>
#include <cstring>

#include "platform/xml_guard.h"

namespace primavera::document {

namespace {

constexpr std::string_view kSectionStart = "<![CDATA[";
constexpr std::string_view kEmptySection = "<![CDATA[]]>";
constexpr std::string_view kCommentStart = "<!--";
// Keeps apart a text node and the text of a section next to it, as the
// section's own node did.
constexpr std::string_view kSeparator = "<!---->";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Stands for a reference too long: libxml2 refuses it where it stands.
constexpr std::string_view kRefusedReference = "&#;";
// libxml2 stops adding digits there: any more is past the last character.
constexpr uint32_t kPastLastCharacter = 0x110000;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Gives -1 for a byte that is no digit in the base, which Observe takes as the end of the number:
// "a" goes on a hexadecimal reference but ends a decimal one.
int DigitValue(char c, bool hexadecimal) {
  if (c >= '0' && c <= '9') return c - '0';
  if (!hexadecimal) return -1;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsXmlCharacter(uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// Whether `rest` is too short to tell from `word`, and still may be it.
bool MayBecome(std::string_view rest, std::string_view word) {
  // An empty `rest` may still become any word, and one as long as `word` is no longer undecided:
  // the 8 bytes "<![CDATA" wait for more, the full 9 are left to starts_with.
  return rest.size() < word.size() && word.starts_with(rest);
}

// Whether `second` stands right after `first` somewhere in `bytes`.
bool HoldsPair(std::string_view bytes, char first, char second) {
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  for (const char* p = begin; p < end;) {
    const auto* at = static_cast<const char*>(std::memchr(p, second, static_cast<size_t>(end - p)));
    if (!at) return false;
    // The byte before is looked at only past the first one, so a pair split between two stretches
    // is not found here; Passing keeps a last "<" out of its stretch for that reason.
    if (at > begin && at[-1] == first) return true;
    p = at + 1;
  }
  return false;
}

}  // namespace

void CdataAsText::Take(std::string_view bytes, std::string& out) {
  if (held_.empty()) {
    Convert(bytes, false, out);
    return;
  }
  // Convert may assign a piece of the view it reads to held_, so the held bytes move to a string
  // of their own first. Joining them to the new bytes lets every look-ahead work on one unbroken
  // view.
  std::string data = std::move(held_);
  held_.clear();
  data.append(bytes);
  Convert(data, false, out);
}

void CdataAsText::Finish(std::string& out) {
  const std::string data = std::move(held_);
  held_.clear();
  // With `ended` true no step asks for more bytes, so nothing goes back into held_. An empty
  // document gets its mode decided here too.
  Convert(data, true, out);
  if (mode_ != Mode::kOn) return;
  if (state_ == State::kCdata && closing_ > 0) {
    // Cut off inside a section: libxml2 says so of the text as well.
    AppendText(std::string(closing_, ']'), out);
    closing_ = 0;
  }
  size_t at = 0;
  // A section whose "]]>" was the very last byte leaves Convert's loop before EndRun could run.
  // Without this call a run of no characters there would vanish instead of being written as an
  // empty section.
  if (state_ == State::kAfterCdata) EndRun({}, at, true, out);
}

size_t CdataAsText::Passing(std::string_view bytes) {
  if (mode_ == Mode::kOff) return bytes.size();
  // Held bytes have to go out ahead of these, and the mode and the start of the root are settled
  // only on the way through Convert, so until then Take must read the bytes.
  if (mode_ != Mode::kOn || !held_.empty() || !root_started_ || reference_ != Reference::kNone) return kConvert;
  if (state_ != State::kText && state_ != State::kStartTag && state_ != State::kEndTag) return kConvert;
  size_t n = bytes.size();
  // 512 bytes ending in "<" answer 511 at most. A lone "<" leaves n at 0 and goes to Take, which
  // can hold it back.
  if (n > 0 && (bytes[n - 1] == '<' || bytes[n - 1] == '&')) --n;
  const std::string_view passing = bytes.substr(0, n);
  // Comments, instructions, sections and declarations are Take's to read.
  if (n == 0 || HoldsPair(passing, '<', '!') || HoldsPair(passing, '<', '?')) return kConvert;
  // Take will read refused bytes again from the first and note their faults itself, so a fault
  // found in this attempt is put back.
  const ReferenceFault fault = first_fault_;
  size_t unended = n;
  // FollowLastTag comes last because it writes the tag state, and it refuses before writing any of
  // it. Otherwise Take would start on these bytes in the state that holds after them.
  if (!NoteReferences(passing, unended) || unended == 0 || !FollowLastTag(passing.substr(0, unended))) {
    first_fault_ = fault;
    return kConvert;
  }
  return unended;
}

bool CdataAsText::NoteReferences(std::string_view bytes, size_t& unended) {
  // Outside comments and the like every "&#" begins a reference, in text or
  // in a quoted value.
  const char* const begin = bytes.data();
  const size_t n = bytes.size();
  size_t k = 0;
  while (const auto* hash = static_cast<const char*>(std::memchr(begin + k, '#', n - k))) {
    k = static_cast<size_t>(hash - begin);
    if (k == 0 || begin[k - 1] != '&') {
      ++k;
      continue;
    }
    reference_ = Reference::kAmpersand;
    // Observe starts on the "#" itself, as the "&" is already accounted for. A byte that breaks
    // the number off is not stepped over, so the search for the next "#" begins with it; a ";" is
    // consumed.
    while (k < n && Observe(begin[k]) && !TooLong()) {
      ++k;
      if (reference_ == Reference::kNone) break;
    }
    if (TooLong()) {
      // Take keeps it from libxml2.
      reference_ = Reference::kNone;
      return false;
    }
    if (reference_ != Reference::kNone) {
      // It goes on in the bytes to come, and is looked at with them.
      reference_ = Reference::kNone;
      // The position of the "&": in "ab&#6" the "#" is at 3, so unended is 2, "ab" passes, and
      // "&#6" is to be given again with what follows.
      unended = static_cast<size_t>(hash - begin) - 1;
      return true;
    }
  }
  return true;
}

bool CdataAsText::FollowLastTag(std::string_view bytes) {
  const size_t n = bytes.size();
  const void* found = ::memrchr(bytes.data(), '<', n);
  if (!found) {
    // Without a "<" the bytes may lie within a tag, where the quote and the last byte would have
    // to be followed one by one; only running text can be judged here.
    if (state_ != State::kText) return false;
    if (first_child_ == FirstChild::kNothing) first_child_ = FirstChild::kText;
    return true;
  }
  // Outside comments and the like every "<" opens a tag, and the tags before
  // the last one ended before it.
  const size_t at = static_cast<size_t>(static_cast<const char*>(found) - bytes.data());
  if (at + 1 >= n) return false;
  const bool end_tag = bytes[at + 1] == '/';
  size_t k = at + 1;
  char quote = 0;
  char last = 0;
  if (end_tag) {
    const void* close = std::memchr(bytes.data() + k, '>', n - k);
    k = close ? static_cast<size_t>(static_cast<const char*>(close) - bytes.data()) : n;
  } else {
    // Keeps quote and last as TakeTag does, so that Take can go on inside a tag this stretch
    // leaves open: a ">" between quotes does not end the tag.
    for (; k < n; ++k) {
      const char c = bytes[k];
      if (quote) {
        if (c == quote) {
          quote = 0;
          last = c;
        }
        continue;
      }
      if (c == '>') break;
      if (c == '"' || c == '\'') quote = c;
      last = c;
    }
  }
  state_ = end_tag ? State::kEndTag : State::kStartTag;
  quote_ = quote;
  last_ = last;
  first_child_ = FirstChild::kOver;
  if (k == n) return true;
  // EndTag reads state_ and last_, so both are set above before it is called.
  EndTag();
  // Whatever follows the last tag is text. For "<b>x" EndTag leaves kNothing and the "x" makes it
  // kText; for "</b>x" it stays kOver, as that text is no first child.
  if (k + 1 < n && first_child_ == FirstChild::kNothing) first_child_ = FirstChild::kText;
  return true;
}

bool CdataAsText::DecideMode(std::string_view head, bool ended) {
  std::string_view rest = head;
  if (rest.starts_with(kByteOrderMark))
    rest.remove_prefix(kByteOrderMark.size());
  else if (!ended && MayBecome(rest, kByteOrderMark))
    return false;
  if (!ended && MayBecome(rest, "<?xml ")) return false;
  if (rest.size() >= 6 && rest.starts_with("<?xml") && IsBlank(rest[5])) {
    const size_t close = rest.find("?>");
    if (close == std::string_view::npos) {
      // Waits for the "?>" until the head reaches kXmlHeadBytes; a declaration still open by then,
      // or at the end of the document, turns conversion off.
      if (!ended && head.size() < platform::kXmlHeadBytes) return false;
      mode_ = Mode::kOff;
      return true;
    }
    const std::string_view name = platform::DeclaredXmlEncoding(rest.substr(0, close));
    mode_ = name.empty() || platform::KeepsAsciiBytes(name) ? Mode::kOn : Mode::kOff;
    return true;
  }
  // No declaration: UTF-8, unless the bytes are of UTF-16 or UTF-32 (which
  // the guard refuses).
  const auto first = rest.empty() ? 1 : static_cast<unsigned char>(rest.front());
  mode_ = first == 0 || first >= 0xFE ? Mode::kOff : Mode::kOn;
  return true;
}

// Each step returns the index where the next one starts, while passed_ trails behind at the first
// byte not yet dealt with. The state outlives the call, but indexes such as passed_ and
// reference_at_ hold for this `data` alone, which is why an undecided tail is held as bytes and
// not as a position.
void CdataAsText::Convert(std::string_view data, bool ended, std::string& out) {
  if (mode_ == Mode::kHead && !DecideMode(data, ended)) {
    held_.assign(data);
    return;
  }
  // What passes as it stands is copied in one go up to where the output
  // differs (a section) or the bytes end.
  passed_ = 0;
  size_t at = 0;
  while (at < data.size() && mode_ == Mode::kOn) {
    switch (state_) {
      case State::kText:
        at = TakeText(data, at);
        // TooLong is asked before TakeMarkup, so a reference that has to be refused reaches the
        // check below the switch before any markup is read.
        if (at < data.size() && !TooLong() && !TakeMarkup(data, at, ended, out)) {
          Pass(data, at, out);
          held_.assign(data.substr(at));
          return;
        }
        break;
      case State::kStartTag:
      case State::kEndTag:
        at = TakeTag(data, at);
        break;
      case State::kComment:
        at = TakeUntilEnd(data, at, '-');
        break;
      case State::kInstruction:
        at = TakeUntilEnd(data, at, '?');
        break;
      case State::kDeclaration:
        at = TakeDeclaration(data, at);
        break;
      case State::kKeptCdata:
        at = TakeUntilEnd(data, at, ']');
        break;
      case State::kCdata:
        at = TakeSection(data, at, out);
        break;
      case State::kAfterCdata:
        if (!EndRun(data, at, ended, out)) {
          // No Pass is needed first: passed_ already equals `at`, either set just after the "]]>"
          // by TakeSection or 0 at the start of a new call.
          held_.assign(data.substr(at));
          return;
        }
        break;
      case State::kStopped:
        return;
    }
    if (TooLong()) {
      // Everything before the "&" goes out first, then the replacement, so "a" with an overlong
      // reference after it becomes "a&#;". The reference's own bytes are never copied.
      Pass(data, reference_at_, out);
      out.append(kRefusedReference);
      Fault(ReferenceFault::kTooLong);
      reference_ = Reference::kNone;
      state_ = State::kStopped;
      return;
    }
  }
  if (reference_ != Reference::kNone && !ended && mode_ == Mode::kOn) {
    // A reference going on in the bytes to come is read again with them,
    // so one too long can still be kept from libxml2.
    Pass(data, reference_at_, out);
    // For "x&#6" followed by "5;", "x" goes out now and the next call reads "&#65;" whole. State
    // and open quote stay as they are, since the "&" is read again in the same text or value; the
    // reference is closed because rereading opens it anew.
    held_.assign(data.substr(reference_at_));
    reference_ = Reference::kNone;
    return;
  }
  Pass(data, data.size(), out);
}

void CdataAsText::Pass(std::string_view data, size_t upto, std::string& out) {
  if (upto > passed_) out.append(data.substr(passed_, upto - passed_));
  passed_ = upto;
}

void CdataAsText::OpenReference(size_t at) {
  reference_ = Reference::kAmpersand;
  reference_at_ = at;
}

size_t CdataAsText::TakeText(std::string_view data, size_t at) {
  const char* const begin = data.data();
  const auto* open = static_cast<const char*>(std::memchr(begin + at, '<', data.size() - at));
  const size_t stop = open ? static_cast<size_t>(open - begin) : data.size();
  size_t k = at;
  while (k < stop) {
    // When Observe declines a byte, the search for "&" starts at that same byte: in "&&#65;" the
    // second "&" ends the first reference and opens its own.
    if (reference_ != Reference::kNone && Observe(data[k])) {
      if (TooLong()) return k;
      ++k;
      continue;
    }
    const auto* ampersand = static_cast<const char*>(std::memchr(begin + k, '&', stop - k));
    if (!ampersand) {
      k = stop;
      break;
    }
    k = static_cast<size_t>(ampersand - begin);
    // Before the root libxml2 reads no references.
    if (root_started_) OpenReference(k);
    ++k;
  }

  // A reference open at the "<" ends there.
  if (open && reference_ != Reference::kNone) Observe('<');
  // Text of no bytes makes no node, so a tag directly followed by a "<" leaves the element's first
  // child still to come.
  if (k > at && first_child_ == FirstChild::kNothing) first_child_ = FirstChild::kText;
  return k;
}

bool CdataAsText::TakeMarkup(std::string_view data, size_t& at, bool ended, std::string& out) {
  const std::string_view rest = data.substr(at);
  // A "<", "<!" or "<![CD" at the end of the bytes could still turn into either opening, so the
  // caller holds it back; "<!D" fits neither and is judged at once.
  if (!ended && (MayBecome(rest, kSectionStart) || MayBecome(rest, kCommentStart))) return false;
  closing_ = 0;
  if (rest.starts_with(kSectionStart)) {
    if (!root_started_) {
      // Before the root libxml2 refuses it, and says so as of a section.
      at += kSectionStart.size();
      state_ = State::kKeptCdata;
      return true;
    }
    Pass(data, at, out);
    at += kSectionStart.size();
    // Moving passed_ beyond the opening drops those nine bytes from the output, after Pass has
    // written what stood before them.
    passed_ = at;
    state_ = State::kCdata;
    // Both flags must be taken before first_child_ is set to kOver. They hold for the whole run: a
    // section following directly is taken up by EndRun and does not come through here.
    run_first_ = first_child_ == FirstChild::kNothing;
    text_before_run_ = first_child_ == FirstChild::kText;
    run_has_text_ = false;
    first_child_ = FirstChild::kOver;
    return true;
  }
  first_child_ = FirstChild::kOver;
  const char next = rest.size() > 1 ? rest[1] : 0;
  if (rest.starts_with(kCommentStart)) {
    // The opening's own dashes are skipped and not counted in closing_, so "<!-->" leaves the
    // comment open.
    at += kCommentStart.size();
    state_ = State::kComment;
  } else if (next == '!') {
    // A document type declaration, passed as it stands.
    at += 2;
    state_ = State::kDeclaration;
    quote_ = 0;
    subset_ = false;
    inner_ = State::kDeclaration;
    opening_ = 0;
  } else if (next == '?') {
    at += 2;
    state_ = State::kInstruction;
  } else if (next == '/') {
    at += 2;
    state_ = State::kEndTag;
  } else {
    at += 1;
    state_ = State::kStartTag;
    quote_ = 0;
    last_ = 0;
    // From here on sections are converted and references in text are followed.
    root_started_ = true;
  }
  return true;
}

size_t CdataAsText::TakeTag(std::string_view data, size_t at) {
  if (state_ == State::kEndTag) {
    const auto* close = static_cast<const char*>(std::memchr(data.data() + at, '>', data.size() - at));
    if (!close) return data.size();
    EndTag();
    return static_cast<size_t>(close - data.data()) + 1;
  }
  for (size_t k = at; k < data.size(); ++k) {
    const char c = data[k];
    if (quote_) {
      // A byte that ends a reference without belonging to it is judged below as usual: it may be
      // the closing quote, as in "&#65" right before the quote, or another "&".
      if (reference_ != Reference::kNone && Observe(c)) {
        if (TooLong()) return k;
        continue;
      }
      if (c == quote_) {
        quote_ = 0;
        last_ = c;
      } else if (c == '&') {
        OpenReference(k);
      }
      continue;
    }
    if (c == '>') {
      EndTag();
      return k + 1;
    }
    if (c == '"' || c == '\'') quote_ = c;
    last_ = c;
  }
  return data.size();
}

void CdataAsText::EndTag() {
  // What stands last before the ">" tells an empty element.
  first_child_ = state_ == State::kStartTag && last_ != '/' ? FirstChild::kNothing : FirstChild::kOver;
  state_ = State::kText;
}

// Ends at the first ">" outside brackets, literals, comments and instructions. In <!DOCTYPE a
// [<!ENTITY b "]>">]> the quoted "]>" is skipped, the next ">" is still within the brackets, and
// only the last one ends it.
size_t CdataAsText::TakeDeclaration(std::string_view data, size_t at) {
  // Quoted literals, and inside the brackets comments and instructions, may
  // hold any "]" or ">".
  static constexpr std::string_view kCommentOpening = "<!--";
  for (size_t k = at; k < data.size(); ++k) {
    const char c = data[k];
    if (inner_ != State::kDeclaration) {
      const char last = inner_ == State::kComment ? '-' : '?';
      if (c == '>' && closing_ >= (last == '?' ? 1u : 2u)) inner_ = State::kDeclaration;
      closing_ = c == last ? closing_ + 1 : 0;
      continue;
    }
    if (quote_) {
      if (c == quote_) quote_ = 0;
      continue;
    }
    // opening_ is the number of bytes of "<!--" matched so far. In "<!ELEMENT" the "E" fails at 2
    // and is then judged below like any other byte, so in "<<!--" the second "<" starts a new
    // match.
    if (opening_ > 0) {
      if (opening_ == 1 && c == '?') {
        inner_ = State::kInstruction;
      } else if (c == kCommentOpening[opening_]) {
        if (++opening_ < kCommentOpening.size()) continue;
        inner_ = State::kComment;
      }
      const bool opened = inner_ != State::kDeclaration;
      opening_ = 0;
      closing_ = 0;
      if (opened) continue;
    }
    if (c == '"' || c == '\'') {
      quote_ = c;
    } else if (subset_) {
      if (c == '<') opening_ = 1;
      if (c == ']') subset_ = false;
    } else if (c == '[') {
      subset_ = true;
    } else if (c == '>') {
      state_ = State::kText;
      return k + 1;
    }
  }
  return data.size();
}

// closing_ is kept between calls, so a "--" ending one feed and a ">" starting the next still end
// the comment. More than needed is fine too: "]]]>" ends a section with a count of 3.
size_t CdataAsText::TakeUntilEnd(std::string_view data, size_t at, char last) {
  // "-->", "?>" and "]]>": the ">" after two, one and two of `last`.
  const size_t needed = last == '?' ? 1 : 2;
  size_t k = at;
  for (; k < data.size(); ++k) {
    const char c = data[k];
    if (c == last) {
      ++closing_;
    } else if (c == '>' && closing_ >= needed) {
      closing_ = 0;
      state_ = State::kText;
      ++k;
      break;
    } else {
      closing_ = 0;
    }
  }
  return k;
}

// Brackets are only counted until the byte after them shows whether they are text. "a]]b" writes
// "a", then "]]", then "b"; in "a]]]>" the count is 3, two belong to the end and one "]" is
// written.
size_t CdataAsText::TakeSection(std::string_view data, size_t at, std::string& out) {
  size_t k = at;
  while (k < data.size()) {
    const char c = data[k];
    if (c == ']') {
      ++closing_;
      ++k;
      continue;
    }
    if (c == '>' && closing_ >= 2) {
      if (closing_ > 2) AppendText(std::string(closing_ - 2, ']'), out);
      closing_ = 0;
      state_ = State::kAfterCdata;
      passed_ = k + 1;
      return k + 1;
    }
    if (closing_ > 0) {
      AppendText(std::string(closing_, ']'), out);
      closing_ = 0;
    }
    const size_t begin = k;
    while (k < data.size() && data[k] != ']') ++k;
    AppendText(data.substr(begin, k - begin), out);
  }
  // All the bytes read are by now written or counted in closing_, so the Pass at the end of
  // Convert must not copy them again.
  passed_ = k;
  return k;
}

// Decides what follows a "]]>": another section goes on the same run, anything else closes it.
// "<a><![CDATA[x]]>y</a>" becomes "<a>x<!---->y</a>", while with "</a>" right after the section no
// separator is needed.
bool CdataAsText::EndRun(std::string_view data, size_t& at, bool ended, std::string& out) {
  const std::string_view rest = data.substr(at);
  if (!ended && MayBecome(rest, kSectionStart)) return false;
  if (rest.starts_with(kSectionStart)) {
    // Adjacent sections made one node.
    at += kSectionStart.size();
    passed_ = at;
    state_ = State::kCdata;
    return true;
  }
  // Text after a run that was the first child would join it.
  if (!run_has_text_)
    out.append(kEmptySection);
  else if (run_first_ && !rest.empty() && rest.front() != '<')
    out.append(kSeparator);
  state_ = State::kText;
  return true;
}

void CdataAsText::AppendText(std::string_view text, std::string& out) {
  // Returns before run_has_text_ is set, so that text of no characters does not hide an empty run
  // from EndRun.
  if (text.empty()) return;
  if (!run_has_text_) {
    run_has_text_ = true;
    // The text before is the first child, and would take the run in.
    if (text_before_run_) out.append(kSeparator);
  }
  // The start of the stretch not yet copied: "a<b" appends "a", then "&lt;", and the "b" after the
  // loop.
  size_t plain = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    std::string_view escape;
    switch (text[k]) {
      case '<': escape = "&lt;"; break;
      // Adjacent sections can put "]]" and ">" side by side, and XML allows no "]]>" in text;
      // escaped, it reaches the parser as "]]&gt;".
      case '>': escape = "&gt;"; break;
      case '&': escape = "&amp;"; break;
      // A section keeps a carriage return that text would make a line end.
      case '\r': escape = "&#13;"; break;
      default: continue;
    }
    out.append(text.substr(plain, k - plain));
    out.append(escape);
    plain = k + 1;
  }
  out.append(text.substr(plain));
}

bool CdataAsText::Observe(char c) {
  switch (reference_) {
    case Reference::kNone:
      return false;
    case Reference::kAmpersand:
      // A named reference such as "&amp;" ends here at its "a": only numbers are judged.
      reference_ = c == '#' ? Reference::kHash : Reference::kNone;
      return c == '#';
    case Reference::kHash:
      reference_value_ = 0;
      reference_digits_ = 0;
      if (c == 'x') {
        reference_ = Reference::kHexadecimal;
        return true;
      }
      reference_ = Reference::kDecimal;
      // The byte after "&#" is already the first digit, or what stands in its place, so it is
      // looked at again as decimal: "&#;" arrives with no digits and is noted as kNoNumber.
      return Observe(c);
    case Reference::kDecimal:
    case Reference::kHexadecimal: {
      const bool hexadecimal = reference_ == Reference::kHexadecimal;
      if (const int digit = DigitValue(c, hexadecimal); digit >= 0) {
        // Capping at each digit keeps the sum within 32 bits: at most 0x110000 * 16 + 15. A capped
        // value stays at the cap through any further digits, so it is still seen as too large.
        reference_value_ =
            std::min(reference_value_ * (hexadecimal ? 16 : 10) + static_cast<uint32_t>(digit), kPastLastCharacter);
        ++reference_digits_;
        return true;
      }
      reference_ = Reference::kNone;
      if (c != ';')
        Fault(ReferenceFault::kInvalidNumber);
      else if (reference_digits_ == 0)
        Fault(ReferenceFault::kNoNumber);
      else if (reference_value_ >= kPastLastCharacter)
        Fault(ReferenceFault::kTooLarge);
      else if (!IsXmlCharacter(reference_value_))
        Fault(ReferenceFault::kNotAllowed);
      // The ";" is part of the reference and used up; any other byte goes back to the caller, as
      // the "a" of "&#12a;" does after kInvalidNumber is noted.
      return c == ';';
    }
  }
  return false;
}

void CdataAsText::Fault(ReferenceFault fault) {
  if (first_fault_ == ReferenceFault::kNone) first_fault_ = fault;
}

}  // namespace primavera::document
