// Measuring the texts of topic rows with emoji codes and links for their cells, against the
// kit's own measurement of the same texts with each code already replaced by its box text:
// goal <= 1.5.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/composer/emoji/JixXMLParser.h"
#include "app/composer/richtext/JixTextImageGenerator.h"
#include "bench/support/BenchSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/TextMeasurer.h"

namespace {

constexpr double kFont = 15;
constexpr double kWidth = 280;

const char* const kSentences[] = {
    "今天的课程安排得很紧凑，老师讲得很清楚",
    "Great session on project planning, slides at",
    "请大家在周五之前提交作业，有问题随时在圈子里讨论",
    "签到二维码已经发到群里了",
    "第三章的案例分析很有意思 we should discuss it next week",
};
const char* const kLinks[] = {"http://kib.example.cn/topic/",
                              "https://learn.example.cn/c?id=", "www.example.cn/a/"};

// The two lists run in parallel: the same index holds the same text in both, once with emoji codes
// and once with their box text. Keep them in step, or the ratio compares different work.
struct Texts {
    std::vector<std::string> withCodes;
    std::vector<std::string> replaced;
};

// Built on the first call, which also sets the main bundle's resource root for the whole process.
// Both benchmarks call this before their loops, so the building is not timed.
const Texts& texts() {
    static const Texts made = [] {
        platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
        const auto emoji = JixXMLParser().getOutputArray();
        Texts t;
        for (std::size_t i = 0; i < 1000; ++i) {
            // The emoji list must not be empty, as its size is the divisor here and in the next
            // line.
            const std::string code = (*emoji)[i % emoji->size()].code;
            const std::string next = (*emoji)[(i * 7) % emoji->size()].code;
            const std::string link = std::string(kLinks[i % 3]) + std::to_string(i);
            const std::string s = kSentences[i % 5];
            const std::string e = kSentences[(i + 2) % 5];
            t.withCodes.push_back(s + code + " " + link + " " + e + next + code);
            // Each of the three codes becomes an ideographic space and a plain space; the separate
            // space before the link is the one withCodes has too. A change to the line above needs
            // the same change here.
            t.replaced.push_back(s + "\u3000 " + " " + link + " " + e + "\u3000 \u3000 ");
        }
        return t;
    }();
    return made;
}

void BM_HeightForContent(benchmark::State& state) {
    const auto& all = texts().withCodes;
    auto generator = JixTextImageGenerator::sharedGenerator();
    for (auto _ : state) {
        // Summing the heights and handing over the total keeps the compiler from dropping the
        // measurements.
        double total = 0;
        for (const auto& text : all) total += generator->heightForContent(text, kFont, kWidth);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(all.size()));
}
BENCHMARK(BM_HeightForContent)->Unit(benchmark::kMillisecond);

void BM_KitMeasurementCodesReplaced(benchmark::State& state) {
    const auto& all = texts().replaced;
    const auto font = platform::Font::systemFontOfSize(kFont);
    for (auto _ : state) {
        double total = 0;
        for (const auto& text : all) {
            // Uses the same font size and width as the generator's side, and takes only the
            // height, since that is what the other side returns.
            total += platform::TextMeasurer::sizeOfText(text, font, {kWidth, 10000},
                                                        platform::LineBreakMode::ByWordWrapping, 6)
                         .height;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(all.size()));
}
BENCHMARK(BM_KitMeasurementCodesReplaced)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out instead of BENCHMARK_MAIN because the run needs its own reporter, a second measuring
// step and a reset at the end.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names are those BENCHMARK derives from the functions, so renaming a function means
    // changing its string here.
    reporter.printAlternatingRatio("1,000 topic texts measured with codes and links",
                                   "BM_HeightForContent", "the kit's measurement, codes replaced",
                                   "BM_KitMeasurementCodesReplaced", "(goal <= 1.5)");
    // Comes after the last round, as the benchmarks use the shared generator until then.
    platform::SharedInstances::resetAll();
    benchmark::Shutdown();
    return 0;
}
