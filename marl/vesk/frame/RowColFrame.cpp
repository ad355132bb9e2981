/*
 * Builds rows and columns on a TableFrame that is created with a single line along the other axis.
 * The table is adopted through SetChild, so the base class owns and deletes it, while table_ is a
 * second, typed pointer to the same object. Cell calls go to the table with 0 as the index on the
 * fixed axis.
 */
#include "marl/vesk/frame/RowColFrame.h"

namespace vesk {

RowFrame::RowFrame(VeskFrame* left, CellSize left_horz_size, CellSize left_vert_size, VeskFrame* right,
                   CellSize right_horz_size, CellSize right_vert_size, float vert_justify)
    : RowFrame(2, vert_justify) {
  // The delegated constructor has already created table_, so its cells can be filled here.
  SetCell(0, left, left_horz_size, left_vert_size);
  SetCell(1, right, right_horz_size, right_vert_size);
}

RowFrame::RowFrame(VeskFrame* left, VeskFrame* right, float vert_justify)
    : RowFrame(left, CellSize(), CellSize(), right, CellSize(), CellSize(), vert_justify) {}

RowFrame::RowFrame(int num_cells, float vert_justify)
    : SingleParentFrame(nullptr), table_(new TableFrame(num_cells, 1, 0.5f, vert_justify)) {
  // The base is constructed with a null child because the table does not exist until the member
  // initialisers run.
  SetChild(table_);
}

void RowFrame::SetCell(int col, VeskFrame* frame) { table_->SetCell(col, 0, frame); }

void RowFrame::SetCell(int col, VeskFrame* frame, CellSize horz_size, CellSize vert_size) {
  table_->SetCell(col, 0, frame, horz_size, vert_size);
}

// A single row has no gap above or below it, so only the horizontal padding is set.
void RowFrame::SetPadding(float padding) { table_->SetPadding(padding, 0); }

std::string RowFrame::GetType() const { return "RowFrame"; }

ColFrame::ColFrame(VeskFrame* top, CellSize top_horz_size, CellSize top_vert_size, VeskFrame* bottom,
                   CellSize bottom_horz_size, CellSize bottom_vert_size, float horz_justify)
    : ColFrame(2, horz_justify) {
  SetCell(0, top, top_horz_size, top_vert_size);
  SetCell(1, bottom, bottom_horz_size, bottom_vert_size);
}

ColFrame::ColFrame(int num_cells, float horz_justify)
    : SingleParentFrame(nullptr), table_(new TableFrame(1, num_cells, horz_justify, 0.5f)) {
  SetChild(table_);
}

void ColFrame::SetCell(int row, VeskFrame* frame, CellSize horz_size, CellSize vert_size) {
  table_->SetCell(0, row, frame, horz_size, vert_size);
}

void ColFrame::SetCell(int row, VeskFrame* frame, float horz_justify) {
  table_->SetCell(0, row, frame, horz_justify, 0.5f);
}

void ColFrame::SetPadding(float padding) { table_->SetPadding(0, padding); }

std::string ColFrame::GetType() const { return "ColFrame"; }

}  // namespace vesk
