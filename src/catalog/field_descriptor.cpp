/*
 * Decides whether a field code belongs to a baseline-dependent group and whether a descriptor
 * answers to a given name, title or sheet column. The baseline tests scan constant code ranges,
 * while the matchers compare text and partly build on one another, so changing a basic rule also
 * changes the stricter one that calls it. Nothing here keeps state or alters a descriptor, so
 * calls may come in any order.
 */
#include "catalog/field_descriptor.h"

#include <span>

namespace primavera {

namespace {

struct CodeRange {
  int32_t first;
  int32_t last;
};

// Both ends count: with {24, 33}, code 33 matches and 34 goes on to the next range. The scan
// doesn't rely on the ranges being sorted.
constexpr bool InRanges(std::span<const CodeRange> ranges, int32_t code) {
  for (const CodeRange& range : ranges) {
    if (code >= range.first && code <= range.last) return true;
  }
  return false;
}

// Fields that depend on the project baseline, in the activity, project and
// WBS tables.
constexpr CodeRange kProjectBaselineCodes[] = {
    {24, 33},   {54, 58},   {94, 96},   {200, 201}, {206, 228}, {269, 270}, {298, 302},
    {308, 312}, {317, 324}, {337, 337}, {399, 401}, {427, 428}, {431, 432}, {461, 465},
    {471, 475}, {480, 481}, {498, 498}, {502, 504}, {542, 544}, {568, 569}, {572, 573},
};

// WBS fields that depend on any baseline: the project-baseline ones plus the
// BL1 to BL3 start and finish dates (482 to 487).
constexpr CodeRange kWBSBaselineCodes[] = {
    {461, 465}, {471, 475}, {480, 487}, {498, 498}, {502, 504}, {542, 544}, {568, 569}, {572, 573},
};

constexpr wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool EqualsIgnoringAsciiCase(std::wstring_view a, std::wstring_view b) {
  // Equal lengths are what make b[i] valid in the loop, which is bounded by a alone.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// "WBS Categories", built unavailable but found by its title all the same.
constexpr int32_t kWBSCategoriesFieldId = 395;
constexpr int32_t kProjectCodeFieldCode = 5;

}  // namespace

bool FieldDescriptor::IsBaselineField(int32_t field_code) { return InRanges(kProjectBaselineCodes, field_code); }

// Code 482 is true here through {480, 487} but false in IsBaselineField, whose range stops at 481.
bool FieldDescriptor::IsWBSBaselineField(int32_t field_code) { return InRanges(kWBSBaselineCodes, field_code); }

bool MatchFieldNameIgnoringCase(const FieldDescriptor& field, std::wstring_view name) {
  // Without the empty test, an empty name would equal the empty field_name of a field that has
  // none.
  return !name.empty() && EqualsIgnoringAsciiCase(field.field_name, name);
}

bool MatchAvailableFieldNameIgnoringCase(const FieldDescriptor& field, std::wstring_view name) {
  return field.available && MatchFieldNameIgnoringCase(field, name);
}

bool MatchAvailableFieldTitle(const FieldDescriptor& field, std::wstring_view title) {
  return field.available && !title.empty() && field.title == title;
}

bool MatchProjectFieldTitle(const FieldDescriptor& field, std::wstring_view title) {
  // The exemption goes by field_id, not field_code, and lifts only the availability test; the
  // title must still match.
  return (field.available || field.field_id == kWBSCategoriesFieldId) && !title.empty() && field.title == title;
}

bool MatchProjectCodeFieldTitle(const FieldDescriptor& field, std::wstring_view title) {
  return field.field_code == kProjectCodeFieldCode && MatchAvailableFieldTitle(field, title);
}

bool MatchSheetColumnName(const FieldDescriptor& field, std::wstring_view sheet_column_name) {
  return !sheet_column_name.empty() && field.sheet_column_name == sheet_column_name;
}

}  // namespace primavera
