/*
 * Turns the filter nodes of a layout file into filter definitions and finds filters that a list
 * already holds. BuildPlfFilter reads the top level itself and hands nested groups to
 * DocumentContext::ReadPlfFilterGroup. Both send a plain criterion through ReadCriterion, which
 * maps the field, then makes the entry, the value and the shown texts, in that order because each
 * step uses the results before it. Only top-level criteria decide whether a filter is usable.
 * FilterListIndex keeps plain pointers to filters its list owns, so the list has to outlive it.
 */
#include "plf/plf_filters.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/field_catalog.h"
#include "plf/plf_sections.h"
#include "plf/plf_text.h"
#include "settings/document_context.h"
#include "values/text_conversions.h"
#include "viewmodel/filters.h"

namespace primavera::plf {

namespace {

// Operator texts are compared exactly, case included.
constexpr std::pair<std::wstring_view, int32_t> kFilterOperators[] = {
    {L"contains", view::kFilterContains},   {L"notcontains", view::kFilterDoesNotContain},
    {L"endswith", view::kFilterEndsWith},   {L"=", view::kFilterEquals},
    {L"<>", view::kFilterNotEqual},         {L"startswith", view::kFilterStartsWith},
    {L">", view::kFilterGreater},           {L">=", view::kFilterGreaterOrEqual},
    {L"<", view::kFilterLess},              {L"<=", view::kFilterLessOrEqual},
    {L"between", view::kFilterWithinRange}, {L"notbetween", view::kFilterNotWithinRange},
    {L"under", view::kFilterIsUnder},
};

// The digits at the start of a text, as a number; nothing when there are
// none or the field id it makes would not fit.
std::optional<int32_t> UserFieldId(std::wstring_view digits) {
  // 64 bits are enough because the limit is tested after each digit: the largest value before a
  // test is ten times INT32_MAX plus 9.
  uint64_t number = 0;
  size_t i = 0;
  // Stops at the first character that is not a digit, so "12ab" reads as 12 and gives the field id
  // 1000012.
  for (; i < digits.size() && digits[i] >= L'0' && digits[i] <= L'9'; ++i) {
    number = number * 10 + static_cast<uint64_t>(digits[i] - L'0');
    if (number > INT32_MAX) return std::nullopt;
  }
  // A number can pass the test in the loop and still be too large once the offset is added:
  // 2147483000 fits an int32_t, but 2148483000 does not.
  if (number + 1'000'000 > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(number + 1'000'000);
}

// A group is told from a criterion only by the combining word that stands in place of a field
// name.
bool IsGroupNode(const data_node& node) {
  const auto source = Prop(node, L"source_field");
  return source && (*source == L"bool_or" || *source == L"bool_and");
}

}  // namespace

int32_t PlfFilterNumber(const std::wstring& id_text) { return IsWhollyNumeric(id_text) ? PlfInteger(id_text) : 0; }

// Resumes where the last call stopped, so each list position is visited once however many lookups
// are made. A filter's number and id must be final before the next lookup, because a later change
// is not noticed.
void FilterListIndex::TakeInNew() {
  for (; taken_ < list_.size(); ++taken_) {
    view::FilterDefinition* filter = list_[taken_].get();
    // The empty slot is still counted as taken; a filter put there afterwards would not be found.
    if (!filter) continue;
    // 0 is the number of every filter that came from no layout file.
    if (filter->p6_filter_number != 0) numbers_.try_emplace(filter->p6_filter_number, filter);
    // try_emplace leaves an existing key alone, which is what makes the first filter in the list
    // win over later ones with the same id or number.
    ids_.try_emplace(filter->IdText(), filter);
  }
}

view::FilterDefinition* FilterListIndex::ByNumber(int32_t number) {
  // Zero means no number, so it must not match anything.
  if (number == 0) return nullptr;
  TakeInNew();
  const auto it = numbers_.find(number);
  return it == numbers_.end() ? nullptr : it->second;
}

view::FilterDefinition* FilterListIndex::ById(const std::wstring& id) {
  TakeInNew();
  const auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second;
}

// The number goes first because a filter read from the id "12" may carry a generated id and is
// then found only by its number. An id that is not numeric gives 0, which ByNumber refuses, and
// the id text decides.
view::FilterDefinition* FilterListIndex::ByNode(const std::wstring& id) {
  if (view::FilterDefinition* found = ByNumber(PlfFilterNumber(id))) return found;
  return ById(id);
}

std::unique_ptr<view::FilterEntry> ParsePlfFilterOperator(const data_node& criterion, const FieldDescriptor* field) {
  const auto op = Prop(criterion, L"op");
  if (!op) return nullptr;
  // An operator text that is not in the table leaves the test at equals; only a missing "op" drops
  // the criterion.
  int32_t test = view::kFilterEquals;
  for (const auto& [text, code] : kFilterOperators)
    if (*op == text) test = code;
  // A criterion whose field is unknown still gets an entry, so that ReadCriterion can keep its
  // field name and argument texts.
  if (!field) {
    auto entry = view::FilterEntry::WithFieldId(0, test);
    entry->field_known = false;
    return entry;
  }
  // Entries for these three codes are made from the field id and the others from the field code,
  // so the number an entry is made with has two meanings.
  if (field->field_code == 2 || field->field_code == 4 || field->field_code == 5)
    return view::FilterEntry::WithFieldId(field->field_id, test);
  return view::FilterEntry::WithKey(field->field_code, test);
}

namespace {

// One criterion: its entry with its value, or null without "op"; `field`
// gets the criterion's field.
std::unique_ptr<view::FilterEntry> ReadCriterion(DocumentContext& context, const data_node& criterion,
                                                 const FieldDescriptor*& field) {
  std::wstring source_name;
  field = context.MapPlfFilterField(criterion, source_name);
  std::unique_ptr<view::FilterEntry> entry = ParsePlfFilterOperator(criterion, field);
  // The name is empty when the table is missing or not one of those read, because
  // MapPlfFilterField fills it only after that check.
  if (entry && !field) entry->field_name_text = source_name;
  std::unique_ptr<view::FilterValue> value = context.ParsePlfFilterValue(criterion, field, entry.get());
  context.SetPlfFilterValueTexts(criterion, field, entry.get(), value.get());
  // An argument that gives no value does not drop the criterion: the entry is returned without
  // one.
  if (value && entry) entry->AddValue(std::move(value));
  return entry;
}

}  // namespace

std::unique_ptr<view::FilterDefinition> BuildPlfFilter(DocumentContext& context, const data_node& node,
                                                       bool skip_unnamed) {
  const std::wstring id_text = PropOr(node, L"filter_id");
  auto filter = view::FilterDefinition::Create(PlfNameText(PropOr(node, L"filter_name")));
  // A P6 id that is neither a GUID nor a negative number keeps an id of its own.
  filter->SetId(CreateGuidText());
  // Has to follow the generated id: the other way round, the generated one would replace an id
  // from the file.
  filter->SetId(id_text);
  filter->p6_filter_number = PlfFilterNumber(id_text);
  // Stays true for a node without "source_field", which gets no criteria tree.
  bool usable = true;
  if (HasProp(node, L"source_field")) {
    auto root = view::FilterGroup::Create(PlfCombineMode(node));
    for (uint32_t i = 0; i < node.child_count(); ++i) {
      const data_node& child = *node.child_at(i);
      if (IsGroupNode(child)) {
        // Fields inside a nested group are not checked here, so an unknown one there leaves the
        // filter usable.
        if (auto group = context.ReadPlfFilterGroup(child)) root->AddChild(std::move(group));
        continue;
      }
      // Tested before the criterion is read, so one left out cannot clear the usable flag.
      if (skip_unnamed && PropOr(child, L"source_field").empty()) continue;
      const FieldDescriptor* field = nullptr;
      std::unique_ptr<view::FilterEntry> entry = ReadCriterion(context, child, field);
      // Applies even when the criterion has no "op" and so adds no entry.
      if (!field || !field->available) usable = false;
      if (entry) root->AddChild(std::move(entry));
    }
    filter->SetRoot(std::move(root));
  }
  filter->usable = usable;
  return filter;
}

}  // namespace primavera::plf

using primavera::FieldDescriptor;
using primavera::document::data_node;
using primavera::plf::Prop;

// Picks the catalog by table name and the lookup by the shape of the field name. Special shapes
// are tested before the plain name lookup, which is the last resort in each branch. source_name is
// filled even when no field is found, for the entry to keep.
const FieldDescriptor* DocumentContext::MapPlfFilterField(const data_node& criterion,
                                                          std::wstring& source_name) const {
  const auto table = Prop(criterion, L"table_name");
  const auto source_prop = Prop(criterion, L"source_field");
  if (!table || !source_prop) return nullptr;
  const bool project = *table == L"PROJWBS";
  if (!project && *table != L"TASK" && *table != L"RSRC" && *table != L"ROLES") return nullptr;
  const std::wstring& source = *source_prop;
  source_name = source;
  const primavera::FieldCatalog* catalog = document_ ? document_->field_catalog.get() : nullptr;
  if (!catalog) return nullptr;
  const std::wstring_view text(source);
  // The last underscore splits the name: "user_field_12" gives "user_field", "12" and "_12".
  const size_t u = text.rfind(L'_');
  const std::wstring_view before = u == std::wstring_view::npos ? text : text.substr(0, u);
  const std::wstring_view after = u == std::wstring_view::npos ? std::wstring_view() : text.substr(u + 1);
  const std::wstring_view from_u = u == std::wstring_view::npos ? std::wstring_view() : text.substr(u);

  if (project) {
    constexpr std::wstring_view kProjectPrefix = L"project\\7C";
    if (u != std::wstring_view::npos && before == L"project\\7Cuser_field" && !after.empty()) {
      const auto id = primavera::plf::UserFieldId(after);
      return id ? catalog->FindProjectField(*id) : nullptr;
    }
    // The part between prefix and suffix is the field name: in "project\7Cabc_rollup" the prefix
    // is 10 characters, the underscore is at 13, and "abc" is looked up. Requiring the underscore
    // beyond the prefix keeps the length above zero.
    if (from_u == L"_rollup" && text.starts_with(kProjectPrefix) && u > kProjectPrefix.size())
      return catalog->FindProjectFieldByName(text.substr(kProjectPrefix.size(), u - kProjectPrefix.size()));
    return catalog->FindProjectFieldByName(text);
  }
  if (u != std::wstring_view::npos && before == L"user_field" && !after.empty()) {
    const auto id = primavera::plf::UserFieldId(after);
    if (!id) return nullptr;
    if (*table == L"TASK") return catalog->FindActivityField(*id);
    if (*table == L"RSRC") return catalog->FindResourceField(*id);
    return catalog->FindRoleField(*id);
  }
  // Tested before the table, so a name such as "actv_code_7_id" is looked up among activity fields
  // even under RSRC or ROLES.
  if (text.starts_with(L"actv_code_") && from_u == L"_id") return catalog->FindActivityFieldByName(text);
  if (text.starts_with(L"proj_catg_") && from_u == L"_id") {
    for (const FieldDescriptor& field : catalog->Fields(primavera::CatalogTable::kProject))
      if (primavera::MatchSheetColumnName(field, text)) return &field;
    return nullptr;
  }
  if (*table == L"TASK") return catalog->FindActivityFieldByName(text);
  if (*table == L"RSRC") return catalog->FindResourceFieldByName(text);
  // Only ROLES is left here, as the check at the top turned other tables away.
  return catalog->FindRoleFieldByName(text);
}

std::unique_ptr<primavera::view::FilterGroup> DocumentContext::ReadPlfFilterGroup(const data_node& group) {
  using primavera::view::FilterGroup;
  if (!primavera::plf::HasProp(group, L"source_field")) return nullptr;
  auto root = FilterGroup::Create(primavera::plf::PlfCombineMode(group));
  // Nested groups come from the file: an explicit stack, not recursion.
  std::vector<std::pair<const data_node*, FilterGroup*>> pending{{&group, root.get()}};
  while (!pending.empty()) {
    // Copies the pair before the pop; a reference would dangle, and the emplace_back below may
    // also move the vector's storage.
    const auto [node, target] = pending.back();
    pending.pop_back();
    for (uint32_t i = 0; i < node->child_count(); ++i) {
      const data_node& child = *node->child_at(i);
      // Criteria without a field name are always left out inside a group, whatever skip_unnamed
      // said at the top level.
      if (!primavera::plf::HasProp(child, L"source_field")) continue;
      if (primavera::plf::IsGroupNode(child)) {
        auto nested = FilterGroup::Create(primavera::plf::PlfCombineMode(child));
        // The plain pointer stays good after the move below, because moving a unique_ptr does not
        // move the group. The parent owns it from then on, and its children are added in a later
        // round.
        pending.emplace_back(&child, nested.get());
        target->AddChild(std::move(nested));
        continue;
      }
      const FieldDescriptor* field = nullptr;
      if (auto entry = primavera::plf::ReadCriterion(*this, child, field)) target->AddChild(std::move(entry));
    }
  }
  return root;
}
