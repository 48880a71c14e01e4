#pragma once
// The value forms shared by the program's layout, filter and report files:
// reading an element's text as an integer, float, flag or colour, and
// writing those values back ("%f" with six decimals for floats, colours as
// red + 256 * green + 65536 * blue). Numbers never go through the C locale.

#include <libxml/tree.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/draw/drawing_records.h"
#include "settings/xml_support.h"

namespace primavera {
struct FieldDescriptor;
}
namespace primavera::document {
class Document;
}

namespace primavera::settings {

// Element children in document order, element nodes only.
class ElementChildren {
 public:
  class iterator {
   public:
    explicit iterator(const xmlNode* node) : node_(Skip(node)) {}
    const xmlNode* operator*() const { return node_; }
    iterator& operator++() {
      node_ = Skip(node_->next);
      return *this;
    }
    bool operator!=(const iterator& other) const { return node_ != other.node_; }

   private:
    static const xmlNode* Skip(const xmlNode* node) {
      while (node && node->type != XML_ELEMENT_NODE) node = node->next;
      return node;
    }
    const xmlNode* node_;
  };
  explicit ElementChildren(const xmlNode* parent) : first_(parent ? parent->children : nullptr) {}
  iterator begin() const { return iterator(first_); }
  iterator end() const { return iterator(nullptr); }

 private:
  const xmlNode* first_;
};

// The text of the element's first child node; empty when it has none.
std::wstring FirstChildText(const xmlNode* node);
// True when the element has a first child node with text in it.
bool HasText(const xmlNode* node);

int32_t ReadIntElement(const xmlNode* node);
uint32_t ReadUnsignedElement(const xmlNode* node);
float ReadFloatElement(const xmlNode* node);
double ReadDoubleElement(const xmlNode* node);
bool ReadFlagElement(const xmlNode* node);
RgbaColour ReadColourElement(const xmlNode* node);
RgbaColour ColourOfNumber(uint32_t number);
uint32_t NumberOfColour(RgbaColour colour);

std::wstring FormatIntText(int64_t value);
// "%f": six decimals, "." always.
std::wstring FormatFloatText(double value);

void WriteInt(XmlWriter& writer, const char* name, int64_t value);
void WriteUnsigned(XmlWriter& writer, const char* name, uint32_t value);
void WriteFloat(XmlWriter& writer, const char* name, double value);
void WriteFlag(XmlWriter& writer, const char* name, bool value);
void WriteColour(XmlWriter& writer, const char* name, RgbaColour colour);

// The activity field a field name of a filter or report file designates:
// "user_field_" and a number n is the field 1,000,000 + n, any other name is
// looked up by P6 name.
const FieldDescriptor* FindActivityFieldByXmlName(std::wstring_view name, const document::Document& document);

// "QT_Hour=" ... "QT_Year=" for the units 0..4; empty otherwise.
std::wstring GetDurationUnitPrefix(int32_t unit);

// Whole-file helpers: the tree of the file at the wide path, and the
// atomic write of a finished writer to that path (false when anything
// failed; nothing on disk changes then).
XmlDocument ReadXmlFileWide(const std::wstring& path);
bool FinishAndWrite(XmlWriter& writer, const std::wstring& path);

}  // namespace primavera::settings
