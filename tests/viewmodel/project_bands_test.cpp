// Bands of the project and WBS tables.

#include <gtest/gtest.h>

#include <map>

#include "catalog/field_catalog.h"
#include "model/calendar_record.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/test_document.h"
#include "values/display_settings.h"
#include "values/unit_values.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/project_group_items.h"
#include "viewmodel/row.h"

namespace primavera::view {
namespace {

// A row that answers the values it is given.
class ValueRow final : public Row {
 public:
  // Takes ownership of the value, which must come from new. Setting a field again frees its
  // earlier value. The returned reference lets calls be chained.
  ValueRow& Set(int32_t field_id, s_val* value) {
    values_[field_id] = value_ptr(value);
    return *this;
  }
  // Never answers a null pointer: a field that was not set gives the shared null value. Other
  // results stay owned by the row and end when the field is set again.
  const s_val* GetValue(int32_t field_id) override {
    const auto found = values_.find(field_id);
    return found == values_.end() ? s_val::get_null_value() : found->second.get();
  }

 private:
  std::map<int32_t, value_ptr> values_;
};

// Bands are given the addresses of level_ and document_. Both live in the fixture and so outlast
// the bands that a test holds in local variables.
class ProjectBandsTest : public ::testing::Test {
 protected:
  ProjectBandsTest() {
    testing::UseEnglishTexts();
    level_.document = &document_;
    level_.field_id = 386;
  }
  // The band takes over the rows, so each must be created with new and given to one band only.
  template <typename Item>
  std::unique_ptr<GroupRow> Band(std::unique_ptr<Item> item, std::initializer_list<ValueRow*> rows = {}) {
    auto band = GroupRow::Create(std::move(item));
    for (ValueRow* row : rows) band->AddChild(std::unique_ptr<Row>(row));
    return band;
  }

  ScopedDisplaySettings settings_;
  testing::TestDocument document_;
  GroupBy level_;
};

TEST_F(ProjectBandsTest, PerformancePercentThresholdsDifferByTable) {
  auto rows = [] {
    auto* row = new ValueRow;
    // Two pairs with the same numbers serve the project and the WBS field. 0.005 of 100 is 0.005
    // percent, so any difference between the bands comes from their thresholds.
    row->Set(355, new s_cost(0.005)).Set(347, new s_cost(100)).Set(516, new s_cost(0.005)).Set(508, new s_cost(100));
    return row;
  };
  const FieldCatalog& catalog = *document_.field_catalog;
  int32_t project_field = 0, wbs_field = 0;
  // The field is found by its summary kind, not by a fixed id. If several match, the last one
  // wins; a result of 0 means none was found and stops the test below.
  for (const FieldDescriptor& f : catalog.Fields(CatalogTable::kProject))
    if (f.summary_kind == SummaryKind::kPerformancePercent) project_field = f.field_id;
  for (const FieldDescriptor& f : catalog.Fields(CatalogTable::kWBS))
    if (f.summary_kind == SummaryKind::kPerformancePercent) wbs_field = f.field_id;
  ASSERT_NE(project_field, 0);
  ASSERT_NE(wbs_field, 0);
  auto project = Band(ProjectGroupItem::Create(s_string(L"P"), &level_, &document_, nullptr), {rows()});
  EXPECT_DOUBLE_EQ(project->GetValue(project_field)->as_double(), 0.0);
  auto obs = Band(OBSGroupItem::Create(s_string(L"O"), &level_, &document_, nullptr), {rows()});
  // The OBS band is asked for the WBS field, but rounds the tiny percentage to zero as the project
  // band does.
  EXPECT_DOUBLE_EQ(obs->GetValue(wbs_field)->as_double(), 0.0);
  auto wbs = Band(WBSGroupItem::Create(s_string(L"W"), &level_, &document_, nullptr), {rows()});
  EXPECT_DOUBLE_EQ(wbs->GetValue(wbs_field)->as_double(), 0.005);
}

TEST_F(ProjectBandsTest, DurationPercentOfAWBSBandMayBeNegative) {
  const FieldCatalog& catalog = *document_.field_catalog;
  int32_t field = 0;
  for (const FieldDescriptor& f : catalog.Fields(CatalogTable::kWBS))
    if (f.summary_kind == SummaryKind::kDurationPercent) field = f.field_id;
  ASSERT_NE(field, 0);
  auto wbs = Band(WBSGroupItem::Create(s_string(L"W"), &level_, &document_, nullptr));
  // Filling the cache supplies the two durations without any child rows. The result is (80 - 96) /
  // 80 = -20 percent, and it is not raised to zero.
  wbs->GetGroupItem()->CacheSummary(499, value_ptr(new s_dur(80)));
  wbs->GetGroupItem()->CacheSummary(500, value_ptr(new s_dur(96)));
  EXPECT_DOUBLE_EQ(wbs->GetValue(field)->as_double(), -20.0);
}

TEST_F(ProjectBandsTest, DurationsWithoutACommonOrStandardCalendarAreZero) {
  auto element = [&](model::CalendarRecord* calendar) {
    model::WBSRecord* w = document_.CreateWBS();
    w->calendar = calendar;
    return w;
  };
  // Two different calendars leave the band without a common one to convert durations by.
  model::CalendarRecord* a = document_.CreateCalendar();
  model::CalendarRecord* b = document_.CreateCalendar();
  GroupRow band(WBSGroupItem::Create(s_string(L"W"), &level_, &document_, nullptr));
  band.AddChild(WBSRow::Create(element(a)));
  band.AddChild(WBSRow::Create(element(b)));
  const s_val* duration = band.GetValue(497);
  // The answer is a real zero, not a null value.
  EXPECT_FALSE(duration->is_null);
  EXPECT_DOUBLE_EQ(duration->as_double(), 0.0);
}

TEST_F(ProjectBandsTest, PhaseBandsAndProjectTotals) {
  // A copy, so that the level shared by the other bands keeps its own field.
  GroupBy by_phase = level_;
  by_phase.field_id = 395;
  const auto no_phase = PhaseGroupItem::Create(*s_val::get_null_value(), &by_phase, &document_, nullptr);
  const FieldDescriptor* phase_field = document_.field_catalog->FindField(395);
  ASSERT_NE(phase_field, nullptr);
  EXPECT_EQ(no_phase->GetTitle(), L"No " + phase_field->GetTitle());
  EXPECT_EQ(PhaseGroupItem::Create(s_string(L"Design"), &by_phase, &document_, nullptr)->GetTitle(), L"Design");

  // A units total of a project band takes the band calendar's factors.
  model::CalendarRecord* calendar = document_.CreateCalendar();
  // Ten hours is set so that the factor checked at the end can be traced to this calendar, which
  // the band reaches through the project's root WBS element.
  calendar->day_hr_cnt = s_double(10);
  model::WBSRecord* root = document_.CreateWBS();
  root->calendar = calendar;
  model::Project* project = document_.CreateProject();
  project->root_wbs = root;
  int32_t units_field = 0;
  for (const FieldDescriptor& f : document_.field_catalog->Fields(CatalogTable::kProject))
    if (f.summary_kind == SummaryKind::kTotal && f.value_type == ValueType::kUnit) units_field = f.field_id;
  ASSERT_NE(units_field, 0);
  GroupRow band(ProjectGroupItem::Create(s_string(L"P"), &level_, &document_, project));
  band.AddChild(ProjectRow::Create(project));
  const s_val* total = band.GetValue(units_field);
  // Must hold before the static_cast below, which checks nothing at run time.
  ASSERT_TRUE(total->is_unit());
  EXPECT_DOUBLE_EQ(static_cast<const s_unit*>(total)->factors().hours_per_day, 10.0);
}

}  // namespace
}  // namespace primavera::view
