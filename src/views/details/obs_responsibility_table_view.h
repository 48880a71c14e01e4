#pragma once
// The WBS elements the OBS element selected in the partner (the OBS table)
// is responsible for, in file order: "Project ID / WBS Code" and
// "Project Name / WBS Name". Shown in the OBS detail pane's
// "Responsibility" section.

#include "views/details/detail_sub_table_view.h"

namespace primavera::view {

class OBSResponsibilityTableView : public DetailSubTableView {
 public:
  OBSResponsibilityTableView(View* partner, document::Document* document);

  ViewKind Kind() const override { return ViewKind::kOBSResponsibilityTable; }

 protected:
  void AddRows(RootRow& root, const Row* selected) override;
  std::wstring CellText(Row& row, size_t column) override;
};

}  // namespace primavera::view
