#pragma once
// A document loaded from an XER export.

#include <string>

#include "model/document.h"

namespace primavera::document {

class Document_xer : public Document {
 public:
  using Document::Document;

  bool LoadFromPath(const std::wstring& path) override;
  bool LoadFromNarrowPath(const std::string& path) override;
  // Reads an XER text held in memory and runs the steps after loading.
  void LoadFromBytes(std::string_view bytes);
  void LinkRecords() override;
  bool IsXER() const override { return true; }

  // The steps after the tables are read: id maps, links, derived values.
  void PostLoadXER();

  // The two halves of LoadFromNarrowPath, apart for the benchmark: the rows
  // of every table, then PostLoadXER and the orders and flags after it.
  bool ReadTables(const std::string& path);
  void CompleteLoad();
};

}  // namespace primavera::document
