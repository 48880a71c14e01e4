#pragma once
// Finders by name that filters need and the document does not offer: each
// scans its list in load order and gives the first match, or nullptr (also
// for a null document). Exact, case-sensitive comparisons.

#include <string_view>

namespace primavera::document {
class Document;
}
namespace primavera::model {
class ResourceRecord;
class WBSRecord;
}  // namespace primavera::model

namespace primavera::view {

model::ResourceRecord* FindResourceByShortName(const document::Document* document, std::wstring_view short_name);
// rsrc_short_name, ".", rsrc_name.
model::ResourceRecord* FindResourceByConcatName(const document::Document* document, std::wstring_view text);
// wbs_concat_name.
model::WBSRecord* FindWBSByConcatName(const document::Document* document, std::wstring_view text);

}  // namespace primavera::view
