#pragma once
// The sub-tables with fixed columns: the codes, steps and notebook entries
// of the selected activity, the notebook entries of the selected WBS
// element, and the codes of the selected project and resource. The code and
// step tables of an activity need a layout (its Code and Step sort-key
// lists) and sort by a header click; the other four only select rows. A
// code assignment whose type gives the record no value shows no row.

#include "views/details/detail_sub_table_view.h"

namespace primavera::view {

class ActivityCodeTableView final : public DetailSubTableView {
 public:
  ActivityCodeTableView(View* partner, document::Document* document);
  ViewKind Kind() const override { return ViewKind::kActivityCodeTable; }

 protected:
  void AddRows(RootRow& root, const Row* selected) override;
  std::wstring CellText(Row& row, size_t column) override;
  SortKeyArray* SortKeys() override { return GetLayout() ? GetLayout()->GetCodeSortKeys() : nullptr; }
  bool IsOwnRow(const Row& row) const override { return row.IsActivityCodeRow(); }
  bool NeedsLayout() const override { return true; }
};

class ActivityStepTableView final : public DetailSubTableView {
 public:
  ActivityStepTableView(View* partner, document::Document* document);
  ViewKind Kind() const override { return ViewKind::kActivityStepTable; }

 protected:
  void AddRows(RootRow& root, const Row* selected) override;
  std::wstring CellText(Row& row, size_t column) override;
  SortKeyArray* SortKeys() override { return GetLayout() ? GetLayout()->GetStepSortKeys() : nullptr; }
  bool IsOwnRow(const Row& row) const override { return row.IsActivityStepRow(); }
  bool NeedsLayout() const override { return true; }
};

// The notebook topic of each entry; an entry without a topic has an empty
// row that can still be selected.
class TaskMemoTableView final : public DetailSubTableView {
 public:
  TaskMemoTableView(View* partner, document::Document* document);
  ViewKind Kind() const override { return ViewKind::kTaskMemoTable; }
  void SetLayout(Layout* /*layout*/) override {}

 protected:
  void AddRows(RootRow& root, const Row* selected) override;
  std::wstring CellText(Row& row, size_t column) override;
};

class WBSMemoTableView final : public DetailSubTableView {
 public:
  WBSMemoTableView(View* partner, document::Document* document);
  ViewKind Kind() const override { return ViewKind::kWBSMemoTable; }
  void SetLayout(Layout* /*layout*/) override {}

 protected:
  void AddRows(RootRow& root, const Row* selected) override;
  std::wstring CellText(Row& row, size_t column) override;
};

class ProjectCodeTableView final : public DetailSubTableView {
 public:
  ProjectCodeTableView(View* partner, document::Document* document);
  ViewKind Kind() const override { return ViewKind::kProjectCodeTable; }
  void SetLayout(Layout* /*layout*/) override {}

 protected:
  void AddRows(RootRow& root, const Row* selected) override;
  std::wstring CellText(Row& row, size_t column) override;
};

class ResourceCodeTableView final : public DetailSubTableView {
 public:
  ResourceCodeTableView(View* partner, document::Document* document);
  ViewKind Kind() const override { return ViewKind::kResourceCodeTable; }
  void SetLayout(Layout* /*layout*/) override {}

 protected:
  void AddRows(RootRow& root, const Row* selected) override;
  std::wstring CellText(Row& row, size_t column) override;
};

}  // namespace primavera::view
