#pragma once
// New random identifiers (version-4 UUIDs from libuuid), laid out like the
// classic GUID structure so they print in the familiar field order.

#include <array>
#include <cstdint>

namespace platform {

struct Guid {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  std::array<uint8_t, 8> data4{};
};

// Fills `out` with a new random GUID. Returns false (and leaves `out` all
// zero) when the random source gave no usable identifier.
bool CreateGuid(Guid& out);

}  // namespace platform
