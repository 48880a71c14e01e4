#pragma once
// The argument of a filter criterion: one value, or two for the range tests,
// with the unit each was given in and the texts the filter editor shows.
// Made from the texts a user typed (entered form) or a filter, layout or
// report file holds (stored form); parsing never reports an error: what
// cannot be read gives no argument (nullptr) or falls back to the text.
//
// Numbers of the entered form are read with ParseDouble, numbers of the
// stored form (written by the program with "%f") with ParseDoubleWithPoint;
// neither looks at the C locale.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "catalog/field_types.h"
#include "values/date_value.h"
#include "values/s_val.h"
#include "values/string_value.h"

namespace primavera {
struct FieldDescriptor;
}
namespace primavera::document {
class Document;
}

namespace primavera::view {

// The unit in which a duration or units argument was given.
enum FilterUnitCode : int32_t {
  kFilterUnitHours = 0,
  kFilterUnitDays = 1,
  kFilterUnitWeeks = 2,
  kFilterUnitMonths = 3,
  kFilterUnitYears = 4,
};

struct FilterUnitSpelling {
  FilterUnitCode code;
  std::wstring_view letter;
  std::wstring_view stored_prefix;
};
inline constexpr FilterUnitSpelling kFilterUnitSpellings[] = {
    {kFilterUnitHours, L"h", L"QT_Hour="},  {kFilterUnitDays, L"d", L"QT_Day="},
    {kFilterUnitWeeks, L"w", L"QT_Week="},  {kFilterUnitMonths, L"m", L"QT_Month="},
    {kFilterUnitYears, L"y", L"QT_Year="},
};

// Text forms of the parsers.
inline constexpr int kStoredForm = 0;
inline constexpr int kEnteredForm = 1;

class FilterValue {
 public:
  // Clones of the given values; the second is the shared null for one value.
  static std::unique_ptr<FilterValue> Create(const s_val& value);
  static std::unique_ptr<FilterValue> CreateRange(const s_val& low, const s_val& high);
  FilterValue(const FilterValue& other);
  FilterValue& operator=(const FilterValue&) = delete;
  ~FilterValue();

  // One value from one text; nullptr when the field takes no argument from it.
  static std::unique_ptr<FilterValue> ParseArgument(std::wstring_view text, const FieldDescriptor& field,
                                                    const document::Document* document, int form);
  // A range from two texts (the first one only for the code and id fields).
  static std::unique_ptr<FilterValue> ParseArguments(std::wstring_view first_text, std::wstring_view second_text,
                                                     const FieldDescriptor& field,
                                                     const document::Document* document, int form);

  // Stores the texts and turns them into the texts the editor shows.
  void SetFromTexts(std::wstring first, std::wstring second, const FieldDescriptor& field,
                    const document::Document* document);
  void SetFirstText(std::wstring text);
  void SetSecondText(std::wstring text) { second_text_ = std::move(text); }

  // Never null.
  const s_val* GetFirstValue() const { return first_.get(); }
  const s_val* GetSecondValue() const { return second_.get(); }
  bool HasSecondValue() const { return second_.get() != s_val::get_null_value(); }
  int32_t GetFirstUnit() const { return first_unit_; }
  int32_t GetSecondUnit() const { return second_unit_; }
  const std::wstring& GetFirstText() const { return first_text_; }
  const std::wstring& GetSecondText() const { return second_text_; }
  // The first text as a text value, kept beside it so that evaluation
  // compares with it without building one per row.
  const s_string& GetFirstTextValue() const { return first_text_value_; }

  void SetUnits(int32_t first_unit, int32_t second_unit) {
    first_unit_ = first_unit;
    second_unit_ = second_unit;
  }

 private:
  FilterValue(value_ptr first, value_ptr second);

  value_ptr first_;
  value_ptr second_;
  int32_t first_unit_ = kFilterUnitHours;
  int32_t second_unit_ = kFilterUnitHours;
  std::wstring first_text_;
  std::wstring second_text_;
  s_string first_text_value_;
};

// The value of one argument text of a field of the type, for the types whose
// argument is a plain value (no record names, no quantities with units);
// nullptr for the types that take none.
value_ptr ParseFilterArgumentValue(std::wstring_view text, ValueType type, const document::Document* document,
                                   int form);

// The name the filter editor shows for the record an id argument names (an
// activity code value, resource code value, primary resource, WBS element
// or primary role, by the field code); empty when no record has the id.
std::wstring FilterRecordNameOfId(int32_t field_code, const s_val& value, const document::Document* document);

// Moves `date` by an offset such as "+5D" or "-2W" (units H, D, W, M, Y,
// upper case only); anything else leaves it as it is.
s_date ApplyDateOffset(std::wstring_view offset, const s_date& date);
// "QT_Day=" or "d" is 1 and so on; any other text is 0 (hours).
FilterUnitCode ParseFilterUnitCode(std::wstring_view text);
// Removes every occurrence of the first character of the cost digit-group symbol.
std::wstring RemoveCurrencyGroupSymbols(std::wstring_view text);

// A relative-date text: exactly a token, or a token followed by an offset or
// a label. The base date is null when the text begins with no token.
struct RelativeDateText {
  bool has_token = false;
  s_date date;
};
RelativeDateText ReadRelativeDate(std::wstring_view text, const document::Document* document);

}  // namespace primavera::view
