/*
 * Moves one column's title, width and alignment into editable fields and back. Widths are shown
 * multiplied by the zoom and divided by it again on Apply. Default and Apply briefly switch
 * use_title off to make GetCaption return the catalogue caption.
 */
#include "dialogs/model/edit_column_model.h"

#include "viewmodel/layout.h"

namespace primavera::dialogs {

namespace {

constexpr int kCaptionFontHeight = 15;
constexpr float kCaptionMargin = 20.0f;

// The leading decimal digits as a number; 0 without any.
long LeadingDigits(const std::wstring& text) {
  long value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') break;
    value = value * 10 + (c - L'0');
    if (value > 1000000000L) break;
  }
  return value;
}

}  // namespace

EditColumnModel::EditColumnModel(view::LayoutColumn* column, FieldTableKind table_kind, float zoom)
    : column_(column), table_kind_(table_kind), zoom_(zoom) {
  if (!column_) return;
  caption = column_->GetCaption(table_kind_);
  title = caption;
  // A width of 120 at zoom 1.25 shows as 150; fractions are cut off.
  width_text = std::to_wstring(static_cast<long>(column_->width * zoom_));
  alignment_entry = column_->alignment == 1 || column_->alignment == 2 ? column_->alignment : 0;
}

void EditColumnModel::Default(const MeasureText& measure) {
  if (!column_) return;
  const bool use_title = column_->use_title;
  column_->use_title = false;
  caption = column_->GetCaption(table_kind_);
  title = caption;
  if (measure) {
    // The font grows with the whole part of the zoom only; the margin with all of it.
    const int height = static_cast<int>(zoom_) * kCaptionFontHeight;
    width_text = std::to_wstring(static_cast<long>(measure(caption, height) + kCaptionMargin * zoom_));
  }
  alignment_entry = 0;
  // Restored because Default must leave the column unchanged until Apply.
  column_->use_title = use_title;
}

void EditColumnModel::Apply() {
  if (!column_) return;
  // An empty title leaves the column's title settings alone, while one equal to the catalogue
  // caption turns the own title off.
  if (!title.empty()) {
    column_->use_title = false;
    const std::wstring catalogue = column_->GetCaption(table_kind_);
    if (title != catalogue) {
      column_->use_title = true;
      column_->title = title;
    }
  }
  column_->width = view::SaneColumnWidth(static_cast<float>(LeadingDigits(width_text)) / zoom_);
  column_->alignment = alignment_entry >= 0 && alignment_entry < 3 ? alignment_entry : 0;
}

}  // namespace primavera::dialogs
