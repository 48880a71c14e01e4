#pragma once
// What every P6 record is made of: typed values (one member per P6 column),
// the document back-pointer of the records that need it, and the helpers
// records share. Records are plain structures: the XER, P6 XML and
// spreadsheet readers fill their members directly.

#include <cstdint>
#include <memory>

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

// `value` marked null, and blank where its class has the mark.
template <typename T>
T Null(T value) {
  value.is_null = true;
  if constexpr (requires { value.is_blank; }) value.is_blank = true;
  return value;
}

// An enumerated value with `code`, null or not.
template <typename Enum>
Enum Code(int32_t code, bool is_null) {
  Enum value;
  value.code = code;
  value.is_null = is_null;
  return value;
}

// A block of values that is allocated when it is first written. Reading an
// unallocated block gives a shared, immutable block of defaults, so readers
// never test; `reset` drops the block, which returns it to its defaults. The
// shared block is never written: writers go through `edit`.
template <typename Block>
class LazyBlock {
 public:
  const Block& get() const { return block_ ? *block_ : Defaults(); }
  const Block* operator->() const { return &get(); }
  Block& edit() {
    if (!block_) block_ = std::make_unique<Block>();
    return *block_;
  }
  void reset() { block_.reset(); }
  bool allocated() const { return block_ != nullptr; }

 private:
  static const Block& Defaults() {
    static const Block defaults;
    return defaults;
  }
  std::unique_ptr<Block> block_;
};


}  // namespace primavera::model
