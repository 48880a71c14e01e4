/*
 * Linear searches over the document's resource and WBS lists that hand back a pointer to a record
 * the list still owns; nothing is indexed, so a name without a match costs a full pass.
 */
#include "viewmodel/document_lookups.h"

#include "model/document.h"
#include "model/records.h"

namespace primavera::view {

model::ResourceRecord* FindResourceByShortName(const document::Document* document, std::wstring_view short_name) {
  if (!document) return nullptr;
  for (const auto& resource : document->rsrc_list)
    if (std::wstring_view(resource->rsrc_short_name.text) == short_name) return resource.get();
  return nullptr;
}

model::ResourceRecord* FindResourceByConcatName(const document::Document* document, std::wstring_view text) {
  if (!document) return nullptr;
  for (const auto& resource : document->rsrc_list) {
    const std::wstring_view short_name(resource->rsrc_short_name.text);
    const std::wstring_view name(resource->rsrc_name.text);
    // Compares in place, without joining the two names. The length test comes first so that the
    // dot's index lies inside the text: for "AB" and "Cy" the size must be 5 and the dot stands at
    // 2.
    if (text.size() == short_name.size() + 1 + name.size() && text.substr(0, short_name.size()) == short_name &&
        text[short_name.size()] == L'.' && text.substr(short_name.size() + 1) == name)
      return resource.get();
  }
  return nullptr;
}

model::WBSRecord* FindWBSByConcatName(const document::Document* document, std::wstring_view text) {
  if (!document) return nullptr;
  for (const auto& wbs : document->projwbs_list)
    if (std::wstring_view(wbs->wbs_concat_name.text) == text) return wbs.get();
  return nullptr;
}

}  // namespace primavera::view
