/*
 * Saves and restores which baselines fill a schedule's slots, as a small XML file whose root
 * attribute "type" selects one of two layouts. Reading checks the root and the type against the
 * document, then either opens each listed baseline file in turn or gathers all project assignments
 * into one list and hands it over in a single call. Writing names its elements with
 * BaselineSlotName, the same function the reader matches against, so both sides agree on the slots
 * without a table of their own. Reading works through document.owner, so the context must be
 * attached to the document beforehand.
 */
#include "settings/assigned_baselines.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlwriter.h>

#include <cstring>
#include <cwchar>
#include <memory>

#include "import/p6xml/document_xml.h"
#include "model/baseline_slots.h"
#include "model/records/project_record.h"
#include "platform/files.h"
#include "settings/document_context.h"
#include "settings/xml_support.h"
#include "values/text_conversions.h"

namespace primavera::settings {

namespace {

using document::BaselineSlotName;
using document::kBaselineSlotCount;

// Compares the element's name with each slot's name in turn. Callers skip a node that yields -1,
// so elements of other names are passed over.
int SlotOfElement(const xmlNode* node) {
  for (int slot = 0; slot < kBaselineSlotCount; ++slot) {
    if (ElementNameIs(node, ConvertWideToUtf8(BaselineSlotName(slot)).c_str())) return slot;
  }
  return -1;
}

// Goes on after a baseline that fails to open, so one missing file does not keep the others out;
// the result tells only that at least one failed.
bool ReadXerBaselines(const xmlNode* root, DocumentContext& context) {
  bool all_loaded = true;
  for (const xmlNode* child = root->children; child; child = child->next) {
    const int slot = SlotOfElement(child);
    if (slot < 0) continue;
    const std::wstring path = ElementText(child);
    // The writer emits an element for each slot, so an empty one stands for an unfilled slot.
    // Passed on, the empty path would take the removal branch of OpenBaselineFile.
    if (path.empty()) continue;
    if (!context.OpenBaselineFile(slot, path)) all_loaded = false;
  }
  return all_loaded;
}

// The slots of one project; a project the schedule no longer has is skipped.
void CollectProjectBaselines(const xmlNode* element, uint32_t proj_id, const document::Document_xml& document,
                             std::vector<document::Document_xml::BaselineAssignment>& assignments) {
  if (!document.FindAssignedBaselines(proj_id)) return;
  for (const xmlNode* child = element->children; child; child = child->next) {
    const int slot = SlotOfElement(child);
    if (slot < 0) continue;
    std::wstring name = ElementText(child);
    if (!name.empty()) assignments.push_back({proj_id, std::move(name), slot});
  }
}

// False when a named baseline project cannot be read again (the file has
// changed or no longer holds it): its slot stays empty, and the open says
// so rather than showing a baseline that is not there. The schedule's file
// is read once for all of them.
bool ReadXmlBaselines(const xmlNode* root, const document::Document_xml& document, DocumentContext& context) {
  std::vector<document::Document_xml::BaselineAssignment> assignments;
  for (const xmlNode* child = root->children; child; child = child->next) {
    if (!ElementNameIs(child, "BaselinesByProject")) continue;
    const std::optional<std::wstring> id = Attribute(child, "proj_id");
    if (!id) continue;
    // Text without leading digits gives 0 here and is then looked up as project 0 like any other
    // id.
    const auto proj_id = static_cast<uint32_t>(std::wcstoul(id->c_str(), nullptr, 10));
    CollectProjectBaselines(child, proj_id, document, assignments);
  }
  return context.AssignBaselineProjects(assignments);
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
  // The baselines are opened or assigned through the owning context, so without one there is
  // nowhere to apply them.
  if (!tree || !document.owner) return true;
  const xmlNode* root = xmlDocGetRootElement(tree.get());
  if (!ElementNameIs(root, "Baselines")) return true;
  const std::optional<std::wstring> type = Attribute(root, "type");
  if (!type) return true;
  // The stored type has to agree with the document's kind: "xer" entries hold file paths and "xml"
  // entries hold project names, and neither reader could use the other's.
  if (*type == L"xer" && document.IsXER()) return ReadXerBaselines(root, *document.owner);
  if (*type == L"xml" && document.IsXML())
    if (const auto* xml = dynamic_cast<const document::Document_xml*>(&document))
      return ReadXmlBaselines(root, *xml, *document.owner);
  return true;
}

bool xml_assigned_baselines_parser::write_baselines(const std::wstring& path, const document::Document& document,
                                                    int* error) const {
  XmlWriter writer;
  if (!writer.ok()) return false;
  writer.StartElement("Baselines");
  writer.Attribute("ver", L"4.0");
  if (document.IsXER()) {
    writer.Attribute("type", L"xer");
    // The slot number is not stored; the element name carries it. An unfilled slot still gets its
    // element, with empty text.
    for (int slot = 0; slot < kBaselineSlotCount; ++slot) {
      const std::wstring text = document.owner ? document.owner->GetBaselinePath(slot) : std::wstring();
      writer.TextElement(ConvertWideToUtf8(BaselineSlotName(slot)).c_str(), text);
    }
  } else if (const auto* xml = dynamic_cast<const document::Document_xml*>(&document); xml && document.IsXML()) {
    writer.Attribute("type", L"xml");
    for (const auto& project : xml->project_list) {
      const uint32_t id = project->proj_id.value;
      writer.StartElement("BaselinesByProject");
      writer.Attribute("proj_id", std::to_wstring(id));
      for (int slot = 0; slot < kBaselineSlotCount; ++slot)
        writer.TextElement(ConvertWideToUtf8(BaselineSlotName(slot)).c_str(), xml->GetAssignedBaselineName(id, slot));
      writer.EndElement();
    }
  }
  // A document of neither kind ends up with a root that has no type, which read_baselines ignores.
  writer.EndElement();
  const std::optional<std::string> bytes = writer.Finish();
  // When Finish yields no bytes, nothing is written and *error keeps the value the caller gave it.
  return bytes && platform::WriteFileAtomically(platform::PathFromWide(path), *bytes, error);
}

}  // namespace primavera::settings
