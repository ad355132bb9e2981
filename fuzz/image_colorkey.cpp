// The colour-keyed Image::Load. The last bytes of the input choose the background
// colour and the tolerance; the rest is the image file, so image files with a few
// bytes appended make good seeds.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "fuzz/ImageCheck.h"
#include "marl/vesk/graphics/Image.h"
#include "marl/vesk/stream/InputStream.h"

namespace {

// Mostly colours in 0..1, sometimes anything a float can hold.
float ConsumeChannel(FuzzedDataProvider& provider) {
  if (provider.ConsumeBool()) return provider.ConsumeIntegral<uint8_t>() / 255.0f;
  return provider.ConsumeFloatingPoint<float>();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 24)) return 0;
  FuzzedDataProvider provider(data, size);
  vesk::Color background;
  background.red = ConsumeChannel(provider);
  background.green = ConsumeChannel(provider);
  background.blue = ConsumeChannel(provider);
  const int tolerance = provider.ConsumeBool() ? provider.ConsumeIntegralInRange<int>(-1, 800)
                                               : provider.ConsumeIntegral<int>();
  std::vector<uint8_t> file = provider.ConsumeRemainingBytes<uint8_t>();

  vesk::InputStream stream(
      new vesk::MemoryInputStreamController(file.data(), static_cast<int>(file.size()), false));
  std::unique_ptr<vesk::Image> image(vesk::Image::Load(stream, background, tolerance));
  if (!image) return 0;
  fuzz::CheckImage(*image, false);
  FUZZ_EXPECT(image->GetBpp() == 32);
  for (int y = 0; y < image->GetHeight(); y++) {
    for (int x = 0; x < image->GetWidth(); x++) {
      const uint8_t alpha = image->Get(x, y)[3];
      FUZZ_EXPECT(alpha == 0 || alpha == 255);
    }
  }
  return 0;
}
