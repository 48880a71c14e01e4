/*
 * Reads XML bytes or files into libxml2 trees, gives access to their elements and attributes as
 * wide text, and writes XML into memory. Bytes are checked and decoded before the parser sees
 * them, and a failure is reported as an XmlReadFailure. An XmlWriter takes nested start and end
 * calls, remembers any error, and hands out the text once through Finish.
 */
#include "settings/xml_support.h"

#include <libxml/parser.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/xml_decoding.h"
#include "platform/xml_guard.h"
#include "platform/xml_library.h"
#include "values/text_conversions.h"

namespace primavera::settings {

namespace {

// XML_PARSE_NONET keeps the parser from fetching anything over the network; the other two keep its
// messages off the error output.
constexpr int kReadOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

std::wstring FromXml(const xmlChar* text) {
  return text ? ConvertUtf8ToWide(reinterpret_cast<const char*>(text)) : std::wstring();
}

}  // namespace

// The failure is reset to kNone first, so it is meaningful after success too. Text of nothing but
// blanks and line breaks counts as empty, not as malformed.
XmlDocument ReadXmlText(std::string_view bytes, XmlReadFailure* why) {
  XmlReadFailure ignored;
  XmlReadFailure& failure = why ? *why : ignored;
  failure = XmlReadFailure::kNone;
  if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    failure = XmlReadFailure::kEmpty;
    return nullptr;
  }
  // xmlReadMemory takes the length as an int, so a larger size would not survive the cast below.
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
    failure = XmlReadFailure::kUnreadable;
    return nullptr;
  }
  // libxml2 would take minutes over one element with very many attributes,
  // and a declared entity named many times builds texts without bound.
  if (!platform::XmlRefusal(bytes).empty()) {
    // Looks at the head again to tell the two refusals apart: if its encoding is accepted, the
    // markup was the cause.
    const std::string_view head = bytes.substr(0, platform::kXmlHeadBytes);
    if (platform::XmlEncodingRefusal(head).empty()) {
      failure = XmlReadFailure::kRefusedMarkup;
    } else {
      // A refused encoding the file names in its declaration, or one its
      // first bytes are in.
      const std::string_view text = head.starts_with("\xEF\xBB\xBF") ? head.substr(3) : head;
      failure = text.starts_with("<?xml") ? XmlReadFailure::kDeclaredEncoding : XmlReadFailure::kSavedEncoding;
    }
    return nullptr;
  }
  platform::InitXmlLibrary();
  platform::XmlToUtf8 decoding;
  std::string decoded;
  const std::string_view text = decoding.Whole(bytes, decoded);
  if (!decoding.refusal().empty()) {
    failure = XmlReadFailure::kUndefinedByte;
    return nullptr;
  }
  // Checked again because decoding can lengthen the text: an accented letter of one byte in a
  // single-byte encoding takes two in UTF-8, so 1.5 billion of them become 3 billion bytes.
  if (text.size() > static_cast<size_t>(INT32_MAX)) {
    failure = XmlReadFailure::kUnreadable;
    return nullptr;
  }
  XmlDocument tree(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, kReadOptions));
  if (!tree) failure = XmlReadFailure::kNotWellFormed;
  return tree;
}

// The failure is set to kUnreadable up front to cover both early ways out; ReadXmlText overwrites
// it once there are bytes. A folder or a missing path gives null without an exception.
XmlDocument ReadXmlFile(const std::string& utf8_path, XmlReadFailure* why) {
  if (why) *why = XmlReadFailure::kUnreadable;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(utf8_path), ec)) return nullptr;
  const std::optional<std::string> bytes = platform::ReadWholeFile(std::filesystem::path(utf8_path));
  return bytes ? ReadXmlText(*bytes, why) : nullptr;
}

// Accepts null and non-element nodes and answers false, so callers can pass the root or any child
// untested.
bool ElementNameIs(const xmlNode* node, const char* name) {
  return node && node->type == XML_ELEMENT_NODE && node->name &&
         std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// Joins the text of all nested elements as well. The library's copy is ours to release, after it
// has been converted.
std::wstring ElementText(const xmlNode* node) {
  if (!node) return {};
  xmlChar* content = xmlNodeGetContent(node);
  std::wstring text = FromXml(content);
  xmlFree(content);
  return text;
}

// An absent attribute gives nullopt and an empty one an empty text; the readers rely on this to
// require attributes.
std::optional<std::wstring> Attribute(const xmlNode* node, const char* name) {
  if (!node || node->type != XML_ELEMENT_NODE) return std::nullopt;
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!value) return std::nullopt;
  std::wstring text = FromXml(value);
  xmlFree(value);
  return text;
}

XmlWriter::XmlWriter() {
  platform::InitXmlLibrary();
  buffer_ = xmlBufferCreate();
  // The default grows the buffer by each write's length: quadratic on a
  // large file wherever realloc cannot grow in place.
  if (buffer_) xmlBufferSetAllocationScheme(buffer_, XML_BUFFER_ALLOC_DOUBLEIT);
  if (buffer_) writer_ = xmlNewTextWriterMemory(buffer_, 0);
  // From here on a null writer_ means that setup failed: the writing calls do nothing and Finish
  // gives nullopt.
  if (!writer_) return;
  xmlTextWriterSetIndent(writer_, 1);
  failed_ = xmlTextWriterStartDocument(writer_, nullptr, "UTF-8", nullptr) < 0;
}

XmlWriter::~XmlWriter() {
  // The writer goes first, because freeing it can still flush output into the buffer.
  if (writer_) xmlFreeTextWriter(writer_);
  if (buffer_) xmlBufferFree(buffer_);
}

void XmlWriter::StartElement(const char* name) {
  // The |= keeps an earlier error, so callers need not check each call and Finish reports it.
  if (writer_) failed_ |= xmlTextWriterStartElement(writer_, reinterpret_cast<const xmlChar*>(name)) < 0;
}

void XmlWriter::EndElement() {
  if (writer_) failed_ |= xmlTextWriterEndElement(writer_) < 0;
}

void XmlWriter::Attribute(const char* name, std::wstring_view value) {
  if (!writer_) return;
  const std::string utf8 = ConvertWideToUtf8(value);
  // Markup characters in the value are escaped by the library, so callers pass plain text.
  failed_ |= xmlTextWriterWriteAttribute(writer_, reinterpret_cast<const xmlChar*>(name),
                                         reinterpret_cast<const xmlChar*>(utf8.c_str())) < 0;
}

void XmlWriter::TextElement(const char* name, std::wstring_view text) {
  if (!writer_) return;
  const std::string utf8 = ConvertWideToUtf8(text);
  failed_ |= xmlTextWriterWriteElement(writer_, reinterpret_cast<const xmlChar*>(name),
                                       reinterpret_cast<const xmlChar*>(utf8.c_str())) < 0;
}

std::optional<std::string> XmlWriter::Finish() {
  if (!writer_ || failed_) return std::nullopt;
  if (xmlTextWriterEndDocument(writer_) < 0) return std::nullopt;
  // Freeing the writer flushes what is left into the buffer, so it must come before the buffer is
  // read. Clearing the pointer prevents a second free and makes another Finish return nullopt.
  xmlFreeTextWriter(writer_);
  writer_ = nullptr;
  return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer_)),
                     static_cast<size_t>(xmlBufferLength(buffer_)));
}

}  // namespace primavera::settings
