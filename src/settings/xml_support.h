#pragma once
// Small helpers over libxml2 for the program's own XML files (settings
// layer): reading a whole file as a tree with safe options, reading names,
// texts and attributes, and writing an indented UTF-8 document into memory
// so that it reaches the disk through a temporary file and a rename.

#include <libxml/tree.h>
#include <libxml/xmlwriter.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace primavera::settings {

struct XmlDocumentFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocument = std::unique_ptr<xmlDoc, XmlDocumentFree>;

// Why a file gave no tree (and, for a caller that wants one root, why its
// tree is not what was asked).
enum class XmlReadFailure : uint8_t {
  kNone,
  // Missing, a folder, or it could not be read.
  kUnreadable,
  // No bytes, or blanks only.
  kEmpty,
  // Its declaration names an encoding that hides markup from the looks
  // before parsing (UCS-2, UTF-16 ...), or one not known.
  kDeclaredEncoding,
  // Its first bytes are in such an encoding (UTF-16, UTF-32 ...).
  kSavedEncoding,
  // Entity declarations, or an element of very many attributes.
  kRefusedMarkup,
  // A byte its declared encoding does not define (platform/xml_decoding.h).
  kUndefinedByte,
  // Damaged or cut short.
  kNotWellFormed,
  // A tree whose root is not the one the caller reads.
  kOtherRoot,
};

// The file as a tree, or null when it is not a regular file or does not
// parse; `why` (when given) gets the reason. A file that declares entities
// or has an element of very many attributes is refused before parsing
// (platform::XmlRefusal says why); nothing is loaded from the network and no
// DTD is read; libxml2's own depth and size limits stay on.
XmlDocument ReadXmlFile(const std::string& utf8_path, XmlReadFailure* why = nullptr);
XmlDocument ReadXmlText(std::string_view bytes, XmlReadFailure* why = nullptr);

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
