"""The spreadsheet twin of the demo schedule: the tables the XER writer
wrote, laid out as P6 lays out its spreadsheet export. One sheet per P6
table (TASK, TASKPRED, PROJCOST, RSRC, TASKRSRC), row 0 the field names,
row 1 the column titles, the data from row 2 on, and a USERDATA sheet
naming the exporting user's units: durations and units in hours, as the activities
run on calendars of 8, 10 and 24 hours a day.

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
    ("target_drtn_hr_cnt", "Original Duration(h)", "number"),
    ("remain_drtn_hr_cnt", "Remaining Duration(h)", "number"),
    ("total_float_hr_cnt", "Total Float(h)", "number"), ("free_float_hr_cnt", "Free Float(h)", "number"),
    ("target_work_qty", "Budgeted Labor Units(h)", "number"), ("act_work_qty", "Actual Labor Units(h)", "number"),
    ("remain_work_qty", "Remaining Labor Units(h)", "number"),
    ("target_equip_qty", "Budgeted Nonlabor Units(h)", "number"),
    ("act_equip_qty", "Actual Nonlabor Units(h)", "number"),
    ("remain_equip_qty", "Remaining Nonlabor Units(h)", "number"),
    ("act_this_per_work_qty", "Actual This Period Labor Units(h)", "number"),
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
    ("driving_path_flag", "Longest Path", "text"),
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
ASSIGNMENT_NUMBERS = [("target_qty", "Budgeted Units"), ("remain_qty", "Remaining Units"),
                      ("act_reg_qty", "Actual Regular Units"), ("act_ot_qty", "Actual Overtime Units"),
                      ("target_cost", "Budgeted Cost"), ("act_reg_cost", "Actual Regular Cost"),
                      ("act_ot_cost", "Actual Overtime Cost"), ("remain_cost", "Remaining Cost")]
ASSIGNMENT_DATES = [("target_start_date", "Planned Start"), ("target_end_date", "Planned Finish"),
                    ("act_start_date", "Actual Start"), ("act_end_date", "Actual Finish"),
                    ("restart_date", "Remaining Early Start"), ("reend_date", "Remaining Early Finish")]


def xer_date(text):
    return dt.datetime.strptime(text, "%Y-%m-%d %H:%M") if text else None


def xer_number(text):
    return float(text) if text else None


def cell(kind, text):
    if kind == "date":
        return xer_date(text)
    if kind == "number":
        return xer_number(text)
    return text or None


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


def sheets_of(tables, units):
    """The sheets of the first project of the tables (name -> rows of cell
    texts, as an XER export holds them); `units` the USERDATA lines."""
    project_id = tables["PROJECT"][0]["proj_id"]
    elements, paths = wbs_paths(tables, project_id)
    tasks = [t for t in tables["TASK"] if t["proj_id"] == project_id]
    code_of = {t["task_id"]: t["task_code"] for t in tasks}
    text_udfs = [u for u in tables.get("UDFTYPE", [])
                 if u["table_name"] == "TASK" and u["logical_data_type"] == "FT_TEXT"]
    udf_text = {(v["udf_type_id"], v["fk_id"]): v.get("udf_text", "") for v in tables.get("UDFVALUE", [])}
    columns = [(c[3] if len(c) > 3 else c[0], c[1]) for c in TASK_COLUMNS]
    columns += [("user_field_" + u["udf_type_id"], u["udf_type_label"]) for u in text_udfs]
    rows = []
    for t in tasks:
        row = []
        for c in TASK_COLUMNS:
            name, kind = c[0], c[2]
            if kind == "wbs":
                row.append(paths.get(t["wbs_id"]) or None)
            elif kind == "wbs_name":
                element = elements.get(t["wbs_id"])
                row.append(element["wbs_name"] if element else None)
            else:
                row.append(cell(kind, t.get(name, "")))
        row += [udf_text.get((u["udf_type_id"], t["task_id"])) or None for u in text_udfs]
        rows.append(row)
    result = [("TASK", sheet(columns, rows))]

    relationships = [r for r in tables.get("TASKPRED", []) if r["task_id"] in code_of and r["pred_task_id"] in code_of]
    result.append(("TASKPRED", sheet([("task_id", "Activity ID"), ("pred_task_id", "Predecessor"),
                                      ("pred_type", "Relationship Type"), ("lag_hr_cnt", "Lag(h)")],
                                     [[code_of[r["task_id"]], code_of[r["pred_task_id"]], r["pred_type"],
                                       xer_number(r["lag_hr_cnt"])] for r in relationships])))
    expenses = [x for x in tables.get("PROJCOST", []) if x["task_id"] in code_of]
    result.append(("PROJCOST", sheet(EXPENSE_COLUMNS, [[code_of[x["task_id"]]] + [cell(c[2], x[c[0]])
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
                                 [[cell(c[2], r[c[0]]) for c in RSRC_COLUMNS]
                                  + [calendars.get(r["clndr_id"]), currencies.get(r["curr_id"]),
                                     xer_number(rates.get(r["rsrc_id"], {}).get("cost_per_qty", ""))]
                                  for r in resources])))

    assignments = [a for a in tables.get("TASKRSRC", []) if a["task_id"] in code_of and a["rsrc_id"] in short_of]
    result.append(("TASKRSRC", sheet([("task_id", "Activity ID"), ("rsrc_id", "Resource ID")]
                                     + ASSIGNMENT_NUMBERS + ASSIGNMENT_DATES,
                                     [[code_of[a["task_id"]], short_of[a["rsrc_id"]]]
                                      + [xer_number(a.get(n, "")) for n, _ in ASSIGNMENT_NUMBERS]
                                      + [xer_date(a.get(n, "")) for n, _ in ASSIGNMENT_DATES]
                                      for a in assignments])))
    result.append(("USERDATA", [["user_data"], ["User Data"], ["\r\n".join(units)]]))
    return result


def write(path, tables):
    return biff8.save(path, sheets_of(tables, ["DurationQtyType=QT_Hour", "SmallScaleQtyType=QT_Hour"]))
