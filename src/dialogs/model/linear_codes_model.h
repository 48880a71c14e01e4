#pragma once
// The linear schedule codes dialog's model: working copies of the current
// linear-scheduling layout's codes, what the grid shows of each (display,
// name, type, sample), the colour buttons and shape lists of the selected
// code, and what OK writes. A type 0 code (a line) has no border: choosing
// it resets the border to opaque black and greys the border button; a type 3
// code (a milestone) has no end shapes. Cancel drops the copies.
//
// Threads: UI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/model/numbered_text.h"
#include "platform/draw/drawing_records.h"

class DocumentContext;

namespace primavera::view {
struct LinearCode;
}

namespace primavera::dialogs {

class LinearCodesModel {
 public:
  LinearCodesModel(DocumentContext* context, NumberedText texts);
  ~LinearCodesModel();

  bool HasDocument() const;
  size_t CodeCount() const { return codes_.size(); }
  view::LinearCode* CodeAt(int row) const;
  int Selected() const { return selected_; }
  void Select(int row);

  std::wstring GetTypeName(int32_t type) const;
  // No match gives 0.
  int32_t ParseTypeName(const std::wstring& text) const;
  std::vector<std::wstring> TypeNames() const;

  void SetDisplay(size_t row, bool display);
  void SetTypeText(size_t row, const std::wstring& text);

  // The shape values of the shape lists, in list order.
  static const std::vector<int32_t>& ShapeTable();
  // Item 0 when the value is not in the table.
  static int ShapePosition(int32_t shape);
  bool ShapesEnabled() const;
  int StartShapePosition() const;
  int EndShapePosition() const;
  void SetStartShape(int position);
  void SetEndShape(int position);

  bool BorderButtonEnabled() const;
  // Grey (230) while the border button is disabled.
  RgbaColour BorderButtonColour() const;
  RgbaColour MainButtonColour() const { return main_colour_; }
  RgbaColour RememberedBorderColour() const { return border_colour_; }
  void SetMainColour(RgbaColour colour);
  void SetBorderColour(RgbaColour colour);

  void Apply();

 private:
  DocumentContext* context_;
  NumberedText texts_;
  std::vector<std::unique_ptr<view::LinearCode>> codes_;
  int selected_ = -1;
  RgbaColour main_colour_{255, 255, 255, 255};
  RgbaColour border_colour_{255, 255, 255, 255};
};

}  // namespace primavera::dialogs
