#pragma once
// The assigned-baselines file of a schedule: which files (XER) fill the four
// baseline slots, or, for a P6 XML schedule, which baseline projects of the
// file fill each project's four slots, remembered from one run to the next.
//
//   <Baselines ver="4.0" type="xer">
//     <ProjectBaseline>/plans/Tower rev1.xer</ProjectBaseline>
//     <PrimaryBaseline/> ...
//   </Baselines>
//
//   <Baselines ver="4.0" type="xml">
//     <BaselinesByProject proj_id="368">
//       <ProjectBaseline>NEWPROJ-B1</ProjectBaseline>
//       <PrimaryBaseline/> ...
//     </BaselinesByProject> ...
//   </Baselines>
//
// A fresh parser serves each call; it keeps no state.

#include <string>

#include "model/document.h"

namespace primavera::settings {

class xml_assigned_baselines_parser {
 public:
  // The file parses as XML and its root is "Baselines".
  bool is_baselines_file(const std::wstring& path) const;
  bool is_baselines_file_utf8(const std::string& path) const;

  // Applies the file to the document's context: each named XER file is
  // opened into its slot, each named baseline project of a P6 XML schedule
  // assigned to its project's slot (projects the schedule no longer has are
  // skipped). False only when a named XER file does not load or a named
  // baseline project cannot be read again (its slot stays empty); a missing or malformed file, a wrong root or a type that does
  // not match the document applies nothing and answers true.
  bool read_baselines(const std::wstring& path, document::Document& document) const;

  // Writes the file for the document, replacing any file at the path
  // (temporary file and rename). False when it could not be written.
  bool write_baselines(const std::wstring& path, const document::Document& document, int* error = nullptr) const;
};

}  // namespace primavera::settings
