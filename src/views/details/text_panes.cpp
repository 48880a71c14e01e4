/*
 * Fills and paints two kinds of scrolling text pane that follow the row selected in a partner
 * table. The first copies its text and title in Rebuild and then measures and paints that copy, so
 * a new selection shows after the next rebuild. The second reads the feedback records again
 * whenever it is measured or painted. Both draw the body first and the title band last, moved
 * along by the scroll offsets. Measuring and painting have to wrap at the same width, or the
 * scroll range no longer fits the text.
 */
#include "views/details/text_panes.h"

#include <algorithm>
#include <cwctype>

#include "model/records.h"
#include "values/html_to_text.h"
#include "values/translator.h"
#include "views/tables/table_common.h"

namespace primavera::view {

namespace {

using platform::draw::kTextSingleLine;
using platform::draw::kTextVCentre;
using platform::draw::kTextWordBreak;
using platform::draw::kTextWordEllipsis;

constexpr FloatRect kNoClip{};

// Texts that still hold HTML are shown as plain text with their breaks.
std::wstring Shown(const s_val& value) {
  std::wstring text = value.to_text();
  // Leading blanks are skipped for the test alone; a text that is not converted is returned with
  // them.
  const size_t start = text.find_first_not_of(L" \t\r\n");
  if (start == std::wstring::npos || text[start] != L'<') return text;
  std::wstring head = text.substr(start, 6);
  for (wchar_t& c : head) c = static_cast<wchar_t>(std::towlower(c));
  // These are prefix tests on a lower-cased copy, so tags with attributes or in capitals match
  // too. A text that begins with some other tag is shown as it stands.
  if (head.starts_with(L"<html") || head.starts_with(L"<body") || head.starts_with(L"<p") ||
      head.starts_with(L"<div"))
    return ConvertHtmlToText(text, true);
  return text;
}

// Null without a partner, without a selected row, or when that row is not an activity, so callers
// need a single check.
model::ActivityRecord* ActivityOf(View* partner) {
  Row* row = partner ? partner->GetSelectedRow() : nullptr;
  return row && row->IsActivityRow() ? row->GetActivity() : nullptr;
}

// The band across the top of the visible area, over the body.
void DrawTitleBand(ViewCanvas& canvas, const std::wstring& title, FontDescriptor& font, const FloatRect& client,
                   float band) {
  // Adding the scroll offsets cancels the scrolling and holds the band in place. Its white fill
  // hides the body text that has moved under it, so it has to be drawn after the body.
  const float z = TableZoom(), sy = static_cast<float>(canvas.GetVerticalOffset());
  const float sx = static_cast<float>(canvas.GetHorizontalOffset());
  canvas.FillRect({sx + 1, sy + 1, client.width - 1, band - 1}, ColourWhite(), kNoClip);
  canvas.DrawTextInFontColour(title, font, {sx + 5 * z, sy, client.width - 5 * z, band}, kTextSingleLine | kTextVCentre);
  canvas.DrawLine({sx, sy}, {sx + client.width, sy}, 0, 1, ColourGrey200());
  canvas.DrawLine({sx, sy + band}, {sx + client.width, sy + band}, 0, 1, ColourGrey200());
}

}  // namespace

// --- HTMLView ---

std::unique_ptr<HTMLView> HTMLView::Create(View* partner, document::Document* document, int kind) {
  return std::make_unique<HTMLView>(partner, document, kind);
}

HTMLView::HTMLView(View* partner, document::Document* document, int kind)
    : View(nullptr, document), partner_(partner), band_height_(partner ? partner->GetHeaderHeight() : 0),
      body_font_(MakeTableFont(false)), title_font_(MakeTableFont(true)), kind_(kind) {}

HTMLView::~HTMLView() = default;

// The height is truncated to whole units: zoom 1.5 gives 22, not 22.5.
void HTMLView::UpdateMetrics() { body_font_->SetHeight(static_cast<int32_t>(15.0F * TableZoom())); }

// Text and title are reset first, so no early return can leave those of the previous selection.
// The kind and the partner's table must both match a branch; otherwise the general title stays
// over an empty body.
void HTMLView::Rebuild() {
  text_.clear();
  title_ = GetText(300030);
  View* p = partner_;
  if (!p) return;
  Row* row = p->GetSelectedRow();
  if (kind_ == kActivityNotebook && p->IsTaskMemoTableView()) {
    title_ = GetText(300031);
    const model::TaskMemoRecord* memo = row ? row->GetTaskMemo() : nullptr;
    if (!memo) return;
    text_ = Shown(memo->task_memo);
    // The topic's own name replaces the general title when the record has a topic.
    if (memo->notebook_topic) title_ = memo->notebook_topic->memo_type.to_text();
  } else if (kind_ == kStepDescription && p->IsActivityStepTableView()) {
    title_ = GetText(300032);
    const model::ActivityStepRecord* step = row ? row->GetActivityStep() : nullptr;
    if (!step) return;
    text_ = Shown(step->proc_descr);
    title_ = step->proc_name.to_text();
  } else if (kind_ == kNotesToResources && p->IsActivityTableView()) {
    // Set again here so that the band follows the zoom in use at the rebuild, for example 22.5 at
    // zoom 1.25.
    band_height_ = 18 * TableZoom();
    title_ = GetText(51308);
    const model::ActivityRecord* activity = ActivityOf(p);
    if (activity && activity->note) text_ = Shown(activity->note->task_notes);
  } else if (kind_ == kWBSNotebook && p->IsWBSMemoTableView()) {
    title_ = GetText(300031);
    const model::WBSMemoRecord* memo = row ? row->GetWBSMemo() : nullptr;
    if (!memo) return;
    text_ = Shown(memo->wbs_memo);
    if (memo->notebook_topic) title_ = memo->notebook_topic->memo_type.to_text();
  } else if (kind_ == kResourceNotes && p->IsResourceTableView()) {
    title_ = GetText(51255);
    const model::ResourceRecord* resource = row && row->IsResourceRow() ? row->GetResource() : nullptr;
    if (resource) text_ = Shown(resource->rsrc_notes);
  }
}

float HTMLView::BodyWidth() const {
  // Until the first paint the body is measured at the pane's least width.
  if (drawn_width_ <= 0) return content_width_ - 10;
  // Leaves 5 units free on either side at zoom 1, so a pane 300 wide wraps at 290. The lower bound
  // keeps the wrap width positive in a very narrow pane.
  return std::max(1.0F, drawn_width_ - 10 * TableZoom());
}

float HTMLView::GetContentHeight() {
  if (!partner_) return band_height_;
  const FloatPoint size = GetCanvas().MeasureWrappedText(text_, *body_font_, {5, 0, BodyWidth(), 0});
  return band_height_ + size.y;
}

void HTMLView::Draw(const FloatRect& client) {
  if (!partner_) return;
  // Stored before anything is measured: BodyWidth and GetContentHeight below both depend on it,
  // and wrap at the old width otherwise.
  drawn_width_ = client.width;
  ViewCanvas& canvas = GetCanvas();
  const float z = TableZoom(), B = band_height_;
  canvas.DrawTextInFontColour(text_, *body_font_, {5 * z, B + 20, BodyWidth(), GetContentHeight() - B},
                              kTextWordBreak);
  DrawTitleBand(canvas, title_, *title_font_, client, B);
}

// --- Feedback ---

ActivityFeedbackFromResourcesView::ActivityFeedbackFromResourcesView(View* partner, document::Document* document)
    : View(nullptr, document), partner_(partner), band_height_(18 * TableZoom()), body_font_(MakeTableFont(false)),
      header_font_(MakeTableFont(true)), title_font_(MakeTableFont(true)) {}

ActivityFeedbackFromResourcesView::~ActivityFeedbackFromResourcesView() = default;

void ActivityFeedbackFromResourcesView::UpdateMetrics() {
  title_font_->SetHeight(static_cast<int32_t>(15.0F * TableZoom()));
}

// Adds up the same steps as Draw. A message measured 30 high counts 80 here; Draw makes its card
// 60 high and starts the next one 80 further down.
float ActivityFeedbackFromResourcesView::GetContentHeight() {
  float h = band_height_;
  const model::ActivityRecord* activity = ActivityOf(partner_);
  if (!activity || !activity->feedback) return h;
  h += 20;
  // Equals the text width in Draw: a content width of 300 gives 200 here, and there a card of 220
  // less 20.
  const float w = std::max(1.0F, static_cast<float>(static_cast<int32_t>(content_width_) - 80 - 20));
  for (const auto& entry : activity->feedback->entries)
    if (entry) h += GetCanvas().MeasureWrappedText(entry->message.to_text(), *body_font_, {30, 25, w, 0}).y + 50;
  return h;
}

void ActivityFeedbackFromResourcesView::Draw(const FloatRect& client) {
  if (!partner_) return;
  ViewCanvas& canvas = GetCanvas();
  const model::ActivityRecord* activity = ActivityOf(partner_);
  if (activity && activity->feedback) {
    float y = static_cast<float>(static_cast<int32_t>(band_height_) + 20);
    const auto W = static_cast<float>(static_cast<int32_t>(content_width_) - 80);
    for (const auto& entry : activity->feedback->entries) {
      // Null entries take no space, as in GetContentHeight.
      if (!entry) continue;
      const std::wstring header = entry->sender.to_text() + L" - " + entry->date_text.to_text();
      const std::wstring message = entry->message.to_text();
      const float f = canvas.MeasureWrappedText(message, *body_font_, {50, y + 25, W - 20, 0}).y + 5;
      canvas.FillRoundRectFixed({40, y, W, f + 25}, ColourGrey230());
      canvas.DrawTextInFontColour(header, *header_font_, {50, y + 5, W - 20, 20}, kTextSingleLine | kTextWordEllipsis);
      canvas.DrawTextInFontColour(message, *body_font_, {50, y + 25, W - 20, f}, kTextWordBreak);
      // Truncation keeps the cards on whole pixels, so they end no lower than the height
      // GetContentHeight reports.
      y += static_cast<float>(static_cast<int32_t>(f + 45));
    }
  }
  DrawTitleBand(canvas, GetText(51305), *title_font_, client, band_height_);
}

}  // namespace primavera::view
