// The element readers of resources and their rates, resource assignments
// and their period actuals, roles with their rates, limits and resources,
// shifts with their periods, and resource curves.

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "import/p6xml/document_xml.h"
#include "import/p6xml/p6xml_elements.h"
#include "import/p6xml/xml_parser.h"
#include "model/records.h"

namespace primavera::document {

namespace {

using namespace p6xml;
using namespace model;

// ---- Resources ----

constexpr XmlElement<ResourceRecord> kResourceElements[] = {
    Flag<&ResourceRecord::auto_compute_act_flag>("AutoComputeActuals"),
    Flag<&ResourceRecord::def_cost_qty_link_flag>("CalculateCostFromUnits"),
    Id<&ResourceRecord::clndr_id>("CalendarObjectId"),
    Id<&ResourceRecord::curr_id>("CurrencyObjectId"),
    UnitsOrBlank<&ResourceRecord::def_qty_per_hr, WorkPerTime>("DefaultUnitsPerTime"),
    Text<&ResourceRecord::email_addr>("EmailAddress"),
    Text<&ResourceRecord::employee_code>("EmployeeId"),
    Text<&ResourceRecord::guid>("GUID"),
    Text<&ResourceRecord::rsrc_short_name>("Id"),
    Flag<&ResourceRecord::active_flag>("IsActive"),
    Flag<&ResourceRecord::ot_flag>("IsOverTimeAllowed"),
    Text<&ResourceRecord::rsrc_name>("Name"),
    Id<&ResourceRecord::rsrc_id>("ObjectId"),
    Text<&ResourceRecord::office_phone>("OfficePhone"),
    Text<&ResourceRecord::other_phone>("OtherPhone"),
    Number<&ResourceRecord::ot_factor>("OvertimeFactor"),
    Id<&ResourceRecord::parent_rsrc_id>("ParentObjectId"),
    Id<&ResourceRecord::role_id>("PrimaryRoleObjectId"),
    // Line breaks stay as the text shows them.
    PlainText<&ResourceRecord::rsrc_notes>("ResourceNotes"),
    Enum<&ResourceRecord::rsrc_type>("ResourceType"),
    IntegerOrNull<&ResourceRecord::rsrc_seq_num>("SequenceNumber"),
    Id<&ResourceRecord::shift_id>("ShiftObjectId"),
    Id<&ResourceRecord::ts_approve_user_id>("TimesheetApprovalManagerObjectId"),
    Text<&ResourceRecord::rsrc_title_name>("Title"),
    Id<&ResourceRecord::unit_id>("UnitOfMeasureObjectId"),
    Flag<&ResourceRecord::timesheet_flag>("UseTimesheets"),
};
// Code and UDF children have no row in this table. read_resource picks them up in a second walk
// over the same element, so a new nested kind of child belongs there and a new plain value belongs
// here.
constexpr auto kResourceMap = MakeElementMap(kResourceElements);

// An effective date that does not read is no date (not 1970).
void StoreRateStart(ResourceRateRecord& r, const ElementText& t) {
  // ReadDateTime answers with an optional, so a real date whose count of seconds is 0 stays apart
  // from a text that does not read. For example "2024-02-30" names a day February lacks, gives
  // nullopt and ends as the default s_date.
  const std::optional<int64_t> seconds = ReadDateTime(t.bytes);
  r.start_date = seconds ? s_date(*seconds) : s_date();
}

// The hourly limit is read as WorkPerTime and the five prices as PricePerHour, so the unit is part
// of each row. The role rates further down use Price rows for the same element names, so a change
// to one table does not carry over to the other.
constexpr XmlElement<ResourceRateRecord> kResourceRateElements[] = {
    Custom<ResourceRateRecord>("EffectiveDate", StoreRateStart),
    UnitsOrBlank<&ResourceRateRecord::max_qty_per_hr, WorkPerTime>("MaxUnitsPerTime"),
    Id<&ResourceRateRecord::rsrc_rate_id>("ObjectId"),
    UnitsOrBlank<&ResourceRateRecord::cost_per_qty, PricePerHour>("PricePerUnit"),
    UnitsOrBlank<&ResourceRateRecord::cost_per_qty2, PricePerHour>("PricePerUnit2"),
    UnitsOrBlank<&ResourceRateRecord::cost_per_qty3, PricePerHour>("PricePerUnit3"),
    UnitsOrBlank<&ResourceRateRecord::cost_per_qty4, PricePerHour>("PricePerUnit4"),
    UnitsOrBlank<&ResourceRateRecord::cost_per_qty5, PricePerHour>("PricePerUnit5"),
    Id<&ResourceRateRecord::rsrc_id>("ResourceObjectId"),
    Id<&ResourceRateRecord::shift_period_id>("ShiftPeriodObjectId"),
};
constexpr auto kResourceRateMap = MakeElementMap(kResourceRateElements);

// ---- Assignments ----

// "Price / Unit 2" as P6 XML writes it is the word "Price / Unit2".
void StoreRateType(AssignmentRecord& r, const ElementText& t) {
  // The element's bytes are only a view into the XML node, so the text is copied before a
  // character is taken out of it.
  std::string text(t.bytes);
  // The size test comes first because it keeps the index size() - 2 inside the text. "Price / Unit
  // 2" has 14 characters, so index 12 is the blank, and erasing it leaves "Price / Unit2". "Price
  // / Unit" ends in a letter and passes unchanged, and so does a text ending in " 1", because only
  // the digits 2 to 5 are closed up.
  if (text.size() > 2 && text[text.size() - 2] == ' ' && text.back() >= '2' && text.back() <= '5')
    text.erase(text.size() - 2, 1);
  // A word the table does not hold leaves the code as it was when the record was created. Nothing
  // is reported.
  if (const EnumCode* row = FindEnumWord(s_rate_type::kTable, std::string_view(text))) r.rate_type.code = row->code;
}

// The text is looked up as it stands, without the blank being closed up as for the rate type. An
// unknown word again leaves the field untouched.
void StoreRateSource(AssignmentRecord& r, const ElementText& t) {
  if (const EnumCode* row = FindEnumWord(s_rate_source::kTable, t.bytes)) r.cost_per_qty_source_type.code = row->code;
}

// Element and field names part ways here: "Planned..." fills the target_ fields, "AtCompletion..."
// the total_ fields, and the remaining start, finish and lag go to restart_date, reend_date and
// relag_drtn_hr_cnt. The row kinds differ on purpose of the value too: RemainingUnits is read with
// Units, the pending amounts with Number, and the other unit amounts with UnitsOrBlank, so copy a
// row only after checking its kind.
constexpr XmlElement<AssignmentRecord> kAssignmentElements[] = {
    Custom<AssignmentRecord>("RateType", StoreRateType),
    Custom<AssignmentRecord>("RateSource", StoreRateSource),
    Id<&AssignmentRecord::task_id>("ActivityObjectId"),
    Cost<&AssignmentRecord::act_cost>("ActualCost"),
    // The texts of a manual curve ("amount:length;..."), as in XER; without
    // them an assignment on the manual curve would spread nothing.
    Text<&AssignmentRecord::actual_crv>("ActualCurve"),
    Hours<&AssignmentRecord::act_drtn_hr_cnt>("ActualDuration"),
    Date<&AssignmentRecord::act_end_date>("ActualFinishDate"),
    Cost<&AssignmentRecord::act_ot_cost>("ActualOvertimeCost"),
    UnitsOrBlank<&AssignmentRecord::act_ot_qty>("ActualOvertimeUnits"),
    Cost<&AssignmentRecord::act_reg_cost>("ActualRegularCost"),
    UnitsOrBlank<&AssignmentRecord::act_reg_qty>("ActualRegularUnits"),
    Date<&AssignmentRecord::act_start_date>("ActualStartDate"),
    Cost<&AssignmentRecord::act_this_per_cost>("ActualThisPeriodCost"),
    UnitsOrBlank<&AssignmentRecord::act_this_per_qty>("ActualThisPeriodUnits"),
    UnitsOrBlank<&AssignmentRecord::act_qty>("ActualUnits"),
    Cost<&AssignmentRecord::total_cost>("AtCompletionCost"),
    UnitsOrBlank<&AssignmentRecord::total_qty>("AtCompletionUnits"),
    Id<&AssignmentRecord::acct_id>("CostAccountObjectId"),
    Date<&AssignmentRecord::create_date>("CreateDate"),
    Text<&AssignmentRecord::create_user>("CreateUser"),
    Flag<&AssignmentRecord::rollup_dates_flag>("DrivingActivityDatesFlag"),
    Date<&AssignmentRecord::end_date>("FinishDate"),
    Text<&AssignmentRecord::guid>("GUID"),
    Flag<&AssignmentRecord::cost_qty_link_flag>("IsCostUnitsLinked"),
    Id<&AssignmentRecord::taskrsrc_id>("ObjectId"),
    Number<&AssignmentRecord::ot_factor>("OvertimeFactor"),
    Number<&AssignmentRecord::pend_act_ot_qty>("PendingActualOvertimeUnits"),
    Number<&AssignmentRecord::pend_act_reg_qty>("PendingActualRegularUnits"),
    Number<&AssignmentRecord::pend_complete_pct>("PendingPercentComplete"),
    Number<&AssignmentRecord::pend_remain_qty>("PendingRemainingUnits"),
    Cost<&AssignmentRecord::target_cost>("PlannedCost"),
    Text<&AssignmentRecord::target_crv>("PlannedCurve"),
    Hours<&AssignmentRecord::target_drtn_hr_cnt>("PlannedDuration"),
    Date<&AssignmentRecord::target_end_date>("PlannedFinishDate"),
    Hours<&AssignmentRecord::target_lag_drtn_hr_cnt>("PlannedLag"),
    Date<&AssignmentRecord::target_start_date>("PlannedStartDate"),
    UnitsOrBlank<&AssignmentRecord::target_qty>("PlannedUnits"),
    UnitsOrBlank<&AssignmentRecord::target_qty_per_hr>("PlannedUnitsPerTime"),
    Id<&AssignmentRecord::proj_id>("ProjectObjectId"),
    Cost<&AssignmentRecord::remain_cost>("RemainingCost"),
    Date<&AssignmentRecord::reend_date>("RemainingFinishDate"),
    Text<&AssignmentRecord::remain_crv>("RemainingCurve"),
    Hours<&AssignmentRecord::relag_drtn_hr_cnt>("RemainingLag"),
    Date<&AssignmentRecord::rem_late_end_date>("RemainingLateFinishDate"),
    Date<&AssignmentRecord::rem_late_start_date>("RemainingLateStartDate"),
    Date<&AssignmentRecord::restart_date>("RemainingStartDate"),
    Units<&AssignmentRecord::remain_qty>("RemainingUnits"),
    UnitsOrBlank<&AssignmentRecord::remain_qty_per_hr>("RemainingUnitsPerTime"),
    Id<&AssignmentRecord::curv_id>("ResourceCurveObjectId"),
    Id<&AssignmentRecord::rsrc_id>("ResourceObjectId"),
    Enum<&AssignmentRecord::rsrc_type>("ResourceType"),
    Id<&AssignmentRecord::role_id>("RoleObjectId"),
    Date<&AssignmentRecord::start_date>("StartDate"),
};
// UDF children have no row here; read_resource_assignment handles them after the fields are
// filled.
constexpr auto kAssignmentMap = MakeElementMap(kAssignmentElements);

void StoreAssignmentPeriodId(AssignmentPeriodActualRecord& r, const ElementText& t) {
  // A period id is stored as ten times the number in the file, so "12" becomes 120. A plain Id row
  // would store 12, which would no longer match the periods under their stored ids.
  r.fin_dates_id = s_unsigned_long(StoredPeriodId(t.bytes));
}

// Each record is tied to its assignment, activity, project and period by ids alone. The period
// needs the Custom row because its id is scaled, while the other three are stored as read.
constexpr XmlElement<AssignmentPeriodActualRecord> kAssignmentPeriodActualElements[] = {
    Id<&AssignmentPeriodActualRecord::task_id>("ActivityObjectId"),
    Cost<&AssignmentPeriodActualRecord::act_cost>("ActualCost"),
    Units<&AssignmentPeriodActualRecord::act_qty>("ActualUnits"),
    Custom<AssignmentPeriodActualRecord>("FinancialPeriodObjectId", StoreAssignmentPeriodId),
    Id<&AssignmentPeriodActualRecord::proj_id>("ProjectObjectId"),
    Id<&AssignmentPeriodActualRecord::taskrsrc_id>("ResourceAssignmentObjectId"),
};
constexpr auto kAssignmentPeriodActualMap = MakeElementMap(kAssignmentPeriodActualElements);

// ---- Roles ----

constexpr XmlElement<RoleRecord> kRoleElements[] = {
    Flag<&RoleRecord::def_cost_qty_link_flag>("CalculateCostFromUnits"),
    Text<&RoleRecord::role_short_name>("Id"),
    Text<&RoleRecord::role_name>("Name"),
    Id<&RoleRecord::role_id>("ObjectId"),
    Id<&RoleRecord::parent_role_id>("ParentObjectId"),
    OneLineText<&RoleRecord::role_descr>("Responsibilities"),
    IntegerOrNull<&RoleRecord::seq_num>("SequenceNumber"),
};
// Responsibilities goes through OneLineText, unlike the notes of a resource, which keep their line
// breaks through PlainText.
constexpr auto kRoleMap = MakeElementMap(kRoleElements);

// "3" and "3 - Skilled" are the same level; any other text is none.
void StoreProficiency(ResourceRoleRecord& r, const ElementText& t) {
  const s_proficiency_level read(std::string_view{t.bytes});
  // The code is set to 0 whenever the level is null, so code and null mark are written together
  // and cannot contradict each other.
  r.skill_level.code = read.is_null ? 0 : read.code;
  r.skill_level.is_null = read.is_null;
}

// The link between a resource and a role has no row for an id of its own; the two foreign ids
// identify it.
constexpr XmlElement<ResourceRoleRecord> kResourceRoleElements[] = {
    Custom<ResourceRoleRecord>("Proficiency", StoreProficiency),
    Id<&ResourceRoleRecord::rsrc_id>("ResourceObjectId"),
    Id<&ResourceRoleRecord::role_id>("RoleObjectId"),
};
constexpr auto kResourceRoleMap = MakeElementMap(kResourceRoleElements);

// Unlike the table of resource rates, this one has no row for an effective date or a shift period.
// A role rate is its own id, the role's id and five prices.
constexpr XmlElement<RoleRateRecord> kRoleRateElements[] = {
    Id<&RoleRateRecord::role_rate_id>("ObjectId"),
    Price<&RoleRateRecord::cost_per_qty>("PricePerUnit"),
    Price<&RoleRateRecord::cost_per_qty2>("PricePerUnit2"),
    Price<&RoleRateRecord::cost_per_qty3>("PricePerUnit3"),
    Price<&RoleRateRecord::cost_per_qty4>("PricePerUnit4"),
    Price<&RoleRateRecord::cost_per_qty5>("PricePerUnit5"),
    Id<&RoleRateRecord::role_id>("RoleObjectId"),
};
constexpr auto kRoleRateMap = MakeElementMap(kRoleRateElements);

// The role's limit stands in its own record with its own start date, whereas a resource rate
// carries limit and prices together.
constexpr XmlElement<RoleLimitRecord> kRoleLimitElements[] = {
    Date<&RoleLimitRecord::start_date>("EffectiveDate"),
    UnitsOrBlank<&RoleLimitRecord::max_qty_per_hr, WorkPerTime>("MaxUnitsPerTime"),
    Id<&RoleLimitRecord::rolelimit_id>("ObjectId"),
    Id<&RoleLimitRecord::role_id>("RoleObjectId"),
};
constexpr auto kRoleLimitMap = MakeElementMap(kRoleLimitElements);

// ---- Shifts and curves ----

constexpr XmlElement<ShiftRecord> kShiftElements[] = {
    Text<&ShiftRecord::shift_name>("Name"),
    Id<&ShiftRecord::shift_id>("ObjectId"),
};
// ShiftPeriod children have no row; read_shift makes a record of each.
constexpr auto kShiftMap = MakeElementMap(kShiftElements);

// The whole conversion is left to the s_hour constructor, so its rules decide what a text that is
// no hour becomes.
void StoreStartHour(ShiftPeriodRecord& r, const ElementText& t) { r.shift_start_hr_num = s_hour(t.bytes); }

// There is no row for the owning shift: read_shift sets shift_id from the Shift element around the
// period.
constexpr XmlElement<ShiftPeriodRecord> kShiftPeriodElements[] = {
    Id<&ShiftPeriodRecord::shift_period_id>("ObjectId"),
    Custom<ShiftPeriodRecord>("StartHour", StoreStartHour),
};
constexpr auto kShiftPeriodMap = MakeElementMap(kShiftPeriodElements);

// The curve's id, name and flag; the points come from its Values.
void StoreCurveId(ResourceCurveRecord& r, const ElementText& t) {
  // The id is read as a number and cut toward zero, so "12.9" gives 12 and "1e3" gives 1000, where
  // ReadId would stop at the "e" and give 1. A double holds every 32-bit integer exactly, so no id
  // is rounded.
  const double id = std::trunc(ReadNumber(t.bytes));
  // The range is tested before the cast, because converting a double outside the range of uint32_t
  // is undefined. "-3" and "4294967296" both give 0.
  r.curv_id = s_unsigned_long(id >= 0 && id <= std::numeric_limits<uint32_t>::max() ? static_cast<uint32_t>(id) : 0);
}

// These rows fill a temporary header in read_resource_curve, not the records that end up in the
// document.
constexpr XmlElement<ResourceCurveRecord> kResourceCurveElements[] = {
    Flag<&ResourceCurveRecord::default_flag>("IsDefault"),
    Text<&ResourceCurveRecord::curv_name>("Name"),
    Custom<ResourceCurveRecord>("ObjectId", StoreCurveId),
};
constexpr auto kResourceCurveMap = MakeElementMap(kResourceCurveElements);

// "Value0", "Value5", ... "Value100": the point at that percent.
int CurvePoint(std::string_view name) {
  // The length limits leave one to three digits after "Value". They also make the substr(5) below
  // valid and keep the number at 999 at most, so it cannot overflow.
  if (name.substr(0, 5) != "Value" || name.size() < 6 || name.size() > 8) return -1;
  int percent = 0;
  for (const char c : name.substr(5)) {
    if (c < '0' || c > '9') return -1;
    percent = percent * 10 + (c - '0');
  }
  // A leading zero is refused unless the zero is the only digit: "Value0" is a point, "Value05" is
  // not. Each point therefore has a single spelling.
  if (percent % 5 != 0 || percent > 100 || (name.size() > 6 && name[5] == '0')) return -1;
  // The result is a slot from 0 to 20: "Value35" gives 7 and "Value100" gives 20. The caller uses
  // it directly as an index into pct_usage, which must have at least 21 slots.
  return percent / 5;
}


}  // namespace

model::ResourceRecord* xml_parser::read_resource(const xmlNode* element) {
  // All plain fields are filled before the children are walked again, because ObjectId may stand
  // after a Code or UDF child. In a single walk such a child would be given an id not yet read.
  model::ResourceRecord* resource = FillRecord(document_.CreateResource(), element, kResourceMap);
  // The nested codes and values take the resource's id once it is complete.
  ForEachChildElement(element, [&](const xmlNode* child) {
    const std::string_view name = NameOf(child);
    if (name == "Code") read_resource_code_assignment(child, *resource);
    // The third argument is null because a resource belongs to no single project; the same call
    // for an assignment passes its proj_id there.
    if (name == "UDF") OwnUDFValue(read_udf_value(child), resource->rsrc_id, NullId(), L"Resource");
  });
  return resource;
}

model::ResourceRateRecord* xml_parser::read_resource_rate(const xmlNode* element) {
  // The rate keeps its resource and shift period as ids and has no nested records, so one pass
  // over the element is enough.
  return FillRecord(document_.CreateResourceRate(), element, kResourceRateMap);
}

model::AssignmentRecord* xml_parser::read_resource_assignment(const xmlNode* element, model::ProjectBase*) {
  // Both taskrsrc_id and proj_id must be set before the second walk, since the UDF values take
  // them. The project id is the one the element gives in ProjectObjectId.
  model::AssignmentRecord* assignment = FillRecord(document_.CreateAssignment(), element, kAssignmentMap);
  ForEachChildElement(element, [&](const xmlNode* child) {
    if (NameOf(child) == "UDF") OwnUDFValue(read_udf_value(child), assignment->taskrsrc_id, assignment->proj_id, L"Resource Assignment");
  });
  return assignment;
}

model::AssignmentPeriodActualRecord* xml_parser::read_assignment_period_actual(const xmlNode* element) {
  return FillRecord(document_.CreateAssignmentPeriodActual(), element, kAssignmentPeriodActualMap);
}

model::RoleRecord* xml_parser::read_role(const xmlNode* element) {
  // The parent is stored as an id and not looked up here, so a child role may come before its
  // parent in the file.
  return FillRecord(document_.CreateRole(), element, kRoleMap);
}

model::ResourceRoleRecord* xml_parser::read_resource_role(const xmlNode* element) {
  return FillRecord(document_.CreateResourceRole(), element, kResourceRoleMap);
}

model::RoleRateRecord* xml_parser::read_role_rate(const xmlNode* element) {
  return FillRecord(document_.CreateRoleRate(), element, kRoleRateMap);
}

model::RoleLimitRecord* xml_parser::read_role_limit(const xmlNode* element) {
  return FillRecord(document_.CreateRoleLimit(), element, kRoleLimitMap);
}

model::ShiftRecord* xml_parser::read_shift(const xmlNode* element) {
  // As with resources, the shift is filled first so that its id is known wherever ObjectId stands
  // among the children.
  model::ShiftRecord* shift = FillRecord(document_.CreateShift(), element, kShiftMap);
  // The periods take the shift's id once it is complete.
  ForEachChildElement(element, [&](const xmlNode* child) {
    if (NameOf(child) != "ShiftPeriod") return;
    model::ShiftPeriodRecord* period = FillRecord(document_.CreateShiftPeriod(), child, kShiftPeriodMap);
    // Set after FillRecord, from the enclosing shift. Without this line the period would have no
    // link to its shift.
    period->shift_id = shift->shift_id;
  });
  return shift;
}

void xml_parser::read_resource_curve(const xmlNode* element) {
  // The header first, wherever it stands; then one record per Values.
  model::ResourceCurveRecord header;
  // The header is a local record that never enters the document. A curve without a Values child
  // therefore adds nothing, and one with two adds two records sharing id, name and flag.
  FillRecord(&header, element, kResourceCurveMap);
  ForEachChildElement(element, [&](const xmlNode* child) {
    if (NameOf(child) != "Values") return;
    model::ResourceCurveRecord* curve = document_.CreateResourceCurve();
    ForEachChildElement(child, [&](const xmlNode* point) {
      // Children that name no point give -1 and are skipped, which also keeps the index below from
      // going negative. "Value50" goes to slot 10.
      const int k = CurvePoint(NameOf(point));
      // A point whose text does not read is stored as 0, a point that is absent keeps what the new
      // record held, and of two with the same name the later one stays.
      if (k >= 0) curve->pct_usage[static_cast<size_t>(k)] = s_double(ReadNumber(ContentOf(point).bytes));
    });
    curve->curv_id = s_unsigned_long(header.curv_id.value);
    curve->curv_name = header.curv_name;
    curve->default_flag = s_bool(header.default_flag.value);
  });
}

}  // namespace primavera::document
