/*
 * Turns the bytes of an XML document into UTF-8, holding back its head until the declaration can
 * be read. Decide picks one mode from that head, and the bytes then pass uncopied, get a new
 * encoding name, or are decoded through a web table or iconv. Pieces go through Take in order and
 * Finish ends them, while Whole does both for a document in one block. Between pieces, held_
 * carries an unfinished character and lines_ the line ends seen so far, which a refusal needs to
 * name its line.
 */
#include "platform/xml_decoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "platform/web_encodings.h"
#include "platform/xml_guard.h"

namespace platform {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kDeclarationStart = "<?xml";

// A lone carriage return does not count as a line end here.
size_t LineEnds(std::string_view bytes) { return static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')); }

iconv_t Converter(void* handle) { return static_cast<iconv_t>(handle); }

}  // namespace

XmlToUtf8::XmlToUtf8() = default;

XmlToUtf8::~XmlToUtf8() {
  if (iconv_) iconv_close(Converter(iconv_));
}

bool XmlToUtf8::Decide(std::string_view head, bool ended) {
  if (!ended) {
    // A byte order mark or the start of a declaration still coming in.
    std::string_view rest = head;
    if (rest.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(rest)) return false;
    if (rest.starts_with(kByteOrderMark)) rest.remove_prefix(kByteOrderMark.size());
    // "<=" and not "<": after exactly "<?xml" one more byte is needed, since only a blank there
    // makes it a declaration. An empty head is a prefix too and waits.
    if (rest.size() <= kDeclarationStart.size() && kDeclarationStart.starts_with(rest)) return false;
  }
  // The answer for each early return of true below; the modes that change bytes are set only once
  // their decoder is known.
  mode_ = Mode::kPass;
  bool open = false;
  const std::string_view declaration = XmlDeclarationIn(head, open);
  // A declaration still open after kXmlHeadBytes is not waited for any longer: it then counts as
  // empty and names no encoding, so the document passes.
  if (open && !ended && head.size() < kXmlHeadBytes) {
    mode_ = Mode::kHead;
    return false;
  }
  const std::string_view name = DeclaredXmlEncoding(declaration);
  const std::string lower = EncodingNameKey(name);
  if (name.empty() || lower == "utf-8" || lower == "utf8") return true;
  // What the guard refuses, it refuses with its own reason.
  if (!XmlEncodingRefusal(head.substr(0, kXmlHeadBytes)).empty()) return true;
  const std::string_view web = WebEncodingOf(name);
  if (head.starts_with(kByteOrderMark) || web == "UTF-8") {
    mode_ = Mode::kRelabel;
  } else if ((web_ = WebDecoder::For(web))) {
    mode_ = Mode::kWeb;
  } else {
    const iconv_t cd = iconv_open("UTF-8", std::string(name).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return true;
    iconv_ = cd;
    mode_ = Mode::kIconv;
  }
  // The name is a view into the head, so the difference of the pointers is its offset. The name
  // itself is copied, since the head may be gone when a refusal shows it.
  name_at_ = static_cast<size_t>(name.data() - head.data());
  name_ = name;
  return true;
}

std::string_view XmlToUtf8::Take(std::string_view bytes, std::string& buffer) {
  switch (mode_) {
    case Mode::kPass: return bytes;
    case Mode::kRefused: return {};
    case Mode::kHead:
      // When the first piece already decides, it is used directly and never copied to head_. A
      // false answer leaves the mode at kHead, so the piece is gathered below.
      if (head_.empty() && Decide(bytes, false)) return passes() ? bytes : DecodeHead(bytes, false, buffer);
      head_.append(bytes);
      if (!Decide(head_, false)) return {};
      return Release(false, buffer);
    case Mode::kRelabel:
    case Mode::kWeb:
    case Mode::kIconv:
      buffer.clear();
      Decode(bytes, false, buffer);
      return buffer;
  }
  return {};
}

std::string_view XmlToUtf8::Finish(std::string& buffer) {
  switch (mode_) {
    case Mode::kHead:
      // With `ended` true Decide cannot ask for more bytes, so its answer needs no check.
      Decide(head_, true);
      return Release(true, buffer);
    case Mode::kRelabel:
    case Mode::kWeb:
    case Mode::kIconv:
      buffer.clear();
      Decode({}, true, buffer);
      return buffer;
    case Mode::kPass:
    case Mode::kRefused: return {};
  }
  return {};
}

std::string_view XmlToUtf8::Whole(std::string_view bytes, std::string& buffer) {
  // Works only on an object that has not decided yet; a second call gives nothing.
  if (mode_ != Mode::kHead) return {};
  Decide(bytes, true);
  if (passes()) return bytes;
  DecodeHead(bytes, true, buffer);
  return mode_ == Mode::kRefused ? std::string_view() : std::string_view(buffer);
}

std::string_view XmlToUtf8::Release(bool ended, std::string& buffer) {
  const std::string head = std::move(head_);
  head_ = std::string();
  if (!passes()) return DecodeHead(head, ended, buffer);
  // The head is a local here, so the returned view must point into the caller's buffer.
  buffer = head;
  return buffer;
}

std::string_view XmlToUtf8::DecodeHead(std::string_view head, bool ended, std::string& buffer) {
  // The declaration up to its encoding is ASCII, as the guard found.
  const size_t name_end = name_at_ + name_.size();
  // With <?xml version="1.0" encoding="Shift_JIS"?> the name starts at 30 and ends at 39: 30 bytes
  // are copied, "UTF-8" is written, and decoding starts at the closing quote.
  buffer.assign(head.substr(0, name_at_));
  buffer += "UTF-8";
  lines_ += LineEnds(head.substr(0, name_end));
  Decode(head.substr(name_end), ended, buffer);
  if (mode_ == Mode::kRelabel) mode_ = Mode::kPass;
  return buffer;
}

void XmlToUtf8::Decode(std::string_view bytes, bool ended, std::string& out) {
  if (mode_ == Mode::kRelabel) {
    out.append(bytes);
    return;
  }
  // A table that defines every byte refuses none: no line is needed.
  if (mode_ == Mode::kWeb && web_->DefinesEveryByte()) {
    size_t decoded = 0;
    web_->Decode(bytes, ended, out, decoded);
    return;
  }
  std::string joined;
  std::string_view in = bytes;
  if (!held_.empty()) {
    joined = std::move(held_);
    held_ = std::string();
    joined.append(bytes);
    in = joined;
  }
  size_t decoded = 0;
  const bool read = mode_ == Mode::kWeb ? web_->Decode(in, ended, out, decoded)
                                        : DecodeWithIconv(in, ended, out, decoded);
  // A byte the encoding does not define, or a character the file ends in.
  if (!read) {
    // Only the bytes before the refused one count towards its line.
    Refuse(in.substr(0, decoded));
    return;
  }
  // Held bytes are joined to the next piece and counted then, so a line end is never counted
  // twice.
  held_.assign(in.substr(decoded));
  lines_ += LineEnds(in.substr(0, decoded));
}

bool XmlToUtf8::DecodeWithIconv(std::string_view in, bool ended, std::string& out, size_t& decoded) {
  char* from = const_cast<char*>(in.data());
  size_t left = in.size();
  size_t written = out.size();
  bool read = true;
  while (left > 0) {
    // A byte makes at most three bytes of UTF-8, and four bytes at most four.
    out.resize(written + 3 * left + 4);
    char* to = out.data() + written;
    size_t room = out.size() - written;
    const size_t converted = iconv(Converter(iconv_), &from, &left, &to, &room);
    // Read at once, before another library call can change errno.
    const int error = errno;
    written = static_cast<size_t>(to - out.data());
    // A full output buffer is no failure: the loop goes round with fresh room for what is left.
    if (converted != static_cast<size_t>(-1) || error == E2BIG) continue;
    // EINVAL means the input stops inside a character, which is fine while more may come. Other
    // errors are bytes the encoding does not define.
    read = error == EINVAL && !ended;
    break;
  }
  // A converter that composes a letter with the marks after it holds the
  // last letter until the end.
  if (read && ended) {
    out.resize(written + 16);
    char* to = out.data() + written;
    size_t room = 16;
    iconv(Converter(iconv_), nullptr, nullptr, &to, &room);
    written = static_cast<size_t>(to - out.data());
  }
  out.resize(written);
  decoded = static_cast<size_t>(from - in.data());
  return read;
}

void XmlToUtf8::Refuse(std::string_view before) {
  lines_ += LineEnds(before);
  const std::string shown = ShownEncodingName(name_);
  const std::string_view pattern = kUndefinedByteReason;
  const size_t hole = pattern.find("%s");
  refusal_ = std::string(pattern.substr(0, hole)) + shown + std::string(pattern.substr(hole + 2)) + " (line " +
             std::to_string(lines_ + 1) + ")";
  mode_ = Mode::kRefused;
}

}  // namespace platform
