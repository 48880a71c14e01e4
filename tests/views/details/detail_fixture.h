#pragma once
// Test support of the detail panes: the demo schedule, loaded once per test
// binary, and a partner table that answers one selected row.

#include <memory>

#include "support/samples.h"
#include "views/tables/table_fixture.h"

namespace primavera::view::testing {

inline document::Document_xer& Demo() {
  static const auto document = LoadXer(primavera::testing::DemoSchedule());
  return *document;
}

class OneRowPartner : public View {
 public:
  explicit OneRowPartner(std::unique_ptr<Row> row) : View(nullptr, &Demo()), row_(std::move(row)) {
    if (row_) row_->selected = true;
  }
  ViewKind Kind() const override { return kind; }
  float GetContentWidth() override { return 0; }
  float GetContentHeight() override { return 0; }
  float GetHeaderHeight() override { return 18; }
  void Rebuild() override {}
  void Draw(const FloatRect&) override {}
  Row* GetSelectedRow() override { return row_.get(); }
  void Select(std::unique_ptr<Row> row) {
    row_ = std::move(row);
    if (row_) row_->selected = true;
  }

  ViewKind kind = ViewKind::kOther;

 private:
  std::unique_ptr<Row> row_;
};

}  // namespace primavera::view::testing
