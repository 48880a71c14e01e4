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

namespace primavera::view {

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
  void AppendSectionCaption(std::wstring caption) { section_captions_.push_back(std::move(caption)); }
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
  void DrawHeaderSeparator(float left, const FloatRect& client);
  // One row of two labelled values right of the list, with the separator
  // under it: each label `label_width` × zoom wide, each value 200 × zoom.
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
  View* partner_ = nullptr;
};

}  // namespace primavera::view
