#pragma once
// Activity, project and resource codes: the code types (ACTVTYPE, PCATTYPE,
// RCATTYPE), their values, which form one tree per type (ACTVCODE, PCATVAL,
// RCATVAL), and the assignments that give a record one value of a type
// (TASKACTV, PROJPCAT, RSRCRCAT).
//
// The document owns every record; the pointers and lists here are references
// set once by the link step and own nothing. After linking, the short name of
// an activity or project code value below the top of its tree holds the full
// dotted path ("A.B.C"), which is what views, filters and finders compare
// (cut as PrefixCodeValuePath says).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/record_base.h"

namespace primavera::model {

// A code value's full path stops growing at this length, as a WBS code path
// does: below it the ancestors are left out and a value's path is its own
// short name, so that a chain of values however deep costs what its values
// hold rather than the square of its depth.
inline constexpr size_t kMaxCodeValuePathLength = 4096;

// Below a path this long the paths of the children share its characters
// (CompactText::After) instead of each holding a copy: a long value with
// many children would otherwise cost the long path once per child, many
// times what the file holds. Shorter paths are copied, which reads faster.
inline constexpr size_t kSharedCodeValuePathFrom = 64;

// Gives `child`, which holds its own short name, the full dotted path below
// its parent's (`parent`, already completed), joined as the texts stand:
// building an s_string from the result would collapse quote pairs that short
// names keep. True when the path is cut (the parent's was, `parent_cut`, or
// has reached kMaxCodeValuePathLength): the child then keeps its own name.
// A long parent path becomes shared; its text stays as it is.
inline bool PrefixCodeValuePath(s_string& parent, bool parent_cut, s_string& child) {
  if (parent_cut || parent.text.size() >= kMaxCodeValuePathLength) return true;
  if (parent.text.size() >= kSharedCodeValuePathFrom) {
    std::wstring tail = L".";
    tail += child.text.view();
    child.text = CompactText::After(parent.text, tail);
  } else {
    std::wstring path = parent.text.str();
    path += L'.';
    path += child.text.view();
    child.text = std::move(path);
  }
  child.is_null = false;
  return false;
}

class ActivityRecord;
class Project;
class ResourceRecord;
class ActivityCodeRecord;
class ProjectCodeRecord;

class ActivityCodeTypeRecord {
 public:
  virtual ~ActivityCodeTypeRecord() = default;

  // Appends without a test for duplicates, as every list append here does.
  void AddRootCode(ActivityCodeRecord* code) { root_codes.push_back(code); }

  s_unsigned_long actv_code_type_id = NullId();
  // When not 0 the type belongs to one project, whose id joins the column key.
  s_unsigned_long proj_id = NullId();
  s_int actv_short_len = NullInteger();
  s_int seq_num = NullInteger();
  // The title of the type's field.
  s_string actv_code_type;
  s_activity_code_type_scope actv_code_type_scope = NullScope();
  s_bool super_flag;
  // The P6 field name registered for the type ("actv_code_..._id"); empty
  // until the link step.
  s_string column_key;
  // The values without a parent.
  std::vector<ActivityCodeRecord*> root_codes;

 private:
  static s_activity_code_type_scope NullScope() {
    s_activity_code_type_scope scope;
    scope.is_null = true;
    return scope;
  }
};

class ActivityCodeRecord {
 public:
  virtual ~ActivityCodeRecord() = default;

  void AddChild(ActivityCodeRecord* child) { children.push_back(child); }
  void AddActivity(ActivityRecord* activity) { activities.push_back(activity); }

  // The colour every value gets; the file's color cell is not used.
  static constexpr uint32_t kDefaultColor = 0xFF000000;

  s_unsigned_long actv_code_id = NullId();
  s_unsigned_long actv_code_type_id = NullId();
  s_int seq_num = NullInteger();
  // The value's own short name as read; the full path once linked.
  s_string short_name;
  // 0 for a value at the top of its tree.
  s_unsigned_long parent_actv_code_id = NullId();
  s_string actv_code_name;
  uint32_t color = kDefaultColor;  // ARGB
  ActivityCodeTypeRecord* code_type = nullptr;
  ActivityCodeRecord* parent = nullptr;
  std::vector<ActivityCodeRecord*> children;
  // Once per assignment row naming this value and an existing activity.
  std::vector<ActivityRecord*> activities;
};

class ActivityCodeAssignmentRecord {
 public:
  virtual ~ActivityCodeAssignmentRecord() = default;

  s_unsigned_long task_id = NullId();
  s_unsigned_long actv_code_type_id = NullId();
  s_unsigned_long actv_code_id = NullId();
  s_unsigned_long proj_id = NullId();
  ActivityCodeTypeRecord* code_type = nullptr;
  ActivityCodeRecord* code_value = nullptr;
  ActivityRecord* activity = nullptr;
  Project* project = nullptr;
};

class ProjectCodeTypeRecord {
 public:
  virtual ~ProjectCodeTypeRecord() = default;

  void AddRootCode(ProjectCodeRecord* code) { root_codes.push_back(code); }

  s_unsigned_long proj_catg_type_id = NullId();
  s_int seq_num = NullInteger();
  s_int proj_catg_short_len = NullInteger();
  s_string proj_catg_type;
  s_bool super_flag;
  s_double proj_catg_type_wt;
  s_double max_proj_catg_wt;
  // "proj_catg_..._id", set by the link step.
  s_string column_key;
  // The values whose parent id is 0.
  std::vector<ProjectCodeRecord*> root_codes;
};

class ProjectCodeRecord {
 public:
  virtual ~ProjectCodeRecord() = default;

  void AddChild(ProjectCodeRecord* child) { children.push_back(child); }
  void AddProject(Project* project) { projects.push_back(project); }

  s_unsigned_long proj_catg_id = NullId();
  s_unsigned_long proj_catg_type_id = NullId();
  // 0 for a value at the top of its tree.
  s_unsigned_long parent_proj_catg_id = NullId();
  s_int seq_num = NullInteger();
  // The value's own short name as read; the full path once linked.
  s_string proj_catg_short_name;
  s_string proj_catg_name;
  s_double proj_catg_wt = NullNumber();
  ProjectCodeTypeRecord* code_type = nullptr;
  ProjectCodeRecord* parent = nullptr;
  std::vector<ProjectCodeRecord*> children;
  std::vector<Project*> projects;
};

class ProjectCodeAssignmentRecord {
 public:
  virtual ~ProjectCodeAssignmentRecord() = default;

  s_unsigned_long proj_id = NullId();
  s_unsigned_long proj_catg_type_id = NullId();
  s_unsigned_long proj_catg_id = NullId();
  ProjectCodeTypeRecord* code_type = nullptr;
  ProjectCodeRecord* code_value = nullptr;
  Project* project = nullptr;
};

class ResourceCodeTypeRecord {
 public:
  virtual ~ResourceCodeTypeRecord() = default;

  s_unsigned_long rsrc_catg_type_id = NullId();
  s_int seq_num = NullInteger();
  s_int rsrc_catg_short_len = NullInteger();
  s_string rsrc_catg_type;
  s_bool super_flag;
  // "res_code_..._id", set by the link step.
  s_string column_key;
};

// Resource code values keep no tree: the link step only prefixes each short
// name with its parent's.
class ResourceCodeRecord {
 public:
  virtual ~ResourceCodeRecord() = default;

  s_unsigned_long rsrc_catg_id = NullId();
  s_unsigned_long rsrc_catg_type_id = NullId();
  s_int seq_num = NullInteger();
  s_string rsrc_catg_short_name;
  s_string rsrc_catg_name;
  // 0 for a value at the top of its tree.
  s_unsigned_long parent_rsrc_catg_id = NullId();
  ResourceCodeTypeRecord* code_type = nullptr;
};

class ResourceCodeAssignmentRecord {
 public:
  virtual ~ResourceCodeAssignmentRecord() = default;

  s_unsigned_long rsrc_id = NullId();
  s_unsigned_long rsrc_catg_type_id = NullId();
  s_unsigned_long rsrc_catg_id = NullId();
  ResourceCodeTypeRecord* code_type = nullptr;
  ResourceCodeRecord* code_value = nullptr;
  ResourceRecord* resource = nullptr;
};

}  // namespace primavera::model
