#pragma once
// Roles (ROLES), their prices (ROLERATE) and their limits (ROLELIMIT).
//
// Roles form a tree through their parent ids. The link step gives each role
// its children, its price record (the last in the file wins), its limits
// (latest start first) and the resources that have it. Every pointer refers
// to a record of the same document and owns nothing.

#include <cstdint>
#include <vector>

#include "model/record_base.h"

namespace primavera::model {

class RoleRateRecord;
class RoleLimitRecord;
class ResourceRoleRecord;

class RoleRecord {
 public:
  RoleRecord();
  virtual ~RoleRecord() = default;

  void AddChild(RoleRecord* role) { children.push_back(role); }
  void AddLimit(RoleLimitRecord* limit) { limits.push_back(limit); }
  void AddResourceRole(ResourceRoleRecord* resource_role) { resource_roles.push_back(resource_role); }
  // Latest start first, limits that start together in the order they were
  // added. The link step sorts once, after the last AddLimit.
  void SortLimits();

  uint64_t GetResourceRoleCount() const { return resource_roles.size(); }
  // Null when `index` is not below the count.
  ResourceRoleRecord* GetResourceRole(uint64_t index) const {
    return index < resource_roles.size() ? resource_roles[index] : nullptr;
  }

  // The limit in effect now (by the process-wide clock): the latest limit
  // that starts before the coming hour is out; null when none has started.
  // Expects the limits sorted (SortLimits).
  RoleLimitRecord* GetLimitInEffect() const;

  // The value shown in the role table's field `field_id`: owned by this role
  // or by its rate or limit record, or the shared null value for a field the
  // role does not answer or a missing rate or limit. Never to be deleted.
  const s_val* GetFieldValue(int32_t field_id) const;

  s_unsigned_long role_id = NullId();
  s_unsigned_long parent_role_id = NullId();
  s_string role_short_name;
  s_string role_name;
  s_int seq_num = NullInteger();
  s_bool def_cost_qty_link_flag;
  s_string cost_qty_type{L"QT_Hour"};
  s_string role_descr;
  s_int load_index = NullInteger();
  // Some resource assignment of the document names this role.
  s_bool assigned_flag;
  RoleRecord* parent = nullptr;
  std::vector<RoleRecord*> children;
  RoleRateRecord* rate = nullptr;
  std::vector<RoleLimitRecord*> limits;
  std::vector<ResourceRoleRecord*> resource_roles;
};

class RoleRateRecord {
 public:
  virtual ~RoleRateRecord() = default;

  s_unsigned_long role_rate_id = NullId();
  s_unsigned_long role_id = NullId();
  // Null and blank until a cell is read.
  s_unit cost_per_qty;
  s_unit cost_per_qty2;
  s_unit cost_per_qty3;
  s_unit cost_per_qty4;
  s_unit cost_per_qty5;
};

class RoleLimitRecord {
 public:
  virtual ~RoleLimitRecord() = default;

  s_unsigned_long rolelimit_id = NullId();
  s_unsigned_long role_id = NullId();
  s_date start_date;
  s_unit max_qty_per_hr;
};

}  // namespace primavera::model
