#pragma once
// The long texts of the selected item beside a detail pane. HTMLView shows
// one kind of text below a title band: the notebook entry of an activity
// (kind 0, partner the activity notebook table) or of a WBS element (kind 3,
// the WBS notebook table), the description of a step (kind 1, the step
// table), the notes to resources of an activity (kind 2, the activity table)
// and the notes of a resource (kind 4, the resource table). The feedback
// pane shows the resources' feedback on the selected activity as grey cards.
//
// The title band stays at the top of the visible area while the body
// scrolls under it. Texts kept as HTML are shown as the values layer turns
// them into plain text. A text is measured word-wrapped at the width the
// last paint drew it, so the scroll range fits what is shown. The partner
// is not owned; without one nothing is drawn. UI thread only.

#include <memory>
#include <string>

#include "platform/draw/font_descriptor.h"
#include "views/tables/view.h"

namespace primavera::view {

class HTMLView final : public View {
 public:
  static constexpr int kActivityNotebook = 0, kStepDescription = 1, kNotesToResources = 2, kWBSNotebook = 3,
                       kResourceNotes = 4;
  static std::unique_ptr<HTMLView> Create(View* partner, document::Document* document, int kind);
  HTMLView(View* partner, document::Document* document, int kind);
  ~HTMLView() override;

  ViewKind Kind() const override { return ViewKind::kHTML; }
  float GetContentWidth() override { return content_width_; }
  float GetContentHeight() override;
  float GetHeaderHeight() override { return band_height_; }
  // Takes the text and title from the partner's selection.
  void Rebuild() override;
  void Draw(const FloatRect& client) override;
  void UpdateMetrics() override;

  const std::wstring& GetBodyText() const { return text_; }
  const std::wstring& GetTitle() const { return title_; }
  int GetKind() const { return kind_; }
  View* GetPartner() const { return partner_; }

 private:
  float BodyWidth() const;

  View* partner_;
  float band_height_;
  float content_width_ = 300;
  std::unique_ptr<FontDescriptor> body_font_, title_font_;
  std::wstring text_, title_;
  int kind_;
  // The client width of the last paint; 0 before it.
  float drawn_width_ = 0;
};

// One card per feedback entry of the selected activity: "sender - date"
// over the message, 40 pixels from the left and the content width less 80
// wide (the pane window sets that width to fit the sub-pane).
class ActivityFeedbackFromResourcesView final : public View {
 public:
  ActivityFeedbackFromResourcesView(View* partner, document::Document* document);
  ~ActivityFeedbackFromResourcesView() override;

  ViewKind Kind() const override { return ViewKind::kActivityFeedbackFromResources; }
  float GetContentWidth() override { return content_width_; }
  float GetContentHeight() override;
  float GetHeaderHeight() override { return band_height_; }
  void Rebuild() override {}
  void Draw(const FloatRect& client) override;
  void UpdateMetrics() override;
  void SetContentWidth(float width) { content_width_ = width; }

 private:
  View* partner_;
  float band_height_;
  float content_width_ = 300;
  std::unique_ptr<FontDescriptor> body_font_, header_font_, title_font_;
};

}  // namespace primavera::view
