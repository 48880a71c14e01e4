// Link steps of the main tables that the XER and P6 XML loads share:
// activities, WBS elements, resources, relationships and calendars. Each
// runs once per load, after BuildIdMaps.

#include <unordered_map>
#include <vector>

#include "model/acyclic_parents.h"
#include "model/document.h"
#include "model/owner_lists.h"
#include "model/records.h"
#include "platform/parallel.h"

namespace primavera::document {

// Looks up each activity's owners side by side, then appends to the owners' lists in separate
// passes, because several activities can share one owner. With `under_project_root`, the projects'
// `root_wbs` must already be set, which LinkWBS does itself when its roots are not given.
void Document::LinkActivities(bool under_project_root) {
  model::ForEachRecord(task_list, [&](model::ActivityRecord& activity) {
    activity.project = FindProjectById(activity.proj_id.value);
    activity.wbs = FindWBSById(activity.wbs_id.value);
    // An activity whose WBS look-up fails moves under its project's root. The id is rewritten with
    // the pointer so the two keep naming the same element.
    if (!activity.wbs && under_project_root && activity.project && activity.project->root_wbs) {
      activity.wbs = activity.project->root_wbs;
      activity.wbs_id = activity.wbs->wbs_id;
    }
    activity.calendar = FindCalendarById(activity.clndr_id.value);
    activity.primary_resource = FindResourceById(activity.rsrc_id.value);
  });
  // One pass for each kind of owner. An activity whose look-up gave null is skipped in that pass
  // and can still be listed by its other owners.
  model::AppendToOwners(
      task_list, [](const model::ActivityRecord& a) { return a.project; },
      [](model::Project& p, model::ActivityRecord* a) { p.AddActivity(a); });
  model::AppendToOwners(
      task_list, [](const model::ActivityRecord& a) { return a.wbs; },
      [](model::WBSRecord& w, model::ActivityRecord* a) { w.AddActivity(a); });
  model::AppendToOwners(
      task_list, [](const model::ActivityRecord& a) { return a.primary_resource; },
      [](model::ResourceRecord& r, model::ActivityRecord* a) { r.AddActivity(a); });
}

// Keeps an assignment only if its activity exists and both name the same project. Dropped records
// are destroyed, so this must run before AppendAssignmentsToOwners hands out raw pointers to them.
void Document::DropOrphanAssignments(bool take_activity_project) {
  auto& list = taskrsrc_list;
  // The look-ups write only their assignment, side by side.
  std::vector<uint8_t> orphan(list.size());
  platform::ParallelForRanges(list.size(), model::kRecordsPerJob, [&](size_t begin, size_t end) {
    for (size_t k = begin; k < end; ++k) {
      model::AssignmentRecord& assignment = *list[k];
      model::ActivityRecord* activity = FindActivityById(assignment.task_id.value);
      // Must come before the comparison below: an assignment with project 0 on an activity of
      // project 5 takes 5 and stays, while without the flag 0 differs from 5 and it is dropped.
      if (take_activity_project && activity && assignment.proj_id.value == 0) assignment.proj_id = activity->proj_id;
      orphan[k] = !activity || activity->proj_id.value != assignment.proj_id.value;
      assignment.activity = orphan[k] ? nullptr : activity;
    }
  });
  // Closes the gaps in place and keeps the order. With flags 0, 1, 0 the third record moves into
  // slot 1, which destroys the orphan there, and the resize to 2 cuts off the emptied last slot.
  size_t kept = 0;
  for (size_t k = 0; k < list.size(); ++k)
    if (!orphan[k]) {
      if (kept != k) list[kept] = std::move(list[k]);
      ++kept;
    }
  const size_t dropped = list.size() - kept;
  list.resize(kept);
  if (dropped == 0) return;
  // The index holds raw pointers, some now to destroyed records, so it is rebuilt from the
  // survivors. When nothing was dropped, the return above leaves it as it was.
  assignment_ids.Clear();
  assignment_ids.Reserve(list.size());
  for (const auto& assignment : list) assignment_ids.Add(assignment->taskrsrc_id.value, assignment.get());
}

void Document::AppendAssignmentsToOwners() {
  model::AppendToOwners(
      taskrsrc_list, [](const model::AssignmentRecord& a) { return a.resource; },
      [](model::ResourceRecord& r, model::AssignmentRecord* a) { r.AddAssignment(a); });
  // `activity` was set by DropOrphanAssignments. The last argument makes the prefetch aim at the
  // list that the append writes, not at the start of the activity.
  model::AppendToOwners(
      taskrsrc_list, [](const model::AssignmentRecord& a) { return a.activity; },
      [](model::ActivityRecord& r, model::AssignmentRecord* a) { r.AddAssignment(a); },
      [](model::ActivityRecord& r) { return &r.assignments; });
}

// With `roots_given`, each project's `root_wbs` must be set before the call; otherwise it is
// chosen here from the elements whose parent id finds nothing.
void Document::LinkWBS(bool roots_given) {
  // The look-ups write only their element, side by side; the owners' lists
  // and the roots are then set in list order.
  struct Found {
    model::OBSRecord* obs = nullptr;
    model::Project* project = nullptr;
    model::PhaseRecord* phase = nullptr;
    bool without_parent = false;
  };
  std::vector<Found> found(projwbs_list.size());
  platform::ParallelForRanges(projwbs_list.size(), model::kRecordsPerJob, [&](size_t begin, size_t end) {
    for (size_t k = begin; k < end; ++k) {
      model::WBSRecord& wbs = *projwbs_list[k];
      Found& f = found[k];
      // The link is written only on a hit, so a failed look-up leaves the element's earlier value.
      // Project and phase follow the same rule.
      if ((f.obs = FindOBSById(wbs.obs_id.value))) wbs.obs = f.obs;
      if ((f.project = FindProjectById(wbs.proj_id.value))) {
        wbs.project = f.project;
        // True for a parent id that matches no element as well as for an absent one. It is worked
        // out only when the project was found, since only then is it used.
        f.without_parent = !FindWBSById(wbs.parent_wbs_id.value);
      }
      if ((f.phase = FindPhaseById(wbs.phase_id.value))) wbs.phase = f.phase;
    }
  });
  for (size_t k = 0; k < projwbs_list.size(); ++k) {
    model::WBSRecord* wbs = projwbs_list[k].get();
    const Found& f = found[k];
    if (f.obs) f.obs->AddWBS(wbs);
    if (f.project) {
      f.project->AddWBS(wbs);
      // If several elements of a project have no parent, the last one in list order ends up as the
      // root.
      if (!roots_given && f.without_parent) f.project->root_wbs = wbs;
    }
    if (f.phase) f.phase->AddWBS(wbs);
  }
  // Parents refuse themselves and loops, all in one pass however deep the
  // chains; with the roots given, an element left without a parent goes
  // under its project's root.
  model::LinkAcyclicParents(
      projwbs_list, [this](const model::WBSRecord& wbs) { return FindWBSById(wbs.parent_wbs_id.value); },
      [](model::WBSRecord& child, model::WBSRecord& parent) { child.SetParentUnchecked(parent); });
  if (!roots_given) return;
  for (const auto& wbs : projwbs_list) {
    model::WBSRecord* root = wbs->project ? wbs->project->root_wbs : nullptr;
    // Reads `parent` as the acyclic pass left it, so elements whose parent was refused are caught
    // too. The root itself is skipped, as it cannot go under itself.
    if (!root || root == wbs.get() || wbs->parent) continue;
    // The id changes only when SetParent accepts the link, so a refused parent is not recorded in
    // the id.
    if (wbs->SetParent(root)) wbs->parent_wbs_id = root->wbs_id;
  }
}

void Document::LinkResources() {
  for (const auto& resource : rsrc_list) resource->calendar = FindCalendarById(resource->clndr_id.value);
  model::LinkAcyclicParents(
      rsrc_list, [this](const model::ResourceRecord& r) { return FindResourceById(r.parent_rsrc_id.value); },
      [](model::ResourceRecord& child, model::ResourceRecord& parent) { child.LinkParentUnchecked(parent); });
  // Grouping the rates by resource id first saves a scan of the whole rate list for each resource.
  // Within a group they stay in list order.
  std::unordered_map<uint32_t, std::vector<model::ResourceRateRecord*>> rates;
  for (const auto& rate : rsrcrate_list) rates[rate->rsrc_id.value].push_back(rate.get());
  for (const auto& resource : rsrc_list) {
    if (auto it = rates.find(resource->rsrc_id.value); it != rates.end())
      for (model::ResourceRateRecord* rate : it->second) resource->AddRate(rate);
    // Sorted only after the last rate is added.
    resource->SortRates();
    resource->primary_role = FindRoleById(resource->role_id.value);
    // Shift and currency keep their earlier value when the look-up fails, unlike `primary_role`
    // above, which becomes null.
    if (model::ShiftRecord* shift = FindShiftById(resource->shift_id.value)) resource->shift = shift;
    if (model::CurrencyRecord* currency = FindCurrencyById(resource->curr_id.value)) resource->currency = currency;
    // The first unit with the id wins; with no match `unit_of_measure` is left untouched.
    for (const auto& unit : umeasure_list)
      if (unit->unit_id.value == resource->unit_id.value) {
        resource->unit_of_measure = unit.get();
        break;
      }
  }
}

// Lists each relationship at both ends: with `task_id` 7 and `pred_task_id` 3 it joins the
// predecessors of activity 7 and the successors of activity 3. If one end is not found, the other
// still lists it.
void Document::LinkRelationships() {
  model::ForEachRecord(taskpred_list, [&](model::RelationshipRecord& relationship) {
    relationship.successor = FindActivityById(relationship.task_id.value);
    relationship.predecessor = FindActivityById(relationship.pred_task_id.value);
  });
  model::AppendToOwners(
      taskpred_list, [](const model::RelationshipRecord& r) { return r.successor; },
      [](model::ActivityRecord& a, model::RelationshipRecord* r) { a.AddPredecessor(r); },
      [](model::ActivityRecord& a) { return &a.predecessors; });
  model::AppendToOwners(
      taskpred_list, [](const model::RelationshipRecord& r) { return r.predecessor; },
      [](model::ActivityRecord& a, model::RelationshipRecord* r) { a.AddSuccessor(r); },
      [](model::ActivityRecord& a) { return &a.successors; });
}

void Document::LinkCalendars() {
  for (const auto& project : project_list) project->default_calendar = FindCalendarById(project->clndr_id.value);
  // Calendars: the base calendar, never the calendar itself.
  for (const auto& calendar : calendar_list) {
    if (calendar->base_clndr_id.value == calendar->clndr_id.value) continue;
    calendar->base_calendar = FindCalendarById(calendar->base_clndr_id.value);
    // Compares records where the check above compared ids, so a look-up that hands back this very
    // calendar still leaves it without a base.
    if (calendar->base_calendar == calendar.get()) calendar->base_calendar = nullptr;
  }
  // A loop of its own, so that every base link is set before the first calendar is prepared,
  // whatever the list order.
  for (const auto& calendar : calendar_list) calendar->PrepareWorkingTime();
}

}  // namespace primavera::document
