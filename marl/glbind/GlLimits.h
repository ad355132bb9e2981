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

// True when the range first..last takes more than `limit` steps; an empty or
// reversed range takes none.
inline bool IsGlRangeBeyond(int first, int last, int limit) {
  return static_cast<int64_t>(last) - first > limit;
}

}  // namespace marl
