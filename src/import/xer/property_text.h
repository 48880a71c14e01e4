#pragma once
// P6's nested property text: every element is "(" [prefix] name
// "(" properties ")" "(" children ")" ")", for example the calendar text
// (0||0(s|08:00|f|16:00)()). It comes from outside files (calendar data of
// XER exports, layout files), so parsing accepts any text: it never fails,
// never reads outside the text and keeps no recursion on the stack.
//
// Use: build the data_parser with the text, a root data_node on it, call
// parse() on the root, read the tree, then drop the root before the parser.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace primavera::document {

class data_parser {
 public:
  // Keeps the text without its DEL characters (P6 writes line breaks of
  // property texts as DEL).
  explicit data_parser(std::wstring text);
  virtual ~data_parser() = default;

  const std::wstring& text() const { return text_; }
  // The position of the ")" that closes the "(" at `open`, or npos when it
  // is never closed. Found once for the whole text: a scan per element would
  // cost the text's length times its depth.
  size_t closing(size_t open) const;

 private:
  std::wstring text_;
  // Every "(" of the text in order, and the ")" that closes each.
  std::vector<size_t> opens_;
  std::vector<size_t> closes_;
};

class data_props {
 public:
  data_props(std::wstring name, std::wstring value) : name_(std::move(name)), value_(std::move(value)) {}
  virtual ~data_props() = default;
  static std::unique_ptr<data_props> create(std::wstring name, std::wstring value) {
    return std::make_unique<data_props>(std::move(name), std::move(value));
  }

  const std::wstring& name() const { return name_; }
  std::wstring value() const { return value_; }

 private:
  std::wstring name_;
  std::wstring value_;
};

class data_node {
 public:
  // Elements nested deeper than this are not read; real texts nest a few levels.
  static constexpr int kMaxDepth = 256;

  // The root, covering the parser's whole text. `parser` must outlive the node.
  explicit data_node(const data_parser& parser);
  virtual ~data_node() = default;
  data_node(data_node&&) = default;
  data_node& operator=(data_node&&) = default;

  // Reads name, properties and children, and every child below, in text order.
  void parse();

  std::wstring name() const { return name_; }
  uint32_t child_count() const { return static_cast<uint32_t>(children_.size()); }
  // nullptr when the index is past the last child.
  const data_node* child_at(uint32_t index) const;
  // The first child / property of exactly that name, or nullptr.
  const data_node* find_child(std::wstring_view name) const;
  const data_props* find_prop(std::wstring_view name) const;
  const std::vector<data_props>& props() const { return props_; }
  // After parse() on the root: whether elements below kMaxDepth were left out.
  bool depth_cut() const { return depth_cut_; }

 private:
  data_node(const data_parser& parser, size_t start, size_t length, int depth);
  // Reads this element's own name, properties and the extent of its children.
  void parse_own();

  const data_parser* parser_;
  size_t start_;
  size_t length_;
  int depth_ = 0;
  bool depth_cut_ = false;
  std::wstring name_;
  std::vector<data_node> children_;
  std::vector<data_props> props_;
};

}  // namespace primavera::document
