#include "model/records/notebook_records.h"

#include <algorithm>

#include <string>

namespace primavera::model {

namespace {

constexpr wchar_t kDel = 0x7F;

// One entry of a feedback text, cut into its parts. P6 writes
// "sender @ date: message", or "name @ date: [sender]: message" when the
// feedback was given for someone else. Parts whose markers are missing or
// out of order stay empty, and an entry without its markers is all message.
struct EntryParts {
  std::wstring_view sender;
  std::wstring_view date_text;
  std::wstring_view message;
};

EntryParts SplitEntry(std::wstring_view entry) {
  constexpr auto npos = std::wstring_view::npos;
  const size_t at = entry.find(L'@');
  const size_t colon = entry.find(L": ");
  const size_t open = entry.find(L": [");
  const size_t close = entry.find(L"]:");

  EntryParts parts;
  const bool has_date = at != npos && colon != npos && at + 2 <= colon;
  if (has_date) parts.date_text = entry.substr(at + 2, colon - (at + 2));
  if (open != npos && close != npos && open + 3 <= close) {
    parts.sender = entry.substr(open + 3, close - (open + 3));
    parts.message = entry.substr(close + 2);
  } else if (at != npos && colon != npos && at < colon) {
    // The sender ends one character before the at sign (the space P6 puts there).
    parts.sender = entry.substr(0, at > 0 ? at - 1 : 0);
    parts.message = entry.substr(colon + 2);
  } else {
    parts.message = entry;
  }
  return parts;
}

}  // namespace

std::unique_ptr<ActivityFeedbackEntry> ActivityFeedbackEntry::Create(const ActivityFeedbackRecord& owner,
                                                                     std::wstring_view sender,
                                                                     std::wstring_view date_text,
                                                                     std::wstring_view message) {
  auto entry = std::make_unique<ActivityFeedbackEntry>(owner);
  entry->sender = s_string(std::wstring(sender));
  entry->date_text = s_string(std::wstring(date_text));
  // An entry without a date keeps the null date rather than a date of 0.
  if (!date_text.empty()) entry->date = s_date(date_text, s_date::kDisplayForm);
  entry->message = s_string(std::wstring(message));
  return entry;
}

void ActivityFeedbackRecord::ParseFeedbackText() { SplitEntries(kDel, 4); }

void ActivityFeedbackRecord::ParseFeedbackTextXML() { SplitEntries(L'\n', 2); }

void ActivityFeedbackRecord::SplitEntries(wchar_t mark, size_t separator_length) {
  entries.clear();
  std::wstring_view text = task_fdbk.text;
  const size_t first = text.find_first_not_of(mark);
  if (first == std::wstring_view::npos) return;  // empty, or nothing but marks
  text = text.substr(first, text.find_last_not_of(mark) - first + 1);

  const std::wstring separator(separator_length, mark);
  while (!text.empty()) {
    const size_t end = text.find(separator);
    const std::wstring_view entry = text.substr(0, end);
    // A longer run of marks leaves empty entries between separators; they
    // hold no feedback.
    if (!entry.empty()) {
      const EntryParts parts = SplitEntry(entry);
      entries.push_back(ActivityFeedbackEntry::Create(*this, parts.sender, parts.date_text, parts.message));
    }
    text = end == std::wstring_view::npos ? std::wstring_view() : text.substr(end + separator.size());
  }
}

s_string ActivityFeedbackRecord::GetPlainText() const {
  s_string plain = task_fdbk;
  std::wstring text = plain.text;
  std::replace(text.begin(), text.end(), kDel, L' ');
  plain.text = text;
  return plain;
}

}  // namespace primavera::model
