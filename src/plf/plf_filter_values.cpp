// The argument values of P6 filter criteria and the texts the filter editor
// shows for them.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "catalog/field_descriptor.h"
#include "model/document.h"
#include "model/records.h"
#include "plf/plf_filters.h"
#include "plf/plf_text.h"
#include "settings/document_context.h"
#include "values/display_settings.h"
#include "values/number_text.h"
#include "values/string_value.h"
#include "values/unit_values.h"
#include "viewmodel/filter_value.h"
#include "viewmodel/filters.h"

namespace primavera::plf {

namespace {

using view::FilterValue;

// Field codes whose argument is the id of a record.
constexpr int32_t kActivityCodeField = 4, kProjectCodeField = 5, kCalendarField = 139, kPrimaryResourceField = 148,
                  kWBSField = 153, kResponsibleManagerField = 391;

// The calendar and responsible manager codes are left out on purpose: ParsePlfFilterValue looks
// those records up at once and stores their names. For the four codes here the value stays the id
// text, and RecordTextOfId finds the text to show later.
bool IsIdArgumentField(int32_t code) {
  return code == kActivityCodeField || code == kProjectCodeField || code == kWBSField || code == kPrimaryResourceField;
}

struct Quantity {
  double number = 0;
  // The position in the order hour, day, week, month, year, which ParseDurationUnitCode and
  // UnitLetter have to share.
  int32_t unit = 0;
};

// One delimiter, the unit part through "=", the number, one delimiter.
std::optional<Quantity> ReadQuantity(std::wstring_view text) {
  // Traced on "[QT_Week=3]", 11 characters: "=" is at 8, the unit part is the 8 characters from 1,
  // "QT_Week=", and the number is the 11 - 8 - 2 = 1 character from 9, "3".
  const size_t equals = text.find(L'=');
  if (equals == std::wstring_view::npos) return std::nullopt;
  Quantity quantity;
  quantity.unit = ParseDurationUnitCode(equals >= 1 ? text.substr(1, equals) : std::wstring_view());
  // The size test keeps the unsigned subtraction from wrapping when "=" is the last character; the
  // number text is then empty.
  const size_t number_length = text.size() >= equals + 2 ? text.size() - equals - 2 : 0;
  quantity.number = PlfReal(text.substr(equals + 1, number_length));
  return quantity;
}

// The number goes in as the file writes it, not converted to hours. Its unit travels apart,
// through SetUnits, so a value without that call loses its scale.
value_ptr QuantityValue(ValueType type, double number) {
  if (type == ValueType::kUnit) return value_ptr(new s_unit(number, 0));
  return value_ptr(new s_dur(number));
}

// A code outside 0 to 4 gives no letter instead of reading past the table.
std::wstring UnitLetter(int32_t unit) {
  static constexpr std::wstring_view kLetters[] = {L"h", L"d", L"w", L"m", L"y"};
  return unit >= 0 && unit < 5 ? std::wstring(kLetters[unit]) : std::wstring();
}

// The whole part, truncated toward zero, and the unit's letter.
std::wstring QuantityText(double number, int32_t unit) {
  // Casting a double that long long cannot hold is undefined, so the number is first clamped to
  // just inside that range, and NaN or an infinity shows as 0. With unit 2, 2.9 becomes "2w".
  const double whole = std::isfinite(number) ? std::trunc(std::clamp(number, -9e18, 9e18)) : 0.0;
  return std::to_wstring(static_cast<long long>(whole)) + UnitLetter(unit);
}

// The plain value of an argument: as the program's own filter files store
// them ("." as the decimal point, dates as OLE days or relative-date texts,
// relative dates in both forms), the texts decoded first; the types a
// layout-file criterion cannot name give none.
value_ptr PlainValue(std::wstring_view raw, ValueType type, const document::Document* document) {
  // A null for the first argument makes ParsePlfFilterValue give no value at all, and the
  // criterion's entry then stands without one.
  if (type == ValueType::kResourceType || type == ValueType::kNodeType) return nullptr;
  if (type == ValueType::kString) return value_ptr(new s_string(PlfNameText(raw)));
  return view::ParseFilterArgumentValue(raw, type, document, view::kStoredForm);
}

// For these types SetPlfFilterValueTexts shows the parsed value's own text in place of the file's.
// A type that is neither here nor in a branch of its own there keeps the decoded file text.
bool IsShownByValue(ValueType type) {
  switch (type) {
    case ValueType::kInt:
    case ValueType::kDouble:
    case ValueType::kPercent:
    case ValueType::kActivityStatus:
    case ValueType::kProjectStatus:
    case ValueType::kPercentCompleteType:
    case ValueType::kActivityType:
    case ValueType::kDurationType:
    case ValueType::kConstraintType:
    case ValueType::kLevelingPriority:
    case ValueType::kIndicator:
    case ValueType::kString: return true;
    default: return false;
  }
}

// The text of the record an id argument names; nothing when none has it.
std::optional<std::wstring> RecordTextOfId(int32_t code, const s_val& value, const document::Document* document) {
  // Project codes are searched in the document directly and show their short name; the other id
  // fields go through the shared name lookup.
  if (code == kProjectCodeField) {
    if (auto* code_value = document ? document->FindProjectCodeById(ParseUnsignedLong(value.to_text())) : nullptr)
      return code_value->proj_catg_short_name.to_text();
    return std::nullopt;
  }
  // An empty name counts as not found, so that the caller falls back to the id instead of showing
  // a blank.
  std::wstring name = view::FilterRecordNameOfId(code, value, document);
  if (name.empty()) return std::nullopt;
  return name;
}

// An empty text passes as well, since all_of holds for no characters.
bool IsDigitsOnly(const std::wstring& text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

}  // namespace

// The match is exact, case included. Since 0 stands both for hours and for an unknown part, a
// caller cannot tell the two apart.
int32_t ParseDurationUnitCode(std::wstring_view unit_part) {
  static constexpr std::wstring_view kParts[] = {L"QT_Hour=", L"QT_Day=", L"QT_Week=", L"QT_Month=", L"QT_Year="};
  for (int32_t code = 0; code < 5; ++code)
    if (unit_part == kParts[code]) return code;
  return 0;
}

// Sets the shown text itself, because a value made here does not go through SetPlfFilterValueTexts
// as a criterion's value does.
std::unique_ptr<view::FilterValue> ParseDurationFilterValue(std::wstring_view text) {
  const std::optional<Quantity> quantity = ReadQuantity(text);
  if (!quantity) return nullptr;
  auto value = FilterValue::Create(s_dur(quantity->number));
  value->SetUnits(quantity->unit, 0);
  value->SetFirstText(QuantityText(quantity->number, quantity->unit));
  return value;
}

}  // namespace primavera::plf

using primavera::FieldDescriptor;
using primavera::ValueType;
using primavera::document::data_node;
using primavera::view::FilterValue;

// The order of the tests matters: record fields are settled by field code before the value type is
// looked at, then quantities, then plain values. A null result means the entry gets no value.
// ReadCriterion calls this with the entry that ParsePlfFilterOperator made.
std::unique_ptr<FilterValue> DocumentContext::ParsePlfFilterValue(const data_node& criterion,
                                                                  const FieldDescriptor* field,
                                                                  primavera::view::FilterEntry* entry) const {
  namespace plf = primavera::plf;
  const auto first = plf::Prop(criterion, L"arg1");
  const auto second = plf::Prop(criterion, L"arg2");
  // Without a field there is no type to parse by, so the decoded argument texts are kept on the
  // entry itself.
  if (entry && !field) {
    if (first) entry->first_argument_text = plf::PlfNameText(*first);
    if (second) entry->second_argument_text = plf::PlfNameText(*second);
    return nullptr;
  }
  if (!field || !entry) return nullptr;
  const int32_t code = field->field_code;
  // The id is stored as the file has it, not decoded, because it serves as a lookup key later.
  if (plf::IsIdArgumentField(code) && first) return FilterValue::Create(primavera::s_string(*first));
  // Without a document there is nothing to search, and the argument is parsed by the field's type
  // further down. With one, an id that matches no record gives no value.
  if (code == plf::kResponsibleManagerField && first && document_) {
    const auto* obs = document_->FindOBSById(primavera::ParseUnsignedLong(*first));
    return obs ? FilterValue::Create(obs->obs_name) : nullptr;
  }
  if (code == plf::kCalendarField) {
    if (!first) return nullptr;
    if (document_) {
      const auto* calendar = document_->FindCalendarById(primavera::ParseUnsignedLong(*first));
      return calendar ? FilterValue::Create(calendar->clndr_name) : nullptr;
    }
  }
  if (!first) return nullptr;
  const ValueType type = field->value_type;
  if (type == ValueType::kUnit || type == ValueType::kDuration) {
    const auto low = plf::ReadQuantity(*first);
    if (!low) return nullptr;
    // A second argument without "=" counts as absent, which makes this a single value and not a
    // range.
    const auto high = second ? plf::ReadQuantity(*second) : std::nullopt;
    if (!high) {
      auto value = FilterValue::Create(*plf::QuantityValue(type, low->number));
      value->SetUnits(low->unit, 0);
      return value;
    }
    // Each end keeps its own unit: "[QT_Day=5]" to "[QT_Week=2]" holds 5 and 2 with units 1 and 2.
    auto value = FilterValue::CreateRange(*plf::QuantityValue(type, low->number), *plf::QuantityValue(type, high->number));
    value->SetUnits(low->unit, high->unit);
    return value;
  }
  primavera::value_ptr low = plf::PlainValue(*first, type, document_.get());
  if (!low) return nullptr;
  if (!second) return FilterValue::Create(*low);
  primavera::value_ptr high = plf::PlainValue(*second, type, document_.get());
  return FilterValue::CreateRange(*low, *high);
}

// Runs after ParsePlfFilterValue on the same criterion, as it needs the parsed value and its
// units. It starts from the decoded file texts, replaces them according to the field's type, and
// stores both on the value.
void DocumentContext::SetPlfFilterValueTexts(const data_node& criterion, const FieldDescriptor* field,
                                             primavera::view::FilterEntry* entry, FilterValue* value) const {
  namespace plf = primavera::plf;
  if (!field || !entry || !value) return;
  const auto first_arg = plf::Prop(criterion, L"arg1");
  const auto second_arg = plf::Prop(criterion, L"arg2");
  std::wstring first = first_arg ? plf::PlfNameText(*first_arg) : std::wstring();
  std::wstring second = second_arg ? plf::PlfNameText(*second_arg) : std::wstring();
  const primavera::s_val& low = *value->GetFirstValue();
  const primavera::s_val& high = *value->GetSecondValue();
  // Only a text that is not empty is replaced, so an argument the file leaves out stays blank
  // instead of showing a default value.
  auto each = [&](auto shown) {
    if (!first.empty()) first = shown(first, low, value->GetFirstUnit());
    if (!second.empty()) second = shown(second, high, value->GetSecondUnit());
  };
  const ValueType type = field->value_type;
  if (type == ValueType::kBool) {
    // The flag the value holds, so "0" and "No" show as No.
    each([](const std::wstring&, const primavera::s_val& v, int32_t) { return v.to_text(); });
  } else if (plf::IsShownByValue(type)) {
    each([](const std::wstring&, const primavera::s_val& v, int32_t) { return v.to_text(); });
    // Replaces the id that the line above put in the first text with the record's text, or leaves
    // the id when no record has it. The second text is not looked up.
    if (type == ValueType::kString && plf::IsIdArgumentField(field->field_code))
      first = plf::RecordTextOfId(field->field_code, low, document_.get()).value_or(low.to_text());
  } else if (type == ValueType::kCost) {
    // The symbol goes in front of the file's own text, and the number is not formatted again: with
    // the symbol "$", "1500" shows as "$1500".
    const std::wstring symbol = primavera::CostDisplaySymbols().currency_symbol;
    each([&](const std::wstring& text, const primavera::s_val&, int32_t) { return symbol + text; });
  } else if (type == ValueType::kUnit || type == ValueType::kDuration) {
    each([](const std::wstring&, const primavera::s_val& v, int32_t unit) {
      return plf::QuantityText(v.as_double(), unit);
    });
  } else if (type == ValueType::kDate) {
    // A text of digits alone is a day count, which means nothing to a reader, so the date's own
    // text takes its place. A relative-date text contains letters and is shown as written.
    if (plf::IsDigitsOnly(first)) first = low.to_text();
    if (plf::IsDigitsOnly(second)) second = high.to_text();
  }
  value->SetFirstText(std::move(first));
  value->SetSecondText(std::move(second));
}

std::unique_ptr<FilterValue> DocumentContext::ParseRelativeDateFilterValue(const std::wstring& text) const {
  // A text shorter than two characters is taken whole by substr and then matches no token.
  const std::wstring_view token = std::wstring_view(text).substr(0, 2);
  primavera::s_date date;
  // "DD" counts only with a document to read it against; the other three tokens do not need one. A
  // text with none of these tokens still gives a range, made of two default dates.
  const bool relative = token == L"CD" || token == L"CW" || token == L"CM" || (token == L"DD" && document_);
  if (relative) date = primavera::view::ReadRelativeDate(text, document_.get()).date;
  return FilterValue::CreateRange(date, primavera::s_date());
}
