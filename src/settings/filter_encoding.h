#pragma once
// The encoding of one filter inside the program's XML files: "Filter" with
// its tree of "FilterGroup" and "FilterEntry" elements and the "arg1" and
// "arg2" argument texts. Filter, layout and report files share it; they
// differ only in the field table a criterion's field is looked up in.
//
// Trees are read and written with explicit stacks, so the depth of a file's
// nesting never reaches the call stack.

#include <libxml/tree.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "settings/xml_support.h"

namespace primavera {
struct FieldDescriptor;
}
namespace primavera::document {
class Document;
}
namespace primavera::view {
class FilterDefinition;
class FilterEntry;
}  // namespace primavera::view

namespace primavera::settings {

// Field tables of criteria: the list kinds of filter files and the layout
// kinds of layout files.
enum FilterFieldTable : int32_t {
  kActivityFilterFields = 0,
  kWBSFilterFields = 1,
  kProjectFilterFields = 2,
  kResourceFilterFields = 3,
  kAssignmentFilterFields = 4,
  kRoleFilterFields = 7,
};

const FieldDescriptor* FindFilterFieldByName(int32_t table, std::wstring_view name,
                                             const document::Document& document);
const FieldDescriptor* FindFilterFieldById(int32_t table, int32_t field_id, const document::Document& document);

// The id a filter read from a file is kept under. Ids the definitions keep
// (GUID texts, negative numbers) are returned as they are; any other text is
// turned into a GUID-form text derived from it, the same on every read, so
// that the filter and every reference to it keep one id across reads.
std::wstring KeptFilterId(const std::wstring& id);

// The name and the kept id of a "Filter" element; nullopt when it lacks
// either.
struct FilterNameAndId {
  std::wstring name;
  std::wstring id;
};
std::optional<FilterNameAndId> ReadFilterNameAndId(const xmlNode* filter_element);
// A new definition of that name and id with the element's criteria.
std::unique_ptr<view::FilterDefinition> ReadNewFilter(const xmlNode* filter_element, const FilterNameAndId& named,
                                                      int32_t table, const document::Document& document);

// Each "FilterGroup" child with "op" of the "Filter" element becomes the
// definition's criteria root (the last one counts) and is read.
void ReadFilterCriteria(const xmlNode* filter_element, view::FilterDefinition& definition, int32_t table,
                        const document::Document& document);
// "Filter" with "name" and "id" and its criteria root.
void WriteFilterElement(XmlWriter& writer, std::wstring_view name, const view::FilterDefinition& definition,
                        int32_t table, const document::Document& document);

// The argument texts of a criterion made into its value; exposed for tests.
void ReadFilterArguments(const xmlNode* entry_element, view::FilterEntry& entry, const FieldDescriptor& field,
                         const document::Document& document);
void WriteFilterArguments(XmlWriter& writer, const view::FilterEntry& entry, const FieldDescriptor& field,
                          const document::Document& document);

}  // namespace primavera::settings
