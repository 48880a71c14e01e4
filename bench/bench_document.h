#pragma once
// A document that loads nothing, for benchmarks that fill a document
// context from a file of settings or a layout.

#include <string>

#include "settings/document_context.h"

class BenchDocument : public primavera::document::Document {
 public:
  explicit BenchDocument(DocumentContext* context) : Document(context) {}
  bool LoadFromNarrowPath(const std::string&) override { return false; }
  bool LoadFromPath(const std::wstring&) override { return false; }
  void LinkRecords() override {}
};
