#include "settings/document_context.h"

#include <filesystem>
#include <system_error>

#include "import/xer/baseline_loading.h"
#include "platform/files.h"
#include "settings/assigned_baselines.h"
#include "settings/data_folders.h"
#include "values/text_conversions.h"

using primavera::document::BaselineDocument;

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
  if (document_) document_->owner = this;
}

const BaselineDocument* DocumentContext::OpenBaselineFile(int slot, const std::wstring& path) {
  if (!document_ || !document_->IsXER() || slot < 0 || slot >= primavera::document::kBaselineSlotCount) return nullptr;
  if (path.empty()) {
    RemoveBaseline(slot);
  } else {
    primavera::document::AssignXerBaselineFile(baseline_slots_, *document_, slot, path);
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

void DocumentContext::BuildAssignedBaselinesPath() {
  if (!document_) return;
  const std::wstring title = primavera::MakeSafeFileName(document_->GetFileTitle().text);
  assigned_baselines_path_ = primavera::settings::GetDataFolderPath() + L"Baselines/" +
                             (document_->IsXER() ? L"xer/" : L"xml/") + title + L"_Baselines.xml";
}

bool DocumentContext::HasAssignedBaselinesFile() const {
  return !assigned_baselines_path_.empty() &&
         primavera::settings::xml_assigned_baselines_parser().is_baselines_file(assigned_baselines_path_);
}

bool DocumentContext::LoadAssignedBaselines() {
  if (!document_ || (!document_->IsXER() && !document_->IsXML())) return true;
  return primavera::settings::xml_assigned_baselines_parser().read_baselines(assigned_baselines_path_, *document_);
}

bool DocumentContext::SaveAssignedBaselines() {
  if (!document_ || !document_->IsXER() || !HasAnyBaseline()) return false;
  if (!keep_assigned_baselines || assigned_baselines_path_.empty()) return false;
  return primavera::settings::xml_assigned_baselines_parser().write_baselines(assigned_baselines_path_, *document_);
}

void DocumentContext::SaveOrDeleteAssignedBaselines() {
  if (assigned_baselines_path_.empty()) return;
  if (keep_assigned_baselines && SaveAssignedBaselines()) return;
  std::error_code ec;
  std::filesystem::remove(platform::PathFromWide(assigned_baselines_path_), ec);
}
