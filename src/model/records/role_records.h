#pragma once
// Roles, role rates and role limits: ROLES, ROLERATE, ROLELIMIT.

#include "model/record_base.h"

namespace primavera::model {

class RoleRecord {
 public:
  virtual ~RoleRecord() = default;

  s_unsigned_long role_id = NullId();
  s_int load_index;
};

class RoleRateRecord {
 public:
  virtual ~RoleRateRecord() = default;

  s_unsigned_long role_rate_id = NullId();
  s_unsigned_long role_id = NullId();
};

class RoleLimitRecord {
 public:
  virtual ~RoleLimitRecord() = default;

  s_unsigned_long rolelimit_id = NullId();
  s_unsigned_long role_id = NullId();
};

}  // namespace primavera::model
