#pragma once
// User-defined field types and values: UDFTYPE, UDFVALUE.

#include "model/record_base.h"

namespace primavera::model {

class UDFTypeRecord {
 public:
  virtual ~UDFTypeRecord() = default;

  s_unsigned_long udf_type_id = NullId();
};

class UDFValueRecord {
 public:
  virtual ~UDFValueRecord() = default;

  s_unsigned_long udf_type_id = NullId();
  s_unsigned_long fk_id = NullId();
  s_unsigned_long proj_id = NullId();
};

}  // namespace primavera::model
