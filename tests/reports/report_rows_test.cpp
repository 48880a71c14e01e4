/*
 * Tests how the engine turns records into the row trees of Primavera tables and the rows of simple
 * tables. A test fills the schedule, builds the engine, makes a chart with a record kind and a
 * hierarchy, and lets BuildPrimaveraRows hang the tree under the chart's root row. Shape then
 * writes that tree as one string, so a single comparison covers nesting, order and band type.
 * Simple tables skip the tree and are filled directly from the document's records.
 */
#include <gtest/gtest.h>

#include "reports/report_engine.h"
#include "reports/report_schedule.h"
#include "viewmodel/activity_group_items.h"
#include "viewmodel/group_item.h"
#include "viewmodel/project_group_items.h"

namespace primavera::reports {
namespace {

using testing::ReportSchedule;
using view::Row;

// The tree as text: "[band]" for bands, the Activity ID or project name for
// records, children in braces.
std::wstring Shape(const Row& row) {
  // The row passed in is not printed, only what lies below it. Each child ends with a space, also
  // the last one, so a closing brace follows a space: "FIRST{F1 }".
  std::wstring out;
  for (const auto& child : row.children) {
    if (child->IsActivityRow()) {
      out += child->GetActivity()->task_code.to_text();
    } else if (child->IsProjectRow()) {
      out += child->GetProject()->proj_short_name.to_text();
    } else if (const auto* item = dynamic_cast<const view::ActivityGroupItem*>(child->GetGroupItem())) {
      // A question mark stands for a WBS band without an element and a dash for a resource band
      // without a resource. Other bands print as "band", since the tests need only their grouping.
      out += item->wbs != nullptr ? item->wbs->wbs_short_name.to_text() : L"?";
    } else if (const auto* resource = dynamic_cast<const view::ResourceGroupItem*>(child->GetGroupItem())) {
      out += resource->resource != nullptr ? resource->resource->rsrc_short_name.to_text() : L"-";
    } else {
      out += L"band";
    }
    if (!child->children.empty()) out += L"{" + Shape(*child) + L"}";
    out += L" ";
  }
  return out;
}

class RowsTest : public ::testing::Test {
 protected:
  model::WBSRecord* WBS(const std::wstring& name, int seq, model::WBSRecord* parent) {
    return s_.WBS(name, seq, parent);
  }
  model::ActivityRecord* ActivityIn(model::WBSRecord* wbs, const std::wstring& code) {
    return s_.ActivityIn(wbs, code);
  }
  std::unique_ptr<PrimaveraTableChart> Chart(int32_t kind, int32_t hierarchy) {
    auto chart = PrimaveraTableChart::Create(&s_.doc);
    chart->record_kind = kind;
    chart->SetHierarchy(hierarchy);
    return chart;
  }

  ReportSchedule s_;
  DCMA14Report limits_;
  // Last of the members, so it is destroyed before the document and limits it was built from.
  ReportEngine engine_;
};

TEST_F(RowsTest, WBSBandsListTheirActivitiesByIdBeforeTheirSubBandsInSequence) {
  model::WBSRecord* top = WBS(L"TOP", 1, nullptr);
  s_.project->root_wbs = top;
  model::WBSRecord* second = WBS(L"SECOND", 20, top);
  model::WBSRecord* first = WBS(L"FIRST", 10, top);
  // T2 is created before T1 and SECOND before FIRST, so creation order alone cannot give the
  // expected tree.
  ActivityIn(top, L"T2");
  ActivityIn(top, L"T1");
  ActivityIn(first, L"F1");
  ActivityIn(second, L"S1");
  engine_.Build(s_.doc, &limits_);
  auto chart = Chart(object_activity, hierarchy_wbs);
  engine_.BuildPrimaveraRows(chart.get());
  EXPECT_EQ(Shape(*chart->root_row), L"TOP{T1 T2 FIRST{F1 } SECOND{S1 } } ");
  // A second build replaces the first tree.
  engine_.RebuildPrimaveraTable(chart.get());
  // Rebuilt twice in a row: rows that were appended instead of replaced would show up as a second
  // TOP.
  engine_.RebuildPrimaveraTable(chart.get());
  EXPECT_EQ(Shape(*chart->root_row), L"TOP{T1 T2 FIRST{F1 } SECOND{S1 } } ");
}

TEST_F(RowsTest, ResourceHierarchyWithoutPrimaryResourcesIsOneUntitledBand) {
  s_.Activity(L"A");
  s_.Activity(L"B");
  engine_.Build(s_.doc, &limits_);
  auto chart = Chart(object_activity, hierarchy_resource);
  engine_.BuildPrimaveraRows(chart.get());
  EXPECT_EQ(Shape(*chart->root_row), L"-{A B } ");
  // The cast relies on the shape checked above, where the only child of the root is a band.
  const auto* band = static_cast<const view::GroupRow*>(chart->root_row->children[0].get());
  // Untitled: the band shows the table's own text for activities without one.
  EXPECT_EQ(band->GetTitle(), L"No Primary Resource");
  EXPECT_EQ(band->level, 1u);
}

TEST_F(RowsTest, ResourceBandsNestBySequenceAfterTheirActivities) {
  auto resource = [this](const std::wstring& name, int seq, model::ResourceRecord* parent) {
    model::ResourceRecord* record = s_.doc.CreateResource();
    record->rsrc_short_name = s_string(name);
    record->rsrc_name = s_string(name);
    record->rsrc_seq_num = s_int(seq);
    // Parent and child are linked by hand in both directions, and so are activity and primary
    // resource below. A new record in this test needs both sides as well.
    if (parent != nullptr) {
      record->parent = parent;
      parent->AddChild(record);
    }
    return record;
  };
  model::ResourceRecord* crew = resource(L"CREW", 2, nullptr);
  // LEAD is created after CREW but has the lower sequence number, so it comes first. It has no
  // activities and still gets a band.
  model::ResourceRecord* lead = resource(L"LEAD", 1, nullptr);
  model::ResourceRecord* mason = resource(L"MASON", 1, crew);
  model::ActivityRecord* wall = s_.Activity(L"WALL");
  wall->primary_resource = mason;
  mason->AddActivity(wall);
  model::ActivityRecord* plan = s_.Activity(L"PLAN");
  plan->primary_resource = crew;
  crew->AddActivity(plan);
  s_.Activity(L"FREE");
  (void)lead;
  engine_.Build(s_.doc, &limits_);
  auto chart = Chart(object_activity, hierarchy_resource);
  engine_.BuildPrimaveraRows(chart.get());
  EXPECT_EQ(Shape(*chart->root_row), L"LEAD CREW{PLAN MASON{WALL } } -{FREE } ");
}

TEST_F(RowsTest, ProjectsWithTheSameNodeTypeShareABandAndEmptyKeysComeLast) {
  s_.project->proj_short_name = s_string(L"P1");
  s_.project->node_type.code = 2;
  model::Project* empty = s_.doc.CreateProject();
  empty->proj_short_name = s_string(L"P2");
  // Code 0 counts as an empty key. P2 is created between P1 and P3, so the test also shows that
  // equal keys are brought together and the empty band moves to the end.
  empty->node_type.code = 0;
  model::Project* same = s_.doc.CreateProject();
  same->proj_short_name = s_string(L"P3");
  same->node_type.code = 2;
  engine_.Build(s_.doc, &limits_);
  auto chart = Chart(object_project, hierarchy_project);
  engine_.BuildPrimaveraRows(chart.get());
  EXPECT_EQ(Shape(*chart->root_row), L"band{P1 P3 } band{P2 } ");
}

TEST_F(RowsTest, FlatRowsForActivityAndProjectTablesNoneForWBSAndResources) {
  s_.Activity(L"A");
  s_.project->proj_short_name = s_string(L"P1");
  engine_.Build(s_.doc, &limits_);
  auto projects = Chart(object_project, hierarchy_none);
  engine_.BuildPrimaveraRows(projects.get());
  EXPECT_EQ(Shape(*projects->root_row), L"P1 ");
  EXPECT_EQ(projects->root_row->children[0]->level, 1u);
  auto activities = Chart(object_activity, hierarchy_none);
  engine_.BuildPrimaveraRows(activities.get());
  EXPECT_EQ(Shape(*activities->root_row), L"A ");
  // The hierarchy is set, yet these kinds get no rows; the root row itself still exists and can be
  // read.
  for (const int32_t kind : {object_wbs, object_resource}) {
    auto chart = Chart(kind, hierarchy_wbs);
    engine_.BuildPrimaveraRows(chart.get());
    EXPECT_TRUE(chart->root_row->children.empty());
  }
}

TEST_F(RowsTest, SimpleTablesFillFromTheRecordsAndResourceTablesKeepTheirRows) {
  s_.Activity(L"A");
  s_.Activity(L"B");
  engine_.Build(s_.doc, &limits_);
  TableChart activities;
  activities.record_kind = object_activity;
  activities.AddColumn(L"Activity ID", 0.5, 131, ValueType::kString);
  engine_.FillSimpleTable(&activities);
  ASSERT_EQ(activities.rows.size(), 2u);
  // The cell points at the record's own field, so the record has to outlive the table's use of it.
  EXPECT_EQ(activities.rows[1]->cells[0]->value, &s_.doc.task_list[1]->task_code);
  EXPECT_EQ(activities.rows[1]->cells[0]->text, L"Activity ID");

  // Made with three rows while the document has no resources. A fill that reset the table would
  // leave none.
  TableChart resources(3);
  resources.record_kind = object_resource;
  resources.AddColumn(L"Resource ID", 0.5, 598, ValueType::kString);
  engine_.FillSimpleTable(&resources);
  EXPECT_EQ(resources.rows.size(), 3u);
}

}  // namespace
}  // namespace primavera::reports
