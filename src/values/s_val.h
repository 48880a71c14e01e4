#pragma once
// The value of one field of one record. Records hold values by value; tables,
// filters and group bands hold them through an `s_val*` and copy them with
// `clone`. A value never refers to its record or document: its display reads
// only the process-wide display settings (display_settings.h) and the
// translated texts, at the moment it is shown.
//
// Comparisons are meant for two values of the same field. Every class answers
// the six comparisons consistently with its own order and equality; against a
// value of another class (or the shared null value) every comparison is false.
//
// A schedule holds tens of millions of values, so the classes form a closed
// set without virtual functions: a value starts with a one-byte kind, and the
// operations of `s_val` dispatch on it to the class's own operation or to the
// default of `s_value`. A number costs 16 bytes instead of 24 with a table
// pointer. A heap copy made by `clone` is freed with `delete_value` (or held in
// a `value_ptr`), never with `delete`.

#include <cstdint>
#include <functional>
#include <utility>
#include <memory>
#include <string>

// Every value class, in one list: the kinds and the dispatch are made from it.
#define PRIMAVERA_VALUE_CLASSES(X)                                                                  \
  X(s_double) X(s_int) X(s_unsigned_long) X(s_bool) X(s_percent) X(s_cost) X(s_hour) X(s_unit)   \
  X(s_dur) X(s_date) X(s_string) X(s_activity_status) X(s_activity_type) X(s_constraint_type)    \
  X(s_relationship_type) X(s_duration_type) X(s_percent_comlete_type) X(s_leveling_priority)    \
  X(s_accrual_type) X(s_earned_value_compute_type) X(s_review_status) X(s_project_status)       \
  X(s_node_type) X(s_activity_code_type_scope) X(s_calendar_type) X(s_logical_data_type)        \
  X(s_custom_indicator) X(s_resource_type) X(s_rate_type) X(s_rate_source) X(s_proficiency_level) X(s_long)

namespace primavera {

#define PRIMAVERA_DECLARE_VALUE_CLASS(Class) class Class;
PRIMAVERA_VALUE_CLASSES(PRIMAVERA_DECLARE_VALUE_CLASS)
#undef PRIMAVERA_DECLARE_VALUE_CLASS

enum class ValueKind : uint8_t {
  kNull,  // the shared null value
#define PRIMAVERA_VALUE_KIND(Class) Class,
  PRIMAVERA_VALUE_CLASSES(PRIMAVERA_VALUE_KIND)
#undef PRIMAVERA_VALUE_KIND
};

template <typename T>
inline constexpr ValueKind kKindOf = ValueKind::kNull;
#define PRIMAVERA_KIND_OF(Class) \
  template <>                    \
  inline constexpr ValueKind kKindOf<Class> = ValueKind::Class;
PRIMAVERA_VALUE_CLASSES(PRIMAVERA_KIND_OF)
#undef PRIMAVERA_KIND_OF

class s_val {
 public:
  int32_t as_int() const;
  double as_double() const;
  // Seconds since 1970-01-01 00:00.
  int64_t as_time() const;
  bool as_bool() const;
  std::wstring to_text() const;
  uint32_t as_unsigned_long() const;
  // A new heap copy owned by the caller, freed with `delete_value`. The
  // shared null value answers itself.
  s_val* clone() const;

  bool less(const s_val& other) const;
  bool less_equal(const s_val& other) const;
  bool greater(const s_val& other) const;
  bool greater_equal(const s_val& other) const;
  bool equals(const s_val& other) const;
  bool not_equals(const s_val& other) const;

  bool contains_text(const s_val& other) const;
  bool equals_ignore_case(const s_val& other) const;
  bool ends_with_text(const s_val& other) const;
  bool starts_with_text(const s_val& other) const;

  bool is_duration() const { return kind_ == ValueKind::s_dur; }
  bool is_date() const { return kind_ == ValueKind::s_date; }
  bool is_string() const { return kind_ == ValueKind::s_string; }
  bool is_unit() const { return kind_ == ValueKind::s_unit; }
  bool is_cost() const { return kind_ == ValueKind::s_cost; }
  bool is_int() const { return kind_ == ValueKind::s_int; }
  bool is_percent() const { return kind_ == ValueKind::s_percent; }
  bool is_double() const { return kind_ == ValueKind::s_double; }

  ValueKind kind() const { return kind_; }

  // The one process-wide null value (thread-safe creation on first use).
  // Holders recognise it by identity.
  static s_val* get_null_value();

 private:
  ValueKind kind_ = ValueKind::kNull;

 public:
  // No value was ever given.
  bool is_null = false;

 protected:
  explicit s_val(ValueKind kind) : kind_(kind) {}
  // Copies keep their class: only a value of the same class is assigned.
  s_val(const s_val&) = default;
  s_val& operator=(const s_val&) = default;
  ~s_val() = default;

  friend void delete_value(const s_val* value);
};

// The defaults of every operation, which a class hides with its own; the
// constructor sets the kind of `Class`.
template <typename Class>
class s_value : public s_val {
 public:
  int32_t as_int() const { return 0; }
  double as_double() const { return 0.0; }
  int64_t as_time() const { return 0; }
  bool as_bool() const { return false; }
  std::wstring to_text() const { return std::wstring(); }
  uint32_t as_unsigned_long() const { return 0; }

  bool less(const s_val&) const { return false; }
  bool less_equal(const s_val&) const { return false; }
  bool greater(const s_val&) const { return false; }
  bool greater_equal(const s_val&) const { return false; }
  bool equals(const s_val&) const { return false; }
  bool not_equals(const s_val&) const { return false; }

  bool contains_text(const s_val&) const { return false; }
  bool equals_ignore_case(const s_val&) const { return false; }
  bool ends_with_text(const s_val&) const { return false; }
  bool starts_with_text(const s_val&) const { return false; }

  s_val* clone() const { return new Class(static_cast<const Class&>(*this)); }

 protected:
  s_value() : s_val(kKindOf<Class>) {}
  s_value(const s_value&) = default;
  s_value& operator=(const s_value&) = default;
  ~s_value() = default;
};

// Frees a heap value of any class unless it is the shared null value.
void delete_value(const s_val* value);

struct ValueDeleter {
  void operator()(const s_val* value) const { delete_value(value); }
};
// An owned heap value, as `clone` makes them.
using value_ptr = std::unique_ptr<s_val, ValueDeleter>;

// A heap value of class T made from `args`, owned.
template <typename T, typename... Args>
value_ptr make_value(Args&&... args) {
  return value_ptr(new T(std::forward<Args>(args)...));
}

// `other` as a value of class T, or nullptr when it is of another class.
template <typename T>
const T* same_class(const s_val& other) {
  return other.kind() == kKindOf<T> ? static_cast<const T*>(&other) : nullptr;
}

// The six comparisons of a class ordered by `key` (this < other when
// key < other.key) with equality `equal(key, other.key)` and inequality
// `unequal(key, other.key)`.
#define PRIMAVERA_COMPARED_BY(Class, key, equal, unequal) \
  bool less(const s_val& o) const {                       \
    auto p = same_class<Class>(o);                        \
    return p && key < p->key;                             \
  }                                                       \
  bool less_equal(const s_val& o) const {                 \
    auto p = same_class<Class>(o);                        \
    return p && key <= p->key;                            \
  }                                                       \
  bool greater(const s_val& o) const {                    \
    auto p = same_class<Class>(o);                        \
    return p && key > p->key;                             \
  }                                                       \
  bool greater_equal(const s_val& o) const {              \
    auto p = same_class<Class>(o);                        \
    return p && key >= p->key;                            \
  }                                                       \
  bool equals(const s_val& o) const {                     \
    auto p = same_class<Class>(o);                        \
    return p && equal(key, p->key);                       \
  }                                                       \
  bool not_equals(const s_val& o) const {                 \
    auto p = same_class<Class>(o);                        \
    return p && unequal(key, p->key);                     \
  }

// Plain payloads: equality is ==, inequality its exact negation.
#define PRIMAVERA_ORDERED_BY(Class, key) PRIMAVERA_COMPARED_BY(Class, key, std::equal_to<>(), std::not_equal_to<>())

}  // namespace primavera
