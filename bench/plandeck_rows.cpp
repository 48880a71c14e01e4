// plandeck-rows FILE: how long the activity table's row tree takes to
// rebuild. Loads the file, then builds the tree three times with a filter,
// two sort keys (start, then activity ID) and one grouping each: by the WBS
// tree, by the first activity code, by start month. Each rebuild filters the
// activities, makes the bands, sorts every level, asks each band for the
// summaries a screen shows and flattens the tree into the visible-row list.
// Then the activity table itself, from a default activity layout (ID, name,
// duration, start, finish, total cost; grouped by the WBS tree; sorted by
// start and ID; the same filter): table_ms is the build, filter, sort and
// flatten of its rows, paint_ms one 1600 x 1000 screen on the recording
// surface, scrolled to the middle. Last the Gantt chart beside that table
// (weekly scale, relationship lines on), one 1600 x 1000 screen on the
// recording surface at the same rows, scrolled to their dates:
// gantt_paint_ms is the median of repeated paints, the timescale built once
// before. Then the assignment table and the weekly period values beside it
// (BenchAssignmentTable) and the spreadsheet pane beside it (its own paint,
// spreadsheet_paint_ms); the trace-logic diagram around the activity with the
// longest chains, at 100 predecessor and 100 successor levels
// (trace_rebuild_ms, trace_paint_ms); and, on a file with the linear-schedule
// user fields, one screen of the linear schedule (linear_paint_ms); the usage
// profile and stacked histogram (plandeck_rows_usage.cpp). Prints
// "name: value" lines.
// Then the activity detail pane under the table (MeasureDetailPaint).
// Last the dialogs' models on the same document (BenchDialogs):
// autofilter_open_ms is the column auto-filter of the activity names made
// ready (every distinct value collected and sorted), with the names made
// distinct first (autofilter_names_ms with the file's own names), filter_apply_ms the
// Filters dialog's OK with one filter ticked and the table and its Gantt
// chart rebuilt, find_next_ms one Find over every row of the table without
// a match. Last the Gantt axis at Day/Hour with one activity ending in the
// year 128,000, as a damaged file may say (far_axis_ms): the axis stops at
// its most units, however far the date.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "bench/plandeck_rows_usage.h"
#include "dialogs/model/auto_filter_model.h"
#include "dialogs/model/filters_model.h"
#include "dialogs/model/find_model.h"
#include "import/xer/document_xer.h"
#include "settings/document_context.h"
#include "platform/draw/recording_surface.h"
#include "viewmodel/layout_kinds.h"
#include "views/tables/activity_table_view.h"
#include "views/tables/assignment_table_view.h"
#include "model/records.h"
#include "catalog/field_catalog.h"
#include "values/translator.h"
#include "viewmodel/activity_group_items.h"
#include "viewmodel/filter_value.h"
#include "viewmodel/filters.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/row.h"
#include "viewmodel/row_order.h"
#include "settings/app_settings.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "views/charts/gantt_view.h"
#include "views/charts/linear_schedule_view.h"
#include "views/charts/spreadsheet_view.h"
#include "views/charts/trace_logic_view.h"
#include "views/details/activity_detail_view.h"
#include "views/details/activity_sub_tables.h"
#include "views/details/fixed_sub_tables.h"
#include "views/details/text_panes.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace primavera;
using namespace primavera::view;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Resident memory now, from /proc/self/statm.
long CurrentRssKb() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

constexpr int32_t kStart = 85, kFinish = 73, kTaskCode = 131, kTotalCost = 23, kOriginalDuration = 90,
                  kStatus = 134, kWBSCode = 433;
// The columns a screen of the table shows.
constexpr int32_t kShownFields[] = {kTaskCode, kStart, kFinish, kOriginalDuration, kTotalCost};

// Not completed, and an original duration of at least 0 hours.
std::unique_ptr<FilterDefinition> MakeFilter() {
  auto definition = FilterDefinition::Create(L"Open activities");
  auto root = FilterGroup::Create(kCombineAll);
  auto status = FilterEntry::WithKey(kStatus, kFilterNotEqual);
  status->AddValue(FilterValue::Create(s_activity_status(std::wstring_view(L"TK_Complete"))));
  root->AddChild(std::move(status));
  auto duration = FilterEntry::WithKey(kOriginalDuration, kFilterGreaterOrEqual);
  duration->AddValue(FilterValue::Create(s_dur(0.0)));
  root->AddChild(std::move(duration));
  definition->SetRoot(std::move(root));
  return definition;
}

enum class Grouping { kWBS, kActivityCode, kStartMonth };

struct Rebuild {
  std::unique_ptr<RootRow> root;
  std::unique_ptr<RowList> visible;
  size_t bands = 0;
  // The steps: filter and bands, sort, summaries and visible rows.
  double build_ms = 0, sort_ms = 0, show_ms = 0;
};

GroupRow* AddBand(Row& parent, std::unique_ptr<GroupItem> item, size_t& bands) {
  auto band = GroupRow::Create(std::move(item));
  band->level = parent.level + 1;
  ++bands;
  return static_cast<GroupRow*>(parent.AddChild(std::move(band)));
}

Rebuild BuildTree(document::Document& document, Grouping grouping, const FilterSelection& filter,
                  const GroupSortBy& record) {
  Rebuild result;
  auto step = Clock::now();
  result.root = RootRow::Create();
  const GroupBy* level = record.group_bys.front().get();
  std::unordered_map<const void*, GroupRow*> bands;
  std::map<int64_t, GroupRow*> months;
  const uint32_t code_type =
      document.actvtype_list.empty() ? 0 : document.actvtype_list.front()->actv_code_type_id.value;

  // The band of a WBS element, made with the bands of its parents; a parent
  // chain that comes back on itself ends at the element met twice.
  auto wbs_band = [&](model::WBSRecord* wbs) -> Row* {
    std::vector<model::WBSRecord*> chain;
    std::unordered_set<model::WBSRecord*> seen;
    for (model::WBSRecord* w = wbs; w && !bands.contains(w) && seen.insert(w).second; w = w->parent)
      chain.push_back(w);
    Row* parent = result.root.get();
    if (!chain.empty() && chain.back()->parent && bands.contains(chain.back()->parent))
      parent = bands[chain.back()->parent];
    if (chain.empty() && wbs) return bands[wbs];
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      model::WBSRecord* w = *it;
      parent = bands[w] = AddBand(
          *parent, ActivityGroupItem::CreateForWbs(*w->GetFieldValue(kWBSCode), level, &document, w), result.bands);
    }
    return parent;
  };

  for (const auto& record_ptr : document.task_list) {
    model::ActivityRecord* activity = record_ptr.get();
    auto row = ActivityRow::Create(activity);
    if (!filter.Matches(*row)) continue;
    Row* parent = result.root.get();
    switch (grouping) {
      case Grouping::kWBS: parent = activity->wbs ? wbs_band(activity->wbs) : parent; break;
      case Grouping::kActivityCode: {
        const auto* assignment = document.FindActivityCodeAssignment(activity->task_id.value, code_type);
        model::ActivityCodeRecord* code = assignment ? assignment->code_value : nullptr;
        GroupRow*& band = bands[code];
        if (!band)
          band = AddBand(*parent,
                         ActivityCodeGroupItem::Create(code ? static_cast<const s_val&>(code->short_name)
                                                            : *s_val::get_null_value(),
                                                       level, &document, code),
                         result.bands);
        parent = band;
        break;
      }
      case Grouping::kStartMonth: {
        const s_val* start = row->GetValue(kStart);
        const int64_t key =
            start->is_null ? std::numeric_limits<int64_t>::min() : CalendarUnitOf(start->as_time(), kBandByMonth).lower;
        GroupRow*& band = months[key];
        if (!band)
          band = AddBand(*parent, ActivityGroupItem::CreateForActivity(*start, level, &document, activity),
                         result.bands);
        parent = band;
        break;
      }
    }
    row->level = parent->level + 1;
    parent->AddChild(std::move(row));
  }

  result.build_ms = MillisecondsSince(step);
  step = Clock::now();
  SortRowTree(*result.root, record);
  result.sort_ms = MillisecondsSince(step);
  step = Clock::now();
  // The visible rows, every band expanded, and the values a screen shows.
  result.visible = RowList::Create();
  std::vector<Row*> pending;
  for (auto it = result.root->children.rbegin(); it != result.root->children.rend(); ++it)
    pending.push_back(it->get());
  while (!pending.empty()) {
    Row* row = pending.back();
    pending.pop_back();
    result.visible->AddRow(row);
    if (row->IsGroupRow())
      for (const int32_t field : kShownFields) row->GetValue(field);
    for (auto it = row->children.rbegin(); it != row->children.rend(); ++it) pending.push_back(it->get());
  }
  result.show_ms = MillisecondsSince(step);
  return result;
}

std::unique_ptr<FilterDefinition> StatusFilter(const char* code) {
  auto definition = FilterDefinition::Create(L"status");
  auto root = FilterGroup::Create(kCombineAll);
  auto entry = FilterEntry::WithKey(kStatus, kFilterEquals);
  entry->AddValue(FilterValue::Create(s_activity_status(std::string_view(code))));
  root->AddChild(std::move(entry));
  definition->SetRoot(std::move(root));
  return definition;
}

// One screen of the Gantt chart beside the table: actual and remaining bars
// by status (filtered, so that they count as relationship-line ends), a label
// right of each, a summary bar on the bands.
void MeasureGanttPaint(document::Document& document, View& table) {
  const auto done = StatusFilter("TK_Complete"), active = StatusFilter("TK_Active"),
             waiting = StatusFilter("TK_NotStart");
  auto layout = ActivityLayout::Create(&document);
  GanttBarList& bars = *layout->GetGanttBars();
  GanttBar* actual = bars.AddBar(L"Actual Work", 65, 204, true, false, false, 1);
  actual->middle_shape = GanttBarShape::Create(1, ColourSkyBlue(), ColourSkyBlue());
  actual->filters = FilterSelection::Create(kCombineAny);
  actual->filters->AddFilter(done.get());
  actual->filters->AddFilter(active.get());
  GanttBar* remaining = bars.AddBar(L"Remaining Work", 80, 79, true, false, false, 1);
  remaining->middle_shape = GanttBarShape::Create(1, ColourMintGreen(), ColourBlack());
  remaining->end_shape = GanttBarShape::Create(4, ColourMintGreen(), ColourBlack());
  remaining->filters = FilterSelection::Create(kCombineAny);
  remaining->filters->AddFilter(active.get());
  remaining->filters->AddFilter(waiting.get());
  remaining->AddLabel(133, 1);
  GanttBar* summary = bars.AddBar(L"WBS Summary", kStart, kFinish, true, true, false, 1);
  summary->middle_shape = GanttBarShape::Create(6, ColourBlack(), ColourBlack());

  GanttView gantt(&document);
  gantt.SetLayout(layout.get());
  gantt.SetPartner(&table);
  auto start = Clock::now();
  gantt.Rebuild();
  std::printf("gantt_rebuild_ms: %.1f\n", MillisecondsSince(start));

  // The table's rows in view, with the first of them that has a start at
  // the left edge.
  RowList& rows = *table.GetVisibleRows();
  const int32_t vscroll = table.GetCanvas().GetVerticalOffset();
  const auto first_row = static_cast<size_t>(std::max(0.0f, static_cast<float>(vscroll) / table.GetRowHeight()));
  float x = 0;
  for (size_t i = first_row; i < rows.GetRowCount() && i < first_row + 50; ++i) {
    const s_val* row_start = rows.GetRow(i)->GetValue(kStart);
    if (row_start->is_null) continue;
    x = gantt.DateToX(s_date(row_start->as_time()));
    break;
  }
  gantt.GetCanvas().SetOffsets(static_cast<int32_t>(std::max(0.0f, x - 200)), vscroll);
  const FloatRect screen(0, 0, 1600, 1000);
  std::vector<double> times;
  size_t primitives = 0, links = 0;
  for (int i = 0; i < 21; ++i) {
    platform::draw::RecordingSurface surface;
    start = Clock::now();
    {
      ViewCanvas::Pass pass(gantt.GetCanvas(), surface);
      gantt.Draw(screen);
    }
    times.push_back(MillisecondsSince(start));
    primitives = surface.Primitives().size();
    // Relationship lines are the only polylines drawn with a cosmetic pen.
    links = static_cast<size_t>(std::count_if(surface.Primitives().begin(), surface.Primitives().end(), [](const auto& p) {
      return p.kind == platform::draw::RecordedPrimitive::Kind::kPolyline && p.pen && !p.pen->geometric;
    }));
  }
  std::sort(times.begin(), times.end());
  std::printf("gantt_paint_ms: %.2f\n", times[times.size() / 2]);
  std::printf("gantt_paint: fastest %.2f ms, %zu primitives, %zu relationship lines, %zu minor units\n",
              times.front(), primitives, links, gantt.GetMinorUnitDates().size());
}

// Paints the view `passes` times on the recording surface; the times in
// milliseconds, sorted. The surface keeps the last paint.
std::vector<double> PaintTimes(View& view, const FloatRect& screen, int passes,
                               platform::draw::RecordingSurface& surface) {
  std::vector<double> times;
  for (int pass = 0; pass < passes; ++pass) {
    surface.Clear();
    const Clock::time_point start = Clock::now();
    {
      const ViewCanvas::Pass bound(view.GetCanvas(), surface);
      view.Draw(screen);
    }
    times.push_back(MillisecondsSince(start));
  }
  std::sort(times.begin(), times.end());
  return times;
}

// The assignment table with two time-phased date-grid fields (budgeted and
// remaining early units, weekly): its build, and one 1600 x 1000 screen
// scrolled to the middle, painted together with the weekly period values the
// spreadsheet beside it draws for the same rows, read and drawn as texts on
// the same surface: 30 weeks from the week of the earliest planned start on
// screen. assignment_paint_ms is the median of repeated paints; the values'
// sum and the count of cells that are not 0 show that the screen holds real
// values.
void BenchAssignmentTable(document::Document& document) {
  constexpr int32_t kActivityId = 668, kResourceId = 671, kBudgetedUnits = 744, kPeriodBudgetedUnits = 767,
                    kPeriodRemainingUnits = 768, kWeeks = 30, kDateScaleWeek = 4;
  constexpr float kWidth = 1600, kHeight = 1000;
  // The daily distribution the period values read is the background
  // computation's, which the frame starts after every load.
  Clock::time_point start = Clock::now();
  document.StartBackgroundComputation();
  document.WaitForBackgroundComputation();
  std::printf("background_ms: %.1f\n", MillisecondsSince(start));
  auto layout = AssignmentLayout::Create(&document);
  layout->AddColumn(kActivityId, 110, L"", false, 0);
  layout->AddColumn(kResourceId, 110, L"", false, 0);
  layout->AddColumn(kBudgetedUnits, 90, L"", false, 2);
  layout->AddDateGridColumn(kPeriodBudgetedUnits, 80, L"", false, 2);
  layout->AddDateGridColumn(kPeriodRemainingUnits, 80, L"", false, 2);
  layout->GetDateRange()->date_scale = kDateScaleWeek;
  AssignmentTableView table(&document);
  start = Clock::now();
  table.SetLayout(layout.get());
  std::printf("assignment_table_ms: %.1f\n", MillisecondsSince(start));
  RowList& rows = *table.GetVisibleRows();
  std::printf("assignment_rows: %zu\n", rows.GetRowCount());
  if (rows.GetRowCount() == 0) return;
  // At vertical offset v the header covers [v, v + H); the rows below it
  // start at row v / pitch.
  const float pitch = table.GetRowHeight() * static_cast<float>(table.GetLineCount());
  const auto offset = static_cast<int32_t>(table.GetContentHeight() / 2);
  table.GetCanvas().SetOffsets(0, offset);
  const size_t first = std::min(static_cast<size_t>(static_cast<float>(offset) / pitch), rows.GetRowCount() - 1);
  const size_t end =
      std::min(rows.GetRowCount(), first + static_cast<size_t>((kHeight - table.GetHeaderHeight()) / pitch) + 1);
  int64_t earliest = std::numeric_limits<int64_t>::max();
  for (size_t r = first; r < end; ++r)
    if (const model::AssignmentRecord* a = rows.GetRow(r)->GetAssignment(); a && !a->target_start_date.is_null)
      earliest = std::min(earliest, a->target_start_date.as_time());
  if (earliest == std::numeric_limits<int64_t>::max()) earliest = 0;
  // Monday of that week: 1970-01-01 was a Thursday.
  constexpr int64_t kDay = 86'400, kWeek = 7 * kDay;
  const int64_t day = earliest - ((earliest % kDay) + kDay) % kDay;
  const int64_t monday = day - (((day / kDay + 3) % 7) + 7) % 7 * kDay;
  platform::draw::RecordingSurface surface;
  std::vector<double> times;
  double sum = 0;
  size_t cells = 0, non_zero = 0, chars = 0;
  // The spreadsheet's cells: one line of the table's row height per field,
  // 60 pixels per week, right of the table's columns.
  const auto font = FontDescriptor::Create(ColourBlack(), 14, L"Calibri");
  const float line = table.GetRowHeight(), cell_width = 60, grid_left = table.GetContentWidth();
  for (int pass = 0; pass < 21; ++pass) {
    surface.Clear();
    start = Clock::now();
    sum = 0;
    cells = non_zero = chars = 0;
    {
      const ViewCanvas::Pass bound(table.GetCanvas(), surface);
      table.Draw({0, 0, kWidth, kHeight});
      ViewCanvas& canvas = table.GetCanvas();
      for (size_t r = first; r < end; ++r) {
        const float top = table.GetHeaderHeight() + static_cast<float>(r) * pitch;
        for (int g = 0; g < 2; ++g) {
          const int32_t field = g == 0 ? kPeriodBudgetedUnits : kPeriodRemainingUnits;
          for (int w = 0; w < kWeeks; ++w) {
            const s_val* value = rows.GetRow(r)->GetPeriodValue(field, s_date(monday + w * kWeek), kDateScaleWeek);
            const std::wstring text = value->to_text();
            canvas.DrawText(text, *font,
                            {grid_left + static_cast<float>(w) * cell_width, top + static_cast<float>(g) * line,
                             cell_width - 4, line},
                            font->colour, platform::draw::kTextSingleLine | platform::draw::kTextVCentre |
                                              platform::draw::kTextRight);
            chars += text.size();
            const double number = value->as_double();
            sum += number;
            ++cells;
            if (number != 0) ++non_zero;
          }
        }
      }
    }
    const double ms = MillisecondsSince(start);
    if (pass == 0)
      std::printf("assignment_paint_first_ms: %.2f\n", ms);
    else
      times.push_back(ms);
  }
  std::sort(times.begin(), times.end());
  const std::wstring week_text = s_date(monday).to_text();
  const std::string week(week_text.begin(), week_text.end());
  std::printf("assignment_paint_ms: %.2f (fastest %.2f)\n", times[times.size() / 2], times.front());
  std::printf("assignment_screen: rows %zu to %zu, %zu primitives, weeks from %s, %zu period cells (%zu chars), %zu not 0, "
              "sum %.1f\n",
              first, end, surface.Primitives().size(), week.c_str(), cells, chars, non_zero, sum);

  // The spreadsheet pane itself beside the same rows, scrolled to that week.
  SpreadsheetView spreadsheet(&document);
  spreadsheet.SetLayout(layout.get());
  spreadsheet.SetPartner(&table);
  start = Clock::now();
  spreadsheet.Rebuild();
  std::printf("spreadsheet_rebuild_ms: %.1f (%zu periods)\n", MillisecondsSince(start),
              spreadsheet.GetPeriodDates().size());
  spreadsheet.GetCanvas().SetOffsets(static_cast<int32_t>(std::max(0.0f, spreadsheet.DateToX(s_date(monday)))),
                                     offset);
  times = PaintTimes(spreadsheet, {0, 0, kWidth, kHeight}, 21, surface);
  std::printf("spreadsheet_paint_ms: %.2f (fastest %.2f, %zu primitives)\n", times[times.size() / 2], times.front(),
              surface.Primitives().size());
}

// The activity whose predecessor and successor chains reach furthest: the
// longest path through it, found by one pass over the activities in
// topological order each way (cycles cut where the pass finds them).
model::ActivityRecord* DeepestActivity(document::Document& document) {
  std::unordered_map<const model::ActivityRecord*, size_t> before, after, pending;
  const auto depths = [&](bool forward, std::unordered_map<const model::ActivityRecord*, size_t>& depth) {
    pending.clear();
    std::vector<model::ActivityRecord*> ready;
    for (const auto& a : document.task_list) {
      const size_t n = forward ? a->predecessors.size() : a->successors.size();
      pending[a.get()] = n;
      depth[a.get()] = 0;
      if (n == 0) ready.push_back(a.get());
    }
    while (!ready.empty()) {
      model::ActivityRecord* a = ready.back();
      ready.pop_back();
      for (const model::RelationshipRecord* r : forward ? a->successors : a->predecessors) {
        model::ActivityRecord* next = forward ? r->successor : r->predecessor;
        if (next == nullptr) continue;
        depth[next] = std::max(depth[next], depth[a] + 1);
        if (--pending[next] == 0) ready.push_back(next);
      }
    }
  };
  depths(true, before);
  depths(false, after);
  model::ActivityRecord* best = nullptr;
  size_t best_reach = 0;
  for (const auto& a : document.task_list) {
    const size_t reach = std::min(before[a.get()], after[a.get()]);
    if (best == nullptr || reach > best_reach) {
      best = a.get();
      best_reach = reach;
    }
  }
  return best;
}

// The activity table's stand-in for the trace: one selected activity row.
class SelectedActivity final : public View {
 public:
  explicit SelectedActivity(model::ActivityRecord* activity) : View(nullptr, nullptr), row_(ActivityRow::Create(activity)) {}
  ViewKind Kind() const override { return ViewKind::kActivityTable; }
  float GetContentWidth() override { return 0; }
  float GetContentHeight() override { return 0; }
  void Rebuild() override {}
  void Draw(const FloatRect&) override {}
  Row* GetSelectedRow() override { return row_.get(); }

 private:
  std::unique_ptr<Row> row_;
};

void MeasureTrace(document::Document& document) {
  model::ActivityRecord* root = DeepestActivity(document);
  if (root == nullptr) return;
  settings::ScopedAppSettings pinned;
  settings::GetAppSettings().TraceLogicNumberOfPredecessorsLevel = 100;
  settings::GetAppSettings().TraceLogicNumberOfSuccessorsLevel = 100;
  SelectedActivity table(root);
  TraceLogicView trace(&table, &document);
  std::vector<double> times;
  for (int pass = 0; pass < 5; ++pass) {
    const Clock::time_point start = Clock::now();
    trace.Rebuild();
    times.push_back(MillisecondsSince(start));
  }
  std::sort(times.begin(), times.end());
  std::printf("trace_rebuild_ms: %.1f (fastest %.1f; %zu boxes, %.0f x %.0f pixels)\n", times[times.size() / 2],
              times.front(), trace.GetItems().size(), trace.GetContentWidth(), trace.GetContentHeight());
  // One 1600 x 500 screen with the root box in it: the first paint lays the
  // boxes out, then the view scrolls to the root.
  const FloatRect screen(0, 0, 1600, 500);
  platform::draw::RecordingSurface surface;
  {
    const ViewCanvas::Pass bound(trace.GetCanvas(), surface);
    trace.Draw(screen);
  }
  const FloatRect box = trace.GetRoot()->box;
  trace.GetCanvas().SetOffsets(static_cast<int32_t>(std::max(0.0f, box.x - 600)),
                               static_cast<int32_t>(std::max(0.0f, box.y - 200)));
  times = PaintTimes(trace, screen, 21, surface);
  std::printf("trace_paint_ms: %.2f (fastest %.2f, %zu primitives)\n", times[times.size() / 2], times.front(),
              surface.Primitives().size());
}

void MeasureLinear(document::Document& document) {
  if (!document.linear_scheduling) return;
  auto layout = LinearSchedulingLayout::Create(&document);
  const Clock::time_point built = Clock::now();
  LinearScheduleView linear(layout.get(), &document);
  std::printf("linear_rebuild_ms: %.2f\n", MillisecondsSince(built));
  const FloatRect screen(0, 0, 1600, 1000);
  platform::draw::RecordingSurface surface;
  const std::vector<double> times = PaintTimes(linear, screen, 21, surface);
  std::printf("linear_paint_ms: %.2f (fastest %.2f, %zu primitives, %zu codes)\n", times[times.size() / 2],
              times.front(), surface.Primitives().size(), layout->GetLinearCodes()->size());
}

}  // namespace

// The activity detail pane of a 1000 x 300 bottom pane with its
// Relationships section open: a new selection in the table rebuilds the
// predecessor and successor tables and repaints the pane and both tables
// (detail_paint_ms, the median over the activities with the most
// relationships); opening a section rebuilds and paints its sub-panes
// (detail_section_ms, the slowest section's median).
void MeasureDetailPaint(document::Document& document, ActivityTableView& table) {
  auto layout = ActivityLayout::Create(&document);
  for (const int32_t field : {622, 623, 629, 619, 625, 626}) {
    layout->AddTaskPredColumn(field, 100, L"", false, 0);
    layout->AddTaskSuccColumn(field + 28, 100, L"", false, 0);
  }
  layout->AddDefaultProjCostColumns();
  RowList& rows = *table.GetVisibleRows();
  std::vector<Row*> busiest;
  for (size_t i = 0; i < rows.GetRowCount(); ++i)
    if (Row* row = rows.GetRow(i); row->IsActivityRow() && row->GetActivity()) busiest.push_back(row);
  if (busiest.empty()) return;
  const auto links = [](const Row* row) {
    return row->GetActivity()->predecessors.size() + row->GetActivity()->successors.size();
  };
  std::stable_sort(busiest.begin(), busiest.end(), [&](const Row* a, const Row* b) { return links(a) > links(b); });
  busiest.resize(std::min<size_t>(busiest.size(), 21));

  ActivityDetailView detail(&document);
  detail.SetPartner(&table);
  for (const int32_t id : {51632, 51945, 50745, 83079, 51634, 40117, 40118, 2862, 104083})
    detail.AppendSectionCaption(GetText(id));
  detail.SetCurrentSection(GetText(83079));
  RelationshipTableView predecessors(RelationshipTableView::kPredecessors, &table, &document);
  RelationshipTableView successors(RelationshipTableView::kSuccessors, &table, &document);
  predecessors.SetLayout(layout.get());
  successors.SetLayout(layout.get());
  const auto paint = [](View& view, float width, float height) {
    platform::draw::RecordingSurface surface;
    const ViewCanvas::Pass pass(view.GetCanvas(), surface);
    view.Draw({0, 0, width, height});
  };
  const auto select = [&](Row* row) {
    for (size_t i = 0; i < rows.GetRowCount(); ++i) rows.GetRow(i)->selected = false;
    row->selected = true;
  };
  // The tables follow the new selection and all three are painted.
  const auto follow = [&]() {
    const auto start = Clock::now();
    predecessors.Rebuild();
    successors.Rebuild();
    paint(detail, 1000, 300);
    paint(predecessors, 335, 235);
    paint(successors, 335, 235);
    return MillisecondsSince(start);
  };
  std::vector<double> times;
  for (Row* row : busiest) {
    select(row);
    times.push_back(follow());
  }
  std::sort(times.begin(), times.end());
  std::printf("detail_paint_ms: %.3f\n", times[times.size() / 2]);
  // The busiest activity given 25 predecessors and 25 successors, borrowed
  // from the relationships of the document, for as long as this takes.
  {
    model::ActivityRecord& busy = *busiest.front()->GetActivity();
    const auto saved_predecessors = busy.predecessors, saved_successors = busy.successors;
    for (const auto& relationship : document.taskpred_list) {
      if (busy.predecessors.size() < 25) busy.predecessors.push_back(relationship.get());
      else if (busy.successors.size() < 25) busy.successors.push_back(relationship.get());
    }
    std::vector<double> fifty;
    for (int i = 0; i < 21; ++i) {
      select(busiest[static_cast<size_t>(i) % busiest.size()]);
      predecessors.Rebuild();
      successors.Rebuild();
      select(busiest.front());
      fifty.push_back(follow());
    }
    std::sort(fifty.begin(), fifty.end());
    std::printf("detail_paint_50_ms: %.3f (slowest %.3f, %zu relationships)\n", fifty[fifty.size() / 2],
                fifty.back(), busy.predecessors.size() + busy.successors.size());
    busy.predecessors = saved_predecessors;
    busy.successors = saved_successors;
  }
  std::printf("detail_paint: slowest %.3f ms, %zu relationships on the busiest activity\n", times.back(),
              links(busiest.front()));

  // Each section with its sub-views, for the busiest activity.
  select(busiest.front());
  ActivityResourcesTableView resources(&table, &document);
  ActivityExpenseTableView expenses(&table, &document);
  ActivityCodeTableView codes(&table, &document);
  TaskMemoTableView notebooks(&table, &document);
  ActivityStepTableView steps(&table, &document);
  auto notebook_text = HTMLView::Create(&notebooks, &document, HTMLView::kActivityNotebook);
  auto step_text = HTMLView::Create(&steps, &document, HTMLView::kStepDescription);
  auto notes = HTMLView::Create(&table, &document, HTMLView::kNotesToResources);
  ActivityFeedbackFromResourcesView feedback(&table, &document);
  for (View* sub : std::initializer_list<View*>{&resources, &expenses, &codes, &steps}) sub->SetLayout(layout.get());
  const std::vector<std::pair<int32_t, std::vector<View*>>> sections = {
      {51632, {}},
      {51945, {}},
      {50745, {&resources}},
      {83079, {&predecessors, &successors}},
      {51634, {&codes}},
      {40117, {&notebooks, notebook_text.get()}},
      {40118, {&steps, step_text.get()}},
      {2862, {notes.get(), &feedback}},
      {104083, {&expenses}}};
  double slowest = 0;
  for (const auto& [section, subs] : sections) {
    std::vector<double> section_times;
    for (int i = 0; i < 11; ++i) {
      const auto start = Clock::now();
      detail.SetCurrentSection(GetText(section));
      paint(detail, 1000, 300);
      for (View* sub : subs) {
        sub->Rebuild();
        paint(*sub, 335, 235);
      }
      section_times.push_back(MillisecondsSince(start));
    }
    std::sort(section_times.begin(), section_times.end());
    slowest = std::max(slowest, section_times[section_times.size() / 2]);
  }
  std::printf("detail_section_ms: %.3f\n", slowest);
}

// The dialogs' models on the document of `context`, over an activity table
// grouped by the WBS tree.
void BenchDialogs(DocumentContext& context) {
  document::Document& document = *context.GetDocument();
  const FieldDescriptor* name = document.field_catalog->FindActivityFieldByName(L"task_name");
  if (!name) return;
  auto made = ActivityLayout::Create(&document);
  made->SetName(L"Bench");
  made->AddColumn(kTaskCode, 110, L"", false, 0);
  made->AddColumn(name->field_id, 260, L"", false, 0);
  made->AddColumn(kStart, 100, L"", false, 1);
  GroupBy* level = made->GetGroupSortBy()->AddGroupBy(153);
  level->groupby_type = true;
  level->include_all = false;
  level->document = &document;
  Layout* layout = context.AddLayout(DocumentContext::ActivityLayouts, std::move(made));
  context.current_layout_names[DocumentContext::ActivityLayouts] = L"Bench";
  context.activity_filters.push_back(StatusFilter("TK_NotStart"));
  context.activity_filters.back()->SetName(L"Not Started");
  ActivityTableView table(&document);
  table.SetLayout(layout);
  GanttView gantt(&document);
  gantt.SetLayout(layout);
  gantt.SetPartner(&table);
  gantt.Rebuild();

  auto start = Clock::now();
  {
    const dialogs::AutoFilterModel names(table, name->field_id);
    std::printf("autofilter_names_ms: %.1f (%zu distinct names)\n", MillisecondsSince(start), names.Items().size() - 1);
  }
  // A scaled file repeats its names; the drop-down's worst case is a name
  // per activity, so the names are made distinct for the measured opening.
  for (size_t i = 0; i < document.task_list.size(); ++i)
    document.task_list[i]->task_name = s_string(L"Activity " + std::to_wstring(i));
  start = Clock::now();
  const dialogs::AutoFilterModel names(table, name->field_id);
  std::printf("autofilter_open_ms: %.1f\n", MillisecondsSince(start));
  std::printf("autofilter_values: %zu\n", names.Items().size() - 1);

  dialogs::FiltersModel filters(context, dialogs::FilterListKind::kActivities);
  for (size_t row = 0; row < filters.Rows().size(); ++row)
    if (filters.Rows()[row].filter) filters.SetTicked(row, true);
  start = Clock::now();
  filters.Apply();
  table.DropRowTree();
  table.Rebuild();
  gantt.Rebuild();
  std::printf("filter_apply_ms: %.1f\n", MillisecondsSince(start));
  std::printf("filtered_rows: %zu\n", table.GetVisibleRows()->GetRowCount());
  layout->SetFilters(nullptr);
  table.DropRowTree();
  table.Rebuild();

  dialogs::FindSettings settings;
  dialogs::FindModel find(settings);
  find.Show(&context, &table);
  find.text = L"no activity is named this";
  start = Clock::now();
  const dialogs::FindModel::Outcome outcome = find.FindNext(&context, &table);
  std::printf("find_next_ms: %.1f\n", MillisecondsSince(start));
  std::printf("find_rows: %zu (%s)\n", table.GetVisibleRows()->GetRowCount(),
              outcome == dialogs::FindModel::Outcome::kNotFound ? "none found" : "found");
}

void MeasureFarDateAxis(document::Document& document) {
  if (document.task_list.empty()) return;
  document.task_list.front()->end_date = s_date(int64_t{4'000'000'000'000});
  auto layout = ActivityLayout::Create(&document);
  layout->GetDateRange()->date_scale = 8;
  ActivityTableView table(&document);
  table.SetLayout(layout.get());
  GanttView gantt(&document);
  gantt.SetLayout(layout.get());
  gantt.SetPartner(&table);
  const auto start = Clock::now();
  gantt.Rebuild();
  std::printf("far_axis_ms: %.1f\n", MillisecondsSince(start));
  std::printf("far_axis_units: %zu\n", gantt.GetMinorUnitDates().size());
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plandeck-rows FILE\n");
    return 2;
  }
  Translator& translator = Translator::GetInstance();
  translator.language = Translator::kEnglish;
  LoadEnglishTexts(*translator.TableOfLanguage(Translator::kEnglish));

  auto start = Clock::now();
  DocumentContext context;
  auto loaded = std::make_unique<document::Document_xer>(&context);
  if (!loaded->LoadFromNarrowPath(argv[1])) {
    std::fprintf(stderr, "plandeck-rows: cannot read %s\n", argv[1]);
    return 1;
  }
  document::Document& document = *loaded;
  context.SetDocument(std::move(loaded));
  std::printf("load_ms: %.1f\n", MillisecondsSince(start));
  std::printf("activities: %zu\n", document.task_list.size());

  const auto filter_definition = MakeFilter();
  FilterSelection filter(kCombineAll);
  filter.AddFilter(filter_definition.get());

  struct Case {
    const char* name;
    Grouping grouping;
    int32_t field_id;
    int32_t date_unit;
  };
  const uint32_t code_type =
      document.actvtype_list.empty() ? 0 : document.actvtype_list.front()->actv_code_type_id.value;
  const Case cases[] = {{"wbs", Grouping::kWBS, 153, kBandByValue},
                        {"code", Grouping::kActivityCode, static_cast<int32_t>(2'000'000 + code_type), kBandByValue},
                        {"month", Grouping::kStartMonth, kStart, kBandByMonth}};
  for (const Case& c : cases) {
    GroupSortBy record(&document);
    GroupBy* level = record.AddGroupBy(c.field_id);
    level->date_unit = c.date_unit;
    record.AddSortBy(kStart, 0);
    record.AddSortBy(kTaskCode, 0);
    const long rss_before = CurrentRssKb();
    start = Clock::now();
    const Rebuild rebuild = BuildTree(document, c.grouping, filter, record);
    std::printf("rows_ms %s: %.1f\n", c.name, MillisecondsSince(start));
    std::printf("tree_kb %s: %ld\n", c.name, CurrentRssKb() - rss_before);
    std::printf("rows %s: %zu (%zu bands; build %.1f ms, sort %.1f ms, show %.1f ms)\n", c.name,
                rebuild.visible->GetRowCount(), rebuild.bands, rebuild.build_ms, rebuild.sort_ms, rebuild.show_ms);
    // Destroying the tree is part of the next rebuild.
    start = Clock::now();
    const_cast<Rebuild&>(rebuild).root.reset();
    std::printf("free_ms %s: %.1f\n", c.name, MillisecondsSince(start));
  }
  {
    // The default activity layout of the bench.
    auto layout = ActivityLayout::Create(&document);
    layout->AddColumn(kTaskCode, 110, L"", false, 0);
    if (const FieldDescriptor* name = document.field_catalog->FindActivityFieldByName(L"task_name"))
      layout->AddColumn(name->field_id, 260, L"", false, 0);
    layout->AddColumn(kOriginalDuration, 90, L"", false, 2);
    layout->AddColumn(kStart, 100, L"", false, 1);
    layout->AddColumn(kFinish, 100, L"", false, 1);
    layout->AddColumn(kTotalCost, 110, L"", false, 2);
    GroupBy* level = layout->GetGroupSortBy()->AddGroupBy(153);
    level->groupby_type = true;
    level->include_all = false;
    level->document = &document;
    layout->GetGroupSortBy()->AddSortBy(kStart, 0);
    layout->GetGroupSortBy()->AddSortBy(kTaskCode, 0);
    layout->SetFilters(FilterSelection::Create(kCombineAll));
    layout->GetFilters()->AddFilter(filter_definition.get());
    ActivityTableView table(&document);
    start = Clock::now();
    table.SetLayout(layout.get());
    std::printf("table_ms: %.1f\n", MillisecondsSince(start));
    std::printf("table_rows: %zu\n", table.GetVisibleRows()->GetRowCount());
    platform::draw::RecordingSurface surface;
    const float middle = table.GetContentHeight() / 2;
    table.GetCanvas().SetOffsets(0, static_cast<int32_t>(middle));
    // The first paint also computes the summaries of the bands on screen;
    // the second is the repaint a scroll or a click costs.
    for (int pass = 0; pass < 2; ++pass) {
      surface.Clear();
      start = Clock::now();
      {
        const ViewCanvas::Pass bound(table.GetCanvas(), surface);
        table.Draw({0, 0, 1600, 1000});
      }
      std::printf(pass == 0 ? "paint_first_ms: %.2f\n" : "paint_ms: %.2f\n", MillisecondsSince(start));
    }
    std::printf("paint_primitives: %zu\n", surface.Primitives().size());
    MeasureGanttPaint(document, table);
    MeasureDetailPaint(document, table);
  }
  BenchAssignmentTable(document);
  MeasureTrace(document);
  MeasureLinear(document);
  MeasureUsageCharts(document);
  BenchDialogs(context);
  MeasureFarDateAxis(document);
  std::printf("peak_rss_kb: %ld\n", PeakRssKb());
  return 0;
}
