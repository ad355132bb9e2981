// A grid container whose cells are sized by per-cell policies.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "marl/vesk/frame/MultiParentFrame.h"

namespace vesk {

// How much space a cell's child is offered along one axis.
struct CellSize {
  enum Kind {
    kDefault = 0,        // an equal share of the available space
    kFraction = 1,       // fraction x available
    kRemaining = 2,      // what the other cells left
    kMatch = 3,          // the column's (row's) size as fixed by the other cells
    kRemainingLast = 4,  // like kRemaining, again after all other kinds
  };

  int kind = kDefault;
  float fraction = 0;

  CellSize() = default;
  explicit CellSize(int kind_value, float fraction_value = 0) : kind(kind_value), fraction(fraction_value) {}
};

class TableFrame : public MultiParentFrame {
 public:
  TableFrame(int num_cols, int num_rows, float default_horz_justify, float default_vert_justify);

  // Cells inside the new dimensions keep their place; children of the others die.
  void Resize(int num_cols, int num_rows);
  void InsertRow(int row);
  void InsertCol(int col);
  void DeleteRow(int row);
  void DeleteCol(int col);

  // Replaces (and deletes) the cell's child; a null frame leaves the cell empty.
  void SetCell(int col, int row, VeskFrame* frame, CellSize horz_size, CellSize vert_size, float horz_justify,
               float vert_justify);
  void SetCell(int col, int row, VeskFrame* frame);
  void SetCell(int col, int row, VeskFrame* frame, CellSize horz_size, CellSize vert_size);
  void SetCell(int col, int row, VeskFrame* frame, float horz_justify, float vert_justify);
  VeskFrame* RemoveCellNoDelete(int col, int row);
  VeskFrame* GetCell(int col, int row) const;

  // Gaps between columns and rows, as fractions of the window's client height.
  void SetPadding(float horz_padding, float vert_padding);

  int GetNumCols() const { return num_cols_; }
  int GetNumRows() const { return num_rows_; }
  // Layout results: offset from the grid's corner and extent of a column or row.
  int GetColOffset(int col) const { return col_info_[col].first; }
  int GetColWidth(int col) const { return col_info_[col].second; }
  int GetRowOffset(int row) const { return row_info_[row].first; }
  int GetRowHeight(int row) const { return row_info_[row].second; }

  std::string GetType() const override;
  void SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2, int clip_y2) override;
  void RecomputeSize(int rec_width, int rec_height) override;

 private:
  struct Cell {
    CellSize horz_size;
    CellSize vert_size;
    float horz_justify = 0;
    float vert_justify = 0;
    ListId child_id = 0;
  };

  Cell& CellAt(int col, int row) { return cells_[row * num_cols_ + col]; }
  const Cell& CellAt(int col, int row) const { return cells_[row * num_cols_ + col]; }
  // Rebuilds the grid at the new dimensions. Along each axis, cells at or past `at`
  // move by `shift` (+1 opens a line at `at`, -1 removes the line at `at`); children
  // of cells that end up outside are deleted.
  void Rebuild(int num_cols, int num_rows, int col_at, int col_shift, int row_at, int row_shift);

  int num_cols_ = 0;
  int num_rows_ = 0;
  float horz_padding_ = 0;
  float vert_padding_ = 0;
  float default_horz_justify_;
  float default_vert_justify_;
  std::vector<std::pair<int, int>> row_info_;  // y offset, height
  std::vector<std::pair<int, int>> col_info_;  // x offset, width
  std::vector<Cell> cells_;                    // row-major
};

}  // namespace vesk
