#include "platform/guid.h"

#include <uuid/uuid.h>

namespace platform {

bool CreateGuid(Guid& out) {
  out = Guid{};
  uuid_t id;
  uuid_generate_random(id);
  // libuuid falls back silently when the kernel's random source fails; a
  // correct random id is never all zero and always carries version 4 and the
  // RFC 4122 variant.
  if (uuid_is_null(id) || (id[6] >> 4) != 4 || (id[8] & 0xC0) != 0x80) return false;
  out.data1 = uint32_t{id[0]} << 24 | uint32_t{id[1]} << 16 | uint32_t{id[2]} << 8 | id[3];
  out.data2 = static_cast<uint16_t>(id[4] << 8 | id[5]);
  out.data3 = static_cast<uint16_t>(id[6] << 8 | id[7]);
  for (int i = 0; i < 8; ++i) out.data4[i] = id[8 + i];
  return true;
}

}  // namespace platform
