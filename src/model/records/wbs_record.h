#pragma once
// A WBS element: one row of PROJWBS.

#include "model/record_base.h"

namespace primavera::model {

class WBSRecord {
 public:
  virtual ~WBSRecord() = default;

  s_unsigned_long wbs_id = NullId();
  s_unsigned_long proj_id = NullId();
  s_unsigned_long parent_wbs_id = NullId();
  s_unsigned_long obs_id = NullId();
  document::Document* document = nullptr;
  s_int load_index;
};

}  // namespace primavera::model
