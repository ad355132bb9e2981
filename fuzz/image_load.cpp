// Image::Load over a memory stream: every format through the detection of the
// first bytes. Any input must give an image or null, never a crash or a fatal error.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "fuzz/ImageCheck.h"
#include "marl/vesk/graphics/Image.h"
#include "marl/vesk/stream/InputStream.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 24)) return 0;
  vesk::InputStream stream(new vesk::MemoryInputStreamController(data, static_cast<int>(size), false));
  std::unique_ptr<vesk::Image> image(vesk::Image::Load(stream));
  if (image) fuzz::CheckImage(*image);
  return 0;
}
