/*
 * Sends operations called on an `s_val` to the concrete class named by its kind byte, the job a
 * virtual table would otherwise do. The class list in s_val.h generates the switch cases for both
 * calls and deletion, so a class added there is covered by both once its full definition is
 * included here. The null kind is answered before any dispatch.
 */
#include "values/s_val.h"

#include <cstdlib>

#include "values/date_value.h"
#include "values/enum_values.h"
#include "values/numeric_values.h"
#include "values/string_value.h"
#include "values/unit_values.h"

namespace primavera {

namespace {

// Calls `op` with the value as its own class; never called for the null kind.
template <typename Op>
decltype(auto) Dispatch(const s_val& value, Op&& op) {
  switch (value.kind()) {
#define PRIMAVERA_DISPATCH_CASE(Class) \
  case ValueKind::Class:               \
    return op(static_cast<const Class&>(value));
    PRIMAVERA_VALUE_CLASSES(PRIMAVERA_DISPATCH_CASE)
#undef PRIMAVERA_DISPATCH_CASE
    case ValueKind::kNull:
      break;
  }
  // Reached only by the null kind, which callers filter out first, or by a kind outside the list:
  // there is no class to call.
  std::abort();
}

}  // namespace

// The shared null value answers what the defaults of `s_value` answer.
#define PRIMAVERA_DISPATCH(Result, name)                                      \
  Result s_val::name() const {                                                \
    if (kind_ == ValueKind::kNull) return Result();                           \
    return Dispatch(*this, [](const auto& v) -> Result { return v.name(); }); \
  }
// Inside the lambda `v` has its concrete type, so the call finds the class's own member or the
// `s_value` default. Without that default it would come back to `s_val` and recurse without end.
PRIMAVERA_DISPATCH(int32_t, as_int)
PRIMAVERA_DISPATCH(double, as_double)
PRIMAVERA_DISPATCH(int64_t, as_time)
PRIMAVERA_DISPATCH(bool, as_bool)
PRIMAVERA_DISPATCH(std::wstring, to_text)
PRIMAVERA_DISPATCH(uint32_t, as_unsigned_long)
#undef PRIMAVERA_DISPATCH

#define PRIMAVERA_DISPATCH_WITH_OTHER(name)                                                  \
  bool s_val::name(const s_val& other) const {                                               \
    if (kind_ == ValueKind::kNull) return false;                                             \
    return Dispatch(*this, [&other](const auto& v) -> bool { return v.name(other); });       \
  }
PRIMAVERA_DISPATCH_WITH_OTHER(less)
PRIMAVERA_DISPATCH_WITH_OTHER(less_equal)
PRIMAVERA_DISPATCH_WITH_OTHER(greater)
PRIMAVERA_DISPATCH_WITH_OTHER(greater_equal)
PRIMAVERA_DISPATCH_WITH_OTHER(equals)
PRIMAVERA_DISPATCH_WITH_OTHER(not_equals)
PRIMAVERA_DISPATCH_WITH_OTHER(contains_text)
PRIMAVERA_DISPATCH_WITH_OTHER(equals_ignore_case)
PRIMAVERA_DISPATCH_WITH_OTHER(ends_with_text)
PRIMAVERA_DISPATCH_WITH_OTHER(starts_with_text)
#undef PRIMAVERA_DISPATCH_WITH_OTHER

s_val* s_val::clone() const {
  if (kind_ == ValueKind::kNull) return get_null_value();
  return Dispatch(*this, [](const auto& v) -> s_val* { return v.clone(); });
}

void delete_value(const s_val* value) {
  // Cloning the shared null value gives that static object itself, so what `clone` returns can be
  // passed here without a check.
  if (!value || value == s_val::get_null_value()) return;
  // `s_val` has no virtual destructor, so the delete must name the concrete class for members such
  // as the text of an s_string to be released.
  switch (value->kind()) {
#define PRIMAVERA_DELETE_CASE(Class)         \
  case ValueKind::Class:                     \
    delete static_cast<const Class*>(value); \
    return;
    PRIMAVERA_VALUE_CLASSES(PRIMAVERA_DELETE_CASE)
#undef PRIMAVERA_DELETE_CASE
    case ValueKind::kNull:
      return;
  }
}

s_val* s_val::get_null_value() {
  static s_val null_value = [] {
    s_val v(ValueKind::kNull);
    v.is_null = true;
    return v;
  }();
  return &null_value;
}

}  // namespace primavera
