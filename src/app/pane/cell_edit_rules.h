#pragma once
// The rules of in-place cell editing that need no window: which editor a
// field gets, which keys open it and with what text, how an edited text
// becomes a typed value, and which further fields a stored value changes
// (status, actual dates, the percentages of the activity's percent-complete
// type). The pane window applies them with its controls and the change
// store; tests call them directly.
//
// Edited texts that do not read as the field's type are refused with a
// reason; they are never stored as 0. A reason is a numbered string of the
// program's own with the texts it names, which the window words in the
// interface language.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/field_types.h"
#include "platform/draw/drawing_records.h"
#include "values/s_val.h"

namespace primavera::app {

// Field ids the editing rules name.
namespace edit_fields {
inline constexpr int32_t kActualFinish = 64;
inline constexpr int32_t kActualStart = 65;
inline constexpr int32_t kFinish = 73;
inline constexpr int32_t kPlannedFinish = 76;
inline constexpr int32_t kPlannedStart = 77;
inline constexpr int32_t kStart = 85;
inline constexpr int32_t kStatus = 134;
inline constexpr int32_t kActivityPercentComplete = 174;
inline constexpr int32_t kDurationPercentComplete = 177;
inline constexpr int32_t kPercentCompleteType = 185;
inline constexpr int32_t kPhysicalPercentComplete = 187;
inline constexpr int32_t kUnitsPercentComplete = 189;
inline constexpr int32_t kAssignmentActualFinish = 689;
inline constexpr int32_t kAssignmentActualStart = 690;
inline constexpr int32_t kAssignmentPlannedFinish = 691;
inline constexpr int32_t kAssignmentPlannedStart = 692;
// Activity-code columns carry the code type id plus this.
inline constexpr int32_t kActivityCodeFieldBase = 2000000;
// The field code of an activity-code field.
inline constexpr int32_t kActivityCodeFieldCode = 4;
}  // namespace edit_fields

// The two kinds of table that edit: the activity table, and the assignment
// tables (the assignment table and the activity-resources sub-table).
enum class EditTable { kActivity, kAssignment };

enum class EditorKind { kNone, kWholeNumber, kDecimal, kStatusChoice, kCodeChoice, kPercent, kDate, kText, kDuration, kUnits };

// The editor of a field of `type` whose field code is `fieldCode`.
EditorKind EditorKindFor(EditTable table, ValueType type, int32_t fieldCode);

// True for the editors that are single-line edit controls: Up and Down
// commit them and move the selection.
bool IsEditControl(EditorKind kind);

// A key as the editing rules see it: Enter, a digit, a letter, the minus and
// period keys of the main block and of the number pad, and the comma key.
enum class EditKeyKind { kEnter, kDigit, kLetter, kMinus, kNumpadMinus, kPeriod, kNumpadDecimal, kComma, kOther };
struct EditKey {
  EditKeyKind kind = EditKeyKind::kOther;
  // The digit, the letter, or the separator the key types ("." or ",").
  wchar_t character = 0;
};

// Whether `key` may open the editor of that field. Enter always may, where
// the field has an editor. A number cell opens on every key a number may
// start with, a minus and either separator included, and keeps it: ".5" or
// "-5" typed on a whole-number or percent cell is refused as such when it is
// committed, never taken as 5.
bool KeyStartsEdit(EditTable table, ValueType type, int32_t fieldCode, const EditKey& key);

// The text an editor opened by `key` starts with, the caret after it; none
// when the editor shows the cell's current value, all of it selected. A
// letter starts with its capital.
std::optional<std::wstring> KeyInitialText(EditorKind kind, const EditKey& key);

// The cell's current value as its editor shows it: whole numbers, decimals
// and percentages as whole numbers (a decimal's fraction is not offered),
// durations and units as the number in their display unit without label,
// text as shown.
std::wstring EditorValueText(EditorKind kind, const s_val& value);

// Device pixels of an editor over a cell: the cell's content rectangle cut to
// whole pixels and moved by the scroll offsets.
struct EditorBounds {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
};
EditorBounds EditorRectangle(const FloatRect& cell, int32_t horizontalOffset, int32_t verticalOffset);

// Reading typed text. Blanks around the number are allowed; anything else
// that is not part of the number refuses the text. A decimal takes "." or
// "," as its separator, whatever the keyboard or the language: a comma is
// never passed over, which would read "2,5" as 25.
std::optional<int64_t> ParseWholeNumberText(std::wstring_view text);
std::optional<double> ParseDecimalText(std::wstring_view text);
// 0..100; below 1 is 0.
int32_t ClampPercent(int64_t value);

// A value to store for a field, in order.
struct FieldStore {
  int32_t field = 0;
  value_ptr value;
};
using FieldStores = std::vector<FieldStore>;

// Numbered strings of the refusals; "%s" stands for the texts named, in order.
namespace edit_texts {
inline constexpr int32_t kNotWholeNumber = 60800;  // the typed text
inline constexpr int32_t kTooLarge = 60801;        // the typed text
inline constexpr int32_t kNotPercentage = 60802;   // the typed text
inline constexpr int32_t kNotNumber = 60803;       // the typed text
inline constexpr int32_t kNotDuration = 60804;     // the typed text
inline constexpr int32_t kNegativeDuration = 60805;  // the typed text
inline constexpr int32_t kNoDuration = 60806;
inline constexpr int32_t kNegativeUnits = 60807;  // the typed text
inline constexpr int32_t kNoUnits = 60808;
inline constexpr int32_t kNotText = 60809;
inline constexpr int32_t kFinishBeforeStart = 60810;  // the finish, the start
inline constexpr int32_t kNotDate = 60811;            // the typed text
inline constexpr int32_t kBeforeActualStart = 60812;
inline constexpr int32_t kAfterActualFinish = 60813;
inline constexpr int32_t kNoCodeValue = 60814;  // the pasted text
inline constexpr int32_t kPasteRefused = 60815;  // the worded refusal of the row
inline constexpr int32_t kNoFraction = 60816;   // the typed text
}  // namespace edit_texts

// Why a text was refused: the numbered string and the texts it names.
struct EditRefusal {
  int32_t text = 0;
  std::vector<std::wstring> named;
  bool empty() const { return text == 0; }
  bool operator==(const EditRefusal&) const = default;
};

// The refusal in words: `strings` gives the numbered string.
std::wstring WordRefusal(const EditRefusal& refusal, const std::function<std::wstring(int32_t)>& strings);

// The outcome of reading an editor's text: the stores to make, or the reason
// it was refused.
struct EditOutcome {
  FieldStores stores;
  EditRefusal refusal;
  bool Refused() const { return !refusal.empty(); }
};

// Status codes as s_activity_status holds them.
// Percent-complete type codes as s_percent_comlete_type holds them.
inline constexpr int32_t kPhysicalPercentType = 1;
inline constexpr int32_t kDurationPercentType = 2;
inline constexpr int32_t kUnitsPercentType = 3;

// A percentage p stored for field `field` of an activity whose record has
// status `recordStatus` and percent-complete type `percentType`: p itself,
// then for Activity % Complete the status (In Progress when p >= 1 on a
// not-started activity) and the percentage of the activity's type, and for
// the three typed percentages Activity % Complete.
FieldStores ActivityPercentStores(int32_t field, int32_t percent, int32_t recordStatus, int32_t percentType);

// A new status for field `field` of an activity whose effective status is
// `effectiveStatus`: the actual dates it implies (from the activity's start
// and finish), then the status.
FieldStores ActivityStatusStores(int32_t field, int32_t newStatus, int32_t effectiveStatus, const s_val& start,
                                 const s_val& finish);

// A date stored for field `field` of an activity: the date, then for the
// actual dates the status and actual start they imply.
FieldStores ActivityDateStores(int32_t field, int64_t date, int32_t effectiveStatus, const s_val& start);

// The text of an edit control read for a field: whole numbers, decimals and
// percentages (clamped to 0..100) must read as numbers, and a whole number
// typed with a fraction is refused rather than cut; text is stored as
// typed. `own` is the row's own value, whose copy a duration or units entry
// changes. A duration or units below 0 is refused.
EditOutcome ReadEditedText(EditorKind kind, int32_t field, std::wstring_view text, const s_val& own);

// The refusal of `stores` when they would leave an actual finish before its
// actual start, which P6's import does not take: `actualStart` and
// `actualFinish` are the row's current actual dates (null for none), the
// activity's in the activity table and the assignment's in the assignment
// tables. Empty when the order holds.
EditRefusal ActualDateOrderRefusal(EditTable table, const FieldStores& stores, const s_val& actualStart,
                                   const s_val& actualFinish);

// The date text of the date editor, in the display form of the date settings;
// refused when it is no date of that form. `earliest`/`latest` (seconds,
// 0 for none) bound it.
EditOutcome ReadEditedDate(int32_t field, std::wstring_view text, int64_t earliest, int64_t latest);

// The date-time picker format for the date settings in use, e.g.
// "dd-MM-yy HH:mm " for day-month-year with "-", two-digit years, numeric
// months with leading zeroes and the 24-hour clock with minutes. Empty for an
// unknown date order.
std::wstring BuildDateTimePickerFormat();

}  // namespace primavera::app
