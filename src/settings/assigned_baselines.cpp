#include "settings/assigned_baselines.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlwriter.h>

#include <cstring>
#include <memory>

#include "model/baseline_slots.h"
#include "platform/files.h"
#include "settings/document_context.h"
#include "settings/xml_support.h"
#include "values/text_conversions.h"

namespace primavera::settings {

namespace {

using document::BaselineSlotName;
using document::kBaselineSlotCount;

int SlotOfElement(const xmlNode* node) {
  for (int slot = 0; slot < kBaselineSlotCount; ++slot) {
    if (ElementNameIs(node, ConvertWideToUtf8(BaselineSlotName(slot)).c_str())) return slot;
  }
  return -1;
}

bool ReadXerBaselines(const xmlNode* root, DocumentContext& context) {
  bool all_loaded = true;
  for (const xmlNode* child = root->children; child; child = child->next) {
    const int slot = SlotOfElement(child);
    if (slot < 0) continue;
    const std::wstring path = ElementText(child);
    if (path.empty()) continue;
    if (!context.OpenBaselineFile(slot, path)) all_loaded = false;
  }
  return all_loaded;
}

}  // namespace

bool xml_assigned_baselines_parser::is_baselines_file_utf8(const std::string& path) const {
  const XmlDocument tree = ReadXmlFile(path);
  return tree && ElementNameIs(xmlDocGetRootElement(tree.get()), "Baselines");
}

bool xml_assigned_baselines_parser::is_baselines_file(const std::wstring& path) const {
  return is_baselines_file_utf8(ConvertWideToUtf8(path));
}

bool xml_assigned_baselines_parser::read_baselines(const std::wstring& path, document::Document& document) const {
  const XmlDocument tree = ReadXmlFile(ConvertWideToUtf8(path));
  if (!tree || !document.owner) return true;
  const xmlNode* root = xmlDocGetRootElement(tree.get());
  if (!ElementNameIs(root, "Baselines")) return true;
  const std::optional<std::wstring> type = Attribute(root, "type");
  if (!type) return true;
  if (*type == L"xer" && document.IsXER()) return ReadXerBaselines(root, *document.owner);
  // Baseline projects of a P6 XML schedule are not read from this file yet.
  return true;
}

bool xml_assigned_baselines_parser::write_baselines(const std::wstring& path,
                                                    const document::Document& document) const {
  XmlWriter writer;
  if (!writer.ok()) return false;
  writer.StartElement("Baselines");
  writer.Attribute("ver", L"4.0");
  if (document.IsXER()) {
    writer.Attribute("type", L"xer");
    for (int slot = 0; slot < kBaselineSlotCount; ++slot) {
      const std::wstring text = document.owner ? document.owner->GetBaselinePath(slot) : std::wstring();
      writer.TextElement(ConvertWideToUtf8(BaselineSlotName(slot)).c_str(), text);
    }
  }
  writer.EndElement();
  const std::optional<std::string> bytes = writer.Finish();
  return bytes && platform::WriteFileAtomically(platform::PathFromWide(path), *bytes);
}

}  // namespace primavera::settings
