#pragma once
// Plain text of the HTML that P6 keeps for notebook topics, memos and some
// descriptions. A small tolerant scanner, not a full HTML parser: it knows a
// fixed table of tags and ignores attributes. Block elements become line
// breaks, runs of white space collapse, character references are decoded,
// comments, scripts, styles and objects are dropped, and whatever lies outside
// the body (when there is a body tag) is dropped.
//
// Every call converts on its own: nothing is shared between calls, so
// conversions may run on any thread at the same time.

#include <string>
#include <string_view>

namespace primavera {

// The text of `html`. Every line of the result ends with a line feed; with
// `keep_line_breaks` false each of those line feeds becomes a space, for
// one-line displays.
std::wstring ConvertHtmlToText(std::wstring_view html, bool keep_line_breaks);

// Collects the lines of the converted text.
//
// Outside preformatted text a carriage return is dropped, a line feed ends the
// line, and a run of spaces and tabs becomes one space. A line is written
// without its leading spaces and with DEL characters removed; a line of
// nothing but spaces is empty, no empty line is written before the first line
// of text and never two empty lines in a row. A no-break space (U+00A0) is
// written as a space but never collapses, so it keeps indentation. Inside
// preformatted text every character goes to the result as it stands.
class HtmlTextBuilder {
 public:
  void AppendText(std::wstring_view text);
  void AppendChar(wchar_t c);
  void EndLine();
  // Ends the open line, if any, and keeps white space from here on.
  void BeginPreformatted();
  void EndPreformatted() { preformatted_ = false; }
  // Drops everything collected so far.
  void Clear();
  // Ends the open line and hands over the text; the builder is empty afterwards.
  std::wstring TakeText();

 private:
  std::wstring text_;
  std::wstring line_;
  int empty_lines_ = 0;
  bool preformatted_ = false;
};

// One conversion at a time per instance; ConvertHtmlToText uses a fresh one
// for each call.
class HtmlToText {
 public:
  // `html` is only read during the call.
  std::wstring Convert(std::wstring_view html, bool keep_line_breaks);

 private:
  // At a "<" that starts markup: consumes the tag, leaves its name (lower-case
  // ASCII, a closing tag with its "/") in tag_name_ and answers whether it is
  // self-closing.
  bool ReadTag();
  // Consumes the content of a skipped element up to and including its end tag,
  // or the rest of the input when there is none.
  void SkipToClosingTag(std::wstring_view name);
  void SkipQuotedValue();
  void SkipComment();
  // At a "&": consumes a complete character reference and gives its
  // character; false (consuming nothing) when there is none.
  bool ReadCharacterReference(wchar_t& out);
  bool AtMarkup() const;
  bool AtComment() const;
  wchar_t PeekChar() const { return position_ < input_.size() ? input_[position_] : L'\0'; }
  static bool IsSpaceOrTab(wchar_t c) { return c == L' ' || c == L'\t'; }

  HtmlTextBuilder builder_;
  std::wstring_view input_;
  size_t position_ = 0;
  std::wstring tag_name_;
};

}  // namespace primavera
