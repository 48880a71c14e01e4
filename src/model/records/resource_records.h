#pragma once
// Resources, their rates and roles: RSRC, RSRCRATE, RSRCROLE.

#include "model/record_base.h"

namespace primavera::model {

class ResourceRecord {
 public:
  virtual ~ResourceRecord() = default;

  s_unsigned_long rsrc_id = NullId();
  s_unsigned_long clndr_id = NullId();
  document::Document* document = nullptr;
  s_int load_index;
};

class ResourceRateRecord {
 public:
  virtual ~ResourceRateRecord() = default;

  s_unsigned_long rsrc_rate_id = NullId();
  s_unsigned_long rsrc_id = NullId();
};

class ResourceRoleRecord {
 public:
  virtual ~ResourceRoleRecord() = default;

  s_unsigned_long rsrc_id = NullId();
  s_unsigned_long role_id = NullId();
};

}  // namespace primavera::model
