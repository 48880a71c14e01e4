#pragma once
// What every P6 record is made of: typed values (one member per P6 column),
// the document back-pointer of the records that need it, and the helpers
// records share. Records are plain structures: the XER, P6 XML and
// spreadsheet readers fill their members directly.

#include <cstdint>

#include "values/date_value.h"
#include "values/enum_values.h"
#include "values/numeric_values.h"
#include "values/string_value.h"
#include "values/unit_values.h"

namespace primavera::document {
class Document;
}

namespace primavera::model {

// An id not yet read: 0 with the null flag set.
inline s_unsigned_long NullId() {
  s_unsigned_long id;
  id.is_null = true;
  return id;
}

// A number that shows nothing until read: null and blank.
inline s_double NullNumber() {
  s_double number;
  number.is_null = number.is_blank = true;
  return number;
}

inline s_int NullInteger() {
  s_int number;
  number.is_null = number.is_blank = true;
  return number;
}

inline s_string NullText() { return s_string(); }

}  // namespace primavera::model
