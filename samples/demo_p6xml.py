"""The P6 XML twin of the demo schedule: the tables the XER writer wrote,
laid out as the elements of a P6 XML export ("APIBusinessObjects").

Who added and changed an activity or assignment, and when, is not written:
a P6 XML export does not carry it. Every other value comes from the XER rows, turned into the element's own form:
dates as 2025-03-03T08:00:00, flags as 1 and 0, P6 code words as the
words the export uses, percentages as fractions where the export writes
fractions. Values P6 XML carries that the XER file leaves to the reader
(the start and finish shown, the costs of an activity's kinds) are worked
out from the same rows. Standard library only; deterministic.
"""

from __future__ import annotations

from xml.sax.saxutils import escape

from demo_output import write_atomically

NAMESPACE = "http://xmlns.oracle.com/Primavera/P6Professional/V20.12/API/BusinessObjects"

TASK_TYPES = {"TT_Task": "Task Dependent", "TT_Rsrc": "Resource Dependent", "TT_LOE": "Level of Effort",
              "TT_Mile": "Start Milestone", "TT_FinMile": "Finish Milestone", "TT_WBS": "WBS Summary"}
STATUSES = {"TK_NotStart": "Not Started", "TK_Active": "In Progress", "TK_Complete": "Completed"}
CONSTRAINTS = {"CS_MSOA": "Start On or After", "CS_MEOB": "Finish On or Before", "CS_MSO": "Start On",
               "CS_MSOB": "Start On or Before", "CS_MEO": "Finish On", "CS_MEOA": "Finish On or After",
               "CS_ALAP": "As Late As Possible", "CS_MANDSTART": "Mandatory Start", "CS_MANDFIN": "Mandatory Finish"}
DURATION_TYPES = {"DT_FixedDUR2": "Fixed Duration and Units", "DT_FixedRate": "Fixed Units/Time",
                  "DT_FixedDrtn": "Fixed Duration and Units/Time", "DT_FixedQty": "Fixed Units"}
PERCENT_TYPES = {"CP_Drtn": "Duration", "CP_Phys": "Physical", "CP_Units": "Units"}
PRIORITIES = {"PT_Top": "1 - Top", "PT_High": "2 - High", "PT_Normal": "3 - Normal", "PT_Low": "4 - Low",
              "PT_Lowest": "5 - Lowest"}
RELATIONSHIPS = {"PR_FS": "Finish to Start", "PR_SS": "Start to Start", "PR_FF": "Finish to Finish",
                 "PR_SF": "Start to Finish"}
RESOURCE_TYPES = {"RT_Labor": "Labor", "RT_Equip": "Nonlabor", "RT_Mat": "Material"}
RATE_TYPES = {"COST_PER_QTY": "Price / Unit", "COST_PER_QTY2": "Price / Unit 2", "COST_PER_QTY3": "Price / Unit 3",
              "COST_PER_QTY4": "Price / Unit 4", "COST_PER_QTY5": "Price / Unit 5"}
RATE_SOURCES = {"ST_Rsrc": "Resource", "ST_Role": "Role", "ST_Custom": "Override"}
ACCRUALS = {"CL_Uniform": "Uniform over Activity", "CL_Start": "Start of Activity", "CL_End": "End of Activity"}
WBS_STATUSES = {"WS_Open": "Active", "WS_Closed": "Inactive", "WS_Planned": "Planned", "WS_Whatif": "What-if"}
EV_COMPUTE = {"EC_Cmp_pct": "Activity Percent Complete"}
EV_ETC_COMPUTE = {"EE_Rem_hr": "ETC = Remaining Cost for Activity"}
SCOPES = {"AS_Global": "Global", "AS_Project": "Project", "AS_EPS": "EPS"}
CALENDAR_TYPES = {"CA_Base": "Global", "CA_Project": "Project", "CA_Rsrc": "Resource"}
DATA_TYPES = {"FT_TEXT": "Text", "FT_START_DATE": "Start Date", "FT_END_DATE": "Finish Date",
              "FT_FLOAT_2_DECIMALS": "Double", "FT_INT": "Integer", "FT_MONEY": "Cost"}
SUBJECT_AREAS = {"TASK": "Activity", "PROJWBS": "WBS", "RSRC": "Resource", "PROJECT": "Project",
                 "TASKRSRC": "Resource Assignment"}
# Elements whose missing value reads as no value (a blank duration, units
# or cost) or as another one (a flag that is set by default).
KEEP_ZERO = {"FreeFloat", "PlannedDuration", "RemainingDuration", "PlannedLag", "ActualLaborUnits",
             "ActualNonLaborUnits", "ActualThisPeriodLaborUnits", "ActualThisPeriodNonLaborUnits",
             "PlannedLaborUnits", "PlannedNonLaborUnits", "RemainingLaborUnits", "RemainingNonLaborUnits",
             "IndependentETCLaborUnits", "ResetPlannedToRemainingFlag", "ActualRegularCost", "ActualThisPeriodCost",
             "RemainingCost", "ActualOvertimeUnits", "ActualRegularUnits", "ActualThisPeriodUnits", "RemainingUnits",
             "PricePerUnit", "PricePerUnit2", "PricePerUnit3", "PricePerUnit4", "PricePerUnit5"}
WEEKDAYS = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"]


def date(text):
    """An XER date as P6 XML writes it; empty stays empty."""
    return f"{text.replace(' ', 'T')}:00" if text else ""


def flag(text):
    return "1" if text == "Y" else "0"


def fraction(text):
    """A percentage of the XER file (0..100) as P6 XML's fraction."""
    return number(float(text) / 100) if text else ""


def number(v):
    if isinstance(v, str):
        if not v:
            return ""
        v = float(v)
    v = round(v, 6)
    return str(int(v)) if v == int(v) else f"{v:.6f}".rstrip("0")


def value(text):
    return number(text) if text else "0"


def added(a, b):
    return number((float(a) if a else 0.0) + (float(b) if b else 0.0))


class Element:
    """Writes one element a line. Elements of no value are left out, and so
    are those of the value 0 that a reader takes for 0 when they are
    missing (`KEEP_ZERO` lists the others): the file stays a few megabytes."""

    def __init__(self):
        self.out = []

    def open(self, name):
        self.out.append(f"<{name}>")

    def close(self, name):
        self.out.append(f"</{name}>")

    def values(self, pairs):
        for name, text in pairs:
            if text is None or text == "" or (text == "0" and name not in KEEP_ZERO):
                continue
            self.out.append(f"<{name}>{escape(str(text))}</{name}>")

    def object(self, name, pairs, inner=None):
        self.open(name)
        self.values(pairs)
        if inner:
            inner()
        self.close(name)


def week_of(cal, e):
    """The calendar's work hours: each period as its first and last working minute."""
    e.open("StandardWorkWeek")
    for day in range(1, 8):
        e.open("StandardWorkHours")
        e.values([("DayOfWeek", WEEKDAYS[day - 1])])
        for start, finish in cal.week[day]:
            last = finish - 1
            e.object("WorkTime", [("Start", f"{start // 60:02d}:{start % 60:02d}:00"),
                                  ("Finish", f"{last // 60:02d}:{last % 60:02d}:00")])
        e.close("StandardWorkHours")
    e.close("StandardWorkWeek")
    e.open("HolidayOrExceptions")
    for day in cal.holidays:
        e.object("HolidayOrException", [("Date", f"{day.isoformat()}T00:00:00")])
    e.close("HolidayOrExceptions")


def write(path, tables, calendars):
    """Writes the tables of one XER export (name -> rows of cell texts) and
    the model's calendars (for their work hours) as P6 XML."""
    t = tables
    e = Element()
    e.out.append('<?xml version="1.0" encoding="UTF-8"?>')
    e.out.append(f'<APIBusinessObjects xmlns="{NAMESPACE}" '
                 'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">')
    for c in t["CURRTYPE"]:
        e.object("Currency", [("DecimalPlaces", c["decimal_digit_cnt"]),
                              ("DecimalSymbol", {".": "Period", ",": "Comma"}.get(c["decimal_symbol"])),
                              ("DigitGroupingSymbol", {".": "Period", ",": "Comma"}.get(c["digit_group_symbol"])),
                              ("ExchangeRate", c["base_exch_rate"]), ("Id", c["curr_short_name"]),
                              ("Name", c["curr_type"]), ("NegativeSymbol", c["neg_curr_fmt_type"]),
                              ("ObjectId", c["curr_id"]), ("PositiveSymbol", c["pos_curr_fmt_type"]),
                              ("Symbol", c["curr_symbol"])])
    for o in t["OBS"]:
        e.object("OBS", [("Description", o["obs_descr"]), ("GUID", o["guid"]), ("Name", o["obs_name"]),
                         ("ObjectId", o["obs_id"]), ("ParentObjectId", o["parent_obs_id"]),
                         ("SequenceNumber", o["seq_num"])])
    for u in t["UDFTYPE"]:
        e.object("UDFType", [("DataType", DATA_TYPES[u["logical_data_type"]]), ("IsSecureCode", flag(u["super_flag"])),
                             ("ObjectId", u["udf_type_id"]), ("SubjectArea", SUBJECT_AREAS[u["table_name"]]),
                             ("Title", u["udf_type_label"])])
    for m in t["MEMOTYPE"]:
        e.object("NotebookTopic", [("AvailableForActivity", flag(m["task_flag"])),
                                   ("AvailableForEPS", flag(m["eps_flag"])),
                                   ("AvailableForProject", flag(m["proj_flag"])),
                                   ("AvailableForWBS", flag(m["wbs_flag"])), ("Name", m["memo_type"]),
                                   ("ObjectId", m["memo_type_id"]), ("SequenceNumber", m["seq_num"])])
    for c in t["COSTTYPE"]:
        e.object("ExpenseCategory", [("Name", c["cost_type"]), ("ObjectId", c["cost_type_id"]),
                                     ("SequenceNumber", c["seq_num"])])
    for u in t["UMEASURE"]:
        e.object("UnitOfMeasure", [("Abbreviation", u["unit_abbrev"]), ("Name", u["unit_name"]),
                                   ("ObjectId", u["unit_id"]), ("SequenceNumber", u["seq_num"])])
    code_types = {c["actv_code_type_id"]: c for c in t["ACTVTYPE"]}

    def code_types_of(scope):
        for c in t["ACTVTYPE"]:
            if c["actv_code_type_scope"] != scope:
                continue
            e.object("ActivityCodeType", [("Length", c["actv_short_len"]), ("Name", c["actv_code_type"]),
                                          ("ObjectId", c["actv_code_type_id"]), ("ProjectObjectId", c["proj_id"]),
                                          ("Scope", SCOPES[scope]), ("SequenceNumber", c["seq_num"])])
        for v in t["ACTVCODE"]:
            if code_types[v["actv_code_type_id"]]["actv_code_type_scope"] != scope:
                continue
            e.object("ActivityCode", [("CodeTypeObjectId", v["actv_code_type_id"]), ("CodeValue", v["short_name"]),
                                      ("Description", v["actv_code_name"]), ("ObjectId", v["actv_code_id"]),
                                      ("ParentObjectId", v["parent_actv_code_id"]),
                                      ("SequenceNumber", v["seq_num"])])

    code_types_of("AS_Global")
    for c in t["RCATTYPE"]:
        e.object("ResourceCodeType", [("Length", c["rsrc_catg_short_len"]), ("Name", c["rsrc_catg_type"]),
                                      ("ObjectId", c["rsrc_catg_type_id"]), ("SequenceNumber", c["seq_num"])])
    for v in t["RCATVAL"]:
        e.object("ResourceCode", [("CodeTypeObjectId", v["rsrc_catg_type_id"]),
                                  ("CodeValue", v["rsrc_catg_short_name"]), ("Description", v["rsrc_catg_name"]),
                                  ("ObjectId", v["rsrc_catg_id"]), ("ParentObjectId", v["parent_rsrc_catg_id"]),
                                  ("SequenceNumber", v["seq_num"])])
    models = {str(c.clndr_id): c for c in calendars}

    def calendar(c):
        e.object("Calendar", [("BaseCalendarObjectId", c["base_clndr_id"]), ("HoursPerDay", c["day_hr_cnt"]),
                              ("HoursPerMonth", c["month_hr_cnt"]), ("HoursPerWeek", c["week_hr_cnt"]),
                              ("HoursPerYear", c["year_hr_cnt"]), ("IsDefault", flag(c["default_flag"])),
                              ("IsPersonal", "0"), ("LastUpdateDate", date(c["last_chng_date"])),
                              ("Name", c["clndr_name"]), ("ObjectId", c["clndr_id"]),
                              ("ProjectObjectId", c["proj_id"]), ("Type", CALENDAR_TYPES[c["clndr_type"]])],
                 lambda: week_of(models[c["clndr_id"]], e))

    for c in t["CALENDAR"]:
        if c["clndr_type"] != "CA_Project":
            calendar(c)
    for r in t["ROLES"]:
        e.object("Role", [("CalculateCostFromUnits", flag(r["def_cost_qty_link_flag"])), ("Id", r["role_short_name"]),
                          ("Name", r["role_name"]), ("ObjectId", r["role_id"]),
                          ("ParentObjectId", r["parent_role_id"]), ("Responsibilities", r["role_descr"]),
                          ("SequenceNumber", r["seq_num"])])
    for r in t["ROLERATE"]:
        e.object("RoleRate", [("EffectiveDate", date(r["start_date"])), ("MaxUnitsPerTime", r["max_qty_per_hr"]),
                              ("ObjectId", r["role_rate_id"])]
                 + [(f"PricePerUnit{k if k > 1 else ''}", number(r[f"cost_per_qty{k if k > 1 else ''}"]))
                    for k in range(1, 6)] + [("RoleObjectId", r["role_id"])])
    resource_codes = {}
    for c in t["RSRCRCAT"]:
        resource_codes.setdefault(c["rsrc_id"], []).append(c)
    for r in t["RSRC"]:
        e.object("Resource", [("AutoComputeActuals", flag(r["auto_compute_act_flag"])),
                              ("CalculateCostFromUnits", flag(r["def_cost_qty_link_flag"])),
                              ("CalendarObjectId", r["clndr_id"]), ("CurrencyObjectId", r["curr_id"]),
                              ("DefaultUnitsPerTime", r["def_qty_per_hr"]), ("EmailAddress", r["email_addr"]),
                              ("EmployeeId", r["employee_code"]), ("GUID", r["guid"]), ("Id", r["rsrc_short_name"]),
                              ("IsActive", flag(r["active_flag"])), ("IsOverTimeAllowed", flag(r["ot_flag"])),
                              ("Name", r["rsrc_name"]), ("ObjectId", r["rsrc_id"]),
                              ("OfficePhone", r["office_phone"]), ("OtherPhone", r["other_phone"]),
                              ("OvertimeFactor", r["ot_factor"]), ("ParentObjectId", r["parent_rsrc_id"]),
                              ("PrimaryRoleObjectId", r["role_id"]), ("ResourceNotes", r["rsrc_notes"]),
                              ("ResourceType", RESOURCE_TYPES[r["rsrc_type"]]), ("SequenceNumber", r["rsrc_seq_num"]),
                              ("Title", r["rsrc_title_name"]), ("UnitOfMeasureObjectId", r["unit_id"])],
                 lambda: [e.object("Code", [("TypeObjectId", c["rsrc_catg_type_id"]),
                                            ("ValueObjectId", c["rsrc_catg_id"])])
                          for c in resource_codes.get(r["rsrc_id"], [])])
    for r in t["RSRCRATE"]:
        e.object("ResourceRate", [("EffectiveDate", date(r["start_date"])), ("MaxUnitsPerTime", r["max_qty_per_hr"]),
                                  ("ObjectId", r["rsrc_rate_id"])]
                 + [(f"PricePerUnit{k if k > 1 else ''}", number(r[f"cost_per_qty{k if k > 1 else ''}"]))
                    for k in range(1, 6)]
                 + [("ResourceObjectId", r["rsrc_id"]), ("ShiftPeriodObjectId", r["shift_period_id"])])
    for r in t["RSRCROLE"]:
        e.object("ResourceRole", [("Proficiency", r["skill_level"]), ("ResourceObjectId", r["rsrc_id"]),
                                  ("RoleObjectId", r["role_id"])])
    for p in t["PROJECT"]:
        e.object("Project", project_values(t, p), lambda: project_objects(t, p, e, calendar, code_types_of))
    e.out.append("</APIBusinessObjects>")
    return write_atomically(path, ("\n".join(e.out) + "\n").encode("utf-8"))


def project_values(t, p):
    root = next(w for w in t["PROJWBS"] if w["proj_id"] == p["proj_id"] and w["proj_node_flag"] == "Y")
    return [("ActivityDefaultActivityType", p["def_task_type"]),
            ("ActivityDefaultCalendarObjectId", p["clndr_id"]),
            ("ActivityDefaultDurationType", p["def_duration_type"]),
            ("ActivityDefaultPercentCompleteType", p["def_complete_pct_type"]),
            ("ActivityDefaultPricePerUnit", p["def_cost_per_qty"]),
            ("ActivityIdBasedOnSelectedActivity", flag(p["task_code_prefix_flag"])),
            ("ActivityIdIncrement", p["task_code_step"]), ("ActivityIdPrefix", p["task_code_prefix"]),
            ("ActivityIdSuffix", p["task_code_base"]),
            ("ActivityPercentCompleteBasedOnActivitySteps", flag(p["step_complete_flag"])),
            ("AddActualToRemaining", flag(p["add_act_remain_flag"])), ("AddedBy", p["add_by_name"]),
            ("AllowNegativeActualUnitsFlag", flag(p["allow_neg_act_flag"])),
            ("AnticipatedFinishDate", date(root["anticip_end_date"])),
            ("AnticipatedStartDate", date(root["anticip_start_date"])),
            ("AssignmentDefaultRateType", RATE_TYPES[p["def_rate_type"]]),
            ("CheckOutStatus", flag(p["checkout_flag"])),
            ("CostQuantityRecalculateFlag", flag(p["cost_qty_recalc_flag"])),
            ("CriticalActivityFloatLimit", p["critical_drtn_hr_cnt"]),
            ("CriticalActivityPathType", p["critical_path_type"]),
            ("DataDate", date(p["last_recalc_date"])), ("DateAdded", date(p["add_date"])),
            ("DefaultPriceTimeUnits", p["def_qty_type"]),
            ("EarnedValueComputeType", EV_COMPUTE[root["ev_compute_type"]]),
            ("EnableSummarization", flag(p["batch_sum_flag"])), ("FiscalYearStartMonth", p["fy_start_month_num"]),
            ("GUID", p["guid"]), ("Id", p["proj_short_name"]),
            ("IndependentETCLaborUnits", root["indep_remain_work_qty"]),
            ("IndependentETCTotalCost", root["indep_remain_total_cost"]),
            ("LevelingPriority", p["priority_num"]),
            ("LinkActualToActualThisPeriod", flag(p["act_this_per_link_flag"])),
            ("LinkPercentCompleteWithActual", flag(p["act_pct_link_flag"])),
            ("LinkPlannedAndAtCompletionFlag", flag(p["rem_target_link_flag"])),
            ("MustFinishByDate", date(p["plan_end_date"])), ("Name", root["wbs_name"]),
            ("OBSObjectId", root["obs_id"]), ("ObjectId", p["proj_id"]), ("OriginalBudget", root["orig_cost"]),
            ("PlannedStartDate", date(p["plan_start_date"])),
            ("ResetPlannedToRemainingFlag", flag(p["reset_planned_flag"])),
            ("ResourceCanBeAssignedToSameActivityMoreThanOnce", flag(p["rsrc_multi_assign_flag"])),
            ("ResourcesCanAssignThemselvesToActivities", flag(p["rsrc_self_add_flag"])),
            ("ScheduledFinishDate", date(p["scd_end_date"])), ("Status", WBS_STATUSES[root["status_code"]]),
            ("StrategicPriority", p["strgy_priority_num"]), ("SummarizeToWBSLevel", p["wbs_max_sum_level"]),
            ("WBSObjectId", root["wbs_id"])]


def activity_values(a, costs):
    complete = a["status_code"] == "TK_Complete"
    start = a["act_start_date"] or a["restart_date"] or a["early_start_date"]
    finish = a["act_end_date"] if complete else a["reend_date"]
    c = costs.get(a["task_id"], {})
    return [("ActualFinishDate", date(a["act_end_date"])),
            ("ActualLaborUnits", value(a["act_work_qty"])), ("ActualNonLaborCost", number(c.get("act_equip", 0))),
            ("ActualNonLaborUnits", value(a["act_equip_qty"])), ("ActualStartDate", date(a["act_start_date"])),
            ("ActualThisPeriodLaborUnits", value(a["act_this_per_work_qty"])),
            ("ActualThisPeriodNonLaborUnits", value(a["act_this_per_equip_qty"])),
            ("AutoComputeActuals", flag(a["auto_compute_act_flag"])), ("CalendarObjectId", a["clndr_id"]),
            ("DurationType", DURATION_TYPES[a["duration_type"]]),
            ("EarlyFinishDate", date(a["early_end_date"])), ("EarlyStartDate", date(a["early_start_date"])),
            ("ExpectedFinishDate", date(a["expect_end_date"])),
            ("ExternalEarlyStartDate", date(a["external_early_start_date"])),
            ("ExternalLateFinishDate", date(a["external_late_end_date"])),
            ("FinishDate", date(finish)), ("FloatPath", a["float_path"]), ("FloatPathOrder", a["float_path_order"]),
            ("FreeFloat", a["free_float_hr_cnt"]), ("GUID", a["guid"]), ("Id", a["task_code"]),
            ("IsLongestPath", flag(a["driving_path_flag"])), ("IsNewFeedback", flag(a["rev_fdbk_flag"])),
            ("LateFinishDate", date(a["late_end_date"])), ("LateStartDate", date(a["late_start_date"])),
            ("LevelingPriority", PRIORITIES[a["priority_type"]]), ("Name", a["task_name"]),
            ("ObjectId", a["task_id"]), ("PercentCompleteType", PERCENT_TYPES[a["complete_pct_type"]]),
            ("PhysicalPercentComplete", fraction(a["phys_complete_pct"])),
            ("PlannedDuration", a["target_drtn_hr_cnt"]), ("PlannedFinishDate", date(a["target_end_date"])),
            ("PlannedLaborUnits", value(a["target_work_qty"])),
            ("PlannedNonLaborCost", number(c.get("target_equip", 0))),
            ("PlannedNonLaborUnits", value(a["target_equip_qty"])),
            ("PlannedStartDate", date(a["target_start_date"])),
            ("PrimaryConstraintDate", date(a["cstr_date"])),
            ("PrimaryConstraintType", CONSTRAINTS.get(a["cstr_type"])),
            ("PrimaryResourceObjectId", a["rsrc_id"]), ("ProjectObjectId", a["proj_id"]),
            ("RemainingDuration", a["remain_drtn_hr_cnt"]),
            ("RemainingEarlyFinishDate", date(a["reend_date"])), ("RemainingEarlyStartDate", date(a["restart_date"])),
            ("RemainingLaborCost", number(c.get("remain_work", 0))),
            ("RemainingLaborUnits", value(a["remain_work_qty"])),
            ("RemainingLateFinishDate", date(a["rem_late_end_date"])),
            ("RemainingLateStartDate", date(a["rem_late_start_date"])),
            ("RemainingNonLaborCost", number(c.get("remain_equip", 0))),
            ("RemainingNonLaborUnits", value(a["remain_equip_qty"])),
            ("ResumeDate", date(a["resume_date"])),
            ("SecondaryConstraintDate", date(a["cstr_date2"])),
            ("SecondaryConstraintType", CONSTRAINTS.get(a["cstr_type2"])),
            ("StartDate", date(start)), ("Status", STATUSES[a["status_code"]]),
            ("SuspendDate", date(a["suspend_date"])), ("Type", TASK_TYPES[a["task_type"]]),
            ("WBSObjectId", a["wbs_id"])]


def activity_costs(t):
    """The costs of each activity's labor and nonlabor assignments, which P6
    XML writes beside the activity."""
    costs = {}
    for x in t["TASKRSRC"]:
        c = costs.setdefault(x["task_id"], {})
        kind = {"RT_Labor": "work", "RT_Equip": "equip"}.get(x["rsrc_type"])
        if kind is None:
            continue
        for name, cells in (("target", ("target_cost",)), ("act", ("act_reg_cost", "act_ot_cost")),
                            ("remain", ("remain_cost",))):
            c[f"{name}_{kind}"] = c.get(f"{name}_{kind}", 0.0) + sum(float(x[n] or 0) for n in cells)
    return costs


def project_objects(t, p, e, calendar, code_types_of):
    pid = p["proj_id"]
    for c in t["CALENDAR"]:
        if c["clndr_type"] == "CA_Project" and c["proj_id"] == pid:
            calendar(c)
    udfs = {}
    types = {u["udf_type_id"]: u for u in t["UDFTYPE"]}
    for v in t["UDFVALUE"]:
        udfs.setdefault((types[v["udf_type_id"]]["table_name"], v["fk_id"]), []).append(v)

    def udf_values(table, key):
        for v in udfs.get((table, key), []):
            kind = types[v["udf_type_id"]]["logical_data_type"]
            element = {"FT_TEXT": ("TextValue", v["udf_text"]), "FT_START_DATE": ("StartDateValue", date(v["udf_date"])),
                       "FT_END_DATE": ("FinishDateValue", date(v["udf_date"])),
                       "FT_INT": ("IntegerValue", v["udf_number"]),
                       "FT_FLOAT_2_DECIMALS": ("DoubleValue", v["udf_number"])}[kind]
            e.object("UDF", [("TypeObjectId", v["udf_type_id"]), element])

    for w in t["PROJWBS"]:
        if w["proj_id"] != pid or w["proj_node_flag"] == "Y":
            continue
        e.object("WBS", [("AnticipatedFinishDate", date(w["anticip_end_date"])),
                         ("AnticipatedStartDate", date(w["anticip_start_date"])), ("Code", w["wbs_short_name"]),
                         ("ContainsSummaryData", flag(w["sum_data_flag"])),
                         ("EarnedValueComputeType", EV_COMPUTE[w["ev_compute_type"]]),
                         ("EarnedValueETCComputeType", w["ev_etc_compute_type"]),
                         ("EarnedValueETCUserValue", w["ev_etc_user_value"]),
                         ("EarnedValueUserPercent", w["ev_user_pct"]), ("GUID", w["guid"]),
                         ("IndependentETCLaborUnits", w["indep_remain_work_qty"]),
                         ("IndependentETCTotalCost", w["indep_remain_total_cost"]), ("Name", w["wbs_name"]),
                         ("OBSObjectId", w["obs_id"]), ("ObjectId", w["wbs_id"]),
                         ("OriginalBudget", w["orig_cost"]), ("ParentObjectId", w["parent_wbs_id"]),
                         ("ProjectObjectId", w["proj_id"]), ("SequenceNumber", w["seq_num"]),
                         ("Status", WBS_STATUSES[w["status_code"]])],
                 lambda: udf_values("PROJWBS", w["wbs_id"]))
    code_types_of("AS_Project")
    codes = {}
    for c in t["TASKACTV"]:
        codes.setdefault(c["task_id"], []).append(c)
    costs = activity_costs(t)
    # P6 XML puts the notes to resources and the feedback in the activity,
    # the feedback entries a blank line apart.
    notes = {n["task_id"]: n["task_notes"] for n in t.get("TASKNOTE", [])}
    feedback = {f["task_id"]: f["task_fdbk"].replace("\x7f" * 4, "\n\n") for f in t.get("TASKFDBK", [])}
    for a in t["TASK"]:
        if a["proj_id"] != pid:
            continue

        def inner(a=a):
            for c in codes.get(a["task_id"], []):
                e.object("Code", [("TypeObjectId", c["actv_code_type_id"]), ("ValueObjectId", c["actv_code_id"])])
            udf_values("TASK", a["task_id"])

        values = activity_values(a, costs)
        for name, text in [("Feedback", feedback.get(a["task_id"])), ("NotesToResources", notes.get(a["task_id"]))]:
            at = next((k for k, (other, _) in enumerate(values) if other > name), len(values))
            values.insert(at, (name, text))
        e.object("Activity", values, inner)
    for x in t["PROJCOST"]:
        e.object("ActivityExpense", [("AccrualType", ACCRUALS[x["cost_load_type"]]),
                                     ("ActivityObjectId", x["task_id"]), ("ActualCost", x["act_cost"]),
                                     ("AutoComputeActuals", flag(x["auto_compute_act_flag"])),
                                     ("DocumentNumber", x["po_number"]),
                                     ("ExpenseCategoryObjectId", x["cost_type_id"]),
                                     ("ExpenseDescription", x["cost_descr"]), ("ExpenseItem", x["cost_name"]),
                                     ("ObjectId", x["cost_item_id"]), ("PlannedCost", x["target_cost"]),
                                     ("PlannedUnits", x["target_qty"]), ("PricePerUnit", x["cost_per_qty"]),
                                     ("ProjectObjectId", x["proj_id"]), ("RemainingCost", x["remain_cost"]),
                                     ("UnitOfMeasure", x["qty_name"]), ("Vendor", x["vendor_name"])])
    for m in t["TASKMEMO"]:
        e.object("ActivityNote", [("ActivityObjectId", m["task_id"]), ("Note", m["task_memo"]),
                                  ("NotebookTopicObjectId", m["memo_type_id"]), ("ObjectId", m["memo_id"]),
                                  ("ProjectObjectId", m["proj_id"])])
    for s in t["TASKPROC"]:
        e.object("ActivityStep", [("ActivityObjectId", s["task_id"]), ("Description", s["proc_descr"]),
                                  ("IsCompleted", flag(s["complete_flag"])), ("Name", s["proc_name"]),
                                  ("ObjectId", s["proc_id"]), ("PercentComplete", fraction(s["complete_pct"])),
                                  ("ProjectObjectId", s["proj_id"]), ("SequenceNumber", s["seq_num"]),
                                  ("Weight", s["proc_wt"])])
    for m in t["WBSMEMO"]:
        e.object("ProjectNote", [("Note", m["wbs_memo"]), ("NotebookTopicObjectId", m["memo_type_id"]),
                                 ("ObjectId", m["wbs_memo_id"]), ("ProjectObjectId", m["proj_id"]),
                                 ("WBSObjectId", m["wbs_id"])])
    for r in t["TASKPRED"]:
        e.object("Relationship", [("Lag", r["lag_hr_cnt"]), ("ObjectId", r["task_pred_id"]),
                                  ("PredecessorActivityObjectId", r["pred_task_id"]),
                                  ("PredecessorProjectObjectId", r["pred_proj_id"]),
                                  ("SuccessorActivityObjectId", r["task_id"]),
                                  ("SuccessorProjectObjectId", r["proj_id"]), ("Type", RELATIONSHIPS[r["pred_type"]])])
    for x in t["TASKRSRC"]:
        complete = not x["restart_date"] and x["act_end_date"]
        e.object("ResourceAssignment", [
            ("ActivityObjectId", x["task_id"]), ("ActualCost", added(x["act_reg_cost"], x["act_ot_cost"])),
            ("ActualFinishDate", date(x["act_end_date"])), ("ActualOvertimeCost", value(x["act_ot_cost"])),
            ("ActualOvertimeUnits", value(x["act_ot_qty"])), ("ActualRegularCost", value(x["act_reg_cost"])),
            ("ActualRegularUnits", value(x["act_reg_qty"])), ("ActualStartDate", date(x["act_start_date"])),
            ("ActualThisPeriodCost", value(x["act_this_per_cost"])),
            ("ActualThisPeriodUnits", value(x["act_this_per_qty"])),
            ("ActualUnits", added(x["act_reg_qty"], x["act_ot_qty"])),
            ("AtCompletionCost", added(x["act_reg_cost"], x["remain_cost"])),
            ("AtCompletionUnits", added(x["act_reg_qty"], x["remain_qty"])),
            ("DrivingActivityDatesFlag", flag(x["rollup_dates_flag"])),
            ("FinishDate", date(x["act_end_date"] if complete else x["reend_date"])), ("GUID", x["guid"]),
            ("IsCostUnitsLinked", flag(x["cost_qty_link_flag"])), ("ObjectId", x["taskrsrc_id"]),
            ("OvertimeFactor", value(x["ot_factor"])), ("PlannedCost", value(x["target_cost"])),
            ("PlannedFinishDate", date(x["target_end_date"])), ("PlannedLag", x["target_lag_drtn_hr_cnt"]),
            ("PlannedStartDate", date(x["target_start_date"])), ("PlannedUnits", value(x["target_qty"])),
            ("PlannedUnitsPerTime", x["target_qty_per_hr"]), ("ProjectObjectId", x["proj_id"]),
            ("RateSource", RATE_SOURCES[x["cost_per_qty_source_type"]]), ("RateType", RATE_TYPES[x["rate_type"]]),
            ("RemainingCost", value(x["remain_cost"])), ("RemainingFinishDate", date(x["reend_date"])),
            ("RemainingLag", x["relag_drtn_hr_cnt"]), ("RemainingLateFinishDate", date(x["rem_late_end_date"])),
            ("RemainingLateStartDate", date(x["rem_late_start_date"])),
            ("RemainingStartDate", date(x["restart_date"])), ("RemainingUnits", value(x["remain_qty"])),
            ("RemainingUnitsPerTime", x["remain_qty_per_hr"]), ("ResourceObjectId", x["rsrc_id"]),
            ("ResourceType", RESOURCE_TYPES[x["rsrc_type"]]), ("RoleObjectId", x["role_id"]),
            ("StartDate", date(x["act_start_date"] or x["restart_date"]))])
    for o in t["SCHEDOPTIONS"]:
        if o["proj_id"] != pid:
            continue
        e.object("ScheduleOptions", [
            ("CalculateFloatBasedOnFinishDate", flag(o["sched_use_project_end_date_for_float"])),
            ("ComputeTotalFloatType", {"FT_FF": "Finish Float = Late Finish - Early Finish"}.get(o["sched_float_type"])),
            ("LevelAllResources", flag(o["level_all_rsrc_flag"])),
            ("LevelWithinFloat", flag(o["level_within_float_flag"])),
            ("MakeOpenEndedActivitiesCritical", flag(o["sched_open_critical_flag"])),
            ("MaximumMultipleFloatPaths", o["max_multiple_longest_path"]),
            ("MultipleFloatPathsEnabled", flag(o["enable_multiple_longest_path_calc"])),
            ("MultipleFloatPathsUseTotalFloat", flag(o["use_total_float_multiple_longest_paths"])),
            ("OverAllocationPercentage", o["level_over_alloc_pct"]),
            ("PreserveScheduledEarlyAndLateDates", flag(o["level_keep_sched_date_flag"])),
            ("ProjectObjectId", o["proj_id"]),
            ("RelationshipLagCalendar", {"rcal_Predecessor": "Predecessor Activity Calendar"}.get(
                o["sched_calendar_on_relationship_lag"])),
            ("UseExpectedFinishDates", flag(o["sched_use_expect_end_flag"]))])
