#include "values/s_val.h"

namespace primavera {

s_val::~s_val() = default;

s_val* s_val::get_null_value() {
  static s_val null_value = [] {
    s_val v;
    v.is_null = true;
    return v;
  }();
  return &null_value;
}

s_val* s_val::clone() const { return get_null_value(); }

}  // namespace primavera
