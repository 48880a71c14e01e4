/*
 * Checks XML bytes before a parser reads them: their encoding, entity declarations and the number
 * of attributes in a tag. The encoding check looks at the first bytes, then takes the declared
 * name and, when no table knows it, tries it on iconv byte by byte. XmlAttributeGuard is a state
 * machine over pieces of a document, with all its state in the object, so a piece may end
 * anywhere, even inside a quote or a comment's end. Its Take also gathers the head for the
 * encoding check, and needs an empty piece at the end so that a short document is judged as well.
 * XmlRefusal runs the checks over a whole document in one call.
 */
#include "platform/xml_guard.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "platform/web_encodings.h"

namespace platform {

namespace {

// Characters a start tag's name may begin with ('<' then one of these).
bool StartsName(char c) {
  // Plain char may be signed, which would make bytes from 0x80 negative. All of those count as
  // name characters, so a name that starts outside ASCII still opens a tag.
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' || u >= 0x80;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The bytes a start tag's count stops at: its end, quotes and "=".
constexpr auto kTagStops = [] {
  std::array<bool, 256> stops{};
  stops['>'] = stops['"'] = stops['\''] = stops['='] = true;
  return stops;
}();

bool StartsWithBytes(std::string_view text, std::initializer_list<unsigned char> bytes) {
  if (text.size() < bytes.size()) return false;
  size_t k = 0;
  for (const unsigned char b : bytes)
    if (static_cast<unsigned char>(text[k++]) != b) return false;
  return true;
}

enum class Decoding { kAsAscii, kOtherwise, kUnknown };

// How iconv decodes ASCII bytes in the named encoding: as ASCII when each
// byte on its own gives one character, and every printable one its own (but
// for the backslash and the tilde, which some Japanese and Korean code pages
// give a currency sign or an overline). An encoding with shift states or
// escapes (UTF-7, ISO-2022, HZ) leaves a lone byte undecoded and fails.
Decoding DecodingOf(const std::string& name) {
  static constexpr std::string_view kAscii[] = {"utf-8", "utf8", "us-ascii", "ascii", "iso-8859-1"};
  const std::string lower = EncodingNameKey(name);
  for (const std::string_view known : kAscii)
    if (lower == known) return Decoding::kAsAscii;
  // A name the web's table lists is decoded by its rules, not iconv's.
  if (const std::string_view web = WebEncodingOf(name); !web.empty())
    return WebEncodingKeepsAscii(web) ? Decoding::kAsAscii : Decoding::kOtherwise;
  // UTF-32LE writes each character as four bytes and adds no byte order mark, so the size of the
  // output tells how many characters came out.
  const iconv_t cd = iconv_open("UTF-32LE", name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return Decoding::kUnknown;
  Decoding answer = Decoding::kAsAscii;
  for (int b = 1; b < 0x80 && answer == Decoding::kAsAscii; ++b) {
    // Resets the converter, so that a shift state left by one byte cannot change how the next is
    // read.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in = static_cast<char>(b);
    char* in_at = &in;
    size_t in_left = 1;
    unsigned char out[16];
    char* out_at = reinterpret_cast<char*>(out);
    size_t out_left = sizeof out;
    const size_t read = iconv(cd, &in_at, &in_left, &out_at, &out_left);
    // Brings out a character the converter still holds back; it is written after the first output
    // and so counts in `produced`.
    const size_t flushed = iconv(cd, nullptr, nullptr, &out_at, &out_left);
    const size_t produced = sizeof out - out_left;
    // The bytes 41 00 00 00 give 0x41, the "A" that the input byte 0x41 must give.
    const uint32_t character = produced >= 4 ? out[0] | out[1] << 8 | out[2] << 16 | uint32_t{out[3]} << 24 : 0;
    // Other control characters, the backslash and the tilde need only give one character,
    // whichever it is.
    const bool printable = (b >= 0x20 && b < 0x7F && b != '\\' && b != '~') || b == '\t' || b == '\n' || b == '\r';
    if (read == static_cast<size_t>(-1) || flushed == static_cast<size_t>(-1) || in_left != 0 || produced != 4 ||
        (printable && character != static_cast<uint32_t>(b)))
      answer = Decoding::kOtherwise;
  }
  iconv_close(cd);
  return answer;
}

// The value of the declaration's encoding pseudo-attribute, or empty.
std::string_view DeclaredEncoding(std::string_view declaration) {
  for (size_t at = declaration.find("encoding"); at != std::string_view::npos;
       at = declaration.find("encoding", at + 1)) {
    // The word must follow a blank, so the end of a longer name such as "xencoding" is passed over
    // and the search goes on.
    if (at == 0 || !IsBlank(declaration[at - 1])) continue;
    size_t k = at + 8;
    while (k < declaration.size() && IsBlank(declaration[k])) ++k;
    if (k >= declaration.size() || declaration[k] != '=') continue;
    ++k;
    while (k < declaration.size() && IsBlank(declaration[k])) ++k;
    if (k >= declaration.size() || (declaration[k] != '"' && declaration[k] != '\'')) continue;
    const size_t end = declaration.find(declaration[k], k + 1);
    if (end == std::string_view::npos) return {};
    // A view into the declaration, not a copy: XmlToUtf8 works out the name's place in the head
    // from its address.
    return declaration.substr(k + 1, end - k - 1);
  }
  return {};
}

std::string SavedAs(const char* encoding) {
  return std::string("the file is saved as ") + encoding + " text, an encoding files of this kind never use";
}

}  // namespace

std::string_view DeclaredXmlEncoding(std::string_view declaration) { return DeclaredEncoding(declaration); }

std::string EncodingNameKey(std::string_view name) {
  std::string key(name);
  // Changes ASCII letters only and does not ask the locale, so a name gives the same key
  // everywhere.
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

std::string ShownEncodingName(std::string_view name) {
  std::string shown;
  // At most 40 bytes, with each byte outside printable ASCII shown as "?", so that a name from the
  // file cannot break or flood the message.
  for (const char c : name.substr(0, 40)) shown += c >= 0x20 && c < 0x7F ? c : '?';
  return shown;
}

std::string_view XmlDeclarationIn(std::string_view head, bool& open) {
  open = false;
  std::string_view rest = head;
  if (StartsWithBytes(rest, {0xEF, 0xBB, 0xBF})) rest.remove_prefix(3);
  // The blank after "<?xml" keeps out other instructions such as "<?xml-stylesheet".
  if (rest.size() < 6 || !rest.starts_with("<?xml") || !IsBlank(rest[5])) return {};
  const size_t close = rest.find("?>");
  open = close == std::string_view::npos;
  // The text up to, but without, "?>". An empty result has two meanings, which `open` tells apart:
  // no declaration, or one whose end is not in the head.
  return open ? std::string_view() : rest.substr(0, close);
}

bool KeepsAsciiBytes(std::string_view encoding) {
  static constexpr std::string_view kKnown[] = {"utf-8", "utf8", "us-ascii", "ascii", "iso-8859-1"};
  const std::string lower = EncodingNameKey(encoding);
  for (const std::string_view known : kKnown)
    if (lower == known) return true;
  // iconv reads an empty name as the locale's encoding.
  const std::string name(encoding);
  if (name.empty() || DecodingOf(name) != Decoding::kAsAscii) return false;
  const iconv_t cd = iconv_open("UTF-32LE", name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // A byte from 0x80 that begins a longer character must not take an ASCII
  // byte after it.
  const auto decodes = [&](std::string_view bytes, size_t& left, int& error) {
    // Each trial starts from the converter's first state. The bytes are copied into a writable
    // array of two, so callers pass one or two.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[2];
    std::memcpy(in, bytes.data(), bytes.size());
    char* in_at = in;
    left = bytes.size();
    char out[32];
    char* out_at = out;
    size_t out_left = sizeof out;
    error = iconv(cd, &in_at, &left, &out_at, &out_left) == static_cast<size_t>(-1) ? errno : 0;
  };
  bool keeps = true;
  for (int b = 0x80; b < 0x100 && keeps; ++b) {
    const char lead = static_cast<char>(b);
    size_t left = 0;
    int error = 0;
    decodes(std::string_view(&lead, 1), left, error);
    // Only a byte that iconv reports as the start of a longer character can swallow the one after
    // it; the others need no second trial.
    if (error != EINVAL) continue;
    for (int t = 0; t < 0x80 && keeps; ++t) {
      const char pair[2] = {lead, static_cast<char>(t)};
      decodes(std::string_view(pair, 2), left, error);
      // The pair must be refused with neither byte taken. Where 0x81 0x5C is one character, iconv
      // reads both and `error` is 0, so the encoding does not keep ASCII bytes.
      keeps = error == EILSEQ && left == 2;
    }
  }
  iconv_close(cd);
  return keeps;
}

std::string XmlEncodingRefusal(std::string_view head) {
  // UTF-32 goes before UTF-16, because its patterns begin with those of UTF-16: FF FE 00 00 also
  // starts with FF FE, and "<" with three zeros also starts with "<" and one zero.
  if (StartsWithBytes(head, {0, 0, 0xFE, 0xFF}) || StartsWithBytes(head, {0xFF, 0xFE, 0, 0}) ||
      StartsWithBytes(head, {0, 0, 0, '<'}) || StartsWithBytes(head, {'<', 0, 0, 0}) ||
      StartsWithBytes(head, {0, 0, '<', 0}) || StartsWithBytes(head, {0, '<', 0, 0}))
    return SavedAs("UTF-32");
  if (StartsWithBytes(head, {0xFE, 0xFF}) || StartsWithBytes(head, {0xFF, 0xFE}) || StartsWithBytes(head, {0, '<'}) ||
      StartsWithBytes(head, {'<', 0}))
    return SavedAs("UTF-16");
  if (StartsWithBytes(head, {0x4C, 0x6F, 0xA7, 0x94})) return SavedAs("EBCDIC");
  bool open = false;
  const std::string_view declaration = XmlDeclarationIn(head, open);
  // Cut off by the head's size: its encoding may follow unseen.
  if (open && head.size() >= kXmlHeadBytes) return "the XML declaration at the start of the file does not end";
  const std::string_view name = DeclaredEncoding(declaration);
  // Without a declared name there is nothing more to check, and the document is accepted.
  if (name.empty()) return {};
  switch (DecodingOf(std::string(name))) {
    case Decoding::kAsAscii:
      return {};
    case Decoding::kOtherwise:
      return "the file declares the encoding \"" + ShownEncodingName(name) + "\", which files of this kind never use";
    case Decoding::kUnknown:
      return "the file declares the encoding \"" + ShownEncodingName(name) + "\", which this program does not know";
  }
  return {};
}

bool XmlAttributeGuard::Take(std::string_view bytes) {
  // A refusal is final: later pieces are not looked at and the first reason stays.
  if (!refusal_.empty()) return false;
  if (!head_done_) {
    // Takes only what still fits, so head_ never grows past kXmlHeadBytes. An empty piece before
    // that ends the head early, so one must not be passed in the middle of a document.
    head_.append(bytes.substr(0, kXmlHeadBytes - head_.size()));
    // An empty piece is the end of the document.
    if (bytes.empty() || head_.size() >= kXmlHeadBytes) {
      head_done_ = true;
      refusal_ = XmlEncodingRefusal(head_);
      head_ = std::string();
      if (!refusal_.empty()) return false;
    }
  }
  // Counting does not wait for the head to fill up: a crowded tag in a short first piece is
  // refused before the encoding is judged.
  if (!Count(bytes)) {
    refusal_ = std::string(kCrowdedXmlElementReason);
    return false;
  }
  return true;
}

bool XmlAttributeGuard::Count(std::string_view bytes) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end && !crowded_) {
    switch (state_) {
      case State::kText:
        // Text and start tags, the most of a file, without leaving the loop.
        while (state_ == State::kText && p < end) {
          const void* open = std::memchr(p, '<', static_cast<size_t>(end - p));
          if (!open) return true;
          p = static_cast<const char*>(open) + 1;
          state_ = State::kAfterOpen;
          // At the end of the piece, or before a character that starts no name, the state stays
          // kAfterOpen and the character unread; that case then takes it from this piece or the
          // next.
          if (p == end || !StartsName(*p)) break;
          state_ = State::kInTag;
          attributes_ = 0;
          p = CountInTag(p, end);
        }
        break;
      case State::kAfterOpen: {
        // End tags, declarations and what the others hold have no
        // attributes to count.
        const char c = *p++;
        attributes_ = 0;
        // A run left from an earlier comment or section must not help to close the next one. It
        // also keeps "<!-->" from closing at once, since the opening dashes are not counted.
        closing_ = 0;
        if (StartsName(c))
          state_ = State::kInTag;
        else
          state_ = c == '?' ? State::kInInstruction : c == '!' ? State::kAfterBang : State::kText;
        break;
      }
      case State::kAfterBang:
        // "<!--" opens a comment and "<![CDATA[" a section; another
        // declaration is read as text.
        if (opening_.empty()) {
          opening_ = *p == '[' ? std::string_view("[CDATA[") : std::string_view("--");
          opened_ = *p == '[' ? State::kInSection : State::kInComment;
        }
        // The character is not consumed, so a "<" here still opens a tag. In "<!DOCTYPE" the "D"
        // is no dash, and the rest is read as text.
        if (*p != opening_.front()) {
          opening_ = {};
          state_ = State::kText;
          break;
        }
        ++p;
        opening_.remove_prefix(1);
        if (opening_.empty()) state_ = opened_;
        break;
      case State::kInTag:
        p = CountInTag(p, end);
        break;
      // Only the same quote ends a value, so "=", ">" and the other quote inside it mean nothing:
      // a="x=1>2" is one attribute and does not end the tag.
      case State::kInQuote: {
        const void* close = std::memchr(p, quote_, static_cast<size_t>(end - p));
        if (!close) return true;
        p = static_cast<const char*>(close) + 1;
        state_ = State::kInTag;
        break;
      }
      case State::kInComment:
      case State::kInInstruction:
      case State::kInSection:
        p = PassOver(p, end);
        break;
    }
  }
  return !crowded_;
}

// Counts attributes by the "=" outside quotes, so <a b="1" c="x=y"> has two. Returns where reading
// goes on, with state_ saying what follows: text after ">", a value after a quote, or still the
// tag when the bytes run out.
const char* XmlAttributeGuard::CountInTag(const char* p, const char* end) {
  for (;;) {
    while (p < end && !kTagStops[static_cast<unsigned char>(*p)]) ++p;
    if (p == end) return p;
    const char c = *p++;
    if (c == '>') {
      state_ = State::kText;
      return p;
    }
    if (c != '=') {
      quote_ = c;
      state_ = State::kInQuote;
      return p;
    }
    // Exactly kMaxXmlAttributes are accepted; the next one sets crowded_, which stops the loop in
    // Count.
    if (++attributes_ > kMaxXmlAttributes) {
      crowded_ = true;
      return p;
    }
  }
}

const char* XmlAttributeGuard::PassOver(const char* p, const char* end) {
  // "-->", "?>" and "]]>": the ">" after two, one and two of `last`.
  const char last = state_ == State::kInComment ? '-' : state_ == State::kInSection ? ']' : '?';
  const size_t needed = last == '?' ? 1 : 2;
  // The look back for a run stops at `from`, just after the last ">", so no byte is taken for part
  // of two runs.
  const char* from = p;
  while (const void* found = std::memchr(from, '>', static_cast<size_t>(end - from))) {
    const char* close = static_cast<const char*>(found);
    size_t run = 0;
    while (run < needed && close - run > from && close[-1 - static_cast<ptrdiff_t>(run)] == last) ++run;
    // The run may go on from the bytes before.
    if (close - run == p) run += closing_;
    // What the earlier piece ended with can only belong to the first ">" of this one.
    closing_ = 0;
    from = close + 1;
    if (run >= needed) {
      state_ = State::kText;
      return from;
    }
  }
  size_t run = 0;
  while (run < needed && end - run > from && end[-1 - static_cast<ptrdiff_t>(run)] == last) ++run;
  // Keeps the run the piece ends with. If the piece is nothing but that run, it adds to the one
  // before: a comment's "-" and then a piece of only "-" make 2, and a ">" at the start of the
  // third piece closes it.
  closing_ = end - run == p ? std::min(needed, closing_ + run) : run;
  return end;
}

bool HasCrowdedXmlElement(std::string_view bytes) {
  XmlAttributeGuard guard;
  return !guard.Count(bytes);
}

// A plain search of the bytes, so the words also count inside a comment or a CDATA section.
bool DeclaresXmlEntities(std::string_view bytes) { return bytes.find("<!ENTITY") != std::string_view::npos; }

std::string XmlMarkupRefusal(std::string_view bytes) {
  XmlAttributeGuard guard;
  // The empty piece makes the guard judge a head shorter than kXmlHeadBytes; after a refusal it is
  // not needed.
  if (guard.Take(bytes)) guard.Take({});
  return guard.refusal();
}

std::string XmlRefusal(std::string_view bytes) {
  // The encoding goes first, because the checks after it look for ASCII bytes: in UTF-16 text
  // "<!ENTITY" has zeros between its letters and would not be found.
  if (std::string encoding = XmlEncodingRefusal(bytes.substr(0, kXmlHeadBytes)); !encoding.empty()) return encoding;
  if (DeclaresXmlEntities(bytes)) return std::string(kXmlEntityReason);
  if (HasCrowdedXmlElement(bytes)) return std::string(kCrowdedXmlElementReason);
  return {};
}

}  // namespace platform
