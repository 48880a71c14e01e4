/*
 * Fills and empties the baseline slots of a schedule, from separate XER files in one model and
 * from projects inside the P6 XML document in the other. Assignments go straight to the document
 * context, and BaselineServices is told to drop the slot's summaries and then that the slot
 * changed. The XML model also holds project names, choices and button states; selecting a project
 * rebuilds the choices and slots from the document.
 */
#include "dialogs/model/baselines_page_model.h"

#include <cwctype>

#include "import/p6xml/document_xml.h"
#include "settings/document_context.h"

namespace primavera::dialogs {
namespace {

bool IsSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

bool EndsWithXer(const std::wstring& path) {
  if (path.size() < 4) return false;
  std::wstring ending = path.substr(path.size() - 4);
  for (wchar_t& c : ending) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return ending == L".xer";
}

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

// Null without a context, without a document, or when the document is not P6 XML, so callers need
// only this one test.
document::Document_xml* XmlOf(DocumentContext* context) {
  document::Document* document = context ? context->GetDocument() : nullptr;
  return document && document->IsXML() ? dynamic_cast<document::Document_xml*>(document) : nullptr;
}

}  // namespace

// --- XER ---

XerBaselinesModel::XerBaselinesModel(DocumentContext* context, BaselineServices& services)
    : context_(context), services_(services) {}

std::wstring XerBaselinesModel::SlotPath(int slot) const {
  return context_ && IsSlot(slot) ? context_->GetBaselinePath(slot) : std::wstring();
}

bool XerBaselinesModel::Remember() const { return context_ && context_->keep_assigned_baselines; }

void XerBaselinesModel::SetRemember(bool keep) {
  if (context_) context_->keep_assigned_baselines = keep;
}

// The ending is tested before the slot, so a path without .xer answers 307 even for a slot out of
// range. A path equal to the one held answers 0 without reopening the file; the comparison is
// exact, letter case included. SlotChanged follows only a successful opening.
int32_t XerBaselinesModel::Open(int slot, const std::wstring& path) {
  if (path.empty() || !EndsWithXer(path)) return kMsgNotAUsableXerFile;
  if (!context_ || !IsSlot(slot)) return 0;
  if (context_->GetBaselinePath(slot) == path) return 0;
  services_.DropSummaries(slot);
  if (context_->OpenBaselineFile(slot, path) == nullptr) return kMsgNotAUsableXerFile;
  services_.SlotChanged(slot);
  return 0;
}

void XerBaselinesModel::Clear(int slot) {
  if (!context_ || !IsSlot(slot)) return;
  context_->RemoveBaseline(slot);
  services_.DropSummaries(slot);
  services_.SlotChanged(slot);
}

// --- P6 XML ---

XmlBaselinesModel::XmlBaselinesModel(DocumentContext* context, BaselineServices& services)
    : context_(context), services_(services) {
  if (const document::Document_xml* xml = XmlOf(context_))
    for (const auto& [name, id] : xml->GetProjectNameMap()) projects_.push_back(name);
  SelectProject(projects_.empty() ? -1 : 0);
}

// Choices and slots are emptied together because each slot's choice is an index into choices_.
void XmlBaselinesModel::ResetSlots() {
  choices_.clear();
  for (Slot& slot : slots_) slot = Slot{};
}

uint32_t XmlBaselinesModel::SelectedProjectId() const {
  const document::Document_xml* xml = XmlOf(context_);
  if (!xml || selected_project_ < 0) return 0;
  return xml->FindProjectIdByName(projects_[static_cast<size_t>(selected_project_)]).value;
}

// The reset comes first, so the early return for a missing document or a row out of range leaves
// every slot empty.
void XmlBaselinesModel::SelectProject(int row) {
  ResetSlots();
  selected_project_ = row >= 0 && row < static_cast<int>(projects_.size()) ? row : -1;
  const document::Document_xml* xml = XmlOf(context_);
  if (!xml || selected_project_ < 0) return;
  const uint32_t id = SelectedProjectId();
  if (const auto* assigned = xml->FindAssignedBaselines(id)) choices_ = assigned->available_names;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    // The first entry that begins with the slot's name, letter case ignored.
    const std::wstring name = Lower(xml->GetAssignedBaselineName(id, slot));
    // An empty name would match the first choice, since a prefix of length 0 always compares
    // equal.
    if (name.empty()) continue;
    for (size_t i = 0; i < choices_.size(); ++i) {
      if (Lower(choices_[i]).compare(0, name.size(), name) != 0) continue;
      slots_[slot].choice = static_cast<int>(i);
      slots_[slot].can_clear = true;
      break;
    }
  }
}

// A choice outside the list becomes -1 and turns Assign off. Clear's state is left alone, as the
// document still holds the earlier assignment.
void XmlBaselinesModel::Pick(int slot, int choice) {
  if (!IsSlot(slot)) return;
  slots_[slot].choice = choice >= 0 && choice < static_cast<int>(choices_.size()) ? choice : -1;
  slots_[slot].can_assign = slots_[slot].choice >= 0;
}

// The button states change only after the context has taken the assignment. Assign then stays off
// until the next Pick.
int32_t XmlBaselinesModel::Assign(int slot) {
  if (!context_ || !IsSlot(slot)) return 0;
  services_.DropSummaries(slot);
  if (!XmlOf(context_) || slots_[slot].choice < 0) return 0;
  const std::wstring& name = choices_[static_cast<size_t>(slots_[slot].choice)];
  if (!context_->AssignBaselineProject(SelectedProjectId(), slot, name)) return 0;
  services_.SlotChanged(slot);
  slots_[slot].can_clear = true;
  slots_[slot].can_assign = false;
  return kMsgBaselineAssigned;
}

// Only the slot is reset; choices_ stays, so another baseline can be picked at once.
void XmlBaselinesModel::Clear(int slot) {
  if (!context_ || !IsSlot(slot)) return;
  context_->ClearBaselineProject(SelectedProjectId(), slot);
  services_.DropSummaries(slot);
  slots_[slot] = Slot{};
  services_.SlotChanged(slot);
}

bool XmlBaselinesModel::Remember() const { return context_ && context_->keep_assigned_baselines; }

void XmlBaselinesModel::SetRemember(bool keep) {
  if (context_) context_->keep_assigned_baselines = keep;
}

}  // namespace primavera::dialogs
