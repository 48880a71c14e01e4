// The Project element: the PROJECT columns, the values of the project's own
// WBS node, the schedule options and the hand-over of the nested objects.

#include "import/p6xml/document_xml.h"
#include "import/p6xml/p6xml_elements.h"
#include "import/p6xml/xml_parser.h"
#include "import/p6xml/xml_split.h"
#include "model/records.h"

namespace primavera::document {

namespace {

using namespace p6xml;
using model::Project;
using model::ProjectBase;
using model::SummaryValues;

// "Id" is both the project's short name and its WBS node's.
void StoreId(Project& r, const ElementText& t) {
  // Decoding happens once and the result is copied, so the two short names cannot differ: an Id of
  // PRJ-1 ends up as PRJ-1 in both fields.
  r.proj_short_name = detail::DecodeText(t.bytes);
  // No other row of the table writes node_short_name, so without this copy the node would have no
  // short name. A Text row names a single member, hence the Custom row for Id.
  r.node_short_name = r.proj_short_name;
}

// Each row ties an element name to a member, and the helper chosen decides how the text is
// converted. Rows for members declared in ProjectBase or SummaryValues pass Project explicitly,
// because the member pointer alone would give the base class and not the row type of this table.
// ForecastStartDate and ProjectForecastStartDate share fcst_start_date, so a project that carries
// both does not keep them apart.
constexpr XmlElement<Project> kProjectElements[] = {
    Id<&ProjectBase::proj_id, Project>("ObjectId"),
    Custom<Project>("Id", StoreId),
    Text<&Project::node_name>("Name"),
    Id<&Project::node_wbs_id>("WBSObjectId"),
    Id<&Project::node_obs_id>("OBSObjectId"),
    Id<&Project::node_parent_id>("ParentEPSObjectId"),
    Enum<&Project::node_status>("Status"),
    Date<&Project::node_anticip_start_date>("AnticipatedStartDate"),
    Date<&Project::node_anticip_end_date>("AnticipatedFinishDate"),
    Cost<&Project::node_indep_remain_total_cost>("IndependentETCTotalCost"),
    Units<&Project::node_indep_remain_work_qty>("IndependentETCLaborUnits"),
    Cost<&Project::node_orig_cost>("OriginalBudget"),
    Enum<&Project::node_ev_compute_type>("EarnedValueComputeType"),
    Date<&SummaryValues::start_date, Project>("StartDate"),
    Date<&SummaryValues::end_date, Project>("FinishDate"),
    Date<&ProjectBase::last_recalc_date, Project>("DataDate"),
    Date<&ProjectBase::plan_start_date, Project>("PlannedStartDate"),
    Date<&ProjectBase::plan_end_date, Project>("MustFinishByDate"),
    Date<&ProjectBase::scd_end_date, Project>("ScheduledFinishDate"),
    Date<&ProjectBase::add_date, Project>("DateAdded"),
    Date<&ProjectBase::last_tasksum_date, Project>("LastSummarizedDate"),
    Date<&ProjectBase::fcst_start_date, Project>("ForecastStartDate"),
    Date<&ProjectBase::fcst_start_date, Project>("ProjectForecastStartDate"),
    Date<&ProjectBase::checkout_date, Project>("CheckOutDate"),
    Date<&ProjectBase::apply_actuals_date, Project>("LastApplyActualsDate"),
    Id<&ProjectBase::clndr_id, Project>("ActivityDefaultCalendarObjectId"),
    Id<&ProjectBase::source_proj_id, Project>("SourceProjectObjectId"),
    Id<&ProjectBase::checkout_user_id, Project>("CheckOutUserObjectId"),
    Id<&ProjectBase::last_fin_dates_id, Project>("LastFinancialPeriodObjectId"),
    IntegerOrNull<&ProjectBase::fy_start_month_num, Project>("FiscalYearStartMonth"),
    IntegerOrNull<&ProjectBase::task_code_base, Project>("ActivityIdSuffix"),
    IntegerOrNull<&ProjectBase::task_code_step, Project>("ActivityIdIncrement"),
    IntegerOrNull<&ProjectBase::priority_num, Project>("LevelingPriority"),
    IntegerOrNull<&ProjectBase::wbs_max_sum_level, Project>("SummarizeToWBSLevel"),
    IntegerOrNull<&ProjectBase::strgy_priority_num, Project>("StrategicPriority"),
    Number<&ProjectBase::def_cost_per_qty, Project>("ActivityDefaultPricePerUnit"),
    Hours<&ProjectBase::critical_drtn_hr_cnt, Project>("CriticalActivityFloatLimit"),
    Enum<&ProjectBase::def_rate_type, Project>("AssignmentDefaultRateType"),
    Flag<&ProjectBase::checkout_flag, Project>("CheckOutStatus"),
    Text<&ProjectBase::def_task_type, Project>("ActivityDefaultActivityType"),
    Text<&ProjectBase::def_complete_pct_type, Project>("ActivityDefaultPercentCompleteType"),
    Text<&ProjectBase::def_duration_type, Project>("ActivityDefaultDurationType"),
    Text<&ProjectBase::task_code_prefix, Project>("ActivityIdPrefix"),
    Text<&ProjectBase::def_qty_type, Project>("DefaultPriceTimeUnits"),
    Text<&ProjectBase::guid, Project>("GUID"),
    Text<&ProjectBase::web_local_root_path, Project>("WebSiteRootDirectory"),
    Text<&ProjectBase::proj_url, Project>("WebSiteURL"),
    Text<&ProjectBase::add_by_name, Project>("AddedBy"),
    Text<&ProjectBase::critical_path_type, Project>("CriticalActivityPathType"),
    Text<&ProjectBase::intg_proj_type, Project>("IntegratedType"),
    Text<&ProjectBase::risk_level, Project>("RiskLevel"),
    Flag<&ProjectBase::task_code_prefix_flag, Project>("ActivityIdBasedOnSelectedActivity"),
    Flag<&ProjectBase::add_act_remain_flag, Project>("AddActualToRemaining"),
    Flag<&ProjectBase::step_complete_flag, Project>("ActivityPercentCompleteBasedOnActivitySteps"),
    Flag<&ProjectBase::allow_neg_act_flag, Project>("AllowNegativeActualUnitsFlag"),
    Flag<&ProjectBase::cost_qty_recalc_flag, Project>("CostQuantityRecalculateFlag"),
    Flag<&ProjectBase::batch_sum_flag, Project>("EnableSummarization"),
    Flag<&ProjectBase::act_this_per_link_flag, Project>("LinkActualToActualThisPeriod"),
    Flag<&ProjectBase::act_pct_link_flag, Project>("LinkPercentCompleteWithActual"),
    Flag<&ProjectBase::rem_target_link_flag, Project>("LinkPlannedAndAtCompletionFlag"),
    Flag<&ProjectBase::reset_planned_flag, Project>("ResetPlannedToRemainingFlag"),
    Flag<&ProjectBase::rsrc_multi_assign_flag, Project>("ResourceCanBeAssignedToSameActivityMoreThanOnce"),
    Flag<&ProjectBase::rsrc_self_add_flag, Project>("ResourcesCanAssignThemselvesToActivities"),
    Flag<&ProjectBase::chng_eff_cmp_pct_flag, Project>("ResourcesCanEditAssignmentPercentComplete"),
    Flag<&ProjectBase::ts_rsrc_mark_act_finish_flag, Project>("ResourcesCanMarkAssignmentAsCompleted"),
    Flag<&ProjectBase::ts_rsrc_vw_inact_actv_flag, Project>("ResourcesCanViewInactiveActivities"),
};
// Built by the compiler from the rows above; a row that cannot be evaluated at compile time stops
// the build instead of failing during an import.
constexpr auto kProjectMap = MakeElementMap(kProjectElements);

// The nested objects of a Project read on this road.
enum class Nested {
  // Answer of the name lookup for anything that is not a nested object. IsProjectObjectName and
  // read_project_child both test for it, so it must never be given a row in kNestedNames.
  kNone,
  kCalendar,
  kWBS,
  kWBSMilestone,
  kProjectNote,
  kActivity,
  kActivityExpense,
  kActivityNote,
  kActivityStep,
  kRelationship,
  kActivityPeriodActual,
  kScheduleOptions,
  // Codes and UDF values at this level belong to the project itself. They are the two kinds whose
  // reader results are queued with their owner in read_project_child.
  kCode,
  kUDF,
  kActivityCodeType,
  kActivityCode,
  kResourceAssignment,
  kResourceAssignmentPeriodActual,
};

// A new nested object needs three edits: an enumerator, a row here and a case in
// read_project_child. Without the row its element is taken for a column of the project and handed
// to kProjectMap.
constexpr NamedCode<Nested> kNestedNames[] = {
    {"Calendar", Nested::kCalendar},
    {"WBS", Nested::kWBS},
    {"WBSMilestone", Nested::kWBSMilestone},
    {"ProjectNote", Nested::kProjectNote},
    {"Activity", Nested::kActivity},
    {"ActivityExpense", Nested::kActivityExpense},
    {"ActivityNote", Nested::kActivityNote},
    {"ActivityStep", Nested::kActivityStep},
    {"Relationship", Nested::kRelationship},
    {"ActivityPeriodActual", Nested::kActivityPeriodActual},
    {"ScheduleOptions", Nested::kScheduleOptions},
    {"Code", Nested::kCode},
    {"UDF", Nested::kUDF},
    {"ActivityCodeType", Nested::kActivityCodeType},
    {"ActivityCode", Nested::kActivityCode},
    {"ResourceAssignment", Nested::kResourceAssignment},
    {"ResourceAssignmentPeriodActual", Nested::kResourceAssignmentPeriodActual},
};
// One map serves both the public name test and the dispatch, so a name accepted by the first is
// also routed to a reader by the second.
constexpr CodeMap kNestedMap(kNestedNames);

using model::ScheduleOptionsRecord;

// Every option is kept as text, including numbers, flags and ids, so code that calculates with one
// has to convert it first. That holds for ProjectObjectId too, which cannot be compared directly
// with a proj_id. CriticalActivityPathType also exists as a column of the project; the two are
// separate values in separate records.
constexpr XmlElement<ScheduleOptionsRecord> kScheduleOptionsElements[] = {
    Text<&ScheduleOptionsRecord::CalculateFloatBasedOnFinishDate>("CalculateFloatBasedOnFinishDate"),
    Text<&ScheduleOptionsRecord::ComputeTotalFloatType>("ComputeTotalFloatType"),
    Text<&ScheduleOptionsRecord::CriticalActivityFloatThreshold>("CriticalActivityFloatThreshold"),
    Text<&ScheduleOptionsRecord::CriticalActivityPathType>("CriticalActivityPathType"),
    Text<&ScheduleOptionsRecord::ExternalProjectPriorityLimit>("ExternalProjectPriorityLimit"),
    Text<&ScheduleOptionsRecord::IgnoreOtherProjectRelationships>("IgnoreOtherProjectRelationships"),
    Text<&ScheduleOptionsRecord::IncludeExternalResAss>("IncludeExternalResAss"),
    Text<&ScheduleOptionsRecord::LevelAllResources>("LevelAllResources"),
    Text<&ScheduleOptionsRecord::LevelWithinFloat>("LevelWithinFloat"),
    Text<&ScheduleOptionsRecord::MakeOpenEndedActivitiesCritical>("MakeOpenEndedActivitiesCritical"),
    Text<&ScheduleOptionsRecord::MaximumMultipleFloatPaths>("MaximumMultipleFloatPaths"),
    Text<&ScheduleOptionsRecord::MinFloatToPreserve>("MinFloatToPreserve"),
    Text<&ScheduleOptionsRecord::MultipleFloatPathsEnabled>("MultipleFloatPathsEnabled"),
    Text<&ScheduleOptionsRecord::MultipleFloatPathsEndingActivityObjectId>("MultipleFloatPathsEndingActivityObjectId"),
    Text<&ScheduleOptionsRecord::MultipleFloatPathsUseTotalFloat>("MultipleFloatPathsUseTotalFloat"),
    Text<&ScheduleOptionsRecord::OutOfSequenceScheduleType>("OutOfSequenceScheduleType"),
    Text<&ScheduleOptionsRecord::OverAllocationPercentage>("OverAllocationPercentage"),
    Text<&ScheduleOptionsRecord::PreserveScheduledEarlyAndLateDates>("PreserveScheduledEarlyAndLateDates"),
    Text<&ScheduleOptionsRecord::PriorityList>("PriorityList"),
    Text<&ScheduleOptionsRecord::ProjectObjectId>("ProjectObjectId"),
    Text<&ScheduleOptionsRecord::RelationshipLagCalendar>("RelationshipLagCalendar"),
    Text<&ScheduleOptionsRecord::ResourceList>("ResourceList"),
    Text<&ScheduleOptionsRecord::StartToStartLagCalculationType>("StartToStartLagCalculationType"),
    Text<&ScheduleOptionsRecord::UseExpectedFinishDates>("UseExpectedFinishDates"),
};
constexpr auto kScheduleOptionsMap = MakeElementMap(kScheduleOptionsElements);

}  // namespace

// True for names with their own reader, false for the project's plain columns and for unknown
// names: "WBS" gives true, "Name" gives false.
bool IsProjectObjectName(std::string_view name) { return kNestedMap.Find(name) != Nested::kNone; }

// First of three steps: the record made here is passed to read_project_child for each child and
// then once to read_project_end. It holds no values from the file yet, its id included.
model::Project* xml_parser::read_project_start() { return document_.CreateProject(); }

// Handles one child at a time, in file order, so nothing here may rely on the project's ObjectId
// having been read. The queued entries keep the address of project, which therefore has to stay
// valid and unmoved until they are dealt with.
void xml_parser::read_project_child(model::Project& project, const xmlNode* child) {
  switch (kNestedMap.Find(NameOf(child))) {
    case Nested::kCalendar: read_calendar(child, &project); return;
    case Nested::kWBS: read_wbs(child, &project); return;
    case Nested::kWBSMilestone: read_wbs_milestone(child); return;
    case Nested::kProjectNote: read_project_note(child); return;
    case Nested::kActivity: read_activity(child, &project); return;
    case Nested::kActivityExpense: read_activity_expense(child, &project); return;
    case Nested::kActivityNote: read_activity_note(child); return;
    case Nested::kActivityStep: read_activity_step(child); return;
    case Nested::kRelationship: read_relationship(child, &project); return;
    case Nested::kActivityPeriodActual: read_activity_period_actual(child); return;
    // The returned record is not linked to project here; the ProjectObjectId text inside it is
    // what tells which project the options belong to.
    case Nested::kScheduleOptions: read_schedule_options(child); return;
    // The project's codes and values take its ids when it is complete.
    case Nested::kCode: document_.pending_project_codes.push_back({read_project_code_assignment(child, project), &project}); return;
    // The value is read now, while its node is at hand, and paired with its owner because the
    // owner's id may still follow in a later child.
    case Nested::kUDF: document_.pending_project_udfs.push_back({read_udf_value(child), &project}); return;
    case Nested::kActivityCodeType: read_activity_code_type(child); return;
    case Nested::kActivityCode: read_activity_code(child); return;
    case Nested::kResourceAssignment: read_resource_assignment(child, &project); return;
    case Nested::kResourceAssignmentPeriodActual: read_assignment_period_actual(child); return;
    case Nested::kNone: break;
  }
  // Reached only through kNone. Names found in neither table arrive here as well, so Store has to
  // cope with elements it has no row for.
  kProjectMap.Store(project, child);
}

// Call it after the last child, when ObjectId and Name have been stored wherever they stood in the
// element.
void xml_parser::read_project_end(model::Project& project) {
  // The id comes from the owner stored in each pair, not from the project argument, so an entry is
  // always stamped with its own project's id. If a Code precedes an ObjectId of 42, the assignment
  // is queued without the id and gets 42 here. Queued assignments must not be null, as they are
  // dereferenced unchecked.
  for (auto& [assignment, owner] : document_.pending_project_codes) assignment->proj_id = owner->proj_id;
  // Emptied so that the next project starts with a fresh list and no owner pointer outlives its
  // use.
  document_.pending_project_codes.clear();
  document_.RegisterProjectName(project.node_name.text.str(), project.proj_id);
}

// A record is created even when the element has no children; its fields then stay as
// CreateScheduleOptions left them.
model::ScheduleOptionsRecord* xml_parser::read_schedule_options(const xmlNode* element) {
  model::ScheduleOptionsRecord* record = document_.CreateScheduleOptions();
  ForEachChildElement(element, [&](const xmlNode* child) { kScheduleOptionsMap.Store(*record, child); });
  return record;
}

}  // namespace primavera::document
