#pragma once
// The bands of the project table (by value and by phase) and of the WBS
// table (by a WBS field and by OBS element), with their totals, earliest and
// latest dates, durations on the band's calendar and percents complete.

#include <memory>
#include <string>
#include <vector>

#include "viewmodel/band_summaries.h"
#include "viewmodel/group_item.h"

namespace primavera::model {
class CalendarRecord;
class OBSRecord;
class PhaseRecord;
class Project;
class WBSRecord;
}  // namespace primavera::model

namespace primavera::view {

// No summaries; the base title.
class PhaseGroupItem final : public GroupItem {
 public:
  static std::unique_ptr<PhaseGroupItem> Create(const s_val& value, const GroupBy* group_by,
                                                document::Document* document, model::PhaseRecord* phase);
  PhaseGroupItem(const s_val& value, const GroupBy* group_by, document::Document* document)
      : GroupItem(value, group_by, document) {}
  bool IsPhaseGroup() const override { return true; }

  model::PhaseRecord* phase = nullptr;
};

class ProjectGroupItem final : public GroupItem {
 public:
  static std::unique_ptr<ProjectGroupItem> Create(const s_val& value, const GroupBy* group_by,
                                                  document::Document* document, model::Project* project);
  ProjectGroupItem(const s_val& value, const GroupBy* group_by, document::Document* document)
      : GroupItem(value, group_by, document) {}
  bool IsProjectGroup() const override { return true; }
  std::wstring GetTitle() const override;
  value_ptr GetSummary(const BandRows& rows, int32_t field_id) override;

  model::Project* project = nullptr;
};

// The WBS and OBS bands differ only in their band calendar and their
// percent threshold.
class WBSTableGroupItem : public GroupItem {
 public:
  WBSTableGroupItem(const s_val& value, const GroupBy* group_by, document::Document* document)
      : GroupItem(value, group_by, document) {}
  value_ptr GetSummary(const BandRows& rows, int32_t field_id) override;

 protected:
  virtual const model::CalendarRecord* BandCalendar(const BandRows& rows, int32_t field_id) const = 0;
  virtual double Threshold() const = 0;
  // The lookup of the field's descriptor.
  virtual const FieldDescriptor* Descriptor(int32_t field_id) const = 0;
};

class WBSGroupItem final : public WBSTableGroupItem {
 public:
  static std::unique_ptr<WBSGroupItem> Create(const s_val& value, const GroupBy* group_by,
                                              document::Document* document, model::WBSRecord* wbs);
  WBSGroupItem(const s_val& value, const GroupBy* group_by, document::Document* document)
      : WBSTableGroupItem(value, group_by, document) {}
  bool IsWBSGroup() const override { return true; }

  model::WBSRecord* wbs = nullptr;

 private:
  const model::CalendarRecord* BandCalendar(const BandRows& rows, int32_t field_id) const override;
  double Threshold() const override { return 0.001; }
  const FieldDescriptor* Descriptor(int32_t field_id) const override;
};

class OBSGroupItem final : public WBSTableGroupItem {
 public:
  static std::unique_ptr<OBSGroupItem> Create(const s_val& value, const GroupBy* group_by,
                                              document::Document* document, model::OBSRecord* obs);
  OBSGroupItem(const s_val& value, const GroupBy* group_by, document::Document* document)
      : WBSTableGroupItem(value, group_by, document) {}
  bool IsOBSGroup() const override { return true; }

  model::OBSRecord* obs = nullptr;

 private:
  const model::CalendarRecord* BandCalendar(const BandRows& rows, int32_t field_id) const override;
  double Threshold() const override { return 0.01; }
  const FieldDescriptor* Descriptor(int32_t field_id) const override;
};

}  // namespace primavera::view
