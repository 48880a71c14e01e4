"""The demo's own activity layout as a P6 layout file (.plf): the nested
property text P6 exports, with the columns, grouping, sorting, bars,
timescale and filter the demo's review layout uses."""

from demo_output import write_atomically


def node(name, props=(), children=(), prefix="0||"):
    """One element: "(" prefix name "(" name|value... ")" "(" children ")" ")"."""
    text = "|".join(f"{k}|{v}" for k, v in props)
    return f"({prefix}{name}({text})({''.join(children)}))"


COLUMNS = [
    ("task_code", 90, "Activity%20ID", "L"),
    ("task_name", 260, "Activity+Name", "L"),
    ("target_drtn_hr_cnt", 80, "Original%20Duration", "R"),
    ("start_date", 95, "Start", "L"),
    ("end_date", 95, "Finish", "L"),
    ("total_float_hr_cnt", 75, "Total%20Float", "R"),
]


def layout_text():
    columns = node("Columns", children=[
        node(name, [("width", width), ("column_title", title), ("title_edited", "Y"), ("alignment", align)])
        for name, width, title, align in COLUMNS])
    grouping = node("GroupSortBy", children=[
        node("GroupBys", children=[
            node("GroupBy", [("join_path", "PROJWBS"), ("include_all", "Y"), ("show_code_value", "B")],
                 [node("Caption", [("use_title", "N")])])]),
        node("SortBys", children=[node("SortBy", [("source_field", "start_date"), ("sort_type", "ASC")])]),
        node("Levels", children=[node("Level", [("back_color", 15132390), ("color", 0)])]),
    ])
    not_complete = node("NotComplete", [("filter_id", 9001), ("filter_name", "Not Completed"),
                                        ("source_field", "bool_and")],
                        [node("Criterion", [("table_name", "TASK"), ("source_field", "status_code"),
                                            ("op", "<>"), ("arg1", "TK_Complete")])])
    bars = node("GanttBars", children=[
        node("Current Bar", [("start_source_field", "start_date"), ("end_source_field", "end_date"),
                             ("row_position", 1)],
             [node("MidRect", [("shape", 1), ("color", 16744448), ("border_color", 8388608)]),
              node("Labels", children=[node("task_name", [("position", "R")])])]),
        node("Remaining Work", [("start_source_field", "restart_date"), ("end_source_field", "reend_date"),
                                ("row_position", 1)],
             [node("MidRect", [("shape", 1), ("color", 65280)]),
              node("FilterList", [("source_field", "bool_and")],
                   [node("Filter", [("filter_id", 9001), ("filter_name", "Not Completed")])])]),
        node("Baseline Bar", [("start_source_field", "base_start_date"), ("end_source_field", "base_end_date"),
                              ("row_position", 2)],
             [node("MidRect", [("shape", 2), ("color", 65535)])]),
    ])
    task_view = node("TaskView", children=[
        columns, grouping, node("Filter", [("source_field", "bool_and")], [not_complete]),
        node("GanttSettings", children=[bars])])
    root = node("Root", [("view_type", "VP_ACT"), ("view_name", "Demo Review")], [
        task_view,
        node("DateRange", [("date_scale", 3), ("ordinal_unit", "M"), ("date_offset_type", "N")]),
        node("Settings", [("top_window", "TfrmGanttWindow"), ("bottom_window", "TfrmOrionTaskWindow"),
                          ("show_bottom", "Y"), ("active_tab", "tbsGeneral")]),
    ])
    return root + "\n"


def write(path):
    return write_atomically(path, layout_text().encode("cp1252"))
