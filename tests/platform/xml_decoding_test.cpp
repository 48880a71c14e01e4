// Documents in the encoding they declare reach the parser as UTF-8, the same
// however their bytes are cut; a byte the encoding does not define refuses
// the document naming its line; UTF-8 passes without a copy.

#include "platform/xml_decoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "platform/web_encodings.h"

namespace platform {
namespace {

std::string Declaring(std::string_view encoding, std::string_view name) {
  return "<?xml version=\"1.0\" encoding=\"" + std::string(encoding) + "\"?>\n<r>\n<n>" + std::string(name) +
         "</n>\n</r>\n";
}

struct Decoded {
  std::string text;
  std::string refusal;
};

Decoded InPieces(std::string_view document, size_t piece) {
  XmlToUtf8 decoding;
  std::string buffer;
  std::string text;
  for (size_t at = 0; at < document.size(); at += piece) text.append(decoding.Take(document.substr(at, piece), buffer));
  text.append(decoding.Finish(buffer));
  return {text, decoding.refusal()};
}

Decoded Whole(std::string_view document) {
  XmlToUtf8 decoding;
  std::string buffer;
  const std::string_view text = decoding.Whole(document, buffer);
  return {std::string(text), decoding.refusal()};
}

std::string Refusal(std::string_view encoding, int line) {
  return "the file holds a byte that its declared encoding \"" + std::string(encoding) + "\" does not define (line " +
         std::to_string(line) + ")";
}

// Each name the web's encoding table lists reads as browsers read it, the
// East Asian ones as Windows writes them.
TEST(XmlToUtf8, EachDeclaredEncodingReadsAsUtf8AndAnUndefinedByteIsRefusedWithItsLine) {
  const struct {
    const char* encoding;
    std::string name;  // in the encoding
    std::string utf8;  // empty: refused on line 3
    size_t fault = 0;  // when refused, the bytes of the name before the fault
  } cases[] = {
      // windows-1252 as Windows reads it: the five unassigned bytes are the
      // C1 controls of their value, the others of 0x80 to 0x9F its signs;
      // ISO-8859-1 and ASCII are read as windows-1252.
      {"windows-1252", "\x80\x81\x8D\x8F\x90\x9D\x9F\xE9", "\u20AC\u0081\u008D\u008F\u0090\u009D\u0178\u00E9"},
      {"CP1252", "\x81\x96", "\u0081\u2013"},
      {"ISO-8859-1", "\x81\x96\xE9", "\u0081\u2013\u00E9"},
      {"US-ASCII", "caf\xE9", "caf\u00E9"},
      {"latin1", "\x80", "\u20AC"},
      {"windows-1251", "\xE9\x98", "\u0439\u0098"},
      {"windows-1253", "A\xAA" "b", "", 1},
      {"windows-1255", "\xCA", "\u05BA"},
      {"windows-1255", "\xD9", ""},
      // No letter is composed with the mark after it, as in the file's
      // UTF-8 twin.
      {"windows-1258", "A\xEC", "A\u0301"},
      {"ISO-8859-7", "\xE1", "\u03B1"},
      {"ISO-8859-7", "\xAE", ""},
      {"KOI8-U", "\xAE\xBE", "\u045E\u040E"},
      {"macintosh", "\xF0", "\uF8FF"},
      {"x-mac-cyrillic", "\xFF", "\u20AC"},
      {"x-user-defined", "a\x80\xFF", "a\uF780\uF7FF"},
      // Code page 932: ASCII at 0x5C and 0x7E, NEC's and IBM's rows, the
      // user-defined rows in private use, half-width katakana.
      {"Shift_JIS", "\x93\xFA\\~", "\u65E5\\~"},
      {"Shift_JIS", "\x87\x40\x87\x90\xED\x40\xFA\x40", "\u2460\u2252\u7E8A\u2170"},
      {"x-sjis", "\x81\x5F\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA",
       "\uFF3C\uFF5E\u2225\uFF0D\uFFE0\uFFE1\uFFE2"},
      {"windows-31j", "\x80\xB1\xF0\x40", "\u0080\uFF71\uE000"},
      {"Shift_JIS", "\x81\xFF", ""},
      {"sjis", "a\xA0", "", 1},
      {"ms_kanji", "\xFD", ""},
      {"Shift_JIS", "\x85\x40", ""},
      // Code page 949: the syllables Windows adds to EUC-KR.
      {"EUC-KR", "\x8C\x63\xB0\xA1\xA2\xE6", "\uB620\uAC00\u20AC"},
      {"ks_c_5601-1987", "\x81\x41", "\uAC02"},
      {"EUC-KR", "\x80", ""},
      {"korean", "\xC9\xA1", ""},
      {"EUC-KR", "\xA2\x5B", ""},
      // GBK, read as gb18030: its own two bytes, the euro at 0x80, the four
      // bytes beyond, and the private-use points glibc reads otherwise.
      {"GB2312", "\xC4\xE3\x81\x40\x80", "\u4F60\u4E02\u20AC"},
      {"GB_2312-80", "\xA3\xA0\xFE\x51\xA6\xD9", "\u3000\uE816\uFE10"},
      {"gbk", "\x81\x30\x81\x30\x84\x31\x82\x36\x95\x32\x82\x36", "\u0080\uFE10\U00020000"},
      {"gb18030", "\x82\x35\x90\x37", "\u9FB4"},
      {"GB2312", "\xFF\xFF", ""},
      {"GB2312", "\x84\x31\xA5\x30", ""},
      // Big5 with Hong Kong's supplement, and the letters with their marks.
      {"Big5", "\xA4\x40\x88\x62\x8E\x69\xA1\x45", "\u4E00\u00CA\u0304\u7BB8\u2027"},
      {"big5-hkscs", "\x80", ""},
      {"EUC-JP", "\xA4\xA2\x8E\xB1\x8F\xA2\xAF\xAD\xA1", "\u3042\uFF71\u02D8\u2460"},
      {"EUC-JP", "\x8E\xE0", ""},
  };
  for (const auto& c : cases) {
    const std::string document = Declaring(c.encoding, c.name);
    SCOPED_TRACE(std::string(c.encoding) + " " + c.utf8);
    const Decoded whole = Whole(document);
    if (c.utf8.empty()) {
      EXPECT_EQ(whole.refusal, Refusal(c.encoding, 3));
      EXPECT_EQ(whole.text, "");
    } else {
      EXPECT_EQ(whole.refusal, "");
      // The declaration names what the parser is given.
      EXPECT_EQ(whole.text, Declaring("UTF-8", c.utf8));
    }
    for (const size_t piece : {1, 2, 3, 7, 40, 4096}) {
      const Decoded pieces = InPieces(document, piece);
      EXPECT_EQ(pieces.refusal, whole.refusal) << "pieces of " << piece;
      // A refused document gives what stands before the fault, and no more.
      if (c.utf8.empty()) {
        const std::string before = Declaring("UTF-8", c.name.substr(0, c.fault));
        EXPECT_EQ(pieces.text, before.substr(0, before.find("</n>"))) << "pieces of " << piece;
      } else {
        EXPECT_EQ(pieces.text, whole.text) << "pieces of " << piece;
      }
    }
  }
}

TEST(XmlToUtf8, TheLineIsTheFaultsWhereverItStands) {
  const struct {
    const char* encoding;
    const char* letter;
    const char* fault;
  } encodings[] = {{"windows-1253", "\xE9", "\xAA"}, {"Shift_JIS", "\x93\xFA", "\xA0"}};
  for (const auto& e : encodings) {
    std::string document = "<?xml version=\"1.0\"\n encoding=\"" + std::string(e.encoding) + "\"?>\n<r>";
    for (int k = 0; k < 5000; ++k) document += "<n>" + std::string(e.letter) + "</n>\r\n";
    // Within the head, at a line's start, past several pieces, at the end.
    for (const size_t at : {document.find("<r>"), document.find("<n>", 3000), document.find("<n>", 40000),
                            document.size()}) {
      const std::string text = document.substr(0, at) + e.fault + document.substr(at) + "</r>";
      const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
      EXPECT_EQ(Whole(text).refusal, Refusal(e.encoding, line)) << at;
      EXPECT_EQ(InPieces(text, 4096).refusal, Refusal(e.encoding, line)) << at;
      EXPECT_EQ(InPieces(text, 5).refusal, Refusal(e.encoding, line)) << at;
    }
  }
}

// A character the document ends inside is refused as a byte the encoding
// does not define; one a piece ends inside waits for its other byte.
TEST(XmlToUtf8, ACharacterCutByTheEndIsRefused) {
  const std::string document = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<r/>\n\x93";
  EXPECT_EQ(Whole(document).refusal, Refusal("Shift_JIS", 3));
  EXPECT_EQ(InPieces(document, 1).refusal, Refusal("Shift_JIS", 3));
  EXPECT_EQ(InPieces(document + "\xFA", 1).text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r/>\n\u65E5");
}

// UTF-8, a document with no declaration or no encoding in it, and one the
// guard refuses or iconv does not know, reach the parser as they stand;
// from the first piece that shows it, without a copy.
TEST(XmlToUtf8, WhatIsNotToBeDecodedPassesAsItStands) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string documents[] = {
      Declaring("UTF-8", "caf\xC3\xA9"),
      Declaring("utf8", "\xFF"),
      bom + Declaring("UTF-8", "x"),
      "<?xml version=\"1.0\"?><r>\xE9</r>",
      "<r>\xE9</r>",
      "<?xml",
      "",
      Declaring("UTF-16", "\xE9"),
      Declaring("X-NO-SUCH-CODE", "\xE9"),
      "<?xml version=\"1.0\" encoding=\"windows-1251\"" + std::string(2000, ' ') + "?><r>\x98</r>",
  };
  for (const std::string& document : documents) {
    SCOPED_TRACE(document.substr(0, 60));
    XmlToUtf8 decoding;
    std::string buffer;
    const std::string_view whole = decoding.Whole(document, buffer);
    EXPECT_EQ(whole.data(), document.data());
    EXPECT_EQ(whole.size(), document.size());
    for (const size_t piece : {1, 3, 4096}) {
      const Decoded pieces = InPieces(document, piece);
      EXPECT_EQ(pieces.text, document) << "pieces of " << piece;
      EXPECT_EQ(pieces.refusal, "");
    }
  }
  XmlToUtf8 decoding;
  std::string buffer;
  const std::string document = Declaring("UTF-8", "x");
  EXPECT_EQ(decoding.Take(document, buffer).data(), document.data());
  EXPECT_TRUE(decoding.passes());
}

// A byte order mark of UTF-8 before a declaration of another encoding:
// the mark decides, as browsers read such a file, and the bytes after it
// pass as UTF-8; so do the other names the web gives UTF-8.
TEST(XmlToUtf8, AByteOrderMarkOutweighsTheDeclaration) {
  const std::string bom = "\xEF\xBB\xBF";
  const struct {
    std::string document;
    std::string text;
  } cases[] = {
      {bom + Declaring("windows-1252", "Caf\xC3\xA9"), bom + Declaring("UTF-8", "Caf\u00E9")},
      {bom + Declaring("Shift_JIS", "\\\xE2\x91\xA0"), bom + Declaring("UTF-8", "\\\u2460")},
      {bom + Declaring("windows-1253", "\xAA"), bom + Declaring("UTF-8", "\xAA")},
      {Declaring("unicode-1-1-utf-8", "\xC3\xA9"), Declaring("UTF-8", "\u00E9")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document.substr(0, 60));
    EXPECT_EQ(Whole(c.document).text, c.text);
    EXPECT_EQ(Whole(c.document).refusal, "");
    for (const size_t piece : {1, 3, 4096}) {
      const Decoded pieces = InPieces(c.document, piece);
      EXPECT_EQ(pieces.text, c.text) << "pieces of " << piece;
      EXPECT_EQ(pieces.refusal, "");
    }
  }
}

// A converter of iconv's that composes a letter with the mark after it
// holds the last letter until the document ends, and gives it then.
TEST(XmlToUtf8, WhatTheConverterHoldsIsGivenAtTheEnd) {
  const std::string document = Declaring("TCVN5712-1", "a\xB3") + "A";
  const std::string text = Declaring("UTF-8", "\u00E1") + "A";
  EXPECT_EQ(Whole(document).text, text);
  for (const size_t piece : {1, 2, 4096}) EXPECT_EQ(InPieces(document, piece).text, text) << "pieces of " << piece;
}

// The labels as the web's table lists them: each in small letters, listed
// once, naming an encoding of the table; each encoding listed under its
// own name too. A name from one column left in the other fails here.
TEST(WebEncodings, TheLabelTableHoldsLabelsAndEncodingsInTheirColumns) {
  const std::set<std::string_view> encodings = {
      "UTF-8",        "IBM866",      "ISO-8859-2",   "ISO-8859-3",   "ISO-8859-4",   "ISO-8859-5",
      "ISO-8859-6",   "ISO-8859-7",  "ISO-8859-8",   "ISO-8859-8-I", "ISO-8859-10",  "ISO-8859-13",
      "ISO-8859-14",  "ISO-8859-15", "ISO-8859-16",  "KOI8-R",       "KOI8-U",       "macintosh",
      "windows-874",  "windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254",
      "windows-1255", "windows-1256", "windows-1257", "windows-1258", "x-mac-cyrillic", "GBK",
      "gb18030",      "Big5",        "EUC-JP",       "ISO-2022-JP",  "Shift_JIS",    "EUC-KR",
      "replacement",  "UTF-16BE",    "UTF-16LE",     "x-user-defined"};
  std::set<std::string_view> labels;
  std::set<std::string_view> named;
  for (const WebEncodingLabel& entry : WebEncodingLabels()) {
    SCOPED_TRACE(std::string(entry.label) + " " + std::string(entry.encoding));
    EXPECT_TRUE(encodings.contains(entry.encoding));
    EXPECT_FALSE(encodings.contains(entry.label) && entry.label != entry.encoding);
    EXPECT_TRUE(labels.insert(entry.label).second);
    EXPECT_FALSE(entry.label.empty());
    for (const char c : entry.label) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || std::strchr("-_.:", c));
    std::string own(entry.encoding);
    for (char& c : own) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (own == entry.label) named.insert(entry.encoding);
    // Looked up without case and outer blanks; decoded here unless its
    // markup is not in ASCII bytes.
    std::string shouted(entry.label);
    for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(WebEncodingOf(" " + shouted + "\t"), entry.encoding);
    EXPECT_EQ(WebDecoder::For(entry.encoding) != nullptr,
              WebEncodingKeepsAscii(entry.encoding) && entry.encoding != "UTF-8");
  }
  EXPECT_EQ(labels.size(), 227u);
  named.insert("replacement");
  EXPECT_EQ(named, encodings);
  EXPECT_EQ(WebEncodingOf("shift_jis2"), "");
}

}  // namespace
}  // namespace platform
