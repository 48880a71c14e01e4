#pragma once
// A drop-down list whose box is narrower than the text it shows: the
// toolkit cuts the text at the box's edge, mid-word. Told once after the
// list is made, the list ends such a text with "…" instead, in its box and
// in the opened list, and asks for no more width than it was given.

class wxChoice;

namespace platform::draw {

void EndTextsWithEllipsis(wxChoice& list);
// Whether the list was told so (for the tests).
bool EndsTextsWithEllipsis(const wxChoice& list);

}  // namespace platform::draw
