// The most one gl call may ask for. A script frame has no use for more, and
// OpenGL itself would spend memory or time in proportion to these numbers
// (Mesa keeps about a kilobyte per texture name, deletes display lists one name
// at a time and evaluates a mesh point by point), so beyond them a call is an
// "incorrect argument" error before OpenGL sees it. docs/gl-binding.md lists them.
#pragma once

#include <cstdint>

namespace marl {

// Names made by GenLists or GenTextures, and the range of DeleteLists.
constexpr int kMaxGlNamesPerCall = 4096;
// Values of a SelectBuffer or FeedbackBuffer.
constexpr int kMaxGlModeBufferValues = 1 << 20;
// Segments of a MapGrid dimension, and steps of an EvalMesh range (i2 - i1, j2 - j1).
constexpr int kMaxGlGridSteps = 256;
// Elements DrawArrays draws while no client array is enabled: nothing is drawn,
// yet OpenGL walks them one by one (Mesa: about 25 s for 2^31).
constexpr int kMaxGlArraylessElements = 65536;
// Width and height of an image CopyTexImage makes.
constexpr int kMaxGlCopiedTextureSide = 4096;
// List executions one call may cause: the list itself and every list it calls, to the
// bottom. OpenGL nests lists 64 deep, so a list calling itself twice would run 2^64.
constexpr uint64_t kMaxGlListExecutions = 65536;
// Lists on the longest chain of calls from one list, itself included.
constexpr int kMaxGlListDepth = 8;
// PointSize and LineWidth, in pixels. Every point or line of a mesh fills about
// size^2 or size pixels, and Mesa's own range goes to 255: a 256 x 256 point mesh
// takes 13 s of CPU at a size of 1e9, 1 s at 64 and 0.14 s at 16.
constexpr double kMaxGlPointSize = 16;
constexpr double kMaxGlLineWidth = 16;
// Texture offsets, window positions of texture copies, and those plus the sizes, lie
// within -2^16..2^16 (no texture here is wider than 16384): OpenGL adds them in int,
// and near 2^31 the sum wraps past its bounds checks.
constexpr int kMaxGlTexelCoordinate = 1 << 16;

// True when the range first..last takes more than `limit` steps; an empty or
// reversed range takes none.
inline bool IsGlRangeBeyond(int first, int last, int limit) {
  return static_cast<int64_t>(last) - first > limit;
}

// True when offset or offset + size lies outside -limit..limit.
inline bool IsGlSpanBeyond(int offset, int size, int limit) {
  int64_t end = static_cast<int64_t>(offset) + size;
  return offset < -limit || offset > limit || end < -limit || end > limit;
}

}  // namespace marl
