/*
 * Turns keys and typed text into typed field values, with no window involved. A field's table and
 * value type pick an EditorKind, which decides the keys that open the editor, the text it starts
 * with and how that text is read. Reading gives an EditOutcome with either stores or a refusal.
 * For an activity's percentages and dates the caller then passes the value on to build an ordered
 * list of stores that includes the dependent fields. ActualDateOrderRefusal expects that finished
 * list, so it has to come last.
 */
#include "app/pane/cell_edit_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "values/date_value.h"
#include "values/display_settings.h"
#include "values/enum_values.h"
#include "values/numeric_values.h"
#include "values/string_value.h"
#include "values/translator.h"
#include "values/typed_date.h"
#include "values/unit_values.h"

namespace primavera::app {

namespace {

using namespace edit_fields;

bool IsNumberKey(EditKeyKind kind) { return kind == EditKeyKind::kDigit; }
bool IsMinusKey(EditKeyKind kind) { return kind == EditKeyKind::kMinus || kind == EditKeyKind::kNumpadMinus; }
bool IsSeparatorKey(EditKeyKind kind) {
  return kind == EditKeyKind::kPeriod || kind == EditKeyKind::kNumpadDecimal || kind == EditKeyKind::kComma;
}

// Cuts blanks and tabs alone, so a line break stays and NumberCharacters then refuses "5\n". The
// view returned still points into the caller's text and must not outlive it.
std::wstring_view Trimmed(std::wstring_view text) {
  const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The characters of a typed number for from_chars: blanks around it and a
// leading "+" taken off; none when nothing is left or a character is not
// plain ASCII.
std::optional<std::string> NumberCharacters(std::wstring_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == L'+') {
    text.remove_prefix(1);
    // Without this test "+-5" would become "-5" and be read as a number.
    if (!text.empty() && text.front() == L'-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  std::string narrow;
  narrow.reserve(text.size());
  for (const wchar_t c : text) {
    // Checked before the cast to char, which could turn a wide character into an unrelated ASCII
    // one: U+0135 cut to its low byte would read as "5".
    if (c < 0x20 || c > 0x7E) return std::nullopt;
    narrow.push_back(static_cast<char>(c));
  }
  return narrow;
}

value_ptr StatusValue(int32_t code) {
  auto status = make_value<s_activity_status>();
  static_cast<s_activity_status&>(*status).code = code;
  return status;
}

value_ptr DateValue(int64_t seconds) { return make_value<s_date>(seconds); }

value_ptr Copy(const s_val& value) { return value_ptr(value.clone()); }

void Add(FieldStores& stores, int32_t field, value_ptr value) { stores.push_back({field, std::move(value)}); }

EditOutcome Refuse(int32_t text, std::vector<std::wstring> named = {}) {
  EditOutcome outcome;
  outcome.refusal = {text, std::move(named)};
  return outcome;
}

EditOutcome Refuse(int32_t text, std::wstring_view typed) {
  return Refuse(text, std::vector<std::wstring>{std::wstring(typed)});
}

// A typed whole number that is none: one with a fraction says so.
EditOutcome RefuseWholeNumber(int32_t text, std::wstring_view typed) {
  // Reached once ParseWholeNumberText has failed, so a text that still reads as a decimal, such as
  // "2,5", has a fraction; "abc" gets the caller's own reason.
  return Refuse(ParseDecimalText(typed) ? edit_texts::kNoFraction : text, typed);
}

}  // namespace

// The table matters as much as the type: durations are edited only in the activity table, units
// only in the assignment tables.
EditorKind EditorKindFor(EditTable table, ValueType type, int32_t fieldCode) {
  const bool activity = table == EditTable::kActivity;
  switch (type) {
    case ValueType::kInt: return EditorKind::kWholeNumber;
    case ValueType::kDouble: return EditorKind::kDecimal;
    case ValueType::kPercent: return EditorKind::kPercent;
    case ValueType::kDate: return EditorKind::kDate;
    case ValueType::kString:
      // Activity codes are string values too, so the field code has to be tested before the
      // general text editor is returned; otherwise free text could be typed where a listed value
      // belongs.
      if (fieldCode == kActivityCodeFieldCode) return activity ? EditorKind::kCodeChoice : EditorKind::kNone;
      return EditorKind::kText;
    case ValueType::kActivityStatus: return activity ? EditorKind::kStatusChoice : EditorKind::kNone;
    case ValueType::kDuration: return activity ? EditorKind::kDuration : EditorKind::kNone;
    case ValueType::kUnit: return activity ? EditorKind::kNone : EditorKind::kUnits;
    default: return EditorKind::kNone;
  }
}

// Dates are left out although their editor takes typed text: Up and Down do not commit it,
// KeyInitialText gives it no first character, and its text goes to ReadEditedDate.
bool IsEditControl(EditorKind kind) {
  switch (kind) {
    case EditorKind::kWholeNumber:
    case EditorKind::kDecimal:
    case EditorKind::kPercent:
    case EditorKind::kText:
    case EditorKind::kDuration:
    case EditorKind::kUnits: return true;
    default: return false;
  }
}

bool KeyStartsEdit(EditTable table, ValueType type, int32_t fieldCode, const EditKey& key) {
  const EditorKind kind = EditorKindFor(table, type, fieldCode);
  if (kind == EditorKind::kNone) return false;
  if (key.kind == EditKeyKind::kEnter) return true;
  const bool number = IsNumberKey(key.kind) || IsMinusKey(key.kind) || IsSeparatorKey(key.kind);
  switch (kind) {
    // A minus opens a duration too, so "-5" is refused rather than read as 5.
    case EditorKind::kWholeNumber:
    case EditorKind::kPercent:
    case EditorKind::kDecimal:
    case EditorKind::kDuration:
    case EditorKind::kUnits: return number;
    case EditorKind::kText: return number || key.kind == EditKeyKind::kLetter;
    default: return false;  // choice boxes and dates open with Enter only
  }
}

std::optional<std::wstring> KeyInitialText(EditorKind kind, const EditKey& key) {
  if (!IsEditControl(kind)) return std::nullopt;
  if (IsNumberKey(key.kind) && key.character >= L'0' && key.character <= L'9') {
    return std::wstring(1, key.character);
  }
  // The minus or separator that opened the editor stays in it.
  if (IsMinusKey(key.kind)) return std::wstring(L"-");
  if (IsSeparatorKey(key.kind)) return std::wstring(1, key.character == L',' ? L',' : L'.');
  if (key.kind == EditKeyKind::kLetter && kind == EditorKind::kText) {
    const wchar_t c = key.character;
    return std::wstring(1, (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c);
  }
  return std::nullopt;
}

std::wstring EditorValueText(EditorKind kind, const s_val& value) {
  switch (kind) {
    case EditorKind::kWholeNumber:
    case EditorKind::kDecimal:
    case EditorKind::kPercent: return std::to_wstring(value.as_int());
    case EditorKind::kDuration:
      if (const s_dur* duration = same_class<s_dur>(value)) return duration->to_number_text();
      return value.to_text();
    case EditorKind::kUnits:
      if (const s_unit* units = same_class<s_unit>(value)) return s_unit(*units).to_number_text();
      return value.to_text();
    default: return value.to_text();
  }
}

EditorBounds EditorRectangle(const FloatRect& cell, int32_t horizontalOffset, int32_t verticalOffset) {
  EditorBounds bounds;
  // Right and bottom are cut from the summed edge, so cells that share an edge get the same pixel
  // for it. With x 10.6, width 20.6 and offset 5 the editor runs from 10 - 5 = 5 to 31 - 5 = 26,
  // 21 pixels wide; cutting the width by itself would give 20.
  bounds.left = static_cast<int32_t>(cell.x) - horizontalOffset;
  bounds.top = static_cast<int32_t>(cell.y) - verticalOffset;
  bounds.right = static_cast<int32_t>(cell.x + cell.width) - horizontalOffset;
  bounds.bottom = static_cast<int32_t>(cell.y + cell.height) - verticalOffset;
  return bounds;
}

std::optional<int64_t> ParseWholeNumberText(std::wstring_view text) {
  const auto narrow = NumberCharacters(text);
  if (!narrow) return std::nullopt;
  int64_t value = 0;
  const char* end = narrow->data() + narrow->size();
  const auto [ptr, error] = std::from_chars(narrow->data(), end, value);
  // from_chars stops at the first character that does not fit, so "12a" and "2.5" end early. This
  // comes ahead of the range test: twenty digits followed by a letter are refused, not saturated.
  if (ptr != end) return std::nullopt;
  // Callers rely on the saturated value: ReadEditedText refuses it as too large for a whole number
  // and clamps it to 0 or 100 for a percentage.
  if (error == std::errc::result_out_of_range) {
    // Only digits remain; a number too long for 64 bits saturates.
    return narrow->front() == '-' ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  }
  if (error != std::errc()) return std::nullopt;
  return value;
}

std::optional<double> ParseDecimalText(std::wstring_view text) {
  auto narrow = NumberCharacters(text);
  if (!narrow) return std::nullopt;
  // One separator, either one; from_chars reads only ".".
  if (std::count(narrow->begin(), narrow->end(), '.') + std::count(narrow->begin(), narrow->end(), ',') > 1)
    return std::nullopt;
  // A comma is a decimal separator and never groups digits: "1,234" reads as 1.234, while
  // "1,234.5" has two separators and was refused above.
  std::replace(narrow->begin(), narrow->end(), ',', '.');
  double value = 0;
  const char* end = narrow->data() + narrow->size();
  // The fixed format takes no exponent: "1e5" stops at the "e" and is refused by the test of ptr
  // below.
  const auto [ptr, error] = std::from_chars(narrow->data(), end, value, std::chars_format::fixed);
  // from_chars also reads "inf" and "nan" as numbers, hence the test for a finite value.
  if (ptr != end || error != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The limits apply while the value is still 64 bits wide, so a saturated number becomes 100 or 0
// instead of wrapping in the cast.
int32_t ClampPercent(int64_t value) { return static_cast<int32_t>(value < 1 ? 0 : std::min<int64_t>(value, 100)); }

// For example, 40 typed as Activity % Complete on a not-started activity of the duration type
// gives three stores in order: field 174 = 40, status In Progress, field 177 = 40.
FieldStores ActivityPercentStores(int32_t field, int32_t percent, int32_t recordStatus, int32_t percentType) {
  FieldStores stores;
  Add(stores, field, make_value<s_percent>(percent));
  if (field == kActivityPercentComplete) {
    if (percent >= 1 && recordStatus == s_activity_status::kNotStarted) {
      Add(stores, kStatus, StatusValue(s_activity_status::kInProgress));
    }
    int32_t typed = 0;
    if (percentType == kDurationPercentType) typed = kDurationPercentComplete;
    if (percentType == kPhysicalPercentType) typed = kPhysicalPercentComplete;
    if (percentType == kUnitsPercentType) typed = kUnitsPercentComplete;
    if (typed != 0) Add(stores, typed, make_value<s_percent>(percent));
  } else if (field == kDurationPercentComplete || field == kPhysicalPercentComplete ||
             field == kUnitsPercentComplete) {
    Add(stores, kActivityPercentComplete, make_value<s_percent>(percent));
  }
  return stores;
}

// Compares the new status with the effective one to find the actual dates to change. Going from
// Not Started to Completed copies both start and finish; choosing In Progress or Completed when
// the activity already has it adds the status alone.
FieldStores ActivityStatusStores(int32_t field, int32_t newStatus, int32_t effectiveStatus, const s_val& start,
                                 const s_val& finish) {
  constexpr int32_t kNotStarted = s_activity_status::kNotStarted;
  constexpr int32_t kInProgress = s_activity_status::kInProgress;
  constexpr int32_t kCompleted = s_activity_status::kCompleted;
  FieldStores stores;
  if (newStatus == kNotStarted) {
    Add(stores, kActualStart, make_value<s_date>());
    Add(stores, kActualFinish, make_value<s_date>());
  } else if (newStatus == kInProgress && effectiveStatus == kNotStarted) {
    Add(stores, kActualStart, Copy(start));
  } else if (newStatus == kInProgress && effectiveStatus == kCompleted) {
    Add(stores, kActualFinish, make_value<s_date>());
  } else if (newStatus == kCompleted && effectiveStatus == kNotStarted) {
    Add(stores, kActualStart, Copy(start));
    Add(stores, kActualFinish, Copy(finish));
  } else if (newStatus == kCompleted && effectiveStatus == kInProgress) {
    Add(stores, kActualFinish, Copy(finish));
  }
  Add(stores, field, StatusValue(newStatus));
  return stores;
}

FieldStores ActivityDateStores(int32_t field, int64_t date, int32_t effectiveStatus, const s_val& start) {
  FieldStores stores;
  Add(stores, field, DateValue(date));
  if (field == kActualStart && effectiveStatus == s_activity_status::kNotStarted) {
    Add(stores, kStatus, StatusValue(s_activity_status::kInProgress));
  } else if (field == kActualFinish && effectiveStatus == s_activity_status::kInProgress) {
    Add(stores, kStatus, StatusValue(s_activity_status::kCompleted));
  } else if (field == kActualFinish && effectiveStatus == s_activity_status::kNotStarted) {
    // A finish needs a start beside it. As the copied start is in the list, ActualDateOrderRefusal
    // compares the typed finish with it and refuses one that lies before.
    Add(stores, kActualStart, Copy(start));
    Add(stores, kStatus, StatusValue(s_activity_status::kCompleted));
  }
  return stores;
}

EditOutcome ReadEditedText(EditorKind kind, int32_t field, std::wstring_view text, const s_val& own) {
  EditOutcome outcome;
  switch (kind) {
    case EditorKind::kWholeNumber: {
      const auto number = ParseWholeNumberText(text);
      if (!number) return RefuseWholeNumber(edit_texts::kNotWholeNumber, text);
      // The number is held in 64 bits, so 3000000000 is caught here before the cast could change
      // it.
      if (*number < std::numeric_limits<int32_t>::min() || *number > std::numeric_limits<int32_t>::max()) {
        return Refuse(edit_texts::kTooLarge, text);
      }
      Add(outcome.stores, field, make_value<s_int>(static_cast<int32_t>(*number)));
      return outcome;
    }
    case EditorKind::kPercent: {
      const auto number = ParseWholeNumberText(text);
      if (!number) return RefuseWholeNumber(edit_texts::kNotPercentage, text);
      // Percentages outside the range are not refused: "150" is stored as 100 and "-5" as 0.
      Add(outcome.stores, field, make_value<s_percent>(ClampPercent(*number)));
      return outcome;
    }
    case EditorKind::kDecimal: {
      const auto number = ParseDecimalText(text);
      if (!number) return Refuse(edit_texts::kNotNumber, text);
      Add(outcome.stores, field, make_value<s_double>(*number));
      return outcome;
    }
    case EditorKind::kText:
      Add(outcome.stores, field, make_value<s_string>(std::wstring(text)));
      return outcome;
    case EditorKind::kDuration: {
      const auto number = ParseDecimalText(text);
      if (!number) return Refuse(edit_texts::kNotDuration, text);
      if (*number < 0) return Refuse(edit_texts::kNegativeDuration, text);
      const s_dur* duration = same_class<s_dur>(own);
      if (!duration) return Refuse(edit_texts::kNoDuration);
      // The factors used below come from this copy of the row's own value, so the typed number
      // alone would not be enough; `own` itself stays unchanged.
      s_dur copy(*duration);
      if (!copy.is_null && !copy.is_blank) {
        // The value is kept in hours: 2.5 typed with days as the display unit and 8 hours to the
        // day becomes 20.
        copy.value = *number * copy.factors().HoursIn(SettingsInUse().duration_UnitOfTime);
      }
      Add(outcome.stores, field, make_value<s_dur>(copy));
      return outcome;
    }
    case EditorKind::kUnits: {
      const auto number = ParseDecimalText(text);
      if (!number) return Refuse(edit_texts::kNotNumber, text);
      if (*number < 0) return Refuse(edit_texts::kNegativeUnits, text);
      const s_unit* units = same_class<s_unit>(own);
      if (!units) return Refuse(edit_texts::kNoUnits);
      s_unit copy(*units);
      if (!copy.is_null && !copy.is_blank) copy.set_display_value(*number);
      Add(outcome.stores, field, make_value<s_unit>(copy));
      return outcome;
    }
    default: return Refuse(edit_texts::kNotText);
  }
}

EditRefusal ActualDateOrderRefusal(EditTable table, const FieldStores& stores, const s_val& actualStart,
                                   const s_val& actualFinish) {
  const bool activity = table == EditTable::kActivity;
  const int32_t startField = activity ? kActualStart : kAssignmentActualStart;
  const int32_t finishField = activity ? kActualFinish : kAssignmentActualFinish;
  // Starts with the row's current dates and lets the stores replace them, so the check sees the
  // pair as it would be after storing.
  const s_val* start = &actualStart;
  const s_val* finish = &actualFinish;
  for (const FieldStore& store : stores) {
    if (store.field == startField) start = store.value.get();
    if (store.field == finishField) finish = store.value.get();
  }
  // A missing date on either side passes, and so does a finish equal to the start.
  if (start->is_null || finish->is_null || finish->as_time() >= start->as_time()) return {};
  return {edit_texts::kFinishBeforeStart, {finish->to_text(), start->to_text()}};
}

EditOutcome ReadEditedDate(int32_t field, std::wstring_view text, int64_t earliest, int64_t latest) {
  const std::wstring_view trimmed = Trimmed(text);
  if (!IsValidDateText(trimmed)) {
    return Refuse(edit_texts::kNotDate, text);
  }
  const s_date date(trimmed, s_date::kDisplayForm);
  // A date equal to a bound is allowed; a bound of 0 or less switches its test off.
  if (earliest > 0 && date.as_time() < earliest) return Refuse(edit_texts::kBeforeActualStart);
  if (latest > 0 && date.as_time() > latest) return Refuse(edit_texts::kAfterActualFinish);
  EditOutcome outcome;
  Add(outcome.stores, field, make_value<s_date>(date.as_time()));
  return outcome;
}

std::wstring WordRefusal(const EditRefusal& refusal, const std::function<std::wstring(int32_t)>& strings) {
  if (refusal.empty() || !strings) return {};
  return FormatText(strings(refusal.text), refusal.named);
}

std::wstring BuildDateTimePickerFormat() {
  const DisplaySettings& s = SettingsInUse();
  const bool zeroes = s.dateFormat_LeadingZeroes;
  const std::wstring year = s.dateFormat_FourDigitYear ? L"yyyy" : L"yy";
  const std::wstring month = s.dateFormat_MonthName ? L"MMM" : (zeroes ? L"MM" : L"M");
  const std::wstring day = zeroes ? L"dd" : L"d";
  std::wstring hour;
  // Time setting 0 gives the 12-hour form with "tt", 2 leaves the time out, and any other value
  // gives 24 hours.
  if (s.dateFormat_TimeFormat == 0) hour = zeroes ? L"hh" : L"h";
  if (s.dateFormat_TimeFormat != 0 && s.dateFormat_TimeFormat != 2) hour = zeroes ? L"HH" : L"H";
  std::wstring minutes;
  if (s.dateFormat_TimeFormat != 2 && s.dateFormat_ShowMinutes) minutes = zeroes ? L":mm" : L":m";
  const std::wstring ampm = s.dateFormat_TimeFormat == 0 ? L"tt" : L"";
  const std::wstring& sep = s.dateFormat_DateSeparator;
  std::wstring date;
  switch (s.dateFormat_DateFormat) {
    case 0: date = month + sep + day + sep + year; break;
    case 1: date = day + sep + month + sep + year; break;
    case 2: date = year + sep + month + sep + day; break;
    default: return {};
  }
  // The blanks are added even beside empty parts, so a format without a time ends in two. Date
  // order 0 with "/", leading zeroes, numeric months, four-digit years and a 12-hour clock with
  // minutes gives "MM/dd/yyyy hh:mm tt".
  return date + L" " + hour + minutes + L" " + ampm;
}

}  // namespace primavera::app
