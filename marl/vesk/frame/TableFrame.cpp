/*
 * Lays out a grid of children, each held by MultiParentFrame and named in its cell by a list id,
 * with 0 for an empty cell. Edits change the cells and mark the size dirty. RecomputeSize then
 * offers the children space in several passes, widens columns and rows to what they take, and
 * stores the offsets and extents. SetPosition reads those results, so it has to come after sizing.
 */
#include "marl/vesk/frame/TableFrame.h"

#include <cfloat>

#include "marl/vesk/frame/FrameMath.h"

namespace vesk {

namespace {

// The share of the available space a default or fraction cell asks for; the other
// kinds ask for nothing up front.
double ShareOf(const CellSize& size, int count) {
  if (size.kind == CellSize::kDefault) return 1.0 / count;
  if (size.kind == CellSize::kFraction) return size.fraction;
  return 0;
}

// The space offered to a cell's child along one axis.
int OfferedSize(const CellSize& size, int current, int avail, int total, bool round_up, int count) {
  switch (size.kind) {
    case CellSize::kMatch:
      return current;
    case CellSize::kRemaining:
    case CellSize::kRemainingLast:
      // The total includes this line's own current extent, so that is added back. Without padding,
      // 300 available, this line at 20 and the others at 130 give 300 + 20 - 150 = 170.
      return avail + current - total;
    default: {
      double v = avail * ShareOf(size, count);
      // Adding just under 1 lifts 33.33 to 34 but leaves a whole 50 at 50.
      return round_up ? Trunc(v + 0.999999) : Trunc(v);
    }
  }
}

// Index of a line after one line at `at` was opened (+1) or removed (-1); -1 when the
// line itself was removed.
int ShiftedIndex(int index, int at, int shift) {
  if (shift < 0) return index == at ? -1 : (index > at ? index - 1 : index);
  if (shift > 0) return index >= at ? index + 1 : index;
  return index;
}

// Which columns (rows) round their share up, so that the shares add up to the available
// space instead of each losing its fraction. A line's estimate is the largest share its
// cells ask for; the flag is set where adding it to the running sum carries over.
template <typename SizeAt>
std::vector<bool> RoundUpFlags(int lines, int others, int avail, SizeAt size_at) {
  std::vector<bool> flags(lines);
  double cum = 0;
  for (int line = 0; line < lines; ++line) {
    // With no cells to compare, the estimate must be 0, or -DBL_MAX would reach Trunc and the
    // running sum.
    double estimate = others > 0 ? -DBL_MAX : 0;
    for (int other = 0; other < others; ++other) {
      // The tiny surplus keeps floating-point error from losing the last carry when the shares add
      // up to a whole number.
      double e = avail * ShareOf(size_at(line, other), lines) + 1e-6 / lines;
      if (e > estimate) estimate = e;
    }
    // For 100 pixels over three default columns the sum runs 33.3, 66.7, 100.0. Only the last step
    // carries over (66 + 33 is 99, not 100), so the widths offered are 33, 33 and 34.
    flags[line] = Trunc(cum) + Trunc(estimate) != Trunc(cum + estimate);
    cum += estimate;
  }
  return flags;
}

bool HasKind(const CellSize& a, const CellSize& b, int kind) { return a.kind == kind || b.kind == kind; }

}  // namespace

TableFrame::TableFrame(int num_cols, int num_rows, float default_horz_justify, float default_vert_justify)
    : default_horz_justify_(default_horz_justify), default_vert_justify_(default_vert_justify) {
  // Both counts are still 0, so there are no old cells to copy.
  Resize(num_cols, num_rows);
}

void TableFrame::Rebuild(int num_cols, int num_rows, int col_at, int col_shift, int row_at, int row_shift) {
  std::vector<Cell> cells(static_cast<size_t>(num_cols) * num_rows);
  for (int row = 0; row < num_rows_; ++row) {
    for (int col = 0; col < num_cols_; ++col) {
      const Cell& cell = CellAt(col, row);
      int new_col = ShiftedIndex(col, col_at, col_shift);
      int new_row = ShiftedIndex(row, row_at, row_shift);
      if (new_col >= 0 && new_col < num_cols && new_row >= 0 && new_row < num_rows) {
        // Indexed with the new width: opening column 1 in a grid two wide moves the cell at column
        // 1, row 1 from index 3 to 1 x 3 + 2 = 5.
        cells[new_row * num_cols + new_col] = cell;
      } else if (cell.child_id != 0) {
        RemoveChild(cell.child_id);
      }
    }
  }
  // The counts change only after the copy, because CellAt finds the old cells with the old
  // num_cols_.
  num_cols_ = num_cols;
  num_rows_ = num_rows;
  cells_.swap(cells);
  col_info_.assign(num_cols, std::make_pair(0, 0));
  row_info_.assign(num_rows, std::make_pair(0, 0));
  DirtySize();
}

void TableFrame::Resize(int num_cols, int num_rows) { Rebuild(num_cols, num_rows, 0, 0, 0, 0); }
// A row equal to the current count appends, since no existing row is at or past it.
void TableFrame::InsertRow(int row) { Rebuild(num_cols_, num_rows_ + 1, 0, 0, row, 1); }
void TableFrame::InsertCol(int col) { Rebuild(num_cols_ + 1, num_rows_, col, 1, 0, 0); }
void TableFrame::DeleteRow(int row) { Rebuild(num_cols_, num_rows_ - 1, 0, 0, row, -1); }
void TableFrame::DeleteCol(int col) { Rebuild(num_cols_ - 1, num_rows_, col, -1, 0, 0); }

void TableFrame::SetCell(int col, int row, VeskFrame* frame, CellSize horz_size, CellSize vert_size,
                         float horz_justify, float vert_justify) {
  Cell& cell = CellAt(col, row);
  // The old child goes first, so frame must not be the child already in this cell.
  if (cell.child_id != 0) {
    RemoveChild(cell.child_id);
    cell.child_id = 0;
  }
  if (frame != nullptr) {
    cell.horz_size = horz_size;
    cell.vert_size = vert_size;
    cell.horz_justify = horz_justify;
    cell.vert_justify = vert_justify;
    cell.child_id = AddChild(frame);
  }
  DirtySize();
}

void TableFrame::SetCell(int col, int row, VeskFrame* frame) {
  SetCell(col, row, frame, CellSize(), CellSize(), default_horz_justify_, default_vert_justify_);
}

void TableFrame::SetCell(int col, int row, VeskFrame* frame, CellSize horz_size, CellSize vert_size) {
  SetCell(col, row, frame, horz_size, vert_size, default_horz_justify_, default_vert_justify_);
}

void TableFrame::SetCell(int col, int row, VeskFrame* frame, float horz_justify, float vert_justify) {
  SetCell(col, row, frame, CellSize(), CellSize(), horz_justify, vert_justify);
}

VeskFrame* TableFrame::RemoveCellNoDelete(int col, int row) {
  Cell& cell = CellAt(col, row);
  VeskFrame* child = nullptr;
  if (cell.child_id != 0) child = RemoveChildNoDelete(cell.child_id);
  cell.child_id = 0;
  DirtySize();
  return child;
}

VeskFrame* TableFrame::GetCell(int col, int row) const {
  ListId id = CellAt(col, row).child_id;
  return id != 0 ? GetChild(id) : nullptr;
}

void TableFrame::SetPadding(float horz_padding, float vert_padding) {
  // Repeating the current values does not force a new layout.
  if (horz_padding == horz_padding_ && vert_padding == vert_padding_) return;
  horz_padding_ = horz_padding;
  vert_padding_ = vert_padding;
  DirtySize();
}

std::string TableFrame::GetType() const { return "TableFrame"; }

void TableFrame::RecomputeSize(int rec_width, int rec_height) {
  int window_height = CurrentWindowHeight();
  // Both gaps derive from the window height, so equal paddings give equal pixel gaps. Adding 0.5
  // rounds to nearest: 768 x 0.005 = 3.84 becomes 4.
  int hpad = Trunc(window_height * static_cast<double>(horz_padding_) + 0.5);
  int vpad = Trunc(window_height * static_cast<double>(vert_padding_) + 0.5);
  // Extents only grow during the passes, so without this reset a column or row could never shrink.
  for (auto& info : col_info_) info.second = 0;
  for (auto& info : row_info_) info.second = 0;
  int avail_w = rec_width - (num_cols_ - 1) * hpad;
  int avail_h = rec_height - (num_rows_ - 1) * vpad;

  std::vector<bool> col_up = RoundUpFlags(num_cols_, num_rows_, avail_w,
                                          [this](int col, int row) { return CellAt(col, row).horz_size; });
  std::vector<bool> row_up = RoundUpFlags(num_rows_, num_cols_, avail_h,
                                          [this](int row, int col) { return CellAt(col, row).vert_size; });

  // The totals start with the gaps and then grow with the lines, so they end as the table's full
  // size.
  int total_w = (num_cols_ - 1) * hpad;
  int total_h = (num_rows_ - 1) * vpad;
  // Pass 0 sizes the default and fraction cells, 1 the remaining ones, 2 the matching
  // ones and 3 (again) every cell with a remaining-last axis.
  for (int pass = 0; pass < 4; ++pass) {
    for (int row = 0; row < num_rows_; ++row) {
      for (int col = 0; col < num_cols_; ++col) {
        const Cell& cell = CellAt(col, row);
        if (cell.child_id == 0) continue;
        // A child is sized on both axes at once, so the kind that must wait longest decides: a
        // fraction width with a match height waits for pass 2. A cell with remaining-last and no
        // match or remaining axis is sized in pass 0 and again in pass 3.
        int kind_class = HasKind(cell.horz_size, cell.vert_size, CellSize::kMatch)       ? 2
                         : HasKind(cell.horz_size, cell.vert_size, CellSize::kRemaining) ? 1
                                                                                         : 0;
        bool takes_part = pass == 3 ? HasKind(cell.horz_size, cell.vert_size, CellSize::kRemainingLast)
                                    : pass == kind_class;
        if (!takes_part) continue;
        int& col_width = col_info_[col].second;
        int& row_height = row_info_[row].second;
        VeskFrame* child = GetChild(cell.child_id);
        child->UpdateSize(OfferedSize(cell.horz_size, col_width, avail_w, total_w, col_up[col], num_cols_),
                          OfferedSize(cell.vert_size, row_height, avail_h, total_h, row_up[row], num_rows_));
        // The child's actual size counts, not the offer. With 300 available and no padding, a 0.25
        // cell is offered 75; if it takes 60, a remaining cell beside it is then offered 240.
        int dh = child->GetHeight() - row_height;
        if (dh > 0) {
          row_height += dh;
          total_h += dh;
        }
        int dw = child->GetWidth() - col_width;
        if (dw >= 1) {
          col_width += dw;
          total_w += dw;
        }
      }
    }
  }

  // Widths 60 and 240 with a gap of 4 give offsets 0 and 64.
  int offset = 0;
  for (auto& info : col_info_) {
    info.first = offset;
    offset += info.second + hpad;
  }
  offset = 0;
  for (auto& info : row_info_) {
    info.first = offset;
    offset += info.second + vpad;
  }
  width_ = total_w;
  height_ = total_h;
}

void TableFrame::SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2, int clip_y2) {
  VeskFrame::SetPosition(screen_x, screen_y, clip_x1, clip_y1, clip_x2, clip_y2);
  for (int row = 0; row < num_rows_; ++row) {
    for (int col = 0; col < num_cols_; ++col) {
      const Cell& cell = CellAt(col, row);
      if (cell.child_id == 0) continue;
      VeskFrame* child = GetChild(cell.child_id);
      // Justification splits the slack: a child 60 wide in a column of 100 moves by 20 at 0.5 and
      // by 40 at 1.
      int dx = Trunc((col_info_[col].second - child->GetWidth()) * static_cast<double>(cell.horz_justify));
      int dy = Trunc((row_info_[row].second - child->GetHeight()) * static_cast<double>(cell.vert_justify));
      // The clip rectangle is passed on unchanged, not narrowed to the cell.
      child->SetPosition(screen_x + col_info_[col].first + dx, screen_y + row_info_[row].first + dy, clip_x1,
                         clip_y1, clip_x2, clip_y2);
    }
  }
}

}  // namespace vesk
