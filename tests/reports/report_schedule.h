#pragma once
// Test support for the reports layer: a document built by hand, one project
// with a data date and an 8-hour calendar, and small helpers that add
// activities, relationships and assignments with only the fields a test
// names.

#include <string>

#include "model/records.h"
#include "support/english_texts.h"
#include "support/test_document.h"

namespace primavera::testing {

class ReportSchedule {
 public:
  ReportSchedule() {
    UseEnglishTexts();
    project = doc.CreateProject();
    project->last_recalc_date = s_date(2024, 6, 1);
    calendar = doc.CreateCalendar();
    calendar->day_hr_cnt = s_double(8.0);
  }

  model::ActivityRecord* Activity(const std::wstring& code, bool with_calendar = true) {
    model::ActivityRecord* activity = doc.CreateActivity();
    activity->task_code = s_string(code);
    activity->task_name = s_string(L"Name of " + code);
    activity->project = project;
    if (with_calendar) activity->calendar = calendar;
    activity->status_code.code = 3;
    activity->total_float_hr_cnt = s_dur(0.0);
    activity->total_drtn_hr_cnt = s_dur(8.0);
    return activity;
  }

  // Type code 1 is finish-to-start.
  model::RelationshipRecord* Link(model::ActivityRecord* from, model::ActivityRecord* to, double lag_hours = 0.0,
                                  int32_t type = 1) {
    model::RelationshipRecord* relationship = doc.CreateRelationship();
    relationship->predecessor = from;
    relationship->successor = to;
    relationship->pred_type.code = type;
    relationship->lag_hr_cnt = s_dur(lag_hours);
    from->AddSuccessor(relationship);
    to->AddPredecessor(relationship);
    return relationship;
  }

  // A WBS element of the project, under `parent` when one is given.
  model::WBSRecord* WBS(const std::wstring& name, int seq, model::WBSRecord* parent) {
    model::WBSRecord* wbs = doc.CreateWBS();
    wbs->wbs_short_name = s_string(name);
    wbs->seq_num = s_int(seq);
    wbs->project = project;
    if (parent != nullptr) parent->AddChild(wbs);
    return wbs;
  }
  model::ActivityRecord* ActivityIn(model::WBSRecord* wbs, const std::wstring& code) {
    model::ActivityRecord* activity = Activity(code);
    activity->wbs = wbs;
    wbs->AddActivity(activity);
    return activity;
  }

  void Assign(model::ActivityRecord* activity) {
    model::AssignmentRecord* assignment = doc.CreateAssignment();
    activity->AddAssignment(assignment);
  }

  static void SetBaselineFinish(model::ActivityRecord* activity, const s_date& finish) {
    activity->project_baseline.edit().base_end_date = finish;
  }

  TestDocument doc;
  model::Project* project = nullptr;
  model::CalendarRecord* calendar = nullptr;
};

}  // namespace primavera::testing
