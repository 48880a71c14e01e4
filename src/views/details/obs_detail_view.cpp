/*
 * Draws the name and description of the OBS element selected in the partner as one labelled pair,
 * converting a description stored as HTML to plain text first. A missing selection leaves both
 * values empty.
 */
#include "views/details/obs_detail_view.h"

#include "model/records.h"
#include "values/html_to_text.h"
#include "values/translator.h"

namespace primavera::view {

namespace {

// Descriptions may be kept as HTML; the pane shows them on one line.
std::wstring DescriptionText(const model::OBSRecord& obs) {
  std::wstring text = obs.obs_descr.to_text();
  // Only these exact capitals at the very start count; "<html>" or a leading space leaves the text
  // as stored.
  if (text.compare(0, 6, L"<HTML>") == 0) return ConvertHtmlToText(text, false);
  return text;
}

}  // namespace

void OBSDetailView::Draw(const FloatRect& client) {
  View* partner = GetPartner();
  if (!partner) return;
  const Row* selected = partner->GetSelectedRow();
  const model::OBSRecord* obs = selected && selected->IsOBSRow() ? selected->GetOBS() : nullptr;
  DrawSectionList(client);
  const float label_width = Translator::GetInstance().language == Translator::kSpanish ? 200.0F : 120.0F;
  DrawLabelledPair(client, label_width, GetText(51114), obs ? obs->obs_name.to_text() : std::wstring(), GetText(51117),
                   obs ? DescriptionText(*obs) : std::wstring());
}

}  // namespace primavera::view
