// The RSRC sheet: the roles named in its role columns, one resource per data
// row with a rate, currency and calendar record of its own, and each
// resource's primary role.

#include <map>
#include <set>

#include "catalog/field_catalog.h"
#include "catalog/load_time_fields.h"
#include "import/xls/xls_reader.h"
#include "model/document.h"
#include "model/records.h"
#include "values/html_to_text.h"

namespace primavera::document {

namespace {

using model::ResourceRecord;

// A negative column stands for a header the sheet does not have, and its cells read as empty text,
// so callers need not test first. The check has to precede the cast, which would turn -1 into
// 4294967295.
std::string CellOf(const XlsSheet& sheet, uint32_t row, int32_t column) {
  return column < 0 ? std::string() : sheet.GetCellText(row, static_cast<uint32_t>(column));
}

// The flag rule of this sheet: anything but "N" is yes.
s_bool ResourceFlag(std::string_view text) { return s_bool(text != "N"); }

// An empty cell gives a default s_unit instead of a number read from nothing. The callers pass
// kind 2 for the two quantity columns and 4 for the price columns.
s_unit PerTime(std::string_view text, int32_t kind) {
  return text.empty() ? s_unit() : s_unit(ReadLeadingNumber(text), kind);
}

// Clearing is_null after construction keeps an empty cell as a present but empty value. Currency,
// calendar and the two role lists use this; the other text columns keep whatever null state
// s_string gives them.
s_string KeptText(std::string_view text) {
  s_string value(WidenXlsText(text));
  value.is_null = false;
  return value;
}

// An unfinished tag at the end of a note is dropped before the note becomes
// plain text.
std::wstring NoteText(std::wstring note) {
  // Only a '<' after the last '>' counts as unfinished: in "<p>ok</p><b" the last '>' is at 8 and
  // the last '<' at 9, so the note is cut to its first 9 characters. A note with no '>' at all,
  // such as "a < b", passes through uncut.
  const size_t close = note.rfind(L'>');
  const size_t open = note.rfind(L'<');
  if (close != std::wstring::npos && open != std::wstring::npos && open > close) note.resize(close + 1);
  return ConvertHtmlToText(note, true);
}

// Tells ReadXlsResources how to treat a cell. role_id has a kind of its own so that the header is
// still recorded while the cell loop passes it by; ReadXlsRoles and LinkXlsResourcePrimaryRoles
// read those cells themselves.
enum class ResourceColumn {
  kSkip,
  kFlag,
  kType,
  kText,
  kNotes,
  kOtFactor,
  kDefQty,
  kRoleId,
  kMaxQty,
  kPrice,
  kUserField,
  kCurrency,
  kCalendar,
  kRoleCodeList,
  kRoleList,
  kShift,
};

// Only the pointer that belongs to kind is set and the rest stay null, so kind must be checked
// before a value is stored through one of them.
struct ResolvedColumn {
  ResourceColumn kind = ResourceColumn::kSkip;
  s_bool ResourceRecord::*flag = nullptr;
  s_string ResourceRecord::*text = nullptr;
  s_unit model::ResourceRateRecord::*price = nullptr;
  model::UDFTypeRecord* udf_type = nullptr;
};

// The UDF type of a resource user-field column, made with its field on first
// use. A TASK type of the same number is a different field.
model::UDFTypeRecord* ResourceUDFType(XlsLoad& load, const std::string& header, const std::string& title) {
  const std::wstring wide = WidenXlsText(header);
  // A header that is no user field gives null, which leaves the column at kSkip in
  // ResolveResourceColumn.
  const auto number = SpreadsheetUserFieldNumber(wide);
  if (!number) return nullptr;
  // The search comes before the creation so that a type already in the document is reused. A new
  // type is made only once the catalogue has accepted its field.
  if (model::UDFTypeRecord* type = FindXlsUDFType(load.document, L"RSRC", *number)) return type;
  if (!AddSpreadsheetUserField(load.catalog, CatalogTable::kResource, wide, WidenXlsText(title))) return nullptr;
  return CreateXlsUDFType(load.document, L"RSRC", *number);
}

// Headers must match a table entry exactly, including case. The user-field test stands last
// because it can add a field to the catalogue and a type to the document, which must not happen
// for a header that one of the tables claims.
ResolvedColumn ResolveResourceColumn(XlsLoad& load, const std::string& header, const std::string& title) {
  using K = ResourceColumn;
  ResolvedColumn column;
  struct Flag {
    std::string_view name;
    s_bool ResourceRecord::*member;
  };
  static constexpr Flag kFlags[] = {
      {"active_flag", &ResourceRecord::active_flag},
      {"auto_compute_act_flag", &ResourceRecord::auto_compute_act_flag},
      {"ot_flag", &ResourceRecord::ot_flag},
      {"def_cost_qty_link_flag", &ResourceRecord::def_cost_qty_link_flag},
      {"primary_flag", &ResourceRecord::primary_flag},
      {"assigned_flag", &ResourceRecord::assigned_flag},
  };
  struct Text {
    std::string_view name;
    s_string ResourceRecord::*member;
  };
  // Header and member share a name except for user_id, whose text goes into user_name.
  static constexpr Text kTexts[] = {
      {"rsrc_short_name", &ResourceRecord::rsrc_short_name}, {"rsrc_name", &ResourceRecord::rsrc_name},
      {"user_id", &ResourceRecord::user_name},               {"office_phone", &ResourceRecord::office_phone},
      {"other_phone", &ResourceRecord::other_phone},         {"rsrc_title_name", &ResourceRecord::rsrc_title_name},
      {"email_addr", &ResourceRecord::email_addr},
  };
  struct Price {
    std::string_view name;
    s_unit model::ResourceRateRecord::*member;
  };
  static constexpr Price kPrices[] = {
      {"cost_per_qty", &model::ResourceRateRecord::cost_per_qty},
      {"cost_per_qty2", &model::ResourceRateRecord::cost_per_qty2},
      {"cost_per_qty3", &model::ResourceRateRecord::cost_per_qty3},
      {"cost_per_qty4", &model::ResourceRateRecord::cost_per_qty4},
      {"cost_per_qty5", &model::ResourceRateRecord::cost_per_qty5},
  };
  for (const Flag& flag : kFlags)
    if (flag.name == header) {
      column.kind = K::kFlag;
      column.flag = flag.member;
      return column;
    }
  for (const Text& text : kTexts)
    if (text.name == header) {
      column.kind = K::kText;
      column.text = text.member;
      return column;
    }
  for (const Price& price : kPrices)
    if (price.name == header) {
      column.kind = K::kPrice;
      column.price = price.member;
      return column;
    }
  static const std::map<std::string_view, K> kOthers = {
      {"rsrc_type", K::kType},        {"rsrc_notes", K::kNotes},       {"ot_factor", K::kOtFactor},
      {"def_qty_per_hr", K::kDefQty}, {"role_id", K::kRoleId},         {"max_qty_per_hr", K::kMaxQty},
      {"curr_id", K::kCurrency},      {"clndr_id", K::kCalendar},      {"role_code_list", K::kRoleCodeList},
      {"role_list", K::kRoleList},    {"shift_id", K::kShift},
  };
  if (const auto it = kOthers.find(header); it != kOthers.end()) {
    column.kind = it->second;
    return column;
  }
  // The assignment inside the condition is intended: a null result keeps kSkip, so a kUserField
  // column has a usable type whenever the row loop meets it.
  if ((column.udf_type = ResourceUDFType(load, header, title))) column.kind = K::kUserField;
  return column;
}

}  // namespace

// The source of the roles is chosen once for the whole sheet: role_code_list first, then
// role_list, then role_id. With a code column present, a row whose code cell is empty does not
// fall back to its role_id. The result is false when no such column exists or no role came out of
// them.
bool ReadXlsRoles(XlsLoad& load, const XlsSheet& sheet) {
  const int32_t id_column = XlsColumnIndex(sheet, "role_id");
  const int32_t code_column = XlsColumnIndex(sheet, "role_code_list");
  const int32_t name_column = XlsColumnIndex(sheet, "role_list");
  if (id_column < 0 && code_column < 0 && name_column < 0) return false;
  // Role short name (or name, without codes) to its name; walked in byte order.
  std::map<std::string, std::string> roles;
  for (const uint32_t r : sheet.DataRows()) {
    if (code_column >= 0) {
      const std::vector<std::string> codes = SplitText(CellOf(sheet, r, code_column), ",");
      const std::vector<std::string> names =
          name_column >= 0 ? SplitText(CellOf(sheet, r, name_column), ",") : std::vector<std::string>();
      // A code without a name in the list becomes a role without a name.
      for (size_t j = 0; j < codes.size(); ++j) roles.try_emplace(codes[j], j < names.size() ? names[j] : "");
    } else if (name_column >= 0) {
      for (const std::string& name : SplitText(CellOf(sheet, r, name_column), ",")) roles.try_emplace(name, "");
    } else if (std::string id = CellOf(sheet, r, id_column); !id.empty()) {
      roles.try_emplace(std::move(id), "");
    }
  }
  uint32_t made = 0;
  // Ids are handed out after all rows are read, in key order and not in row order: with the keys
  // PM and ENG, ENG gets 1 and PM gets 2.
  for (const auto& [key, name] : roles) {
    model::RoleRecord* role = load.document.CreateRole();
    role->role_id = s_unsigned_long(++made);
    if (code_column >= 0) {
      role->role_short_name = s_string(WidenXlsText(key));
      if (name_column >= 0) role->role_name = s_string(WidenXlsText(name));
    } else if (name_column >= 0) {
      // With names alone the key goes to role_name and the short name is left as created.
      // LinkXlsResourcePrimaryRoles searches by short name only.
      role->role_name = s_string(WidenXlsText(key));
    } else {
      role->role_short_name = s_string(WidenXlsText(key));
    }
  }
  return made > 0;
}

// Columns are resolved once, then applied to every data row. A missing project is a failure, while
// a sheet without data rows succeeds before any column is resolved, so it adds no user fields
// either.
bool ReadXlsResources(XlsLoad& load, const XlsSheet& sheet) {
  if (!load.project) return false;
  if (sheet.DataRows().empty()) return true;
  Document& document = load.document;
  using K = ResourceColumn;
  std::vector<ResolvedColumn> columns;
  std::vector<std::string> headers;
  for (uint32_t c = 0; c < sheet.column_count; ++c) {
    headers.push_back(sheet.GetCellText(0, c));
    columns.push_back(ResolveResourceColumn(load, headers.back(), sheet.GetCellText(1, c)));
    const K kind = columns.back().kind;
    // A shift column is left out here because its name is recorded only when some row really holds
    // a shift, in the kShift case below.
    if (kind == K::kSkip || kind == K::kUserField || kind == K::kShift) continue;
    load.Record(XlsTable::kResource, headers.back());
    // These three columns are recorded a second time for assignments, under their rsrc__ names.
    if (headers.back() == "active_flag") load.Record(XlsTable::kAssignment, "rsrc__active_flag");
    if (headers.back() == "rsrc_name") load.Record(XlsTable::kAssignment, "rsrc__rsrc_name");
    if (headers.back() == "clndr_id") load.Record(XlsTable::kAssignment, "rsrc__clndr_id");
  }
  XlsCellScratch scratch;
  for (const uint32_t r : sheet.DataRows()) {
    // Row 0 holds the headers and row 1 the titles, so row 2 gets id 1. The same number serves the
    // resource, its rate, currency and calendar, and the fk_id of its user-field values.
    const s_unsigned_long k(r - 1);
    ResourceRecord* resource = document.CreateResource();
    model::ResourceRateRecord* rate = document.CreateResourceRate();
    model::CurrencyRecord* currency = document.CreateCurrency();
    model::CalendarRecord* calendar = document.CreateCalendar();
    resource->rsrc_id = k;
    rate->rsrc_rate_id = k;
    rate->rsrc_id = k;
    currency->curr_id = k;
    calendar->clndr_id = k;
    resource->AddRate(rate);
    // Each row gets its own currency and calendar even if the sheet has no such column, and rows
    // naming the same calendar do not share a record.
    resource->currency = currency;
    resource->calendar = calendar;
    for (uint32_t c = 0; c < sheet.column_count; ++c) {
      const ResolvedColumn& column = columns[c];
      if (column.kind == K::kSkip || column.kind == K::kRoleId) continue;
      const std::string_view text = sheet.CellText(r, c, scratch);
      switch (column.kind) {
        case K::kFlag:
          // An empty cell counts as yes under this rule, and so does a lower-case "n".
          resource->*column.flag = ResourceFlag(text);
          break;
        case K::kType:
          resource->rsrc_type = s_resource_type(WidenXlsText(text));
          resource->rsrc_type.is_null = false;
          break;
        case K::kText:
          resource->*column.text = s_string(WidenXlsText(text));
          break;
        case K::kNotes:
          resource->rsrc_notes = s_string(NoteText(WidenXlsText(text)));
          break;
        case K::kOtFactor:
          // A missing factor is kept apart from a factor of 0 by storing the null number.
          resource->ot_factor = text.empty() ? model::NullNumber() : s_double(ReadLeadingNumber(text));
          break;
        case K::kDefQty:
          resource->def_qty_per_hr = PerTime(text, 2);
          break;
        case K::kMaxQty:
          rate->max_qty_per_hr = PerTime(text, 2);
          break;
        case K::kPrice:
          rate->*column.price = PerTime(text, 4);
          break;
        case K::kUserField: {
          // A value record is made for every row, empty cells included, and is tied to the
          // resource through fk_id.
          model::UDFValueRecord* value = document.CreateUDFValue();
          value->udf_type_id = column.udf_type->udf_type_id;
          value->fk_id = k;
          value->proj_id = s_unsigned_long(1);
          value->udf_text = s_string(WidenXlsText(text));
          value->SetType(column.udf_type);
          break;
        }
        case K::kCurrency:
          currency->curr_type = KeptText(text);
          break;
        case K::kCalendar:
          calendar->clndr_name = KeptText(text);
          break;
        case K::kRoleCodeList:
          resource->role_code_list = KeptText(text);
          break;
        case K::kRoleList:
          resource->role_list = KeptText(text);
          break;
        case K::kShift:
          // An empty cell makes no shift record and leaves resource->shift untouched.
          if (!text.empty()) {
            model::ShiftRecord* shift = document.CreateShift();
            shift->shift_name = s_string(WidenXlsText(text));
            resource->shift = shift;
            load.Record(XlsTable::kResource, "shift_id");
          }
          break;
        case K::kSkip:
        // Both kinds are filtered out before the switch; they are listed so that it names every
        // kind.
        case K::kRoleId:
          break;
      }
    }
  }
  return true;
}

// Needs the roles and resources already in the document, since it only connects existing records
// by their short names. The result tells whether some row had both a resource name and a role, not
// whether a link was made.
bool LinkXlsResourcePrimaryRoles(XlsLoad& load, const XlsSheet& sheet) {
  const int32_t name_column = XlsColumnIndex(sheet, "rsrc_short_name");
  const int32_t role_column = XlsColumnIndex(sheet, "role_id");
  Document& document = load.document;
  if (name_column < 0 || role_column < 0 || document.rsrc_list.empty() || document.roles_list.empty()) return false;
  std::map<std::string, std::string> role_of;
  for (const uint32_t r : sheet.DataRows()) {
    std::string name = CellOf(sheet, r, name_column);
    std::string role = CellOf(sheet, r, role_column);
    // For a repeated resource name the first row with both cells filled decides the role.
    if (!name.empty() && !role.empty()) role_of.try_emplace(std::move(name), std::move(role));
  }
  std::unordered_map<std::wstring, ResourceRecord*> resources;
  for (const auto& resource : document.rsrc_list)
    resources.try_emplace(std::wstring(resource->rsrc_short_name.text), resource.get());
  std::unordered_map<std::wstring, model::RoleRecord*> roles;
  // A role without a short name could never match a role_id text, so it is kept out of the lookup.
  for (const auto& role : document.roles_list)
    if (!role->role_short_name.is_null) roles.try_emplace(std::wstring(role->role_short_name.text), role.get());
  for (const auto& [name, role_text] : role_of) {
    // The sheet text is widened with the same function used when the short names were stored, so
    // both sides of the comparison have the same form. A name found on only one side is passed
    // over.
    const auto resource = resources.find(WidenXlsText(name));
    const auto role = roles.find(WidenXlsText(role_text));
    if (resource != resources.end() && role != roles.end()) resource->second->primary_role = role->second;
  }
  return !role_of.empty();
}

}  // namespace primavera::document
