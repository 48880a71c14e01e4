#pragma once
// P6 filters of a layout file: one filter node either finds a filter the
// context already has (by P6 filter number, then by id text) or becomes a
// new definition with its criteria tree. The places that read filters (the
// layout filter, a bar's filter list, the available filters, the stacked
// histograms) decide what joins a selection and where a new one is filed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "import/xer/property_text.h"

class DocumentContext;

namespace primavera {
struct FieldDescriptor;
}
namespace primavera::view {
class FilterDefinition;
class FilterEntry;
class FilterGroup;
}  // namespace primavera::view

namespace primavera::plf {

using document::data_node;

// A new entry for the criterion's test ("op") and field; null without "op".
std::unique_ptr<view::FilterEntry> ParsePlfFilterOperator(const data_node& criterion, const FieldDescriptor* field);

// A new definition from a filter node with "filter_id" and "filter_name":
// its name, id, P6 number (a wholly numeric id only), criteria (a root group
// only when the node has "source_field") and usable flag (cleared when a
// top-level criterion's field is missing or unavailable). With
// `skip_unnamed`, a criterion without a field name is left out.
std::unique_ptr<view::FilterDefinition> BuildPlfFilter(DocumentContext& context, const data_node& node,
                                                       bool skip_unnamed);

// The P6 filter number of an id text: its value when the text is wholly a
// number, else none (0), so a GUID that begins with digits is no number.
int32_t PlfFilterNumber(const std::wstring& id_text);

// A filter list by P6 number and by id text for the filter nodes of one
// import, which may add a filter for each node: a scan of the list per node
// would make a file of many filters quadratic. Answers as the first filter
// of the list with that number (never 0) or id; filters appended to the list
// are taken in at the next lookup. Nothing may leave the list meanwhile.
class FilterListIndex {
 public:
  using List = std::vector<std::unique_ptr<view::FilterDefinition>>;
  explicit FilterListIndex(const List& list) : list_(list) {}
  view::FilterDefinition* ByNumber(int32_t number);
  view::FilterDefinition* ById(const std::wstring& id);
  // By its number when the id is wholly numeric, then by the id text.
  view::FilterDefinition* ByNode(const std::wstring& id);

 private:
  void TakeInNew();

  const List& list_;
  size_t taken_ = 0;
  std::unordered_map<int32_t, view::FilterDefinition*> numbers_;
  std::unordered_map<std::wstring, view::FilterDefinition*> ids_;
};

}  // namespace primavera::plf

namespace primavera::view {
class FilterValue;
}
namespace primavera::plf {

// The unit code of a quantity's unit part ("QT_Day=" 1 and so on, exactly,
// "=" included); anything else 0 (hours).
int32_t ParseDurationUnitCode(std::wstring_view unit_part);
// A quantity text: one delimiter, the unit part, a number, one delimiter
// ("[QT_Week=3]"): a duration of the number as written, in its unit, shown
// as its whole part and the unit's letter ("3w"); null without "=".
std::unique_ptr<view::FilterValue> ParseDurationFilterValue(std::wstring_view text);

}  // namespace primavera::plf
