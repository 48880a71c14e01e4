// Link steps of the main tables that the XER and P6 XML loads share:
// activities, WBS elements, resources, relationships and calendars. Each
// runs once per load, after BuildIdMaps.

#include <unordered_map>
#include <vector>

#include "model/document.h"
#include "model/owner_lists.h"
#include "model/records.h"

namespace primavera::document {

void Document::LinkActivities(bool under_project_root) {
  model::ForEachRecord(task_list, [&](model::ActivityRecord& activity) {
    activity.project = FindProjectById(activity.proj_id.value);
    activity.wbs = FindWBSById(activity.wbs_id.value);
    if (!activity.wbs && under_project_root && activity.project && activity.project->root_wbs) {
      activity.wbs = activity.project->root_wbs;
      activity.wbs_id = activity.wbs->wbs_id;
    }
    activity.calendar = FindCalendarById(activity.clndr_id.value);
    activity.primary_resource = FindResourceById(activity.rsrc_id.value);
  });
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

void Document::LinkWBS(bool roots_given) {
  for (const auto& wbs : projwbs_list) {
    if (model::OBSRecord* obs = FindOBSById(wbs->obs_id.value)) {
      wbs->obs = obs;
      obs->AddWBS(wbs.get());
    }
    if (model::Project* project = FindProjectById(wbs->proj_id.value)) {
      project->AddWBS(wbs.get());
      wbs->project = project;
      if (!roots_given && !FindWBSById(wbs->parent_wbs_id.value)) project->root_wbs = wbs.get();
    }
    if (model::PhaseRecord* phase = FindPhaseById(wbs->phase_id.value)) {
      wbs->phase = phase;
      phase->AddWBS(wbs.get());
    }
  }
  // Parents refuse themselves and loops.
  for (const auto& wbs : projwbs_list) {
    if (wbs->SetParent(FindWBSById(wbs->parent_wbs_id.value)) || !roots_given) continue;
    model::WBSRecord* root = wbs->project ? wbs->project->root_wbs : nullptr;
    if (!root || root == wbs.get() || wbs->parent) continue;
    if (wbs->SetParent(root)) wbs->parent_wbs_id = root->wbs_id;
  }
}

void Document::LinkResources() {
  for (const auto& resource : rsrc_list) {
    resource->calendar = FindCalendarById(resource->clndr_id.value);
    resource->LinkParent(FindResourceById(resource->parent_rsrc_id.value));
  }
  std::unordered_map<uint32_t, std::vector<model::ResourceRateRecord*>> rates;
  for (const auto& rate : rsrcrate_list) rates[rate->rsrc_id.value].push_back(rate.get());
  for (const auto& resource : rsrc_list) {
    if (auto it = rates.find(resource->rsrc_id.value); it != rates.end())
      for (model::ResourceRateRecord* rate : it->second) resource->AddRate(rate);
    resource->SortRates();
    resource->primary_role = FindRoleById(resource->role_id.value);
    if (model::ShiftRecord* shift = FindShiftById(resource->shift_id.value)) resource->shift = shift;
    if (model::CurrencyRecord* currency = FindCurrencyById(resource->curr_id.value)) resource->currency = currency;
    for (const auto& unit : umeasure_list)
      if (unit->unit_id.value == resource->unit_id.value) {
        resource->unit_of_measure = unit.get();
        break;
      }
  }
}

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
    if (calendar->base_calendar == calendar.get()) calendar->base_calendar = nullptr;
  }
  for (const auto& calendar : calendar_list) calendar->PrepareWorkingTime();
}

}  // namespace primavera::document
