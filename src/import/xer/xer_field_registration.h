#pragma once
// The fields an XER file brings, appended to the document's catalogue by the
// link step behind the built-in fields, and the links that go with them.
//
// Each runs once per load, after BuildIdMaps (which must have filled the
// code, user-field and period maps too), in this order: RegisterUDFFields,
// RegisterFinancialPeriodFields, the activity-code link, LinkProjectCodes,
// the resource-code link. Records are taken in list order, so the new
// catalogue entries stand in file order. Entries are only appended: a type
// listed twice gets two entries under one field id. A type or period whose id
// the catalogue refuses (see catalog/load_time_fields.h) gets no entry but is
// linked all the same.

#include "catalog/load_time_fields.h"
#include "model/document.h"

namespace primavera::document {

// One field per user-defined field type of a known table, then each value's
// type link and typed member. A P6 XML load names each type's field
// "user_field_" and its id first.
void RegisterUDFFields(Document& document, FieldSource source = FieldSource::kXer);

// Twelve fields per financial period (ten activity, two assignment fields),
// then the links of the activity and assignment actuals.
void RegisterFinancialPeriodFields(Document& document);

// Each project code type's column key and its three fields (project, WBS and
// activity tables); the code trees; the full-path short names; and the
// assignments to projects and values. A parent link that would close a cycle
// (a value its own parent, or an ancestor of its parent) is refused: the
// value then stands in no tree.
void LinkProjectCodes(Document& document, FieldSource source = FieldSource::kXer);

// Prefixes every value below `root` with its parent's completed short name
// and ".". Each value is extended at most once, so any shape of children
// lists ends.
void BuildProjectCodePaths(model::ProjectCodeRecord& root);

}  // namespace primavera::document
