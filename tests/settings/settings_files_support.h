#pragma once
// Test support for the layout, filter and report files: a context with a
// document of no file format whose fields are the built-in ones, and small
// helpers to read texts through the readers.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalog/field_catalog.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "support/english_texts.h"

namespace primavera::testing {

class FileTestDocument : public document::Document {
 public:
  explicit FileTestDocument(DocumentContext* context) : Document(context) {}
  bool LoadFromNarrowPath(const std::string&) override { return false; }
  bool LoadFromPath(const std::wstring&) override { return false; }
  void LinkRecords() override {}
};

// A context that owns a document; fresh for every read so that each read
// starts from empty lists.
struct FileContext {
  FileContext() {
    UseEnglishTexts();
    auto made = std::make_unique<FileTestDocument>(&context);
    document = made.get();
    context.SetDocument(std::move(made));
  }
  DocumentContext context;
  FileTestDocument* document = nullptr;
};

// Sets the screen scale for the guard's lifetime.
class ScopedDpiScale {
 public:
  explicit ScopedDpiScale(float scale) : previous_(settings::GetDpiScale()) { settings::SetDpiScale(scale); }
  ~ScopedDpiScale() { settings::SetDpiScale(previous_); }

 private:
  float previous_;
};

inline std::string XmlText(const std::string& body) {
  if (body.starts_with("<?xml")) return body;
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body;
}

// The text without the line breaks and indentation between elements.
inline std::string Squeeze(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

}  // namespace primavera::testing
