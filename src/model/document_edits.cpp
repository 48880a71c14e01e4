// Progress-update edits: activities and relationships added to the loaded
// schedule, and added (or single) records taken out again.
//
// A removed record leaves every list of the document and of its linked
// records, keeping the order of the others, and moves to the document's
// `removed_*` lists: the change store and the rows of views may still point
// at it until they are rebuilt. Each edit first waits for the background
// computation, which reads the assignment list and the records' dates.

#include <algorithm>
#include <functional>

#include "model/document.h"
#include "model/records.h"
#include "values/text_conversions.h"

namespace primavera::document {

namespace {

template <typename Record>
void EraseFirst(std::vector<Record*>& list, const Record* record) {
  const auto it = std::find(list.begin(), list.end(), record);
  if (it != list.end()) list.erase(it);
}

// Moves every record that `remove` picks, in list order, from `list` to
// `removed`, after `unlink` has taken it out of the other lists. One pass,
// so that leaving update mode stays linear in the size of the schedule.
template <typename Record, typename Remove, typename Unlink>
void MoveOut(std::vector<std::unique_ptr<Record>>& list, std::vector<std::unique_ptr<Record>>& removed, Remove remove,
             Unlink unlink) {
  auto kept = list.begin();
  for (auto& record : list) {
    if (remove(*record)) {
      unlink(*record);
      removed.push_back(std::move(record));
    } else {
      if (&*kept != &record) *kept = std::move(record);
      ++kept;
    }
  }
  list.erase(kept, list.end());
}

// Moves the first entry that is `record`, if any.
template <typename Record, typename Unlink>
void MoveOutFirst(std::vector<std::unique_ptr<Record>>& list, std::vector<std::unique_ptr<Record>>& removed,
                  const Record* record, Unlink unlink) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& held) { return held.get() == record; });
  if (it == list.end()) return;
  unlink(**it);
  removed.push_back(std::move(*it));
  list.erase(it);
}

}  // namespace

uint32_t Document::RelationshipIdOfGuid(std::wstring_view guid_text) {
  // Never more than the first group: eight digits always fit.
  uint32_t value = 0;
  for (size_t i = 0; i < guid_text.size() && i < 8; ++i) {
    const wchar_t c = guid_text[i];
    if (c < L'0' || c > L'9') break;
    value = value * 10 + static_cast<uint32_t>(c - L'0');
  }
  return value;
}

model::ActivityRecord* Document::AddNewActivity(model::WBSRecord* wbs, const std::wstring& name,
                                                const std::wstring& code) {
  WaitForBackgroundComputation();
  model::ActivityRecord* activity = CreateActivity();
  activity_ids.Add(activity->task_id.value, activity);
  activity->added_in_progress_update = true;
  activity->wbs = wbs;
  if (wbs) {
    wbs->AddActivity(activity);
    // An element outside any project gives an activity outside any project,
    // without calendar.
    if (model::Project* project = wbs->project) {
      activity->project = project;
      activity->proj_id = project->proj_id;
      project->AddActivity(activity);
      activity->calendar = project->default_calendar;
    }
  }
  activity->status_code = model::Code<s_activity_status>(s_activity_status::kNotStarted, false);
  activity->task_name = name;
  activity->task_code = code;
  return activity;
}

model::RelationshipRecord* Document::AddNewRelationship(model::ActivityRecord* predecessor,
                                                        model::ActivityRecord* successor,
                                                        const s_relationship_type& type, const s_dur& lag) {
  WaitForBackgroundComputation();
  model::RelationshipRecord* relationship = CreateRelationship();
  relationship->added_in_update = true;
  relationship->task_pred_id = s_unsigned_long(RelationshipIdOfGuid(CreateGuidText()));
  if (successor) {
    relationship->task_id = successor->task_id;
    relationship->proj_id = successor->proj_id;
  }
  if (predecessor) {
    relationship->pred_task_id = predecessor->task_id;
    relationship->pred_proj_id = predecessor->proj_id;
  }
  relationship->pred_type = type;
  relationship->lag_hr_cnt = lag;
  relationship->successor = successor;
  relationship->predecessor = predecessor;
  // The relationship values stay those of the load.
  if (successor) successor->BuildRelationshipValues();
  if (predecessor) predecessor->BuildRelationshipValues();
  if (successor) successor->AddPredecessor(relationship);
  if (predecessor) predecessor->AddSuccessor(relationship);
  return relationship;
}

// --- Removal ---

namespace {

struct ActivityUnlinker {
  IdMap<model::ActivityRecord>& ids;
  void operator()(model::ActivityRecord& activity) const {
    if (activity.wbs) EraseFirst(activity.wbs->activities, &activity);
    if (activity.project) EraseFirst(activity.project->activities, &activity);
    ids.Erase(activity.task_id.value, &activity);
  }
};

void UnlinkRelationship(model::RelationshipRecord& relationship) {
  // The relationship values stay those of the load.
  if (relationship.predecessor) relationship.predecessor->BuildRelationshipValues();
  if (relationship.successor) relationship.successor->BuildRelationshipValues();
  if (relationship.predecessor) EraseFirst(relationship.predecessor->successors, &relationship);
  if (relationship.successor) EraseFirst(relationship.successor->predecessors, &relationship);
}

void UnlinkAssignment(model::AssignmentRecord& assignment) {
  if (assignment.activity) EraseFirst(assignment.activity->assignments, &assignment);
  if (assignment.resource) EraseFirst(assignment.resource->assignments, &assignment);
}

}  // namespace

void Document::RemoveAddedActivities() {
  WaitForBackgroundComputation();
  MoveOut(
      task_list, removed_activities, [](const model::ActivityRecord& a) { return a.added_in_progress_update; },
      ActivityUnlinker{activity_ids});
}

void Document::RemoveAddedActivity(model::ActivityRecord* activity) {
  if (!activity || !activity->added_in_progress_update) return;
  WaitForBackgroundComputation();
  MoveOutFirst(task_list, removed_activities, activity, ActivityUnlinker{activity_ids});
}

void Document::RemoveAddedRelationships() {
  WaitForBackgroundComputation();
  MoveOut(
      taskpred_list, removed_relationships, [](const model::RelationshipRecord& r) { return r.added_in_update; },
      UnlinkRelationship);
}

void Document::RemoveAddedRelationshipsOf(const model::ActivityRecord* activity) {
  WaitForBackgroundComputation();
  MoveOut(
      taskpred_list, removed_relationships,
      [&](const model::RelationshipRecord& r) {
        return r.added_in_update && (r.predecessor == activity || r.successor == activity);
      },
      UnlinkRelationship);
}

void Document::RemoveRelationship(model::RelationshipRecord* relationship) {
  WaitForBackgroundComputation();
  MoveOutFirst(taskpred_list, removed_relationships, relationship, UnlinkRelationship);
}

void Document::RemoveAddedAssignments() {
  WaitForBackgroundComputation();
  RemoveAssignmentsWhere([](const model::AssignmentRecord& t) { return t.added_in_update; });
}

void Document::RemoveAddedAssignmentsOf(const model::ActivityRecord* activity) {
  WaitForBackgroundComputation();
  RemoveAssignmentsWhere(
      [&](const model::AssignmentRecord& t) { return t.added_in_update && t.activity == activity; });
}

void Document::RemoveAssignment(model::AssignmentRecord* assignment) {
  WaitForBackgroundComputation();
  RemoveAssignmentsWhere([&, done = false](const model::AssignmentRecord& t) mutable {
    if (done || &t != assignment) return false;
    return done = true;
  });
}

// The assignment finder answers for the listed assignments: when a removed
// one held its id, the next listed one of that id in load order takes it.
void Document::RemoveAssignmentsWhere(const std::function<bool(const model::AssignmentRecord&)>& remove) {
  std::vector<uint32_t> freed_ids;
  MoveOut(taskrsrc_list, removed_assignments, remove, [&](model::AssignmentRecord& t) {
    UnlinkAssignment(t);
    if (FindAssignmentById(t.taskrsrc_id.value) == &t) {
      assignment_ids.Erase(t.taskrsrc_id.value, &t);
      freed_ids.push_back(t.taskrsrc_id.value);
    }
  });
  if (freed_ids.empty()) return;
  std::sort(freed_ids.begin(), freed_ids.end());
  for (const auto& t : taskrsrc_list) {
    const uint32_t id = t->taskrsrc_id.value;
    if (std::binary_search(freed_ids.begin(), freed_ids.end(), id)) assignment_ids.Add(id, t.get());
  }
}

}  // namespace primavera::document
