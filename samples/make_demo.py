#!/usr/bin/env python3
"""Writes the demo schedule: a mid-size construction project and its baseline.

    samples/make_demo.py            writes samples/demo.xer, demo-baseline.xer,
                                    demo-facts.tsv, the twins of demo.xer
                                    (demo.xml, demo.xls, demo-hours.xls) and the linear road
                                    project demo-linear.xer and the pounds variant
                                    demo-pounds.xer beside this script

The schedule is built as plain objects first (calendars, projects, WBS,
activities, relationships, resources, codes, user fields, notebooks), its
dates worked out by a forward and a backward pass on the working calendars,
and only then written out. The P6 XML and spreadsheet twins of demo.xer
(writers in demo_p6xml.py and demo_xls.py beside this script) are written
from the rows the XER writer made of the model, so they carry the same
values. The facts file lists values of the model as the program shows them
with its default display settings (days without decimals, dd-Mon-yy dates);
the end-to-end tests compare the loaded files against it.

Deterministic: one fixed seed, no clock, standard library only.
"""

from __future__ import annotations

import datetime as dt
import os
import random
import sys
from dataclasses import dataclass, field

# The writers beside this script, imported without leaving compiled copies.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import demo_p6xml  # noqa: E402  (beside this script)
import demo_linear  # noqa: E402
import demo_plf  # noqa: E402
import demo_xls  # noqa: E402
from demo_output import write_atomically  # noqa: E402

SEED = 20260406
MINUTE = dt.timedelta(minutes=1)
DAY = dt.timedelta(days=1)

# ---------------------------------------------------------------- calendars


@dataclass(eq=False)
class Calendar:
    clndr_id: int
    name: str
    kind: str  # CA_Base (global) or CA_Project
    hours_per_day: int
    week: dict  # weekday 1 (Sunday) .. 7 (Saturday) -> [(start minute, finish minute)]
    holidays: list = field(default_factory=list)  # dates without work
    proj_id: int | None = None
    default: bool = False

    @property
    def week_hours(self) -> int:
        return sum(f - s for periods in self.week.values() for s, f in periods) // 60

    def periods(self, day: dt.date):
        if day in self._holiday_set:
            return []
        return self.week[(day.isoweekday() % 7) + 1]

    def __post_init__(self):
        self._holiday_set = set(self.holidays)

    # An instant as (day, minute of day); finishes at 24:00 stay on their day.
    @staticmethod
    def _split(t: dt.datetime):
        return t.date(), t.hour * 60 + t.minute

    @staticmethod
    def _join(day: dt.date, minute: int) -> dt.datetime:
        return dt.datetime.combine(day, dt.time()) + minute * MINUTE

    def snap_start(self, t: dt.datetime) -> dt.datetime:
        """The first working instant at or after t."""
        day, m = self._split(t)
        for _ in range(400):
            for s, f in self.periods(day):
                if m < f:
                    return self._join(day, max(s, m))
            day, m = day + DAY, 0
        raise ValueError("no working time")

    def snap_finish(self, t: dt.datetime) -> dt.datetime:
        """The last working instant at or before t (the end of a period)."""
        day, m = self._split(t)
        for _ in range(400):
            for s, f in reversed(self.periods(day)):
                if m > s:
                    return self._join(day, min(f, m))
            day, m = day - DAY, 1440
        raise ValueError("no working time")

    def add(self, t: dt.datetime, minutes: int) -> dt.datetime:
        """The instant `minutes` of work after t."""
        if minutes == 0:
            return t
        day, m = self._split(self.snap_start(t))
        left = minutes
        for _ in range(5000):
            for s, f in self.periods(day):
                if f <= m:
                    continue
                take = f - max(s, m)
                if left <= take:
                    return self._join(day, max(s, m) + left)
                left -= take
            day, m = day + DAY, 0
        raise ValueError("span too long")

    def subtract(self, t: dt.datetime, minutes: int) -> dt.datetime:
        """The instant `minutes` of work before t."""
        if minutes == 0:
            return t
        day, m = self._split(self.snap_finish(t))
        left = minutes
        for _ in range(5000):
            for s, f in reversed(self.periods(day)):
                if s >= m:
                    continue
                take = min(f, m) - s
                if left <= take:
                    return self._join(day, min(f, m) - left)
                left -= take
            day, m = day - DAY, 1440
        raise ValueError("span too long")

    def working(self, a: dt.datetime, b: dt.datetime) -> int:
        """Working minutes from a to b; negative when b is earlier."""
        if b < a:
            return -self.working(b, a)
        total = 0
        day, m = self._split(a)
        end_day, end_m = self._split(b)
        while day <= end_day:
            hi = end_m if day == end_day else 1440
            for s, f in self.periods(day):
                total += max(0, min(f, hi) - max(s, m))
            day, m = day + DAY, 0
        return total


def us_holidays(years):
    days = []
    for y in years:
        def nth(weekday, n, month):  # weekday 0 = Monday
            d = dt.date(y, month, 1)
            d += dt.timedelta(days=(weekday - d.weekday()) % 7)
            return d + dt.timedelta(weeks=n - 1)

        def last(weekday, month):
            d = dt.date(y, month + 1, 1) - DAY
            return d - dt.timedelta(days=(d.weekday() - weekday) % 7)

        def observed(d):
            return d + DAY if d.weekday() == 6 else (d - DAY if d.weekday() == 5 else d)

        thanksgiving = nth(3, 4, 11)
        days += [observed(dt.date(y, 1, 1)), last(0, 5), observed(dt.date(y, 7, 4)), nth(0, 1, 9),
                 thanksgiving, thanksgiving + DAY, observed(dt.date(y, 12, 25))]
    return sorted(set(days))


# ---------------------------------------------------------------- schedule model


@dataclass
class Project:
    proj_id: int
    short_name: str
    name: str
    plan_start: dt.datetime
    data_date: dt.datetime
    must_finish: dt.datetime | None
    clndr_id: int
    guid: str
    finish: dt.datetime | None = None  # the scheduled finish, set by the passes


@dataclass(eq=False)
class WBS:
    wbs_id: int
    short_name: str
    name: str
    parent: "WBS | None"
    seq: int
    project_node: bool = False
    children: list = field(default_factory=list)

    def path(self) -> str:
        """The dotted code path below the project level."""
        parts, node = [], self
        while node and not node.project_node:
            parts.append(node.short_name)
            node = node.parent
        return ".".join(reversed(parts))

    def code(self, project_short: str) -> str:
        p = self.path()
        return f"{project_short}.{p}" if p else project_short


@dataclass(eq=False)
class Activity:
    task_id: int
    code: str
    name: str
    wbs: WBS
    calendar: Calendar
    kind: str  # TT_Task, TT_Rsrc, TT_Mile, TT_FinMile
    days: int  # original duration in days of its calendar
    actual_delta_days: int = 0  # how much longer (or shorter) the work really took
    cstr_type: str = ""
    cstr_date: dt.datetime | None = None
    preds: list = field(default_factory=list)
    succs: list = field(default_factory=list)
    assignments: list = field(default_factory=list)
    codes: dict = field(default_factory=dict)  # code type -> code value
    udf: dict = field(default_factory=dict)  # UDF type -> value
    memos: list = field(default_factory=list)  # (topic, text)
    in_baseline: bool = True
    # Set by the passes.
    status: str = "TK_NotStart"
    es: dt.datetime | None = None
    ef: dt.datetime | None = None
    ls: dt.datetime | None = None
    lf: dt.datetime | None = None
    act_start: dt.datetime | None = None
    act_end: dt.datetime | None = None
    remain_min: int = 0
    total_float_min: int | None = None
    free_float_min: int | None = None
    plan_start: dt.datetime | None = None
    plan_end: dt.datetime | None = None

    @property
    def duration_min(self) -> int:
        return self.days * self.calendar.hours_per_day * 60

    @property
    def milestone(self) -> bool:
        return self.kind in ("TT_Mile", "TT_FinMile")


@dataclass(eq=False)
class Relationship:
    rel_id: int
    pred: Activity
    succ: Activity
    kind: str  # PR_FS, PR_SS, PR_FF, PR_SF
    lag_days: int = 0  # on the predecessor's calendar

    @property
    def lag_min(self) -> int:
        return self.lag_days * self.pred.calendar.hours_per_day * 60


@dataclass(eq=False)
class Role:
    role_id: int
    short_name: str
    name: str
    rate: float


@dataclass(eq=False)
class Resource:
    rsrc_id: int
    short_name: str
    name: str
    rsrc_type: str  # RT_Labor, RT_Equip, RT_Mat
    role: Role | None
    rates: list  # (start date, price per unit)
    units_per_hour: float
    unit: str | None = None  # material unit abbreviation

    def price_at(self, t: dt.datetime) -> float:
        price = self.rates[0][1]
        for start, p in self.rates:
            if start <= t:
                price = p
        return price


@dataclass(eq=False)
class Assignment:
    taskrsrc_id: int
    activity: Activity
    resource: Resource
    role: Role | None
    units_per_hour: float


@dataclass(eq=False)
class CodeType:
    type_id: int
    name: str
    scope: str  # AS_Global or AS_Project
    short_len: int
    values: list = field(default_factory=list)


@dataclass(eq=False)
class CodeValue:
    code_id: int
    ctype: CodeType
    short_name: str
    name: str
    parent: "CodeValue | None" = None


@dataclass(eq=False)
class UDFType:
    udf_id: int
    table: str
    label: str
    data_type: str


@dataclass
class Schedule:
    project: Project
    calendars: list
    wbs: list
    activities: list
    relationships: list
    roles: list
    resources: list
    assignments: list
    code_types: list
    udf_types: list
    memo_topics: list  # (id, name)
    wbs_udf: dict  # WBS -> text of the WBS user field


# ---------------------------------------------------------------- building the project


class Builder:
    def __init__(self):
        self.next_task = 240001
        self.next_wbs = 52001
        self.next_rel = 610001
        self.next_asg = 880001
        self.activities: list[Activity] = []
        self.relationships: list[Relationship] = []
        self.assignments: list[Assignment] = []
        self.wbs: list[WBS] = []

    def add_wbs(self, short, name, parent, project_node=False):
        node = WBS(self.next_wbs, short, name, parent, len(parent.children) + 1 if parent else 0, project_node)
        self.next_wbs += 1
        if parent:
            parent.children.append(node)
        self.wbs.append(node)
        return node

    def add_activity(self, code, name, wbs, calendar, days, kind="TT_Task"):
        a = Activity(self.next_task, code, name, wbs, calendar, kind, 0 if kind in ("TT_Mile", "TT_FinMile") else days)
        self.next_task += 1
        self.activities.append(a)
        return a

    def link(self, pred, succ, kind="PR_FS", lag_days=0):
        """One relationship per pair of activities, as P6 allows."""
        if pred is succ or any(r.pred is pred for r in succ.preds):
            return None
        r = Relationship(self.next_rel, pred, succ, kind, lag_days)
        self.next_rel += 1
        pred.succs.append(r)
        succ.preds.append(r)
        self.relationships.append(r)
        return r

    def assign(self, activity, resource, units_per_hour=None, role=None):
        a = Assignment(self.next_asg, activity, resource, role or resource.role,
                       units_per_hour if units_per_hour is not None else resource.units_per_hour)
        self.next_asg += 1
        activity.assignments.append(a)
        self.assignments.append(a)
        return a


# The steps of every slab pour: name and weight.
STEPS = [("Pre-pour inspection", 1), ("Place concrete", 3), ("Finish and start curing", 2)]
# Expenses: activity code, expense, vendor, amount.
EXPENSES = [("PR-ARC-050", "Building permit fee", "City of Riverside", 48500.0),
            ("PR-STR-050", "Structural peer review", "Hale Engineering", 22000.0),
            ("PR-PRC-015", "Tower crane mobilization", "Summit Crane Rental", 65000.0),
            ("A-SUB-Z1-010", "Geotechnical testing", "GeoLab Services", 9800.0),
            ("B-SUB-Z1-010", "Geotechnical testing", "GeoLab Services", 12400.0),
            ("CL-A-060", "Commissioning agent", "Commissioning Partners", 38000.0),
            ("CL-B-060", "Commissioning agent", "Commissioning Partners", 52000.0)]

# Work packages: (name, days, crew resource short names, note). Activities
# of a package follow one another; the note "ss" marks a start-to-start
# overlap with the previous step (lag in days), "ff" a finish-to-finish one,
# "24h" work on the 24-hour calendar, "mile" a finish milestone.
STRUCTURE_STEPS = [
    ("Layout and survey", 1, ["FE"], None),
    ("Erect column formwork", 3, ["CARP", "CRANE"], None),
    ("Place column rebar", 2, ["IRON"], ("ss", 1)),
    ("Pour columns", 1, ["CONC", "PUMP", "CONCRETE"], None),
    ("Erect deck formwork", 4, ["CARP", "CRANE"], None),
    ("Place deck rebar and embeds", 3, ["IRON"], ("ss", 2)),
    ("Pour slab", 1, ["CONC", "PUMP", "CONCRETE"], None),
    ("Cure slab", 3, [], "24h"),
]
ENVELOPE_STEPS = [
    ("Install curtain wall anchors", 2, ["GLAZ"], None),
    ("Set exterior framing", 4, ["CARP"], None),
    ("Install sheathing and air barrier", 3, ["CARP"], ("ss", 2)),
    ("Install windows", 4, ["GLAZ", "LIFT"], None),
    ("Install cladding panels", 5, ["GLAZ", "LIFT"], ("ss", 2)),
    ("Seal joints", 2, ["LAB"], ("ff", 1)),
    ("Water test", 1, ["FE"], None),
    ("Envelope inspection", 0, [], "mile"),
]
SERVICES_STEPS = [
    ("Layout sleeves and hangers", 1, ["PLMB"], None),
    ("Install sanitary and storm piping", 4, ["PLMB"], None),
    ("Install domestic water piping", 3, ["PLMB"], ("ss", 2)),
    ("Install fire sprinkler mains", 4, ["FIRE"], None),
    ("Install fire sprinkler branches", 3, ["FIRE"], ("ss", 2)),
    ("Install ductwork mains", 5, ["SHMT", "LIFT"], None),
    ("Install branch ductwork", 4, ["SHMT"], ("ss", 2)),
    ("Install hydronic piping", 4, ["PIPE"], None),
    ("Install conduit and boxes", 4, ["ELEC"], None),
    ("Pull wire", 3, ["ELEC"], ("ss", 1)),
    ("Install low-voltage cabling", 3, ["ELEC"], None),
    ("Pressure test piping", 1, ["PIPE"], "24h"),
    ("Above-ceiling inspection", 1, ["FE"], None),
    ("Services rough-in complete", 0, [], "mile"),
]
INTERIOR_STEPS = [
    ("Frame interior partitions", 4, ["CARP"], None),
    ("Hang drywall", 4, ["DRYW", "BOARD"], None),
    ("Tape and finish drywall", 4, ["DRYW"], ("ss", 2)),
    ("Prime and paint walls", 3, ["PAINT"], None),
    ("Install ceiling grid", 3, ["CARP"], None),
    ("Install light fixtures", 2, ["ELEC"], None),
    ("Install ceiling tiles", 2, ["CARP"], ("ff", 1)),
    ("Install flooring", 4, ["FLOOR"], None),
    ("Install casework", 3, ["CARP"], None),
    ("Install plumbing fixtures", 2, ["PLMB"], None),
    ("Install doors and hardware", 3, ["CARP"], None),
    ("Install signage", 1, ["LAB"], None),
    ("Punch list", 3, ["LAB"], None),
    ("Floor turnover", 0, [], "mile"),
]
SUBSTRUCTURE_STEPS = [
    ("Excavate footings", 3, ["OPER", "EXC"], None),
    ("Install underslab utilities", 3, ["PLMB"], None),
    ("Form footings", 3, ["CARP"], None),
    ("Place footing rebar", 2, ["IRON"], ("ss", 1)),
    ("Pour footings", 1, ["CONC", "PUMP", "CONCRETE"], None),
    ("Form foundation walls", 4, ["CARP", "CRANE"], None),
    ("Pour foundation walls", 1, ["CONC", "PUMP", "CONCRETE"], None),
    ("Waterproof foundation walls", 3, ["LAB"], None),
    ("Backfill and compact", 3, ["OPER", "EXC"], None),
    ("Pour slab on grade", 1, ["CONC", "PUMP", "CONCRETE"], "24h-next"),
]
SITE_STEPS = [
    ("Clear and grub", 3, ["OPER", "EXC"], None),
    ("Strip topsoil", 2, ["OPER", "EXC"], None),
    ("Mass excavation", 6, ["OPER", "EXC"], None),
    ("Install erosion control", 2, ["LAB"], ("ss", 1)),
    ("Install storm drainage", 5, ["PLMB", "EXC"], None),
    ("Install sanitary sewer", 4, ["PLMB", "EXC"], ("ss", 2)),
    ("Install water main", 4, ["PLMB", "EXC"], None),
    ("Install electrical duct bank", 5, ["ELEC", "EXC"], None),
    ("Fine grade", 3, ["OPER"], None),
    ("Place aggregate base", 2, ["OPER"], None),
    ("Pave and stripe", 3, ["LAB"], None),
    ("Landscape and irrigate", 4, ["LAB"], ("ff", 2)),
]
PRECON_STEPS = [
    ("Schematic design", 15, ["PM"], None),
    ("Design development", 20, ["PM"], None),
    ("Construction documents", 25, ["PM"], ("ss", 10)),
    ("Coordination review", 5, ["FE"], None),
    ("Issue for permit", 2, ["PM"], None),
    ("Agency review", 20, [], None),
    ("Respond to comments", 5, ["PM"], None),
    ("Permit issued", 0, [], "mile"),
    ("Prepare bid packages", 5, ["PM"], None),
    ("Award subcontracts", 5, ["PM"], None),
]
CLOSEOUT_STEPS = [
    ("Start up air handling units", 3, ["SHMT"], "24h"),
    ("Start up boilers and chillers", 3, ["PIPE"], "24h"),
    ("Test and balance", 5, ["SHMT"], None),
    ("Fire alarm acceptance test", 2, ["ELEC"], None),
    ("Elevator inspection", 2, ["FE"], None),
    ("Commissioning functional tests", 5, ["FE"], "24h"),
    ("Owner training", 3, ["PM"], None),
    ("Final cleaning", 3, ["LAB"], None),
    ("Authority final inspection", 1, ["FE"], None),
    ("Certificate of occupancy", 0, [], "mile"),
    ("Operations manuals and warranties", 5, ["PM"], None),
    ("Building handover", 0, [], "mile"),
]

TRADE_OF_RESOURCE = {
    "CARP": "CARP", "IRON": "STEEL", "CONC": "CONC", "GLAZ": "ENV", "PLMB": "MEP", "FIRE": "MEP", "SHMT": "MEP",
    "PIPE": "MEP", "ELEC": "ELEC", "DRYW": "FIN", "PAINT": "FIN", "FLOOR": "FIN", "OPER": "SITE", "LAB": "GC",
    "FE": "GC", "PM": "GC",
}

BUILDINGS = [("A", "Building A - Outpatient Clinic", 6), ("B", "Building B - Inpatient Tower", 12),
             ("C", "Building C - Central Plant", 3), ("D", "Building D - Medical Offices", 7)]
SITE_AREAS = [("N", "North Area"), ("S", "South Area"), ("E", "East Area"), ("W", "West Area"),
              ("C", "Central Courtyard"), ("P", "Parking and Access Roads")]


def build_model(rng: random.Random) -> Schedule:
    b = Builder()
    plan_start = dt.datetime(2025, 3, 3, 8, 0)
    data_date = dt.datetime(2026, 4, 6, 8, 0)
    project = Project(proj_id=7101, short_name="RMC", name="Riverside Medical Campus", plan_start=plan_start,
                      data_date=data_date, must_finish=None, clndr_id=9001, guid="Rm9EZW1vU2NoZWR1bGUwMQ")
    years = range(2024, 2029)
    holidays = us_holidays(years)
    week5 = {d: ([(480, 720), (780, 1020)] if 2 <= d <= 6 else []) for d in range(1, 8)}
    week6 = {d: ([(420, 720), (750, 1050)] if 2 <= d <= 7 else []) for d in range(1, 8)}
    week24 = {d: [(0, 1440)] for d in range(1, 8)}
    standard = Calendar(9001, "Standard 5 Day (8h)", "CA_Base", 8, week5, holidays, default=True)
    site = Calendar(9002, "Site 6 Day (10h)", "CA_Project", 10, week6,
                    [h for h in holidays if h.month in (1, 7, 12)], proj_id=project.proj_id)
    continuous = Calendar(9003, "24 Hour Continuous", "CA_Base", 24, week24, [])
    calendars = [standard, site, continuous]

    root = b.add_wbs(project.short_name, project.name, None, project_node=True)
    pre = b.add_wbs("PRE", "Preconstruction", root)
    site_wbs = b.add_wbs("SITE", "Sitework and Utilities", root)
    bld = b.add_wbs("BLD", "Buildings", root)
    clo = b.add_wbs("CLO", "Commissioning and Closeout", root)

    milestones = {}
    mwbs = b.add_wbs("MS", "Key Milestones", root)

    def milestone(code, name, kind="TT_Mile"):
        m = b.add_activity(code, name, mwbs, standard, 0, kind)
        milestones[code] = m
        return m

    ntp = milestone("MS-0010", "Notice to proceed")
    ntp.cstr_type, ntp.cstr_date = "CS_MSOA", plan_start
    groundbreaking = milestone("MS-0020", "Site mobilization complete", "TT_FinMile")
    topping = milestone("MS-0030", "Structure topped out", "TT_FinMile")
    dried_in = milestone("MS-0040", "All buildings dried in", "TT_FinMile")
    substantial = milestone("MS-0050", "Substantial completion", "TT_FinMile")
    final = milestone("MS-0060", "Final completion", "TT_FinMile")

    def package(wbs, prefix, steps, calendar, crews, scale=1):
        """A chain of activities; returns them in order."""
        acts = []
        for n, (name, days, crew, note) in enumerate(steps, start=1):
            days *= scale
            cal = continuous if note in ("24h",) else calendar
            kind = "TT_FinMile" if note == "mile" else "TT_Task"
            a = b.add_activity(f"{prefix}-{n * 10:03d}", name, wbs, cal, days, kind)
            if kind == "TT_Task" and crew and cal is standard and rng.random() < 0.25:
                a.kind = "TT_Rsrc"
            r = rng.random()
            a.actual_delta_days = 0 if r < 0.6 or a.milestone else (1 if r < 0.85 else (2 if r < 0.95 else -1))
            if a.days + a.actual_delta_days < 1 and not a.milestone:
                a.actual_delta_days = 0
            if acts:
                if isinstance(note, tuple) and note[0] == "ss":
                    b.link(acts[-1], a, "PR_SS", note[1])
                    # The overlapped step also waits for the one before the previous.
                    if len(acts) > 1:
                        b.link(acts[-2], a, "PR_FS")
                elif isinstance(note, tuple) and note[0] == "ff":
                    b.link(acts[-1], a, "PR_FF", note[1])
                elif note == "24h-next":
                    b.link(acts[-1], a, "PR_FS", 1)
                else:
                    b.link(acts[-1], a, "PR_FS")
            for short in crew:
                res = crews[short]
                b.assign(a, res)
            acts.append(a)
        return acts

    resources, roles = make_resources()
    crews = {r.short_name: r for r in resources}

    # Preconstruction: design, permits and procurement by discipline.
    pre_last = []
    for short, name in [("ARC", "Architectural"), ("STR", "Structural"), ("MEP", "Mechanical and Electrical"),
                        ("CIV", "Civil")]:
        disc = b.add_wbs(short, name, pre)
        acts = package(disc, f"PR-{short}", PRECON_STEPS, standard, crews)
        b.link(ntp, acts[0], "PR_FS")
        pre_last.append(acts)
    permit_milestones = [acts[7] for acts in pre_last]
    # Long-lead procurement, one package per item.
    proc = b.add_wbs("PRC", "Long-Lead Procurement", pre)
    proc_items = []
    for k, (item, days) in enumerate([("Tower crane", 30), ("Structural steel embeds", 25), ("Curtain wall", 60),
                                      ("Air handling units", 80), ("Switchgear", 90), ("Elevators", 100),
                                      ("Chillers and boilers", 85), ("Emergency generator", 95)], start=1):
        sub = b.add_activity(f"PR-PRC-{k * 10:03d}", f"Submit and approve {item.lower()}", proc, standard, 10)
        fab = b.add_activity(f"PR-PRC-{k * 10 + 5:03d}", f"Fabricate and deliver {item.lower()}", proc, standard,
                             days)
        b.assign(sub, crews["PM"], 0.25)
        b.link(pre_last[k % 4][2], sub, "PR_SS", 10)
        b.link(sub, fab, "PR_FS")
        proc_items.append(fab)
    # The crane cannot arrive before its pad is ready.
    proc_items[0].cstr_type, proc_items[0].cstr_date = "CS_MSOA", dt.datetime(2025, 6, 2, 8, 0)

    # Sitework by area, on the six-day site calendar.
    site_acts = {}
    for short, name in SITE_AREAS:
        area = b.add_wbs(short, name, site_wbs)
        grading = b.add_wbs("GRD", "Grading and Drainage", area)
        util = b.add_wbs("UTL", "Utilities", area)
        paving = b.add_wbs("PAV", "Paving and Landscape", area)
        a1 = package(grading, f"ST-{short}-GRD", SITE_STEPS[:4], site, crews, 2)
        a2 = package(util, f"ST-{short}-UTL", SITE_STEPS[4:8], site, crews, 2)
        a3 = package(paving, f"ST-{short}-PAV", SITE_STEPS[8:], site, crews, 2)
        b.link(permit_milestones[3], a1[0], "PR_FS")
        b.link(a1[-1], a2[0], "PR_FS")
        b.link(a2[-1], a3[0], "PR_FS", 5)
        site_acts[short] = (a1, a2, a3)
    b.link(site_acts["N"][0][1], groundbreaking, "PR_FF")
    b.link(site_acts["S"][0][1], groundbreaking, "PR_FF")

    # Buildings: substructure by zone, then floor by floor.
    last_structure, last_envelope, building_turnover = [], [], {}
    building_subs = []
    for short, name, floors in BUILDINGS:
        bw = b.add_wbs(short, name, bld)
        sub = b.add_wbs("SUB", "Substructure", bw)
        stru = b.add_wbs("STR", "Superstructure", bw)
        env = b.add_wbs("ENV", "Building Envelope", bw)
        svc = b.add_wbs("MEP", "Mechanical, Electrical and Plumbing", bw)
        fin = b.add_wbs("INT", "Interiors", bw)
        zones = []
        previous_building_sub = building_subs[-1] if building_subs else None
        for z in range(1, 4):
            zw = b.add_wbs(f"Z{z}", f"Zone {z}", sub)
            acts = package(zw, f"{short}-SUB-Z{z}", SUBSTRUCTURE_STEPS, standard, crews, 2)
            if previous_building_sub is not None:
                # One excavation crew and one crane: the buildings follow one another.
                b.link(previous_building_sub[z - 1][4], acts[0], "PR_FS", 5)
            area_of_zone = SITE_AREAS[(len(zones) + "ABCD".index(short)) % len(SITE_AREAS)][0]
            b.link(site_acts[area_of_zone][0][2], acts[0], "PR_FS")
            if zones:
                b.link(zones[-1][4], acts[4], "PR_FS", 1)
            zones.append(acts)
        building_subs.append(zones)
        prev_str = prev_env = prev_svc = prev_int = None
        for level in range(1, floors + 1):
            lv = f"L{level:02d}"
            sw = b.add_wbs(lv, f"Level {level}", stru)
            ew = b.add_wbs(lv, f"Level {level}", env)
            mw = b.add_wbs(lv, f"Level {level}", svc)
            iw = b.add_wbs(lv, f"Level {level}", fin)
            s = package(sw, f"{short}-STR-{lv}", STRUCTURE_STEPS, standard, crews, 2)
            e = package(ew, f"{short}-ENV-{lv}", ENVELOPE_STEPS, standard, crews, 2)
            m = package(mw, f"{short}-MEP-{lv}", SERVICES_STEPS, standard, crews, 2)
            i = package(iw, f"{short}-INT-{lv}", INTERIOR_STEPS, standard, crews, 2)
            if prev_str is None:
                for z in zones:
                    b.link(z[-1], s[0], "PR_FS")
                b.link(proc_items[0], s[1], "PR_FS")
            else:
                b.link(prev_str[6], s[0], "PR_FS")  # the next level is laid out on the slab below
                b.link(prev_str[6], s[1], "PR_FS", 1)  # and formed once that slab can carry the forms
            b.link(s[-1], e[0], "PR_FS", 2)
            b.link(s[-1], m[0], "PR_FS")
            b.link(e[3], i[0], "PR_SS", 3)
            b.link(m[-1], i[0], "PR_FS")
            b.link(m[9], i[1], "PR_FS")
            if prev_env is not None:
                b.link(prev_env[4], e[4], "PR_FF", 3)
                b.link(prev_svc[5], m[5], "PR_SS", 5)
                b.link(prev_int[7], i[7], "PR_FS")
            if level == 1:
                b.link(proc_items[2], e[0], "PR_FS")
                b.link(proc_items[3], m[5], "PR_FS")
            prev_str, prev_env, prev_svc, prev_int = s, e, m, i
        last_structure.append(prev_str[-1])
        last_envelope.append(prev_env[-1])
        building_turnover[short] = prev_int[-1]
        # Temporary heat keeps running until the permanent plant takes over.
        if short == "A":
            temp = b.add_activity("A-MEP-TMP-010", "Provide temporary heat", svc, continuous, 20)
            b.assign(temp, crews["HEATER"])
            b.link(prev_str[-1], temp, "PR_FS")
            temp_heat = temp
    for a in last_structure:
        b.link(a, topping, "PR_FS")
    # The parking area is the tower's laydown yard until its third floor is poured.
    third_floor = next(a for a in b.activities if a.code == "B-STR-L03-070")
    b.link(third_floor, site_acts["P"][0][0], "PR_FS")
    for a in last_envelope:
        b.link(a, dried_in, "PR_FS")

    # Commissioning and closeout per building.
    handovers = []
    for short, name, _ in BUILDINGS:
        cw = b.add_wbs(short, f"{name.split(' - ')[0]} Closeout", clo)
        acts = package(cw, f"CL-{short}", CLOSEOUT_STEPS, standard, crews, 2)
        b.link(building_turnover[short], acts[0], "PR_FS")
        b.link(proc_items[6], acts[1], "PR_FS")
        if short == "A":
            b.link(acts[0], temp_heat, "PR_SF")  # temporary heat ends once the air handlers run
        if short == "D":
            b.link(proc_items[5], acts[4], "PR_FS")
            b.link(proc_items[4], acts[3], "PR_FS")
            b.link(proc_items[7], acts[5], "PR_FS")
        b.link(acts[9], substantial, "PR_FS")
        handovers.append(acts[-1])
    for a in handovers:
        b.link(a, final, "PR_FS")
    for acts in site_acts.values():
        b.link(acts[2][-1], substantial, "PR_FS")
    substantial.cstr_type, substantial.cstr_date = "CS_MEOB", dt.datetime(2027, 6, 11, 17, 0)

    # Scope added after the baseline was set: a second crane pad on site.
    extra = b.add_wbs("X", "Added Scope", site_wbs)
    added = package(extra, "ST-X", [("Survey second crane pad", 1, ["FE"], None),
                                    ("Pour second crane pad", 2, ["CONC", "CONCRETE"], None),
                                    ("Erect second tower crane", 3, ["CRANE", "OPER"], None)], standard, crews)
    b.link(site_acts["E"][0][2], added[0], "PR_FS")
    b.link(added[-1], milestones["MS-0030"], "PR_FS")
    for a in added:
        a.in_baseline = False

    code_types = make_codes(b.activities)
    udf_types = make_udfs(b.activities, rng)
    memo_topics = [(31, "Scope of work"), (32, "Risks and issues"), (33, "Delay log")]
    make_memos(b.activities, rng)
    wbs_udf = {w: f"CC-{4000 + k:04d}" for k, w in enumerate(b.wbs) if not w.project_node and w.parent.project_node}

    schedule = Schedule(project, calendars, b.wbs, b.activities, b.relationships, roles, resources, b.assignments,
                        code_types, udf_types, memo_topics, wbs_udf)
    return schedule


def make_resources():
    roles = [Role(3101, "SUPT", "Superintendent", 95.0), Role(3102, "FORE", "Foreman", 78.0),
             Role(3103, "JRN", "Journeyman", 64.0), Role(3104, "APP", "Apprentice", 38.0),
             Role(3105, "ENG", "Field Engineer", 72.0), Role(3106, "OPR", "Equipment Operator", 70.0)]
    role = {r.short_name: r for r in roles}
    raise_date = dt.datetime(2026, 1, 1, 0, 0)
    early = dt.datetime(2024, 1, 1, 0, 0)
    labor = [("PM", "Project Manager", "SUPT", 125.0, 0.5), ("FE", "Field Engineer", "ENG", 78.0, 1.0),
             ("CARP", "Carpenter Crew", "JRN", 62.0, 4.0), ("IRON", "Ironworker Crew", "JRN", 71.5, 3.0),
             ("CONC", "Concrete Finisher Crew", "JRN", 58.0, 4.0), ("GLAZ", "Glazier Crew", "JRN", 66.0, 3.0),
             ("PLMB", "Plumber Crew", "JRN", 74.0, 2.0), ("FIRE", "Sprinkler Fitter Crew", "JRN", 72.0, 2.0),
             ("SHMT", "Sheet Metal Crew", "JRN", 69.0, 3.0), ("PIPE", "Pipefitter Crew", "JRN", 76.0, 2.0),
             ("ELEC", "Electrician Crew", "JRN", 73.0, 3.0), ("DRYW", "Drywall Crew", "JRN", 55.0, 4.0),
             ("PAINT", "Painter Crew", "APP", 48.0, 2.0), ("FLOOR", "Flooring Crew", "JRN", 52.0, 2.0),
             ("OPER", "Equipment Operator", "OPR", 70.0, 1.0), ("LAB", "General Laborers", "APP", 42.0, 3.0)]
    equipment = [("CRANE", "Tower Crane", 185.0, 1.0), ("PUMP", "Concrete Pump", 240.0, 1.0),
                 ("EXC", "Excavator", 150.0, 1.0), ("LIFT", "Boom Lift", 45.0, 1.0),
                 ("HEATER", "Temporary Heater", 12.0, 2.0)]
    materials = [("CONCRETE", "Ready-Mix Concrete", 165.0, 15.0, "m3"), ("BOARD", "Gypsum Board", 9.5, 20.0, "m2")]
    resources = []
    rid = 4101
    for short, name, r, price, units in labor:
        resources.append(Resource(rid, short, name, "RT_Labor", role[r], [(early, price), (raise_date,
                                                                                           round(price * 1.04, 2))],
                                  units))
        rid += 1
    for short, name, price, units in equipment:
        resources.append(Resource(rid, short, name, "RT_Equip", None, [(early, price)], units))
        rid += 1
    for short, name, price, units, unit in materials:
        resources.append(Resource(rid, short, name, "RT_Mat", None, [(early, price)], units, unit))
        rid += 1
    return resources, roles


def make_codes(activities):
    party = CodeType(5101, "Responsible Party", "AS_Global", 8)
    phase = CodeType(5102, "Phase", "AS_Project", 4)
    area = CodeType(5103, "Area", "AS_Project", 6)
    trade = CodeType(5104, "Trade", "AS_Global", 6)
    cid = iter(range(5201, 5400))

    def value(t, short, name, parent=None):
        v = CodeValue(next(cid), t, short, name, parent)
        t.values.append(v)
        return v

    parties = {s: value(party, s, n) for s, n in [("GC", "General Contractor"), ("ARCH", "Architect of Record"),
                                                  ("OWNER", "Owner"), ("SUB", "Subcontractor"),
                                                  ("AUTH", "Authority Having Jurisdiction")]}
    phases = {s: value(phase, s, n) for s, n in [("DES", "Design"), ("PRC", "Procurement"), ("CON", "Construction"),
                                                 ("COM", "Commissioning")]}
    site = value(area, "SITE", "Site")
    bldg = value(area, "BLDG", "Buildings")
    areas = {"SITE": site, "BLDG": bldg}
    for s, n, _ in BUILDINGS:
        areas[s] = value(area, s, n, bldg)
    for s, n in SITE_AREAS:
        areas["SITE-" + s] = value(area, s, n, site)
    trades = {s: value(trade, s, n) for s, n in [("GC", "General Conditions"), ("CARP", "Carpentry"),
                                                 ("STEEL", "Reinforcing Steel"), ("CONC", "Concrete"),
                                                 ("ENV", "Envelope"), ("MEP", "Mechanical"), ("ELEC", "Electrical"),
                                                 ("FIN", "Finishes"), ("SITE", "Sitework")]}
    for a in activities:
        top = a.code.split("-")[0]
        if top == "PR":
            a.codes[phase] = phases["PRC" if "-PRC-" in a.code else "DES"]
            a.codes[party] = parties["AUTH" if "Agency" in a.name or "Permit issued" == a.name else
                                     ("ARCH" if "design" in a.name.lower() or "documents" in a.name else "GC")]
        elif top == "CL":
            a.codes[phase] = phases["COM"]
            a.codes[party] = parties["OWNER" if "Owner" in a.name or "handover" in a.name else "GC"]
            a.codes[area] = areas[a.code.split("-")[1]]
        elif top == "MS":
            a.codes[party] = parties["GC"]
        else:
            a.codes[phase] = phases["CON"]
            if top == "ST":
                zone = a.code.split("-")[1]
                a.codes[area] = areas.get("SITE-" + zone, site)
            else:
                a.codes[area] = areas[top]
            crew = [x.resource.short_name for x in a.assignments if x.resource.rsrc_type == "RT_Labor"]
            a.codes[party] = parties["SUB" if crew and crew[0] not in ("LAB", "FE", "PM") else "GC"]
            if crew and crew[0] in TRADE_OF_RESOURCE:
                a.codes[trade] = trades[TRADE_OF_RESOURCE[crew[0]]]
    return [party, phase, area, trade]


def make_udfs(activities, rng):
    package = UDFType(6101, "TASK", "Contract Package", "FT_TEXT")
    quantity = UDFType(6102, "TASK", "Concrete Volume (m3)", "FT_FLOAT_2_DECIMALS")
    crew = UDFType(6103, "TASK", "Crew Size", "FT_INT")
    inspection = UDFType(6104, "TASK", "Inspection Date", "FT_START_DATE")
    cost_centre = UDFType(6105, "PROJWBS", "Cost Centre", "FT_TEXT")
    for a in activities:
        top = a.code.split("-")[0]
        if top in ("A", "B", "C", "D"):
            a.udf[package] = f"BP-{top}-{a.code.split('-')[1]}"
        if "Pour" in a.name:
            a.udf[quantity] = round(rng.uniform(40, 420) * 4) / 4
        labor = [x for x in a.assignments if x.resource.rsrc_type == "RT_Labor"]
        if labor:
            a.udf[crew] = int(round(sum(x.units_per_hour for x in labor)))
        if "inspection" in a.name.lower() or "test" in a.name.lower():
            a.udf[inspection] = None  # filled from the finish once the dates are known
    return [package, quantity, crew, inspection, cost_centre]


def make_memos(activities, rng):
    for k, a in enumerate(activities):
        if "Pour" in a.name and k % 3 == 0:
            a.memos.append((31, f"<HTML><BODY><P>{a.name} per structural drawings S-{200 + k % 60}.</P>"
                                f"<P>Notify the testing agency 48 hours ahead.</P></BODY></HTML>"))
        if a.actual_delta_days > 0 and k % 4 == 0:
            a.memos.append((33, f"<HTML><BODY><P>Took {a.actual_delta_days} day(s) longer than planned: "
                                f"{rng.choice(['rain', 'late delivery', 'crew shortage', 'inspection rework'])}."
                                f"</P></BODY></HTML>"))
        if a.code.startswith("PR-PRC") and a.days > 50:
            a.memos.append((32, "<HTML><BODY><P>Long lead item: confirm the factory slot every month.</P>"
                                "</BODY></HTML>"))


# ---------------------------------------------------------------- the passes


def topological(activities):
    order, state = [], {}
    for start in activities:
        if start.task_id in state:
            continue
        stack = [(start, iter(start.preds))]
        state[start.task_id] = 1
        while stack:
            node, it = stack[-1]
            nxt = next(it, None)
            if nxt is None:
                stack.pop()
                state[node.task_id] = 2
                order.append(node)
            elif state.get(nxt.pred.task_id) is None:
                state[nxt.pred.task_id] = 1
                stack.append((nxt.pred, iter(nxt.pred.preds)))
            elif state[nxt.pred.task_id] == 1:
                raise ValueError(f"loop through {nxt.pred.code}")
    return order


def forward(activities, start: dt.datetime, data_date: dt.datetime | None, use_actual: bool):
    """Early dates; with a data date, the work before it becomes actual."""
    for a in topological(activities):
        cal = a.calendar
        start_bound = start
        finish_bound = None
        for r in a.preds:
            p = r.pred
            pcal = p.calendar
            if r.kind == "PR_FS":
                start_bound = max(start_bound, pcal.add(p.ef, r.lag_min))
            elif r.kind == "PR_SS":
                start_bound = max(start_bound, pcal.add(p.act_start or p.es, r.lag_min))
            elif r.kind == "PR_FF":
                t = pcal.add(p.ef, r.lag_min)
                finish_bound = t if finish_bound is None else max(finish_bound, t)
            else:  # PR_SF
                t = pcal.add(p.act_start or p.es, r.lag_min)
                finish_bound = t if finish_bound is None else max(finish_bound, t)
        if a.cstr_type == "CS_MSOA" and a.cstr_date:
            start_bound = max(start_bound, a.cstr_date)
        def place(dur):
            if a.kind == "TT_FinMile":
                # At the finish it follows; on a start instant, there.
                t = start_bound if finish_bound is None else max(start_bound, finish_bound)
                return (t, t) if cal.snap_finish(t) == t else (cal.snap_start(t),) * 2
            if a.kind == "TT_Mile":
                return (cal.snap_start(start_bound),) * 2
            es = cal.snap_start(start_bound)
            ef = cal.add(es, dur)
            if finish_bound is not None and finish_bound > ef:
                ef = finish_bound if cal.snap_finish(finish_bound) == finish_bound else cal.snap_start(finish_bound)
                es = cal.subtract(ef, dur)
            return es, ef

        es, ef = place(a.duration_min)
        a.status = "TK_NotStart"
        a.act_start = a.act_end = None
        a.remain_min = a.duration_min
        if data_date is not None and es < data_date:
            # Begun before the data date: it took the time it really took.
            if use_actual and not a.milestone:
                es, ef = place((a.days + a.actual_delta_days) * cal.hours_per_day * 60)
            a.act_start = es
            if ef <= data_date:
                a.status, a.act_end, a.remain_min = "TK_Complete", ef, 0
            else:
                a.status = "TK_Active"
                restart = cal.snap_start(data_date)
                a.remain_min = cal.working(restart, ef)
                es = restart  # the remaining work starts at the data date
        a.es, a.ef = es, ef
    return max(a.ef for a in activities)


def backward(activities, finish: dt.datetime):
    for a in reversed(topological(activities)):
        if a.status == "TK_Complete":
            a.ls = a.lf = None
            a.total_float_min = a.free_float_min = None
            continue
        cal = a.calendar
        dur = a.remain_min
        lf = finish
        free = cal.working(a.ef, finish)
        for r in a.succs:
            s = r.succ
            if s.status == "TK_Complete":
                continue
            pcal = cal  # lags run on the predecessor's calendar
            if r.kind == "PR_FS" and s.status == "TK_NotStart":
                bound = pcal.subtract(s.ls, r.lag_min)
                early = pcal.subtract(s.es, r.lag_min)
            elif r.kind == "PR_SS" and s.status == "TK_NotStart" and a.status == "TK_NotStart":
                bound = cal.add(pcal.subtract(s.ls, r.lag_min), dur)
                early = cal.add(pcal.subtract(s.es, r.lag_min), dur)
            elif r.kind == "PR_FF":
                bound = pcal.subtract(s.lf, r.lag_min)
                early = pcal.subtract(s.ef, r.lag_min)
            elif r.kind == "PR_SF" and a.status == "TK_NotStart":
                bound = cal.add(pcal.subtract(s.lf, r.lag_min), dur)
                early = cal.add(pcal.subtract(s.ef, r.lag_min), dur)
            else:
                continue
            lf = min(lf, bound)
            free = min(free, cal.working(a.ef, early))
        if a.cstr_type == "CS_MEOB" and a.cstr_date:
            lf = min(lf, a.cstr_date)
        if a.kind == "TT_Mile":
            ls = lf = cal.snap_start(lf)
        else:
            lf = cal.snap_finish(lf)
            ls = cal.subtract(lf, dur)
        a.ls, a.lf = ls, lf
        a.total_float_min = cal.working(a.ef, lf)
        a.free_float_min = max(0, min(free, a.total_float_min)) if a.total_float_min >= 0 else 0


def activity_values(s: Schedule, a: Activity, baseline: dict | None = None, revised: dict | None = None):
    """The activity's dates, durations and status: of the current schedule,
    or of the baseline plan when its passes are given."""
    cal = a.calendar
    if baseline is not None:
        b = baseline[a.task_id]
        days = (revised or {}).get(a.task_id, a.days)
        return dict(status="TK_NotStart", es=b["es"], ef=b["ef"], ls=b["ls"], lf=b["lf"], tf=b["tf"], ff=b["ff"],
                    act_start=None, act_end=None, remain=days * cal.hours_per_day * 60,
                    target=days * cal.hours_per_day * 60, plan_start=b["es"], plan_end=b["ef"],
                    restart=b["es"], data_date=s.project.plan_start)
    return dict(status=a.status, es=a.es, ef=a.ef, ls=a.ls, lf=a.lf, tf=a.total_float_min, ff=a.free_float_min,
                act_start=a.act_start, act_end=a.act_end, remain=a.remain_min, target=a.duration_min,
                plan_start=a.plan_start, plan_end=a.plan_end, restart=a.es, data_date=s.project.data_date)


def assignment_values(x: Assignment, d):
    """Units and costs of one assignment for the activity's values `d`."""
    a = x.activity
    target_h = d["target"] / 60
    remain_h = d["remain"] / 60
    if d["status"] == "TK_Complete":
        actual_h = (d["target"] / 60) + a.actual_delta_days * a.calendar.hours_per_day
        remain_h = 0
    elif d["status"] == "TK_Active":
        actual_h = a.calendar.working(d["act_start"], a.calendar.snap_start(d["data_date"])) / 60
    else:
        actual_h = 0
    per_hour = x.units_per_hour
    price = x.resource.price_at(d["plan_start"] or d["es"])
    target_qty = round(target_h * per_hour, 3)
    act_qty = round(actual_h * per_hour, 3)
    remain_qty = round(remain_h * per_hour, 3)
    return dict(target_qty=target_qty, act_qty=act_qty, remain_qty=remain_qty, price=price,
                target_cost=round(target_qty * price, 2), act_cost=round(act_qty * price, 2),
                remain_cost=round(remain_qty * price, 2))


def revise_baseline_durations(s: Schedule, rng: random.Random):
    """The baseline held some original durations the team later re-estimated."""
    revised = {}
    for a in s.activities:
        if a.milestone or not a.in_baseline:
            continue
        if rng.random() < 0.08:
            revised[a.task_id] = a.days
            a.days = max(1, a.days + rng.choice([-1, 1, 2]))
    return revised


# ---------------------------------------------------------------- XER writer


def xer_date(t):
    return "" if t is None else t.strftime("%Y-%m-%d %H:%M")


def number(v, decimals=None):
    if v is None:
        return ""
    if decimals is not None:
        return f"{v:.{decimals}f}"
    if isinstance(v, float) and v.is_integer():
        return str(int(v))
    return f"{v:.12g}" if isinstance(v, float) else str(v)


def hours(minutes):
    if minutes is None:
        return ""
    h = minutes / 60
    return str(int(h)) if h == int(h) else f"{h:.2f}".rstrip("0")


def guid_of(prefix, n):
    # P6 writes 22-character base64 guids; these are made from the id alone.
    alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
    value = (n * 2654435761 + hash_text(prefix)) & ((1 << 128) - 1)
    text = ""
    for _ in range(22):
        text += alphabet[value % 64]
        value = (value // 64) ^ (n * 40503)
    return text


def hash_text(text):
    h = 0
    for ch in text:
        h = (h * 131 + ord(ch)) & 0xFFFFFFFF
    return h


def clndr_data(cal: Calendar) -> str:
    """The calendar's property text as P6 writes it (0x7F 0x7F for its line breaks)."""
    nl = "\x7f\x7f"

    def periods(ps, indent):
        return "".join(f"{nl}{' ' * indent}(0||{k}(s|{s // 60:02d}:{s % 60:02d}|f|{(f // 60) % 24:02d}:{f % 60:02d})())"
                       for k, (s, f) in enumerate(ps))

    text = f"(0||CalendarData(){nl}  (0||DaysOfWeek()("
    for d in range(1, 8):
        ps = cal.week[d]
        text += f"{nl}    (0||{d}()(" + (periods(ps, 6) + ")" if ps else ")") + ")"
    text += f"))  (0||VIEW(ShowTotal|Y)())  (0||Exceptions()("
    for k, day in enumerate(cal.holidays):
        serial = (day - dt.date(1899, 12, 30)).days
        text += f"{nl}    (0||{k}(d|{serial})())"
    text += ")))"
    return text


class XerWriter:
    """Tables in the order and with the columns of a P6 8.2 export."""

    def __init__(self):
        self.lines = []
        self.tables = {}  # name -> rows as dicts of the cells' texts, for the other formats' writers

    def table(self, name, columns, rows):
        rows = list(rows)
        self.tables[name] = [{c: "" if row.get(c) is None else str(row.get(c)) for c in columns} for row in rows]
        self.lines.append(f"%T\t{name}")
        self.lines.append("%F\t" + "\t".join(columns))
        for row in rows:
            cells = [row.get(c, "") for c in columns]
            self.lines.append("%R\t" + "\t".join("" if v is None else str(v) for v in cells))

    def text(self, export_date, currency="USD"):
        header = (f"ERMHDR\t8.2\t{export_date}\tProject\tadmin\tadmin\tdbxDatabaseNoName\tProject Management"
                  f"\t{currency}")
        return "\r\n".join([header] + self.lines + ["%E", ""])


# The currencies of an export, base currency first.
DOLLARS = [dict(curr_id=1, decimal_digit_cnt=2, curr_symbol="$", decimal_symbol=".", digit_group_symbol=",",
                pos_curr_fmt_type="#1.1", neg_curr_fmt_type="(#1.1)", curr_type="US Dollar", curr_short_name="USD",
                group_digit_cnt=3, base_exch_rate=1)]
# The pounds variant: the same schedule priced in pounds, with the dollar as a
# second currency; the sign is byte 0xA3 of code page 1252.
POUNDS = [dict(curr_id=1, decimal_digit_cnt=2, curr_symbol="\u00a3", decimal_symbol=".", digit_group_symbol=",",
               pos_curr_fmt_type="#1.1", neg_curr_fmt_type="(#1.1)", curr_type="Pound Sterling",
               curr_short_name="GBP", group_digit_cnt=3, base_exch_rate=1),
          dict(curr_id=2, decimal_digit_cnt=2, curr_symbol="$", decimal_symbol=".", digit_group_symbol=",",
               pos_curr_fmt_type="#1.1", neg_curr_fmt_type="(#1.1)", curr_type="US Dollar", curr_short_name="USD",
               group_digit_cnt=3, base_exch_rate=1.27)]

CURRTYPE_COLUMNS = ["curr_id", "decimal_digit_cnt", "curr_symbol", "decimal_symbol", "digit_group_symbol",
                    "pos_curr_fmt_type", "neg_curr_fmt_type", "curr_type", "curr_short_name", "group_digit_cnt",
                    "base_exch_rate"]
PROJECT_COLUMNS = ["proj_id", "fy_start_month_num", "rsrc_self_add_flag", "allow_complete_flag",
                   "rsrc_multi_assign_flag", "checkout_flag", "project_flag", "step_complete_flag",
                   "cost_qty_recalc_flag", "batch_sum_flag", "name_sep_char", "def_complete_pct_type",
                   "proj_short_name", "acct_id", "orig_proj_id", "source_proj_id", "base_type_id", "clndr_id",
                   "sum_base_proj_id", "task_code_base", "task_code_step", "priority_num", "wbs_max_sum_level",
                   "strgy_priority_num", "last_checksum", "critical_drtn_hr_cnt", "def_cost_per_qty",
                   "last_recalc_date", "plan_start_date", "plan_end_date", "scd_end_date", "add_date",
                   "last_tasksum_date", "fcst_start_date", "def_duration_type", "task_code_prefix", "guid",
                   "def_qty_type", "add_by_name", "web_local_root_path", "proj_url", "def_rate_type",
                   "add_act_remain_flag", "act_this_per_link_flag", "def_task_type", "act_pct_link_flag",
                   "critical_path_type", "task_code_prefix_flag", "def_rollup_dates_flag",
                   "use_project_baseline_flag", "rem_target_link_flag", "reset_planned_flag", "allow_neg_act_flag",
                   "sum_assign_level", "last_fin_dates_id", "last_baseline_update_date", "cr_external_key",
                   "apply_actuals_date", "location_id", "loaded_scope_level", "export_flag", "new_fin_dates_id",
                   "baselines_to_export", "baseline_names_to_export", "next_data_date", "close_period_flag",
                   "sum_refresh_date", "trsrcsum_loaded", "sumtask_loaded"]
CALENDAR_COLUMNS = ["clndr_id", "default_flag", "clndr_name", "proj_id", "base_clndr_id", "last_chng_date",
                    "clndr_type", "day_hr_cnt", "week_hr_cnt", "month_hr_cnt", "year_hr_cnt", "rsrc_private",
                    "clndr_data"]
SCHEDOPTIONS_COLUMNS = ["schedoptions_id", "proj_id", "sched_outer_depend_type", "sched_open_critical_flag",
                        "sched_lag_early_start_flag", "sched_retained_logic", "sched_setplantoforecast",
                        "sched_float_type", "sched_calendar_on_relationship_lag", "sched_use_expect_end_flag",
                        "sched_progress_override", "level_float_thrs_cnt", "level_outer_assign_flag",
                        "level_outer_assign_priority", "level_over_alloc_pct", "level_within_float_flag",
                        "level_keep_sched_date_flag", "level_all_rsrc_flag", "sched_use_project_end_date_for_float",
                        "enable_multiple_longest_path_calc", "limit_multiple_longest_path_calc",
                        "max_multiple_longest_path", "use_total_float_multiple_longest_paths",
                        "key_activity_for_multiple_longest_paths", "LevelPriorityList"]
PROJWBS_COLUMNS = ["wbs_id", "proj_id", "obs_id", "seq_num", "est_wt", "proj_node_flag", "sum_data_flag",
                   "status_code", "wbs_short_name", "wbs_name", "phase_id", "parent_wbs_id", "ev_user_pct",
                   "ev_etc_user_value", "orig_cost", "indep_remain_total_cost", "ann_dscnt_rate_pct",
                   "dscnt_period_type", "indep_remain_work_qty", "anticip_start_date", "anticip_end_date",
                   "ev_compute_type", "ev_etc_compute_type", "guid", "tmpl_guid", "plan_open_state"]
RSRC_COLUMNS = ["rsrc_id", "parent_rsrc_id", "clndr_id", "role_id", "shift_id", "user_id", "pobs_id", "guid",
                "rsrc_seq_num", "email_addr", "employee_code", "office_phone", "other_phone", "rsrc_name",
                "rsrc_short_name", "rsrc_title_name", "def_qty_per_hr", "cost_qty_type", "ot_factor", "active_flag",
                "auto_compute_act_flag", "def_cost_qty_link_flag", "ot_flag", "curr_id", "unit_id", "rsrc_type",
                "location_id", "rsrc_notes", "load_tasks_flag", "level_flag", "last_checksum"]
RSRCRATE_COLUMNS = ["rsrc_rate_id", "rsrc_id", "max_qty_per_hr", "cost_per_qty", "start_date", "shift_period_id",
                    "cost_per_qty2", "cost_per_qty3", "cost_per_qty4", "cost_per_qty5"]
ROLES_COLUMNS = ["role_id", "parent_role_id", "seq_num", "role_name", "role_short_name", "pobs_id",
                 "def_cost_qty_link_flag", "cost_qty_type", "role_descr", "last_checksum"]
ROLERATE_COLUMNS = ["role_rate_id", "role_id", "cost_per_qty", "cost_per_qty2", "cost_per_qty3", "cost_per_qty4",
                    "cost_per_qty5", "start_date", "max_qty_per_hr"]
TASK_COLUMNS = ["task_id", "proj_id", "wbs_id", "clndr_id", "phys_complete_pct", "rev_fdbk_flag", "est_wt",
                "lock_plan_flag", "auto_compute_act_flag", "complete_pct_type", "task_type", "duration_type",
                "status_code", "task_code", "task_name", "rsrc_id", "total_float_hr_cnt", "free_float_hr_cnt",
                "remain_drtn_hr_cnt", "act_work_qty", "remain_work_qty", "target_work_qty", "target_drtn_hr_cnt",
                "target_equip_qty", "act_equip_qty", "remain_equip_qty", "cstr_date", "act_start_date",
                "act_end_date", "late_start_date", "late_end_date", "expect_end_date", "early_start_date",
                "early_end_date", "restart_date", "reend_date", "target_start_date", "target_end_date",
                "rem_late_start_date", "rem_late_end_date", "cstr_type", "priority_type", "suspend_date",
                "resume_date", "float_path", "float_path_order", "guid", "tmpl_guid", "cstr_date2", "cstr_type2",
                "driving_path_flag", "act_this_per_work_qty", "act_this_per_equip_qty", "external_early_start_date",
                "external_late_end_date", "create_date", "update_date", "create_user", "update_user", "location_id"]
TASKPRED_COLUMNS = ["task_pred_id", "task_id", "pred_task_id", "proj_id", "pred_proj_id", "pred_type", "lag_hr_cnt",
                    "float_path", "aref", "arls"]
TASKRSRC_COLUMNS = ["taskrsrc_id", "task_id", "proj_id", "cost_qty_link_flag", "role_id", "acct_id", "rsrc_id",
                    "pobs_id", "skill_level", "remain_qty", "target_qty", "remain_qty_per_hr",
                    "target_lag_drtn_hr_cnt", "target_qty_per_hr", "act_ot_qty", "act_reg_qty", "relag_drtn_hr_cnt",
                    "ot_factor", "cost_per_qty", "target_cost", "act_reg_cost", "act_ot_cost", "remain_cost",
                    "act_start_date", "act_end_date", "restart_date", "reend_date", "target_start_date",
                    "target_end_date", "rem_late_start_date", "rem_late_end_date", "rollup_dates_flag", "target_crv",
                    "remain_crv", "actual_crv", "ts_pend_act_end_flag", "guid", "rate_type", "act_this_per_cost",
                    "act_this_per_qty", "curv_id", "rsrc_type", "cost_per_qty_source_type", "create_user",
                    "create_date", "has_rsrchours", "taskrsrc_sum_id"]


RESOURCE_CODE_TYPE = (7101, "Employer")
RESOURCE_CODES = [(7201, "RB", "Riverside Builders"), (7202, "SUB", "Subcontracted"), (7203, "RENT", "Rental Fleet")]


def employer_code(r: Resource):
    """The resource's code value of the "Employer" code, or None for materials."""
    if r.rsrc_type == "RT_Mat":
        return None
    if r.rsrc_type == "RT_Equip":
        return RESOURCE_CODES[2]
    return RESOURCE_CODES[0] if r.short_name in ("PM", "FE", "LAB", "CARP", "CONC", "OPER") else RESOURCE_CODES[1]


def money(v):
    return f"{v:.2f}"


def quantity(v):
    return number(round(v, 3))


class ScheduleXer:
    """One schedule model written as one XER file."""

    def __init__(self, s: Schedule, ids: dict, baseline: dict | None = None, revised: dict | None = None,
                 currencies: list | None = None):
        self.s = s
        self.currencies = currencies or DOLLARS
        # Id offsets: a baseline is a copy of the project with ids of its own.
        self.ids = ids
        self.baseline = baseline  # task_id -> planned dates, when writing the baseline
        self.revised = revised or {}

    def pid(self):
        return self.s.project.proj_id + self.ids["project"]

    def tid(self, a):
        return a.task_id + self.ids["task"]

    def wid(self, w):
        return w.wbs_id + self.ids["wbs"]

    def cid(self, cal):
        return cal.clndr_id + (self.ids["calendar"] if cal.kind == "CA_Project" else 0)

    def activities(self):
        return [a for a in self.s.activities if self.baseline is None or a.task_id in self.baseline]

    def write(self, path):
        s, p = self.s, self.s.project
        w = XerWriter()
        w.table("COSTTYPE", ["cost_type_id", "seq_num", "cost_type"],
                [dict(cost_type_id=7601, seq_num=0, cost_type="Fees and Services")])
        w.table("CURRTYPE", CURRTYPE_COLUMNS, self.currencies)
        w.table("MEMOTYPE", ["memo_type_id", "seq_num", "eps_flag", "proj_flag", "wbs_flag", "task_flag",
                             "memo_type"],
                [dict(memo_type_id=i, seq_num=k, eps_flag="N", proj_flag="N", wbs_flag="Y", task_flag="Y",
                      memo_type=name) for k, (i, name) in enumerate(s.memo_topics)])
        w.table("OBS", ["obs_id", "parent_obs_id", "guid", "seq_num", "obs_name", "obs_descr"],
                [dict(obs_id=701, guid=guid_of("obs", 701), seq_num=0, obs_name="Enterprise",
                      obs_descr="<HTML><BODY></BODY></HTML>")])
        w.table("ROLES", ROLES_COLUMNS, [dict(
            role_id=r.role_id, seq_num=k, role_name=r.name, role_short_name=r.short_name,
            def_cost_qty_link_flag="Y", cost_qty_type="QT_Hour", last_checksum="")
            for k, r in enumerate(s.roles)])
        w.table("UDFTYPE", ["udf_type_id", "table_name", "udf_type_name", "udf_type_label", "logical_data_type",
                            "super_flag", "indicator_expression", "summary_indicator_expression"],
                [dict(udf_type_id=t.udf_id, table_name=t.table, udf_type_name=f"user_field_{t.udf_id}",
                      udf_type_label=t.label, logical_data_type=t.data_type, super_flag="N") for t in s.udf_types])
        w.table("UMEASURE", ["unit_id", "seq_num", "unit_abbrev", "unit_name"],
                [dict(unit_id=81, seq_num=0, unit_abbrev="m3", unit_name="Cubic metre"),
                 dict(unit_id=82, seq_num=1, unit_abbrev="m2", unit_name="Square metre")])
        w.table("ROLERATE", ROLERATE_COLUMNS, [dict(
            role_rate_id=r.role_id + 100, role_id=r.role_id, cost_per_qty=money(r.rate),
            cost_per_qty2=money(0), cost_per_qty3=money(0), cost_per_qty4=money(0), cost_per_qty5=money(0),
            start_date="2024-01-01 00:00", max_qty_per_hr=number(8 / 8)) for r in s.roles])
        self.write_project(w)
        self.write_calendars(w)
        w.table("SCHEDOPTIONS", SCHEDOPTIONS_COLUMNS, [dict(
            schedoptions_id=11 + self.ids["project"], proj_id=self.pid(), sched_outer_depend_type="SD_Both",
            sched_open_critical_flag="N", sched_lag_early_start_flag="Y", sched_retained_logic="Y",
            sched_setplantoforecast="N", sched_float_type="FT_FF", sched_calendar_on_relationship_lag="rcal_Predecessor",
            sched_use_expect_end_flag="Y", sched_progress_override="N", level_float_thrs_cnt=0,
            level_outer_assign_flag="N", level_outer_assign_priority=5, level_over_alloc_pct=25,
            level_within_float_flag="N", level_keep_sched_date_flag="Y", level_all_rsrc_flag="Y",
            sched_use_project_end_date_for_float="Y", enable_multiple_longest_path_calc="N",
            limit_multiple_longest_path_calc="Y", max_multiple_longest_path=10,
            use_total_float_multiple_longest_paths="Y", LevelPriorityList="priority_type,ASC")])
        self.write_wbs(w)
        self.write_codes(w)
        self.write_resources(w)
        self.write_tasks(w)
        self.write_task_tables(w)
        export = (p.data_date if self.baseline is None else p.plan_start).strftime("%Y-%m-%d")
        self.tables = w.tables
        currency = self.currencies[0]["curr_short_name"]
        return write_atomically(path, w.text(export, currency).encode("cp1252"))

    def write_project(self, w):
        s, p = self.s, self.s.project
        base = self.baseline is not None
        data_date = p.plan_start if base else p.data_date
        finish = self.plan_finish if base else p.finish
        w.table("PROJECT", PROJECT_COLUMNS, [dict(
            proj_id=self.pid(), fy_start_month_num=1, rsrc_self_add_flag="Y", allow_complete_flag="Y",
            rsrc_multi_assign_flag="Y", checkout_flag="N", project_flag="Y", step_complete_flag="N",
            cost_qty_recalc_flag="N", batch_sum_flag="Y", name_sep_char=".", def_complete_pct_type="CP_Drtn",
            proj_short_name=p.short_name + ("-BL1" if base else ""), clndr_id=p.clndr_id, task_code_base=1000,
            task_code_step=10, priority_num=10, wbs_max_sum_level=4, strgy_priority_num=500, critical_drtn_hr_cnt=0,
            def_cost_per_qty="0.0000", last_recalc_date=xer_date(data_date), plan_start_date=xer_date(p.plan_start),
            scd_end_date=xer_date(finish), add_date="2025-01-15 09:30", def_duration_type="DT_FixedDUR2",
            task_code_prefix="A", guid=p.guid if not base else guid_of("baseline", p.proj_id), def_qty_type="QT_Hour",
            add_by_name="admin", def_rate_type="COST_PER_QTY", add_act_remain_flag="N", act_this_per_link_flag="Y",
            def_task_type="TT_Task", act_pct_link_flag="N", critical_path_type="CT_TotFloat",
            task_code_prefix_flag="Y", def_rollup_dates_flag="Y", use_project_baseline_flag="Y",
            rem_target_link_flag="Y", reset_planned_flag="N", allow_neg_act_flag="N", sum_assign_level="SL_Taskrsrc",
            loaded_scope_level=7, export_flag="Y")])
        self._project_name_row = p.name + (" - Baseline 1" if base else "")

    def write_calendars(self, w):
        rows = []
        for cal in self.s.calendars:
            rows.append(dict(
                clndr_id=self.cid(cal), default_flag="Y" if cal.default else "N", clndr_name=cal.name,
                proj_id=self.pid() if cal.kind == "CA_Project" else "", base_clndr_id="",
                last_chng_date="2025-01-15 00:00", clndr_type=cal.kind, day_hr_cnt=cal.hours_per_day,
                week_hr_cnt=cal.week_hours, month_hr_cnt=cal.hours_per_day * 21 if cal.hours_per_day < 24 else 720,
                year_hr_cnt=cal.week_hours * 52 if cal.hours_per_day < 24 else 8760, rsrc_private="N",
                clndr_data=clndr_data(cal)))
        w.table("CALENDAR", CALENDAR_COLUMNS, rows)

    def write_wbs(self, w):
        rows = []
        for node in self.s.wbs:
            if self.baseline is not None and node.short_name == "X" and node.parent.short_name == "SITE":
                continue  # the added scope did not exist yet
            rows.append(dict(
                wbs_id=self.wid(node), proj_id=self.pid(), obs_id=701, seq_num=node.seq * 10, est_wt=1,
                proj_node_flag="Y" if node.project_node else "N", sum_data_flag="N", status_code="WS_Open",
                wbs_short_name=node.short_name + ("-BL1" if node.project_node and self.baseline is not None else ""),
                wbs_name=self._project_name_row if node.project_node else node.name,
                parent_wbs_id=self.wid(node.parent) if node.parent else "", ev_user_pct=6, ev_etc_user_value=0.88,
                orig_cost=money(0), indep_remain_total_cost=money(0), ann_dscnt_rate_pct="",
                dscnt_period_type="", indep_remain_work_qty=0, ev_compute_type="EC_Cmp_pct",
                ev_etc_compute_type="EE_Rem_hr", guid=guid_of("wbs", self.wid(node)), plan_open_state=""))
        w.table("PROJWBS", PROJWBS_COLUMNS, rows)

    def write_codes(self, w):
        w.table("ACTVTYPE", ["actv_code_type_id", "actv_short_len", "seq_num", "actv_code_type", "proj_id", "wbs_id",
                             "actv_code_type_scope"],
                [dict(actv_code_type_id=t.type_id, actv_short_len=t.short_len, seq_num=k, actv_code_type=t.name,
                      proj_id=self.pid() if t.scope == "AS_Project" else "", actv_code_type_scope=t.scope)
                 for k, t in enumerate(self.s.code_types)])
        rows = []
        for t in self.s.code_types:
            for k, v in enumerate(t.values):
                rows.append(dict(actv_code_id=self.code_id(v), parent_actv_code_id=self.code_id(v.parent) if v.parent
                                 else "", actv_code_type_id=t.type_id, actv_code_name=v.name,
                                 short_name=v.short_name, seq_num=k * 10, color=""))
        w.table("ACTVCODE", ["actv_code_id", "parent_actv_code_id", "actv_code_type_id", "actv_code_name",
                             "short_name", "seq_num", "color"], rows)

    def code_id(self, v):
        return v.code_id

    def write_resources(self, w):
        s = self.s
        w.table("RSRC", RSRC_COLUMNS, [dict(
            rsrc_id=r.rsrc_id, clndr_id=s.calendars[0].clndr_id, role_id=r.role.role_id if r.role else "", guid=guid_of("rsrc", r.rsrc_id),
            rsrc_seq_num=k, email_addr=f"{r.short_name.lower()}@riverside-builders.example" if r.rsrc_type ==
            "RT_Labor" else "", employee_code="", rsrc_name=r.name, rsrc_short_name=r.short_name, rsrc_title_name="",
            def_qty_per_hr=number(r.units_per_hour), cost_qty_type="QT_Hour", ot_factor=1.5,
            active_flag="Y", auto_compute_act_flag="Y", def_cost_qty_link_flag="Y", ot_flag="N", curr_id=1,
            unit_id={"m3": 81, "m2": 82}.get(r.unit, ""), rsrc_type=r.rsrc_type, load_tasks_flag="N",
            level_flag="Y") for k, r in enumerate(s.resources)])
        rows = []
        for r in s.resources:
            for k, (start, price) in enumerate(r.rates):
                rows.append(dict(rsrc_rate_id=r.rsrc_id * 10 + k, rsrc_id=r.rsrc_id,
                                 max_qty_per_hr=number(r.units_per_hour), cost_per_qty=money(price),
                                 start_date=xer_date(start), cost_per_qty2=money(0), cost_per_qty3=money(0),
                                 cost_per_qty4=money(0), cost_per_qty5=money(0)))
        w.table("RSRCRATE", RSRCRATE_COLUMNS, rows)
        w.table("RCATTYPE", ["rsrc_catg_type_id", "seq_num", "rsrc_catg_short_len", "rsrc_catg_type"],
                [dict(rsrc_catg_type_id=RESOURCE_CODE_TYPE[0], seq_num=0, rsrc_catg_short_len=6,
                      rsrc_catg_type=RESOURCE_CODE_TYPE[1])])
        w.table("RCATVAL", ["rsrc_catg_id", "rsrc_catg_type_id", "seq_num", "rsrc_catg_short_name", "rsrc_catg_name",
                            "parent_rsrc_catg_id"],
                [dict(rsrc_catg_id=i, rsrc_catg_type_id=RESOURCE_CODE_TYPE[0], seq_num=k, rsrc_catg_short_name=short,
                      rsrc_catg_name=name) for k, (i, short, name) in enumerate(RESOURCE_CODES)])
        w.table("RSRCRCAT", ["rsrc_id", "rsrc_catg_type_id", "rsrc_catg_id"],
                [dict(rsrc_id=r.rsrc_id, rsrc_catg_type_id=RESOURCE_CODE_TYPE[0], rsrc_catg_id=employer_code(r)[0])
                 for r in s.resources if employer_code(r)])
        w.table("RSRCROLE", ["rsrc_id", "role_id", "skill_level"],
                [dict(rsrc_id=r.rsrc_id, role_id=r.role.role_id, skill_level=3) for r in s.resources if r.role])

    def dates(self, a):
        return activity_values(self.s, a, self.baseline, self.revised)

    def write_tasks(self, w):
        rows = []
        for a in self.activities():
            d = self.dates(a)
            status = d["status"]
            work = {"act": 0.0, "remain": 0.0, "target": 0.0}
            equip = {"act": 0.0, "remain": 0.0, "target": 0.0}
            for x in a.assignments:
                v = assignment_values(x, d)
                bucket = work if x.resource.rsrc_type == "RT_Labor" else (equip if x.resource.rsrc_type == "RT_Equip"
                                                                          else None)
                if bucket is not None:
                    bucket["act"] += v["act_qty"]
                    bucket["remain"] += v["remain_qty"]
                    bucket["target"] += v["target_qty"]
            complete = status == "TK_Complete"
            started = status != "TK_NotStart"
            pct = 100 if complete else (round(100 * (1 - d["remain"] / d["target"]), 1) if started and d["target"]
                                        else 0)
            primary = next((x.resource for x in a.assignments if x.resource.rsrc_type == "RT_Labor"), None)
            rows.append(dict(
                task_id=self.tid(a), proj_id=self.pid(), wbs_id=self.wid(a.wbs), clndr_id=self.cid(a.calendar),
                phys_complete_pct=number(pct), rev_fdbk_flag="N", est_wt=1, lock_plan_flag="N",
                auto_compute_act_flag="N", complete_pct_type="CP_Drtn", task_type=a.kind,
                duration_type="DT_FixedDUR2", status_code=status, task_code=a.code, task_name=a.name,
                rsrc_id=primary.rsrc_id if primary else "",
                total_float_hr_cnt=hours(d["tf"]), free_float_hr_cnt=hours(d["ff"]),
                remain_drtn_hr_cnt=hours(d["remain"]), act_work_qty=quantity(work["act"]),
                remain_work_qty=quantity(work["remain"]), target_work_qty=quantity(work["target"]),
                target_drtn_hr_cnt=hours(d["target"]), target_equip_qty=quantity(equip["target"]),
                act_equip_qty=quantity(equip["act"]), remain_equip_qty=quantity(equip["remain"]),
                cstr_date=xer_date(a.cstr_date), act_start_date=xer_date(d["act_start"]),
                act_end_date=xer_date(d["act_end"]),
                # Completed work keeps its early dates at the data date and its
                # late dates at the project finish, as P6 writes them.
                late_start_date=xer_date(d["ls"] if not complete else self.s.project.finish),
                late_end_date=xer_date(d["lf"] if not complete else self.s.project.finish),
                early_start_date=xer_date(d["restart"] if not complete else d["data_date"]),
                early_end_date=xer_date(d["ef"] if not complete else d["data_date"]),
                restart_date=xer_date(d["restart"]) if not complete else "",
                reend_date=xer_date(d["ef"]) if not complete else "",
                target_start_date=xer_date(d["plan_start"]), target_end_date=xer_date(d["plan_end"]),
                rem_late_start_date=xer_date(d["ls"]) if not complete else "",
                rem_late_end_date=xer_date(d["lf"]) if not complete else "",
                cstr_type=a.cstr_type, priority_type="PT_Normal", guid=guid_of("task", self.tid(a)),
                driving_path_flag="Y" if d["tf"] is not None and d["tf"] <= 0 else "N",
                act_this_per_work_qty=quantity(work["act"]), act_this_per_equip_qty=quantity(equip["act"]),
                create_date="2025-01-15 09:30", update_date=xer_date(d["data_date"]), create_user="admin",
                update_user="admin"))
        w.table("TASK", TASK_COLUMNS, rows)

    def write_task_tables(self, w):
        acts = self.activities()
        kept = {a.task_id for a in acts}
        rows = []
        for a in acts:
            for t, v in a.codes.items():
                rows.append(dict(task_id=self.tid(a), actv_code_type_id=t.type_id, actv_code_id=self.code_id(v),
                                 proj_id=self.pid()))
        w.table("TASKACTV", ["task_id", "actv_code_type_id", "actv_code_id", "proj_id"], rows)
        memo_id = 990001 + self.ids["task"]
        rows = []
        for a in acts:
            for topic, text in a.memos:
                rows.append(dict(memo_id=memo_id, task_id=self.tid(a), memo_type_id=topic, proj_id=self.pid(),
                                 task_memo=text))
                memo_id += 1
        w.table("TASKMEMO", ["memo_id", "task_id", "memo_type_id", "proj_id", "task_memo"], rows)
        rows = []
        for a in acts:
            if a.name != "Pour slab":
                continue
            status = self.dates(a)["status"]
            for k, (name, weight) in enumerate(STEPS):
                done = status == "TK_Complete" or (status == "TK_Active" and k == 0)
                rows.append(dict(proc_id=a.task_id * 10 + k + self.ids["task"] * 10, task_id=self.tid(a),
                                 proj_id=self.pid(), seq_num=k * 10, proc_name=name, complete_flag="Y" if done else "N",
                                 proc_wt=weight, complete_pct=100 if done else 0,
                                 proc_descr=f"<HTML><BODY><P>{name}</P></BODY></HTML>"))
        w.table("TASKPROC", ["proc_id", "task_id", "proj_id", "seq_num", "proc_name", "complete_flag", "proc_wt",
                             "complete_pct", "proc_descr"], rows)
        w.table("TASKPRED", TASKPRED_COLUMNS, [dict(
            task_pred_id=r.rel_id + self.ids["task"], task_id=self.tid(r.succ), pred_task_id=self.tid(r.pred),
            proj_id=self.pid(), pred_proj_id=self.pid(), pred_type=r.kind, lag_hr_cnt=hours(r.lag_min),
            float_path="", aref="", arls="")
            for r in self.s.relationships if r.pred.task_id in kept and r.succ.task_id in kept])
        rows = []
        for x in self.s.assignments:
            a = x.activity
            if a.task_id not in kept:
                continue
            d = self.dates(a)
            v = assignment_values(x, d)
            complete = d["status"] == "TK_Complete"
            rows.append(dict(
                taskrsrc_id=x.taskrsrc_id + self.ids["task"], task_id=self.tid(a), proj_id=self.pid(),
                cost_qty_link_flag="Y", role_id=x.role.role_id if x.role else "", rsrc_id=x.resource.rsrc_id,
                remain_qty=quantity(v["remain_qty"]), target_qty=quantity(v["target_qty"]),
                remain_qty_per_hr=number(x.units_per_hour), target_lag_drtn_hr_cnt=0,
                target_qty_per_hr=number(x.units_per_hour), act_ot_qty=0, act_reg_qty=quantity(v["act_qty"]),
                relag_drtn_hr_cnt=0, ot_factor="", cost_per_qty=money(v["price"]),
                target_cost=money(v["target_cost"]), act_reg_cost=money(v["act_cost"]), act_ot_cost=money(0),
                remain_cost=money(v["remain_cost"]), act_start_date=xer_date(d["act_start"]),
                act_end_date=xer_date(d["act_end"]), restart_date="" if complete else xer_date(d["restart"]),
                reend_date="" if complete else xer_date(d["ef"]), target_start_date=xer_date(d["plan_start"]),
                target_end_date=xer_date(d["plan_end"]),
                rem_late_start_date="" if complete else xer_date(d["ls"]),
                rem_late_end_date="" if complete else xer_date(d["lf"]), rollup_dates_flag="Y",
                ts_pend_act_end_flag="N", guid=guid_of("taskrsrc", x.taskrsrc_id + self.ids["task"]),
                rate_type="COST_PER_QTY", act_this_per_cost=money(v["act_cost"]),
                act_this_per_qty=quantity(v["act_qty"]), rsrc_type=x.resource.rsrc_type,
                cost_per_qty_source_type="ST_Rsrc", create_user="admin", create_date="2025-01-15 09:30",
                has_rsrchours="N"))
        w.table("TASKRSRC", TASKRSRC_COLUMNS, rows)
        by_code = {a.code: a for a in acts}
        rows = []
        for k, (code, name, vendor, amount) in enumerate(EXPENSES):
            a = by_code[code]
            spent = amount if self.dates(a)["status"] == "TK_Complete" else 0.0
            rows.append(dict(cost_item_id=7701 + k + self.ids["task"], cost_type_id=7601, proj_id=self.pid(),
                             task_id=self.tid(a), cost_name=name, vendor_name=vendor, act_cost=money(spent),
                             cost_per_qty=money(amount), remain_cost=money(amount - spent), target_cost=money(amount),
                             cost_load_type="CL_Uniform", auto_compute_act_flag="N", target_qty=1, qty_name="lump sum",
                             cost_descr="", contract_manager_import="N"))
        w.table("PROJCOST", ["cost_item_id", "acct_id", "pobs_id", "cost_type_id", "proj_id", "task_id", "cost_name",
                             "po_number", "vendor_name", "act_cost", "cost_per_qty", "remain_cost", "target_cost",
                             "cost_load_type", "auto_compute_act_flag", "target_qty", "qty_name", "cost_descr",
                             "contract_manager_import"], rows)
        rows = []
        for a in acts:
            for t, value in a.udf.items():
                row = dict(udf_type_id=t.udf_id, fk_id=self.tid(a), proj_id=self.pid())
                if t.data_type == "FT_TEXT":
                    row["udf_text"] = value
                elif t.data_type == "FT_START_DATE":
                    row["udf_date"] = xer_date(value)
                else:
                    row["udf_number"] = number(value)
                rows.append(row)
        ts = {t.label: t for t in self.s.udf_types}
        for node, text in self.s.wbs_udf.items():
            rows.append(dict(udf_type_id=ts["Cost Centre"].udf_id, fk_id=self.wid(node), proj_id=self.pid(),
                             udf_text=text))
        w.table("UDFVALUE", ["udf_type_id", "fk_id", "proj_id", "udf_date", "udf_number", "udf_text",
                             "udf_code_id"], rows)
        memos = [(n, t) for n, t in [(self.s.wbs[1], "Design is delivered in three packages: schematic, design "
                                                      "development and construction documents."),
                                     (self.s.wbs[3], "Buildings A and D share the tower crane.")]]
        w.table("WBSMEMO", ["wbs_memo_id", "proj_id", "wbs_id", "memo_type_id", "wbs_memo"],
                [dict(wbs_memo_id=880 + k + self.ids["task"], proj_id=self.pid(), wbs_id=self.wid(n),
                      memo_type_id=31, wbs_memo=f"<HTML><BODY><P>{t}</P></BODY></HTML>")
                 for k, (n, t) in enumerate(memos)])
        # Notes to the resources and their feedback on the first slab pours;
        # P6 packs the feedback entries of an activity into one text, four
        # DEL characters apart.
        pours = [a for a in acts if a.name == "Pour slab"][:2]
        w.table("TASKNOTE", ["task_id", "proj_id", "task_notes"],
                [dict(task_id=self.tid(a), proj_id=self.pid(),
                      task_notes="<HTML><BODY><P>Pump truck booked for 6 am; keep the north gate clear.</P>"
                                 "<P>Cylinder samples every 50 cubic metres.</P></BODY></HTML>") for a in pours])
        feedback = ["Concrete crew @ 02-Mar-26 16:30: Formwork checked, pour can start on time.",
                    "Site engineer @ 03-Mar-26 09:15: Rebar inspection passed; two spacer chairs replaced "
                    "at grid C-4 before the pour.",
                    "Concrete crew @ 04-Mar-26 18:00: Poured and finished; curing blankets on."]
        w.table("TASKFDBK", ["task_id", "proj_id", "task_fdbk"],
                [dict(task_id=self.tid(a), proj_id=self.pid(), task_fdbk=("\x7f" * 4).join(feedback))
                 for a in pours[:1]])


# ---------------------------------------------------------------- facts

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]


def shown_date(t, marker=""):
    """A date as the program shows it by default: dd-Mon-yy, no time."""
    if t is None:
        return ""
    return f"{t.day:02d}-{MONTHS[t.month - 1]}-{t.year % 100:02d}{marker}"


def shown_days(minutes, cal):
    """Hours in days of the calendar, no decimals; None when not whole."""
    if minutes is None:
        return ""
    days = minutes / 60 / cal.hours_per_day
    return str(int(days)) if days == int(days) else None


STATUS_TEXT = {"TK_NotStart": "Not Started", "TK_Active": "In Progress", "TK_Complete": "Completed"}


def activity_facts(s: Schedule, a: Activity):
    cal = a.calendar
    start_marker = " A" if a.act_start else ("*" if a.cstr_type in ("CS_MSO", "CS_MSOB", "CS_MSOA", "CS_MANDSTART")
                                             else "")
    finish_marker = " A" if a.act_end else ("*" if a.cstr_type in ("CS_MEO", "CS_MEOB", "CS_MEOA", "CS_MANDFIN")
                                            and not start_marker else "")
    start = a.act_start or a.es
    finish = a.act_end or a.ef
    facts = [
        (131, "Activity ID", a.code),
        (133, "Activity Name", a.name),
        (134, "Activity Status", STATUS_TEXT[a.status]),
        (85, "Start", "" if a.kind == "TT_FinMile" else shown_date(start, start_marker)),
        (73, "Finish", "" if a.kind == "TT_Mile" else shown_date(finish, finish_marker)),
        (90, "Original Duration", shown_days(a.duration_min, cal)),
        (91, "Remaining Duration", shown_days(a.remain_min, cal)),
        (93, "Total Float", shown_days(a.total_float_min, cal)),
        (139, "Calendar", cal.name),
        (149, "Project ID", s.project.short_name),
        (153, "WBS Code", a.wbs.code(s.project.short_name)),
        (155, "WBS Name", a.wbs.name),
        (156, "WBS Path", a.wbs.path()),
        (77, "Planned Start", "" if a.kind == "TT_FinMile" else shown_date(a.plan_start)),
    ]
    critical = a.status != "TK_Complete" and a.total_float_min is not None and a.total_float_min <= 0
    facts.append((140, "Critical", "Yes" if critical else "No"))
    # Relationship lists in the order of the file's rows.
    facts.append((160, "Predecessors", ", ".join(r.pred.code for r in s.relationships if r.succ is a)))
    facts.append((165, "Successors", ", ".join(r.succ.code for r in s.relationships if r.pred is a)))
    if a.act_start:
        facts.append((65, "Actual Start", "" if a.kind == "TT_FinMile" else shown_date(a.act_start)))
    if a.cstr_type:
        facts.append((147, "Primary Constraint", {"CS_MSOA": "Start On or After",
                                                  "CS_MEOB": "Finish On or Before"}[a.cstr_type]))
        facts.append((78, "Primary Constraint Date", shown_date(a.cstr_date)))
    for t, v in a.codes.items():
        # A value of a code tree shows the short names of its path.
        path = v.short_name if v.parent is None else f"{v.parent.short_name}.{v.short_name}"
        facts.append((2_000_000 + t.type_id, f"code {t.name}", path))
    for t, v in a.udf.items():
        if t.data_type == "FT_TEXT":
            facts.append((1_000_000 + t.udf_id, f"user field {t.label}", v))
    if a.assignments:
        names = ", ".join(x.resource.name for x in a.assignments)
        facts.append((162, "Resources", names))
        # Role names in assignment order; an assignment without a role keeps
        # its place with a blank, except in the first place.
        roles = ""
        for k, x in enumerate(a.assignments):
            if roles:
                roles += ","
            roles += x.role.name if x.role else (" " if k else "")
        facts.append((164, "Roles", roles))
        primary = next((x.resource for x in a.assignments if x.resource.rsrc_type == "RT_Labor"), None)
        if primary:
            facts.append((148, "Primary Resource", f"{primary.short_name}.{primary.name}"))
        values = [assignment_values(x, activity_values(s, a)) for x in a.assignments]
        if a.status == "TK_NotStart":
            total = sum(v["target_cost"] for v in values)
        else:
            total = sum(v["act_cost"] + v["remain_cost"] for v in values)
        if not any(code == a.code for code, _, _, _ in EXPENSES):
            facts.append((23, "At Completion Total Cost", f"${total:,.2f}"))
    return facts


def pick_activities(s: Schedule):
    """A handful of activities of each kind, the first of each kind whose
    durations and float are whole days."""
    def whole(a):
        return all(shown_days(m, a.calendar) is not None for m in (a.duration_min, a.remain_min, a.total_float_min))

    wanted = [
        ("complete", lambda a: a.status == "TK_Complete" and a.kind == "TT_Task" and a.calendar.clndr_id == 9001
         and a.actual_delta_days > 0),
        ("in progress", lambda a: a.status == "TK_Active" and a.calendar.clndr_id == 9001),
        ("in progress site calendar", lambda a: a.status == "TK_Active" and a.calendar.clndr_id == 9002),
        ("not started", lambda a: a.status == "TK_NotStart" and a.kind == "TT_Task" and a.calendar.clndr_id == 9001
         and a.total_float_min and a.total_float_min > 0 and a.preds and a.preds[0].kind == "PR_SS"),
        ("behind its finish constraint", lambda a: a.status == "TK_NotStart" and a.total_float_min < 0
         and a.kind == "TT_Task"),
        ("24-hour calendar", lambda a: a.status == "TK_NotStart" and a.calendar.clndr_id == 9003),
        ("finish milestone", lambda a: a.code == "MS-0050"),
        ("start milestone", lambda a: a.code == "MS-0010"),
        ("constrained", lambda a: a.cstr_type == "CS_MSOA" and a.kind == "TT_Task"),
        ("added after baseline", lambda a: not a.in_baseline),
        ("with notebook", lambda a: a.memos and a.status == "TK_NotStart"),
    ]
    picked = []
    for label, test in wanted:
        candidates = [a for a in s.activities if test(a) and a not in [p for _, p in picked]]
        if not candidates:
            raise SystemExit(f"no activity for {label}")
        picked.append((label, next((a for a in candidates if whole(a)), candidates[0])))
    return picked


def dcma_facts(s: Schedule, tables: dict, baseline: dict):
    """The DCMA 14 counts of the written schedule: for each criterion its
    population and the count the assessment shows (finish-to-start
    relationships for "4", completed activities for "14", the failing items
    otherwise), worked out from the rows as written; "not evaluated" for
    "12", "13", and "14" without a baseline. "dcma" lines are of the
    schedule alone, "dcma-baseline" lines of criteria 11 and 14 with
    demo-baseline.xer as its project baseline (whose finishes are the
    baseline plan's early finishes)."""
    def when(text):
        return dt.datetime.strptime(text, "%Y-%m-%d %H:%M") if text else None

    calendars = {str(c.clndr_id): c for c in s.calendars}
    data_date = when(tables["PROJECT"][0]["last_recalc_date"])
    relationships = tables["TASKPRED"]
    with_pred = {r["task_id"] for r in relationships}
    with_succ = {r["pred_task_id"] for r in relationships}
    staffed = {x["task_id"] for x in tables["TASKRSRC"]}
    baseline_finish = {str(a.task_id): baseline[a.task_id]["ef"] for a in s.activities if a.task_id in baseline}
    n = {key: 0 for key in ("logic", "hard", "float", "negative", "duration", "forecast", "forecast_bad",
                            "actual", "actual_bad", "unstaffed", "completed", "missed_pop", "missed", "due")}
    tasks = tables["TASK"]
    for t in tasks:
        cal = calendars.get(t["clndr_id"])
        complete = t["status_code"] == "TK_Complete"
        n["completed"] += complete
        n["logic"] += t["task_id"] not in with_pred or t["task_id"] not in with_succ
        n["hard"] += t["cstr_type"] in ("CS_MANDSTART", "CS_MANDFIN")
        total_float = float(t["total_float_hr_cnt"] or 0)
        n["negative"] += total_float < 0
        # The start and finish shown: actual where begun or done, else the
        # remaining dates.
        start = when(t["act_start_date"]) or when(t["restart_date"]) or when(t["early_start_date"])
        finish = when(t["act_end_date"]) if complete else when(t["reend_date"])
        if cal:
            limit = 44 * cal.hours_per_day
            n["float"] += total_float > limit
            at_completion = cal.working(start, finish) / 60 if start and finish else 0
            n["duration"] += at_completion > limit
        for column in ("early_start_date", "early_end_date", "late_start_date", "late_end_date"):
            if t[column]:
                n["forecast"] += 1
                n["forecast_bad"] += not complete and when(t[column]) < data_date
        for column in ("act_start_date", "act_end_date"):
            if t[column]:
                n["actual"] += 1
                n["actual_bad"] += when(t[column]) > data_date
        n["unstaffed"] += t["task_id"] not in staffed
        planned = baseline_finish.get(t["task_id"])
        if planned is not None:
            n["due"] += planned <= data_date
            if planned < data_date:
                n["missed_pop"] += 1
                # Missed: finished after its baseline finish, or not finished.
                finished = when(t["act_end_date"])
                n["missed"] += finished is None or finished > planned
    k, links = len(tasks), len(relationships)
    fs = sum(r["pred_type"] == "PR_FS" for r in relationships)
    rows = [("1", k, n["logic"]), ("2", links, sum(float(r["lag_hr_cnt"] or 0) < 0 for r in relationships)),
            ("3", links, sum(float(r["lag_hr_cnt"] or 0) > 0 for r in relationships)), ("4", links, fs),
            ("5", k, n["hard"]), ("6", k, n["float"]), ("7", k, n["negative"]), ("8", k, n["duration"]),
            ("9_1", n["forecast"], n["forecast_bad"]), ("9_2", n["actual"], n["actual_bad"]),
            ("10", k, n["unstaffed"]), ("11", 0, 0)]
    lines = []
    for criterion, population, count in rows:
        lines += [f"dcma\t{criterion}\t\tpopulation\t{population}", f"dcma\t{criterion}\t\tcount\t{count}"]
    # Without a baseline nothing is due, so the execution index has nothing to judge.
    lines += [f"dcma\t{c}\t\tpassed\tnot evaluated" for c in ("12", "13", "14")]
    lines += [f"dcma-baseline\t11\t\tpopulation\t{n['missed_pop']}", f"dcma-baseline\t11\t\tcount\t{n['missed']}",
              f"dcma-baseline\t14\t\tpopulation\t{n['due']}", f"dcma-baseline\t14\t\tcount\t{n['completed']}"]
    return lines


def write_facts(path, s: Schedule, baseline: dict, counts: dict, base_counts: dict, extra_lines=()):
    lines = ["# Values of the demo schedule as the program shows them with its default display settings:",
             "# dates dd-Mon-yy without time, durations and float in days of the activity's calendar without",
             "# decimals. Written by samples/make_demo.py from its own model; do not edit.",
             "# kind\tkey\tfield\tname\tvalue"]
    for table, n in counts.items():
        lines.append(f"count\t{table}\t\trows\t{n}")
    for table, n in base_counts.items():
        lines.append(f"baseline-count\t{table}\t\trows\t{n}")
    p = s.project
    def span(acts):
        """The start and finish shown for a group of activities: the earliest
        start (" A" once begun), the latest finish still to come, or the
        latest actual finish when all is done."""
        starts = [(a.act_start or a.es, " A" if a.act_start else "") for a in acts if a.kind != "TT_FinMile"]
        start = min(starts)
        open_finishes = [a.ef for a in acts if a.status != "TK_Complete" and a.kind != "TT_Mile"]
        if open_finishes:
            finish = (max(open_finishes), "")
        else:
            finish = (max(a.act_end for a in acts if a.kind != "TT_Mile"), " A")
        return shown_date(*start), shown_date(*finish)

    lines += [f"project\t{p.short_name}\t384\tProject ID\t{p.short_name}",
              f"project\t{p.short_name}\t386\tProject Name\t{p.name}",
              f"project\t{p.short_name}\t325\tData Date\t{shown_date(p.data_date)}",
              f"project\t{p.short_name}\t334\tStart\t{span(s.activities)[0]}",
              f"project\t{p.short_name}\t326\tFinish\t{span(s.activities)[1]}",
              f"baseline-project\t{p.short_name}-BL1\t325\tData Date\t{shown_date(p.plan_start)}"]
    for label, a in pick_activities(s):
        lines.append(f"# {label}")
        for fid, name, value in activity_facts(s, a):
            if value is None:
                continue  # a part of a day, whose rounding is the display's business
            lines.append(f"activity\t{a.code}\t{fid}\t{name}\t{value}")
        for x in a.assignments[:2]:
            v = assignment_values(x, activity_values(s, a))
            key = f"{a.code}/{x.resource.short_name}"
            for name in ("target_qty", "act_qty", "remain_qty", "price", "target_cost", "act_cost", "remain_cost"):
                lines.append(f"assignment\t{key}\t\t{name}\t{number(v[name])}")
        if a.task_id in baseline:
            b = baseline[a.task_id]
            cal = a.calendar
            cur_start = a.act_start or a.es
            cur_finish = a.act_end or a.ef
            if a.kind != "TT_FinMile":
                lines.append(f"variance\t{a.code}\t207\tBL Project Start\t{shown_date(b['es'])}")
                lines.append(f"variance\t{a.code}\t96\tVariance - BL Project Start Date\t"
                             f"{shown_days(cal.working(cur_start, b['es']), cal)}")
            if a.kind != "TT_Mile":
                lines.append(f"variance\t{a.code}\t206\tBL Project Finish\t{shown_date(b['ef'])}")
                lines.append(f"variance\t{a.code}\t95\tVariance - BL Project Finish Date\t"
                             f"{shown_days(cal.working(cur_finish, b['ef']), cal)}")
    # WBS elements: code, name, path, the dates of their own activities, and
    # the dates of the whole sub-tree.
    for key in ("PRE.CIV", "SITE.N.UTL", "BLD.B.STR.L03", "BLD.A.INT.L02", "CLO.D"):
        w = next(x for x in s.wbs if x.path() == key)
        own = [a for a in s.activities if a.wbs is w]
        start, finish = span(own)
        lines += [f"wbs\t{key}\t433\tWBS Code\t{w.code(p.short_name)}",
                  f"wbs\t{key}\t574\tWBS Name\t{w.name}",
                  f"wbs\t{key}\t537\tWBS Path\t{w.path()}",
                  f"wbs\t{key}\t495\tStart\t{start}",
                  f"wbs\t{key}\t488\tFinish\t{finish}"]
    root = s.wbs[0]
    first_plan = min(a.plan_start for a in s.activities if a.kind != "TT_FinMile")
    last_plan = max(a.plan_end for a in s.activities if a.kind != "TT_Mile")
    lines += [f"wbs-rollup\t{root.short_name}\t492\tPlanned Start\t{shown_date(first_plan)}",
              f"wbs-rollup\t{root.short_name}\t491\tPlanned Finish\t{shown_date(last_plan)}"]
    for key in ("SITE.N", "BLD.B", "CLO"):
        w = next(x for x in s.wbs if x.path() == key)
        below = [a for a in s.activities if key == a.wbs.path() or a.wbs.path().startswith(key + ".")]
        planned = min(a.plan_start for a in below if a.kind != "TT_FinMile")
        lines += [f"wbs-rollup\t{key}\t492\tPlanned Start\t{shown_date(planned)}",
                  f"wbs-rollup\t{key}\t488\tFinish\t{span(below)[1]}"]
        if w in s.wbs_udf:
            lines.append(f"wbs\t{key}\t{1_000_000 + 6105}\tuser field Cost Centre\t{s.wbs_udf[w]}")
    for w in s.wbs:
        if w in s.wbs_udf and w.path() in ("BLD", "SITE"):
            lines.append(f"wbs\t{w.path()}\t{1_000_000 + 6105}\tuser field Cost Centre\t{s.wbs_udf[w]}")
    # Small tables: the first row of each.
    code, name, vendor, amount = EXPENSES[0]
    lines += [f"expense\t{code}\t\tcost_name\t{name}", f"expense\t{code}\t\tvendor_name\t{vendor}",
              f"expense\t{code}\t\ttarget_cost\t{money(amount)}",
              f"role\t{s.roles[0].short_name}\t\trole_name\t{s.roles[0].name}",
              f"role\t{s.roles[0].short_name}\t\tcost_per_qty\t{money(s.roles[0].rate)}",
              "obs\t701\t\tobs_name\tEnterprise",
              "schedule-options\t\t\tsched_calendar_on_relationship_lag\trcal_Predecessor"]
    # Calendars: working minutes of a week and of a holiday.
    for cal in s.calendars:
        for a, b in [(dt.datetime(2026, 4, 6), dt.datetime(2026, 4, 13)),
                     (dt.datetime(2025, 12, 25), dt.datetime(2025, 12, 26))]:
            lines.append(f"calendar\t{cal.name}\t\t{xer_date(a)}/{xer_date(b)}\t{cal.working(a, b)}")
    # Relationships by type, and the lag of every kind added up.
    for kind in ("PR_FS", "PR_SS", "PR_FF", "PR_SF"):
        rels = [r for r in s.relationships if r.kind == kind]
        lines.append(f"relationships\t{kind}\t\trows\t{len(rels)}")
        lines.append(f"relationships\t{kind}\t\tlag hours\t{hours(sum(r.lag_min for r in rels))}")
    # Notebooks: the first text of each topic, as plain text.
    for topic, _ in s.memo_topics:
        a = next(a for a in s.activities if any(t == topic for t, _ in a.memos))
        html = next(h for t, h in a.memos if t == topic)
        first = html.split("<P>")[1].split("</P>")[0]
        lines.append(f"notebook\t{a.code}\t\t{dict(s.memo_topics)[topic]}\t{first}")
    # Resources: rates and the price per unit of each.
    for r in s.resources:
        if r.short_name in ("CARP", "CRANE", "CONCRETE"):
            lines.append(f"resource\t{r.short_name}\t\trates\t{'/'.join(money(p) for _, p in r.rates)}")
            code = employer_code(r)
            lines.append(f"resource\t{r.short_name}\t\tEmployer\t{code[1] if code else ''}")
    lines += list(extra_lines)
    write_atomically(path, ("\n".join(lines) + "\n").encode("utf-8"))


def table_counts(path):
    counts, table = {}, None
    with open(path, "rb") as f:
        for line in f:
            if line.startswith(b"%T\t"):
                table = line[3:].strip().decode()
                counts[table] = 0
            elif line.startswith(b"%R\t"):
                counts[table] += 1
    return counts


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    rng = random.Random(SEED)
    s = build_model(rng)
    revised = revise_baseline_durations(s, rng)
    baseline, plan_finish = schedule_dates_with_revisions(s, revised)
    current = ScheduleXer(s, {"project": 0, "task": 0, "wbs": 0, "calendar": 0})
    base = ScheduleXer(s, {"project": 1, "task": 100000, "wbs": 10000, "calendar": 10}, baseline, revised)
    base.plan_finish = plan_finish
    demo = os.path.join(here, "demo.xer")
    demo_bl = os.path.join(here, "demo-baseline.xer")
    size = current.write(demo)
    size_bl = base.write(demo_bl)
    write_facts(os.path.join(here, "demo-facts.tsv"), s, baseline, table_counts(demo), table_counts(demo_bl),
                dcma_facts(s, current.tables, baseline))
    # The twins in the other formats, from the same rows.
    size_xml = demo_p6xml.write(os.path.join(here, "demo.xml"), current.tables, s.calendars)
    size_xls = demo_xls.write(os.path.join(here, "demo.xls"), current.tables)
    demo_plf.write(os.path.join(here, "demo.plf"))
    # The pounds variant is a file of its own: the demo's files stay as they were.
    pounds = ScheduleXer(s, {"project": 0, "task": 0, "wbs": 0, "calendar": 0}, currencies=POUNDS)
    size_pounds = pounds.write(os.path.join(here, "demo-pounds.xer"))
    # The linear project is a file of its own: the demo's files stay as they were.
    size_linear = demo_linear.write(os.path.join(here, "demo-linear.xer"), XerWriter(), dict(
        PROJECT=PROJECT_COLUMNS, CALENDAR=CALENDAR_COLUMNS, PROJWBS=PROJWBS_COLUMNS, TASK=TASK_COLUMNS,
        TASKPRED=TASKPRED_COLUMNS), write_atomically)
    print(f"demo.xer {size} bytes, demo-baseline.xer {size_bl} bytes, demo.xml {size_xml} bytes, "
          f"demo.xls {size_xls} bytes, demo-linear.xer {size_linear} bytes, demo-pounds.xer {size_pounds} bytes, "
          f"{len(s.activities)} activities",
          file=sys.stderr)


def schedule_dates_with_revisions(s: Schedule, revised: dict):
    """The baseline is planned with the durations it held; the current
    schedule with the re-estimated ones."""
    current_days = {a.task_id: a.days for a in s.activities}
    for task_id, days in revised.items():
        next(a for a in s.activities if a.task_id == task_id).days = days
    planned = [a for a in s.activities if a.in_baseline]
    saved = {a.task_id: (list(a.preds), list(a.succs)) for a in s.activities}
    for a in planned:
        a.preds = [r for r in a.preds if r.pred.in_baseline]
        a.succs = [r for r in a.succs if r.succ.in_baseline]
    plan_finish = forward(planned, s.project.plan_start, None, False)
    backward(planned, plan_finish)
    baseline = {a.task_id: dict(es=a.es, ef=a.ef, ls=a.ls, lf=a.lf, tf=a.total_float_min, ff=a.free_float_min)
                for a in planned}
    for a in planned:
        a.plan_start, a.plan_end = a.es, a.ef
    for a in s.activities:
        a.preds, a.succs = saved[a.task_id]
        a.days = current_days[a.task_id]
    finish = forward(s.activities, s.project.plan_start, s.project.data_date, True)
    backward(s.activities, finish)
    s.project.finish = finish
    for a in s.activities:
        if a.plan_start is None:
            a.plan_start, a.plan_end = (a.act_start or a.es), (a.act_end or a.ef)
        for t in a.udf:
            if t.data_type == "FT_START_DATE":
                a.udf[t] = (a.act_end or a.ef).replace(hour=0, minute=0)
    return baseline, plan_finish


if __name__ == "__main__":
    main()
