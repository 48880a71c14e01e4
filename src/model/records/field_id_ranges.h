#pragma once
// The ranges of field ids that name fields registered from a file's content
// rather than built in: user-defined fields, activity codes, project codes.

#include <cstdint>

#include "catalog/load_time_fields.h"
#include "values/s_val.h"

namespace primavera::document {
class Document;
}

namespace primavera::model {

// True when `id` lies in the block of ids above `base`, one of the field-id
// bases of the catalogue's load-time rules; the base itself is no field.
inline constexpr bool InFieldBlock(uint32_t id, int32_t base) {
  return id > static_cast<uint32_t>(base) && id <= static_cast<uint32_t>(base + kLargestTypeId);
}

// The type or period id an id of the block above `base` stands for.
inline constexpr uint32_t IdInBlock(uint32_t id, int32_t base) { return id - static_cast<uint32_t>(base); }

// For an id of a user-defined field: the shown value of `owner_id`'s value of
// it. For an id of a project code: the code value of project `proj_id` by the
// code display setting. The shared null value when there is none (or no
// document); nullptr when `id` is in neither range.
const s_val* FindUdfOrProjectCodeValue(const document::Document* document, uint32_t owner_id, uint32_t proj_id,
                                       uint32_t id);

}  // namespace primavera::model
