#pragma once
// Resources (RSRC), their rates (RSRCRATE) and the roles they can fill
// (RSRCROLE).
//
// The link step gives each resource its calendar, currency, unit of
// measure, shift and primary role, its parent and children, its rates, its
// resource roles, its assignments and the activities it is the primary
// resource of. Every pointer and list refers to records of the same
// document and owns nothing; the document owns all three kinds.
//
// Resources form a tree through their parent ids, which come from the file
// and may name the resource itself or close a loop: LinkParent refuses such
// a link, so every walk up the tree ends.

#include <cstdint>
#include <vector>

#include "model/record_base.h"

namespace primavera::model {

class ActivityFeedbackEntry;
class ActivityRecord;
class AssignmentRecord;
class CalendarRecord;
class CurrencyRecord;
class ResourceRateRecord;
class ResourceRoleRecord;
class RoleRecord;
class ShiftRecord;
class UnitOfMeasureRecord;

class ResourceRecord {
 public:
  ResourceRecord();
  ResourceRecord(const ResourceRecord&) = delete;
  ResourceRecord& operator=(const ResourceRecord&) = delete;
  virtual ~ResourceRecord();

  void AddChild(ResourceRecord* child) { children.push_back(child); }
  void AddActivity(ActivityRecord* activity) { activities.push_back(activity); }
  void AddAssignment(AssignmentRecord* assignment) { assignments.push_back(assignment); }
  void AddResourceRole(ResourceRoleRecord* resource_role) { resource_roles.push_back(resource_role); }
  // Inserts before the first rate that starts later, so the list runs by
  // start date with rates of one start date in the order they were added.
  void AddRate(ResourceRateRecord* rate);
  // Latest start first, rates of one start date in the order they were
  // added. The link step sorts once, after the last AddRate.
  void SortRates();
  void PostLoadXER();
  // The same after a P6 XML load, without the feedback entries.
  void PostLoadXML();
  // After a spreadsheet load: the display kinds of a material resource's
  // quantities and prices whose columns the sheet had.
  void PostLoadXLS();

  // The rate in effect now (by the process-wide clock): of the rates that
  // start before the coming hour is out, the one that starts latest; of
  // several starting together, the first in the list. Null when none has
  // started. Reads the list in any order and changes nothing; a null start
  // date counts as 1970-01-01.
  ResourceRateRecord* GetCurrentRate() const;

  // Makes `candidate` the parent and gives it this resource as a child,
  // unless that would make the resource its own ancestor (or `candidate` is
  // null); then nothing changes and the answer is false.
  bool LinkParent(ResourceRecord* candidate);
  // The same for a candidate known to close no loop (the link step checks
  // the whole list at once).
  void LinkParentUnchecked(ResourceRecord& candidate) {
    parent = &candidate;
    candidate.AddChild(this);
  }

  // The value shown under a resource field id: a built-in field (577-607),
  // a user-defined field (1,000,000 + type id) or a resource code (4,000,000
  // + type id, by the code display setting). The units per time and the
  // prices of the current rate take the resource calendar's hours per day,
  // week, month and year when first asked for. A missing link, and every
  // other id, give the shared null value.
  const s_val* GetFieldValue(uint32_t field_id);

  // --- Columns of the file ---
  s_unsigned_long rsrc_id = NullId();
  s_unsigned_long clndr_id = NullId();
  s_unsigned_long parent_rsrc_id = NullId();
  s_unsigned_long ts_approve_user_id = NullId();
  s_unsigned_long user_id = NullId();
  s_unsigned_long role_id = NullId();
  s_unsigned_long curr_id = NullId();
  s_unsigned_long shift_id = NullId();
  s_unsigned_long unit_id = NullId();
  s_int rsrc_seq_num{1};
  s_bool timesheet_flag{true};
  s_bool active_flag{true};
  s_resource_type rsrc_type;  // labor
  s_bool auto_compute_act_flag;
  s_bool ot_flag;
  s_bool def_cost_qty_link_flag;
  s_string rsrc_short_name;
  s_string rsrc_name;
  s_double ot_factor = NullNumber();
  // Units per time once read (null and blank until then).
  s_unit def_qty_per_hr;
  s_string guid;
  // The P6 code of the time unit prices are given in.
  s_string cost_qty_type;
  s_string office_phone;
  s_string other_phone;
  s_string employee_code;
  s_string rsrc_title_name;
  s_string email_addr;
  // Plain text; P6's HTML is converted on reading.
  s_string rsrc_notes;

  // --- Only a spreadsheet export fills these three (null until then) ---
  s_bool assigned_flag;
  s_bool primary_flag;
  s_string user_name;  // login name of the resource's user

  // Position in the document's resource list, set by the factory.
  s_int load_index;
  // The short names and names of the resource roles, each joined with ", ".
  s_string role_code_list;
  s_string role_list;

  // --- Links ---
  document::Document* document = nullptr;
  std::vector<ResourceRecord*> children;
  ResourceRecord* parent = nullptr;
  // The activities whose primary resource this is.
  std::vector<ActivityRecord*> activities;
  std::vector<AssignmentRecord*> assignments;
  std::vector<ResourceRoleRecord*> resource_roles;
  RoleRecord* primary_role = nullptr;
  // See AddRate and SortRates for the order.
  std::vector<ResourceRateRecord*> rates;
  // The rate in effect now, kept by the post-load step.
  ResourceRateRecord* current_rate = nullptr;
  CurrencyRecord* currency = nullptr;
  UnitOfMeasureRecord* unit_of_measure = nullptr;
  CalendarRecord* calendar = nullptr;
  ShiftRecord* shift = nullptr;
  // After an XER load: the feedback entries of the activities of the
  // assignments, in assignment order (owned by their feedback records).
  std::vector<const ActivityFeedbackEntry*> feedback_entries;
};

class ResourceRateRecord {
 public:
  virtual ~ResourceRateRecord() = default;

  s_unsigned_long rsrc_rate_id = NullId();
  s_unsigned_long rsrc_id = NullId();
  s_unsigned_long shift_period_id = NullId();
  // Null and blank until a non-empty cell is read.
  s_date start_date;
  // Null and blank until read; units per time, then prices per hour.
  s_unit max_qty_per_hr;
  s_unit cost_per_qty;
  s_unit cost_per_qty2;
  s_unit cost_per_qty3;
  s_unit cost_per_qty4;
  s_unit cost_per_qty5;
};

class ResourceRoleRecord {
 public:
  ResourceRoleRecord() { rsrc_type.is_null = true; }
  virtual ~ResourceRoleRecord() = default;

  s_unsigned_long rsrc_role_id = NullId();
  s_unsigned_long rsrc_id = NullId();
  s_unsigned_long role_id = NullId();
  s_resource_type rsrc_type;  // null until read
  s_string rsrc_short_name;
  s_string rsrc_name;
  s_string role_short_name;
  s_string role_name;
  // Only the level is read; the value stays null.
  s_proficiency_level skill_level;
  RoleRecord* role = nullptr;
  ResourceRecord* resource = nullptr;
};

}  // namespace primavera::model
