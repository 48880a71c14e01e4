#pragma once
// A document loaded from a P6 XML export (root element "APIBusinessObjects").
//
// A load reads the file in one streaming pass, one business object at a
// time, into this document, which must be fresh (as constructed). When the
// file does not parse, stops in the middle or is no P6 XML export, the load
// answers false, `load_error` says why in a short sentence and every record
// read so far is dropped again: the document is left as empty as it was.
// OpenP6XmlDocument hands a document out only when the load succeeded.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/baseline_project_xml.h"
#include "model/baseline_slots.h"
#include "import/p6xml/xml_split.h"
#include "model/document.h"

namespace primavera::document {

struct XmlPieceStop;

class Document_xml : public Document {
 public:
  using Document::Document;

  bool LoadFromPath(const std::wstring& path) override;
  bool LoadFromNarrowPath(const std::string& path) override;
  // Reads an export held in memory (tests and the fuzz target); the title and
  // source path stay empty.
  bool LoadFromBytes(std::string_view bytes);
  // The link step; assignments and relationships that cannot be linked are
  // dropped first.
  void LinkRecords() override;
  // Every assignment to its resource, activity, calendar, curve and role,
  // with its price per unit; each resource and activity lists its
  // assignments in list order.
  void LinkAssignments();
  // Each assignment's price per unit from its rate source and rate type:
  // the resource's rate in effect at its start, its role's rate, or its own
  // cost over its units; nonlabor and material from its budget.
  void PriceAssignments();
  bool IsXML() const override { return true; }

  // The steps after the file is read: the project-level WBS elements, the id
  // maps, the link step and the derived values.
  void PostLoadXML();
  // One WBS element per project whose Project element names its own WBS
  // node (WBSObjectId), made from the node's values; it becomes the
  // project's root element.
  void CreateMissingProjectWBS();

  // How many pieces the load read side by side; 0 when it read the file in
  // one pass.
  size_t pieces_read() const { return pieces_read_; }
  // Why the last load failed; empty after a success.
  const std::string& load_error() const { return load_error_; }
  // The UTF-8 path of the loaded file.
  std::string GetSourcePath() const { return source_path_; }

  // The codes and values nested in a Project element, with their project:
  // they take its ids when it is complete. Emptied by the load.
  std::vector<std::pair<model::ProjectCodeAssignmentRecord*, model::Project*>> pending_project_codes;
  std::vector<std::pair<model::UDFValueRecord*, model::Project*>> pending_project_udfs;
  // The table of each value's owner ("Activity", "WBS", "Project",
  // "Resource", "Resource Assignment"): a value's type is the one of its id
  // and its owner's table. Emptied by the load.
  std::unordered_map<const model::UDFValueRecord*, std::wstring_view> udf_owner_tables;

  // ---- Baseline projects ----
  // The Ids of the file's BaselineProject elements taken from a project, in
  // file order (empty for a project the file does not hold).
  std::vector<std::wstring> GetBaselineProjectNames(uint32_t proj_id) const;
  void AddBaselineProjectName(uint32_t proj_id, std::wstring name);

  // The assigned baselines of each project of the file, made when the file
  // has been read; an id that has a record keeps it.
  void AddAssignedBaselines(uint32_t proj_id);
  AssignedBaselines* FindAssignedBaselines(uint32_t proj_id) const;
  // True when there are records and none has a slot name; false without any.
  bool HasNoAssignedBaselines() const;
  // Slot names; "" for a project without a record or a slot outside 0..3.
  std::wstring GetAssignedBaselineName(uint32_t proj_id, int slot) const;
  void SetAssignedBaselineName(uint32_t proj_id, const std::wstring& name, int slot);
  void ClearAssignedBaselineName(uint32_t proj_id, int slot);
  // The slot's loaded baseline project (null outside an assignment), and
  // its deletion; the slot's name stays.
  model::BaselineProjectXML* FindBaselineProject(uint32_t proj_id, int slot) const;
  void DeleteBaselineProject(uint32_t proj_id, int slot);

  // Reads the baseline project `name` of project `proj_id` from the P6 XML
  // file at `utf8_path` (this document's own file, or another export):
  // linked and derived, with the file's calendars, resources and codes.
  // Nothing of it enters this document. Null with a reason when the file
  // no longer reads, is no P6 XML export, holds no such baseline project,
  // or, for this document's own file, has changed since it was opened (size
  // or modification time), since it would no longer be the file whose
  // projects are shown.
  std::unique_ptr<model::BaselineProjectXML> LoadBaselineProjectFile(const std::string& utf8_path, uint32_t proj_id,
                                                                     const std::wstring& name,
                                                                     std::string& reason) const;
  // The same for several baseline projects in one pass over the file: a
  // result per entry of `wanted` (null with its reason in `reasons`).
  struct BaselineWanted {
    uint32_t proj_id = 0;
    std::wstring name;
  };
  std::vector<std::unique_ptr<model::BaselineProjectXML>> LoadBaselineProjectsFile(
      const std::string& utf8_path, const std::vector<BaselineWanted>& wanted, std::vector<std::string>& reasons) const;
  // Reads the baseline project from this document's own file into the slot
  // and makes its name the slot's name. Null with a reason, the slot as it
  // was, when the project has no record or the reading fails.
  model::BaselineProjectXML* LoadAssignedBaseline(uint32_t proj_id, const std::wstring& name, int slot,
                                                  std::string& reason);
  // A whole assignment: the baseline project is read, the slot's values of
  // the project are cleared, the baseline's copied (the project baseline
  // recomputes earned value) and the baseline project deleted again, its
  // name kept. False with a reason when it cannot be read: the slot's
  // values and name are then left as they were.
  bool AssignBaselineProject(uint32_t proj_id, const std::wstring& name, int slot, std::string& reason);
  // Several assignments with one reading of the file (the assigned-baselines
  // file of a schedule names one per slot and project): each as
  // AssignBaselineProject would, its reason in `reasons`; true when all were
  // assigned.
  struct BaselineAssignment {
    uint32_t proj_id = 0;
    std::wstring name;
    int slot = 0;
  };
  bool AssignBaselineProjects(const std::vector<BaselineAssignment>& assignments, std::vector<std::string>& reasons);
  // Clears the slot's values of the project and empties the slot.
  void ClearBaselineProject(uint32_t proj_id, int slot);

  // The number of records of every table, to drop what was read after.
  struct ListSizes {
#define PRIMAVERA_LIST_SIZE(list, Class, factory) size_t list = 0;
    PRIMAVERA_DOCUMENT_TABLES(PRIMAVERA_LIST_SIZE)
#undef PRIMAVERA_LIST_SIZE
  };
  ListSizes GetListSizes() const;
  void TruncateLists(const ListSizes& sizes);

  // Project names, each filed under the first project of that name.
  void RegisterProjectName(const std::wstring& name, const s_unsigned_long& proj_id);
  // The id filed for `name`, or id 0 when none is.
  s_unsigned_long FindProjectIdByName(const std::wstring& name) const;
  // Every filed name with its project, ascending by name.
  const std::map<std::wstring, s_unsigned_long>& GetProjectNameMap() const { return project_ids_by_name_; }

 private:
  // The look-ups of one assignment, writing only it; `rate` is its
  // resource's rate in effect now.
  void LinkAssignmentValues(model::AssignmentRecord& assignment, const model::ResourceRateRecord* rate);
  // Reads a file big enough to gain in pieces side by side (xml_split.h),
  // unless the threads are capped at one. False, with nothing read, when it
  // is to be read whole instead: too small, declined by the scan, or a
  // piece libxml2 refuses. `release` is told of bytes read.
  bool ReadInPieces(std::string_view bytes, XmlReleaseBytes release);
  bool ReadFileInPieces(const std::string& path);
  // The records of the pieces in their places among the frame's, as one
  // reading of the whole file would have made them; the pieces are emptied.
  void JoinPieces(std::vector<std::unique_ptr<Document_xml>>& pieces, const std::vector<XmlPieceStop>& stops);
  bool Complete(bool read, std::string reason);
  // Drops every record, as though the document had just been made.
  void DropRecords();

  std::string source_path_;
  // The file as it was opened, to tell when it has changed.
  uintmax_t source_size_ = 0;
  int64_t source_time_ = 0;
  std::map<uint32_t, std::vector<std::wstring>> baseline_names_;
  std::map<uint32_t, std::unique_ptr<AssignedBaselines>> assigned_baselines_;
  std::string load_error_;
  size_t pieces_read_ = 0;
  std::map<std::wstring, s_unsigned_long> project_ids_by_name_;
};

// Where a piece's records go among the frame's: the frame's list sizes at
// the piece's marker, and the Project the piece stands in (null under the
// root).
struct XmlPieceStop {
  Document_xml::ListSizes sizes;
  model::Project* project = nullptr;
};

// Later loads cut files into pieces of about `bytes` (0: the default of
// 4 MB). Set, it also cuts at one thread, so that tests read small files in
// pieces whatever the thread count.
void SetXmlPieceBytes(size_t bytes);

// The document of a P6 XML export, or nullptr with `reason` set when the file
// cannot be read as one.
std::unique_ptr<Document_xml> OpenP6XmlDocument(const std::wstring& path, DocumentContext* owner,
                                                std::string& reason);

// True when the file is a P6 XML export: XML whose root element is
// "APIBusinessObjects". Reads only up to the root's start tag: a file that
// is damaged further on passes, and its load then refuses it.
bool IsP6XmlFile(const std::wstring& path);
bool IsP6XmlFileUtf8(const std::string& path);

// The same test with the cause of a "no": another root (or none, or a file
// that cannot be opened), or XML that cannot be read up to its first
// element, with `reason` saying why (its encoding, a NUL, invalid UTF-8).
// Memory that runs out is thrown as std::bad_alloc, as by the loads.
enum class P6XmlFileTest { kExport, kOtherRoot, kUnreadable };
P6XmlFileTest TestP6XmlFile(const std::wstring& path, std::string& reason);
P6XmlFileTest TestP6XmlFileUtf8(const std::string& path, std::string& reason);

// The fields of the activity, WBS, project and assignment tables that a P6
// XML file never fills, marked unavailable in the document's catalogue.
void MarkFieldsUnavailableForXml(Document& document);

}  // namespace primavera::document
