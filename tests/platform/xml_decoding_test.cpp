// Documents in the encoding they declare reach the parser as UTF-8, the same
// however their bytes are cut; a byte the encoding does not define refuses
// the document naming its line; UTF-8 passes without a copy.

#include "platform/xml_decoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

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

TEST(XmlToUtf8, EachDeclaredEncodingReadsAsUtf8AndAnUndefinedByteIsRefusedWithItsLine) {
  const struct {
    const char* encoding;
    std::string name;  // in the encoding
    std::string utf8;  // empty: refused on line 3
  } cases[] = {
      // windows-1252 as Windows reads it: the five unassigned bytes are the
      // C1 controls of their value, the others of 0x80 to 0x9F its signs.
      {"windows-1252", "\x80\x81\x8D\x8F\x90\x9D\x9F\xE9", "\u20AC\u0081\u008D\u008F\u0090\u009D\u0178\u00E9"},
      {"CP1252", "\x81\x96", "\u0081\u2013"},
      {"ISO-8859-1", "\x81\xE9", "\u0081\u00E9"},
      {"windows-1251", "\xE9", "\u0439"},
      {"windows-1251", "A\x98" "b", ""},
      {"ISO-8859-7", "\xE1", "\u03B1"},
      {"ISO-8859-7", "\xAE", ""},
      {"GB2312", "\xC4\xE3", "\u4F60"},
      {"GB2312", "\xFF\xFF", ""},
      {"Shift_JIS", "\x93\xFA", "\u65E5"},
      {"Shift_JIS", "\x81\xFF", ""},
      {"US-ASCII", "caf\xE9", ""},
      {"ASCII", "\xE9", ""},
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
        const std::string before = Declaring("UTF-8", c.name.substr(0, c.name.find_first_of("\x81\x98\xAE\xE9\xFF")));
        EXPECT_EQ(pieces.text, before.substr(0, before.find("</n>"))) << "pieces of " << piece;
      } else {
        EXPECT_EQ(pieces.text, whole.text) << "pieces of " << piece;
      }
    }
  }
}

TEST(XmlToUtf8, TheLineIsTheFaultsWhereverItStands) {
  std::string document = "<?xml version=\"1.0\"\n encoding=\"windows-1251\"?>\n<r>";
  for (int k = 0; k < 5000; ++k) document += "<n>\xE9</n>\r\n";
  // Within the head, at a line's start, past several pieces, at the end.
  for (const size_t at : {document.find("<r>"), size_t{3000}, size_t{40000}, document.size()}) {
    const std::string text = document.substr(0, at) + "\x98" + document.substr(at) + "</r>";
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
    EXPECT_EQ(Whole(text).refusal, Refusal("windows-1251", line)) << at;
    EXPECT_EQ(InPieces(text, 4096).refusal, Refusal("windows-1251", line)) << at;
    EXPECT_EQ(InPieces(text, 5).refusal, Refusal("windows-1251", line)) << at;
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
// the declaration decides, as libxml2 reads such a file.
TEST(XmlToUtf8, TheDeclarationDecidesAfterAByteOrderMark) {
  const std::string bom = "\xEF\xBB\xBF";
  EXPECT_EQ(Whole(bom + Declaring("windows-1252", "caf\xE9")).text, bom + Declaring("UTF-8", "caf\u00E9"));
  EXPECT_EQ(InPieces(bom + Declaring("windows-1251", "\x98"), 1).refusal, Refusal("windows-1251", 3));
}

}  // namespace
}  // namespace platform
