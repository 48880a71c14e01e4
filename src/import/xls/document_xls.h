#pragma once
// A document loaded from a P6 spreadsheet export (.xls): one project, its
// activities with their WBS, user fields and activity codes (TASK sheet),
// relationships (TASKPRED), resources and roles (RSRC) and assignments
// (TASKRSRC), read in the units the export's USERDATA sheet names.
//
// Which of the progress columns the workbook had decides how layouts show its
// dates: IsProgressDataMissing and HasStartFinishColumns answer from the
// catalogue's available flags, set by the link step.

#include <string>

#include "import/xls/xls_workbook.h"
#include "model/document.h"

namespace primavera::document {

class Document_xls : public Document {
 public:
  using Document::Document;

  // False when the file is no readable, unprotected workbook; GetLoadError
  // then says why. A workbook without the sheets of an export loads as a
  // document with its one project and the default currency.
  bool LoadFromPath(const std::wstring& path) override;
  bool LoadFromNarrowPath(const std::string& path) override;
  void LinkRecords() override;
  bool IsXLS() const override { return true; }
  bool IsProgressDataMissing() const override { return progress_data_missing_; }
  bool HasStartFinishColumns() const override { return start_finish_; }
  bool HasUsableDateColumns() const override { return !progress_data_missing_ || start_finish_; }

  // The steps after the sheets are read: id maps, links, derived values.
  void PostLoadXLS();
  const std::string& GetLoadError() const { return load_error_; }
  // What opening the workbook gave; kOpen also for a workbook that opened
  // but could not be read into a schedule.
  XlsOpenResult GetOpenResult() const { return open_result_; }

 private:
  bool progress_data_missing_ = false;
  bool start_finish_ = false;
  std::string load_error_;
  XlsOpenResult open_result_ = XlsOpenResult::kOpen;
};

}  // namespace primavera::document
