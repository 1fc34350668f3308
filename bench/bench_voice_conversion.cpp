// A minute of recording converted to MP3 by the recorder against Debian's lame tool on the same
// PCM with the same VBR setting (the library's default VBR mode at its default quality, 4), one
// run each. The tool's time includes starting its process, a few milliseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "app/composer/JixVoiceRecorder.h"
#include "bench/support/BenchUserSandbox.h"
#include "platform/media/CAFWriter.h"

namespace {

constexpr double kSeconds = 60;
constexpr double kRate = 8000;

struct Files {
    std::string caf, pcm, ours, tool;
};

// The same minute as a recording and as the raw PCM the tool reads: a voice-like mix of tones.
const Files& files() {
    static const Files made = [] {
        const auto dir = bench::userSandbox().box->root();
        Files f{(dir / "record.caf").string(), (dir / "record.pcm").string(),
                (dir / "record.mp3").string(), (dir / "tool.mp3").string()};
        const auto frames = static_cast<std::size_t>(kSeconds * kRate);
        std::vector<std::int16_t> samples(frames * 2);
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = double(i) / kRate;
            const double v = 4000 * std::sin(2 * 3.14159265 * 220 * t) +
                             2000 * std::sin(2 * 3.14159265 * 660 * t) * std::sin(3.1 * t);
            samples[2 * i] = samples[2 * i + 1] = static_cast<std::int16_t>(v);
        }
        auto writer = platform::CAFWriter::create(f.caf, kRate, 2);
        writer->append(samples.data(), frames);
        writer->finish();
        std::ofstream(f.pcm, std::ios::binary)
            .write(reinterpret_cast<const char*>(samples.data()),
                   static_cast<std::streamsize>(samples.size() * 2));
        return f;
    }();
    return made;
}

double secondsOf(const std::function<bool()>& work, bool& ok) {
    const auto start = std::chrono::steady_clock::now();
    ok = work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ConversionAgainstTheLameTool(benchmark::State& state) {
    const auto& f = files();
    JixVoiceRecorder recorder;
    const std::string command =
        "lame --quiet -r -s 8 --bitwidth 16 --signed --little-endian -V 4 '" + f.pcm + "' '" +
        f.tool + "'";
    double ours = 0, tool = 0;
    for (auto _ : state) {
        bool converted = false, ran = false;
        ours = secondsOf([&] { return recorder.convertCAFToMP3WithCAFPath(f.caf, f.ours); },
                         converted);
        tool = secondsOf([&] { return std::system(command.c_str()) == 0; }, ran);
        if (!converted) state.SkipWithError("the conversion failed");
        if (!ran) state.SkipWithError("the lame tool did not run (is the lame package installed?)");
    }
    state.counters["ours_ms"] = ours * 1e3;
    state.counters["lame_ms"] = tool * 1e3;
    state.counters["ratio"] = ours / tool;
    char label[64];
    std::snprintf(label, sizeof label, "ratio %.2f (goal <= 1.1)", ours / tool);
    state.SetLabel(label);
    std::printf(
        "60 s of 8 kHz stereo to MP3: recorder %.1f ms, lame tool %.1f ms, ratio %.2f "
        "(goal <= 1.1)\n",
        ours * 1e3, tool * 1e3, ours / tool);
}
BENCHMARK(BM_ConversionAgainstTheLameTool)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
