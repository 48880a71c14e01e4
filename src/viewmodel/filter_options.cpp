/*
 * Turns a filter field into the objects its editor row works with: the tests on offer and the
 * editor of its value cells. Both factories switch on the field's value type, and for texts also
 * on its field code, and return null where a type has nothing to offer. The list editors fill a
 * caption-to-code map from the constant tables when they are built. The number editors instead
 * check each text as it is typed and keep a normalised form in validated_text, which stays
 * untouched by an empty text.
 */
#include "viewmodel/filter_options.h"

#include <algorithm>

#include "catalog/field_descriptor.h"
#include "values/display_settings.h"
#include "values/number_text.h"
#include "values/numeric_values.h"
#include "values/translator.h"
#include "viewmodel/filter_value.h"
#include "viewmodel/filters.h"

namespace primavera::view {

namespace {

// In these tables the text id comes first and the code second. Row order does not reach the user,
// because the map sorts by caption.
constexpr ValueListEntry kBoolValues[] = {{1419, 1}, {1046, 0}};
constexpr ValueListEntry kActivityStatusValues[] = {{3140, 1}, {3141, 2}, {3142, 3}};
// The codes here skip 3 and others start at 1, so a code must not be taken for a position in its
// table or list.
constexpr ValueListEntry kProjectStatusValues[] = {{1329, 0}, {1330, 1}, {30261, 2}, {2898, 4}};
constexpr ValueListEntry kPercentCompleteTypeValues[] = {{51489, 1}, {51490, 2}, {51491, 3}};
constexpr ValueListEntry kActivityTypeValues[] = {{51495, 0}, {51496, 1}, {51497, 2},
                                                  {1203, 3},  {3756, 4},  {57293, 5}};
constexpr ValueListEntry kDurationTypeValues[] = {{1430, 0}, {1024, 1}, {1025, 2}, {3742, 3}};
constexpr ValueListEntry kConstraintTypeValues[] = {{2447, 0},  {51506, 1}, {51500, 2}, {51501, 3}, {51502, 4},
                                                    {51647, 5}, {51503, 6}, {51504, 7}, {51505, 8}, {51648, 9}};
constexpr ValueListEntry kLevelingPriorityValues[] = {{1040, 0}, {1041, 1}, {1042, 2}, {1043, 3}, {1044, 4}};
constexpr ValueListEntry kResourceTypeValues[] = {{4306, 0}, {1717, 1}, {4307, 2}};
constexpr ValueListEntry kIndicatorValues[] = {{300126, 1}, {300125, 2}, {300124, 3}, {300127, 4}};

// Token text id, label text id and code of the relative-date labels.
struct DateLabelEntry {
  int32_t token_text_id;
  int32_t label_text_id;
  int32_t code;
};
// The pairs are those of kDateLabelTexts in filter_value.cpp in a different order: 3892 has code 0
// here but index 3 there. A code from this table is therefore no index into that one.
constexpr DateLabelEntry kDateLabels[] = {{3892, 3104, 0}, {3893, 3105, 1}, {3894, 3106, 2},
                                          {3895, 3672, 3}, {3896, 1276, 4}, {3897, 1277, 5}};

// Text fields whose value comes from a picker rather than typing.
constexpr int32_t kPickedTextFields[] = {4, 6, 148, 153, 597, 598, 604, 800, 801};

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
// True for an empty text, so a caller that needs at least one digit has to test for that itself,
// as ValidateQuantity does.
bool AllDigits(std::wstring_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }
size_t CountOf(std::wstring_view text, wchar_t c) { return static_cast<size_t>(std::count(text.begin(), text.end(), c)); }

// `removed` is a set of single characters, not a substring; the kept characters stay in order.
std::wstring Without(std::wstring_view text, std::wstring_view removed) {
  std::wstring result;
  for (const wchar_t c : text)
    if (removed.find(c) == std::wstring_view::npos) result.push_back(c);
  return result;
}

// Lower case only: "3D" fails the quantity check, because the D stays among the digits.
bool IsUnitLetter(wchar_t c) { return c == L'd' || c == L'h' || c == L'm' || c == L'w' || c == L'y'; }

// The units and duration check: sign, digits with one ".", a unit letter.
bool ValidateQuantity(const std::wstring& text, std::wstring& validated) {
  // Leaves before front() is called, which is undefined on an empty view.
  if (text.empty()) return true;
  if (CountOf(text, L'.') > 1) return false;
  std::wstring_view rest(text);
  const bool negative = rest.front() == L'-';
  if (rest.front() == L'+' || rest.front() == L'-') rest.remove_prefix(1);
  // A number without a unit letter is taken as hours.
  wchar_t letter = L'h';
  if (!rest.empty() && IsUnitLetter(rest.back())) {
    letter = rest.back();
    rest.remove_suffix(1);
  }
  // The point is taken out for this check only; `rest` keeps it for the parse. Texts such as "."
  // or "-h" leave no digit here and are refused.
  const std::wstring digits = Without(rest, L".");
  if (digits.empty() || !AllDigits(digits)) return false;
  // For "-1.50d" the sign and the letter are already cut off, so 1.50 is parsed, formatted, and
  // put between "-" and "d". A leading "+" is dropped, and "8" gains an "h".
  validated = (negative ? L"-" : L"") + FormatFreeNumber(ParseDoubleWithPoint(rest)) + letter;
  return true;
}

}  // namespace

// --- Tests offered ---

IsComboOptions::IsComboOptions(std::initializer_list<int32_t> offered, int32_t default_test)
    : default_test_(default_test) {
  // emplace keeps the first entry if two tests share a caption.
  for (const int32_t test : offered) tests.emplace(FilterTestCaption(test), test);
}

// The caption is looked up on each call, while the keys of `tests` were fixed at construction.
std::wstring IsComboOptions::GetDefaultText() const { return FilterTestCaption(default_test_); }

std::unique_ptr<IsComboOptions> IsComboOptions::CreateForField(const FieldDescriptor* field) {
  if (!field) return nullptr;
  switch (field->value_type) {
    case ValueType::kBool: return std::make_unique<IsComboOptions_bool>();
    // The numeric types other than cost share one set of tests.
    case ValueType::kInt:
    case ValueType::kDouble:
    case ValueType::kUnit:
    case ValueType::kDuration:
    case ValueType::kPercent: return std::make_unique<IsComboOptions_int>();
    case ValueType::kCost: return std::make_unique<IsComboOptions_cost>();
    case ValueType::kDate: return std::make_unique<IsComboOptions_date>();
    case ValueType::kString:
      // The field code narrows the tests: code 148 gets 3, 4 and 12, with 12 as the default, while
      // a code not listed gets the plain text tests 0 to 5 with 3 as the default.
      switch (field->field_code) {
        case 4:
        case 5: return std::make_unique<IsComboOptions_string_Codes>();
        case 6: return std::make_unique<IsComboOptions_string_NonHierarchyField>();
        case 148:
        case 153:
        case 597: return std::make_unique<IsComboOptions_string_HierarchyField>();
        case 604: return std::make_unique<IsComboOptions_string_Shift>();
        default: return std::make_unique<IsComboOptions_string>();
      }
    case ValueType::kActivityStatus: return std::make_unique<IsComboOptions_activityStatus>();
    case ValueType::kProjectStatus: return std::make_unique<IsComboOptions_projectStatus>();
    case ValueType::kPercentCompleteType: return std::make_unique<IsComboOptions_percentCompleteType>();
    case ValueType::kActivityType: return std::make_unique<IsComboOptions_activityType>();
    case ValueType::kDurationType: return std::make_unique<IsComboOptions_durationType>();
    case ValueType::kConstraintType: return std::make_unique<IsComboOptions_constraintType>();
    case ValueType::kLevelingPriority: return std::make_unique<IsComboOptions_levelingPriority>();
    case ValueType::kResourceType: return std::make_unique<IsComboOptions_resourceType>();
    case ValueType::kIndicator: return std::make_unique<IsComboOptions_indicator>();
    // Types without a case, such as kNodeType, have no tests; CreateForField of ValComboOptions
    // gives them no editor either.
    default: return nullptr;
  }
}

// --- Value editors ---

std::unique_ptr<ValComboOptions> ValComboOptions::CreateForField(const FieldDescriptor* field) {
  if (!field) return nullptr;
  switch (field->value_type) {
    case ValueType::kBool: return std::make_unique<ValComboOptions_bool>();
    case ValueType::kInt: return std::make_unique<ValComboOptions_int>();
    case ValueType::kDouble: return std::make_unique<ValComboOptions_double>();
    case ValueType::kString: {
      const bool picked = std::find(std::begin(kPickedTextFields), std::end(kPickedTextFields),
                                    field->field_code) != std::end(kPickedTextFields);
      // A picked field is still of the free-text kind, with typing switched off. Its `values` map
      // stays empty, so GetItemCount gives 0.
      return std::make_unique<ValComboOptions_string>(!picked);
    }
    case ValueType::kCost: return std::make_unique<ValComboOptions_cost>();
    case ValueType::kUnit: return std::make_unique<ValComboOptions_unit>();
    case ValueType::kDate: return std::make_unique<ValComboOptions_date>();
    case ValueType::kDuration: return std::make_unique<ValComboOptions_duration>();
    case ValueType::kPercent: return std::make_unique<ValComboOptions_percent>();
    case ValueType::kActivityStatus: return std::make_unique<ValComboOptions_activityStatus>();
    case ValueType::kProjectStatus: return std::make_unique<ValComboOptions_projectStatus>();
    case ValueType::kPercentCompleteType: return std::make_unique<ValComboOptions_percentCompleteType>();
    case ValueType::kActivityType: return std::make_unique<ValComboOptions_activityType>();
    case ValueType::kDurationType: return std::make_unique<ValComboOptions_durationType>();
    case ValueType::kConstraintType: return std::make_unique<ValComboOptions_constraintType>();
    case ValueType::kLevelingPriority: return std::make_unique<ValComboOptions_levelingPriority>();
    case ValueType::kResourceType: return std::make_unique<ValComboOptions_resourceType>();
    case ValueType::kIndicator: return std::make_unique<ValComboOptions_indicator>();
    default: return nullptr;
  }
}

std::wstring ValComboOptions::GetItemText(size_t index) const {
  // The bound must be checked first, since std::next past the end of the map is undefined.
  if (kind != kValueList || index >= values.size()) return {};
  // A map has no random access, so the walk starts at the first caption and takes `index` steps.
  return std::next(values.begin(), static_cast<std::ptrdiff_t>(index))->first;
}

bool ValComboOptions::IsValidText(const std::wstring&) { return true; }

// The caption is the map key, so two entries with the same translated text would leave only the
// first one's code.
void ValComboOptions_list::AddValue(const ValueListEntry& entry) { values.emplace(GetText(entry.text_id), entry.code); }

// The base constructor takes the table by reference to an array and deduces its length, so a row
// can be added to a table without a change here.
ValComboOptions_bool::ValComboOptions_bool() : ValComboOptions_list(kBoolValues) {}
ValComboOptions_activityStatus::ValComboOptions_activityStatus() : ValComboOptions_list(kActivityStatusValues) {}
ValComboOptions_projectStatus::ValComboOptions_projectStatus() : ValComboOptions_list(kProjectStatusValues) {}
ValComboOptions_percentCompleteType::ValComboOptions_percentCompleteType()
    : ValComboOptions_list(kPercentCompleteTypeValues) {}
ValComboOptions_activityType::ValComboOptions_activityType() : ValComboOptions_list(kActivityTypeValues) {}
ValComboOptions_durationType::ValComboOptions_durationType() : ValComboOptions_list(kDurationTypeValues) {}
ValComboOptions_constraintType::ValComboOptions_constraintType() : ValComboOptions_list(kConstraintTypeValues) {}
ValComboOptions_levelingPriority::ValComboOptions_levelingPriority()
    : ValComboOptions_list(kLevelingPriorityValues) {}
ValComboOptions_resourceType::ValComboOptions_resourceType() : ValComboOptions_list(kResourceTypeValues) {}
ValComboOptions_indicator::ValComboOptions_indicator() : ValComboOptions_list(kIndicatorValues) {}

// Builds labels the same way as DateLabel in filter_value.cpp, so in one language the two texts
// agree. The map sorts by the whole label, which puts the token first.
ValComboOptions_date::ValComboOptions_date() : ValComboOptions(kValueList, 0) {
  for (const DateLabelEntry& entry : kDateLabels)
    values.emplace(GetText(entry.token_text_id) + L" - " + GetText(entry.label_text_id), entry.code);
}

bool ValComboOptions_double::IsValidText(const std::wstring& text) {
  if (text.empty()) return true;
  // The text is normalised whether or not it passes.
  validated_text = s_double(ParseDoubleWithPoint(text)).to_text();
  if (CountOf(text, L'.') > 1) return false;
  std::wstring_view rest(text);
  if (rest.front() == L'+' || rest.front() == L'-') rest.remove_prefix(1);
  // Sign and point are set aside first: "-12.5" is checked as "125". A comma is not removed, so it
  // fails the text.
  return AllDigits(Without(rest, L"."));
}

bool ValComboOptions_cost::IsValidText(const std::wstring& text) {
  if (text.empty()) return true;
  if (CountOf(text, L'.') > 1) return false;
  std::wstring_view rest(text);
  bool negative = false;
  // Only one sign mark is taken, and it must come before the currency symbol. With "$" as the
  // symbol "-$5" passes, but "$-5" fails the character check below.
  if (rest.front() == L'-') {
    negative = true;
    rest.remove_prefix(1);
  } else if (rest.front() == L'+') {
    rest.remove_prefix(1);
  } else if (rest.front() == L'(') {
    negative = true;
    rest.remove_prefix(1);
    // The closing parenthesis is optional, so "(5" is already read as -5 while the user is still
    // typing.
    if (!rest.empty() && rest.back() == L')') rest.remove_suffix(1);
  }
  const std::wstring& symbol = CostDisplaySymbols().currency_symbol;
  if (!symbol.empty() && rest.starts_with(symbol)) rest.remove_prefix(symbol.size());
  if (rest.find_first_not_of(L"0123456789.,") != std::wstring_view::npos) return false;
  // With "," as the group symbol, "(1,234.50)" arrives here as "1,234.50" and is parsed from
  // "1234.50"; the sign was cut from the text, so the next line applies it to the number, giving
  // -1234.5.
  const double amount = ParseDouble(RemoveCurrencyGroupSymbols(rest));
  validated_text = s_cost(negative ? -amount : amount).to_text();
  return true;
}

bool ValComboOptions_unit::IsValidText(const std::wstring& text) { return ValidateQuantity(text, validated_text); }

bool ValComboOptions_duration::IsValidText(const std::wstring& text) {
  return ValidateQuantity(text, validated_text);
}

bool ValComboOptions_percent::IsValidText(const std::wstring& text) {
  if (text.empty()) return true;
  // A comma is refused outright here, unlike in a cost text, where it may be a group symbol.
  if (text.find(L',') != std::wstring::npos || CountOf(text, L'.') > 1) return false;
  std::wstring_view rest(text);
  if (rest.front() == L'+' || rest.front() == L'-') rest.remove_prefix(1);
  if (!AllDigits(Without(rest, L"%,."))) return false;
  std::wstring_view kept(text);
  // Only a "+" is dropped; a "-" has to stay because the result is built from the text and not
  // from a parsed number. "+12.5%" becomes "12.5%", "-5" becomes "-5%", and "07.50" keeps its
  // zeros as "07.50%".
  if (kept.front() == L'+') kept.remove_prefix(1);
  validated_text = Without(kept, L"%") + L"%";
  return true;
}

}  // namespace primavera::view
