#pragma once
// The band of a grouped table: which rows belong to it, its key for ordering,
// its title and its summary values. A band is one value of the grouping
// field, a numeric interval of it, or a calendar unit of a date field, as the
// grouping level's date_unit says.
//
// Interval and calendar bands are found by floor division from 0 (or from
// the first Sunday of 1970 for weeks), never by stepping: every value, dates
// long before 1970 and far-off ones included, gets its band at once. A
// numeric interval without a usable width (0, negative, not a number, or
// under 1 on an integer field) groups by distinct values instead.
//
// The item owns its key, bounds and cached summaries (never the shared null
// value). Summaries are computed once per field id and then served from the
// cache until a drop removes them. UI thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "values/date_value.h"
#include "values/s_val.h"

namespace primavera {
struct FieldDescriptor;
}
namespace primavera::document {
class Document;
}

namespace primavera::view {

class Row;
struct GroupBy;

// The band kinds of GroupBy::date_unit.
enum BandKind : int32_t {
  kBandByValue = 0,
  kBandByInterval = 1,
  kBandByDay = 2,
  kBandByWeek = 3,
  kBandByMonth = 4,
  kBandByQuarter = 5,
  kBandByYear = 6,
};

class GroupItem {
 public:
  // `row_value` is the grouping field's value of the first row of the band;
  // the caller keeps it.
  GroupItem(const s_val& row_value, const GroupBy* group_by, document::Document* document);
  GroupItem(const GroupItem&) = delete;
  GroupItem& operator=(const GroupItem&) = delete;
  virtual ~GroupItem();

  virtual bool IsActivityGroup() const { return false; }
  virtual bool IsWBSGroup() const { return false; }
  virtual bool IsProjectGroup() const { return false; }
  virtual bool IsResourceGroup() const { return false; }
  virtual bool IsOBSGroup() const { return false; }
  virtual bool IsAssignmentGroup() const { return false; }
  virtual bool IsActivityCodeGroup() const { return false; }
  virtual bool IsProjectCodeGroup() const { return false; }
  virtual bool IsPhaseGroup() const { return false; }

  // The lower bound for interval and calendar bands, else the key; null
  // when the band has neither.
  const s_val* GetKey() const;
  virtual std::wstring GetTitle() const;
  // A new summary value of a field over the band's rows (the band row's
  // children); the shared null when there is none.
  virtual value_ptr GetSummary(const std::vector<std::unique_ptr<Row>>& rows, int32_t field_id);
  virtual value_ptr GetPeriodSummary(const std::vector<std::unique_ptr<Row>>& rows, int32_t field_id, s_date date,
                                     int32_t period_unit);
  bool Contains(Row& row) const;

  // The cached summary of a field, computed on the first request.
  const s_val* Summary(const std::vector<std::unique_ptr<Row>>& rows, int32_t field_id);
  // Keeps an entry already present; returns the cached value.
  const s_val* CacheSummary(int32_t field_id, value_ptr value);
  const s_val* FindCachedSummary(int32_t field_id) const;

  void DropProjectBaselineSummaries();
  void DropBaselineVarianceSummaries();
  void DropPrimaryBaselineSummaries();
  void DropSecondaryBaselineSummaries();
  void DropTertiaryBaselineSummaries();

  const GroupBy* GetGroupBy() const { return group_by_; }
  document::Document* GetDocument() const { return document_; }
  // The kind the band was built as (see the header comment for intervals).
  int32_t GetBandKind() const { return kind_; }
  const s_val* GetLowerBound() const { return lower_.get(); }
  const s_val* GetUpperBound() const { return upper_.get(); }

 protected:
  const FieldDescriptor* GroupField() const;

 private:
  void BuildInterval(const s_val& value, const FieldDescriptor& field);
  void BuildCalendarUnit(const s_val& value);
  template <typename Matches>
  void DropSummaries(Matches matches);

  value_ptr key_;
  value_ptr lower_;
  value_ptr upper_;
  const GroupBy* group_by_;
  std::map<int32_t, value_ptr> summaries_;
  document::Document* document_;
  int32_t kind_ = kBandByValue;
};

// Lower and upper bound, in seconds, of the calendar unit that holds `seconds`.
struct CalendarSpan {
  int64_t lower = 0;
  int64_t upper = 0;
};
CalendarSpan CalendarUnitOf(int64_t seconds, int32_t band_kind);

}  // namespace primavera::view
