/*
 * Gives the table tests their documents, one paint of a view on a chosen surface, and lookups in
 * what a recording surface took down. While a ScopedTableSettings lives, zoom starts at 1 and is
 * put back at the end, so tests can write pixel positions as plain numbers.
 */
#include "table_fixture.h"

#include "catalog/field_catalog.h"
#include "support/english_texts.h"
#include "viewmodel/linear_scheduling_layout.h"

namespace primavera::view::testing {

std::unique_ptr<document::Document_xer> LoadXer(const std::filesystem::path& path) {
  primavera::testing::UseEnglishTexts();
  auto document = std::make_unique<document::Document_xer>(nullptr);
  // A failed load gives null rather than a test failure, so the caller has to check before using
  // the document.
  if (!document->LoadFromNarrowPath(path.string())) return nullptr;
  return document;
}

int32_t ActivityField(document::Document& document, const wchar_t* name) {
  const FieldDescriptor* field = document.field_catalog->FindActivityFieldByName(name);
  // A name the catalogue does not know gives 0, with no failure here.
  return field ? field->field_id : 0;
}

platform::draw::DeviceSize FixedWidthSurface::MeasureText(std::wstring_view text,
                                                          const platform::draw::FontSpec& font) {
  platform::draw::DeviceSize size = RecordingSurface::MeasureText(text, font);
  size.width = width_;
  return size;
}

void Paint(View& view, platform::draw::Surface& surface, float width, float height, int32_t ox,
           int32_t oy) {
  // The offsets stay on the canvas after the paint, while the pass binds the surface only until
  // this function returns.
  view.GetCanvas().SetOffsets(ox, oy);
  const ViewCanvas::Pass pass(view.GetCanvas(), surface);
  view.Draw({0, 0, width, height});
}

std::vector<std::wstring> DrawnTexts(const platform::draw::RecordingSurface& surface) {
  std::vector<std::wstring> texts;
  for (const auto& p : surface.Primitives())
    if (p.kind == platform::draw::RecordedPrimitive::Kind::kText) texts.push_back(p.text);
  return texts;
}

const platform::draw::RecordedPrimitive* FindText(const platform::draw::RecordingSurface& surface,
                                                  const std::wstring& text) {
  for (const auto& p : surface.Primitives())
    if (p.kind == platform::draw::RecordedPrimitive::Kind::kText && p.text == text) return &p;
  return nullptr;
}

// The old zoom is saved in the initialiser, before the body overwrites it.
ScopedTableSettings::ScopedTableSettings() : zoom(ZoomFactor()) {
  primavera::testing::UseEnglishTexts();
  ZoomFactor() = 1.0F;
}

ScopedTableSettings::~ScopedTableSettings() { ZoomFactor() = zoom; }

}  // namespace primavera::view::testing
