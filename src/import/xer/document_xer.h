#pragma once
// A document loaded from an XER export.
//
// Every load, from a path or from bytes, runs one sequence: the file test and
// the rows of every table (xer_parser), then the steps after the tables are
// read. A refused file stores nothing (a wide path still sets the title);
// GetLoadResult says why it was refused and what a read file passed over.

#include <string>
#include <string_view>

#include "import/xer/xer_load_result.h"
#include "model/document.h"

namespace primavera::document {

class Document_xer : public Document {
 public:
  using Document::Document;

  // True when the file was read, false when it was refused.
  bool LoadFromPath(const std::wstring& path) override;
  bool LoadFromNarrowPath(const std::string& path) override;
  // The same load of an XER text held in memory (tests, fuzzing).
  bool LoadFromBytes(std::string_view bytes);
  void LinkRecords() override;
  bool IsXER() const override { return true; }

  // The steps after the tables are read: id maps, links, derived values.
  void PostLoadXER();

  // The two halves of every load, apart for the benchmark: the file test and
  // the rows of every table (false when the file was refused), then
  // PostLoadXER and the orders and flags after it.
  bool ReadTables(const std::string& path);
  bool ReadTablesFromBytes(std::string_view bytes);
  void CompleteLoad();

  // The outcome of the last load.
  const XerLoadResult& GetLoadResult() const { return load_result_; }

 private:
  // Completes a load whose tables were read; the result is `read`.
  bool FinishLoad(bool read);

  XerLoadResult load_result_;
};

}  // namespace primavera::document
