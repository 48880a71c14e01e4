#pragma once
// The bands of the assignment table, by activity, by resource, by WBS
// element or by any other assignment field: titles by the record they stand
// for, units totals under the right unit of measure (hours, the material's
// unit, or "---" when the band mixes them), durations on the fitting
// calendar, and per-period totals for the time-phased spreadsheet, cached.
//
// Period totals read the assignments' spreads, which the document's
// background computation writes: they wait for it to finish first, so they
// never read while it writes.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "viewmodel/band_summaries.h"
#include "viewmodel/group_item.h"

namespace primavera::model {
class ActivityRecord;
class CalendarRecord;
class ResourceRecord;
class WBSRecord;
}  // namespace primavera::model

namespace primavera::view {

class AssignmentGroupItem final : public GroupItem {
 public:
  AssignmentGroupItem(const s_val& value, const GroupBy* group_by, document::Document* document)
      : GroupItem(value, group_by, document) {}
  static std::unique_ptr<AssignmentGroupItem> Create(const s_val& value, const GroupBy* group_by,
                                                     document::Document* document);
  static std::unique_ptr<AssignmentGroupItem> CreateForActivity(const s_val& value, const GroupBy* group_by,
                                                                document::Document* document,
                                                                model::ActivityRecord* activity);
  static std::unique_ptr<AssignmentGroupItem> CreateForResource(const s_val& value, const GroupBy* group_by,
                                                                document::Document* document,
                                                                model::ResourceRecord* resource);
  static std::unique_ptr<AssignmentGroupItem> CreateForWbs(const s_val& value, const GroupBy* group_by,
                                                           document::Document* document, model::WBSRecord* wbs);

  bool IsAssignmentGroup() const override { return true; }
  std::wstring GetTitle() const override;
  value_ptr GetSummary(const BandRows& rows, int32_t field_id) override;
  value_ptr GetPeriodSummary(const BandRows& rows, int32_t field_id, s_date date, int32_t period_unit) override;

  model::ActivityRecord* activity = nullptr;
  model::ResourceRecord* resource = nullptr;
  model::WBSRecord* wbs = nullptr;

  bool units_examined = false;
  bool material_seen = false;
  bool non_material_seen = false;
  bool mixed_units = false;
  std::wstring common_unit;

 private:
  void SurveyUnits(const BandRows& rows);
  // Display kind and label of a units total by the grouping field.
  void ShowUnits(s_unit& units, bool total_is_zero) const;
  const model::CalendarRecord* BandCalendar(const BandRows& rows) const;
  const model::CalendarRecord* DurationCalendar(const BandRows& rows) const;
  int32_t GroupFieldId() const;

  struct PeriodTotals {
    int32_t period_unit;
    std::map<int64_t, double> totals;
  };
  std::map<int32_t, std::vector<PeriodTotals>> period_cache_;
};

}  // namespace primavera::view
