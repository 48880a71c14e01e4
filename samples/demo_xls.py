"""The spreadsheet twins of the demo schedule: the tables the XER writer
wrote, laid out as P6 writes its spreadsheet export. One sheet per P6
table (TASK, TASKPRED, PROJCOST, RSRC, TASKRSRC), row 0 the field names,
row 1 the column captions, the data from row 2 on, and a USERDATA sheet
naming the exporting user's units. As P6 writes them, the cells hold the
display texts of coded values ("Finish Milestone", "Completed"), dates as
text in the export's date format ("06-Apr-26 08:00", the shown start and
finish with " A" when actual), and durations, floats, lags and units as
numbers in the user's units: demo.xls in days (P6's eight hours a day,
whatever the activity's calendar), demo-hours.xls in hours.

Standard library only; deterministic.
"""

from __future__ import annotations

import datetime as dt

import biff8

# (field name, title, kind): kinds text, date, number; wbs and wbs_name
# come from the activity's WBS element.
TASK_COLUMNS = [
    ("task_code", "Activity ID", "text"), ("task_name", "Activity Name", "text"),
    ("wbs_id", "WBS Code", "wbs"), ("wbs_name", "WBS Name", "wbs_name"),
    ("task_type", "Activity Type", "text"), ("status_code", "Activity Status", "text"),
    ("duration_type", "Duration Type", "text"), ("complete_pct_type", "% Complete Type", "text"),
    ("priority_type", "Leveling Priority", "text"), ("cstr_type", "Primary Constraint", "text"),
    ("cstr_date", "Primary Constraint Date", "date"), ("cstr_type2", "Secondary Constraint", "text"),
    ("cstr_date2", "Secondary Constraint Date", "date"),
    ("phys_complete_pct", "Physical % Complete", "number", "calc_phys_complete_pct"),
    ("target_drtn_hr_cnt", "Original Duration", "duration"),
    ("remain_drtn_hr_cnt", "Remaining Duration", "duration"),
    ("start_date", "Start", "start"), ("end_date", "Finish", "finish"),
    ("total_float_hr_cnt", "Total Float", "duration"), ("free_float_hr_cnt", "Free Float", "duration"),
    ("target_work_qty", "Budgeted Labor Units", "units"), ("act_work_qty", "Actual Labor Units", "units"),
    ("remain_work_qty", "Remaining Labor Units", "units"),
    ("target_equip_qty", "Budgeted Nonlabor Units", "units"),
    ("act_equip_qty", "Actual Nonlabor Units", "units"),
    ("remain_equip_qty", "Remaining Nonlabor Units", "units"),
    ("act_this_per_work_qty", "Actual This Period Labor Units", "units"),
    ("act_start_date", "Actual Start", "date"), ("act_end_date", "Actual Finish", "date"),
    ("early_start_date", "Early Start", "date"), ("early_end_date", "Early Finish", "date"),
    ("late_start_date", "Late Start", "date"), ("late_end_date", "Late Finish", "date"),
    ("expect_end_date", "Expected Finish", "date"), ("restart_date", "Remaining Early Start", "date"),
    ("reend_date", "Remaining Early Finish", "date"), ("target_start_date", "Planned Start", "date"),
    ("target_end_date", "Planned Finish", "date"), ("rem_late_start_date", "Remaining Late Start", "date"),
    ("rem_late_end_date", "Remaining Late Finish", "date"), ("suspend_date", "Suspend Date", "date"),
    ("resume_date", "Resume Date", "date"), ("external_early_start_date", "External Early Start", "date"),
    ("external_late_end_date", "External Late Finish", "date"), ("create_date", "Added Date", "date"),
    ("update_date", "Last Modified Date", "date"), ("create_user", "Added By", "text"),
    ("update_user", "Last Modified By", "text"), ("rev_fdbk_flag", "New Feedback", "text"),
    ("lock_plan_flag", "Lock Remaining", "text"), ("auto_compute_act_flag", "Auto Compute Actuals", "text"),
    ("driving_path_flag", "Longest Path", "text"), ("critical_flag", "Critical", "critical"),
]
RSRC_COLUMNS = [
    ("rsrc_short_name", "Resource ID", "text"), ("rsrc_name", "Resource Name", "text"),
    ("rsrc_type", "Resource Type", "text"), ("active_flag", "Active", "text"), ("email_addr", "E-Mail", "text"),
    ("office_phone", "Office Phone", "text"), ("other_phone", "Other Phone", "text"),
    ("rsrc_title_name", "Title", "text"), ("ot_factor", "Overtime Factor", "number"),
]
EXPENSE_COLUMNS = [
    ("task_id", "Activity ID", "text"), ("cost_name", "Expense Item", "text"), ("vendor_name", "Vendor", "text"),
    ("target_cost", "Budgeted Cost", "number"), ("act_cost", "Actual Cost", "number"),
    ("remain_cost", "Remaining Cost", "number"), ("cost_load_type", "Accrual Type", "text"),
]
ASSIGNMENT_NUMBERS = [("target_qty", "Budgeted Units", "units"), ("remain_qty", "Remaining Units", "units"),
                      ("act_reg_qty", "Actual Regular Units", "units"),
                      ("act_ot_qty", "Actual Overtime Units", "units"),
                      ("target_cost", "Budgeted Cost", "number"), ("act_reg_cost", "Actual Regular Cost", "number"),
                      ("act_ot_cost", "Actual Overtime Cost", "number"),
                      ("remain_cost", "Remaining Cost", "number")]
ASSIGNMENT_DATES = [("target_start_date", "Planned Start"), ("target_end_date", "Planned Finish"),
                    ("act_start_date", "Actual Start"), ("act_end_date", "Actual Finish"),
                    ("restart_date", "Remaining Early Start"), ("reend_date", "Remaining Early Finish")]


# The display texts P6 writes for the coded values, by field.
DISPLAY = {
    "task_type": {"TT_Task": "Task Dependent", "TT_Rsrc": "Resource Dependent", "TT_LOE": "Level of Effort",
                  "TT_Mile": "Start Milestone", "TT_FinMile": "Finish Milestone", "TT_WBS": "WBS Summary"},
    "status_code": {"TK_Complete": "Completed", "TK_Active": "In Progress", "TK_NotStart": "Not Started"},
    "duration_type": {"DT_FixedRate": "Fixed Units/Time", "DT_FixedDrtn": "Fixed Duration and Units/Time",
                      "DT_FixedQty": "Fixed Units", "DT_FixedDUR2": "Fixed Duration & Units"},
    "complete_pct_type": {"CP_Phys": "Physical", "CP_Drtn": "Duration", "CP_Units": "Units"},
    "priority_type": {"PT_Top": "Top", "PT_High": "High", "PT_Normal": "Normal", "PT_Low": "Low",
                      "PT_Lowest": "Lowest"},
    "cstr_type": {"CS_ALAP": "As Late As Possible", "CS_MSO": "Start On", "CS_MSOB": "Start On or Before",
                  "CS_MSOA": "Start On or After", "CS_MANDSTART": "Mandatory Start", "CS_MEO": "Finish On",
                  "CS_MEOB": "Finish On or Before", "CS_MEOA": "Finish On or After",
                  "CS_MANDFIN": "Mandatory Finish"},
    "pred_type": {"PR_FS": "FS", "PR_SS": "SS", "PR_FF": "FF", "PR_SF": "SF"},
    "rsrc_type": {"RT_Labor": "Labor", "RT_Equip": "Nonlabor", "RT_Mat": "Material"},
    "cost_load_type": {"CL_Start": "Start of Activity", "CL_End": "End of Activity",
                       "CL_Uniform": "Uniform over Activity"},
}
DISPLAY["cstr_type2"] = DISPLAY["cstr_type"]
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]


class Units:
    """The exporting user's units: the USERDATA lines, the letter of the
    captions and the hours in one unit of durations and of work."""

    def __init__(self, word, letter, hours):
        self.lines = [f"DurationQtyType={word}", f"SmallScaleQtyType={word}", "DateFormat=dd-mmm-yy",
                      "TimeFormat=HH:MM", "CurrencyFormat=US Dollar"]
        self.letter = letter
        self.hours = hours


DAYS = Units("QT_Day", "d", 8.0)
HOURS = Units("QT_Hour", "h", 1.0)


def xer_date(text):
    return dt.datetime.strptime(text, "%Y-%m-%d %H:%M") if text else None


def date_text(text, actual=False):
    """An XER date in the export's date format; " A" after an actual date."""
    t = xer_date(text)
    if t is None:
        return None
    shown = f"{t.day:02d}-{MONTHS[t.month - 1]}-{t.year % 100:02d} {t.hour:02d}:{t.minute:02d}"
    return shown + " A" if actual else shown


def xer_number(text, hours=1.0):
    return float(text) / hours if text else None


def caption(title, kind, units):
    return f"{title}({units.letter})" if kind in ("duration", "units") else title


def cell(kind, text, units, name=""):
    if kind == "date":
        return date_text(text)
    if kind == "number":
        return xer_number(text)
    if kind in ("duration", "units"):
        return xer_number(text, units.hours)
    shown = DISPLAY.get(name, {})
    return shown.get(text, text) or None


def critical(t, threshold):
    """Critical as P6 shows it: float within the project's limit, unless the
    activity is complete or a level of effort."""
    float_text = t.get("total_float_hr_cnt", "")
    return (float_text != "" and float(float_text) <= threshold and t.get("status_code") != "TK_Complete"
            and t.get("task_type") != "TT_LOE")


def shown_dates(t):
    """The start and finish the export shows, as the XER reader derives them:
    actual dates where there are, else the remaining ones; a milestone shows
    one side only."""
    status = t.get("status_code", "")
    start, start_actual = t.get("act_start_date", ""), True
    finish, finish_actual = t.get("reend_date", ""), False
    if status == "TK_Complete":
        finish, finish_actual = t.get("act_end_date", ""), True
    elif status != "TK_Active":
        start, start_actual = (t.get("restart_date", "") or t.get("early_start_date", "")), False
    if t.get("task_type") == "TT_Mile":
        finish = ""
    elif t.get("task_type") == "TT_FinMile":
        start = ""
    return date_text(start, start_actual), date_text(finish, finish_actual)


def sheet(columns, rows):
    """Row 0 the field names, row 1 the titles, then the data."""
    return [[c[0] for c in columns], [c[1] for c in columns]] + rows


def wbs_paths(tables, project_id):
    """Each WBS element of the project and its dotted path from the project's node."""
    elements = {w["wbs_id"]: w for w in tables["PROJWBS"] if w["proj_id"] == project_id}
    paths = {}
    for wbs_id, element in elements.items():
        parts, seen, at = [], set(), element
        while at is not None and at["wbs_id"] not in seen:
            seen.add(at["wbs_id"])
            parts.append(at["wbs_short_name"])
            if at["proj_node_flag"] == "Y":
                break
            at = elements.get(at["parent_wbs_id"])
        paths[wbs_id] = ".".join(reversed(parts))
    return elements, paths


def sheets_of(tables, units, shape=None):
    """The sheets of the first project of the tables (name -> rows of cell
    values, from the rows as an XER export holds them), in the units of
    `shape` (DAYS or HOURS); without one, in hours with `units` as the
    USERDATA lines."""
    if shape is None:
        shape = Units("QT_Hour", "h", 1.0)
        shape.lines = list(units)
    project_id = tables["PROJECT"][0]["proj_id"]
    elements, paths = wbs_paths(tables, project_id)
    tasks = [t for t in tables["TASK"] if t["proj_id"] == project_id]
    code_of = {t["task_id"]: t["task_code"] for t in tasks}
    text_udfs = [u for u in tables.get("UDFTYPE", [])
                 if u["table_name"] == "TASK" and u["logical_data_type"] == "FT_TEXT"]
    udf_text = {(v["udf_type_id"], v["fk_id"]): v.get("udf_text", "") for v in tables.get("UDFVALUE", [])}
    threshold = float(tables["PROJECT"][0].get("critical_drtn_hr_cnt") or 0)
    columns = [(c[3] if len(c) > 3 else c[0], caption(c[1], c[2], shape)) for c in TASK_COLUMNS]
    columns += [("user_field_" + u["udf_type_id"], u["udf_type_label"]) for u in text_udfs]
    rows = []
    for t in tasks:
        row = []
        start, finish = shown_dates(t)
        for c in TASK_COLUMNS:
            name, kind = c[0], c[2]
            if kind == "wbs":
                row.append(paths.get(t["wbs_id"]) or None)
            elif kind == "wbs_name":
                element = elements.get(t["wbs_id"])
                row.append(element["wbs_name"] if element else None)
            elif kind == "start":
                row.append(start)
            elif kind == "finish":
                row.append(finish)
            elif kind == "critical":
                row.append("Y" if critical(t, threshold) else "N")
            else:
                row.append(cell(kind, t.get(name, ""), shape, name))
        row += [udf_text.get((u["udf_type_id"], t["task_id"])) or None for u in text_udfs]
        rows.append(row)
    result = [("TASK", sheet(columns, rows))]

    relationships = [r for r in tables.get("TASKPRED", []) if r["task_id"] in code_of and r["pred_task_id"] in code_of]
    result.append(("TASKPRED", sheet([("task_id", "Activity ID"), ("pred_task_id", "Predecessor"),
                                      ("pred_type", "Relationship Type"), ("lag_hr_cnt", f"Lag({shape.letter})")],
                                     [[code_of[r["task_id"]], code_of[r["pred_task_id"]],
                                       cell("text", r["pred_type"], shape, "pred_type"),
                                       xer_number(r["lag_hr_cnt"], shape.hours)] for r in relationships])))
    expenses = [x for x in tables.get("PROJCOST", []) if x["task_id"] in code_of]
    result.append(("PROJCOST", sheet(EXPENSE_COLUMNS, [[code_of[x["task_id"]]] + [cell(c[2], x[c[0]], shape, c[0])
                                                                                    for c in EXPENSE_COLUMNS[1:]]
                                                       for x in expenses])))

    calendars = {c["clndr_id"]: c["clndr_name"] for c in tables.get("CALENDAR", [])}
    currencies = {c["curr_id"]: c["curr_type"] for c in tables.get("CURRTYPE", [])}
    rates = {}
    for rate in tables.get("RSRCRATE", []):
        rates.setdefault(rate["rsrc_id"], rate)
    resources = tables.get("RSRC", [])
    short_of = {r["rsrc_id"]: r["rsrc_short_name"] for r in resources}
    result.append(("RSRC", sheet([c[:2] for c in RSRC_COLUMNS] + [("clndr_id", "Calendar"), ("curr_id", "Currency"),
                                                                 ("cost_per_qty", "Price/Unit")],
                                 [[cell(c[2], r[c[0]], shape, c[0]) for c in RSRC_COLUMNS]
                                  + [calendars.get(r["clndr_id"]), currencies.get(r["curr_id"]),
                                     xer_number(rates.get(r["rsrc_id"], {}).get("cost_per_qty", ""))]
                                  for r in resources])))

    assignments = [a for a in tables.get("TASKRSRC", []) if a["task_id"] in code_of and a["rsrc_id"] in short_of]
    result.append(("TASKRSRC", sheet([("task_id", "Activity ID"), ("rsrc_id", "Resource ID")]
                                     + [(n, caption(title, kind, shape)) for n, title, kind in ASSIGNMENT_NUMBERS]
                                     + ASSIGNMENT_DATES,
                                     [[code_of[a["task_id"]], short_of[a["rsrc_id"]]]
                                      + [cell(kind, a.get(n, ""), shape) for n, _, kind in ASSIGNMENT_NUMBERS]
                                      + [date_text(a.get(n, "")) for n, _ in ASSIGNMENT_DATES]
                                      for a in assignments])))
    result.append(("USERDATA", [["user_data"], ["User Data"], ["\r\n".join(shape.lines)]]))
    return result


def write(path, tables):
    """demo.xls (days) at `path` and its hours twin beside it; the size of
    the first."""
    size = biff8.save(path, sheets_of(tables, None, DAYS))
    biff8.save(path[: -len(".xls")] + "-hours.xls", sheets_of(tables, None, HOURS))
    return size
