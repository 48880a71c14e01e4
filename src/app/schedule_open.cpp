#include "app/schedule_open.h"

#include <cwctype>
#include <new>
#include <mutex>

#include "app/resource_strings.h"
#include "import/p6xml/document_xml.h"
#include "import/p6xml/xml_parser.h"
#include "import/xer/document_xer.h"
#include "import/xer/xer_file.h"
#include "import/xls/document_xls.h"
#include "import/xls/xls_workbook.h"
#include "platform/utf8.h"
#include "plf/shipped_layouts.h"
#include "settings/document_context.h"
#include "settings/file_name_lists.h"
#include "settings/shipped_files.h"
#include "values/translator.h"

namespace primavera::app {
namespace {

std::wstring Widen(std::string_view text) { return platform::Utf8ToWide(text); }

// A P6 XML reader's reason in the interface language where the text tables
// give it; what follows it (the line it names) as the reader wrote it.
std::wstring P6XmlReason(std::string_view reason) {
  static constexpr struct {
    std::string_view english;
    int32_t id;
  } kTableReasons[] = {{document::kLongReferenceReason, kStrLongCharacterReference}};
  for (const auto& [english, id] : kTableReasons)
    if (reason.starts_with(english)) return ResourceString(id) + Widen(reason.substr(english.size()));
  return Widen(reason);
}

// Loads a document of one kind for `context`; the context takes it only when
// the load succeeds, else `reason` says why not.
template <typename Kind, typename Why>
bool LoadInto(DocumentContext& context, const std::wstring& path, std::wstring& reason, Why why) {
  auto doc = std::make_unique<Kind>(&context);
  if (!doc->LoadFromPath(path)) {
    reason = why(*doc);
    return false;
  }
  context.SetDocument(std::move(doc));
  return true;
}

// The workspace beside a freshly loaded document: filters, layouts, assigned
// baselines and reports from the data folder, in the order later steps rely
// on (user filters before shipped ones), then the layouts adapted to it.
// False when assigned baselines were there but could not all be read.
bool PrepareWorkspace(DocumentContext& context, ScheduleKind kind) {
  static std::once_flag shipped;
  std::call_once(shipped, [] { settings::CopyShippedDataFiles(); });
  context.LoadUserFilterFiles();
  context.LoadProgramFilterFiles();
  context.PrepareActivityFilterParameters();
  // Shipped and earlier-version P6 layouts become layout files first, so
  // the loads below find them.
  settings::PrepareLayoutFolders();
  plf::ImportShippedLayouts(context);
  context.LoadDefaultLayouts();
  context.LoadCustomLayouts();
  bool baselines_read = true;
  context.BuildAssignedBaselinesPath();
  if (kind != ScheduleKind::kXls) {
    context.keep_assigned_baselines = context.HasAssignedBaselinesFile();
    // A baseline that cannot be read again leaves its slot empty; the schedule still opens.
    if (context.keep_assigned_baselines) baselines_read = context.LoadAssignedBaselines();
    context.LoadDefaultReports();
    context.LoadCustomReports();
  }
  context.AdaptLayoutsToDocument();
  return baselines_read;
}

// Loads the file whose test passed into a new context for `load`.
void LoadKind(const std::wstring& path, ScheduleLoad& load);

}  // namespace

ScheduleKind ScheduleKindOfPath(const std::wstring& path) {
  std::wstring ending = path.size() > 4 ? path.substr(path.size() - 4) : path;
  if (path.size() > 4)
    for (wchar_t& c : ending) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  if (ending == L".xer") return ScheduleKind::kXer;
  if (ending == L".xls") return ScheduleKind::kXls;
  if (ending == L".xml") return ScheduleKind::kXml;
  return ScheduleKind::kNone;
}

ScheduleLoad LoadScheduleSession(const std::wstring& path) {
  ScheduleLoad load;
  load.kind = ScheduleKindOfPath(path);
  const std::string narrow = platform::WideToUtf8(path);

  // The file test of the kind, before anything is made.
  switch (load.kind) {
    case ScheduleKind::kNone:
      load.reason = ResourceString(kStrNotAScheduleType);
      return load;
    case ScheduleKind::kXer:
      if (const auto refusal = document::TestXerFile(narrow); refusal != document::XerRefusal::kNone) {
        load.reason = Widen(document::XerRefusalText(refusal));
        return load;
      }
      break;
    case ScheduleKind::kXls:
      if (!document::IsXlsFile(narrow)) {
        load.reason = Widen(document::DescribeXlsOpenResult(document::XlsOpenResult::kNotAWorkbook));
        return load;
      }
      break;
    case ScheduleKind::kXml: {
      std::string why;
      const auto test = document::TestP6XmlFile(path, why);
      if (test != document::P6XmlFileTest::kExport) {
        load.reason = test == document::P6XmlFileTest::kUnreadable ? P6XmlReason(why) : ResourceString(kStrNotP6Xml);
        return load;
      }
      break;
    }
  }

  // A load that cannot get memory is refused like a damaged file: what it
  // built goes with the context as the exception leaves, and the open
  // schedule, which the caller still holds, stays.
  try {
    LoadKind(path, load);
  } catch (const std::bad_alloc&) {
    load.context.reset();
    load.cut_short = false;
    load.reason = ResourceString(kStrOutOfMemory);
  }
  return load;
}

namespace {

void LoadKind(const std::wstring& path, ScheduleLoad& load) {
  auto context = std::make_unique<DocumentContext>();
  bool opened = false;
  switch (load.kind) {
    case ScheduleKind::kXer:
      opened = LoadInto<document::Document_xer>(*context, path, load.reason,
                                                [](auto& doc) { return Widen(doc.GetLoadResult().RefusalMessage()); });
      if (opened)
        load.cut_short = static_cast<const document::Document_xer*>(context->GetDocument())->GetLoadResult().cut_short;
      break;
    case ScheduleKind::kXls:
      // An encrypted workbook is refused here, by the reader's own finding.
      opened = LoadInto<document::Document_xls>(*context, path, load.reason,
                                                [](auto& doc) { return Widen(doc.GetLoadError()); });
      break;
    case ScheduleKind::kXml:
      opened = LoadInto<document::Document_xml>(*context, path, load.reason,
                                                [](auto& doc) { return P6XmlReason(doc.load_error()); });
      break;
    case ScheduleKind::kNone:
      break;
  }
  if (opened) {
    load.baselines_failed = !PrepareWorkspace(*context, load.kind);
    load.context = std::move(context);
  }
}

}  // namespace

std::wstring OpenFailureMessage(const std::wstring& path, const std::wstring& reason) {
  std::wstring text = FormatText(ResourceString(kStrCannotOpen), path);
  if (!reason.empty()) text += L"\n\n" + reason;
  return text;
}

std::wstring CutShortQuestion(const std::wstring& path) { return FormatText(ResourceString(kStrMayBeCutShort), path); }

}  // namespace primavera::app
