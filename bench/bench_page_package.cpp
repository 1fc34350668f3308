// The page-package update's file work against Debian's tools in the same run: a 2,000-file,
// 20 MB package unpacked through the update's extraction against `unzip -o -q`, and the zip
// digest of 100 MB against `md5sum`. Each tool's time includes starting its process.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "account/crypto/TovraMD5Manager.h"
#include "account/package/TovraModuleUpgradeHTMLSource.h"
#include "bench/support/BenchUserSandbox.h"
#include "platform/foundation/ZipArchive.h"

namespace {

namespace fs = std::filesystem;

fs::path root() {
    return bench::userSandbox().box->root();
}

// 2,000 files of 10 KB of mildly compressible text, in a few folders.
const std::string& packageZip() {
    // Built by the first call and kept for the process. The benchmark calls this ahead of its
    // loop, so making the package is never part of either side's time.
    static const std::string path = [] {
        std::vector<platform::ZipArchive::Entry> entries;
        // A fixed seed gives the same file contents on every run, so results from different runs
        // compare like with like.
        std::mt19937 random(7);
        for (int i = 0; i < 2000; ++i) {
            std::string data(10 << 10, ' ');
            // Sixteen letters, 'a' to 'p', carry four bits in each eight-bit char, so coding them
            // can save about half at best.
            for (auto& c : data) c = static_cast<char>('a' + random() % 16);
            // File 25 becomes pages/5/page25.html: 20 folders of 100 files each, with names kept
            // unique by the file number.
            entries.push_back(
                {"pages/" + std::to_string(i % 20) + "/page" + std::to_string(i) + ".html",
                 std::move(data), 0});
        }
        const auto zip = (root() / "package.zip").string();
        platform::ZipArchive::write(zip, entries);
        return zip;
    }();
    return path;
}

const std::string& bigFile() {
    static const std::string path = [] {
        const auto file = (root() / "big.bin").string();
        std::ofstream out(file, std::ios::binary);
        // One block of 1,048,576 bytes is refilled 100 times, making 104,857,600 bytes without
        // holding them all in memory. The generator runs on between blocks, so they differ.
        std::string block(1 << 20, '\0');
        std::mt19937 random(3);
        for (int i = 0; i < 100; ++i) {
            for (auto& c : block) c = static_cast<char>(random());
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        // The stream is destroyed as the lambda returns, which flushes and closes the file before
        // a caller gets its path.
        return file;
    }();
    return path;
}

// Hands back the elapsed time and puts the work's own result in ok, so a failure can be told apart
// from a quick run.
double secondsOf(const std::function<bool()>& work, bool& ok) {
    const auto start = std::chrono::steady_clock::now();
    ok = work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A ratio under 1 means our side was faster: 650 ms against 500 ms gives 1.30. The goal is only
// printed; exceeding it does not fail the run.
void report(benchmark::State& state, const char* what, double ours, double tool, double goal) {
    state.counters["ours_ms"] = ours * 1e3;
    state.counters["tool_ms"] = tool * 1e3;
    state.counters["ratio"] = ours / tool;
    char label[64];
    std::snprintf(label, sizeof label, "ratio %.2f (goal <= %.1f)", ours / tool, goal);
    state.SetLabel(label);
    std::printf("%s: ours %.1f ms, tool %.1f ms, ratio %.2f (goal <= %.1f)\n", what, ours * 1e3,
                tool * 1e3, ours / tool, goal);
}

void BM_ExtractionAgainstUnzip(benchmark::State& state) {
    const auto& zip = packageZip();
    const auto ours = (root() / "ours").string();
    const auto theirs = (root() / "theirs").string();
    // The quotes keep the shell from splitting paths at spaces.
    const std::string command = "unzip -o -q '" + zip + "' -d '" + theirs + "'";
    double a = 0, b = 0;
    for (auto _ : state) {
        // Both folders go first, so each side creates all its files anew. The removal falls inside
        // the benchmark's own time, as do both unpackings, so compare ours_ms and tool_ms rather
        // than the row's time.
        fs::remove_all(ours);
        fs::remove_all(theirs);
        bool unpacked = false, ran = false;
        a = secondsOf(
            [&] {
                return TovraModuleUpgradeHTMLSource::releaseZipFilesWithUnzipFileAtPath(zip, ours);
            },
            unpacked);
        b = secondsOf([&] { return std::system(command.c_str()) == 0; }, ran);
        if (!unpacked) state.SkipWithError("the extraction failed");
        if (!ran) state.SkipWithError("unzip did not run (is the unzip package installed?)");
    }
    report(state, "2,000 files, 20 MB unpacked", a, b, 1.3);
}
BENCHMARK(BM_ExtractionAgainstUnzip)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FileDigestAgainstMd5sum(benchmark::State& state) {
    const auto& file = bigFile();
    // The tool's digest line is discarded to keep it out of the results printed on standard
    // output.
    const std::string command = "md5sum '" + file + "' > /dev/null";
    double a = 0, b = 0;
    for (auto _ : state) {
        bool hashed = false, ran = false;
        // An MD5 digest is 16 bytes, so 32 characters in hex; another length counts as a failure.
        a = secondsOf([&] { return TovraMD5Manager::newGetFileMD5AtPath(file).size() == 32; },
                      hashed);
        b = secondsOf([&] { return std::system(command.c_str()) == 0; }, ran);
        if (!hashed) state.SkipWithError("the digest failed");
        if (!ran) state.SkipWithError("md5sum did not run");
    }
    report(state, "100 MB digest", a, b, 1.2);
}
BENCHMARK(BM_FileDigestAgainstMd5sum)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
