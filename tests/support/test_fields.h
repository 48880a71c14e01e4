#pragma once
// Test support: a field descriptor of a value type and field code, made by
// hand (a built-in field's id equals its code).

#include "catalog/field_descriptor.h"

namespace primavera::testing {

inline FieldDescriptor Field(ValueType type, int32_t code = 900) {
  FieldDescriptor field;
  field.value_type = type;
  field.field_code = code;
  field.field_id = code;
  return field;
}

}  // namespace primavera::testing
