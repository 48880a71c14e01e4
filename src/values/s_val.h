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

#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>

namespace primavera {

class s_val {
 public:
  s_val() = default;
  s_val(const s_val&) = default;
  s_val& operator=(const s_val&) = default;
  virtual ~s_val();

  virtual int32_t as_int() const { return 0; }
  virtual double as_double() const { return 0.0; }
  // Seconds since 1970-01-01 00:00.
  virtual int64_t as_time() const { return 0; }
  virtual bool as_bool() const { return false; }
  virtual std::wstring to_text() const { return std::wstring(); }
  virtual uint32_t as_unsigned_long() const { return 0; }
  // A new heap copy owned by the caller, deleted through the base class. The
  // base answers the shared null value itself, which must never be deleted.
  virtual s_val* clone() const;

  virtual bool less(const s_val&) const { return false; }
  virtual bool less_equal(const s_val&) const { return false; }
  virtual bool greater(const s_val&) const { return false; }
  virtual bool greater_equal(const s_val&) const { return false; }
  virtual bool equals(const s_val&) const { return false; }
  virtual bool not_equals(const s_val&) const { return false; }

  virtual bool contains_text(const s_val&) const { return false; }
  virtual bool equals_ignore_case(const s_val&) const { return false; }
  virtual bool ends_with_text(const s_val&) const { return false; }
  virtual bool starts_with_text(const s_val&) const { return false; }

  virtual bool is_duration() const { return false; }
  virtual bool is_date() const { return false; }
  virtual bool is_string() const { return false; }
  virtual bool is_unit() const { return false; }
  virtual bool is_cost() const { return false; }
  virtual bool is_int() const { return false; }
  virtual bool is_percent() const { return false; }
  virtual bool is_double() const { return false; }

  // The one process-wide null value (thread-safe creation on first use).
  // Holders recognise it by identity.
  static s_val* get_null_value();

  // No value was ever given.
  bool is_null = false;
};

// Deletes a value unless it is the shared null value.
inline void delete_value(const s_val* value) {
  if (value != s_val::get_null_value()) delete value;
}

// `other` as a value of class T, or nullptr when it is of another class.
template <typename T>
const T* same_class(const s_val& other) {
  return typeid(other) == typeid(T) ? static_cast<const T*>(&other) : nullptr;
}

// The six comparisons of a class ordered by `key` (this < other when
// key < other.key) with equality `equal(key, other.key)` and inequality
// `unequal(key, other.key)`.
#define PRIMAVERA_COMPARED_BY(Class, key, equal, unequal)                                  \
  bool less(const s_val& o) const override {                                              \
    auto p = same_class<Class>(o);                                                         \
    return p && key < p->key;                                                              \
  }                                                                                        \
  bool less_equal(const s_val& o) const override {                                        \
    auto p = same_class<Class>(o);                                                         \
    return p && key <= p->key;                                                             \
  }                                                                                        \
  bool greater(const s_val& o) const override {                                           \
    auto p = same_class<Class>(o);                                                         \
    return p && key > p->key;                                                              \
  }                                                                                        \
  bool greater_equal(const s_val& o) const override {                                     \
    auto p = same_class<Class>(o);                                                         \
    return p && key >= p->key;                                                             \
  }                                                                                        \
  bool equals(const s_val& o) const override {                                            \
    auto p = same_class<Class>(o);                                                         \
    return p && equal(key, p->key);                                                        \
  }                                                                                        \
  bool not_equals(const s_val& o) const override {                                        \
    auto p = same_class<Class>(o);                                                         \
    return p && unequal(key, p->key);                                                      \
  }

// Plain payloads: equality is ==, inequality its exact negation.
#define PRIMAVERA_ORDERED_BY(Class, key) PRIMAVERA_COMPARED_BY(Class, key, std::equal_to<>(), std::not_equal_to<>())

}  // namespace primavera
