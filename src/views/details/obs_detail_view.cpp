#include "views/details/obs_detail_view.h"

#include "model/records.h"
#include "values/html_to_text.h"
#include "values/translator.h"

namespace primavera::view {

namespace {

// Descriptions may be kept as HTML; the pane shows them on one line.
std::wstring DescriptionText(const model::OBSRecord& obs) {
  std::wstring text = obs.obs_descr.to_text();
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

  const float z = Zoom();
  const float left = GetListWidth() + 30 * z;
  const float label = (Translator::GetInstance().language == Translator::kSpanish ? 200 : 120) * z;
  const float value = 200 * z, row = 24 * z;
  const float name_value = left + label + 10 * z;
  const float descr_label = name_value + value + 20 * z;
  const float descr_value = descr_label + label + 10 * z;
  DrawHeaderSeparator(left, client);
  DrawLabel(GetText(51114), {left, 0, label, row});
  DrawLabel(GetText(51117), {descr_label, 0, label, row});
  DrawValue(obs ? obs->obs_name.to_text() : std::wstring(), {name_value, 0, value, row});
  DrawValue(obs ? DescriptionText(*obs) : std::wstring(), {descr_value, 0, value, row});
}

}  // namespace primavera::view
