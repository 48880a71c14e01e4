#pragma once
// Activity, project and resource code types, values and assignments.

#include "model/record_base.h"

namespace primavera::model {

class ActivityCodeTypeRecord {
 public:
  virtual ~ActivityCodeTypeRecord() = default;

  s_unsigned_long actv_code_type_id = NullId();
};

class ActivityCodeRecord {
 public:
  virtual ~ActivityCodeRecord() = default;

  s_unsigned_long actv_code_id = NullId();
  s_unsigned_long actv_code_type_id = NullId();
};

class ActivityCodeAssignmentRecord {
 public:
  virtual ~ActivityCodeAssignmentRecord() = default;

  s_unsigned_long task_id = NullId();
  s_unsigned_long actv_code_type_id = NullId();
  s_unsigned_long actv_code_id = NullId();
};

class ProjectCodeTypeRecord {
 public:
  virtual ~ProjectCodeTypeRecord() = default;

  s_unsigned_long proj_catg_type_id = NullId();
};

class ProjectCodeRecord {
 public:
  virtual ~ProjectCodeRecord() = default;

  s_unsigned_long proj_catg_id = NullId();
  s_unsigned_long proj_catg_type_id = NullId();
};

class ProjectCodeAssignmentRecord {
 public:
  virtual ~ProjectCodeAssignmentRecord() = default;

  s_unsigned_long proj_id = NullId();
  s_unsigned_long proj_catg_type_id = NullId();
  s_unsigned_long proj_catg_id = NullId();
};

class ResourceCodeTypeRecord {
 public:
  virtual ~ResourceCodeTypeRecord() = default;

  s_unsigned_long rsrc_catg_type_id = NullId();
};

class ResourceCodeRecord {
 public:
  virtual ~ResourceCodeRecord() = default;

  s_unsigned_long rsrc_catg_id = NullId();
  s_unsigned_long rsrc_catg_type_id = NullId();
};

class ResourceCodeAssignmentRecord {
 public:
  virtual ~ResourceCodeAssignmentRecord() = default;

  s_unsigned_long rsrc_id = NullId();
  s_unsigned_long rsrc_catg_type_id = NullId();
  s_unsigned_long rsrc_catg_id = NullId();
};

}  // namespace primavera::model
