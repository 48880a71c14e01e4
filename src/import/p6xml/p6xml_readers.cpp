// The element readers of the project's objects: WBS elements, WBS
// milestones and notes, activities, relationships, and the activity steps,
// notes, expenses and period actuals that stand beside the activities in a
// Project element.

#include <cstdint>
#include <limits>

#include "import/p6xml/document_xml.h"
#include "import/p6xml/p6xml_elements.h"
#include "import/p6xml/xml_parser.h"
#include "model/records.h"

namespace primavera::document {

namespace {

using namespace p6xml;
using namespace model;

// ---- WBS ----

constexpr XmlElement<WBSRecord> kWBSElements[] = {
    Id<&WBSRecord::wbs_id>("ObjectId"),
    Id<&WBSRecord::proj_id>("ProjectObjectId"),
    Id<&WBSRecord::obs_id>("OBSObjectId"),
    Id<&WBSRecord::parent_wbs_id>("ParentObjectId"),
    IntegerOrNull<&WBSRecord::seq_num>("SequenceNumber"),
    Text<&WBSRecord::wbs_short_name>("Code"),
    Text<&WBSRecord::wbs_name>("Name"),
    Enum<&WBSRecord::status_code>("Status"),
    Flag<&WBSRecord::sum_data_flag>("ContainsSummaryData"),
    Text<&WBSRecord::guid>("GUID"),
    Enum<&WBSRecord::ev_compute_type>("EarnedValueComputeType"),
    Text<&WBSRecord::ev_etc_compute_type>("EarnedValueETCComputeType"),
    PercentAsRead<&WBSRecord::ev_user_pct>("EarnedValueUserPercent"),
    Number<&WBSRecord::ev_etc_user_value>("EarnedValueETCUserValue"),
    Cost<&WBSRecord::orig_cost>("OriginalBudget"),
    Cost<&WBSRecord::indep_remain_total_cost>("IndependentETCTotalCost"),
    Units<&WBSRecord::indep_remain_work_qty>("IndependentETCLaborUnits"),
    Date<&WBSRecord::anticip_start_date>("AnticipatedStartDate"),
    Date<&WBSRecord::anticip_end_date>("AnticipatedFinishDate"),
};
// UDF has no row in this table. read_wbs collects those children itself after the columns are
// filled.
constexpr auto kWBSMap = MakeElementMap(kWBSElements);

// Both the WBS and the project are named by ids inside the element, which is why
// read_wbs_milestone needs no owner argument. Weight is read as a plain number and not as a
// percentage.
constexpr XmlElement<WBSStepRecord> kWBSMilestoneElements[] = {
    Id<&WBSStepRecord::wbs_step_id>("ObjectId"),
    Id<&WBSStepRecord::proj_id>("ProjectObjectId"),
    Id<&WBSStepRecord::wbs_id>("WBSObjectId"),
    IntegerOrNull<&WBSStepRecord::seq_num>("SequenceNumber"),
    Text<&WBSStepRecord::step_name>("Name"),
    Flag<&WBSStepRecord::complete_flag>("IsCompleted"),
    Number<&WBSStepRecord::step_wt>("Weight"),
};
constexpr auto kWBSMilestoneMap = MakeElementMap(kWBSMilestoneElements);

// The note text goes through PlainText, while the activity note below uses OneLineText for an
// element of the same name. The two helpers are not interchangeable, so keep the difference when
// copying rows.
constexpr XmlElement<WBSMemoRecord> kProjectNoteElements[] = {
    Id<&WBSMemoRecord::wbs_memo_id>("ObjectId"),
    Id<&WBSMemoRecord::proj_id>("ProjectObjectId"),
    Id<&WBSMemoRecord::wbs_id>("WBSObjectId"),
    Id<&WBSMemoRecord::memo_type_id>("NotebookTopicObjectId"),
    PlainText<&WBSMemoRecord::wbs_memo>("Note"),
};
constexpr auto kProjectNoteMap = MakeElementMap(kProjectNoteElements);

// ---- Activity ----

void StoreBaselineDuration(ActivityRecord& r, const ElementText& t) {
  // The baseline duration lives in the nested project_baseline object and is reached through
  // edit(), which a row's member pointer cannot express; hence a Custom row. The number is wrapped
  // in s_dur to match the type of the field.
  r.project_baseline.edit().base_drtn_hr_cnt = s_dur(ReadNumber(t.bytes));
}

// Element and member names follow different vocabularies: Planned becomes target, AtCompletion
// becomes total, Labor becomes work and NonLabor becomes equip. PlannedNonLaborUnits thus lands in
// target_equip_qty. The remaining early dates go to restart_date and reend_date, which are easily
// mistaken for the early dates proper. LevelingPriority is an enum here, although the project
// element of the same name holds an integer, and Id fills one field only.
constexpr XmlElement<ActivityRecord> kActivityElements[] = {
    Id<&ActivityRecord::task_id>("ObjectId"),
    Id<&ActivityRecord::proj_id>("ProjectObjectId"),
    Id<&ActivityRecord::wbs_id>("WBSObjectId"),
    Id<&ActivityRecord::clndr_id>("CalendarObjectId"),
    Id<&ActivityRecord::rsrc_id>("PrimaryResourceObjectId"),
    IntegerOrNull<&ActivityRecord::float_path>("FloatPath"),
    IntegerOrNull<&ActivityRecord::float_path_order>("FloatPathOrder"),
    Text<&ActivityRecord::task_code>("Id"),
    Text<&ActivityRecord::task_name>("Name"),
    Text<&ActivityRecord::create_user>("CreateUser"),
    Text<&ActivityRecord::update_user>("LastUpdateUser"),
    Text<&ActivityRecord::task_fdbk>("Feedback"),
    PlainText<&ActivityRecord::notes_to_resources>("NotesToResources"),
    Text<&ActivityRecord::guid>("GUID"),
    Enum<&ActivityRecord::task_type>("Type"),
    Enum<&ActivityRecord::duration_type>("DurationType"),
    Enum<&ActivityRecord::complete_pct_type>("PercentCompleteType"),
    Enum<&ActivityRecord::status_code>("Status"),
    Enum<&ActivityRecord::priority_type>("LevelingPriority"),
    Enum<&ActivityRecord::cstr_type>("PrimaryConstraintType"),
    Enum<&ActivityRecord::cstr_type2>("SecondaryConstraintType"),
    Flag<&ActivityRecord::auto_compute_act_flag>("AutoComputeActuals"),
    Flag<&ActivityRecord::critical_flag>("IsCritical"),
    Flag<&ActivityRecord::driving_path_flag>("IsLongestPath"),
    Flag<&ActivityRecord::rev_fdbk_flag>("IsNewFeedback"),
    Percent<&ActivityRecord::complete_pct>("PercentComplete"),
    Percent<&ActivityRecord::phys_complete_pct>("PhysicalPercentComplete"),
    Percent<&ActivityRecord::drtn_complete_pct>("DurationPercentComplete"),
    Percent<&ActivityRecord::effort_complete_pct>("UnitsPercentComplete"),
    Hours<&ActivityRecord::act_drtn_hr_cnt>("ActualDuration"),
    Hours<&ActivityRecord::total_drtn_hr_cnt>("AtCompletionDuration"),
    Hours<&ActivityRecord::target_drtn_hr_cnt>("PlannedDuration"),
    Hours<&ActivityRecord::remain_drtn_hr_cnt>("RemainingDuration"),
    Hours<&ActivityRecord::free_float_hr_cnt>("FreeFloat"),
    Hours<&ActivityRecord::remain_float_hr_cnt>("RemainingFloat"),
    Custom<ActivityRecord>("Baseline1Duration", StoreBaselineDuration),
    Units<&ActivityRecord::act_work_qty>("ActualLaborUnits"),
    Units<&ActivityRecord::act_equip_qty>("ActualNonLaborUnits"),
    Units<&ActivityRecord::act_this_per_work_qty>("ActualThisPeriodLaborUnits"),
    Units<&ActivityRecord::act_this_per_equip_qty>("ActualThisPeriodNonLaborUnits"),
    Units<&ActivityRecord::target_work_qty>("PlannedLaborUnits"),
    Units<&ActivityRecord::target_equip_qty>("PlannedNonLaborUnits"),
    Units<&ActivityRecord::remain_work_qty>("RemainingLaborUnits"),
    Units<&ActivityRecord::remain_equip_qty>("RemainingNonLaborUnits"),
    Units<&ActivityRecord::total_equip_qty>("AtCompletionNonLaborUnits"),
    Cost<&ActivityRecord::act_cost>("ActualTotalCost"),
    Cost<&ActivityRecord::act_expense_cost>("ActualExpenseCost"),
    Cost<&ActivityRecord::act_mat_cost>("ActualMaterialCost"),
    Cost<&ActivityRecord::act_equip_cost>("ActualNonLaborCost"),
    Cost<&ActivityRecord::total_cost>("AtCompletionTotalCost"),
    Cost<&ActivityRecord::total_expense_cost>("AtCompletionExpenseCost"),
    Cost<&ActivityRecord::total_work_cost>("AtCompletionLaborCost"),
    Cost<&ActivityRecord::total_mat_cost>("AtCompletionMaterialCost"),
    Cost<&ActivityRecord::total_equip_cost>("AtCompletionNonLaborCost"),
    Cost<&ActivityRecord::target_equip_cost>("PlannedNonLaborCost"),
    Cost<&ActivityRecord::remain_cost>("RemainingTotalCost"),
    Cost<&ActivityRecord::remain_expense_cost>("RemainingExpenseCost"),
    Cost<&ActivityRecord::remain_work_cost>("RemainingLaborCost"),
    Cost<&ActivityRecord::remain_mat_cost>("RemainingMaterialCost"),
    Cost<&ActivityRecord::remain_equip_cost>("RemainingNonLaborCost"),
    Cost<&ActivityRecord::bac>("BudgetAtCompletion"),
    Date<&ActivityRecord::act_start_date>("ActualStartDate"),
    Date<&ActivityRecord::act_end_date>("ActualFinishDate"),
    Date<&ActivityRecord::early_start_date>("EarlyStartDate"),
    Date<&ActivityRecord::early_end_date>("EarlyFinishDate"),
    Date<&ActivityRecord::late_start_date>("LateStartDate"),
    Date<&ActivityRecord::late_end_date>("LateFinishDate"),
    Date<&ActivityRecord::target_start_date>("PlannedStartDate"),
    Date<&ActivityRecord::target_end_date>("PlannedFinishDate"),
    Date<&ActivityRecord::start_date>("StartDate"),
    Date<&ActivityRecord::end_date>("FinishDate"),
    Date<&ActivityRecord::expect_end_date>("ExpectedFinishDate"),
    Date<&ActivityRecord::restart_date>("RemainingEarlyStartDate"),
    Date<&ActivityRecord::reend_date>("RemainingEarlyFinishDate"),
    Date<&ActivityRecord::rem_late_start_date>("RemainingLateStartDate"),
    Date<&ActivityRecord::rem_late_end_date>("RemainingLateFinishDate"),
    Date<&ActivityRecord::cstr_date>("PrimaryConstraintDate"),
    Date<&ActivityRecord::cstr_date2>("SecondaryConstraintDate"),
    Date<&ActivityRecord::suspend_date>("SuspendDate"),
    Date<&ActivityRecord::resume_date>("ResumeDate"),
    Date<&ActivityRecord::external_early_start_date>("ExternalEarlyStartDate"),
    Date<&ActivityRecord::external_late_end_date>("ExternalLateFinishDate"),
    Date<&ActivityRecord::create_date>("CreateDate"),
    Date<&ActivityRecord::update_date>("LastUpdateDate"),
};
// Code and UDF children have no row in the table; read_activity handles them in its second walk.
constexpr auto kActivityMap = MakeElementMap(kActivityElements);

// ---- Relationship ----

// Any type the file names that is none of the four is finish to start.
void StoreRelationshipType(RelationshipRecord& r, const ElementText& t) {
  // The type is parsed into a temporary so that only its code is taken over; the null mark is then
  // set by hand.
  const s_relationship_type read(std::string_view{t.bytes});
  r.pred_type.code = read.code;
  // Set whatever the text was, so a relationship whose Type reads "Other" counts as a known finish
  // to start and not as a missing type. When the element is absent this function does not run, and
  // pred_type stays as the new record had it.
  r.pred_type.is_null = false;
}

// The record is seen from the successor: task_id and proj_id are the successor's, the pred_ fields
// the predecessor's. With predecessor 10 and successor 20, pred_task_id is 10 and task_id is 20;
// swapping the rows would reverse every link. Each end has its own project id, so a link may cross
// projects.
constexpr XmlElement<RelationshipRecord> kRelationshipElements[] = {
    Id<&RelationshipRecord::task_pred_id>("ObjectId"),
    Id<&RelationshipRecord::task_id>("SuccessorActivityObjectId"),
    Id<&RelationshipRecord::proj_id>("SuccessorProjectObjectId"),
    Id<&RelationshipRecord::pred_task_id>("PredecessorActivityObjectId"),
    Id<&RelationshipRecord::pred_proj_id>("PredecessorProjectObjectId"),
    Custom<RelationshipRecord>("Type", StoreRelationshipType),
    Hours<&RelationshipRecord::lag_hr_cnt>("Lag"),
};
constexpr auto kRelationshipMap = MakeElementMap(kRelationshipElements);

// ---- Steps, notes, expenses, period actuals ----

constexpr XmlElement<ActivityStepRecord> kActivityStepElements[] = {
    Id<&ActivityStepRecord::proc_id>("ObjectId"),
    Id<&ActivityStepRecord::task_id>("ActivityObjectId"),
    Id<&ActivityStepRecord::proj_id>("ProjectObjectId"),
    IntegerOrNull<&ActivityStepRecord::seq_num>("SequenceNumber"),
    Text<&ActivityStepRecord::proc_name>("Name"),
    OneLineText<&ActivityStepRecord::proc_descr>("Description"),
    Flag<&ActivityStepRecord::complete_flag>("IsCompleted"),
    Number<&ActivityStepRecord::proc_wt>("Weight"),
    Percent<&ActivityStepRecord::complete_pct>("PercentComplete"),
};
constexpr auto kActivityStepMap = MakeElementMap(kActivityStepElements);

// The activity is identified by ActivityObjectId inside the note, since notes stand beside the
// activities and not within them.
constexpr XmlElement<TaskMemoRecord> kActivityNoteElements[] = {
    Id<&TaskMemoRecord::memo_id>("ObjectId"),
    Id<&TaskMemoRecord::task_id>("ActivityObjectId"),
    Id<&TaskMemoRecord::proj_id>("ProjectObjectId"),
    Id<&TaskMemoRecord::memo_type_id>("NotebookTopicObjectId"),
    OneLineText<&TaskMemoRecord::task_memo>("Note"),
};
constexpr auto kActivityNoteMap = MakeElementMap(kActivityNoteElements);

// Only the code of a recognised text; the field stays marked null.
void StoreAccrualType(ExpenseRecord& r, const ElementText& t) {
  // An unrecognised text yields a null row and changes nothing, so the code keeps the value it
  // had. This differs from StoreRelationshipType, which writes a code for any text.
  if (const EnumCode* row = FindEnumWord(s_accrual_type::kTable, t.bytes)) r.cost_load_type.code = row->code;
}

// PlannedUnits goes through NumberOrNull while ActualUnits and RemainingUnits use Number, so only
// the planned quantity gets separate null handling. ExpensePercentComplete uses PercentAsRead, as
// the earned value percentage of a WBS does, whereas the percentages of activities and steps use
// Percent. Check which form a field expects before changing its helper.
constexpr XmlElement<ExpenseRecord> kActivityExpenseElements[] = {
    Id<&ExpenseRecord::cost_item_id>("ObjectId"),
    Id<&ExpenseRecord::task_id>("ActivityObjectId"),
    Id<&ExpenseRecord::proj_id>("ProjectObjectId"),
    Id<&ExpenseRecord::wbs_id>("WBSObjectId"),
    Id<&ExpenseRecord::acct_id>("CostAccountObjectId"),
    Id<&ExpenseRecord::cost_type_id>("ExpenseCategoryObjectId"),
    Text<&ExpenseRecord::cost_name>("ExpenseItem"),
    Text<&ExpenseRecord::po_number>("DocumentNumber"),
    Text<&ExpenseRecord::vendor_name>("Vendor"),
    Text<&ExpenseRecord::qty_name>("UnitOfMeasure"),
    PlainText<&ExpenseRecord::cost_descr>("ExpenseDescription"),
    Custom<ExpenseRecord>("AccrualType", StoreAccrualType),
    Flag<&ExpenseRecord::auto_compute_act_flag>("AutoComputeActuals"),
    Cost<&ExpenseRecord::act_cost>("ActualCost"),
    Cost<&ExpenseRecord::target_cost>("PlannedCost"),
    Cost<&ExpenseRecord::remain_cost>("RemainingCost"),
    Cost<&ExpenseRecord::cost_per_qty>("PricePerUnit"),
    NumberOrNull<&ExpenseRecord::target_qty>("PlannedUnits"),
    Number<&ExpenseRecord::act_units>("ActualUnits"),
    Number<&ExpenseRecord::remain_units>("RemainingUnits"),
    PercentAsRead<&ExpenseRecord::expense_complete>("ExpensePercentComplete"),
};
constexpr auto kActivityExpenseMap = MakeElementMap(kActivityExpenseElements);

// The period id is the one id in this record that does not use an Id row. It passes through
// StoredPeriodId first, so code that looks up fin_dates_id has to expect the result of that
// conversion and not the text of the file.
void StorePeriodId(ActivityPeriodActualRecord& r, const ElementText& t) {
  r.fin_dates_id = s_unsigned_long(StoredPeriodId(t.bytes));
}

// There is no ObjectId row: a record is told apart by its period, activity and project ids
// together. All three come from the element, so no owner has to be passed in.
constexpr XmlElement<ActivityPeriodActualRecord> kActivityPeriodActualElements[] = {
    Custom<ActivityPeriodActualRecord>("FinancialPeriodObjectId", StorePeriodId),
    Id<&ActivityPeriodActualRecord::task_id>("ActivityObjectId"),
    Id<&ActivityPeriodActualRecord::proj_id>("ProjectObjectId"),
    Units<&ActivityPeriodActualRecord::act_work_qty>("ActualLaborUnits"),
    Units<&ActivityPeriodActualRecord::act_equip_qty>("ActualNonLaborUnits"),
    Units<&ActivityPeriodActualRecord::perfm_work_qty>("EarnedValueLaborUnits"),
    Units<&ActivityPeriodActualRecord::sched_work_qty>("PlannedValueLaborUnits"),
    Cost<&ActivityPeriodActualRecord::act_work_cost>("ActualLaborCost"),
    Cost<&ActivityPeriodActualRecord::act_equip_cost>("ActualNonLaborCost"),
    Cost<&ActivityPeriodActualRecord::act_mat_cost>("ActualMaterialCost"),
    Cost<&ActivityPeriodActualRecord::act_expense_cost>("ActualExpenseCost"),
    Cost<&ActivityPeriodActualRecord::bcwp>("EarnedValueCost"),
    Cost<&ActivityPeriodActualRecord::bcws>("PlannedValueCost"),
};
constexpr auto kActivityPeriodActualMap = MakeElementMap(kActivityPeriodActualElements);


}  // namespace

// The project argument is unnamed because it is not used; proj_id comes from the element's own
// ProjectObjectId. Columns are filled first and UDF values attached afterwards, and that order
// must stay.
model::WBSRecord* xml_parser::read_wbs(const xmlNode* element, model::ProjectBase*) {
  model::WBSRecord* wbs = FillRecord(document_.CreateWBS(), element, kWBSMap);
  // A second walk over the same children, needed because a UDF may stand before ObjectId. If the
  // UDF comes first and an ObjectId of 55 last, FillRecord has already stored 55 by now, so the
  // value gets the right owner.
  ForEachChildElement(element, [&](const xmlNode* child) {
    // Both ids and the word WBS go with the value, so that values of different kinds of owner with
    // equal ids can be told apart.
    if (NameOf(child) == "UDF") OwnUDFValue(read_udf_value(child), wbs->wbs_id, wbs->proj_id, L"WBS");
  });
  return wbs;
}

// Milestones are children of the project, not of their WBS element. Only the stored wbs_id links
// the two, so a milestone can be read before its WBS.
model::WBSStepRecord* xml_parser::read_wbs_milestone(const xmlNode* element) {
  return FillRecord(document_.CreateWBSStep(), element, kWBSMilestoneMap);
}

// Read on its own like a milestone; the note finds its WBS through wbs_id, and nothing checks here
// that such a WBS exists.
model::WBSMemoRecord* xml_parser::read_project_note(const xmlNode* element) {
  return FillRecord(document_.CreateWBSMemo(), element, kProjectNoteMap);
}

// Works in two passes like read_wbs. That is possible because the whole activity element is at
// hand, whereas a project's children arrive one by one and its codes have to be queued until
// read_project_end.
model::ActivityRecord* xml_parser::read_activity(const xmlNode* element, model::ProjectBase*) {
  model::ActivityRecord* activity = FillRecord(document_.CreateActivity(), element, kActivityMap);
  // The codes and values take the activity's ids once it is complete.
  ForEachChildElement(element, [&](const xmlNode* child) {
    // Taken once for both tests below. A child matches at most one of them, and all other names
    // were left to FillRecord.
    const std::string_view name = NameOf(child);
    // The finished activity is passed along so that the assignment can take its ids from it;
    // calling this before FillRecord would hand over an activity without them.
    if (name == "Code") read_activity_code_assignment(child, *activity);
    // Same hand-over as for a WBS, with task_id as the owner's id and Activity as its kind.
    if (name == "UDF") OwnUDFValue(read_udf_value(child), activity->task_id, activity->proj_id, L"Activity");
  });
  return activity;
}

// Only ids are stored, no pointers to activities, so a relationship may be read before either of
// its ends. The unused project argument has no influence on proj_id, which is the successor's.
model::RelationshipRecord* xml_parser::read_relationship(const xmlNode* element, model::ProjectBase*) {
  return FillRecord(document_.CreateRelationship(), element, kRelationshipMap);
}

// Steps, notes, expenses and period actuals all follow this pattern: a new record from the
// document, one pass over the children, and a task_id that links it to its activity. None of them
// reads UDF or Code children in a pass of its own.
model::ActivityStepRecord* xml_parser::read_activity_step(const xmlNode* element) {
  return FillRecord(document_.CreateActivityStep(), element, kActivityStepMap);
}

model::TaskMemoRecord* xml_parser::read_activity_note(const xmlNode* element) {
  return FillRecord(document_.CreateTaskMemo(), element, kActivityNoteMap);
}

// The project passed by read_project_child is ignored, and the ids for project, activity and WBS
// are taken from the element. An id missing there is not filled in from the surrounding project.
model::ExpenseRecord* xml_parser::read_activity_expense(const xmlNode* element, model::ProjectBase*) {
  return FillRecord(document_.CreateExpense(), element, kActivityExpenseMap);
}

// Creates one record per element and does not look for an earlier one, so two elements for the
// same activity and period give two records.
model::ActivityPeriodActualRecord* xml_parser::read_activity_period_actual(const xmlNode* element) {
  return FillRecord(document_.CreateActivityPeriodActual(), element, kActivityPeriodActualMap);
}

}  // namespace primavera::document
