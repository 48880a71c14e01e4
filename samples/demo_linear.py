"""The linear demo: a small road project whose activities carry their chainage.

Written by make_demo.py as samples/demo-linear.xer. Each activity has the three
user fields the time-location chart reads: "LINEAR_START_POSITION" and
"LINEAR_END_POSITION" (metres along the road, 0 to 1,000) and
"LINEAR_SHAPE_CODE" (the crew, which names the legend entry). The crews work
along the road one after another; a bridge and two inspections (milestones)
sit between them. Deterministic, standard library only.
"""

from __future__ import annotations

import datetime as dt

PROJECT_ID = 9101
WBS_ID = 9201
CALENDAR_ID = 9301
FIRST_TASK = 91000
UDF_START, UDF_END, UDF_SHAPE = 9401, 9402, 9403
START = dt.datetime(2026, 5, 4, 8, 0)
DATA_DATE = dt.datetime(2026, 5, 4, 8, 0)

# Crew, code prefix, the sections it works in turn (from metre, to metre,
# working days), and the days it starts after the crew before it.
CREWS = [
    ("Clearing", "CLR", [(0, 250, 4), (250, 500, 4), (500, 750, 4), (750, 1000, 4)], 0),
    ("Earthworks", "EWK", [(0, 300, 6), (300, 600, 6), (600, 1000, 8)], 5),
    ("Drainage", "DRN", [(1000, 600, 5), (600, 200, 6), (200, 0, 3)], 12),
    ("Paving", "PAV", [(0, 500, 7), (500, 1000, 7)], 22),
]
BRIDGE = ("Bridge", "BRG", 420, 480, 12, 8)  # crew, code, from, to, days, start day
MILESTONES = [("Inspection", "INS-1", "TT_Mile", 500, 20), ("Inspection", "INS-2", "TT_FinMile", 1000, 38)]

CLNDR_DATA = ("(0||CalendarData()\x7f\x7f  (0||DaysOfWeek()(" +
              "".join(f"\x7f\x7f    (0||{d}()(" +
                      ("\x7f\x7f      (0||0(s|08:00|f|12:00)())\x7f\x7f      (0||1(s|13:00|f|17:00)()))"
                       if 2 <= d <= 6 else ")") + ")"
                      for d in range(1, 8)) +
              "))  (0||VIEW(ShowTotal|Y)())  (0||Exceptions()()))")


def working_day(start: dt.datetime, days: int) -> dt.datetime:
    """The morning `days` working days (Monday to Friday) after `start`."""
    d = start
    while days > 0:
        d += dt.timedelta(days=1)
        if d.weekday() < 5:
            days -= 1
    return d


def finish_of(start: dt.datetime, days: int) -> dt.datetime:
    """The evening of the last of `days` working days from `start`'s morning."""
    return working_day(start, days - 1).replace(hour=17, minute=0)


def xer_date(t):
    return t.strftime("%Y-%m-%d %H:%M")


def activities():
    """(code, name, task type, start, finish, from, to, crew) in schedule order."""
    rows = []
    for crew, prefix, sections, offset in CREWS:
        day = working_day(START, offset) if offset else START
        for k, (a, b, days) in enumerate(sections):
            rows.append((f"{prefix}-{k + 1}", f"{crew} {min(a, b)}-{max(a, b)} m", "TT_Task", day,
                         finish_of(day, days), a, b, crew))
            day = working_day(day, days)
    crew, code, a, b, days, offset = BRIDGE
    day = working_day(START, offset)
    rows.append((code, "Bridge over the creek", "TT_Task", day, finish_of(day, days), a, b, crew))
    for crew, code, kind, at, offset in MILESTONES:
        day = working_day(START, offset)
        when = day if kind == "TT_Mile" else day.replace(hour=17)
        rows.append((code, f"Inspection at {at} m", kind, when, when, at, at, crew))
    return rows


def write(path: str, writer, columns: dict, write_atomically) -> int:
    """Writes the linear demo through `writer` (an XerWriter) with the tables'
    `columns`; returns the file size."""
    acts = activities()
    finish = max(f for _, _, _, _, f, _, _, _ in acts)
    writer.table("CURRTYPE", ["curr_id", "curr_short_name", "curr_symbol", "decimal_digit_cnt", "decimal_symbol",
                              "digit_group_symbol", "base_exch_rate"],
                 [dict(curr_id=1, curr_short_name="USD", curr_symbol="$", decimal_digit_cnt=2, decimal_symbol=".",
                       digit_group_symbol=",", base_exch_rate=1)])
    writer.table("PROJECT", columns["PROJECT"], [dict(
        proj_id=PROJECT_ID, proj_short_name="ROAD-1000", clndr_id=CALENDAR_ID, project_flag="Y",
        last_recalc_date=xer_date(DATA_DATE), plan_start_date=xer_date(START), scd_end_date=xer_date(finish),
        def_duration_type="DT_FixedDUR2", def_complete_pct_type="CP_Drtn", name_sep_char=".")])
    writer.table("CALENDAR", columns["CALENDAR"], [dict(
        clndr_id=CALENDAR_ID, default_flag="Y", clndr_name="Road Crews 5x8", clndr_type="CA_Base", day_hr_cnt=8,
        week_hr_cnt=40, month_hr_cnt=172, year_hr_cnt=2000, rsrc_private="N", clndr_data=CLNDR_DATA)])
    writer.table("PROJWBS", columns["PROJWBS"], [dict(
        wbs_id=WBS_ID, proj_id=PROJECT_ID, seq_num=0, proj_node_flag="Y", sum_data_flag="N",
        status_code="WS_Open", wbs_short_name="ROAD-1000", wbs_name="Riverside Road, 1,000 m")])
    tasks, preds, values = [], [], []
    ids = {}
    for k, (code, name, kind, start, end, a, b, crew) in enumerate(acts):
        task_id = FIRST_TASK + k
        ids[code] = task_id
        hours = 0 if kind != "TT_Task" else 8 * (sum(1 for n in range((end - start).days + 1)
                                                      if (start + dt.timedelta(days=n)).weekday() < 5))
        tasks.append(dict(
            task_id=task_id, proj_id=PROJECT_ID, wbs_id=WBS_ID, clndr_id=CALENDAR_ID, task_type=kind,
            duration_type="DT_FixedDUR2", status_code="TK_NotStart", task_code=code, task_name=name,
            complete_pct_type="CP_Drtn", target_drtn_hr_cnt=hours, remain_drtn_hr_cnt=hours,
            total_float_hr_cnt=0, free_float_hr_cnt=0, early_start_date=xer_date(start),
            early_end_date=xer_date(end), late_start_date=xer_date(start), late_end_date=xer_date(end),
            target_start_date=xer_date(start), target_end_date=xer_date(end), restart_date=xer_date(start),
            reend_date=xer_date(end), rem_late_start_date=xer_date(start), rem_late_end_date=xer_date(end)))
        values += [dict(udf_type_id=UDF_START, fk_id=task_id, proj_id=PROJECT_ID, udf_number=a),
                   dict(udf_type_id=UDF_END, fk_id=task_id, proj_id=PROJECT_ID, udf_number=b),
                   dict(udf_type_id=UDF_SHAPE, fk_id=task_id, proj_id=PROJECT_ID, udf_text=crew)]
    # Each crew's sections follow one another; each crew follows the crew
    # before it section by section where their stretches meet.
    links = []
    for crew, prefix, sections, _ in CREWS:
        links += [(f"{prefix}-{k}", f"{prefix}-{k + 1}", "PR_FS") for k in range(1, len(sections))]
    links += [("CLR-2", "EWK-2", "PR_FS"), ("EWK-1", "DRN-3", "PR_SS"), ("EWK-3", "DRN-1", "PR_FF"),
              ("CLR-2", "BRG", "PR_FS"), ("BRG", "INS-1", "PR_FS"), ("EWK-2", "INS-1", "PR_FS"),
              ("INS-1", "PAV-1", "PR_FS"), ("DRN-3", "PAV-1", "PR_FS"), ("PAV-2", "INS-2", "PR_FS")]
    for k, (a, b, kind) in enumerate(links):
        preds.append(dict(task_pred_id=FIRST_TASK + 500 + k, task_id=ids[b], pred_task_id=ids[a],
                          proj_id=PROJECT_ID, pred_proj_id=PROJECT_ID, pred_type=kind, lag_hr_cnt=0))
    writer.table("TASK", columns["TASK"], tasks)
    writer.table("TASKPRED", columns["TASKPRED"], preds)
    writer.table("UDFTYPE", ["udf_type_id", "table_name", "udf_type_name", "udf_type_label", "logical_data_type",
                             "super_flag"],
                 [dict(udf_type_id=UDF_START, table_name="TASK", udf_type_name="user_field_9401",
                       udf_type_label="LINEAR_START_POSITION", logical_data_type="FT_FLOAT_2_DECIMALS",
                       super_flag="N"),
                  dict(udf_type_id=UDF_END, table_name="TASK", udf_type_name="user_field_9402",
                       udf_type_label="LINEAR_END_POSITION", logical_data_type="FT_FLOAT_2_DECIMALS",
                       super_flag="N"),
                  dict(udf_type_id=UDF_SHAPE, table_name="TASK", udf_type_name="user_field_9403",
                       udf_type_label="LINEAR_SHAPE_CODE", logical_data_type="FT_TEXT", super_flag="N")])
    writer.table("UDFVALUE", ["udf_type_id", "fk_id", "proj_id", "udf_date", "udf_number", "udf_text",
                              "udf_code_id"], values)
    return write_atomically(path, writer.text("2026-05-04").encode("cp1252"))
