// CDATA sections reach libxml2 as text, and every element reader takes the
// text it took when libxml2 read the sections itself; character references
// libxml2 refuses are noted with their fault.

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "import/p6xml/cdata_as_text.h"
#include "import/p6xml/p6xml_elements.h"
#include "import/p6xml/p6xml_values.h"
#include "import/p6xml/xml_parser.h"
#include "platform/xml_library.h"
#include "support/allocation_counter.h"

namespace primavera::document {
namespace {

// What the element readers would take of a document: each element's name
// and its first child's text, "()" for none; whether libxml2 refused it; and
// whether some CDATA node holds characters, which libxml2 then read in
// time that grows with the square of their number.
struct ElementTexts {
  std::string texts;
  bool refused = false;
  bool cdata_with_text = false;
};

void AddElementTexts(const xmlNode* element, ElementTexts& texts_of) {
  const p6xml::ElementText content = p6xml::ContentOf(element);
  texts_of.texts += std::string(p6xml::NameOf(element)) + "=";
  texts_of.texts += content.has_content ? "[" + std::string(content.bytes) + "] " : "() ";
  for (const xmlNode* child = element->children; child; child = child->next) {
    if (child->type == XML_CDATA_SECTION_NODE && child->content && *child->content) texts_of.cdata_with_text = true;
    if (child->type == XML_ELEMENT_NODE) AddElementTexts(child, texts_of);
  }
}

ElementTexts ElementTextsOf(xmlTextReaderPtr reader) {
  ElementTexts texts_of;
  if (!reader) return {"", true, false};
  int answer = xmlTextReaderRead(reader);
  while (answer == 1 && xmlTextReaderNodeType(reader) != XML_READER_TYPE_ELEMENT) answer = xmlTextReaderRead(reader);
  if (answer == 1) {
    if (const xmlNode* root = xmlTextReaderExpand(reader))
      AddElementTexts(root, texts_of);
    else
      answer = -1;
  }
  while (answer == 1) answer = xmlTextReaderNext(reader);
  texts_of.refused = answer != 0;
  xmlFreeTextReader(reader);
  return texts_of;
}

void IgnoreLibxmlErrors(void*, xmlErrorPtr) {}

// libxml2's reader over the bytes as they are: what the program read before.
ElementTexts AsLibxml2ReadsThem(std::string_view bytes) {
  platform::InitXmlLibrary();
  xmlTextReaderPtr reader =
      xmlReaderForMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, kP6XmlReaderOptions);
  if (reader) xmlTextReaderSetStructuredErrorHandler(reader, IgnoreLibxmlErrors, nullptr);
  return ElementTextsOf(reader);
}

ElementTexts AsTheProgramReadsThem(std::string_view bytes) {
  std::string errors;
  return ElementTextsOf(OpenXmlBytesReader(bytes, errors));
}

std::string CdataConverted(std::string_view bytes) {
  CdataAsText cdata;
  std::string out;
  cdata.Take(bytes, out);
  cdata.Finish(out);
  return out;
}

// Sections of every shape among their neighbours.
const std::string kCdataDocuments[] = {
    "<r><a><![CDATA[x<y&z>w &amp; &#60;]]></a></r>",
    // "]]" inside, and a "]]>" that only sections split in two can hold.
    "<r><a><![CDATA[x]]]]><![CDATA[>y]]></a><b><![CDATA[]]]></b><c><![CDATA[x]]]]]></c><d><![CDATA[]]x]]]></d></r>",
    // One text over several sections; apart, only the first is the text.
    "<r><a><![CDATA[sp]]><![CDATA[lit]]></a><b><![CDATA[u]]> <![CDATA[w]]></b></r>",
    "<r><a><![CDATA[]]></a><b><![CDATA[]]><![CDATA[]]></b><c><![CDATA[]]><![CDATA[z]]></c><d><![CDATA[z]]><![CDATA[]]></d></r>",
    "<r><a>t<![CDATA[u]]>v</a><b>a&amp;b<![CDATA[c]]></b><c><![CDATA[c]]>&amp;</c><d>x<![CDATA[]]>y</d></r>",
    "<r><a><![CDATA[]]>y</a><b><![CDATA[u]]>>x</b><c>x]]<![CDATA[>]]></c><d><![CDATA[x]]]]>></d></r>",
    "<r><a><!--c--><![CDATA[u]]></a><b><![CDATA[u]]><!--c--></b><c><![CDATA[u]]><e/>t</c><d><?p x?><![CDATA[u]]></d></r>",
    // What only looks like a section: in a comment, an instruction, a value.
    "<r><a><!-- <![CDATA[ --><![CDATA[q]]></a><b><?p <![CDATA[ ?>t</b><c x=\"]]>\" y='/'><![CDATA[s]]></c></r>",
    "<r>\r\n<a><![CDATA[x\r\ny\rz\n]]></a><b><![CDATA[Caf\xC3\xA9 \xE2\x82\xAC]]></b></r>",
    "<r><p><a><![CDATA[1]]></a></p><b x='/'><![CDATA[2]]></b><c/><d><![CDATA[3]]></d><e\n/><f><![CDATA[4]]></f></r>",
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r><a><![CDATA[<&>]]></a></r>",
    "\xEF\xBB\xBF<?xml version='1.0'?><r><a><![CDATA[<&>]]></a></r>",
    "<r><a><![CDATA[<a>]]><![CDATA[</a>]]></a>  <![CDATA[  ]]>  <b/></r>",
    // Text and sections in turn, where the first child is text, a section,
    // an element or a comment; references next to them.
    "<r><a>t<![CDATA[u]]>v<![CDATA[w]]>x</a><b><e/>t<![CDATA[u]]>v</b><c><![CDATA[u]]>v<![CDATA[w]]></c></r>",
    "<r><a><!--c-->t<![CDATA[u]]>v</a><b>&amp;<![CDATA[u]]></b><c><![CDATA[u]]>&amp;v</c><d><![CDATA[u]]>&#65;</d></r>",
    // Refused either way.
    "<r><a><![CDATA[x",
    "<r><a><![CDATA[x]]",
    "<r><a><![CDATA[x]]></r>",
    "<![CDATA[x]]><r/>",
    "<r/><![CDATA[x]]>",
    "<r/><![CDATA[]]>",
};

// The same in the encodings whose bytes below 0x80 are ASCII, and after
// document types, whose literals, comments and instructions may hold what
// looks like a section or the declaration's end.
const std::string kConvertedToo[] = {
    "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r><a><![CDATA[<\x80>]]></a></r>",
    "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><r><a><![CDATA[<\xA4&>]]>t</a></r>",
    "<?xml version='1.0' encoding='KOI8-R'?><r><a><![CDATA[\xC1<b>]]></a></r>",
    "<?xml version=\"1.0\" encoding=\"EUC-JP\"?><r><a><![CDATA[\xA4\xA2<b>]]></a></r>",
    "<!DOCTYPE r><r><a><![CDATA[<&>]]></a></r>",
    "<?xml version=\"1.0\"?>\n<!DOCTYPE APIBusinessObjects>\n<r><a>t<![CDATA[<u>]]>v</a></r>",
    "<!DOCTYPE r SYSTEM \"x]>\" [<!ENTITY e \"<![CDATA[\"><!-- ]> ' --><?p ]> \" ?><!ATTLIST r a CDATA '>]'>\n]>"
    "<r><a><![CDATA[<&>]]></a></r>",
    "<!DOCTYPE r [<!ELEMENT r ANY><!--->--><?p?>]><r><a><![CDATA[<&>]]></a></r>",
};

// Encodings in which a byte from 0x80 may take a "]" after it into one
// character: sections there pass as they stand.
const std::string kKeptEncodings[] = {
    "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><r><a><![CDATA[\x81]]>x]]></a></r>",
    "<?xml version=\"1.0\" encoding=\"GBK\"?><r><a><![CDATA[\x81]]>x]]></a></r>",
    "<?xml version=\"1.0\" encoding=\"Big5\"?><r><a><![CDATA[\xA4]]>x]]></a></r>",
};

// Every document of the tables above.
std::vector<std::string> AllCdataDocuments() {
  std::vector<std::string> all(std::begin(kCdataDocuments), std::end(kCdataDocuments));
  all.insert(all.end(), std::begin(kConvertedToo), std::end(kConvertedToo));
  all.insert(all.end(), std::begin(kKeptEncodings), std::end(kKeptEncodings));
  return all;
}

// References of every kind, and the fault of the first libxml2 refuses.
const struct {
  std::string document;
  ReferenceFault fault;
} kReferenceCases[] = {
    {"<r>&#65;&#x41;&#x1F600;&amp;&lt;&#9;&#10;&#13;</r>", ReferenceFault::kNone},
    {"<r>&#;</r>", ReferenceFault::kNoNumber},
    {"<r>&#x;</r>", ReferenceFault::kNoNumber},
    {"<r>&#-65;</r>", ReferenceFault::kInvalidNumber},
    {"<r>&#x-1;</r>", ReferenceFault::kInvalidNumber},
    {"<r>&#12a;</r>", ReferenceFault::kInvalidNumber},
    {"<r>&#X41;</r>", ReferenceFault::kInvalidNumber},
    {"<r>&#65</r>", ReferenceFault::kInvalidNumber},
    {"<r>&# 65;</r>", ReferenceFault::kInvalidNumber},
    {"<r>&#1114112;</r>", ReferenceFault::kTooLarge},
    {"<r>&#x110000;</r>", ReferenceFault::kTooLarge},
    {"<r>&#99999999999999999999;</r>", ReferenceFault::kTooLarge},
    {"<r>&#0;</r>", ReferenceFault::kNotAllowed},
    {"<r>&#x0;</r>", ReferenceFault::kNotAllowed},
    {"<r>&#xFFFE;</r>", ReferenceFault::kNotAllowed},
    {"<r>&#xD800;</r>", ReferenceFault::kNotAllowed},
    {"<r>&#8;</r>", ReferenceFault::kNotAllowed},
    {"<r>&#x10FFFF;</r>", ReferenceFault::kNone},
    {"<r a=\"&#;\"/>", ReferenceFault::kNoNumber},
    {"<r><a b='&#x12g;'/></r>", ReferenceFault::kInvalidNumber},
    {"<r a=\"&#12\"/>", ReferenceFault::kInvalidNumber},
    {"<r>&#0;&#;</r>", ReferenceFault::kNotAllowed},
    {"<r>&#;&#0;</r>", ReferenceFault::kNoNumber},
    {"<r><![CDATA[&#;]]><!-- &#; --><?p &#; ?>&#x;</r>", ReferenceFault::kNoNumber},
    {"<r><![CDATA[&#;]]><!-- &#0; --><?p &#-1; ?></r>", ReferenceFault::kNone},
    // After a document type and in an 8-bit encoding as anywhere.
    {"<!DOCTYPE r [<!ENTITY e \"&#0;\">]><r>&#;</r>", ReferenceFault::kNoNumber},
    {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><r a='&#x;'/>", ReferenceFault::kNoNumber},
    {"<r>&#x" + std::string(kMaxReferenceDigits - 2, '0') + "41;</r>", ReferenceFault::kNone},
    {"<r>&#x" + std::string(kMaxReferenceDigits - 1, '0') + "41;</r>", ReferenceFault::kTooLong},
    {"<r a=\"&#" + std::string(100, '0') + "65;\"/>", ReferenceFault::kTooLong},
    {"<r>&#0;&#" + std::string(100, '9') + "</r>", ReferenceFault::kNotAllowed},
};

TEST(CdataAsText, EveryElementTakesTheTextItTookFromTheSections) {
  for (const std::string& document : AllCdataDocuments()) {
    const ElementTexts before = AsLibxml2ReadsThem(document);
    const ElementTexts now = AsTheProgramReadsThem(document);
    EXPECT_EQ(now.texts, before.texts) << document;
    EXPECT_EQ(now.refused, before.refused) << document;
  }
}

TEST(CdataAsText, LibxmlIsGivenTextInsteadOfSections) {
  // A section longer than one reading of the source, "]]" and line ends
  // across the readings.
  std::string note = "<r><a><![CDATA[";
  while (note.size() < 300000) note += "<p>A]]B &amp; C > D]</p>\r\n";
  note += "]]></a></r>";
  for (const std::string_view document : {std::string_view(kCdataDocuments[0]), std::string_view(kCdataDocuments[2]),
                                          std::string_view(kCdataDocuments[4]), std::string_view(note)}) {
    const ElementTexts before = AsLibxml2ReadsThem(document);
    ASSERT_TRUE(before.cdata_with_text) << document.substr(0, 80);
    const ElementTexts now = AsTheProgramReadsThem(document);
    EXPECT_FALSE(now.cdata_with_text) << document.substr(0, 80);
    EXPECT_EQ(now.texts, before.texts) << document.substr(0, 80);
  }
  // In every encoding that keeps its bytes below 0x80 ASCII, and after a
  // document type.
  for (const std::string& document : kConvertedToo) {
    ASSERT_TRUE(AsLibxml2ReadsThem(document).cdata_with_text) << document;
    EXPECT_FALSE(AsTheProgramReadsThem(document).cdata_with_text) << document;
  }
  for (const std::string& kept : kKeptEncodings) EXPECT_EQ(CdataConverted(kept), kept);
}

// Text and sections in turn make one text node after the first child: only
// the first child's text is read, so an empty comment stands only where a
// run of sections would join it.
TEST(CdataAsText, SeparatorsStandOnlyWhereTheFirstChildNeedsOne) {
  std::string turns = "<r><a>";
  for (int k = 0; k < 1000; ++k) turns += "a<![CDATA[b]]>";
  turns += "</a><b>";
  for (int k = 0; k < 1000; ++k) turns += "<![CDATA[b]]>a";
  turns += "</b><c><e/>";
  for (int k = 0; k < 1000; ++k) turns += "a<![CDATA[b]]>";
  turns += "</c></r>";
  const std::string out = CdataConverted(turns);
  size_t separators = 0;
  for (size_t at = out.find("<!---->"); at != std::string::npos; at = out.find("<!---->", at + 1)) ++separators;
  EXPECT_EQ(separators, 2u);
  const ElementTexts before = AsLibxml2ReadsThem(turns);
  EXPECT_EQ(AsTheProgramReadsThem(turns).texts, before.texts);
  EXPECT_EQ(before.texts, "r=[] a=[a] b=[b] c=[] e=() ");
}

TEST(CdataAsText, TheBytesMayComeInPiecesOfAnySize) {
  std::vector<std::string> documents = AllCdataDocuments();
  for (const auto& c : kReferenceCases) documents.emplace_back(c.document);
  for (const std::string& document : documents) {
    CdataAsText at_once;
    std::string whole;
    at_once.Take(document, whole);
    at_once.Finish(whole);
    for (size_t cut = 0; cut <= document.size(); ++cut) {
      CdataAsText cdata;
      std::string out;
      cdata.Take(std::string_view(document).substr(0, cut), out);
      cdata.Take(std::string_view(document).substr(cut), out);
      cdata.Finish(out);
      ASSERT_EQ(out, whole) << document << " cut at " << cut;
      ASSERT_EQ(cdata.first_fault(), at_once.first_fault()) << document << " cut at " << cut;
    }
    CdataAsText cdata;
    std::string out;
    for (const char c : document) cdata.Take(std::string_view(&c, 1), out);
    cdata.Finish(out);
    EXPECT_EQ(out, whole) << document << " a byte at a time";
    EXPECT_EQ(cdata.first_fault(), at_once.first_fault()) << document << " a byte at a time";
  }
}

// Memory that runs out while libxml2 reads ends the reading with an error
// and is noted, to be thrown once libxml2 is done: nothing unwinds through
// libxml2, which would leave its reader unfreed.
TEST(CdataAsText, MemoryThatRunsOutWhileLibxmlReadsIsNotedNotThrown) {
  std::string note = "<r><a><![CDATA[";
  while (note.size() < 40000) note += "<p>A & B > C</p>\n";
  note += "]]></a></r>";
  bool noted = false;
  for (long limit = 0; limit <= 96 << 10; limit += 512) {
    std::string errors;
    XmlFileFacts facts;
    xmlTextReaderPtr reader = nullptr;
    int answer = 1;
    {
      const testing::AllocationLimit memory(limit);
      try {
        reader = OpenXmlBytesReader(note, errors, &facts);
      } catch (const std::bad_alloc&) {
        continue;
      }
      ASSERT_TRUE(reader) << limit;
      while ((answer = xmlTextReaderRead(reader)) == 1) {
      }
    }
    xmlFreeTextReader(reader);
    EXPECT_EQ(answer != 0, facts.out_of_memory) << limit << ": " << errors;
    noted = noted || facts.out_of_memory;
  }
  EXPECT_TRUE(noted);
}

// The first reference libxml2 refuses, in text or in a value, and why;
// references inside sections, comments and instructions are no references.
// One of more digits than libxml2 reads in time is refused too.
TEST(CdataAsText, NotesTheFirstReferenceLibxmlRefuses) {
  for (const auto& c : kReferenceCases) {
    CdataAsText cdata;
    std::string out;
    cdata.Take(c.document, out);
    cdata.Finish(out);
    EXPECT_EQ(cdata.first_fault(), c.fault) << c.document;
    if (c.fault != ReferenceFault::kTooLong)
      EXPECT_EQ(AsLibxml2ReadsThem(c.document).refused, c.fault != ReferenceFault::kNone) << c.document;
    EXPECT_EQ(AsTheProgramReadsThem(c.document).refused, c.fault != ReferenceFault::kNone) << c.document;
  }
}

// A reference too long reaches libxml2 as one it refuses where it stands,
// with nothing after it; one digit less is read as it is.
TEST(CdataAsText, AReferenceTooLongReachesLibxmlAsOneItRefuses) {
  const std::string digits(kMaxReferenceDigits - 2, '0');
  for (const std::string head : {"<r><a>x&#x", "<!DOCTYPE r><r><a b='&#x", "<r><a>&#"}) {
    const std::string document = head + digits + "0041;" + std::string(100000, 'y') + "</a></r>";
    const std::string out = CdataConverted(document);
    EXPECT_EQ(out, head.substr(0, head.find("&#")) + "&#;") << head;
    const std::string read = head + digits + "41;</a></r>";
    EXPECT_EQ(CdataConverted(read), read) << head;
  }
}

// What libxml2 is given when the bytes come `size` at a time and each piece
// is looked at by Passing first, as the reader's input does; `passed`
// counts the bytes that went as they stand.
std::string ThroughPassing(std::string_view document, size_t size, ReferenceFault& fault, size_t& passed) {
  CdataAsText cdata;
  std::string out, carried;
  for (size_t at = 0; at < document.size(); at += size) {
    const std::string piece = carried + std::string(document.substr(at, size));
    carried.clear();
    const size_t n = cdata.Passing(piece);
    if (n == CdataAsText::kConvert || n == 0) {
      cdata.Take(piece, out);
      continue;
    }
    out.append(piece, 0, n);
    passed += n;
    carried = piece.substr(n);
  }
  cdata.Take(carried, out);
  cdata.Finish(out);
  fault = cdata.first_fault();
  return out;
}

// Stretches let through as they stand give libxml2 what the pass would
// have written, however they fall; an export without sections passes
// nearly whole.
TEST(CdataAsText, StretchesPassAsTheyStandWhereNothingChanges) {
  std::vector<std::string> documents = AllCdataDocuments();
  for (const auto& c : kReferenceCases) documents.emplace_back(c.document);
  std::string export_text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<APIBusinessObjects>\n";
  for (int k = 0; k < 2000; ++k)
    export_text += "  <Activity><ObjectId>" + std::to_string(k) + "</ObjectId><Name a=\"&amp;&#65;\">Pour &amp; cure " +
                   std::to_string(k) + "</Name><Note>" + (k % 500 == 7 ? "<![CDATA[<b>x</b>]]>" : "&#13;&#10;") +
                   "</Note><Empty/></Activity>\n";
  export_text += "</APIBusinessObjects>\n";
  documents.push_back(export_text);
  for (const std::string& document : documents) {
    CdataAsText at_once;
    std::string whole;
    at_once.Take(document, whole);
    at_once.Finish(whole);
    for (const size_t size : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{8}, size_t{13}, size_t{64}, size_t{4096}}) {
      ReferenceFault fault = ReferenceFault::kNone;
      size_t passed = 0;
      EXPECT_EQ(ThroughPassing(document, size, fault, passed), whole) << document.substr(0, 80) << " by " << size;
      EXPECT_EQ(fault, at_once.first_fault()) << document.substr(0, 80) << " by " << size;
    }
  }
  ReferenceFault fault = ReferenceFault::kNone;
  size_t passed = 0;
  ThroughPassing(export_text, 4096, fault, passed);
  EXPECT_GT(passed, export_text.size() * 9 / 10);
  // As libxml2's reader is given it, in its own buffer.
  const ElementTexts before = AsLibxml2ReadsThem(export_text);
  ASSERT_FALSE(before.refused);
  EXPECT_EQ(AsTheProgramReadsThem(export_text).texts, before.texts);
}

}  // namespace
}  // namespace primavera::document
