#pragma once
// Test support: a document of no file format, for building records by hand.

#include <string>

#include "model/document.h"

namespace primavera::testing {

class TestDocument : public document::Document {
 public:
  TestDocument() : Document(nullptr) {}
  bool LoadFromNarrowPath(const std::string&) override { return false; }
  bool LoadFromPath(const std::wstring&) override { return false; }
  void LinkRecords() override {}
};

}  // namespace primavera::testing
