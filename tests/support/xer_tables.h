#pragma once
// Test support: the fixture of the XER reader tests that read tables only,
// with the English texts and display settings pinned for each test. No link
// step runs, so each test sees the cells as the readers stored them.

#include <gtest/gtest.h>

#include <string>

#include "import/xer/document_xer.h"
#include "import/xer/xer_parser.h"
#include "support/english_texts.h"
#include "values/display_settings.h"

namespace primavera::testing {

class XerTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { UseEnglishTexts(); }

  // The tables under a header, as one file.
  void Read(const std::string& tables) {
    document::xer_parser parser;
    parser.load_bytes(doc_, "ERMHDR\t8.2\t2024-01-05 10:00\tProject\tu\tUser\tdb\tPM\tUSD\n" + tables + "%E\n");
  }

  ScopedDisplaySettings settings_;
  document::Document_xer doc_{nullptr};
};

}  // namespace primavera::testing
