#pragma once
// The Edit column dialog: one column's title, width and cell alignment. The
// dialog shows the column's caption, its own title, its width at the
// current zoom and its alignment; Default fills in the catalogue caption, a
// width that fits it and left alignment; only Apply writes into the column.

#include <cstdint>
#include <functional>
#include <string>

#include "catalog/field_types.h"

namespace primavera::view {
class LayoutColumn;
}

namespace primavera::dialogs {

class EditColumnModel {
 public:
  // The resource strings of the alignment entries, in entry order: left,
  // centred, right.
  static constexpr int32_t kAlignmentStrings[] = {398, 579, 399};

  // `column` may be null: nothing is shown and Apply writes nothing.
  EditColumnModel(view::LayoutColumn* column, FieldTableKind table_kind, float zoom);

  // The width in pixels a caption takes in a bold font `font_height` pixels
  // high: measured by the window.
  using MeasureText = std::function<float(const std::wstring& text, int font_height)>;
  // Fills the controls from the catalogue caption. Without `measure` (no
  // document context) the width stays as it is.
  void Default(const MeasureText& measure);
  // Writes title, width and alignment into the column.
  void Apply();

  bool HasColumn() const { return column_ != nullptr; }
  // What the controls show; the window writes back what the user typed.
  std::wstring caption;
  std::wstring title;
  // Digits only.
  std::wstring width_text;
  // The alignment entry (entry n is alignment n); -1: none selected, which
  // writes 0.
  int alignment_entry = -1;

 private:
  view::LayoutColumn* column_;
  FieldTableKind table_kind_;
  float zoom_;
};

}  // namespace primavera::dialogs
