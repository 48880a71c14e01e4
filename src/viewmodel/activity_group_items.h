#pragma once
// The bands of the activity table: by a value, interval or date unit of an
// activity field, by the WBS tree, by primary resource, by activity code
// value, by project code value and by resource, with the summaries their
// band rows show: earliest and latest dates, totals, durations on the band's
// calendar, percents complete and earned-value figures.
//
// Ratios never give an infinite or undefined number: a figure with nothing
// to divide by is 0, and the to-complete index is left empty, as for a
// single activity.

#include <memory>
#include <string>
#include <vector>

#include "viewmodel/band_summaries.h"
#include "viewmodel/group_item.h"

namespace primavera::model {
class ActivityCodeRecord;
class ActivityRecord;
class CalendarRecord;
class ProjectCodeRecord;
class ResourceRecord;
class WBSRecord;
}  // namespace primavera::model

namespace primavera::view {

class ActivityGroupItem final : public GroupItem {
 public:
  static std::unique_ptr<ActivityGroupItem> CreateForWbs(const s_val& value, const GroupBy* group_by,
                                                         document::Document* document, model::WBSRecord* wbs);
  static std::unique_ptr<ActivityGroupItem> CreateForPrimaryResource(const s_val& value, const GroupBy* group_by,
                                                                     document::Document* document,
                                                                     model::ResourceRecord* resource);
  static std::unique_ptr<ActivityGroupItem> CreateForActivity(const s_val& value, const GroupBy* group_by,
                                                              document::Document* document,
                                                              model::ActivityRecord* activity);
  ActivityGroupItem(const s_val& value, const GroupBy* group_by, document::Document* document)
      : GroupItem(value, group_by, document) {}

  bool IsActivityGroup() const override { return true; }
  std::wstring GetTitle() const override;
  value_ptr GetSummary(const std::vector<std::unique_ptr<Row>>& rows, int32_t field_id) override;

  model::ActivityRecord* first_activity = nullptr;
  model::WBSRecord* wbs = nullptr;
  model::ResourceRecord* primary_resource = nullptr;

 private:
  // The band's summary of an operand: cached when shown already, else
  // computed (and not kept).
  const s_val* Operand(const std::vector<std::unique_ptr<Row>>& rows, int32_t field_id, value_ptr& holder);
  double OperandNumber(const std::vector<std::unique_ptr<Row>>& rows, int32_t field_id, bool* is_null = nullptr);
  value_ptr DurationSummary(const std::vector<std::unique_ptr<Row>>& rows, int32_t field_id);
  value_ptr EarnedValueSummary(const std::vector<std::unique_ptr<Row>>& rows, const FieldDescriptor& field);
  // Total float: from the latest early to the latest late finish of the
  // band's activities (at any depth) that have a float; none without one.
  value_ptr FloatSummary(const std::vector<std::unique_ptr<Row>>& rows, const FieldDescriptor& early_finish,
                         const FieldDescriptor& late_finish, const model::CalendarRecord& calendar);
  const model::CalendarRecord* BandCalendar(const std::vector<std::unique_ptr<Row>>& rows, bool for_units,
                                            int32_t field_id) const;
};

class ActivityCodeGroupItem : public GroupItem {
 public:
  static std::unique_ptr<ActivityCodeGroupItem> Create(const s_val& value, const GroupBy* group_by,
                                                       document::Document* document,
                                                       model::ActivityCodeRecord* code_value);
  ActivityCodeGroupItem(const s_val& value, const GroupBy* group_by, document::Document* document)
      : GroupItem(value, group_by, document) {}

  bool IsActivityCodeGroup() const override { return true; }
  std::wstring GetTitle() const override;
  value_ptr GetSummary(const std::vector<std::unique_ptr<Row>>& rows, int32_t field_id) override;

  model::ActivityCodeRecord* code_value = nullptr;
};

// Totals and earliest and latest values only; its title is the base title.
class ResourceGroupItem final : public GroupItem {
 public:
  static std::unique_ptr<ResourceGroupItem> Create(const s_val& value, const GroupBy* group_by,
                                                   document::Document* document, model::ResourceRecord* resource);
  ResourceGroupItem(const s_val& value, const GroupBy* group_by, document::Document* document)
      : GroupItem(value, group_by, document) {}

  bool IsResourceGroup() const override { return true; }
  value_ptr GetSummary(const std::vector<std::unique_ptr<Row>>& rows, int32_t field_id) override;

  model::ResourceRecord* resource = nullptr;
};

// No summaries; the WBS table fills and draws the band text.
class ProjectCodeGroupItem final : public GroupItem {
 public:
  static std::unique_ptr<ProjectCodeGroupItem> Create(const s_val& value, const GroupBy* group_by,
                                                      document::Document* document,
                                                      model::ProjectCodeRecord* code_value);
  ProjectCodeGroupItem(const s_val& value, const GroupBy* group_by, document::Document* document)
      : GroupItem(value, group_by, document) {}

  bool IsProjectCodeGroup() const override { return true; }

  model::ProjectCodeRecord* code_value = nullptr;
  std::wstring band_text;
};

}  // namespace primavera::view
