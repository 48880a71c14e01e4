#pragma once
// The English texts by id whatever the language chosen at start-up, for
// names kept in files in English (a layout's detail tab).

#include <cstdint>
#include <string>

namespace primavera {

// The English text of `id`; empty for an unknown id.
std::wstring EnglishText(int32_t id);

}  // namespace primavera
