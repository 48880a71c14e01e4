/*
 * Translates filters between their XML elements and the FilterDefinition tree of groups and
 * entries. Reading goes from ReadNewFilter through ReadFilterCriteria and ReadGroupTree to
 * ReadEntry and ReadFilterArguments; writing mirrors it from WriteFilterElement down to
 * WriteFilterArguments. Both directions look fields up in the document's catalogue, by name when
 * reading and by id when writing, with `table` choosing the set of fields. An entry keeps its
 * argument texts beside the parsed value, so that the writer can fall back on them when the field
 * is unknown or the value has no file form.
 */
#include "settings/filter_encoding.h"

#include <array>
#include <cstdio>
#include <utility>
#include <vector>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "model/calendar_record.h"
#include "settings/xml_values.h"
#include "values/enum_values.h"
#include "values/number_text.h"
#include "viewmodel/filters.h"

namespace primavera::settings {

namespace {

using view::FilterDefinition;
using view::FilterEntry;
using view::FilterGroup;
using view::FilterValue;

// Field codes that WriteFilterArguments handles before it looks at the value type: the calendar is
// written as an id, the other three as the value's plain text.
constexpr int32_t kActivityCodeField = 4;
constexpr int32_t kCalendarField = 139;
constexpr int32_t kPrimaryResourceField = 148;
constexpr int32_t kWBSField = 153;
// The placeholder key of a criterion whose field is not in the catalogue.
constexpr int32_t kNoFieldKey = 1;

// Tells whether ReadEntry identifies the field by its field id or by its code. The table matters:
// code 6 is extended for resources and roles but not elsewhere, and code 4 is the other way round.
bool IsExtendedFieldCode(int32_t table, int32_t code) {
  if (table == kResourceFilterFields || table == kRoleFilterFields) return code == 2 || code == 3 || code == 6;
  return code >= 2 && code <= 5;
}

// English and French relative-date tokens, with the label written for a
// French token that carries no offset.
struct DateToken {
  std::wstring_view english;
  std::wstring_view french;
  std::wstring_view label;
};
// Every token is two characters long, which EnglishDateText relies on when it cuts the token off,
// and each label begins with its own English token, so a label is recognised as English again when
// it is written.
constexpr DateToken kDateTokens[] = {
    {L"CD", L"JC", L"CD - Current Date"},          {L"CW", L"SC", L"CW - Current Week"},
    {L"CM", L"MC", L"CM - Current Month"},         {L"PS", L"DP", L"PS - Earliest Project Start"},
    {L"PF", L"CP", L"PF - Latest Project Finish"}, {L"DD", L"DJ", L"DD - Data Date"},
};

// "+3D", "-12W": a sign, digits and one of the five unit letters.
bool IsDateOffset(std::wstring_view text) {
  // Three characters are the least that hold a sign, a digit and a unit, so "+D" fails here.
  if (text.size() < 3 || (text[0] != L'+' && text[0] != L'-')) return false;
  const wchar_t unit = text.back();
  if (unit != L'H' && unit != L'D' && unit != L'W' && unit != L'M' && unit != L'Y') return false;
  // Checks what lies between the sign and the unit letter. A decimal point is let through too, so
  // "+1.5D" is an offset.
  for (size_t i = 1; i + 1 < text.size(); ++i)
    if ((text[i] < L'0' || text[i] > L'9') && text[i] != L'.') return false;
  return true;
}

bool BeginsWithEnglishToken(std::wstring_view text) {
  for (const DateToken& token : kDateTokens)
    if (text.starts_with(token.english)) return true;
  return false;
}

// A date text that begins with a French token, in its English form with the
// same offset (kept, so the date is not lost); a French token alone or
// followed by anything but an offset gives the token's English label. Other
// texts are returned unchanged.
std::wstring EnglishDateText(std::wstring_view text) {
  // English texts leave first and unchanged, whatever follows the token. Of the rest, "JC+3D"
  // becomes "CD+3D", while "JC" alone becomes "CD - Current Date".
  if (BeginsWithEnglishToken(text)) return std::wstring(text);
  for (const DateToken& token : kDateTokens) {
    if (!text.starts_with(token.french)) continue;
    const std::wstring_view rest = text.substr(2);
    if (IsDateOffset(rest)) return std::wstring(token.english) + std::wstring(rest);
    return std::wstring(token.label);
  }
  return std::wstring(text);
}

// A relative date is written as its token text, so that it stays relative in the file; any other
// date is written as a day number computed from the value, not from the shown text.
std::wstring DateArgumentText(const std::wstring& text, const s_val& value) {
  std::wstring english = EnglishDateText(text);
  if (BeginsWithEnglishToken(english)) return english;
  // Seconds become days, shifted by 25569. The thousandth of a second taken off first puts a whole
  // day just below its number: 86400 seconds give slightly less than 25570.
  const double day = (static_cast<double>(value.as_time()) - 0.001) / 86400.0 + 25569.0;
  return FormatFloatText(day);
}

// The cast is unchecked, so the caller must have matched the value's kind to Enum first, as
// CodeWordOf does. The code is widened character by character, which suits plain ASCII only.
template <typename Enum>
std::wstring CodeOf(const s_val& value) {
  const std::string code = static_cast<const Enum&>(value).to_code();
  return std::wstring(code.begin(), code.end());
}

// The P6 code word of an enumerated value; empty for other kinds.
std::wstring CodeWordOf(const s_val& value) {
  // A kind without a case here yields an empty text, which makes WriteFilterArguments fall back on
  // the argument texts as they were read.
  switch (value.kind()) {
    case ValueKind::s_activity_status: return CodeOf<s_activity_status>(value);
    case ValueKind::s_project_status: return CodeOf<s_project_status>(value);
    case ValueKind::s_percent_comlete_type: return CodeOf<s_percent_comlete_type>(value);
    case ValueKind::s_activity_type: return CodeOf<s_activity_type>(value);
    case ValueKind::s_duration_type: return CodeOf<s_duration_type>(value);
    case ValueKind::s_constraint_type: return CodeOf<s_constraint_type>(value);
    case ValueKind::s_leveling_priority: return CodeOf<s_leveling_priority>(value);
    case ValueKind::s_custom_indicator: return CodeOf<s_custom_indicator>(value);
    case ValueKind::s_node_type: return CodeOf<s_node_type>(value);
    default: return {};
  }
}

// One argument text of a value by the field's value type; empty when the
// type has no file form.
std::wstring ArgumentText(const s_val& value, const std::wstring& shown, int32_t unit, ValueType type) {
  // `shown` matters only for dates and `unit` only for units and durations; the other types are
  // written from the value alone.
  switch (type) {
    case ValueType::kBool: return value.as_bool() ? L"1" : L"0";
    case ValueType::kInt: return FormatIntText(value.as_int());
    case ValueType::kDouble:
    case ValueType::kCost:
    case ValueType::kPercent: return FormatFloatText(value.as_double());
    case ValueType::kString: return value.to_text();
    case ValueType::kUnit:
    case ValueType::kDuration: {
      // The unit's prefix stands before the number; a unit that has no prefix is written with that
      // of unit 0.
      const std::wstring prefix = GetDurationUnitPrefix(unit);
      return (prefix.empty() ? GetDurationUnitPrefix(0) : prefix) + FormatFloatText(value.as_double());
    }
    case ValueType::kDate: return DateArgumentText(shown, value);
    default: return CodeWordOf(value);
  }
}

void WriteArgumentsAsRead(XmlWriter& writer, const FilterEntry& entry) {
  if (!entry.first_argument_text.empty()) writer.TextElement("arg1", entry.first_argument_text);
  if (!entry.second_argument_text.empty()) writer.TextElement("arg2", entry.second_argument_text);
}

// Returns null when the field or test attribute is missing, and the caller then drops the entry.
// An entry with an unknown field is kept as a placeholder, so that saving does not lose the
// criterion.
std::unique_ptr<FilterGroup> ReadEntry(const xmlNode* element, int32_t table, FilterDefinition& definition,
                                       const document::Document& document) {
  const std::optional<std::wstring> field_name = Attribute(element, "field");
  const std::optional<std::wstring> test_text = Attribute(element, "test");
  if (!field_name || !test_text) return nullptr;
  const int32_t test = ParseLong(*test_text);
  const FieldDescriptor* field = FindFilterFieldByName(table, *field_name, document);
  // One unknown or unavailable field is enough to mark the whole definition, and nothing here sets
  // the flag back. An unavailable field still has its arguments read in the normal way below.
  if (!field || !field->available) definition.usable = false;
  if (!field) {
    std::unique_ptr<FilterEntry> entry = FilterEntry::WithKey(kNoFieldKey, test);
    entry->field_known = false;
    // WriteEntry has no catalogue field to take the name from in this case and writes this text
    // instead.
    entry->field_name_text = *field_name;
    for (const xmlNode* child : ElementChildren(element)) {
      if (ElementNameIs(child, "arg1")) entry->first_argument_text = FirstChildText(child);
      if (ElementNameIs(child, "arg2")) entry->second_argument_text = FirstChildText(child);
    }
    return entry;
  }
  std::unique_ptr<FilterEntry> entry = IsExtendedFieldCode(table, field->field_code)
                                           ? FilterEntry::WithFieldId(field->field_id, test)
                                           : FilterEntry::WithKey(field->field_code, test);
  ReadFilterArguments(element, *entry, *field, document);
  return entry;
}

// Reads the children of `element` into `group`, groups below it too.
void ReadGroupTree(const xmlNode* element, FilterGroup& group, int32_t table, FilterDefinition& definition,
                   const document::Document& document) {
  // A work list replaces recursion, so deep nesting does not use up the call stack. Groups are
  // taken from the back, so of two sibling groups the second is filled first; their order in the
  // tree still follows the file, because each is attached to its parent before it is filled.
  std::vector<std::pair<const xmlNode*, FilterGroup*>> pending{{element, &group}};
  while (!pending.empty()) {
    // The pair is copied, not referenced, because pop_back() destroys the element.
    const auto [node, into] = pending.back();
    pending.pop_back();
    for (const xmlNode* child : ElementChildren(node)) {
      if (ElementNameIs(child, "FilterGroup")) {
        const std::optional<std::wstring> op = Attribute(child, "op");
        // A group without an operator is skipped together with everything below it.
        if (!op) continue;
        auto sub = FilterGroup::Create(ParseLong(*op));
        // The plain pointer is taken before the move hands ownership to the parent; it is needed
        // to fill the group later.
        FilterGroup* added = sub.get();
        into->AddChild(std::move(sub));
        pending.emplace_back(child, added);
      } else if (ElementNameIs(child, "FilterEntry")) {
        if (auto entry = ReadEntry(child, table, definition, document)) into->AddChild(std::move(entry));
      }
    }
  }
}

void WriteEntry(XmlWriter& writer, const FilterEntry& entry, int32_t table, const document::Document& document) {
  const int32_t id = entry.GetFieldId() != 0 ? entry.GetFieldId() : entry.GetKey();
  // For an unknown field the key is only the placeholder, so it must not be looked up as if it
  // named a real field.
  const FieldDescriptor* field = entry.field_known ? FindFilterFieldById(table, id, document) : nullptr;
  writer.StartElement("FilterEntry");
  writer.Attribute("field", field ? std::wstring_view(field->field_name) : std::wstring_view(entry.field_name_text));
  writer.Attribute("test", FormatIntText(entry.GetTest()));
  if (field)
    WriteFilterArguments(writer, entry, *field, document);
  else
    WriteArgumentsAsRead(writer, entry);
  writer.EndElement();
}

void WriteGroupTree(XmlWriter& writer, const FilterGroup& root, int32_t table, const document::Document& document) {
  // Each item holds an open group and the index of its next child, and there is one unclosed XML
  // element per item. A root with an entry and a subgroup writes the entry, opens the subgroup,
  // writes its children, then closes both from the inside out.
  std::vector<std::pair<const FilterGroup*, size_t>> open{{&root, 0}};
  writer.StartElement("FilterGroup");
  writer.Attribute("op", FormatIntText(root.combine_mode));
  while (!open.empty()) {
    auto& [group, next] = open.back();
    if (next >= group->GetChildCount()) {
      writer.EndElement();
      open.pop_back();
      continue;
    }
    // The index has to advance before a subgroup is pushed: emplace_back may move the vector's
    // storage, after which `group` and `next` no longer refer to anything valid.
    const FilterGroup* child = group->GetChild(next++);
    if (const FilterEntry* entry = child->AsEntry()) {
      WriteEntry(writer, *entry, table, document);
    } else {
      writer.StartElement("FilterGroup");
      writer.Attribute("op", FormatIntText(child->combine_mode));
      open.emplace_back(child, 0);
    }
  }
}

// FNV-1a applied to whole characters instead of bytes, with the starting hash given by the caller.
// KeptFilterId builds ids from the result, so a change here would give the same filters other ids.
uint64_t Fnv1a(std::wstring_view text, uint64_t hash) {
  for (const wchar_t c : text) {
    hash ^= static_cast<uint32_t>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

}  // namespace

// Null means that the document has no catalogue, the table is not one of the six, or no field has
// the name. Activity fields are looked up through the document, the others directly in the
// catalogue.
const FieldDescriptor* FindFilterFieldByName(int32_t table, std::wstring_view name,
                                             const document::Document& document) {
  const FieldCatalog* catalog = document.field_catalog.get();
  if (!catalog) return nullptr;
  switch (table) {
    case kActivityFilterFields: return FindActivityFieldByXmlName(name, document);
    case kWBSFilterFields: return catalog->FindWBSFieldByName(name);
    case kProjectFilterFields: return catalog->FindProjectFieldByName(name);
    case kResourceFilterFields: return catalog->FindResourceFieldByName(name);
    case kAssignmentFilterFields: return catalog->FindAssignmentFieldByName(name);
    case kRoleFilterFields: return catalog->FindRoleFieldByName(name);
    default: return nullptr;
  }
}

const FieldDescriptor* FindFilterFieldById(int32_t table, int32_t field_id, const document::Document& document) {
  const FieldCatalog* catalog = document.field_catalog.get();
  if (!catalog) return nullptr;
  switch (table) {
    case kActivityFilterFields: return catalog->FindActivityField(field_id);
    case kWBSFilterFields: return catalog->FindWBSField(field_id);
    case kProjectFilterFields: return catalog->FindProjectField(field_id);
    case kResourceFilterFields: return catalog->FindResourceField(field_id);
    case kAssignmentFilterFields: return catalog->FindAssignmentField(field_id);
    case kRoleFilterFields: return catalog->FindRoleField(field_id);
    default: return nullptr;
  }
}

std::wstring KeptFilterId(const std::wstring& id) {
  // Ids of 36 characters and ids that parse as negative numbers stay as they are. Others are
  // replaced by a text computed from the id alone, so the same old id gives the same new one on
  // every read.
  if (id.size() == 36 || ParseLong(id) < 0) return id;
  const uint64_t high = Fnv1a(id, 0xcbf29ce484222325ULL);
  // The first hash goes into the second one's starting value, so the two halves depend on each
  // other.
  const uint64_t low = Fnv1a(id, 0x84222325cbf29ce4ULL ^ high);
  // The text takes 8+4+4+4+12 hex digits and 4 hyphens, 36 characters, plus the terminating null.
  char text[40];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
  return std::wstring(text, text + 36);
}

std::optional<FilterNameAndId> ReadFilterNameAndId(const xmlNode* filter_element) {
  if (!ElementNameIs(filter_element, "Filter")) return std::nullopt;
  std::optional<std::wstring> name = Attribute(filter_element, "name");
  const std::optional<std::wstring> id = Attribute(filter_element, "id");
  if (!name || !id) return std::nullopt;
  return FilterNameAndId{std::move(*name), KeptFilterId(*id)};
}

// The definition is returned even when fields could not be found; its `usable` flag tells the
// caller so.
std::unique_ptr<FilterDefinition> ReadNewFilter(const xmlNode* filter_element, const FilterNameAndId& named,
                                                int32_t table, const document::Document& document) {
  auto definition = FilterDefinition::Create(named.name);
  definition->SetId(named.id);
  ReadFilterCriteria(filter_element, *definition, table, document);
  return definition;
}

void ReadFilterCriteria(const xmlNode* filter_element, FilterDefinition& definition, int32_t table,
                        const document::Document& document) {
  for (const xmlNode* child : ElementChildren(filter_element)) {
    if (!ElementNameIs(child, "FilterGroup")) continue;
    const std::optional<std::wstring> op = Attribute(child, "op");
    if (!op) continue;
    // The tree is built completely before SetRoot receives it. If the element has several groups
    // with an operator, each is passed on in turn, and a field missing in an earlier one still
    // leaves the definition unusable.
    auto root = FilterGroup::Create(ParseLong(*op));
    ReadGroupTree(child, *root, table, definition, document);
    definition.SetRoot(std::move(root));
  }
}

// The name comes from the caller and the id from the definition; a definition without a root is
// written as an element with no group.
void WriteFilterElement(XmlWriter& writer, std::wstring_view name, const FilterDefinition& definition,
                        int32_t table, const document::Document& document) {
  writer.StartElement("Filter");
  writer.Attribute("name", name);
  writer.Attribute("id", definition.GetId());
  if (const FilterGroup* root = definition.GetRoot()) WriteGroupTree(writer, *root, table, document);
  writer.EndElement();
}

void ReadFilterArguments(const xmlNode* entry_element, FilterEntry& entry, const FieldDescriptor& field,
                         const document::Document& document) {
  std::wstring first, second;
  for (const xmlNode* child : ElementChildren(entry_element)) {
    if (ElementNameIs(child, "arg1")) first = FirstChildText(child);
    if (ElementNameIs(child, "arg2")) second = FirstChildText(child);
  }
  // A second argument without a first is ignored, and the entry then gets neither texts nor a
  // value.
  if (first.empty()) return;
  // The translation comes before the texts are stored, so a French "JC+3D" is kept, parsed and
  // later saved as "CD+3D".
  if (field.value_type == ValueType::kDate) {
    first = EnglishDateText(first);
    second = EnglishDateText(second);
  }
  // Kept as written, so that a text this program cannot read, or a value it
  // has no file form for, survives a save.
  entry.first_argument_text = first;
  entry.second_argument_text = second;
  std::unique_ptr<FilterValue> value =
      second.empty() ? FilterValue::ParseArgument(first, field, &document, view::kStoredForm)
                     : FilterValue::ParseArguments(first, second, field, &document, view::kStoredForm);
  // Without a parsed value the entry has only its texts, and WriteFilterArguments writes those
  // back.
  if (!value) return;
  // The entry owns the value after AddValue, so it is reached through this pointer. The texts are
  // moved only in the last call, since the steps before it still need them.
  FilterValue* held = value.get();
  entry.AddValue(std::move(value));
  held->SetFromTexts(std::move(first), std::move(second), field, &document);
}

// Writes only the entry's first value. The special field codes are tested before the value type,
// so their order relative to the general case matters.
void WriteFilterArguments(XmlWriter& writer, const FilterEntry& entry, const FieldDescriptor& field,
                          const document::Document& document) {
  const FilterValue* value = entry.GetValue(0);
  if (!value) {
    WriteArgumentsAsRead(writer, entry);
    return;
  }
  const int32_t code = field.field_code;
  if (code == kActivityCodeField || code == kWBSField || code == kPrimaryResourceField) {
    writer.TextElement("arg1", value->GetFirstValue()->to_text());
    return;
  }
  if (code == kCalendarField) {
    // The value holds the calendar's name while the file takes its id, hence the lookup; if no
    // calendar matches, no argument is written.
    if (const model::CalendarRecord* calendar = document.FindCalendarByName(value->GetFirstValue()->to_text()))
      writer.TextElement("arg1", std::to_wstring(calendar->clndr_id.value));
    return;
  }
  const std::wstring first =
      ArgumentText(*value->GetFirstValue(), value->GetFirstText(), value->GetFirstUnit(), field.value_type);
  // For a string field an empty text is a real argument and is written as such; for other types it
  // means that the value has no file form.
  if (first.empty() && field.value_type != ValueType::kString) {
    WriteArgumentsAsRead(writer, entry);
    return;
  }
  writer.TextElement("arg1", first);
  // The second argument is formatted with its own shown text and unit, which may differ from those
  // of the first, and is left out when null.
  if (value->HasSecondValue() && !value->GetSecondValue()->is_null) {
    writer.TextElement("arg2", ArgumentText(*value->GetSecondValue(), value->GetSecondText(),
                                            value->GetSecondUnit(), field.value_type));
  }
}

}  // namespace primavera::settings
