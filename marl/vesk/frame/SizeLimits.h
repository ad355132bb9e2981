// Sentinel values of the size fractions taken by the sizing frames.
#pragma once

namespace vesk {

// No limit (a maximum of 1000000000 pixels).
constexpr float kSizeUnlimited = -1e10f;
// The size the parent recommends is the limit.
constexpr float kSizeRecommended = -1e20f;

}  // namespace vesk
