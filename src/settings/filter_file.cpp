/*
 * Moves filter lists between a document context and XML text under a "Filters" root. The read
 * calls turn a path or bytes into a parsed tree and meet in ReadFilterTree, which checks the root
 * and sends types 3 and 7 to the stacked reader and other types to the plain one. Both readers
 * append to the lists behind document.owner, so the owner must be set before a read. The write
 * calls build the complete text in memory first and touch the file only when that text exists.
 */
#include "settings/filter_file.h"

#include "platform/files.h"
#include "settings/filter_encoding.h"
#include "settings/xml_values.h"
#include "values/number_text.h"
#include "values/text_conversions.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout_settings.h"

namespace primavera::settings {

namespace {

using view::FilterDefinition;

// Kinds without a plain list give null, and ReadPlainFilters then adds nothing. ReadFilterTree
// still reports success: a "Filters" root of type 4 with a "ver" counts as read.
FilterList* ListOfKind(DocumentContext& context, int32_t kind) {
  switch (kind) {
    case 0: return &context.activity_filters;
    case 1: return &context.wbs_filters;
    case 2: return &context.project_filters;
    default: return nullptr;
  }
}

void ReadPlainFilters(const xmlNode* root, int32_t kind, document::Document& document) {
  FilterList* list = ListOfKind(*document.owner, kind);
  if (!list) return;
  for (const xmlNode* child : ElementChildren(root)) {
    const std::optional<FilterNameAndId> named = ReadFilterNameAndId(child);
    // An index below the list's size means the id is already held. The list grows inside this
    // loop, so of two elements with one id in the same file the first one stays.
    if (!named || FindFilterInListById(*list, named->id) < list->size()) continue;
    if (!view::IsFilterIdKept(named->id, kind)) continue;
    list->push_back(ReadNewFilter(child, *named, kind, document));
  }
}

void ReadStackedFilters(const xmlNode* root, int32_t kind, document::Document& document) {
  DocumentContext& context = *document.owner;
  for (const xmlNode* stacked : ElementChildren(root)) {
    if (!ElementNameIs(stacked, "StackedFilter")) continue;
    // Declared inside the loop, so that a "StackedFilter" without its own values gets black and
    // 100 and not those of the element before it.
    RgbaColour colour = ColourBlack();
    int32_t pattern = 100;
    const std::wstring stack_name = Attribute(stacked, "filter_name").value_or(std::wstring());
    for (const xmlNode* child : ElementChildren(stacked)) {
      // Pattern and colour are collected as the children pass and go into the entry when a filter
      // child is reached. They must therefore stand before the filter: with "pattern" 40 after it,
      // the entry is still made with 100. stacked_filters_text writes them in the order needed
      // here.
      if (ElementNameIs(child, "pattern")) {
        pattern = ReadIntElement(child);
      } else if (ElementNameIs(child, "color")) {
        colour = ReadColourElement(child);
      } else if (const std::optional<FilterNameAndId> named = ReadFilterNameAndId(child)) {
        const bool exists = kind == 3 ? context.FindResourceStackedFilterById(named->id) != nullptr
                                      : context.FindRoleStackedFilterById(named->id) != nullptr;
        if (exists) continue;
        std::unique_ptr<FilterDefinition> definition = ReadNewFilter(child, *named, kind, document);
        // The entry is given a bare pointer while the definition is still owned here. Both are
        // then moved into the context together; moving the unique_ptr leaves the definition at its
        // address, so that pointer stays good.
        auto entry = view::StackedFilter::Create(stack_name, colour, pattern, definition.get());
        if (kind == 3)
          context.AddResourceStackedFilter(std::move(entry), std::move(definition));
        else
          context.AddRoleStackedFilter(std::move(entry), std::move(definition));
      }
    }
  }
}

// Every false return comes before a reader runs, so a refused tree leaves the lists as they were.
// "ver" must be present, but its value is not compared with anything.
bool ReadFilterTree(const XmlDocument& tree, document::Document& document) {
  if (!tree || !document.owner) return false;
  const xmlNode* root = xmlDocGetRootElement(tree.get());
  if (!ElementNameIs(root, "Filters")) return false;
  const std::optional<std::wstring> ver = Attribute(root, "ver");
  const std::optional<std::wstring> type = Attribute(root, "type");
  if (!ver || !type) return false;
  const int32_t kind = ParseLong(*type);
  if (kind == 3 || kind == 7)
    ReadStackedFilters(root, kind, document);
  else
    ReadPlainFilters(root, kind, document);
  return true;
}

void StartFiltersRoot(XmlWriter& writer, int32_t kind) {
  writer.StartElement("Filters");
  writer.Attribute("type", FormatIntText(kind));
  writer.Attribute("ver", L"4.0");
}

}  // namespace

bool xml_filter_parser::read_filters(const std::wstring& path, document::Document& document) const {
  return read_filters_utf8(ConvertWideToUtf8(path), document);
}

bool xml_filter_parser::read_filters_utf8(const std::string& path, document::Document& document) const {
  return ReadFilterTree(ReadXmlFile(path), document);
}

bool xml_filter_parser::read_filters_text(std::string_view bytes, document::Document& document) const {
  return ReadFilterTree(ReadXmlText(bytes), document);
}

std::optional<std::string> xml_filter_parser::filters_text(int32_t kind, const FilterList& filters,
                                                           const document::Document& document) const {
  XmlWriter writer;
  StartFiltersRoot(writer, kind);
  // Null entries are passed over, and an empty list still gives a "Filters" root with its two
  // attributes, which reads back as a valid file without filters.
  for (const auto& definition : filters) {
    if (definition) WriteFilterElement(writer, definition->GetName(), *definition, kind, document);
  }
  writer.EndElement();
  return writer.Finish();
}

std::optional<std::string> xml_filter_parser::stacked_filters_text(int32_t kind, const StackedFilterList& filters,
                                                                   const document::Document& document) const {
  XmlWriter writer;
  StartFiltersRoot(writer, kind);
  for (const auto& entry : filters) {
    if (!entry || !entry->filter) continue;
    writer.StartElement("StackedFilter");
    writer.Attribute("filter_name", entry->filter_name);
    WriteUnsigned(writer, "pattern", static_cast<uint32_t>(entry->pattern));
    WriteColour(writer, "color", entry->GetColour());
    // The inner "Filter" takes its name from the entry and not from the definition, so it agrees
    // with the "filter_name" attribute written above.
    WriteFilterElement(writer, entry->filter_name, *entry->filter, kind, document);
    writer.EndElement();
  }
  writer.EndElement();
  return writer.Finish();
}

bool xml_filter_parser::write_filters(int32_t kind, const FilterList& filters, const std::wstring& path,
                                      const document::Document& document, int* error) const {
  const std::optional<std::string> bytes = filters_text(kind, filters, document);
  // Without text the && stops before the file writer is called, so the file on disk is left alone.
  return bytes && platform::WriteFileAtomically(platform::PathFromWide(path), *bytes, error);
}

bool xml_filter_parser::write_stacked_filters(int32_t kind, const StackedFilterList& filters,
                                              const std::wstring& path, const document::Document& document,
                                              int* error) const {
  const std::optional<std::string> bytes = stacked_filters_text(kind, filters, document);
  return bytes && platform::WriteFileAtomically(platform::PathFromWide(path), *bytes, error);
}

}  // namespace primavera::settings
