/*
 * Turns a nested, parenthesised text into a tree of named nodes holding name and value pairs. The
 * parser strips the text and pairs its parentheses once; each node is only a range of that text
 * and asks closing() where its children end, so the parser must outlive the parsing. Calling
 * parse() on the root fills the tree that the look-ups then read.
 */
#include "import/xer/property_text.h"

#include <algorithm>

namespace primavera::document {

data_parser::data_parser(std::wstring text) : text_(std::move(text)) {
  // Done before the pairing, since the recorded positions index the stripped text that the nodes
  // read too.
  std::erase(text_, L'\x7F');
  std::vector<size_t> pending;
  for (size_t k = 0; k < text_.size(); ++k) {
    if (text_[k] == L'(') {
      pending.push_back(opens_.size());
      opens_.push_back(k);
      // Stays npos unless a match turns up; a ")" with nothing pending is ignored.
      closes_.push_back(std::wstring::npos);
    } else if (text_[k] == L')' && !pending.empty()) {
      closes_[pending.back()] = k;
      pending.pop_back();
    }
  }
}

size_t data_parser::closing(size_t open) const {
  // The openings were recorded left to right, so they are sorted as the binary search needs.
  const auto it = std::lower_bound(opens_.begin(), opens_.end(), open);
  if (it == opens_.end() || *it != open) return std::wstring::npos;
  return closes_[static_cast<size_t>(it - opens_.begin())];
}

data_node::data_node(const data_parser& parser) : parser_(&parser), start_(0), length_(parser.text().size()) {}

data_node::data_node(const data_parser& parser, size_t start, size_t length, int depth)
    : parser_(&parser), start_(start), length_(length), depth_(depth) {}

void data_node::parse() {
  // Breadth of the work list instead of recursion: nesting comes from the file.
  std::vector<data_node*> pending{this};
  while (!pending.empty()) {
    data_node* node = pending.back();
    pending.pop_back();
    node->parse_own();
    if (node->depth_ + 1 >= kMaxDepth) {
      // Set on the node parse() was called on, not on the one that loses its children.
      if (!node->children_.empty()) depth_cut_ = true;
      node->children_.clear();
      continue;
    }
    // Pushed in reverse so the first child is popped first. The pointers hold because a node's
    // children are complete before they are pushed.
    for (auto it = node->children_.rbegin(); it != node->children_.rend(); ++it) pending.push_back(&*it);
  }
}

void data_node::parse_own() {
  const std::wstring_view text = std::wstring_view(parser_->text()).substr(start_, length_);
  size_t first = 0, last = text.size();
  if (depth_ == 0) {  // the root element is the text without surrounding blanks
    while (first < last && text[first] == L' ') ++first;
    while (last > first && text[last - 1] == L' ') --last;
  }
  if (last - first < 2) return;
  // The content lies between the first character and the last, which is
  // taken as the closing parenthesis whatever it is.
  const size_t end = last - 1;
  // In "(0||A(x|1)((0||B())))" the prefix moves p to 4, the name is "A", the properties lie
  // between 5 and 9, and the child scan starts at 11, where closing() gives 18: the child is
  // "(0||B())".
  size_t p = first + 1;
  const std::wstring_view content = text.substr(p, end - p);
  if (content.starts_with(L"0||")) p += 3;
  else if (content.starts_with(L"50000000||")) p += 10;

  const size_t open = text.find(L'(', p);
  if (open == std::wstring_view::npos || open >= end) return;
  name_.assign(text.substr(p, open - p));

  size_t close = text.find(L')', open + 1);
  if (close == std::wstring_view::npos || close > end) close = end;
  const std::wstring_view inside = text.substr(open + 1, close - open - 1);
  if (!inside.empty()) {
    std::vector<std::wstring_view> tokens;
    for (size_t from = 0;;) {
      const size_t bar = inside.find(L'|', from);
      tokens.push_back(inside.substr(from, bar == std::wstring_view::npos ? std::wstring_view::npos : bar - from));
      if (bar == std::wstring_view::npos) break;
      from = bar + 1;
    }
    // An odd last token gets an empty value: "a|1|b" gives a = "1" and b = "".
    for (size_t k = 0; k < tokens.size(); k += 2)
      props_.emplace_back(std::wstring(tokens[k]), k + 1 < tokens.size() ? std::wstring(tokens[k + 1]) : std::wstring());
  }

  // Skip the property group's ")" and the "(" that opens the child group.
  for (p = close + 2; p < end;) {
    const wchar_t c = text[p];
    if (c == L' ') {
      ++p;
    } else if (c == L')') {
      break;
    } else if (c == L'(') {
      // closing() takes positions in the whole text while p counts from this node's start, hence
      // start_ is added here and taken off below.
      const size_t close_at = parser_->closing(start_ + p);
      if (close_at == std::wstring::npos || close_at - start_ >= end) break;  // not closed before the content ends
      const size_t m = close_at - start_;
      children_.push_back(data_node(*parser_, start_ + p, m + 1 - p, depth_ + 1));
      p = m + 1;
    } else {
      ++p;  // outside the grammar; step over it
    }
  }
}

const data_node* data_node::child_at(uint32_t index) const {
  return index < children_.size() ? &children_[index] : nullptr;
}

// Among children of the same name the first in text order wins.
const data_node* data_node::find_child(std::wstring_view name) const {
  for (const data_node& child : children_)
    if (child.name_ == name) return &child;
  return nullptr;
}

const data_props* data_node::find_prop(std::wstring_view name) const {
  for (const data_props& prop : props_)
    if (prop.name() == name) return &prop;
  return nullptr;
}

}  // namespace primavera::document
