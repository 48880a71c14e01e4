// The reading frame: the streaming pass over the file and the dispatch of
// the top-level objects and of the children of a Project.

#include "import/p6xml/xml_parser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <iterator>
#include <new>

#include <libxml/parser.h>

#include "import/p6xml/cdata_as_text.h"
#include "import/p6xml/document_xml.h"
#include "import/p6xml/p6xml_elements.h"
#include "import/p6xml/xml_split.h"
#include "model/records.h"
#include "platform/utf8.h"
#include "platform/xml_decoding.h"
#include "platform/xml_guard.h"
#include "platform/xml_library.h"

namespace primavera::document {

namespace {

using p6xml::NameOf;

// What is wrong, in the user's words where libxml2's own would name its
// internals (a parser option, "indicate encoding") or say less than the
// fault: libxml2 calls "&#;" a reference to the character 0.
std::string UserWords(const xmlError& error, ReferenceFault fault) {
  const std::string_view text = error.message ? error.message : "malformed XML";
  if (error.code == XML_ERR_UNSUPPORTED_ENCODING) return "the file is in an encoding this program does not know";
  if (text.find("not proper UTF-8") != std::string_view::npos || error.code == XML_ERR_INVALID_ENCODING)
    return "the file is not valid UTF-8 text";
  if (text.find("Char 0x0 ") != std::string_view::npos) return "the file holds a NUL character";
  if (error.code == XML_ERR_INVALID_DEC_CHARREF || error.code == XML_ERR_INVALID_HEX_CHARREF)
    return "the file holds a character reference with an invalid number";
  if (error.code == XML_ERR_INVALID_CHAR && text.starts_with("xmlParseCharRef")) {
    if (text.find("out of bounds") != std::string_view::npos)
      return "the file holds a character reference with a number too large for a character";
    if (fault == ReferenceFault::kNoNumber) return "the file holds a character reference with no number";
    static_assert(kMaxReferenceDigits == 32, "the reason names the most digits");
    if (fault == ReferenceFault::kTooLong) return std::string(kLongReferenceReason);
  }
  if (error.code == XML_ERR_INVALID_CHAR) return "the file holds a character that XML does not allow";
  if (text.find("Excessive depth") != std::string_view::npos) return "the elements of the file nest deeper than 256 levels";
  if (text.find("huge text node") != std::string_view::npos)
    return "a text of the file is longer than 10,000,000 bytes, the most this program reads";
  std::string message(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

// What a reader reads: a source's bytes as UTF-8 (platform/xml_decoding.h),
// with CDATA written as text (cdata_as_text.h). libxml2's first error goes
// to `errors`, in the user's words; a byte the declared encoding does not
// define ends the reading after the bytes before it, with its own reason
// unless libxml2 has found an error in them. Freed by libxml2's close call,
// which closes the source first; libxml2 calls it also when it cannot make
// the reader. Nothing may be thrown through libxml2: memory that runs out in
// a call from it ends the reading with an error and is noted in `facts`,
// whose holder throws once libxml2 is done.
class ReaderInput {
 public:
  using ReadSource = int (*)(void* source, char* buffer, int length);
  using CloseSource = int (*)(void* source);

  static xmlTextReaderPtr Open(ReadSource read, CloseSource close, void* source, const char* url,
                               std::string& errors, XmlFileFacts* facts) {
    ReaderInput* input = nullptr;
    try {
      input = new ReaderInput(read, close, source, errors, facts);
    } catch (const std::bad_alloc&) {
      close(source);
      throw;
    }
    xmlTextReaderPtr reader = xmlReaderForIO(Read, Close, input, url, nullptr, kP6XmlReaderOptions);
    if (reader) xmlTextReaderSetStructuredErrorHandler(reader, KeepFirstError, input);
    return reader;
  }

 private:
  // As much as libxml2 asks for at a time, but for its first four bytes;
  // when it asks for as much or more, the source is read into its buffer.
  static constexpr int kSourceBytes = 4096;

  ReaderInput(ReadSource read, CloseSource close, void* source, std::string& errors, XmlFileFacts* facts)
      : read_(read), close_(close), source_(source), errors_(errors), facts_(facts) {}

  static int Read(void* self, char* buffer, int length) {
    auto* input = static_cast<ReaderInput*>(self);
    try {
      while (input->given_ == input->out_.size()) {
        if (input->failed_) return -1;
        if (!input->decoding_.refusal().empty()) {
          if (input->errors_.empty()) input->errors_ = input->decoding_.refusal();
          return -1;
        }
        if (input->ended_) return 0;
        input->out_.clear();
        input->given_ = 0;
        if (length >= kSourceBytes && input->decoding_.passes()) {
          if (const int passed = input->ReadPassing(buffer, length); passed != 0) return passed;
          continue;
        }
        input->TakeCarried();
        const int n = input->read_(input->source_, input->raw_, kSourceBytes);
        if (n < 0) {
          input->failed_ = true;
          return -1;
        }
        if (n == 0) {
          input->cdata_.Take(input->decoding_.Finish(input->decoded_), input->out_);
          input->cdata_.Finish(input->out_);
          input->ended_ = true;
        } else {
          const std::string_view raw(input->raw_, static_cast<size_t>(n));
          input->cdata_.Take(input->decoding_.Take(raw, input->decoded_), input->out_);
        }
      }
    } catch (const std::bad_alloc&) {
      input->RanOutOfMemory();
      return -1;
    }
    const size_t n = std::min(input->out_.size() - input->given_, static_cast<size_t>(length));
    std::memcpy(buffer, input->out_.data() + input->given_, n);
    input->given_ += n;
    return static_cast<int>(n);
  }

  // Reads the source straight into libxml2's buffer, behind the bytes the
  // last look gave back; what the pass lets through stays there as it
  // stands. Else the bytes go through the pass into out_. How many bytes
  // libxml2 has, or -1 when the source fails, or 0 when out_ is to serve.
  int ReadPassing(char* buffer, int length) {
    const size_t carried = carried_;
    std::memcpy(buffer, carry_, carried);
    carried_ = 0;
    const int n = read_(source_, buffer + carried, length - static_cast<int>(carried));
    if (n < 0) {
      failed_ = true;
      return -1;
    }
    const std::string_view bytes(buffer, carried + static_cast<size_t>(n));
    if (n == 0) {
      cdata_.Take(bytes, out_);
      cdata_.Finish(out_);
      ended_ = true;
      return 0;
    }
    const size_t passed = cdata_.Passing(bytes);
    if (passed == CdataAsText::kConvert || passed == 0) {
      cdata_.Take(bytes, out_);
      return 0;
    }
    carried_ = bytes.size() - passed;
    std::memcpy(carry_, bytes.data() + passed, carried_);
    return static_cast<int>(passed);
  }

  void TakeCarried() {
    if (carried_ == 0) return;
    cdata_.Take(std::string_view(carry_, carried_), out_);
    carried_ = 0;
  }

  static int Close(void* self) {
    auto* input = static_cast<ReaderInput*>(self);
    const int closed = input->close_(input->source_);
    delete input;
    return closed;
  }

  static void KeepFirstError(void* self, xmlErrorPtr error) {
    auto* input = static_cast<ReaderInput*>(self);
    if (!error || error->level < XML_ERR_ERROR || !input->errors_.empty()) return;
    try {
      std::string message = UserWords(*error, input->cdata_.first_fault());
      if (error->line > 0) message += " (line " + std::to_string(error->line) + ")";
      input->errors_ = std::move(message);
    } catch (const std::bad_alloc&) {
      input->RanOutOfMemory();
    }
  }

  void RanOutOfMemory() {
    failed_ = true;
    if (facts_) facts_->out_of_memory = true;
  }

  ReadSource read_;
  CloseSource close_;
  void* source_;
  std::string& errors_;
  XmlFileFacts* facts_;
  platform::XmlToUtf8 decoding_;
  std::string decoded_;
  CdataAsText cdata_;
  char raw_[kSourceBytes];
  // The bytes the pass's last look gave back, read again first.
  char carry_[CdataAsText::kMostGivenBack];
  size_t carried_ = 0;
  std::string out_;
  size_t given_ = 0;
  bool ended_ = false;
  bool failed_ = false;
};

enum class TopLevel {
  kNone,
  kUnitOfMeasure,
  kCostAccount,
  kCurrency,
  kUDFType,
  kExpenseCategory,
  kNotebookTopic,
  kOBS,
  kShift,
  kCalendar,
  kProjectCodeType,
  kProjectCode,
  kResourceCodeType,
  kResourceCode,
  kResourceCurve,
  kRole,
  kRoleRate,
  kRoleLimit,
  kResource,
  kResourceRate,
  kActivityCodeType,
  kActivityCode,
  kFinancialPeriod,
  kResourceRole,
  kActivity,
  kActivityStep,
  kWBS,
};

constexpr p6xml::NamedCode<TopLevel> kTopLevelNames[] = {
    {"UnitOfMeasure", TopLevel::kUnitOfMeasure},
    {"CostAccount", TopLevel::kCostAccount},
    {"Currency", TopLevel::kCurrency},
    {"UDFType", TopLevel::kUDFType},
    {"ExpenseCategory", TopLevel::kExpenseCategory},
    {"NotebookTopic", TopLevel::kNotebookTopic},
    {"OBS", TopLevel::kOBS},
    {"Shift", TopLevel::kShift},
    {"Calendar", TopLevel::kCalendar},
    {"ProjectCodeType", TopLevel::kProjectCodeType},
    {"ProjectCode", TopLevel::kProjectCode},
    {"ResourceCodeType", TopLevel::kResourceCodeType},
    {"ResourceCode", TopLevel::kResourceCode},
    {"ResourceCurve", TopLevel::kResourceCurve},
    {"Role", TopLevel::kRole},
    {"RoleRate", TopLevel::kRoleRate},
    {"RoleLimit", TopLevel::kRoleLimit},
    {"Resource", TopLevel::kResource},
    {"ResourceRate", TopLevel::kResourceRate},
    {"ActivityCodeType", TopLevel::kActivityCodeType},
    {"ActivityCode", TopLevel::kActivityCode},
    {"FinancialPeriod", TopLevel::kFinancialPeriod},
    {"ResourceRole", TopLevel::kResourceRole},
    {"Activity", TopLevel::kActivity},
    {"ActivityStep", TopLevel::kActivityStep},
    {"WBS", TopLevel::kWBS},
};
constexpr p6xml::CodeMap kTopLevelMap(kTopLevelNames);

std::string_view LocalName(xmlTextReaderPtr reader) {
  const xmlChar* name = xmlTextReaderConstLocalName(reader);
  return name ? std::string_view(reinterpret_cast<const char*>(name)) : std::string_view();
}

std::string Failure(int answer, const std::string& errors, const char* otherwise) {
  if (answer < 0 && !errors.empty()) return errors;
  return otherwise;
}

}  // namespace

namespace {

// The file libxml2 reads through, its bytes looked at by the attribute
// guard before the parser sees them. Freed by libxml2's close call.
struct GuardedFile {
  int fd = -1;
  platform::XmlAttributeGuard guard;
  XmlFileFacts* facts = nullptr;
};

// The buffer is filled, or the file read to its end, before the guard
// looks: a file shorter than the head the guard waits for is looked at whole
// (its end told) before libxml2 decodes a byte of it in the encoding it
// declares.
int ReadGuardedFile(void* context, char* buffer, int length) {
  auto* file = static_cast<GuardedFile*>(context);
  const auto wanted = static_cast<size_t>(length);
  size_t got = 0;
  bool ended = false;
  while (got < wanted && !ended) {
    const ssize_t n = ::read(file->fd, buffer + got, wanted - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    ended = n == 0;
    got += static_cast<size_t>(n);
  }
  if (!file->guard.Take(std::string_view(buffer, got)) || (ended && !file->guard.Take({}))) {
    if (file->facts) file->facts->refusal = file->guard.refusal();
    return -1;
  }
  return static_cast<int>(got);
}

int CloseGuardedFile(void* context) {
  auto* file = static_cast<GuardedFile*>(context);
  if (file->fd >= 0) ::close(file->fd);
  delete file;
  return 0;
}

// Bytes in memory as libxml2 reads them. Freed by libxml2's close call.
struct MemoryBytes {
  std::string_view bytes;
  size_t given = 0;
};

int ReadMemoryBytes(void* context, char* buffer, int length) {
  auto* memory = static_cast<MemoryBytes*>(context);
  const size_t n = std::min(memory->bytes.size() - memory->given, static_cast<size_t>(length));
  if (n > 0) std::memcpy(buffer, memory->bytes.data() + memory->given, n);
  memory->given += n;
  return static_cast<int>(n);
}

int CloseMemoryBytes(void* context) {
  delete static_cast<MemoryBytes*>(context);
  return 0;
}

}  // namespace

namespace {

// Frees a reader however its walk ends: a walk that runs out of memory
// leaves by std::bad_alloc.
class ReaderFreed {
 public:
  explicit ReaderFreed(xmlTextReaderPtr reader) : reader_(reader) {}
  ~ReaderFreed() { xmlFreeTextReader(reader_); }
  ReaderFreed(const ReaderFreed&) = delete;
  ReaderFreed& operator=(const ReaderFreed&) = delete;

 private:
  xmlTextReaderPtr reader_;
};

}  // namespace

xmlTextReaderPtr OpenXmlFileReader(const std::string& utf8_path, std::string& errors, XmlFileFacts* facts) {
  platform::InitXmlLibrary();
  // Without blocking, so a pipe with no writer does not hang the open.
  const int fd = ::open(utf8_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  if (facts) facts->empty = info.st_size == 0;
  auto* file = new GuardedFile{fd, {}, facts};
  // libxml2 calls the close function also when it cannot make the reader.
  return ReaderInput::Open(ReadGuardedFile, CloseGuardedFile, file, utf8_path.c_str(), errors, facts);
}

xmlTextReaderPtr OpenXmlBytesReader(std::string_view bytes, std::string& errors, XmlFileFacts* facts) {
  platform::InitXmlLibrary();
  if (bytes.size() > static_cast<size_t>(INT_MAX) || !platform::XmlMarkupRefusal(bytes).empty()) return nullptr;
  return ReaderInput::Open(ReadMemoryBytes, CloseMemoryBytes, new MemoryBytes{bytes}, nullptr, errors, facts);
}

bool xml_parser::load_file(const std::string& utf8_path, std::string& reason) {
  std::string errors;
  XmlFileFacts facts;
  xmlTextReaderPtr reader = OpenXmlFileReader(utf8_path, errors, &facts);
  if (facts.empty) {
    if (reader) xmlFreeTextReader(reader);
    reason = kEmptyFileReason;
    return false;
  }
  const bool read = Run(reader, errors, "the file cannot be opened", reason);
  if (facts.out_of_memory) throw std::bad_alloc();
  if (facts.refusal.empty()) return read;
  reason = facts.refusal;
  return false;
}

bool xml_parser::load_memory(std::string_view bytes, std::string& reason) {
  if (bytes.empty()) {
    reason = kEmptyFileReason;
    return false;
  }
  if (std::string refusal = platform::XmlMarkupRefusal(bytes); !refusal.empty()) {
    reason = std::move(refusal);
    return false;
  }
  std::string errors;
  XmlFileFacts facts;
  const bool read = Run(OpenXmlBytesReader(bytes, errors, &facts), errors, "the text cannot be read", reason);
  if (facts.out_of_memory) throw std::bad_alloc();
  return read;
}

bool xml_parser::load_frame(std::string_view frame, std::vector<XmlPieceStop>& stops) {
  std::string errors;
  XmlFileFacts facts;
  xmlTextReaderPtr reader = OpenXmlBytesReader(frame, errors, &facts);
  if (!reader) return false;
  const ReaderFreed freed(reader);
  stops_ = &stops;
  std::string reason;
  const bool read = Walk(reader, errors, reason) && errors.empty();
  stops_ = nullptr;
  if (facts.out_of_memory) throw std::bad_alloc();
  return read;
}

namespace {

// A piece as libxml2 reads it: inside copies of the start tags that enclose
// it in the file, closed after it.
struct PieceInput {
  std::string_view parts[5];
  size_t part = 0;
  size_t offset = 0;
};

int ReadPieceInput(void* context, char* buffer, int length) {
  auto* input = static_cast<PieceInput*>(context);
  size_t given = 0;
  while (given < static_cast<size_t>(length) && input->part < std::size(input->parts)) {
    const std::string_view part = input->parts[input->part];
    const size_t n = std::min(part.size() - input->offset, static_cast<size_t>(length) - given);
    if (n > 0) std::memcpy(buffer + given, part.data() + input->offset, n);
    given += n;
    input->offset += n;
    if (input->offset == part.size()) {
      ++input->part;
      input->offset = 0;
    }
  }
  return static_cast<int>(given);
}

int ClosePieceInput(void*) { return 0; }

}  // namespace

bool xml_parser::load_piece(std::string_view bytes, const XmlSplit& split, size_t k, model::Project* project) {
  platform::InitXmlLibrary();
  const XmlPiece& piece = split.pieces[k];
  const bool inside = piece.project != XmlPiece::kUnderRoot;
  if (inside != (project != nullptr)) return false;
  const std::string root_end = "</" + split.root_name + ">";
  PieceInput input;
  input.parts[0] = split.root_start_tag;
  if (inside) input.parts[1] = split.project_start_tags[piece.project];
  input.parts[2] = bytes.substr(piece.begin, piece.end - piece.begin);
  if (inside) input.parts[3] = "</Project>";
  input.parts[4] = root_end;
  std::string errors;
  XmlFileFacts facts;
  xmlTextReaderPtr reader = ReaderInput::Open(ReadPieceInput, ClosePieceInput, &input, nullptr, errors, &facts);
  if (!reader) return false;
  const ReaderFreed freed(reader);
  // The root, then (inside a Project) the Project, each a start tag.
  const auto next_start = [&](int depth) {
    return xmlTextReaderRead(reader) == 1 && xmlTextReaderNodeType(reader) == XML_READER_TYPE_ELEMENT &&
           xmlTextReaderDepth(reader) == depth && !xmlTextReaderIsEmptyElement(reader);
  };
  int answer = -1;
  if (next_start(0)) {
    if (!inside)
      answer = ReadRootChildren(reader);
    else if (next_start(1))
      answer = ReadProject(reader, *project);
  }
  if (answer == 1)
    while ((answer = xmlTextReaderRead(reader)) == 1) {
    }
  if (facts.out_of_memory) throw std::bad_alloc();
  return answer == 0 && errors.empty();
}

bool xml_parser::Run(xmlTextReaderPtr reader, const std::string& errors, const char* unopened, std::string& reason) {
  if (!reader) {
    reason = unopened;
    return false;
  }
  const ReaderFreed freed(reader);
  return Walk(reader, errors, reason);
}

bool xml_parser::Walk(xmlTextReaderPtr reader, const std::string& errors, std::string& reason) {
  int answer = xmlTextReaderRead(reader);
  while (answer == 1 && xmlTextReaderNodeType(reader) != XML_READER_TYPE_ELEMENT) answer = xmlTextReaderRead(reader);
  if (answer != 1) {
    reason = Failure(answer, errors, "the file holds no XML element");
    return false;
  }
  if (LocalName(reader) != "APIBusinessObjects") {
    reason = "not a P6 XML export: the root element is \"" + std::string(LocalName(reader)) + "\"";
    return false;
  }
  if (!xmlTextReaderIsEmptyElement(reader)) {
    answer = ReadRootChildren(reader);
    if (answer != 1) {
      reason = Failure(answer, errors, "the file ends before the export does");
      return false;
    }
  }
  // What follows the root must be well-formed too.
  while ((answer = xmlTextReaderRead(reader)) == 1) {
  }
  if (answer < 0) {
    reason = Failure(answer, errors, "the file does not parse");
    return false;
  }
  return true;
}

int xml_parser::ReadRootChildren(xmlTextReaderPtr reader) {
  int answer = xmlTextReaderRead(reader);
  while (answer == 1) {
    const int type = xmlTextReaderNodeType(reader);
    const int depth = xmlTextReaderDepth(reader);
    if (type == XML_READER_TYPE_END_ELEMENT && depth == 0) break;
    if (type != XML_READER_TYPE_ELEMENT || depth != 1) {
      if (type == XML_READER_TYPE_PROCESSING_INSTRUCTION && depth == 1) NoteStop(nullptr);
      answer = xmlTextReaderRead(reader);
      continue;
    }
    const std::string_view name = LocalName(reader);
    if (name == "Project") {
      // A Project with attributes is a reference to a project, not the
      // project: skipped whole; a baseline reading takes none of them.
      const xmlNode* node = xmlTextReaderCurrentNode(reader);
      if (request_ || (node && node->properties)) {
        answer = xmlTextReaderNext(reader);
        continue;
      }
      model::Project* project = read_project_start();
      if (!xmlTextReaderIsEmptyElement(reader)) answer = ReadProject(reader, *project);
      read_project_end(*project);
      if (answer != 1) break;
      answer = xmlTextReaderRead(reader);
      continue;
    }
    if (name == "BaselineProject") {
      if (xmlTextReaderIsEmptyElement(reader) || (request_ && AllRequestsFound())) {
        answer = xmlTextReaderNext(reader);
        continue;
      }
      answer = request_ ? ReadRequestedBaseline(reader) : NoteBaselineProject(reader);
      if (answer != 1) break;
      answer = xmlTextReaderRead(reader);
      continue;
    }
    if (kTopLevelMap.Find(name) != TopLevel::kNone) {
      const xmlNode* element = xmlTextReaderExpand(reader);
      if (!element) {
        answer = -1;
        break;
      }
      ReadTopLevel(element);
      for (xml_parser* follower : followers_) follower->ReadTopLevel(element);
    }
    answer = xmlTextReaderNext(reader);
  }
  return answer;
}

template <typename Wants, typename Read>
int xml_parser::ReadChildren(xmlTextReaderPtr reader, int depth, Wants wants, Read read) {
  int answer = xmlTextReaderRead(reader);
  while (answer == 1) {
    const int type = xmlTextReaderNodeType(reader);
    const int at = xmlTextReaderDepth(reader);
    if (type == XML_READER_TYPE_END_ELEMENT && at == depth) return 1;
    if (type == XML_READER_TYPE_ELEMENT && at == depth + 1) {
      if (wants(LocalName(reader))) {
        const xmlNode* child = xmlTextReaderExpand(reader);
        if (!child) return -1;
        read(child);
      }
      answer = xmlTextReaderNext(reader);
      continue;
    }
    if (type == XML_READER_TYPE_PROCESSING_INSTRUCTION && at == depth + 1) NoteStop(project_);
    answer = xmlTextReaderRead(reader);
  }
  // The file ended inside the element.
  return answer == 0 ? -1 : answer;
}

int xml_parser::ReadProject(xmlTextReaderPtr reader, model::Project& project) {
  project_ = &project;
  const int answer = ReadChildren(
      reader, 1, [](std::string_view) { return true; },
      [&](const xmlNode* child) { read_project_child(project, child); });
  project_ = nullptr;
  return answer;
}

void xml_parser::NoteStop(model::Project* project) {
  if (stops_) stops_->push_back({document_.GetListSizes(), project});
}

int xml_parser::NoteBaselineProject(xmlTextReaderPtr reader) {
  std::string name, source;
  const int answer = ReadChildren(
      reader, 1, [](std::string_view n) { return n == "Id" || n == "OriginalProjectObjectId"; },
      [&](const xmlNode* child) {
        (NameOf(child) == "Id" ? name : source) = p6xml::GetElementText(child);
      });
  // Listed only under a source id written as a reading matches it.
  const uint32_t id = p6xml::ReadId(source);
  if (std::to_string(id) == source) document_.AddBaselineProjectName(id, platform::Utf8ToWide(name));
  return answer;
}

std::vector<xml_parser*> xml_parser::PassParsers() {
  std::vector<xml_parser*> parsers{this};
  parsers.insert(parsers.end(), followers_.begin(), followers_.end());
  return parsers;
}

bool xml_parser::AllRequestsFound() {
  for (const xml_parser* parser : PassParsers())
    if (parser->request_ && !parser->request_->found) return false;
  return true;
}

int xml_parser::ReadRequestedBaseline(xmlTextReaderPtr reader) {
  // Which baseline it is shows only once its Id and source are read, so each
  // parser still looking reads it, and keeps it only when it asked for it.
  struct Reading {
    xml_parser* parser;
    Document_xml::ListSizes before;
    model::Project* project;
  };
  std::vector<Reading> readings;
  for (xml_parser* parser : PassParsers())
    if (parser->request_ && !parser->request_->found)
      readings.push_back({parser, parser->document_.GetListSizes(), parser->read_project_start()});
  std::string name, source;
  const int answer = ReadChildren(
      reader, 1, [](std::string_view) { return true; },
      [&](const xmlNode* child) {
        const std::string_view n = NameOf(child);
        if (n == "Id") name = p6xml::GetElementText(child);
        if (n == "OriginalProjectObjectId") source = p6xml::GetElementText(child);
        for (const Reading& reading : readings) reading.parser->read_project_child(*reading.project, child);
      });
  for (const Reading& reading : readings) {
    reading.parser->read_project_end(*reading.project);
    BaselineRequest& request = *reading.parser->request_;
    // Exact texts: a source id written with a leading zero names no project.
    if (source == std::to_string(request.proj_id) && platform::Utf8ToWide(name) == request.name)
      request.found = true;
    else
      reading.parser->document_.TruncateLists(reading.before);
  }
  return answer;
}

void xml_parser::ReadTopLevel(const xmlNode* element) {
  switch (kTopLevelMap.Find(NameOf(element))) {
    case TopLevel::kUnitOfMeasure: read_unit_of_measure(element); break;
    case TopLevel::kCostAccount: read_cost_account(element); break;
    case TopLevel::kCurrency: read_currency(element); break;
    case TopLevel::kUDFType: read_udf_type(element); break;
    case TopLevel::kExpenseCategory: read_expense_category(element); break;
    case TopLevel::kNotebookTopic: read_notebook_topic(element); break;
    case TopLevel::kOBS: read_obs(element); break;
    case TopLevel::kShift: read_shift(element); break;
    case TopLevel::kProjectCodeType: read_project_code_type(element); break;
    case TopLevel::kProjectCode: read_project_code(element); break;
    case TopLevel::kResourceCodeType: read_resource_code_type(element); break;
    case TopLevel::kResourceCode: read_resource_code(element); break;
    case TopLevel::kResourceCurve: read_resource_curve(element); break;
    case TopLevel::kRole: read_role(element); break;
    case TopLevel::kRoleRate: read_role_rate(element); break;
    case TopLevel::kRoleLimit: read_role_limit(element); break;
    case TopLevel::kResource: read_resource(element); break;
    case TopLevel::kResourceRate: read_resource_rate(element); break;
    case TopLevel::kActivityCodeType: read_activity_code_type(element); break;
    case TopLevel::kActivityCode: read_activity_code(element); break;
    case TopLevel::kFinancialPeriod: read_financial_period(element); break;
    case TopLevel::kResourceRole: read_resource_role(element); break;
    case TopLevel::kCalendar: read_calendar(element, nullptr); break;
    case TopLevel::kActivity: read_activity(element, nullptr); break;
    case TopLevel::kActivityStep: read_activity_step(element); break;
    case TopLevel::kWBS: read_wbs(element, nullptr); break;
    case TopLevel::kNone: break;
  }
}

}  // namespace primavera::document
