#include "platform/draw/text_layout.h"

#include <algorithm>

namespace platform::draw {

namespace {

constexpr std::wstring_view kEllipsis = L"...";

// Lines longer than this are measured a piece at a time (MeasureWithin).
constexpr size_t kFirstPiece = 256;

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t'; }

// The longest prefix of `line` that fits in `limit` pixels with the ellipsis
// after it; widths grow with the prefix, so a binary search finds it.
std::wstring Ellipsize(const std::wstring& line, int limit, const TextMetrics& metrics) {
  size_t lo = 0;
  size_t hi = line.size();
  while (lo < hi) {
    const size_t mid = lo + (hi - lo + 1) / 2;
    std::wstring candidate = line.substr(0, mid);
    candidate += kEllipsis;
    if (metrics.Width(candidate) <= limit) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  std::wstring result = line.substr(0, lo);
  result += kEllipsis;
  return result;
}

struct Measured {
  size_t length;  // of the piece measured: the line, or its start or end
  int width;
};

// The width of the line, or, when a piece of it at its start (or at its end
// when `fromEnd`) is already wider than `limit`, that piece and its width.
// Pieces of growing length are measured, so a line of any length costs about
// what the part that reaches past the limit costs; and the whole of a line
// millions of pixels wide is never measured, which a toolkit counting in
// 32 bits may give as 0 wide.
Measured MeasureWithin(std::wstring_view line, int limit, bool fromEnd, const TextMetrics& metrics) {
  for (size_t n = kFirstPiece; n < line.size(); n *= 2) {
    const int width = metrics.Width(fromEnd ? line.substr(line.size() - n) : line.substr(0, n));
    if (width > limit) return {n, width};
  }
  return {line.size(), metrics.Width(line)};
}

// Ideographs, kana and their punctuation: scripts written without blanks,
// where a line may break between any two characters.
bool IsWide(wchar_t c) {
  return (c >= 0x3000 && c <= 0x30ff) || (c >= 0x3400 && c <= 0x4dbf) || (c >= 0x4e00 && c <= 0x9fff) ||
         (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef);
}

// Marks that stay with the character before them, and those that stay with
// the one after.
constexpr std::wstring_view kEndsWithPrevious = L".,:;!?)]}%\u3001\u3002\u30fb\u30fc\u300d\u300f\u201d\u2026"
                                                L"\uff09\uff0c\uff0e\uff1a\uff1b\uff01\uff1f";
constexpr std::wstring_view kStartsWithNext = L"([{\u300c\u300e\u201c\uff08";
bool EndsWithPrevious(wchar_t c) { return kEndsWithPrevious.find(c) != std::wstring_view::npos; }
bool StartsWithNext(wchar_t c) { return kStartsWithNext.find(c) != std::wstring_view::npos; }

bool BreaksBetween(wchar_t before, wchar_t after) {
  return (IsWide(before) || IsWide(after)) && !EndsWithPrevious(after) && !StartsWithNext(before);
}

// Splits one paragraph into lines no wider than `limit` at spaces, and
// between the characters of ideographic text. A word wider than the limit
// stays whole on a line of its own.
void WrapParagraph(std::wstring_view paragraph, int limit, const TextMetrics& metrics,
                   std::vector<std::wstring>& out) {
  std::wstring line;
  const auto place = [&](std::wstring_view gap, std::wstring_view piece) {
    if (line.empty()) {
      line.assign(piece);
      return;
    }
    std::wstring candidate = line;
    candidate += gap;
    candidate += piece;
    if (metrics.Width(candidate) <= limit || piece.empty()) {
      line = std::move(candidate);
    } else {
      out.push_back(std::move(line));
      line.assign(piece);
    }
  };
  size_t i = 0;
  const size_t n = paragraph.size();
  while (i < n) {
    size_t spaceEnd = i;
    while (spaceEnd < n && IsSpace(paragraph[spaceEnd])) ++spaceEnd;
    size_t wordEnd = spaceEnd;
    while (wordEnd < n && !IsSpace(paragraph[wordEnd])) ++wordEnd;
    std::wstring_view gap = paragraph.substr(i, spaceEnd - i);
    size_t pieceStart = spaceEnd;
    for (size_t k = spaceEnd + 1; k < wordEnd; ++k) {
      if (!BreaksBetween(paragraph[k - 1], paragraph[k])) continue;
      place(gap, paragraph.substr(pieceStart, k - pieceStart));
      gap = {};
      pieceStart = k;
    }
    place(gap, paragraph.substr(pieceStart, wordEnd - pieceStart));
    i = wordEnd;
  }
  while (!line.empty() && IsSpace(line.back())) line.pop_back();
  out.push_back(std::move(line));
}

}  // namespace

std::wstring StripPrefixes(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&') {
      if (i + 1 < text.size() && text[i + 1] == L'&') {
        out += L'&';
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

TextLayout LayoutText(std::wstring_view text, unsigned flags, const DeviceRect& rect, const TextMetrics& metrics,
                      bool measureAll) {
  std::wstring shown = (flags & kTextNoPrefix) ? std::wstring(text) : StripPrefixes(text);
  const bool singleLine = (flags & kTextSingleLine) != 0;
  const bool ellipsis = (flags & (kTextEndEllipsis | kTextWordEllipsis)) != 0;
  const int limit = rect.Width();

  std::vector<std::wstring> lines;
  if (singleLine) {
    std::replace_if(shown.begin(), shown.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }, L' ');
    lines.push_back(std::move(shown));
  } else {
    size_t start = 0;
    while (start <= shown.size()) {
      size_t end = shown.find(L'\n', start);
      if (end == std::wstring::npos) end = shown.size();
      std::wstring_view paragraph(shown.data() + start, end - start);
      if (!paragraph.empty() && paragraph.back() == L'\r') paragraph.remove_suffix(1);
      if (flags & kTextWordBreak) {
        WrapParagraph(paragraph, limit, metrics, lines);
      } else {
        lines.emplace_back(paragraph);
      }
      start = end + 1;
    }
  }

  const int lineHeight = metrics.LineHeight();
  const bool needWidth = measureAll || ellipsis || (flags & (kTextCentre | kTextRight | kTextCalcRect));
  TextLayout layout;
  layout.clipped = (flags & kTextNoClip) == 0;
  // What lies past the rectangle of a clipped line is never seen, unless the
  // line is centred (its middle shows) or only measured.
  const bool cutToLimit = ellipsis || (layout.clipped && !(flags & (kTextCentre | kTextCalcRect)));
  layout.lines.reserve(lines.size());
  int top = rect.top;
  if (singleLine) {
    if (flags & kTextVCentre) {
      top = rect.top + (rect.Height() - lineHeight) / 2;
    } else if (flags & kTextBottom) {
      top = rect.bottom - lineHeight;
    }
  }
  int widest = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    LaidOutLine line;
    line.text = std::move(lines[i]);
    line.y = top + static_cast<int>(i) * lineHeight;
    const bool longCut = cutToLimit && line.text.size() > kFirstPiece;
    if (needWidth || longCut) {
      if (longCut) {
        // Right-aligned, a line cut without an ellipsis shows its end.
        const bool fromEnd = !ellipsis && (flags & kTextRight);
        const Measured m = MeasureWithin(line.text, limit, fromEnd, metrics);
        if (m.length < line.text.size())
          line.text = fromEnd ? line.text.substr(line.text.size() - m.length) : line.text.substr(0, m.length);
        line.width = m.width;
      } else {
        line.width = metrics.Width(line.text);
      }
      if (ellipsis && line.width > limit) {
        line.text = Ellipsize(line.text, limit, metrics);
        line.width = metrics.Width(line.text);
      }
      widest = std::max(widest, line.width);
    }
    line.x = rect.left;
    if (flags & kTextCentre) {
      line.x = rect.left + (limit - line.width) / 2;
    } else if (flags & kTextRight) {
      line.x = rect.right - line.width;
    }
    layout.lines.push_back(std::move(line));
  }
  layout.bounds = {rect.left, rect.top, rect.left + widest,
                   rect.top + static_cast<int>(layout.lines.size()) * lineHeight};
  return layout;
}

}  // namespace platform::draw
