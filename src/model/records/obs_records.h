#pragma once
// OBS elements (OBS), the weighted steps of WBS elements (WBSSTEP) and the
// WBS categories (PHASE).
//
// The OBS elements form a tree through their parent ids. Lists and pointers
// are set once by the document's link step, keep the order of its calls
// (no duplicate test), refer to records of the same document and own
// nothing.

#include <vector>

#include "model/record_base.h"

namespace primavera::model {

class Project;
class WBSRecord;

class OBSRecord {
 public:
  virtual ~OBSRecord() = default;

  void AddChild(OBSRecord* element) { children.push_back(element); }
  void AddWBS(WBSRecord* wbs) { responsible_wbs.push_back(wbs); }

  s_unsigned_long obs_id = NullId();
  s_unsigned_long parent_obs_id = NullId();
  s_int seq_num = NullInteger();
  s_string obs_name;
  s_string guid;
  s_string obs_descr;
  s_int load_index = NullInteger();
  std::vector<OBSRecord*> children;
  // Null for a top element, and for an element whose parent would close a cycle.
  OBSRecord* parent = nullptr;
  // The WBS elements this element is responsible for.
  std::vector<WBSRecord*> responsible_wbs;
};

class WBSStepRecord {
 public:
  virtual ~WBSStepRecord() = default;

  s_unsigned_long wbs_step_id = NullId();
  s_unsigned_long proj_id = NullId();
  s_unsigned_long wbs_id = NullId();
  s_int seq_num = NullInteger();
  s_bool complete_flag;
  s_string step_name;
  s_double step_wt = NullNumber();
  WBSRecord* wbs = nullptr;
  Project* project = nullptr;
};

class PhaseRecord {
 public:
  virtual ~PhaseRecord() = default;

  void AddWBS(WBSRecord* element) { wbs_list.push_back(element); }

  s_unsigned_long phase_id = NullId();
  // Read like an id: an empty cell is 0, not null.
  s_unsigned_long seq_num = NullId();
  s_string phase_name;
  std::vector<WBSRecord*> wbs_list;
};

}  // namespace primavera::model
