/*
 * Brings up a document context in a scratch data folder, loads a schedule into it and builds the
 * activity and project tables. The steps depend on their order: the tables ask the context for its
 * current layouts, so layouts are loaded, adapted and named first.
 */
#include "dialog_session.h"

#include "import/xer/document_xer.h"
#include "settings/shipped_files.h"
#include "support/english_texts.h"
#include "support/samples.h"

namespace primavera::testing {

namespace {
// Runs in the initializer list, so the folder exists before data is constructed; temp is declared
// earlier and is ready by then.
std::filesystem::path MadeFolder(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  return folder;
}
}  // namespace

DialogSession::DialogSession(const std::filesystem::path& schedule) : data(MadeFolder(temp.path() / "Plandeck")) {
  UseEnglishTexts();
  settings::CopyShippedDataFiles();
  auto document = std::make_unique<document::Document_xer>(&context);
  // After a failed load the context has no document, so loaded() is false and both tables stay
  // null.
  if (!document->LoadFromNarrowPath(schedule.string())) return;
  context.SetDocument(std::move(document));
  context.LoadUserFilterFiles();
  context.LoadProgramFilterFiles();
  context.PrepareActivityFilterParameters();
  context.LoadDefaultLayouts();
  context.AdaptLayoutsToDocument();
  context.current_layout_names[DocumentContext::ActivityLayouts] = L"Default Activities";
  context.current_layout_names[DocumentContext::ProjectLayouts] = L"All Projects";
  context.current_layout_names[DocumentContext::WBSLayouts] = L"Default WBS";
  context.current_layout_names[DocumentContext::ResourceLayouts] = L"Default Resources";
  activities = std::make_unique<view::ActivityTableView>(context.GetDocument());
  activities->SetLayout(context.GetCurrentActivityLayout());
  activities->Rebuild();
  projects = std::make_unique<view::ProjectTableView>(context.GetDocument());
  projects->SetLayout(context.GetCurrentProjectLayout());
  projects->Rebuild();
}

std::filesystem::path RecordsFixture() { return FixturesFolder() / "dialog_records.xer"; }

}  // namespace primavera::testing
