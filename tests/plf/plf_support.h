/*
 * Drives layout text through a real DocumentContext and hands back the imported layout. SetUp
 * builds a stub document, opens its catalogue fields and gives it to context_; the import helpers
 * then work on that context. The context takes the document over, so document_ is a borrowed
 * pointer that the catalogue helpers use.
 */
#pragma once
// Test support for the layout-file import: a context over a document whose
// catalogue fields are all available, and texts and fixtures to import.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "catalog/field_catalog.h"
#include "settings/document_context.h"
#include "support/english_texts.h"
#include "viewmodel/layout.h"

namespace primavera::testing {

class PlfDocument : public document::Document {
 public:
  explicit PlfDocument(DocumentContext* context) : Document(context) {}
  bool LoadFromNarrowPath(const std::string&) override { return false; }
  bool LoadFromPath(const std::wstring&) override { return false; }
  void LinkRecords() override {}
};

class PlfImport : public ::testing::Test {
 protected:
  void SetUp() override {
    UseEnglishTexts();
    // The raw pointer has to be taken before the move below, which leaves doc empty.
    auto doc = std::make_unique<PlfDocument>(&context_);
    document_ = doc.get();
    FieldCatalog& catalog = *document_->field_catalog;
    for (int table = 0; table < kCatalogTableCount; ++table)
      for (const FieldDescriptor& field : catalog.Fields(static_cast<CatalogTable>(table)))
        catalog.Editable(&field)->available = true;
    context_.SetDocument(std::move(doc));
  }

  FieldCatalog& Catalog() { return *document_->field_catalog; }
  void SetAvailable(int32_t field_id, bool available) {
    // FindField gives a const descriptor, so the change goes through Editable. A failed ASSERT_NE
    // leaves only this helper; the calling test runs on.
    const FieldDescriptor* field = Catalog().FindField(field_id);
    ASSERT_NE(field, nullptr) << field_id;
    Catalog().Editable(field)->available = available;
  }

  view::Layout* Import(const std::string& text) { return context_.ImportPlfLayoutText(text); }
  view::Layout* ImportFixture(const std::string& name) {
    return context_.ImportPlfLayout((std::filesystem::path(PLANDECK_FIXTURES_DIR) / "plf" / name).wstring());
  }
  // An activity view whose "TaskView" holds the given sections.
  view::Layout* ImportTaskView(const std::string& sections, const std::string& root_children = "") {
    // Sections "X" give "(0||Root(view_type|VP_ACT|view_name|T)((0||TaskView()(X))))";
    // root_children land beside TaskView, inside Root.
    return Import("(0||Root(view_type|VP_ACT|view_name|T)((0||TaskView()(" + sections + "))" + root_children + "))");
  }
  size_t LayoutCount() const {
    size_t count = 0;
    for (int kind = 0; kind < DocumentContext::kLayoutKindCount; ++kind) count += context_.GetLayouts(kind).size();
    return count;
  }

  DocumentContext context_;
  PlfDocument* document_ = nullptr;
};

}  // namespace primavera::testing
