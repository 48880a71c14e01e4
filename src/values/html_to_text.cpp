/*
 * Converts HTML to plain text in one forward pass over a borrowed view of the input.
 * HtmlToText::Convert holds the cursor position_ and at each step reads a tag, skips a comment,
 * decodes a character reference or takes one character. Text from all these sources goes through
 * HtmlTextBuilder::AppendChar, so a line break from the tag table is treated like one in the
 * source. The builder gathers an open line in line_ and EndLine cleans it and moves it to text_;
 * preformatted characters go to text_ directly, so the open line must be ended before that mode
 * starts.
 */
#include "values/html_to_text.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/codepage.h"

namespace primavera {

namespace {

// The tag is compared exactly with the name ReadTag leaves, so entries must be lower case, and a
// closing tag carries its "/".
struct TagText {
  std::wstring_view tag;
  std::wstring_view text;
};

// The texts pass through AppendChar, so outside preformatted text the tab of "/td" becomes a
// single space: two cells "a" and "b" in a row give "a b ".
constexpr TagText kTagTexts[] = {
    {L"address", L"\n"}, {L"blockquote", L"\n"}, {L"div", L"\n"}, {L"dl", L"\n"},     {L"fieldset", L"\n"},
    {L"form", L"\n"},    {L"h1", L"\n"},         {L"/h1", L"\n"}, {L"h2", L"\n"},     {L"/h2", L"\n"},
    {L"h3", L"\n"},      {L"/h3", L"\n"},        {L"h4", L"\n"},  {L"/h4", L"\n"},    {L"h5", L"\n"},
    {L"/h5", L"\n"},     {L"h6", L"\n"},         {L"/h6", L"\n"}, {L"p", L" "},       {L"/p", L"\n"},
    {L"table", L"\n"},   {L"/table", L"\n"},     {L"ul", L"\n"},  {L"/ul", L"\n"},    {L"ol", L"\n"},
    {L"/ol", L"\n"},     {L"/li", L"\n"},        {L"br", L"\n"},  {L"/tr", L"\n"},    {L"/pre", L"\n"},
    {L"/td", L"\t"},
};

// Elements whose content is dropped. Scripts and styles hold raw text, not
// markup, and so end at the first end tag of their name; the others hold
// markup and end at the end tag that matches their own nesting.
constexpr std::wstring_view kRawTextTags[] = {L"script", L"style"};
constexpr std::wstring_view kMarkupSkippedTags[] = {L"noscript", L"object"};

// Names are case-sensitive ("Dagger" and "dagger" differ). The table is ordered by character code,
// upper case before lower case, because ReadCharacterReference searches it with std::lower_bound;
// an entry out of order could be missed.
struct Entity {
  std::wstring_view name;
  char32_t code;
};

// The named character references of HTML 4 and &apos;, sorted by name.
constexpr Entity kEntities[] = {
    {L"AElig", 0xC6}, {L"Aacute", 0xC1}, {L"Acirc", 0xC2}, {L"Agrave", 0xC0}, {L"Alpha", 0x391}, {L"Aring", 0xC5},
    {L"Atilde", 0xC3}, {L"Auml", 0xC4}, {L"Beta", 0x392}, {L"Ccedil", 0xC7}, {L"Chi", 0x3A7}, {L"Dagger", 0x2021},
    {L"Delta", 0x394}, {L"ETH", 0xD0}, {L"Eacute", 0xC9}, {L"Ecirc", 0xCA}, {L"Egrave", 0xC8}, {L"Epsilon", 0x395},
    {L"Eta", 0x397}, {L"Euml", 0xCB}, {L"Gamma", 0x393}, {L"Iacute", 0xCD}, {L"Icirc", 0xCE}, {L"Igrave", 0xCC},
    {L"Iota", 0x399}, {L"Iuml", 0xCF}, {L"Kappa", 0x39A}, {L"Lambda", 0x39B}, {L"Mu", 0x39C}, {L"Ntilde", 0xD1},
    {L"Nu", 0x39D}, {L"OElig", 0x152}, {L"Oacute", 0xD3}, {L"Ocirc", 0xD4}, {L"Ograve", 0xD2}, {L"Omega", 0x3A9},
    {L"Omicron", 0x39F}, {L"Oslash", 0xD8}, {L"Otilde", 0xD5}, {L"Ouml", 0xD6}, {L"Phi", 0x3A6}, {L"Pi", 0x3A0},
    {L"Prime", 0x2033}, {L"Psi", 0x3A8}, {L"Rho", 0x3A1}, {L"Scaron", 0x160}, {L"Sigma", 0x3A3}, {L"THORN", 0xDE},
    {L"Tau", 0x3A4}, {L"Theta", 0x398}, {L"Uacute", 0xDA}, {L"Ucirc", 0xDB}, {L"Ugrave", 0xD9}, {L"Upsilon", 0x3A5},
    {L"Uuml", 0xDC}, {L"Xi", 0x39E}, {L"Yacute", 0xDD}, {L"Yuml", 0x178}, {L"Zeta", 0x396}, {L"aacute", 0xE1},
    {L"acirc", 0xE2}, {L"acute", 0xB4}, {L"aelig", 0xE6}, {L"agrave", 0xE0}, {L"alefsym", 0x2135},
    {L"alpha", 0x3B1}, {L"amp", 0x26}, {L"and", 0x2227}, {L"ang", 0x2220}, {L"apos", 0x27}, {L"aring", 0xE5},
    {L"asymp", 0x2248}, {L"atilde", 0xE3}, {L"auml", 0xE4}, {L"bdquo", 0x201E}, {L"beta", 0x3B2}, {L"brvbar", 0xA6},
    {L"bull", 0x2022}, {L"cap", 0x2229}, {L"ccedil", 0xE7}, {L"cedil", 0xB8}, {L"cent", 0xA2}, {L"chi", 0x3C7},
    {L"circ", 0x2C6}, {L"clubs", 0x2663}, {L"cong", 0x2245}, {L"copy", 0xA9}, {L"crarr", 0x21B5}, {L"cup", 0x222A},
    {L"curren", 0xA4}, {L"dArr", 0x21D3}, {L"dagger", 0x2020}, {L"darr", 0x2193}, {L"deg", 0xB0}, {L"delta", 0x3B4},
    {L"diams", 0x2666}, {L"divide", 0xF7}, {L"eacute", 0xE9}, {L"ecirc", 0xEA}, {L"egrave", 0xE8},
    {L"empty", 0x2205}, {L"emsp", 0x2003}, {L"ensp", 0x2002}, {L"epsilon", 0x3B5}, {L"equiv", 0x2261},
    {L"eta", 0x3B7}, {L"eth", 0xF0}, {L"euml", 0xEB}, {L"euro", 0x20AC}, {L"exist", 0x2203}, {L"fnof", 0x192},
    {L"forall", 0x2200}, {L"frac12", 0xBD}, {L"frac14", 0xBC}, {L"frac34", 0xBE}, {L"frasl", 0x2044},
    {L"gamma", 0x3B3}, {L"ge", 0x2265}, {L"gt", 0x3E}, {L"hArr", 0x21D4}, {L"harr", 0x2194}, {L"hearts", 0x2665},
    {L"hellip", 0x2026}, {L"iacute", 0xED}, {L"icirc", 0xEE}, {L"iexcl", 0xA1}, {L"igrave", 0xEC},
    {L"image", 0x2111}, {L"infin", 0x221E}, {L"int", 0x222B}, {L"iota", 0x3B9}, {L"iquest", 0xBF},
    {L"isin", 0x2208}, {L"iuml", 0xEF}, {L"kappa", 0x3BA}, {L"lArr", 0x21D0}, {L"lambda", 0x3BB}, {L"lang", 0x2329},
    {L"laquo", 0xAB}, {L"larr", 0x2190}, {L"lceil", 0x2308}, {L"ldquo", 0x201C}, {L"le", 0x2264},
    {L"lfloor", 0x230A}, {L"lowast", 0x2217}, {L"loz", 0x25CA}, {L"lrm", 0x200E}, {L"lsaquo", 0x2039},
    {L"lsquo", 0x2018}, {L"lt", 0x3C}, {L"macr", 0xAF}, {L"mdash", 0x2014}, {L"micro", 0xB5}, {L"middot", 0xB7},
    {L"minus", 0x2212}, {L"mu", 0x3BC}, {L"nabla", 0x2207}, {L"nbsp", 0xA0}, {L"ndash", 0x2013}, {L"ne", 0x2260},
    {L"ni", 0x220B}, {L"not", 0xAC}, {L"notin", 0x2209}, {L"nsub", 0x2284}, {L"ntilde", 0xF1}, {L"nu", 0x3BD},
    {L"oacute", 0xF3}, {L"ocirc", 0xF4}, {L"oelig", 0x153}, {L"ograve", 0xF2}, {L"oline", 0x203E},
    {L"omega", 0x3C9}, {L"omicron", 0x3BF}, {L"oplus", 0x2295}, {L"or", 0x2228}, {L"ordf", 0xAA}, {L"ordm", 0xBA},
    {L"oslash", 0xF8}, {L"otilde", 0xF5}, {L"otimes", 0x2297}, {L"ouml", 0xF6}, {L"para", 0xB6}, {L"part", 0x2202},
    {L"permil", 0x2030}, {L"perp", 0x22A5}, {L"phi", 0x3C6}, {L"pi", 0x3C0}, {L"piv", 0x3D6}, {L"plusmn", 0xB1},
    {L"pound", 0xA3}, {L"prime", 0x2032}, {L"prod", 0x220F}, {L"prop", 0x221D}, {L"psi", 0x3C8}, {L"quot", 0x22},
    {L"rArr", 0x21D2}, {L"radic", 0x221A}, {L"rang", 0x232A}, {L"raquo", 0xBB}, {L"rarr", 0x2192},
    {L"rceil", 0x2309}, {L"rdquo", 0x201D}, {L"real", 0x211C}, {L"reg", 0xAE}, {L"rfloor", 0x230B}, {L"rho", 0x3C1},
    {L"rlm", 0x200F}, {L"rsaquo", 0x203A}, {L"rsquo", 0x2019}, {L"sbquo", 0x201A}, {L"scaron", 0x161},
    {L"sdot", 0x22C5}, {L"sect", 0xA7}, {L"shy", 0xAD}, {L"sigma", 0x3C3}, {L"sigmaf", 0x3C2}, {L"sim", 0x223C},
    {L"spades", 0x2660}, {L"sub", 0x2282}, {L"sube", 0x2286}, {L"sum", 0x2211}, {L"sup", 0x2283}, {L"sup1", 0xB9},
    {L"sup2", 0xB2}, {L"sup3", 0xB3}, {L"supe", 0x2287}, {L"szlig", 0xDF}, {L"tau", 0x3C4}, {L"there4", 0x2234},
    {L"theta", 0x3B8}, {L"thetasym", 0x3D1}, {L"thinsp", 0x2009}, {L"thorn", 0xFE}, {L"tilde", 0x2DC},
    {L"times", 0xD7}, {L"trade", 0x2122}, {L"uArr", 0x21D1}, {L"uacute", 0xFA}, {L"uarr", 0x2191}, {L"ucirc", 0xFB},
    {L"ugrave", 0xF9}, {L"uml", 0xA8}, {L"upsih", 0x3D2}, {L"upsilon", 0x3C5}, {L"uuml", 0xFC}, {L"weierp", 0x2118},
    {L"xi", 0x3BE}, {L"yacute", 0xFD}, {L"yen", 0xA5}, {L"yuml", 0xFF}, {L"zeta", 0x3B6}, {L"zwj", 0x200D},
    {L"zwnj", 0x200C},
};

// Bounds the scan after a "&" that starts no reference. It must not be less than the longest name
// in kEntities, such as "thetasym" with 8 letters.
constexpr size_t kLongestEntityName = 8;

bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
bool IsAsciiDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
wchar_t LowerAscii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? c + (L'a' - L'A') : c; }

// The "/" is included so that "<br/>" yields the name "br". ReadTag steps over the leading "/" of
// a closing tag before it asks here.
bool EndsTagName(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\f' || c == L'/' || c == L'>';
}

// The size test comes first and guarantees that tag[0] exists even when the name is empty.
bool IsClosingTagOf(std::wstring_view tag, std::wstring_view name) {
  return tag.size() == name.size() + 1 && tag[0] == L'/' && tag.substr(1) == name;
}

// Needed where the raw input is compared, since that has not been lowered as tag_name_ has. Equal
// sizes are checked first because std::equal reads as many characters of b as a has.
bool EqualsIgnoringAsciiCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return LowerAscii(x) == LowerAscii(y); });
}

// An unlisted tag gives an empty view, which AppendText turns into no output.
std::wstring_view TextOfTag(std::wstring_view tag) {
  for (const TagText& entry : kTagTexts)
    if (entry.tag == tag) return entry.text;
  return {};
}

// Returns the view from the table, not the argument. Convert relies on this: its argument points
// into tag_name_, which ReadTag overwrites while the skipped element is being read.
template <size_t N>
std::wstring_view FindTag(const std::wstring_view (&tags)[N], std::wstring_view tag) {
  for (const std::wstring_view t : tags)
    if (t == tag) return t;
  return {};
}

// The value of one digit, or -1 to stop the digit loop: "F" gives 15 in hexadecimal and -1 in
// decimal.
int DigitValue(wchar_t c, bool hex) {
  if (IsAsciiDigit(c)) return c - L'0';
  if (!hex) return -1;
  const wchar_t lower = LowerAscii(c);
  return (lower >= L'a' && lower <= L'f') ? lower - L'a' + 10 : -1;
}

// The character of a numeric reference. As browsers do, 0x80..0x9F stand for
// the Windows-1252 characters that editors on Windows write there.
wchar_t CharacterOfCode(uint32_t code) {
  // Zero, surrogates and codes past the Unicode range become the replacement character. This also
  // catches the 0x110000 at which ReadCharacterReference caps long numbers.
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return L'\xFFFD';
  if (code >= 0x80 && code <= 0x9F) {
    const char byte = static_cast<char>(code);
    return platform::DecodeCodePage(std::string_view(&byte, 1), 1252).front();
  }
  return static_cast<wchar_t>(code);
}

constexpr wchar_t kNoBreakSpace = L'\xA0';
constexpr wchar_t kDelete = L'\x7F';

}  // namespace

void HtmlTextBuilder::AppendText(std::wstring_view text) {
  for (const wchar_t c : text) AppendChar(c);
}

void HtmlTextBuilder::AppendChar(wchar_t c) {
  if (preformatted_) {
    // Bypasses line_, so nothing is collapsed or trimmed here, and carriage returns stay.
    text_.push_back(c == kNoBreakSpace ? L' ' : c);
  } else if (c == L'\n') {
    EndLine();
  } else if (c == L' ' || c == L'\t') {
    // Compares with a plain space, so a no-break space, still unconverted in line_, does not
    // absorb its neighbours. A leading space may be stored here; EndLine removes it.
    if (line_.empty() || line_.back() != L' ') line_.push_back(L' ');
  } else if (c != L'\r') {
    line_.push_back(c);
  }
}

void HtmlTextBuilder::EndLine() {
  // Done before the blank test, so a line holding nothing but DEL characters counts as empty.
  std::erase(line_, kDelete);
  const bool blank = std::all_of(line_.begin(), line_.end(), [](wchar_t c) { return c == L' ' || c == kNoBreakSpace; });
  if (blank) {
    ++empty_lines_;
    // The source "a", three line feeds, "b" gives "a", one empty line, "b": the first blank line
    // raises the count to 1 and is written, the second raises it to 2 and is not.
    if (empty_lines_ < 2 && !text_.empty()) text_.push_back(L'\n');
  } else {
    empty_lines_ = 0;
    // The line is not blank, so a character other than a space exists and start is valid. The
    // search stops at a no-break space, so this must come before the replacement below, or
    // indentation made of them would be cut off.
    const size_t start = line_.find_first_not_of(L' ');
    std::replace(line_.begin() + static_cast<std::ptrdiff_t>(start), line_.end(), kNoBreakSpace, L' ');
    text_.append(line_, start);
    text_.push_back(L'\n');
  }
  line_.clear();
}

void HtmlTextBuilder::BeginPreformatted() {
  // Without this, text before the block would come out after it, as preformatted characters skip
  // line_. An empty line_ is left alone, because ending it would count as a blank line.
  if (!line_.empty()) EndLine();
  // The line feed of "/pre" arrives as a blank line and must be written to end the block's last
  // line. With a count left over from blank lines before the block it would be suppressed, and the
  // following text would join that line.
  empty_lines_ = 0;
  preformatted_ = true;
}

void HtmlTextBuilder::Clear() {
  text_.clear();
  line_.clear();
  empty_lines_ = 0;
}

std::wstring HtmlTextBuilder::TakeText() {
  if (!line_.empty()) EndLine();
  // The text is moved out before the whole builder is replaced, which also switches preformatted
  // mode off.
  std::wstring result = std::move(text_);
  *this = HtmlTextBuilder();
  return result;
}

std::wstring ConvertHtmlToText(std::wstring_view html, bool keep_line_breaks) {
  HtmlToText converter;
  return converter.Convert(html, keep_line_breaks);
}

std::wstring HtmlToText::Convert(std::wstring_view html, bool keep_line_breaks) {
  // Resetting the builder and cursor lets one instance convert several inputs in turn.
  builder_ = HtmlTextBuilder();
  input_ = html;
  position_ = 0;
  while (position_ < input_.size()) {
    const wchar_t c = input_[position_];
    if (c == L'<' && AtMarkup()) {
      // Must be tested before ReadTag: "<!--" also counts as markup, and a ">" inside the comment
      // would end it too early if it were read as a tag.
      if (AtComment()) {
        SkipComment();
        continue;
      }
      const bool self_closing = ReadTag();
      // A view into tag_name_, valid until the next ReadTag, so it must not be used after
      // SkipToClosingTag below.
      const std::wstring_view name = tag_name_;
      if (name == L"body") {
        // Drops what came before the body, such as the title text in the head.
        builder_.Clear();
      } else if (name == L"/body") {
        position_ = input_.size();
      } else if (name == L"pre") {
        builder_.BeginPreformatted();
        while (IsSpaceOrTab(PeekChar())) ++position_;
      } else if (name == L"/pre") {
        builder_.EndPreformatted();
      }
      // Comes after the mode switches above, so the line feed of "/pre" is already handled as
      // normal text.
      builder_.AppendText(TextOfTag(name));
      // An element written as self-closing has no content to skip.
      std::wstring_view skipped = FindTag(kRawTextTags, name);
      if (skipped.empty()) skipped = FindTag(kMarkupSkippedTags, name);
      if (!skipped.empty() && !self_closing) SkipToClosingTag(skipped);
    } else if (wchar_t decoded; c == L'&' && ReadCharacterReference(decoded)) {
      // The cursor is already past the reference, so a decoded character is not scanned again:
      // "&lt;b&gt;" comes out as the text "<b>".
      builder_.AppendChar(decoded);
    } else {
      // Also takes a "<" or "&" that starts nothing, so "AT&T" stays as written.
      builder_.AppendChar(c);
      ++position_;
    }
  }
  std::wstring result = builder_.TakeText();
  if (!keep_line_breaks) std::replace(result.begin(), result.end(), L'\n', L' ');
  // The view belongs to the caller, so it is not kept beyond the call.
  input_ = {};
  position_ = 0;
  return result;
}

// A "<" starts markup only before a letter, "/", "!" or "?", as in HTML, so
// "a < b" in a note stays text.
bool HtmlToText::AtMarkup() const {
  if (position_ + 1 >= input_.size()) return false;
  const wchar_t next = input_[position_ + 1];
  return IsAsciiLetter(next) || next == L'/' || next == L'!' || next == L'?';
}

bool HtmlToText::AtComment() const { return input_.substr(position_).starts_with(L"<!--"); }

// A comment ends at the first "-->", which may follow its opening directly
// ("<!-->" is an empty comment); an unclosed one drops the rest.
void HtmlToText::SkipComment() {
  // Starting 2 characters in lets the opening dashes serve as the closing ones: for "<!-->" at
  // position 0 the match is at 2 and the cursor moves to 5.
  const size_t end = input_.find(L"-->", position_ + 2);
  position_ = end == std::wstring_view::npos ? input_.size() : end + 3;
}

bool HtmlToText::ReadTag() {
  ++position_;
  while (IsSpaceOrTab(PeekChar())) ++position_;
  const size_t start = position_;
  if (PeekChar() == L'/') ++position_;
  while (position_ < input_.size() && !EndsTagName(input_[position_])) ++position_;
  // Declarations such as "<!DOCTYPE html>" are read here too; their name, "!doctype", is in no
  // table, so they leave no text.
  tag_name_.assign(input_.substr(start, position_ - start));
  std::transform(tag_name_.begin(), tag_name_.end(), tag_name_.begin(), LowerAscii);

  bool self_closing = false;
  while (position_ < input_.size() && input_[position_] != L'>') {
    const wchar_t c = input_[position_];
    // Quoted values are skipped whole, so a ">" or "/" inside one neither ends the tag nor marks
    // it self-closing.
    if (c == L'"' || c == L'\'') {
      SkipQuotedValue();
    } else {
      if (c == L'/') self_closing = true;
      ++position_;
    }
  }
  // At the end of the input there is no ">" to step over, and the cursor must not pass the size.
  if (position_ < input_.size()) ++position_;
  return self_closing;
}

void HtmlToText::SkipQuotedValue() {
  const wchar_t quote = input_[position_++];
  while (position_ < input_.size()) {
    const wchar_t c = input_[position_++];
    // A line end also closes the value, so a missing quote costs at most the rest of its line.
    if (c == quote || c == L'\r' || c == L'\n') return;
  }
}

void HtmlToText::SkipToClosingTag(std::wstring_view name) {
  if (!FindTag(kRawTextTags, name).empty()) {
    // Looks for "</" alone, because a "<" in a script, as in "a<b", is not markup. The character
    // after the name is checked too, so "</scripts>" does not end a script.
    for (size_t at = input_.find(L"</", position_); at != std::wstring_view::npos; at = input_.find(L"</", at + 2)) {
      const size_t after = at + 2 + name.size();
      if (after <= input_.size() && EqualsIgnoringAsciiCase(input_.substr(at + 2, name.size()), name) &&
          (after == input_.size() || EndsTagName(input_[after]))) {
        position_ = at;
        ReadTag();
        return;
      }
    }
    position_ = input_.size();
    return;
  }
  // The opening tag has already been read, hence 1. With one object nested in another the depth
  // goes 1, 2, 1, 0, and the outer end tag stops the skip. End tags inside comments are not
  // counted.
  int depth = 1;
  while (position_ < input_.size()) {
    if (input_[position_] != L'<' || !AtMarkup()) {
      ++position_;
    } else if (AtComment()) {
      SkipComment();
    } else {
      const bool self_closing = ReadTag();
      if (tag_name_ == name && !self_closing) {
        ++depth;
      } else if (IsClosingTagOf(tag_name_, name) && --depth == 0) {
        return;
      }
    }
  }
}

bool HtmlToText::ReadCharacterReference(wchar_t& out) {
  // Works on a local index; position_ moves only on success, so on failure the caller can emit the
  // "&" as text.
  size_t p = position_ + 1;
  if (p < input_.size() && input_[p] == L'#') {
    ++p;
    const bool hex = p < input_.size() && (input_[p] == L'x' || input_[p] == L'X');
    if (hex) ++p;
    const size_t digits = p;
    uint32_t code = 0;
    // Capping after each digit keeps the next step within 32 bits: 0x110000 * 16 + 15 still fits,
    // however many digits follow.
    for (int d; p < input_.size() && (d = DigitValue(input_[p], hex)) >= 0; ++p)
      code = std::min<uint32_t>(code * (hex ? 16 : 10) + static_cast<uint32_t>(d), 0x110000);
    // At least one digit and the closing ";" are required, so "&#;" and "&#x;" stay text.
    if (p == digits || p >= input_.size() || input_[p] != L';') return false;
    out = CharacterOfCode(code);
    position_ = p + 1;
    return true;
  }
  const size_t name_start = p;
  while (p < input_.size() && p - name_start <= kLongestEntityName &&
         (IsAsciiLetter(input_[p]) || IsAsciiDigit(input_[p])))
    ++p;
  if (p == name_start || p >= input_.size() || input_[p] != L';') return false;
  const std::wstring_view name = input_.substr(name_start, p - name_start);
  const auto it = std::lower_bound(std::begin(kEntities), std::end(kEntities), name,
                                   [](const Entity& e, std::wstring_view n) { return e.name < n; });
  // lower_bound gives the first name not less than the one sought, so equality must be checked:
  // "foo" lands on "forall". A name after the last entry gives the end, which must not be
  // dereferenced.
  if (it == std::end(kEntities) || it->name != name) return false;
  out = static_cast<wchar_t>(it->code);
  position_ = p + 1;
  return true;
}

}  // namespace primavera
