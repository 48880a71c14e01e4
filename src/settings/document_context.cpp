/*
 * Holds the open schedule with its baselines, layouts and filters, and keeps them consistent as
 * parts come and go. SetDocument comes first, since it sets the owner pointer that the
 * assigned-baselines reader needs, and BuildAssignedBaselinesPath must run before those
 * assignments are loaded or saved. Selections in layouts, bars and reports refer to filters they
 * do not own, so deleting a filter first strips it from them and only then frees it.
 * AdaptLayoutsToDocument fits the layouts in memory to the fields the document offers.
 */
#include "settings/document_context.h"

#include <filesystem>
#include <system_error>

#include "import/p6xml/document_xml.h"
#include "import/xer/baseline_loading.h"
#include "platform/files.h"
#include "settings/assigned_baselines.h"
#include "settings/data_folders.h"
#include "catalog/field_catalog.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/group_sort.h"
#include "values/text_conversions.h"
#include "values/translator.h"

using primavera::document::BaselineDocument;

// One starting layout name for each layout kind, in the order of the kind numbers, because
// GetCurrentLayout uses the kind as index. The sixth kind has no default name.
DocumentContext::DocumentContext()
    : current_layout_names{L"Default Activities",
                           L"Default WBS",
                           L"All Projects",
                           L"Default Resources",
                           L"Default Resource Assignments",
                           L"",
                           L"Default Project Expenses"} {}

DocumentContext::~DocumentContext() = default;

void DocumentContext::SetDocument(std::unique_ptr<primavera::document::Document> loaded) {
  document_ = std::move(loaded);
  // A raw pointer back to this context. Null is accepted as the new document and leaves the
  // context without one, which the methods below test for.
  if (document_) document_->owner = this;
}

// Returns what the slot holds after the call. A null result covers a missing or non-XER document,
// a slot out of range and a file that does not load. An empty path is a request to clear the slot,
// not an error.
const BaselineDocument* DocumentContext::OpenBaselineFile(int slot, const std::wstring& path) {
  if (!document_ || !document_->IsXER() || slot < 0 || slot >= primavera::document::kBaselineSlotCount) return nullptr;
  if (path.empty()) {
    RemoveBaseline(slot);
  } else {
    if (!primavera::document::AssignXerBaselineFile(baseline_slots_, *document_, slot, path)) return nullptr;
  }
  return baseline_slots_.Holder(slot);
}

const BaselineDocument* DocumentContext::OpenProjectBaselineFile(const std::wstring& path) {
  return OpenBaselineFile(primavera::document::ProjectBaseline, path);
}
const BaselineDocument* DocumentContext::OpenPrimaryBaselineFile(const std::wstring& path) {
  return OpenBaselineFile(primavera::document::PrimaryBaseline, path);
}
const BaselineDocument* DocumentContext::OpenSecondaryBaselineFile(const std::wstring& path) {
  return OpenBaselineFile(primavera::document::SecondaryBaseline, path);
}
const BaselineDocument* DocumentContext::OpenTertiaryBaselineFile(const std::wstring& path) {
  return OpenBaselineFile(primavera::document::TertiaryBaseline, path);
}

void DocumentContext::RemoveBaseline(int slot) {
  if (document_) baseline_slots_.Clear(*document_, slot);
}

bool DocumentContext::HasAnyBaseline() const {
  for (int slot = 0; slot < primavera::document::kBaselineSlotCount; ++slot) {
    if (!baseline_slots_.IsEmpty(slot)) return true;
  }
  return false;
}

namespace {

primavera::document::Document_xml* AsXml(primavera::document::Document* document) {
  // The document's reported kind and its class must both fit before the XML methods may be used;
  // null in gives null out.
  return document && document->IsXML() ? dynamic_cast<primavera::document::Document_xml*>(document) : nullptr;
}

}  // namespace

bool DocumentContext::AssignBaselineProject(uint32_t proj_id, int slot, const std::wstring& name, std::string* reason) {
  // Stands as the reason when there is no XML schedule, since the && below then skips the call
  // that is handed this string.
  std::string why = "the schedule is not a P6 XML export";
  primavera::document::Document_xml* xml = AsXml(document_.get());
  const bool assigned = xml && xml->AssignBaselineProject(proj_id, name, slot, why);
  // Emptied on success, so a caller that reuses one string does not see the reason of an earlier
  // failure.
  if (reason) *reason = assigned ? std::string() : why;
  return assigned;
}

bool DocumentContext::AssignBaselineProjects(
    const std::vector<primavera::document::Document_xml::BaselineAssignment>& assignments) {
  primavera::document::Document_xml* xml = AsXml(document_.get());
  // Without an XML schedule an empty list still counts as success, as nothing was asked for; any
  // entry at all makes it a failure.
  if (!xml) return assignments.empty();
  std::vector<std::string> reasons;
  return xml->AssignBaselineProjects(assignments, reasons);
}

void DocumentContext::ClearBaselineProject(uint32_t proj_id, int slot) {
  if (primavera::document::Document_xml* xml = AsXml(document_.get())) xml->ClearBaselineProject(proj_id, slot);
}

void DocumentContext::BuildAssignedBaselinesPath() {
  if (!document_) return;
  // The title becomes part of a file name and so has to be made fit for one. An XER schedule
  // titled Tower gives Baselines/xer/Tower_Baselines.xml below the data folder. That folder must
  // be set beforehand: it brings its own trailing slash, and an empty one would leave a relative
  // path.
  const std::wstring title = primavera::MakeSafeFileName(document_->GetFileTitle().text);
  assigned_baselines_path_ = primavera::settings::GetDataFolderPath() + L"Baselines/" +
                             (document_->IsXER() ? L"xer/" : L"xml/") + title + L"_Baselines.xml";
}

bool DocumentContext::HasAssignedBaselinesFile() const {
  return !assigned_baselines_path_.empty() &&
         primavera::settings::xml_assigned_baselines_parser().is_baselines_file(assigned_baselines_path_);
}

bool DocumentContext::LoadAssignedBaselines() {
  // Other kinds of document have no stored assignments to read, which is not a failure.
  if (!document_ || (!document_->IsXER() && !document_->IsXML())) return true;
  return primavera::settings::xml_assigned_baselines_parser().read_baselines(assigned_baselines_path_, *document_);
}

// True only when the file was written. False has two meanings: nothing was to be kept, which adds
// no entry to failures, or the write failed, which is noted there. SaveOrDeleteAssignedBaselines
// tells the two apart by that list.
bool DocumentContext::SaveAssignedBaselines(platform::WriteFailures* failures) {
  if (!document_) return false;
  const primavera::document::Document_xml* xml = AsXml(document_.get());
  // XER baselines sit in this context's slots, while those of an XML schedule are kept by the
  // document itself, so each kind is asked in its own place. Any other kind gives a null xml and
  // has nothing to keep.
  const bool something_to_keep =
      document_->IsXER() ? HasAnyBaseline() : xml != nullptr && !xml->HasNoAssignedBaselines();
  if (!something_to_keep) return false;
  if (!keep_assigned_baselines || assigned_baselines_path_.empty()) return false;
  int error = 0;
  if (primavera::settings::xml_assigned_baselines_parser().write_baselines(assigned_baselines_path_, *document_, &error))
    return true;
  platform::NoteWriteFailure(failures, platform::PathFromWide(assigned_baselines_path_), error);
  return false;
}

void DocumentContext::SaveOrDeleteAssignedBaselines(platform::WriteFailures* failures) {
  if (assigned_baselines_path_.empty()) return;
  // A file that could not be written again keeps what it held.
  platform::WriteFailures failed;
  // If this does not return and failed is still empty, either keeping is switched off or no
  // baseline is assigned. The file is then removed below, so the next load does not bring back old
  // assignments.
  if (keep_assigned_baselines && SaveAssignedBaselines(&failed)) return;
  if (!failed.empty()) {
    // Added to what the caller has already gathered; the list is optional.
    if (failures != nullptr) failures->insert(failures->end(), failed.begin(), failed.end());
    return;
  }
  std::error_code ec;
  // The error code keeps remove from throwing. A file that was never there is no error to it.
  std::filesystem::remove(platform::PathFromWide(assigned_baselines_path_), ec);
}

// --- Shared list lookups ---

namespace primavera::settings {

namespace {
// Gives the index of the first match and skips null entries. The list's size means not found,
// which At turns into a null pointer.
template <typename List, typename Key>
size_t FirstWhere(const List& list, Key&& key) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] && key(*list[i])) return i;
  }
  return list.size();
}
}  // namespace

size_t FindLayoutInListByName(const LayoutList& list, const std::wstring& name) {
  return FirstWhere(list, [&](const view::Layout& l) { return l.GetName() == name; });
}
size_t FindLayoutInListByFilePath(const LayoutList& list, const std::wstring& path) {
  return FirstWhere(list, [&](const view::Layout& l) { return l.GetFilePath() == path; });
}
size_t FindFilterInListById(const FilterList& list, const std::wstring& id) {
  return FirstWhere(list, [&](const view::FilterDefinition& f) { return f.IdText() == id; });
}
size_t FindFilterInListByName(const FilterList& list, const std::wstring& name) {
  return FirstWhere(list, [&](const view::FilterDefinition& f) { return f.GetName() == name; });
}
size_t FindStackedFilterInListById(const StackedFilterList& list, const std::wstring& id) {
  // An entry without a filter has no id to compare and can never match.
  return FirstWhere(list, [&](const view::StackedFilter& s) { return s.filter && s.filter->IdText() == id; });
}

}  // namespace primavera::settings

using primavera::settings::FilterList;
using primavera::settings::StackedFilterList;
using primavera::view::FilterDefinition;
using primavera::view::Layout;
using primavera::view::StackedFilter;

namespace {

// Turns an index from the lookups above into a plain pointer. The list keeps ownership, so the
// pointer is good only while the entry stays in it.
template <typename List>
typename List::value_type::element_type* At(const List& list, size_t index) {
  return index < list.size() ? list[index].get() : nullptr;
}

}  // namespace

// --- Layouts ---

Layout* DocumentContext::GetCurrentLayout(int kind) const {
  if (kind < 0 || kind >= kLayoutKindCount) return nullptr;
  const auto& list = layouts_[kind];
  // Looked up by name on each call, so changing current_layout_names is all it takes to switch. Of
  // two layouts with the same name the first wins, and a name that is not in the list gives null.
  return At(list, primavera::settings::FindLayoutInListByName(list, current_layout_names[kind]));
}

Layout* DocumentContext::AddLayout(int kind, std::unique_ptr<Layout> layout) {
  if (!layout || kind < 0 || kind >= kLayoutKindCount) return nullptr;
  layouts_[kind].push_back(std::move(layout));
  // Stays valid when the list grows, since only the owning pointers move and not the layout they
  // point to.
  return layouts_[kind].back().get();
}

Layout* DocumentContext::FindLayoutByFilePath(const std::wstring& path) const {
  // Searches the kinds in order and stops at the first hit, so a name used in two kinds finds the
  // one in the lower kind.
  for (const auto& list : layouts_) {
    if (Layout* found = At(list, primavera::settings::FindLayoutInListByFilePath(list, path))) return found;
  }
  return nullptr;
}

Layout* DocumentContext::FindLayoutByName(const std::wstring& name) const {
  for (const auto& list : layouts_) {
    if (Layout* found = At(list, primavera::settings::FindLayoutInListByName(list, name))) return found;
  }
  return nullptr;
}

// Passes ownership to the caller, or returns null when the layout is in no list. The search goes
// on after a hit, so no list is left with a second entry for the same object.
std::unique_ptr<Layout> DocumentContext::RemoveLayout(const Layout* layout) {
  std::unique_ptr<Layout> taken;
  if (!layout) return taken;
  for (auto& list : layouts_) {
    for (auto it = list.begin(); it != list.end();) {
      if (it->get() == layout) {
        if (!taken) taken = std::move(*it);
        else it->release();  // the same object twice: owned once
        // The entry must be emptied before this, as both branches above do: erasing one that still
        // held the layout would destroy the object now kept in taken.
        it = list.erase(it);
      } else {
        ++it;
      }
    }
  }
  return taken;
}

void DocumentContext::DeleteAssignmentLayoutAt(size_t index) {
  auto& list = layouts_[AssignmentLayouts];
  if (index < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

// --- Filters ---

namespace {

FilterDefinition* FindById(const FilterList& list, const std::wstring& id) {
  return At(list, primavera::settings::FindFilterInListById(list, id));
}

FilterDefinition* FindByNumber(const FilterList& list, int32_t number) {
  for (const auto& filter : list) {
    // 0 is the number of every filter that came from no layout file.
    if (filter && filter->p6_filter_number != 0 && filter->p6_filter_number == number) return filter.get();
  }
  return nullptr;
}

void RemoveFromSelection(primavera::view::FilterSelection* selection, const FilterDefinition* filter) {
  if (selection) selection->RemoveFilter(filter);
}

}  // namespace

FilterDefinition* DocumentContext::FindActivityFilterById(const std::wstring& id) const {
  return FindById(activity_filters, id);
}
FilterDefinition* DocumentContext::FindWBSFilterById(const std::wstring& id) const { return FindById(wbs_filters, id); }
FilterDefinition* DocumentContext::FindProjectFilterById(const std::wstring& id) const {
  return FindById(project_filters, id);
}
FilterDefinition* DocumentContext::FindActivityFilterByNumber(int32_t number) const {
  return FindByNumber(activity_filters, number);
}
FilterDefinition* DocumentContext::FindProjectFilterByNumber(int32_t number) const {
  return FindByNumber(project_filters, number);
}

// The order matters: references go first, then the list entries, then the filter itself, and the
// callback runs last, when nothing here leads to the freed filter any more. kind picks the layouts
// to search and must be the one the list belongs to.
void DocumentContext::DeleteFilterFrom(FilterList& list, int kind, const FilterDefinition* filter) {
  if (!filter) return;
  // Every selection lets go of it before it is freed.
  for (const auto& layout : layouts_[kind]) {
    RemoveFromSelection(layout->GetFilters(), filter);
    RemoveFromSelection(layout->GetAutoFilters(), filter);
    // The default bars too: the Bars dialog copies them back in.
    for (primavera::view::GanttBarList* bars : {layout->GetGanttBars(), layout->GetDefaultGanttBars()}) {
      if (bars == nullptr) continue;
      for (const auto& bar : bars->Bars()) RemoveFromSelection(bar->filters.get(), filter);
    }
  }
  // Report tables are searched for activity filters only, in the default and the custom reports
  // alike.
  if (kind == ActivityLayouts) {
    for (const auto* reports : {&default_reports, &custom_reports}) {
      for (const auto& report : *reports) {
        for (const auto& section : report->sections) {
          if (section->primavera_table) RemoveFromSelection(section->primavera_table->filters.get(), filter);
        }
      }
    }
  }
  std::unique_ptr<FilterDefinition> owned;
  for (auto it = list.begin(); it != list.end();) {
    if (it->get() == filter) {
      // The first match moves to owned; a further entry for the same object gives up its pointer
      // without deleting, so the filter is freed once.
      if (!owned) owned = std::move(*it);
      else it->release();
      it = list.erase(it);
    } else {
      ++it;
    }
  }
  // The filter was not in this list, so nothing is freed and no one is told.
  if (!owned) return;
  owned.reset();
  if (filter_deleted_) filter_deleted_(kind);
}

void DocumentContext::DeleteActivityFilter(const FilterDefinition* filter) {
  DeleteFilterFrom(activity_filters, ActivityLayouts, filter);
}

void DocumentContext::DeleteProjectFilter(const FilterDefinition* filter) {
  DeleteFilterFrom(project_filters, ProjectLayouts, filter);
}

// --- Stacked filters ---

StackedFilter* DocumentContext::FindResourceStackedFilterById(const std::wstring& id) const {
  return At(resource_stacked_, primavera::settings::FindStackedFilterInListById(resource_stacked_, id));
}

StackedFilter* DocumentContext::FindRoleStackedFilterById(const std::wstring& id) const {
  return At(role_stacked_, primavera::settings::FindStackedFilterInListById(role_stacked_, id));
}

void DocumentContext::AddResourceStackedFilter(std::unique_ptr<StackedFilter> entry,
                                               std::unique_ptr<FilterDefinition> filter) {
  if (!entry) return;
  // The definition goes into stacked_definitions_ and the entry keeps only a plain pointer, which
  // survives growth of that list because the object itself does not move. Without a definition the
  // entry keeps the pointer it came with, so several entries can share one.
  if (filter) {
    entry->filter = filter.get();
    stacked_definitions_.push_back(std::move(filter));
  }
  resource_stacked_.push_back(std::move(entry));
}

// Definitions go into the same store as those of the resource entries, which is why
// DeleteStackedFilter looks through both lists before it frees one.
void DocumentContext::AddRoleStackedFilter(std::unique_ptr<StackedFilter> entry,
                                           std::unique_ptr<FilterDefinition> filter) {
  if (!entry) return;
  if (filter) {
    entry->filter = filter.get();
    stacked_definitions_.push_back(std::move(filter));
  }
  role_stacked_.push_back(std::move(entry));
}

// Removes each entry whose id matches, not just the one passed in. by_role must fit the list, as
// it decides which histogram selection lets go of the entry.
void DocumentContext::DeleteStackedFilter(StackedFilterList& list, bool by_role, const StackedFilter* entry) {
  if (!entry) return;
  // Copy what identifies it: the entry itself may be among those freed.
  const StackedFilter key = *entry;
  for (const auto& layout : layouts_[ActivityLayouts]) {
    if (primavera::view::HistogramSettings* histogram = layout->GetHistogramSettings()) {
      (by_role ? histogram->by_role_stacked : histogram->by_resource_stacked).RemoveFilter(&key);
    }
  }
  // Definitions are only noted in this loop and freed afterwards, because key may still point to
  // one of them while the entries are compared with it.
  std::vector<const FilterDefinition*> freed;
  for (auto it = list.begin(); it != list.end();) {
    if (primavera::view::MatchesStackedFilterId(**it, key)) {
      freed.push_back((*it)->filter);
      it = list.erase(it);
    } else {
      ++it;
    }
  }
  // The definitions of the freed entries go with them, unless a remaining
  // entry still uses one.
  for (const FilterDefinition* definition : freed) {
    bool used = false;
    for (const StackedFilterList* other : {&resource_stacked_, &role_stacked_}) {
      // The matching entries are already gone from the list, so only survivors count. If entries A
      // and B share a definition and A alone is deleted, B still uses it and it stays.
      for (const auto& remaining : *other) used = used || remaining->filter == definition;
    }
    if (used || !definition) continue;
    for (auto it = stacked_definitions_.begin(); it != stacked_definitions_.end(); ++it) {
      // A definition noted twice is erased the first time and simply not found the second.
      if (it->get() == definition) {
        stacked_definitions_.erase(it);
        // The erase has invalidated the iterator, so the loop must not step on.
        break;
      }
    }
  }
}

void DocumentContext::DeleteResourceStackedFilter(const StackedFilter* entry) {
  DeleteStackedFilter(resource_stacked_, false, entry);
}

void DocumentContext::DeleteRoleStackedFilter(const StackedFilter* entry) {
  DeleteStackedFilter(role_stacked_, true, entry);
}

// --- Adapting the layouts to the open document ---

namespace {

// A field the catalogue does not know counts the same as one the document does not offer.
bool IsAvailable(const primavera::FieldDescriptor* field) { return field && field->available; }

}  // namespace

// Unusable layouts are removed before the bars are adapted, so the bar steps work only on the
// layouts that remain.
void DocumentContext::AdaptLayoutsToDocument() {
  RemoveUnusableActivityLayouts();
  RemoveUnusableWBSLayouts();
  RemoveUnusableResourceLayouts();
  RemoveUnusableProjectLayouts();
  RemoveUnusableAssignmentLayouts();
  AdaptActivityBarsToSpreadsheet();
  RemoveWBSGanttBarsWithoutFields();
  RemoveProjectGanttBarsWithoutFields();
}

void DocumentContext::RemoveUnusableLayouts(int kind) {
  auto& list = layouts_[kind];
  // Runs backwards so that an erase does not shift entries still to be visited. The test compares
  // before it decrements, so the unsigned index does not wrap inside the loop: three layouts give
  // 2, 1, 0.
  for (size_t i = list.size(); i-- > 0;) {
    primavera::view::GroupSortBy* group_sort = list[i]->GetGroupSortBy();
    if (!group_sort) continue;
    bool unusable = false;
    // The first unusable level settles it; the outer levels are then not looked at.
    for (size_t level = group_sort->group_bys.size(); level-- > 0 && !unusable;) {
      const primavera::view::GroupBy& group = *group_sort->group_bys[level];
      // A level with no document, catalogue or known field does not count against the layout. Only
      // a field that is found and marked unavailable does.
      if (!group.document || !group.document->field_catalog) continue;
      const primavera::FieldDescriptor* field = group.document->field_catalog->FindField(group.field_id);
      if (!field) continue;
      // Grouping by field 395 never rules out a project layout, even when the field is
      // unavailable.
      if (kind == ProjectLayouts && group.field_id == 395) continue;
      unusable = !field->available;
    }
    if (!unusable) continue;
    // Only this document's copy goes; the layout's file stays as stored.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // When the chosen layout was among those removed, the first one left takes its place. An emptied
  // list keeps the old name, and GetCurrentLayout then gives null.
  if (!GetCurrentLayout(kind) && !list.empty()) current_layout_names[kind] = list.front()->GetName();
}

void DocumentContext::AdaptActivityBarsToSpreadsheet() {
  if (!document_ || !document_->IsProgressDataMissing()) return;
  const bool start_finish = document_->HasStartFinishColumns();
  const primavera::Translator& texts = primavera::Translator::GetInstance();
  // Found by translated name, so the filter's name must match the text in the current language.
  // Either may be null, and is then left out of the new bar's selection.
  FilterDefinition* normal =
      At(activity_filters, primavera::settings::FindFilterInListByName(activity_filters, texts.GetText(3135)));
  FilterDefinition* level_of_effort =
      At(activity_filters, primavera::settings::FindFilterInListByName(activity_filters, texts.GetText(51497)));
  auto& list = layouts_[ActivityLayouts];
  for (size_t i = list.size(); i-- > 0;) {
    primavera::view::GanttBarList* bars = list[i]->GetGanttBars();
    if (!bars) continue;
    for (const auto& bar : bars->Bars()) {
      const std::wstring& name = bar->name;
      // Without start and finish columns each existing bar is suppressed. With them, only the four
      // bars named here are, and the bar added below is drawn from the columns that exist.
      if (!start_finish || name == L"Actual Work" || name == L"Critical Remaining Work" || name == L"Remaining Work" ||
          name == L"Actual Level of Effort") {
        bar->suppressed = true;
      }
    }
    if (!start_finish) continue;
    // Added after the loop over Bars() has ended, since growing the list while walking it could
    // invalidate the loop.
    primavera::view::GanttBar* added = bars->AddBar(L"universal_star_finish_bar", 85, 73, true, false, false, 1);
    added->bar_timescale = 3;
    added->document_only = true;
    const primavera::RgbaColour blue = primavera::ColourLightBlue();
    added->middle_shape = primavera::view::GanttBarShape::Create(1, blue, blue, 1);
    added->start_shape = primavera::view::GanttBarShape::Create(0, blue, blue, 1);
    added->end_shape = primavera::view::GanttBarShape::Create(0, blue, blue, 1);
    // The bar needs a selection of its own before filters can be added. It stays empty when
    // neither filter was found.
    added->filters = primavera::view::FilterSelection::Create(1);
    if (normal) added->filters->AddFilter(normal);
    if (level_of_effort) added->filters->AddFilter(level_of_effort);
  }
}

namespace {

// Marks the bars instead of removing them, so each layout keeps its full list of bars.
void SuppressEveryBar(const primavera::settings::LayoutList& list) {
  for (const auto& layout : list) {
    if (primavera::view::GanttBarList* bars = layout->GetGanttBars()) {
      for (const auto& bar : bars->Bars()) bar->suppressed = true;
    }
  }
}

}  // namespace

void DocumentContext::RemoveWBSGanttBarsWithoutFields() {
  // Without a catalogue nothing can be said about the fields, so the bars are left as they are.
  if (!document_ || !document_->field_catalog) return;
  const primavera::FieldCatalog& catalog = *document_->field_catalog;
  // Both fields are needed: if just one is missing, the bars of all WBS layouts are suppressed.
  if (IsAvailable(catalog.FindWBSField(495)) && IsAvailable(catalog.FindWBSField(488))) return;
  SuppressEveryBar(layouts_[WBSLayouts]);
}

void DocumentContext::RemoveProjectGanttBarsWithoutFields() {
  if (!document_ || !document_->field_catalog) return;
  const primavera::FieldCatalog& catalog = *document_->field_catalog;
  // The same rule as for the WBS layouts, with the project fields 334 and 326.
  if (IsAvailable(catalog.FindProjectField(334)) && IsAvailable(catalog.FindProjectField(326))) return;
  SuppressEveryBar(layouts_[ProjectLayouts]);
}

// True only for a spreadsheet schedule; other kinds answer false whatever fields they have.
bool DocumentContext::SpreadsheetHasBaselineDates() const {
  if (!document_ || !document_->IsXLS() || !document_->field_catalog) return false;
  const primavera::FieldCatalog& catalog = *document_->field_catalog;
  // Each row is a pair of activity fields, and one complete pair is enough. If 207 and 230 are
  // available but 206 and 229 are not, those two rows both fail and the later ones decide.
  constexpr int32_t kPairs[4][2] = {{207, 206}, {230, 229}, {253, 252}, {261, 260}};
  for (const auto& pair : kPairs) {
    if (IsAvailable(catalog.FindActivityField(pair[0])) && IsAvailable(catalog.FindActivityField(pair[1]))) return true;
  }
  return false;
}
