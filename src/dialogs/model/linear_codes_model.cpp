/*
 * Edits the codes of the current linear-scheduling layout on copies. The constructor clones the
 * codes and selects the first; the setters change the clones, by row or through the selection, and
 * the layout sees nothing until Apply refills its list. The row lookup turns a bad row into null,
 * which the setters take as no code to change. The button colours are remembered apart from the
 * codes, so they exist even with no selection.
 */
#include "dialogs/model/linear_codes_model.h"

#include <algorithm>
#include <utility>

#include "settings/document_context.h"
#include "viewmodel/layout.h"
#include "viewmodel/linear_scheduling_layout.h"

namespace primavera::dialogs {
namespace {

// Type names have consecutive ids, so type 3 reads text 612.
constexpr int32_t kTypeNames = 609;  // + type
constexpr RgbaColour kGrey230{230, 230, 230, 255};
constexpr RgbaColour kBlack{0, 0, 0, 255};

}  // namespace

LinearCodesModel::LinearCodesModel(DocumentContext* context, NumberedText texts)
    : context_(context), texts_(std::move(texts)) {
  view::Layout* layout = context_ ? context_->GetCurrentLinearSchedulingLayout() : nullptr;
  if (layout && layout->GetLinearCodes())
    for (const auto& code : *layout->GetLinearCodes()) codes_.push_back(std::make_unique<view::LinearCode>(*code));
  Select(codes_.empty() ? -1 : 0);
}

// Defined here, where LinearCode is complete: the header only declares it, and the unique_ptr
// members need the full type to delete it.
LinearCodesModel::~LinearCodesModel() = default;

bool LinearCodesModel::HasDocument() const { return context_ && context_->GetDocument(); }

view::LinearCode* LinearCodesModel::CodeAt(int row) const {
  return row >= 0 && static_cast<size_t>(row) < codes_.size() ? codes_[static_cast<size_t>(row)].get() : nullptr;
}

void LinearCodesModel::Select(int row) {
  // A row out of range clears the selection and leaves both remembered colours as they were.
  selected_ = CodeAt(row) ? row : -1;
  if (const view::LinearCode* code = CodeAt(selected_)) {
    main_colour_ = code->main_color;
    // Type 0 is skipped, so the border colour remembered from an earlier code or pick survives.
    if (code->type != 0) border_colour_ = code->border_color;
  }
}

std::wstring LinearCodesModel::GetTypeName(int32_t type) const {
  return type >= 0 && type <= 3 ? TextOf(texts_, kTypeNames + type) : std::wstring();
}

int32_t LinearCodesModel::ParseTypeName(const std::wstring& text) const {
  // Compares with the names in the interface language; without a text source they are all empty,
  // so an empty text matches type 0.
  for (int32_t type = 0; type <= 3; ++type)
    if (GetTypeName(type) == text) return type;
  return 0;
}

std::vector<std::wstring> LinearCodesModel::TypeNames() const {
  return {GetTypeName(0), GetTypeName(1), GetTypeName(2), GetTypeName(3)};
}

void LinearCodesModel::SetDisplay(size_t row, bool display) {
  if (view::LinearCode* code = CodeAt(static_cast<int>(row))) code->display = display;
}

void LinearCodesModel::SetTypeText(size_t row, const std::wstring& text) {
  view::LinearCode* code = CodeAt(static_cast<int>(row));
  if (!code) return;
  code->type = ParseTypeName(text);
  if (code->type == 0) code->border_color = kBlack;
  if (code->type == 3) code->start_shape = code->end_shape = 0;
}

const std::vector<int32_t>& LinearCodesModel::ShapeTable() {
  static const std::vector<int32_t> kShapes{0, 1, 2, 3, 10, 11};
  return kShapes;
}

int LinearCodesModel::ShapePosition(int32_t shape) {
  const auto& table = ShapeTable();
  // Values and positions part after 3: shape 10 is at position 4 and shape 11 at 5.
  const auto found = std::find(table.begin(), table.end(), shape);
  return found == table.end() ? 0 : static_cast<int>(found - table.begin());
}

bool LinearCodesModel::ShapesEnabled() const {
  const view::LinearCode* code = CodeAt(selected_);
  return code && code->type != 3;
}

int LinearCodesModel::StartShapePosition() const {
  const view::LinearCode* code = CodeAt(selected_);
  return code && code->type != 3 ? ShapePosition(code->start_shape) : 0;
}

int LinearCodesModel::EndShapePosition() const {
  const view::LinearCode* code = CodeAt(selected_);
  return code && code->type != 3 ? ShapePosition(code->end_shape) : 0;
}

void LinearCodesModel::SetStartShape(int position) {
  view::LinearCode* code = CodeAt(selected_);
  const auto& table = ShapeTable();
  // The inverse of ShapePosition: position 4 stores 10, and a position outside the list, such as
  // -1, stores 0.
  if (code)
    code->start_shape =
        position >= 0 && static_cast<size_t>(position) < table.size() ? table[static_cast<size_t>(position)] : 0;
}

void LinearCodesModel::SetEndShape(int position) {
  view::LinearCode* code = CodeAt(selected_);
  const auto& table = ShapeTable();
  if (code)
    code->end_shape =
        position >= 0 && static_cast<size_t>(position) < table.size() ? table[static_cast<size_t>(position)] : 0;
}

bool LinearCodesModel::BorderButtonEnabled() const {
  const view::LinearCode* code = CodeAt(selected_);
  return code && code->type != 0;
}

RgbaColour LinearCodesModel::BorderButtonColour() const {
  const view::LinearCode* code = CodeAt(selected_);
  return code && code->type != 0 ? code->border_color : kGrey230;
}

void LinearCodesModel::SetMainColour(RgbaColour colour) {
  // Forces the colour opaque whatever alpha was passed; it is remembered even when no code is
  // selected.
  colour.alpha = 255;
  main_colour_ = colour;
  if (view::LinearCode* code = CodeAt(selected_)) code->main_color = colour;
}

void LinearCodesModel::SetBorderColour(RgbaColour colour) {
  colour.alpha = 255;
  border_colour_ = colour;
  if (view::LinearCode* code = CodeAt(selected_)) code->border_color = colour;
}

void LinearCodesModel::Apply() {
  // Looks the layout up again, so the codes go to the one that is current now.
  view::Layout* layout = context_ ? context_->GetCurrentLinearSchedulingLayout() : nullptr;
  if (!layout || !layout->GetLinearCodes()) return;
  auto& list = *layout->GetLinearCodes();
  // The whole list is replaced, unchanged codes included. The clones are copied rather than moved,
  // so the model stays usable afterwards.
  list.clear();
  for (const auto& code : codes_) list.push_back(std::make_unique<view::LinearCode>(*code));
}

}  // namespace primavera::dialogs
