#pragma once
// The OBS table: the document's OBS elements as a one-column tree ("OBS
// Name"), siblings by sequence number, with outline boxes, a selectable row
// and a resizable column. No layout, sorting, moving or clipboard text.

#include <memory>

#include "views/tables/outline_table_view.h"

namespace primavera::view {

class OBSTableView : public OutlineTableView {
 public:
  explicit OBSTableView(document::Document* document);

  ViewKind Kind() const override { return ViewKind::kOBSTable; }

 protected:
  std::unique_ptr<RootRow> BuildTree() override;
  bool HasChildRecords(const Row& row) const override;
  void DrawRowTexts(Row& row, float top, float level) override;
  void DrawHeader() override;
};

}  // namespace primavera::view
