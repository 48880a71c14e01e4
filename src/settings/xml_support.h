#pragma once
// Small helpers over libxml2 for the program's own XML files (settings
// layer): reading a whole file as a tree with safe options, reading names,
// texts and attributes, and writing an indented UTF-8 document into memory
// so that it reaches the disk through a temporary file and a rename.

#include <libxml/tree.h>
#include <libxml/xmlwriter.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace primavera::settings {

struct XmlDocumentFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocument = std::unique_ptr<xmlDoc, XmlDocumentFree>;

// The file as a tree, or null when it is not a regular file or does not
// parse. A file that declares entities or has an element of very many
// attributes is refused before parsing (platform::XmlRefusal says why);
// nothing is loaded from the network and no DTD is read; libxml2's own depth
// and size limits stay on.
XmlDocument ReadXmlFile(const std::string& utf8_path);
XmlDocument ReadXmlText(std::string_view bytes);

// The node is an element of that name (exact comparison).
bool ElementNameIs(const xmlNode* node, const char* name);
// The text content of the element, decoded from UTF-8.
std::wstring ElementText(const xmlNode* node);
// The attribute's value, or nullopt when the element does not have it.
std::optional<std::wstring> Attribute(const xmlNode* node, const char* name);

// An indented UTF-8 document written into memory.
class XmlWriter {
 public:
  XmlWriter();
  ~XmlWriter();
  XmlWriter(const XmlWriter&) = delete;
  XmlWriter& operator=(const XmlWriter&) = delete;

  bool ok() const { return writer_ != nullptr; }
  void StartElement(const char* name);
  void EndElement();
  void Attribute(const char* name, std::wstring_view value);
  void TextElement(const char* name, std::wstring_view text);
  // Ends the document; its bytes, or nullopt when any step failed.
  std::optional<std::string> Finish();

 private:
  xmlBufferPtr buffer_ = nullptr;
  xmlTextWriterPtr writer_ = nullptr;
  bool failed_ = false;
};

}  // namespace primavera::settings
