// One-row and one-column grids.
#pragma once

#include <string>

#include "marl/vesk/frame/SingleParentFrame.h"
#include "marl/vesk/frame/TableFrame.h"

namespace vesk {

class RowFrame : public SingleParentFrame {
 public:
  RowFrame(VeskFrame* left, CellSize left_horz_size, CellSize left_vert_size, VeskFrame* right,
           CellSize right_horz_size, CellSize right_vert_size, float vert_justify);
  // Both cells get default sizes: each child is offered half the width and the full height.
  RowFrame(VeskFrame* left, VeskFrame* right, float vert_justify);
  // The cells start empty. vert_justify places a child lower than the row is high: 0 at the top,
  // 0.5 centred, 1 at the bottom.
  RowFrame(int num_cells, float vert_justify);

  void SetCell(int col, VeskFrame* frame);
  void SetCell(int col, VeskFrame* frame, CellSize horz_size, CellSize vert_size);
  // The gap between cells, as a fraction of the window's client height.
  void SetPadding(float padding);
  // The table stays owned by this frame, so callers must not delete it.
  TableFrame* GetTable() const { return table_; }

  std::string GetType() const override;

 private:
  // The same object as child_, deleted by the base class.
  TableFrame* table_;
};

class ColFrame : public SingleParentFrame {
 public:
  ColFrame(VeskFrame* top, CellSize top_horz_size, CellSize top_vert_size, VeskFrame* bottom,
           CellSize bottom_horz_size, CellSize bottom_vert_size, float horz_justify);
  ColFrame(int num_cells, float horz_justify);

  void SetCell(int row, VeskFrame* frame, CellSize horz_size, CellSize vert_size);
  // Default sizes, centred vertically.
  void SetCell(int row, VeskFrame* frame, float horz_justify);
  void SetPadding(float padding);
  TableFrame* GetTable() const { return table_; }

  std::string GetType() const override;

 private:
  // Not owned through this pointer; it is valid for as long as the table remains the child.
  TableFrame* table_;
};

}  // namespace vesk
