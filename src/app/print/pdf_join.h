#pragma once
// Joins PDF files written by cairo's PDF surface into one, so several
// surfaces can write the pages of one printout at the same time. Only the
// layout cairo 1.16 writes is read: objects in order, one classic
// cross-reference table, a catalog and one page tree. Streams are copied
// byte for byte; object numbers are shifted past those of the parts before.

#include <filesystem>
#include <vector>

namespace primavera::app {

// Writes `out` with the pages of `parts` taken in turn: page 1 of every part
// in order, then page 2 of every part, and so on (a part may have one page
// less than those before it). The document information and catalog are
// those of the first part. False, with `out` possibly half written, when a
// part cannot be read or is not laid out as expected.
bool JoinPdfPagesInTurn(const std::vector<std::filesystem::path>& parts, const std::filesystem::path& out);

}  // namespace primavera::app
