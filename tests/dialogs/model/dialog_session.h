#pragma once
// Test support: a document context as the main frame leaves it after
// opening a schedule (shipped filters and layouts in a scratch data folder,
// the default layouts current), with the activity and project tables built.

#include <filesystem>
#include <memory>

#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "support/temp_folder.h"
#include "views/tables/activity_table_view.h"
#include "views/tables/project_table_view.h"

namespace primavera::testing {

class DialogSession {
 public:
  explicit DialogSession(const std::filesystem::path& schedule);
  bool loaded() const { return context.GetDocument() != nullptr; }
  document::Document& document() const { return *context.GetDocument(); }

  TempFolder temp;
  settings::ScopedDataFolder data;
  DocumentContext context;
  std::unique_ptr<view::ActivityTableView> activities;
  std::unique_ptr<view::ProjectTableView> projects;
};

// The demo schedule and the small fixture of named records.
std::filesystem::path RecordsFixture();

}  // namespace primavera::testing
