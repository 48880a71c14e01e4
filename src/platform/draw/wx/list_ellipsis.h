#pragma once
// Whether a drop-down list ends a text wider than its box with "…" (its
// text cells ellipsize at the end) instead of cutting it at the box's edge.
// The toolkit's lists without an entry do; a combo box's entry does not.

class wxChoice;

namespace platform::draw {

bool EndsTextsWithEllipsis(const wxChoice& list);

}  // namespace platform::draw
