/*
 * Derives the dates, floats and flags of a relationship and answers its table fields by id. The
 * two format-specific entry points copy what is needed from the linked activities into endpoints
 * and pass them to ComputeFreeFloat. That method picks the link's early and late dates, shifts
 * them by the lag, measures total float between them, and then works out free float separately
 * from the activities' own dates. GetFieldValue later hands out pointers to these stored results
 * or to values of the linked activities.
 */
#include "model/records/relationship_record.h"

#include "model/calendar_record.h"
#include "model/records/activity_record.h"
#include "model/records/project_record.h"
#include "model/records/wbs_record.h"

namespace primavera::model {

namespace {


// Working hours from `a` to `b`, negative when `a` is the later date.
// `later` decides which date is later; a zero span is +0, never -0.
template <typename Later>
double SignedWorkingHours(const CalendarRecord& calendar, const s_date& a, const s_date& b, Later later) {
  // The calendar is given the earlier date first and the sign is put back afterwards; 90 minutes
  // backwards gives -1.5. The cast comes before the minus because the count is unsigned and would
  // wrap.
  if (later(a, b)) {
    const uint32_t minutes = calendar.GetWorkingMinutes(b, a);
    return minutes == 0 ? 0.0 : -static_cast<double>(minutes) / 60;
  }
  return static_cast<double>(calendar.GetWorkingMinutes(a, b)) / 60;
}

// The date order of values: a null date is later than every date.
bool LaterInValueOrder(const s_date& a, const s_date& b) { return a.greater(b); }
// The plain order of the seconds held.
bool LaterBySeconds(const s_date& a, const s_date& b) { return a.seconds > b.seconds; }

// The result refers to one of the arguments and is itself null when both are.
const s_date& FirstNotNull(const s_date& first, const s_date& second) { return first.is_null ? second : first; }

// Runs the derivation on the linked activities; a missing one derives nothing.
void ComputeOnActivities(RelationshipRecord& r, RelationshipRecord::FloatRules rules) {
  if (r.predecessor == nullptr || r.successor == nullptr) return;
  const RelationshipEndpoint p = RelationshipRecord::EndpointOf(*r.predecessor);
  const RelationshipEndpoint s = RelationshipRecord::EndpointOf(*r.successor);
  r.ComputeFreeFloat(&p, &s, rules);
}

}  // namespace

// The derivation sees only this copy, so it can also run on endpoints that were filled without an
// ActivityRecord.
RelationshipEndpoint RelationshipRecord::EndpointOf(const ActivityRecord& a) {
  RelationshipEndpoint e;
  e.status = a.status_code.code;
  e.critical = a.critical_flag.as_bool();
  e.calendar = a.calendar;
  e.early_start_date = a.early_start_date;
  e.early_end_date = a.early_end_date;
  e.restart_date = a.restart_date;
  e.reend_date = a.reend_date;
  e.late_start_date = a.late_start_date;
  e.late_end_date = a.late_end_date;
  e.rem_late_start_date = a.rem_late_start_date;
  e.rem_late_end_date = a.rem_late_end_date;
  e.end_date = a.end_date;
  return e;
}

void RelationshipRecord::ComputeFreeFloatXER() { ComputeOnActivities(*this, FloatRules::kXer); }

void RelationshipRecord::ComputeFreeFloatXML() { ComputeOnActivities(*this, FloatRules::kXml); }

void RelationshipRecord::ComputeFreeFloat(const RelationshipEndpoint* pred, const RelationshipEndpoint* succ,
                                          FloatRules rules) {
  if (pred == nullptr || succ == nullptr) return;
  const RelationshipEndpoint& p = *pred;
  const RelationshipEndpoint& s = *succ;

  critical_flag = s_bool(p.critical && s.critical);

  if (p.calendar == nullptr) return;
  const CalendarRecord& measuring = *p.calendar;
  // Only XER rules use the successor's calendar for the lag, and they fall back to the
  // predecessor's when the successor has none. Floats are measured on the predecessor's calendar
  // in both cases.
  const CalendarRecord& lag_calendar =
      rules == FloatRules::kXer && s.calendar != nullptr ? *s.calendar : *p.calendar;

  const int32_t type = pred_type.code;
  // Any code other than the three named here falls through to finish-to-start, both in these two
  // flags and in the last free float branch below.
  const bool starts_at_start = type == kStartToStart || type == kStartToFinish;
  const bool ends_at_start = type != kFinishToFinish && type != kStartToFinish;
  // The restart, reend and rem_late dates win over the plain early and late ones where set. A
  // finish-to-finish link, for example, takes reend_date of the predecessor and rem_late_end_date
  // of the successor.
  res = starts_at_start ? FirstNotNull(p.restart_date, p.early_start_date)
                        : FirstNotNull(p.reend_date, p.early_end_date);
  rlf = ends_at_start ? FirstNotNull(s.rem_late_start_date, s.late_start_date)
                      : FirstNotNull(s.rem_late_end_date, s.late_end_date);

  const double lag = lag_hr_cnt.value;
  const bool p_completed = p.status == s_activity_status::kCompleted;
  const bool p_not_started = p.status == s_activity_status::kNotStarted;
  const bool s_completed = s.status == s_activity_status::kCompleted;
  // Without a lag, or where the lag does not apply, the shifted dates stay equal to the unshifted
  // ones.
  ref = res;
  rls = rlf;
  if (lag > 0) {
    // A positive lag is dropped only when both activities are completed. A lag of 8 puts `ref` 8
    // working hours after `res` and `rls` 8 before `rlf`.
    if (!(p_completed && s_completed)) {
      ref = lag_calendar.AddWorkingHours(res, s_dur(lag));
      rls = lag_calendar.SubtractWorkingHours(rlf, s_dur(lag));
    }
  } else if (lag < 0) {
    // A lead moves the dates only while the predecessor still has its start
    // ahead, or its finish ahead on a link from its finish.
    if (p_not_started || (!p_completed && !starts_at_start)) {
      // The calendar gets a positive amount, so the directions are swapped: a lag of -8 puts `ref`
      // 8 hours before `res`.
      ref = lag_calendar.SubtractWorkingHours(res, s_dur(-lag));
      rls = lag_calendar.AddWorkingHours(rlf, s_dur(-lag));
    }
  }

  // Either way the lag is taken off once: with 40 hours from `res` to `rlf`, a lag of 8 and one
  // calendar for both, each gives 32. Different calendars can make the two differ.
  rtf = rules == FloatRules::kXer ? s_dur(SignedWorkingHours(measuring, res, rls, LaterInValueOrder))
                                  : s_dur(SignedWorkingHours(measuring, ref, rlf, LaterInValueOrder));

  // A completed activity on either side leaves this at 0, which also makes the link driving at the
  // end.
  double free_float = 0;
  bool blank = false;
  if (!p_completed && !s_completed) {
    if (type == kFinishToFinish) {
      // A gap of 24 hours with a lag of 8 gives 16; a gap of 4 gives 0, since this branch stops at
      // zero.
      const double d = SignedWorkingHours(measuring, p.end_date, s.end_date, LaterBySeconds) - lag;
      free_float = d > 0 ? d : 0;
    } else if (type == kStartToStart || type == kStartToFinish) {
      const s_date& to = type == kStartToStart ? s.restart_date : s.end_date;
      // When the target date is not later, the float stays 0 and the lag is not looked at.
      if (p.restart_date.seconds < to.seconds) {
        free_float = static_cast<double>(measuring.GetWorkingMinutes(p.restart_date, to)) / 60;
        // A lead counts only before the predecessor starts, matching the shift rule above for
        // links from a start. This branch has no floor: a gap of 4 with a lag of 8 gives -4.
        if (lag >= 0 || p_not_started) free_float -= lag;
      }
      // Blank is a mark beside the value; the number itself is kept.
      blank = type == kStartToStart && s.status == s_activity_status::kInProgress;
    } else {
      const double d = SignedWorkingHours(measuring, p.end_date, s.restart_date, LaterBySeconds) - lag;
      free_float = d > 0 ? d : 0;
      blank = s.status == s_activity_status::kInProgress && (res.is_null || rls.is_null);
    }
  }
  rff = s_dur(free_float);
  rff.is_blank = blank;

  // The number decides even when it is marked blank. The flag is only raised here, so it relies on
  // its initial false.
  if (rff.value <= 0) driving_flag = s_bool(true);
}

}  // namespace primavera::model

namespace primavera::model {

namespace {

constexpr uint32_t kFirstPredecessorField = 612;
constexpr uint32_t kLastPredecessorField = 639;
// The 28 ids from 612 to 639 are repeated as 640 to 667 for the successor; 641 is therefore
// answered as 613 of the successor.
constexpr uint32_t kSuccessorOffset = 28;

}  // namespace

const s_val* RelationshipRecord::GetFieldValue(uint32_t id) {
  const s_val* const null_value = s_val::get_null_value();
  ActivityRecord* activity = predecessor;
  if (id > kLastPredecessorField && id <= kLastPredecessorField + kSuccessorOffset) {
    id -= kSuccessorOffset;
    activity = successor;
  }
  if (id < kFirstPredecessorField || id > kLastPredecessorField) return null_value;

  // The lag and the floats are measured on the predecessor's calendar.
  auto on_predecessor_calendar = [this](s_dur& hours) -> const s_val* {
    if (predecessor != nullptr && predecessor->calendar != nullptr && !hours.calendar_factors_set)
      hours.set_calendar_factors(predecessor->calendar->GetHourFactors());
    return &hours;
  };
  // These belong to the relationship itself and come before the activity test, so they answer even
  // when an activity is not linked.
  switch (id) {
    case 619: return on_predecessor_calendar(lag_hr_cnt);
    case 625: return &critical_flag;
    case 626: return &driving_flag;
    case 629: return &pred_type;
    case 631: return &ref;
    case 632: return &res;
    case 633: return on_predecessor_calendar(rff);
    case 634: return &rlf;
    case 635: return &rls;
    case 638: return on_predecessor_calendar(rtf);
    default: break;
  }

  if (activity == nullptr) return null_value;
  ActivityRecord& a = *activity;
  switch (id) {
    case 612: return &a.early_end_date;
    case 613: return &a.early_start_date;
    case 614: return &a.end_date;
    case 615: return &a.late_end_date;
    case 616: return &a.late_start_date;
    case 617: return &a.start_date;
    case 618: return a.GetFieldValue(89);
    case 620: return a.GetFieldValue(91);
    case 621: return a.GetFieldValue(93);
    case 622: return &a.task_code;
    case 623: return &a.task_name;
    case 624: return &a.status_code;
    case 627: return a.GetFieldValue(148);
    // The activity may exist without a project or WBS link, so those are tested separately.
    case 628: return a.project != nullptr ? &a.project->proj_short_name : null_value;
    case 630: return a.wbs != nullptr ? &a.wbs->code_and_name : null_value;
    case 639: return &a.drtn_complete_pct;
    default: return null_value;
  }
}

}  // namespace primavera::model
