// How long a picked photo takes to become an upload: a 4032 × 3024 camera photo turned upright
// and brought down to 720 × 960, then encoded as JPEG at the picker's quality; and how fast a
// loaded picture decodes.
#include <benchmark/benchmark.h>

#include "app/session/helpers/FixOrientationImage.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageRepresentation.h"

namespace {

// The photo is made once and shared by all three benchmarks, each of which fetches it before its
// timed loop.
std::shared_ptr<const platform::Image> cameraPhoto() {
    static auto photo = [] {
        auto b = platform::Bitmap::make(4032, 3024, {90, 140, 200, 255});
        // Changes one pixel in 35 so that the picture is not a single flat colour. The casts wrap
        // at 256: column 260 gets red 4.
        for (std::size_t y = 0; y < b->height(); y += 7)
            for (std::size_t x = 0; x < b->width(); x += 5)
                b->setPixel(x, y,
                            {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 30, 255});
        // The pixels lie on their side: upright, the photo is 3024 wide and 4032 high, the same
        // 3:4 shape as 720 × 960.
        return platform::Image::imageWithBitmap(b, 1, platform::ImageOrientation::Right);
    }();
    return photo;
}

void BM_FixOrientationOfACameraPhoto(benchmark::State& state) {
    const auto photo = cameraPhoto();
    for (auto _ : state) {
        auto result = FixOrientationImage::fixOrientationImage(photo);
        benchmark::DoNotOptimize(result.image);
    }
}
BENCHMARK(BM_FixOrientationOfACameraPhoto)->Unit(benchmark::kMillisecond);

void BM_JpegAtPickerQuality(benchmark::State& state) {
    // Turned and scaled before the loop, so only the encoding is timed.
    const auto upright = FixOrientationImage::fixOrientationImage(cameraPhoto()).image;
    for (auto _ : state) {
        auto bytes = platform::ImageJPEGRepresentation(upright, 0.1);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_JpegAtPickerQuality)->Unit(benchmark::kMillisecond);

void BM_DecodeALoadedPicture(benchmark::State& state) {
    const auto upright = FixOrientationImage::fixOrientationImage(cameraPhoto()).image;
    // Encoded at 0.5, not the 0.1 of the encoding benchmark, so the two work with different JPEG
    // data.
    const auto bytes = *platform::ImageJPEGRepresentation(upright, 0.5);
    for (auto _ : state) {
        auto image = platform::Image::imageWithData(bytes);
        benchmark::DoNotOptimize(image);
    }
    // The rate counts compressed JPEG bytes, not decoded pixels.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeALoadedPicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
