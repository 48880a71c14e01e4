#pragma once
// The records of a written Workbook stream, for tests that count them.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/biff8.h"

namespace XlsBiff::testing {

struct StreamRecord {
  uint16_t code = 0;
  uint32_t offset = 0;  // of the record's header in the stream
  std::span<const uint8_t> data;
};

inline std::vector<StreamRecord> ListRecords(const std::vector<uint8_t>& stream) {
  std::vector<StreamRecord> out;
  size_t pos = 0;
  while (stream.size() - pos >= 4) {
    const uint16_t code = platform::biff8::ReadU16(&stream[pos]);
    const uint16_t size = platform::biff8::ReadU16(&stream[pos + 2]);
    if (stream.size() - pos - 4 < size) break;
    out.push_back({code, static_cast<uint32_t>(pos), std::span<const uint8_t>(&stream[pos + 4], size)});
    pos += 4 + size;
  }
  return out;
}

inline size_t CountRecords(const std::vector<StreamRecord>& records, uint16_t code) {
  size_t n = 0;
  for (const auto& r : records) n += r.code == code;
  return n;
}

}  // namespace XlsBiff::testing
