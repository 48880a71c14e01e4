#pragma once
// The ranges of field ids that name fields registered from a file's content
// rather than built in: user-defined fields, activity codes, project codes.

#include <cstdint>

#include "values/s_val.h"

namespace primavera::document {
class Document;
}

namespace primavera::model {

inline constexpr uint32_t kFirstUdfField = 1'000'001;
inline constexpr uint32_t kLastUdfField = 1'999'999;
inline constexpr uint32_t kFirstProjectCodeField = 3'000'001;
inline constexpr uint32_t kLastProjectCodeField = 3'999'999;

// For an id of a user-defined field: the shown value of `owner_id`'s value of
// it. For an id of a project code: the code value of project `proj_id` by the
// code display setting. The shared null value when there is none (or no
// document); nullptr when `id` is in neither range.
const s_val* FindUdfOrProjectCodeValue(const document::Document* document, uint32_t owner_id, uint32_t proj_id,
                                       uint32_t id);

}  // namespace primavera::model
