#pragma once
// The base of the detail panes. A detail pane shows the item selected in its
// partner (the table pane above it): a list of section captions down the left
// edge and, for the current section, labels with values drawn by the pane or
// sub-tables that the pane window places right of the list.
//
// A section is known by its caption, the translated text of its name;
// captions are compared as exact, case-sensitive texts. The creator appends
// the captions in display order right after construction and then makes one
// current; a current section that matches no caption highlights none.
//
// The partner is not owned and may be null; a pane reads the partner's
// selection at every paint and holds no rows of its own. The list width,
// caption height and the four fonts keep the zoom of construction; the label
// and value geometry of the concrete panes reads the zoom at every draw.
// UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/draw/font_descriptor.h"
#include "views/tables/view.h"

namespace primavera {
class FieldCatalog;
struct FieldDescriptor;
}  // namespace primavera

namespace primavera::view {

// The panes whose label width depends on the interface language.
enum class DetailPaneKind { kActivity, kWBS, kProject, kResource, kAssignment };
// The narrowest width of that pane's labels at zoom 1 in the current
// language; a pane widens it to its longest label (DetailView::FitLabelWidth).
float DetailLabelWidth(DetailPaneKind pane);

class DetailView : public View {
 public:
  explicit DetailView(document::Document* document);
  ~DetailView() override;

  bool IsDetailView() const override { return true; }
  // The bodies most panes share; panes with more content answer their own.
  float GetContentWidth() override { return 0.0F; }
  float GetContentHeight() override { return 9.0F * caption_height_; }
  // No check that a caption of that text exists.
  void SetCurrentSection(const std::wstring& caption) override { current_section_ = caption; }
  // The caption under the point becomes the current section; always false,
  // the pane window re-arranges the pane after every release.
  bool OnLButtonUp(uint32_t flags, FloatPoint point) override;

  std::wstring GetCurrentSection() const { return current_section_; }
  void AppendSectionCaption(std::wstring caption) {
    section_captions_.push_back(std::move(caption));
    section_texts_.push_back(0);
  }
  // A section by its text id: the caption is that text in the current
  // language, and the English text finds it too (OpenStoredSection).
  void AppendSection(int32_t caption_text);
  // Makes current the section a layout names: its caption, or the English
  // caption of a section appended by text id, since a layout keeps the tab
  // in whatever language it was written in. A name of no section opens
  // General (the section of text 51632, else the first one).
  void OpenStoredSection(const std::wstring& tab);
  const std::vector<std::wstring>& GetSectionCaptions() const { return section_captions_; }

  void SetPartner(View* partner) { partner_ = partner; }
  View* GetPartner() const { return partner_; }

  float GetListWidth() const { return list_width_; }
  float GetCaptionHeight() const { return caption_height_; }

 protected:
  // The zoom factor, 1 when it is unusable (zero, negative, NaN, huge).
  static float Zoom();

  // Draws the section list at the left and records each caption's
  // rectangle for the click test; every concrete Draw calls it first.
  void DrawSectionList(const FloatRect& client);
  // A label: the text followed by ":", right-aligned in the label font.
  void DrawLabel(const std::wstring& text, const FloatRect& rect);
  // A value: left-aligned in the value font, cut at a word with an ellipsis.
  void DrawValue(const std::wstring& text, const FloatRect& rect);
  // The grey line under a header row, from `left` to 30 × zoom short of the
  // client's right edge.
  void DrawHeaderSeparator(float left, const FloatRect& client, float y = -1);
  // The label and value grid right of the list: label column k starts at
  // L + 30z + k(e + 230z) and is e wide; its values start e + 10z further
  // and are 200z wide. `label_width` (e) is unzoomed; z is the zoom now.
  struct Grid {
    float left = 0, label = 0, zoom = 1;
    float LabelX(int column) const { return left + static_cast<float>(column) * (label + 230 * zoom); }
    float ValueX(int column) const { return LabelX(column) + label + 10 * zoom; }
  };
  Grid GridOf(float label_width) const;
  // The label width (unzoomed) of a pane that draws these labels: the
  // language's width for the pane, or wider, so that the longest label in
  // the current language, colon included, is not cut.
  float FitLabelWidth(DetailPaneKind pane, const std::vector<int32_t>& label_texts);
  // The same for label texts: `minimum`, or the widest label with its colon.
  float WidestLabel(float minimum, const std::vector<std::wstring>& labels);
  // A label and, unless `value` is null, its value, in grid column `column`
  // at `y`, `height` high (24z when 0).
  void DrawGridEntry(const Grid& grid, int column, float y, int32_t label_text, const std::wstring* value,
                     float height = 0);
  // A group title: the value font, right-aligned at the bottom of `rect`.
  void DrawGroupTitle(const std::wstring& text, const FloatRect& rect);
  // A solid light grey line, with the scroll offsets subtracted.
  void DrawGreyLine(FloatPoint from, FloatPoint to);
  // The display text of a field when the document's catalogue has the field
  // and marks it available; the empty text otherwise. `find` is the
  // catalogue's look-up of the record's table.
  using FieldFinder = const FieldDescriptor* (FieldCatalog::*)(int32_t) const;
  bool IsFieldAvailable(FieldFinder find, int32_t field_id) const;
  template <typename Record>
  std::wstring AvailableText(Record* record, FieldFinder find, int32_t field_id) const {
    if (!record || !IsFieldAvailable(find, field_id)) return {};
    return record->GetFieldValue(static_cast<uint32_t>(field_id))->to_text();
  }
  // A header row of two labelled values and the separator under it at 24z.
  void DrawHeaderRow(const FloatRect& client, float label_width, int32_t first_label, const std::wstring& first_value,
                     int32_t second_label, const std::wstring& second_value);

  // One row of two labelled values right of the list, with the separator
  // under it: each label `label_width` × zoom wide (wider when one of the
  // two needs it), each value 200 × zoom.
  void DrawLabelledPair(const FloatRect& client, float label_width, const std::wstring& first_label,
                        const std::wstring& first_value, const std::wstring& second_label,
                        const std::wstring& second_value);

  FontDescriptor& CaptionFont() { return *caption_font_; }
  FontDescriptor& LabelFont() { return *label_font_; }
  FontDescriptor& ValueFont() { return *value_font_; }
  FontDescriptor& CurrentCaptionFont() { return *current_caption_font_; }

 private:
  std::wstring current_section_;
  std::unique_ptr<FontDescriptor> caption_font_, label_font_, value_font_, current_caption_font_;
  float list_width_ = 0, caption_height_ = 0;
  std::vector<FloatRect> caption_rects_;
  std::vector<std::wstring> section_captions_;
  // Beside each caption, its text id; 0 for a caption appended as text.
  std::vector<int32_t> section_texts_;
  View* partner_ = nullptr;
};

}  // namespace primavera::view
