#pragma once
// The Gantt bar styles dialog's model: a working copy of the current
// activity layout's bars, what each cell of the bar grid and the label grid
// shows, the shape, colour, row, summary and collapsed controls of the
// selected bar, adding, deleting and moving bars, and what OK writes.
//
// Everything works on the copy except the default-bars button, which gives
// the layout its default bars at once (Cancel keeps them) and makes the copy
// anew from them. Apply replaces the layout's bars by copies of the working
// bars, in order.
//
// Threads: UI thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/model/numbered_text.h"
#include "platform/draw/drawing_records.h"

class DocumentContext;

namespace primavera {
class FieldCatalog;
}

namespace primavera::view {
class FilterDefinition;
class GanttBar;
class Layout;
}  // namespace primavera::view

namespace primavera::dialogs {

// Message ids the model answers with.
inline constexpr int32_t kMsgBarFilterNotUsable = 459;

class BarStylesModel {
 public:
  enum Part : int { kStartPart = 0, kMiddlePart = 1, kEndPart = 2 };

  // One row of the bar grid.
  struct BarRow {
    bool visible = true;
    std::wstring name, timescale, start, finish, filter;
    // Cells 1 to 4 of the progress-update bar are read-only; cells 3 and 4
    // are picked from the user-defined date fields under timescale 15.
    bool name_editable = true;
    bool timescale_editable = true;
    bool fields_editable = false;
    std::vector<std::wstring> start_choices, finish_choices;
  };
  struct LabelRow {
    std::wstring position;
    std::wstring field;
  };

  BarStylesModel(DocumentContext* context, NumberedText texts);
  ~BarStylesModel();

  // --- The bar grid ---
  size_t BarCount() const { return bars_.size(); }
  view::GanttBar* BarAt(int index) const;
  BarRow RowOf(size_t index) const;
  // Whether the grid has rows: it stays empty without a document.
  bool HasDocument() const;
  int Selected() const { return selected_; }
  // Selects the bar (or none, -1) and reads its labels and colours.
  void Select(int index);

  std::wstring GetTimescaleText(int32_t code) const;
  // 3 for a text that is none of the fifteen names.
  int32_t GetTimescaleFromText(const std::wstring& text) const;
  std::vector<std::wstring> TimescaleNames() const;
  std::wstring GetBarFilterText(const view::GanttBar& bar) const;

  // Cell edits of a row. Making a bar visible whose filter cannot be used is
  // refused: the answer is the message to show, 0 when taken.
  int32_t SetVisible(size_t row, bool visible);
  void SetName(size_t row, const std::wstring& name);
  void SetTimescaleText(size_t row, const std::wstring& text);
  void SetStartFieldTitle(size_t row, const std::wstring& title) { SetFieldTitle(row, title, true); }
  void SetEndFieldTitle(size_t row, const std::wstring& title) { SetFieldTitle(row, title, false); }
  // Whether a double click on the filter cell opens the Filters dialog.
  bool OpensFilterDialog(size_t row) const;

  // --- Bars ---
  // Each answers the row to select afterwards.
  int AddBar();
  int DeleteBar();
  int MoveBarUp();
  int MoveBarDown();
  // The layout's bars and the working bars become copies of the layout's
  // default bars, at once; nothing changes when it has none.
  void UseDefaultBars();
  // True once the layout itself was changed (the default-bars button).
  bool LayoutChanged() const { return layout_changed_; }
  // Whether a working bar's filters hold the filter: the Filters dialog must
  // not delete it while the copies may still be written.
  bool HoldsFilter(const view::FilterDefinition* filter) const;

  // --- The selected bar's controls ---
  // Combo positions of each part; a position outside its table stands for
  // kind 0.
  static const std::vector<int32_t>& ShapeKinds(Part part);
  static int32_t KindAt(Part part, int position);
  int ShapePosition(Part part) const;
  void SetShapePosition(Part part, int position);
  RgbaColour CurrentColour(Part part) const { return colours_[part]; }
  void SetColour(Part part, RgbaColour colour);
  // The edit's text: clamped to 1 to 3 as it is entered.
  int32_t RowPosition() const;
  int32_t SetRowPositionText(const std::wstring& text);
  bool Summary() const;
  bool Collapsed() const;
  // The answer is the check box's state afterwards (the progress-update bar
  // is never a summary bar).
  bool SetSummary(bool summary);
  void SetCollapsed(bool collapsed);

  // --- The label grid of the selected bar ---
  const std::vector<LabelRow>& LabelRows() const { return label_rows_; }
  std::vector<std::wstring> LabelPositionTexts() const;
  std::vector<std::wstring> LabelFieldTitles() const;
  std::wstring GetLabelPositionText(int32_t position) const;
  int32_t GetLabelPositionFromText(const std::wstring& text) const;
  // Each answers the label row to select.
  int AddLabelRow(int current);
  int DeleteLabelRow(int current);
  void SetLabelRow(size_t row, const std::wstring& position, const std::wstring& field);

  // OK: the layout's bars become copies of the working bars.
  void Apply();
  view::Layout* GetLayout() const { return layout_; }

 private:
  void SetFieldTitle(size_t row, const std::wstring& title, bool start);
  const FieldCatalog* Catalog() const;
  std::wstring TitleOfField(int32_t field_id) const;
  void StoreLabels();
  void ReadSelected();
  void Choose15Fields(view::GanttBar& bar) const;

  DocumentContext* context_;
  NumberedText texts_;
  view::Layout* layout_ = nullptr;
  bool layout_changed_ = false;
  std::vector<std::unique_ptr<view::GanttBar>> bars_;
  int selected_ = -1;
  std::array<RgbaColour, 3> colours_;
  std::vector<LabelRow> label_rows_;
  std::map<std::wstring, int32_t> label_fields_;
  std::vector<std::wstring> start_list_, finish_list_;
};

}  // namespace primavera::dialogs
