#pragma once
// The value forms shared by the program's layout, filter and report files:
// reading an element's text as an integer, float, flag or colour, and
// writing those values back ("%f" with six decimals for floats, colours as
// red + 256 * green + 65536 * blue). Numbers never go through the C locale.

#include <libxml/tree.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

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

// The element's own text, entity references expanded; empty when it has
// none.
std::wstring FirstChildText(const xmlNode* node);
// True when that text is not empty.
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

// A value element of a record: its name and the member it fills, read and
// written in the member's form (integer, flag, float, colour, text).
template <typename Record>
struct XmlMember {
  const char* name;
  std::variant<int32_t Record::*, bool Record::*, float Record::*, RgbaColour Record::*, std::wstring Record::*> member;
};

inline void ReadInto(const xmlNode* node, int32_t& value) { value = ReadIntElement(node); }
inline void ReadInto(const xmlNode* node, bool& value) { value = ReadFlagElement(node); }
inline void ReadInto(const xmlNode* node, float& value) { value = ReadFloatElement(node); }
inline void ReadInto(const xmlNode* node, RgbaColour& value) { value = ReadColourElement(node); }
inline void ReadInto(const xmlNode* node, std::wstring& value) { value = FirstChildText(node); }
inline void WriteValue(XmlWriter& writer, const char* name, int32_t value) { WriteInt(writer, name, value); }
inline void WriteValue(XmlWriter& writer, const char* name, bool value) { WriteFlag(writer, name, value); }
inline void WriteValue(XmlWriter& writer, const char* name, float value) { WriteFloat(writer, name, value); }
inline void WriteValue(XmlWriter& writer, const char* name, RgbaColour value) { WriteColour(writer, name, value); }
inline void WriteValue(XmlWriter& writer, const char* name, const std::wstring& value) {
  writer.TextElement(name, value);
}

// Fills the member the element names; false when it names none.
template <typename Record>
bool ReadXmlMember(const xmlNode* element, Record& record, std::span<const XmlMember<Record>> members) {
  for (const XmlMember<Record>& member : members) {
    if (!ElementNameIs(element, member.name)) continue;
    std::visit([&](auto pointer) { ReadInto(element, record.*pointer); }, member.member);
    return true;
  }
  return false;
}

// Every child of the element that names a member.
template <typename Record>
void ReadXmlMembers(const xmlNode* parent, Record& record, std::span<const XmlMember<Record>> members) {
  for (const xmlNode* child : ElementChildren(parent)) ReadXmlMember(child, record, members);
}

// The members in table order.
template <typename Record>
void WriteXmlMembers(XmlWriter& writer, const Record& record, std::span<const XmlMember<Record>> members) {
  for (const XmlMember<Record>& member : members)
    std::visit([&](auto pointer) { WriteValue(writer, member.name, record.*pointer); }, member.member);
}

// The same inside an element of their own.
template <typename Record>
void WriteXmlElement(XmlWriter& writer, const char* element, const Record& record,
                     std::span<const XmlMember<Record>> members) {
  writer.StartElement(element);
  WriteXmlMembers(writer, record, members);
  writer.EndElement();
}

// The activity field a field name of a filter or report file designates:
// "user_field_" and a number n is the field 1,000,000 + n, any other name is
// looked up by P6 name.
const FieldDescriptor* FindActivityFieldByXmlName(std::wstring_view name, const document::Document& document);

// "QT_Hour=" ... "QT_Year=" for the units 0..4; empty otherwise.
std::wstring GetDurationUnitPrefix(int32_t unit);

// Whole-file helpers: the tree of the file at the wide path, and the
// atomic write of a finished writer to that path (false when anything
// failed; nothing on disk changes then). The writers of the data folder's
// files put the system's error number of a failed write in `error` when
// given (platform::WriteFileAtomically) and leave it alone otherwise.
XmlDocument ReadXmlFileWide(const std::wstring& path);
bool FinishAndWrite(XmlWriter& writer, const std::wstring& path, int* error = nullptr);

}  // namespace primavera::settings
