#pragma once
// Reading an XER file into a baseline slot of the open document.

#include <memory>
#include <string>

#include "model/baseline_slots.h"

namespace primavera::document {

// A holder for the baseline file at `path`: the loaded document (made
// without an owner) and the path when the file is an XER export and loads;
// neither otherwise.
std::unique_ptr<BaselineDocument> LoadBaselineDocument(const std::wstring& path);

// Fills a slot of `current` from the XER file at `path`. Opening the path
// the slot already holds (exact comparison) changes nothing; otherwise the
// file is read and given to BaselineSlots::Assign, which clears the slot's
// values and copies the new ones. False when the file did not load: the
// slot then keeps what it held, values included.
bool AssignXerBaselineFile(BaselineSlots& slots, Document& current, int slot, const std::wstring& path);

}  // namespace primavera::document
