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
  InitP6XmlLibrary();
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
    // Passed as they stand: another encoding, a document type.
    "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r><a><![CDATA[<\x80>]]></a></r>",
    "<!DOCTYPE r><r><a><![CDATA[<&>]]></a></r>",
    // Refused either way.
    "<r><a><![CDATA[x",
    "<r><a><![CDATA[x]]",
    "<r><a><![CDATA[x]]></r>",
    "<![CDATA[x]]><r/>",
    "<r/><![CDATA[x]]>",
};

// References of every kind, and the fault of the first libxml2 refuses.
const struct {
  const char* document;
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
};

TEST(CdataAsText, EveryElementTakesTheTextItTookFromTheSections) {
  for (const std::string& document : kCdataDocuments) {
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
  // Other encodings and what follows a document type are left to libxml2.
  for (const std::string& kept : {kCdataDocuments[13], kCdataDocuments[14]}) EXPECT_EQ(CdataConverted(kept), kept);
}

TEST(CdataAsText, TheBytesMayComeInPiecesOfAnySize) {
  std::vector<std::string> documents(std::begin(kCdataDocuments), std::end(kCdataDocuments));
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
TEST(CdataAsText, NotesTheFirstReferenceLibxmlRefuses) {
  for (const auto& c : kReferenceCases) {
    CdataAsText cdata;
    std::string out;
    cdata.Take(c.document, out);
    cdata.Finish(out);
    EXPECT_EQ(cdata.first_fault(), c.fault) << c.document;
    EXPECT_EQ(AsLibxml2ReadsThem(c.document).refused, c.fault != ReferenceFault::kNone) << c.document;
  }
}

}  // namespace
}  // namespace primavera::document
