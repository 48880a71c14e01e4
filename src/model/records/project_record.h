#pragma once
// A project: one row of PROJECT.

#include "model/record_base.h"

namespace primavera::model {

class Project {
 public:
  virtual ~Project() = default;

  s_unsigned_long proj_id = NullId();
  s_unsigned_long clndr_id = NullId();
  document::Document* document = nullptr;
  s_int load_index;
};

}  // namespace primavera::model
