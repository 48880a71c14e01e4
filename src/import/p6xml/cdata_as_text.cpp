#include "import/p6xml/cdata_as_text.h"

#include <algorithm>
#include <array>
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
// libxml2 stops adding digits there: any more is past the last character.
constexpr uint32_t kPastLastCharacter = 0x110000;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The bytes a start tag's scan stops at: its end and the quotes of values.
constexpr auto kEndsTagRun = [] {
  std::array<bool, 256> stops{};
  stops['>'] = stops['"'] = stops['\''] = true;
  return stops;
}();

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

// Encodings in which every byte below 0x80 is that character on its own.
bool IsAsciiSafe(std::string_view name) {
  std::string lower(name);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower == "utf-8" || lower == "utf8" || lower == "us-ascii" || lower == "ascii" || lower == "iso-8859-1";
}

// Whether `rest` is too short to tell from `word`, and still may be it.
bool MayBecome(std::string_view rest, std::string_view word) {
  return rest.size() < word.size() && word.starts_with(rest);
}

}  // namespace

void CdataAsText::Take(std::string_view bytes, std::string& out) {
  if (held_.empty()) {
    Convert(bytes, false, out);
    return;
  }
  std::string data = std::move(held_);
  held_.clear();
  data.append(bytes);
  Convert(data, false, out);
}

void CdataAsText::Finish(std::string& out) {
  const std::string data = std::move(held_);
  held_.clear();
  Convert(data, true, out);
  if (mode_ != Mode::kOn) return;
  if (state_ == State::kCdata && closing_ > 0) {
    // Cut off inside a section: libxml2 says so of the text as well.
    AppendText(std::string(closing_, ']'), out);
    closing_ = 0;
  }
  size_t at = 0;
  if (state_ == State::kAfterCdata) EndRun({}, at, true, out);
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
      if (!ended && head.size() < platform::kXmlHeadBytes) return false;
      mode_ = Mode::kOff;
      return true;
    }
    const std::string_view name = platform::DeclaredXmlEncoding(rest.substr(0, close));
    mode_ = name.empty() || IsAsciiSafe(name) ? Mode::kOn : Mode::kOff;
    return true;
  }
  // No declaration: UTF-8, unless the bytes are of UTF-16 or UTF-32 (which
  // the guard refuses).
  const auto first = rest.empty() ? 1 : static_cast<unsigned char>(rest.front());
  mode_ = first == 0 || first >= 0xFE ? Mode::kOff : Mode::kOn;
  return true;
}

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
        if (at < data.size() && !TakeMarkup(data, at, ended, out)) {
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
      case State::kKeptCdata:
        at = TakeUntilEnd(data, at, ']');
        break;
      case State::kCdata:
        at = TakeSection(data, at, out);
        break;
      case State::kAfterCdata:
        if (!EndRun(data, at, ended, out)) {
          held_.assign(data.substr(at));
          return;
        }
        break;
    }
  }
  Pass(data, data.size(), out);
}

void CdataAsText::Pass(std::string_view data, size_t upto, std::string& out) {
  if (upto > passed_) out.append(data.substr(passed_, upto - passed_));
  passed_ = upto;
}

size_t CdataAsText::TakeText(std::string_view data, size_t at) {
  const char* const begin = data.data();
  const auto* open = static_cast<const char*>(std::memchr(begin + at, '<', data.size() - at));
  const size_t stop = open ? static_cast<size_t>(open - begin) : data.size();
  size_t k = at;
  while (k < stop) {
    if (reference_ != Reference::kNone && Observe(data[k])) {
      ++k;
      continue;
    }
    const auto* ampersand = static_cast<const char*>(std::memchr(begin + k, '&', stop - k));
    if (!ampersand) {
      k = stop;
      break;
    }
    if (depth_ > 0) reference_ = Reference::kAmpersand;
    k = static_cast<size_t>(ampersand - begin) + 1;
  }

  // A reference open at the "<" ends there.
  if (open && reference_ != Reference::kNone) Observe('<');
  if (k > at && depth_ > 0) text_since_markup_ = true;
  return k;
}

bool CdataAsText::TakeMarkup(std::string_view data, size_t& at, bool ended, std::string& out) {
  const std::string_view rest = data.substr(at);
  if (!ended && (MayBecome(rest, kSectionStart) || MayBecome(rest, kCommentStart))) return false;
  const bool text_before = text_since_markup_;
  text_since_markup_ = false;
  closing_ = 0;
  if (rest.starts_with(kSectionStart)) {
    if (depth_ == 0) {
      // Outside the root libxml2 refuses it, and says so as of a section.
      at += kSectionStart.size();
      state_ = State::kKeptCdata;
      return true;
    }
    Pass(data, at, out);
    at += kSectionStart.size();
    passed_ = at;
    state_ = State::kCdata;
    text_before_run_ = text_before;
    run_has_text_ = false;
    return true;
  }
  const char next = rest.size() > 1 ? rest[1] : 0;
  std::string_view opening = rest.substr(0, 1);
  if (rest.starts_with(kCommentStart)) {
    opening = kCommentStart;
    state_ = State::kComment;
  } else if (next == '!') {
    // A document type declaration: what it may declare is left to libxml2.
    mode_ = Mode::kOff;
    return true;
  } else if (next == '?') {
    opening = rest.substr(0, 2);
    state_ = State::kInstruction;
  } else if (next == '/') {
    opening = rest.substr(0, 2);
    state_ = State::kEndTag;
  } else {
    state_ = State::kStartTag;
    quote_ = 0;
    last_ = 0;
  }
  at += opening.size();
  return true;
}

size_t CdataAsText::TakeTag(std::string_view data, size_t at) {
  size_t k = at;
  while (k < data.size()) {
    const char c = data[k];
    if (quote_) {
      if (reference_ == Reference::kNone || !Observe(c)) {
        if (c == quote_) {
          quote_ = 0;
          last_ = c;
        } else if (c == '&') {
          reference_ = Reference::kAmpersand;
        }
      }
      ++k;
      continue;
    }
    // Up to the next ">" or quote; what stands last before the ">" tells an
    // empty element.
    const size_t from = k;
    if (state_ == State::kEndTag) {
      const auto* close = static_cast<const char*>(std::memchr(data.data() + k, '>', data.size() - k));
      k = close ? static_cast<size_t>(close - data.data()) : data.size();
    } else {
      while (k < data.size() && !kEndsTagRun[static_cast<unsigned char>(data[k])]) ++k;
    }
    for (size_t b = k; b > from; --b)
      if (!IsBlank(data[b - 1])) {
        last_ = data[b - 1];
        break;
      }
    if (k == data.size()) break;
    if (data[k] != '>') {
      quote_ = data[k++];
      continue;
    }
    if (state_ == State::kStartTag && last_ != '/') ++depth_;
    if (state_ == State::kEndTag && depth_ > 0) --depth_;
    state_ = State::kText;
    ++k;
    break;
  }
  return k;
}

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
  passed_ = k;
  return k;
}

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
  if (!run_has_text_)
    out.append(kEmptySection);
  else if (!rest.empty() && rest.front() != '<')
    out.append(kSeparator);
  text_since_markup_ = false;
  state_ = State::kText;
  return true;
}

void CdataAsText::AppendText(std::string_view text, std::string& out) {
  if (text.empty()) return;
  if (!run_has_text_) {
    run_has_text_ = true;
    if (text_before_run_) out.append(kSeparator);
  }
  size_t plain = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    std::string_view escape;
    switch (text[k]) {
      case '<': escape = "&lt;"; break;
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
      reference_ = c == '#' ? Reference::kHash : Reference::kNone;
      return c == '#';
    case Reference::kHash:
      reference_value_ = 0;
      reference_digits_ = false;
      if (c == 'x') {
        reference_ = Reference::kHexadecimal;
        return true;
      }
      reference_ = Reference::kDecimal;
      return Observe(c);
    case Reference::kDecimal:
    case Reference::kHexadecimal: {
      const bool hexadecimal = reference_ == Reference::kHexadecimal;
      if (const int digit = DigitValue(c, hexadecimal); digit >= 0) {
        reference_value_ =
            std::min(reference_value_ * (hexadecimal ? 16 : 10) + static_cast<uint32_t>(digit), kPastLastCharacter);
        reference_digits_ = true;
        return true;
      }
      reference_ = Reference::kNone;
      if (c != ';')
        Fault(ReferenceFault::kInvalidNumber);
      else if (!reference_digits_)
        Fault(ReferenceFault::kNoNumber);
      else if (reference_value_ >= kPastLastCharacter)
        Fault(ReferenceFault::kTooLarge);
      else if (!IsXmlCharacter(reference_value_))
        Fault(ReferenceFault::kNotAllowed);
      return c == ';';
    }
  }
  return false;
}

void CdataAsText::Fault(ReferenceFault fault) {
  if (first_fault_ == ReferenceFault::kNone) first_fault_ = fault;
}

}  // namespace primavera::document
