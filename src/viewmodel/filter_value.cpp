/*
 * Converts filter argument texts into typed values and those values back into the text the editor
 * shows. The `form` argument says how a text is written, as stored or as entered, and selects the
 * number, quantity and date readers. Parsing tests for a record-name field first and then goes by
 * value type, and the result is a FilterValue holding its own copies of one or two values.
 * SetFromTexts comes after parsing, since it renders the values and units already held together
 * with the texts it is given. Relative dates are resolved while parsing, against the document's
 * project dates where the token needs them.
 */
#include "viewmodel/filter_value.h"

#include <algorithm>
#include <array>
#include <cwctype>

#include "catalog/field_descriptor.h"
#include "model/document.h"
#include "model/records.h"
#include "values/display_settings.h"
#include "values/enum_values.h"
#include "values/number_text.h"
#include "values/numeric_values.h"
#include "values/translator.h"
#include "values/unit_values.h"
#include "viewmodel/document_lookups.h"

namespace primavera::view {

namespace {

// Field codes whose argument names a record.
constexpr int32_t kActivityCodeField = 4;
constexpr int32_t kResourceCodeField = 6;
// The one field here whose argument is read as an id and turned into a name; see ParseRecordName.
constexpr int32_t kCalendarField = 139;
constexpr int32_t kPrimaryResourceField = 148;
constexpr int32_t kWBSField = 153;
constexpr int32_t kPrimaryRoleField = 597;

// The parse functions ask this before they look at the value type, so for these codes the type
// does not choose the reader.
bool IsRecordNameField(int32_t code) {
  return code == kActivityCodeField || code == kResourceCodeField || code == kCalendarField ||
         code == kPrimaryResourceField || code == kWBSField || code == kPrimaryRoleField;
}

// The base dates of the relative-date tokens; English tokens first.
enum class BaseDate { kToday, kWeekStart, kMonthStart, kEarliestStart, kLatestFinish, kEarliestDataDate };
struct DateToken {
  std::wstring_view english;
  std::wstring_view french;
  BaseDate base;
};
// The position in this table is also the index into kStoredDateLabels and kDateLabelTexts, so the
// three must be reordered or extended together. Index 0, for example, joins CD, "CD - Current
// Date" and the text ids 3895 and 3672. No token occurs in both languages, so one lookup can serve
// both.
constexpr DateToken kDateTokens[] = {
    {L"CD", L"JC", BaseDate::kToday},         {L"CW", L"SC", BaseDate::kWeekStart},
    {L"CM", L"MC", BaseDate::kMonthStart},    {L"PS", L"DP", BaseDate::kEarliestStart},
    {L"PF", L"CP", BaseDate::kLatestFinish},  {L"DD", L"DJ", BaseDate::kEarliestDataDate},
};

// The labels files store for the English tokens.
constexpr std::wstring_view kStoredDateLabels[] = {
    L"CD - Current Date", L"CW - Current Week", L"CM - Current Month",
    L"PS - Earliest Project Start", L"PF - Latest Project Finish", L"DD - Data Date",
};
// Token text id and label text id of the editor's labels, in token order.
constexpr std::array<std::pair<int32_t, int32_t>, 6> kDateLabelTexts = {
    {{3895, 3672}, {3896, 1276}, {3897, 1277}, {3892, 3104}, {3893, 3105}, {3894, 3106}}};

// Expects exactly the two token characters and is case-sensitive. The result points into the
// constant table, so nobody has to free it.
const DateToken* FindDateToken(std::wstring_view two) {
  for (const DateToken& token : kDateTokens)
    if (two == token.english || two == token.french) return &token;
  return nullptr;
}

s_date BaseDateOf(const DateToken& token, const document::Document* document) {
  switch (token.base) {
    // s_date is given the English token even when the text held the French one. These three need
    // no document.
    case BaseDate::kToday:
    case BaseDate::kWeekStart:
    case BaseDate::kMonthStart: return s_date(token.english, s_date::kXerForm);
    // The project dates need a document; without one the base is an empty date.
    case BaseDate::kEarliestStart: return document ? document->GetEarliestProjectStart() : s_date();
    case BaseDate::kLatestFinish: return document ? document->GetLatestProjectFinish() : s_date();
    case BaseDate::kEarliestDataDate: return document ? document->GetEarliestDataDate() : s_date();
  }
  return s_date();
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Stored numbers are read with a point as the decimal mark. Any other form goes through
// ParseDouble.
double ReadNumber(std::wstring_view text, int form) {
  return form == kStoredForm ? ParseDoubleWithPoint(text) : ParseDouble(text);
}

// An entered currency text: the digits from the first to the last, negative
// when a "(" or a "-" stands before them.
double ReadEnteredCost(std::wstring_view text) {
  const auto first = std::find_if(text.begin(), text.end(), IsDigit);
  // Without a digit there is no range to cut out, so the amount is 0.
  if (first == text.end()) return 0.0;
  // base() of a reverse iterator points one past the element found, which makes `last` the proper
  // end of the digit range.
  const auto last = std::find_if(text.rbegin(), text.rend(), IsDigit).base();
  const std::wstring_view before(text.data(), static_cast<size_t>(first - text.begin()));
  // "(" counts only as the very first character, while "-" counts anywhere before the first digit,
  // so a sign on either side of a currency symbol is seen.
  const bool negative = (!text.empty() && text.front() == L'(') || before.find(L'-') != std::wstring_view::npos;
  std::wstring digits = negative ? L"-" : L"";
  // Whatever follows the last digit is dropped with the closing parenthesis. With "," as the group
  // symbol, "(1,234.50)" becomes "-1,234.50" here and then -1234.5.
  digits.append(first, last);
  return ParseDouble(RemoveCurrencyGroupSymbols(digits));
}

double ReadCost(std::wstring_view text, int form) {
  return form == kEnteredForm ? ReadEnteredCost(text) : ReadNumber(text, form);
}

// A duration or units text: its number and unit; false when the form has no
// reading of it.
bool ReadQuantity(std::wstring_view text, int form, double& number, int32_t& unit) {
  if (form == kEnteredForm) {
    // The unit letter ends the text; a text ending in a digit is in hours.
    if (!text.empty() && !IsDigit(text.back()) && text.back() != L'.') {
      // "1.5d" gives the unit of "d" and leaves "1.5" to parse. An ending that is no known unit is
      // cut off as well, and the unit falls back to hours.
      unit = ParseFilterUnitCode(text.substr(text.size() - 1));
      text.remove_suffix(1);
    } else {
      unit = kFilterUnitHours;
    }
    number = ParseDouble(text);
    return true;
  }
  if (form == kStoredForm) {
    const size_t equals = text.find(L'=');
    // A stored quantity needs its "="; without one there is no reading, and the caller makes no
    // argument.
    if (equals == std::wstring_view::npos) return false;
    // The "=" is passed along with the prefix, because ParseFilterUnitCode compares the whole
    // piece with the stored spelling.
    unit = ParseFilterUnitCode(text.substr(0, equals + 1));
    number = ParseDoubleWithPoint(text.substr(equals + 1));
    return true;
  }
  return false;
}

// The number goes in as read, without conversion by its unit. The callers keep the unit beside the
// value, in first_unit_ and second_unit_.
value_ptr QuantityValue(ValueType type, double number) {
  if (type == ValueType::kUnit) return value_ptr(new s_unit(number, Work));
  return value_ptr(new s_dur(number));
}

s_date ReadDate(std::wstring_view text, const document::Document* document, int form) {
  // Tokens are tried before the form is considered, so they work in stored and entered texts
  // alike.
  const RelativeDateText relative = ReadRelativeDate(text, document);
  // has_token decides, not the date: "PS" without a document yields an empty date and must not go
  // on to be read as a calendar date.
  if (relative.has_token) return relative.date;
  if (form == kEnteredForm) return s_date(text, s_date::kDisplayForm);
  // Other texts hold an OLE date, a count of days from 30 December 1899; 25570 is 2 January 1970
  // and so 86,400 seconds. A result of 0 is taken as no date.
  const int64_t seconds = ConvertOleDateToUnixSeconds(ParseDoubleWithPoint(text));
  return seconds == 0 ? s_date() : s_date(seconds);
}

// Each enumerated value class reads the text in its own constructor; `form` plays no part for
// them.
template <typename Enum>
value_ptr EnumValue(std::wstring_view text) {
  return value_ptr(new Enum(text));
}

// The first value of a text for the plain value types; nullptr for the types
// that take no argument.
value_ptr ParseSingleValue(std::wstring_view text, ValueType type, const document::Document* document, int form) {
  switch (type) {
    case ValueType::kBool: return value_ptr(new s_bool(text));
    case ValueType::kInt: return value_ptr(new s_int(text));
    case ValueType::kDouble: {
      auto* value = new s_double(ReadNumber(text, form));
      // Marks an empty text as null and blank, which keeps it apart from an entered 0.
      value->is_null = value->is_blank = text.empty();
      return value_ptr(value);
    }
    case ValueType::kString: return value_ptr(new s_string(std::wstring(text)));
    case ValueType::kCost: return value_ptr(new s_cost(ReadCost(text, form)));
    case ValueType::kDate: return value_ptr(new s_date(ReadDate(text, document, form)));
    case ValueType::kPercent: {
      if (form == kEnteredForm) {
        // Only a "%" at the very end is cut off before the number is read.
        if (!text.empty() && text.back() == L'%') text.remove_suffix(1);
      } else if (form != kStoredForm) {
        // Percent accepts just the entered and stored forms; any other gives no value, whereas
        // doubles and costs fall back to ParseDouble.
        return nullptr;
      }
      return value_ptr(new s_percent(ReadNumber(text, form)));
    }
    case ValueType::kActivityStatus: return EnumValue<s_activity_status>(text);
    case ValueType::kProjectStatus: return EnumValue<s_project_status>(text);
    case ValueType::kPercentCompleteType: return EnumValue<s_percent_comlete_type>(text);
    case ValueType::kActivityType: return EnumValue<s_activity_type>(text);
    case ValueType::kDurationType: return EnumValue<s_duration_type>(text);
    case ValueType::kConstraintType: return EnumValue<s_constraint_type>(text);
    case ValueType::kLevelingPriority: return EnumValue<s_leveling_priority>(text);
    case ValueType::kResourceType: return EnumValue<s_resource_type>(text);
    case ValueType::kIndicator: return EnumValue<s_custom_indicator>(text);
    case ValueType::kNodeType: return EnumValue<s_node_type>(text);
    // Units and durations end here too, because their unit has to be returned as well;
    // ParseArgument and ParseArguments read them through ReadQuantity.
    default: return nullptr;
  }
}

value_ptr TextValue(std::wstring text) { return value_ptr(new s_string(std::move(text))); }

// The first value of the fields whose argument names a record; `found` is
// false when no record has the name and nothing should be made.
value_ptr ParseRecordName(std::wstring_view text, int32_t code, const document::Document* document) {
  switch (code) {
    case kActivityCodeField:
      // A match is replaced by the record's id, written as text. Without a document or a match the
      // text itself becomes the value, so the argument is not lost.
      if (auto* value = document ? document->FindActivityCodeByShortName(text) : nullptr)
        return TextValue(std::to_wstring(value->actv_code_id.value));
      return TextValue(std::wstring(text));
    case kResourceCodeField:
      if (auto* value = document ? document->FindResourceCodeByShortName(text) : nullptr)
        return TextValue(std::to_wstring(value->rsrc_catg_id.value));
      return TextValue(std::wstring(text));
    case kCalendarField: {
      // Works the other way round from its neighbours: the text is an id and the value becomes the
      // calendar's name. It is also the only record field that yields nothing when the lookup
      // fails.
      auto* calendar = document ? document->FindCalendarById(ParseUnsignedLong(text)) : nullptr;
      if (!calendar) return nullptr;
      return value_ptr(calendar->clndr_name.clone());
    }
    case kPrimaryResourceField:
      // Resource and role arguments clone the record's own id value, while codes and WBS store the
      // id as a text.
      if (auto* resource = FindResourceByConcatName(document, text)) return value_ptr(resource->rsrc_id.clone());
      return TextValue(std::wstring(text));
    case kWBSField:
      if (auto* wbs = FindWBSByConcatName(document, text)) return TextValue(std::to_wstring(wbs->wbs_id.value));
      return TextValue(std::wstring(text));
    case kPrimaryRoleField:
      if (auto* role = document ? document->FindRoleByShortName(text) : nullptr)
        return value_ptr(role->role_id.clone());
      return TextValue(std::wstring(text));
    default: return nullptr;
  }
}

// The enumerated types whose arguments the editor shows as their display text.
bool IsShownEnumeration(ValueType type) {
  // kResourceType and kNodeType are left out, so SetFromTexts shows their argument text unchanged.
  switch (type) {
    case ValueType::kActivityStatus:
    case ValueType::kProjectStatus:
    case ValueType::kPercentCompleteType:
    case ValueType::kActivityType:
    case ValueType::kDurationType:
    case ValueType::kConstraintType:
    case ValueType::kLevelingPriority:
    case ValueType::kIndicator: return true;
    default: return false;
  }
}

bool TakesRange(ValueType type) {
  switch (type) {
    case ValueType::kBool:
    case ValueType::kInt:
    case ValueType::kDouble:
    case ValueType::kString:
    case ValueType::kPercent:
    case ValueType::kResourceType:
    case ValueType::kNodeType: return true;
    // Cost and date are not covered here; ParseArguments adds them itself and has a separate
    // branch for units and durations.
    default: return IsShownEnumeration(type);
  }
}

// An unknown code is shown as hours, the same fallback ParseFilterUnitCode uses when reading.
std::wstring UnitLetter(int32_t unit) {
  for (const FilterUnitSpelling& spelling : kFilterUnitSpellings)
    if (spelling.code == unit) return std::wstring(spelling.letter);
  return L"h";
}

// Puts the letter straight after the number, the shape ReadQuantity expects of an entered text.
std::wstring QuantityText(const s_val& value, int32_t unit) { return FormatFreeNumber(value.as_double()) + UnitLetter(unit); }

// `token_index` must be a valid position in kDateTokens, as it indexes the label table unchecked.
std::wstring DateLabel(size_t token_index) {
  const auto [token_id, label_id] = kDateLabelTexts[token_index];
  return GetText(token_id) + L" - " + GetText(label_id);
}

// The editor's text of a date argument text.
std::wstring DateText(const std::wstring& text, const s_val& value) {
  for (size_t i = 0; i < std::size(kDateTokens); ++i) {
    // Only the English tokens are matched here; a text that starts with none of them is shown
    // through its value.
    if (!std::wstring_view(text).starts_with(kDateTokens[i].english)) continue;
    // Only the exact stored label is translated. "CD - Current Date" becomes the label in the
    // current language, while "CD+3D" is returned as it stands and keeps its offset.
    return text == kStoredDateLabels[i] ? DateLabel(i) : text;
  }
  return value.to_text();
}

std::wstring BoolText(const std::wstring& text) {
  const std::wstring no = GetText(1046);
  // Goes by the text alone: "N", "0" and the current caption of text 1046 show that caption, and
  // anything else shows text 1419.
  return text == L"N" || text == L"0" || text == no ? no : GetText(1419);
}

// The name the editor shows for an id argument of a record-name field;
// empty when no record has the id.
std::wstring RecordNameOfId(int32_t code, const s_val& value, const document::Document* document) {
  if (!document) return {};
  // The id may be held as a text or as an id value, so it is read back through to_text(), which
  // serves both.
  const uint32_t id = ParseUnsignedLong(value.to_text());
  switch (code) {
    case kActivityCodeField:
      if (auto* code_value = document->FindActivityCodeById(id)) return code_value->short_name.to_text();
      break;
    case kResourceCodeField:
      if (auto* code_value = document->FindResourceCodeById(id)) return code_value->rsrc_catg_short_name.to_text();
      break;
    case kPrimaryResourceField:
      if (auto* resource = document->FindResourceById(id))
        return resource->rsrc_short_name.to_text() + L"." + resource->rsrc_name.to_text();
      break;
    case kWBSField:
      if (auto* wbs = document->FindWBSById(id)) return wbs->wbs_concat_name.to_text();
      break;
    case kPrimaryRoleField:
      if (auto* role = document->FindRoleById(id))
        return role->role_short_name.to_text() + L"." + role->role_name.to_text();
      break;
    // A calendar argument comes here and gets an empty name; its value already is the calendar's
    // name, which SetFromTexts then shows.
    default: break;
  }
  return {};
}

}  // namespace

// Takes ownership of both values. Neither may be null, because the copy constructor clones them
// without a check.
FilterValue::FilterValue(value_ptr first, value_ptr second) : first_(std::move(first)), second_(std::move(second)) {}

// Clones the values so that the copy shares none with the original.
FilterValue::FilterValue(const FilterValue& other)
    : first_(other.first_->clone()),
      second_(other.second_->clone()),
      first_unit_(other.first_unit_),
      second_unit_(other.second_unit_),
      first_text_(other.first_text_),
      second_text_(other.second_text_),
      first_text_value_(other.first_text_value_) {}

FilterValue::~FilterValue() = default;

std::unique_ptr<FilterValue> FilterValue::Create(const s_val& value) {
  // A missing second value is an object from get_null_value(), not a null pointer, which keeps the
  // copy constructor valid.
  return std::unique_ptr<FilterValue>(new FilterValue(value_ptr(value.clone()), value_ptr(s_val::get_null_value())));
}

std::unique_ptr<FilterValue> FilterValue::CreateRange(const s_val& low, const s_val& high) {
  return std::unique_ptr<FilterValue>(new FilterValue(value_ptr(low.clone()), value_ptr(high.clone())));
}

void FilterValue::SetFirstText(std::wstring text) {
  first_text_ = std::move(text);
  // Built from the member, since `text` has been moved from by now. Setting first_text_ only
  // through here keeps the two in step.
  first_text_value_ = s_string(first_text_);
}

std::unique_ptr<FilterValue> FilterValue::ParseArgument(std::wstring_view text, const FieldDescriptor& field,
                                                        const document::Document* document, int form) {
  if (IsRecordNameField(field.field_code)) {
    value_ptr first = ParseRecordName(text, field.field_code, document);
    // Null can only come from a calendar field here; the other record fields fall back to the
    // text.
    return first ? Create(*first) : nullptr;
  }
  const ValueType type = field.value_type;
  if (type == ValueType::kUnit || type == ValueType::kDuration) {
    double number = 0;
    int32_t unit = kFilterUnitHours;
    if (!ReadQuantity(text, form, number, unit)) return nullptr;
    auto argument = Create(*QuantityValue(type, number));
    argument->first_unit_ = unit;
    return argument;
  }
  value_ptr first = ParseSingleValue(text, type, document, form);
  if (!first) return nullptr;
  // A date gets an empty date as its upper end, so its second value is of the date type rather
  // than the general null value.
  if (type == ValueType::kDate) return CreateRange(*first, s_date());
  return Create(*first);
}

std::unique_ptr<FilterValue> FilterValue::ParseArguments(std::wstring_view first_text, std::wstring_view second_text,
                                                         const FieldDescriptor& field,
                                                         const document::Document* document, int form) {
  // A record-name field has one argument, so the second text is ignored.
  if (IsRecordNameField(field.field_code)) return ParseArgument(first_text, field, document, form);
  const ValueType type = field.value_type;
  if (TakesRange(type) || type == ValueType::kCost || type == ValueType::kDate) {
    value_ptr low = ParseSingleValue(first_text, type, document, form);
    // Whether a value comes back depends on type and form, not on what the text says. An empty
    // second text therefore still gives a value, and the result is a range.
    value_ptr high = ParseSingleValue(second_text, type, document, form);
    if (!low) return nullptr;
    if (!high) return Create(*low);
    return CreateRange(*low, *high);
  }
  if (type == ValueType::kUnit || type == ValueType::kDuration) {
    double low = 0, high = 0;
    int32_t low_unit = kFilterUnitHours, high_unit = kFilterUnitHours;
    // Unlike above, an empty quantity text counts as not read. An empty first text gives no
    // argument even when the second is filled; an empty second text gives a single value.
    const bool low_read = !first_text.empty() && ReadQuantity(first_text, form, low, low_unit);
    const bool high_read = !second_text.empty() && ReadQuantity(second_text, form, high, high_unit);
    if (!low_read) return nullptr;
    if (!high_read) {
      auto argument = Create(*QuantityValue(type, low));
      argument->first_unit_ = low_unit;
      return argument;
    }
    auto argument = CreateRange(*QuantityValue(type, low), *QuantityValue(type, high));
    argument->SetUnits(low_unit, high_unit);
    return argument;
  }
  return nullptr;
}

void FilterValue::SetFromTexts(std::wstring first, std::wstring second, const FieldDescriptor& field,
                               const document::Document* document) {
  const ValueType type = field.value_type;
  // Pairs each text with the value parsed from it, so the texts passed in must be the ones this
  // object was made from. The text decides what is empty and which date token applies; the value
  // supplies the rest.
  auto shown = [&](const std::wstring& text, const s_val& value, bool is_first) -> std::wstring {
    // Keeps the null value of a missing second argument from being rendered.
    if (text.empty()) return text;
    if (IsShownEnumeration(type)) return value.to_text();
    switch (type) {
      case ValueType::kBool: return BoolText(text);
      case ValueType::kInt:
      case ValueType::kDouble:
      case ValueType::kPercent: return value.to_text();
      case ValueType::kString: {
        // Only the first argument can be a record id. If no record has it, the value's own text is
        // shown below.
        if (is_first && IsRecordNameField(field.field_code)) {
          std::wstring name = RecordNameOfId(field.field_code, value, document);
          if (!name.empty()) return name;
        }
        return value.to_text();
      }
      case ValueType::kUnit:
      case ValueType::kDuration:
        return QuantityText(value, is_first ? first_unit_ : second_unit_);
      case ValueType::kDate: return DateText(text, value);
      default: return text;
    }
  };
  SetFirstText(shown(first, *first_, true));
  second_text_ = shown(second, *second_, false);
}

value_ptr ParseFilterArgumentValue(std::wstring_view text, ValueType type, const document::Document* document,
                                   int form) {
  // Record names are not looked up here, and units and durations give null.
  return ParseSingleValue(text, type, document, form);
}

std::wstring FilterRecordNameOfId(int32_t field_code, const s_val& value, const document::Document* document) {
  return RecordNameOfId(field_code, value, document);
}

s_date ApplyDateOffset(std::wstring_view offset, const s_date& date) {
  // The shortest offset is a sign, one digit and a unit letter.
  if (offset.size() < 3) return date;
  int sign = 0;
  if (offset.front() == L'+') sign = 1;
  if (offset.front() == L'-') sign = -1;
  // This also lets a full label through: "CD - Current Date" leaves an offset that starts with a
  // space, so the base date is returned unchanged.
  if (sign == 0) return date;
  const wchar_t unit = offset.back();
  const std::wstring_view count_text = offset.substr(1, offset.size() - 2);
  if (count_text.empty()) return date;
  const int64_t count = ParseLong(count_text);
  // The sign has already been taken, so a second one, as in "+-3D", makes the offset void.
  if (count < 0) return date;
  const int64_t step = sign * count;
  // Years and months are held far inside the range of the calendar parts.
  constexpr int64_t kYearLimit = 100'000'000;
  // Unit letters are upper case here, unlike those of quantities; an unknown one leaves the date
  // as it is.
  switch (unit) {
    case L'H': return s_date(date.seconds + step * 3600);
    case L'D': return count == 0 ? date : s_date(date.seconds + step * 86'400);
    // A week is 7 times 86,400 seconds, so "+2W" adds 1,209,600.
    case L'W': return count == 0 ? date : s_date(date.seconds + step * 604'800);
    case L'M': {
      if (count == 0) return date;
      const platform::CivilTime parts = date.get_calendar_parts();
      // Counts months from year 0, which makes the carry into the year plain division. 31 January
      // 2023 with "+1M" gives 2023 * 12 + 0 + 1 = 24277, that is year 2023 and month 2.
      int64_t months = parts.year * 12 + (parts.month - 1) + step;
      months = std::clamp(months, -kYearLimit * 12, kYearLimit * 12);
      // Rounds down for negative counts too, where plain division would round towards zero: -1
      // gives year -1 and month 12.
      const int64_t year = months >= 0 ? months / 12 : -((-months + 11) / 12);
      const int month = static_cast<int>(months - year * 12) + 1;
      // Holds the day inside the new month, so 31 January 2023 plus one month is 28 February.
      const int day = std::min(parts.day, GetDaysInMonthChecked(static_cast<int>(year), month));
      return s_date(static_cast<int>(year), month, day, parts.hour, parts.minute);
    }
    case L'Y': {
      const platform::CivilTime parts = date.get_calendar_parts();
      const int year = static_cast<int>(std::clamp(parts.year + step, -kYearLimit, kYearLimit));
      int day = parts.day;
      // Only 29 February can be missing in the target year: from 2024, "+1Y" gives 28 February
      // 2025 and "+4Y" gives 29 February 2028.
      if (parts.month == 2 && parts.day == 29) day = IsLeapYear(year) ? 29 : 28;
      return s_date(year, parts.month, day, parts.hour, parts.minute);
    }
    default: return date;
  }
}

FilterUnitCode ParseFilterUnitCode(std::wstring_view text) {
  for (const FilterUnitSpelling& spelling : kFilterUnitSpellings)
    if (text == spelling.stored_prefix || text == spelling.letter) return spelling.code;
  // Unknown and empty texts count as hours; no failure is reported to the caller.
  return kFilterUnitHours;
}

std::wstring RemoveCurrencyGroupSymbols(std::wstring_view text) {
  const std::wstring& group = CostDisplaySymbols().digit_group_symbol;
  std::wstring result(text);
  if (group.empty()) return result;
  // Removes each occurrence of the symbol's first character: with ",", "1,234,567" becomes
  // "1234567". The check above is needed because front() is undefined on an empty string.
  std::erase(result, group.front());
  return result;
}

RelativeDateText ReadRelativeDate(std::wstring_view text, const document::Document* document) {
  if (text.size() < 2) return {};
  const DateToken* token = FindDateToken(text.substr(0, 2));
  // A text without a token gives the default result, and ReadDate goes on to read it as a plain
  // date.
  if (!token) return {};
  const s_date base = BaseDateOf(*token, document);
  if (text.size() == 2) return {true, base};
  // "CD+3D" splits into the token CD and the offset "+3D", which adds 3 * 86,400 = 259,200 seconds
  // to the base date.
  return {true, ApplyDateOffset(text.substr(2), base)};
}

}  // namespace primavera::view
