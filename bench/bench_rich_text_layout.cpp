// A long topic text with emoji codes and links opened on the detail page: the view made, its
// text laid out (on the work queue, its answer taken on the main loop) and drawn, at the page's
// width and font. Goals: 8,000 characters within 9 × the time of 1,000 (linear within noise),
// and 7,000 characters within one frame, 16 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "app/community/cells/ZoneCellCooker.h"
#include "app/composer/emoji/JixXMLParser.h"
#include "app/composer/richtext/JixTextImageGenerator.h"
#include "bench/support/BenchSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/GraphicsContext.h"

namespace {

const char* const kSentences[] = {
    "今天的课程安排得很紧凑，老师讲得很清楚。",
    "Great session on project planning, slides at ",
    "请大家在周五之前提交作业，有问题随时在圈子里讨论",
    "签到二维码已经发到群里了\n",
    "第三章的案例分析很有意思 we should discuss it next week. ",
};
const char* const kLinks[] = {"http://kib.example.cn/topic/",
                              "https://learn.example.cn/c?id=", "www.example.cn/a/"};

// A topic text of `units` UTF-16 units: sentences, a code after each, a link after every
// second one.
std::string topicText(std::size_t units) {
    platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
    const auto emoji = JixXMLParser().getOutputArray();
    std::string text;
    for (std::size_t i = 0, length = 0; length < units; ++i) {
        std::string piece = kSentences[i % 5] + (*emoji)[(i * 7) % emoji->size()].code;
        if (i % 2) piece += " " + std::string(kLinks[i % 3]) + std::to_string(i) + " ";
        length += platform::Utf16::length(piece);
        text += piece;
    }
    return platform::Utf16::prefix(text, units);
}

void BM_OpenLongTopicText(benchmark::State& state) {
    const std::string text = topicText(static_cast<std::size_t>(state.range(0)));
    auto generator = JixTextImageGenerator::sharedGenerator();
    for (auto _ : state) {
        auto view =
            generator->generateTextImageViewWithFrame({0, 0, ZoneCellCooker::kTextWidth, 0}, text,
                                                      std::nullopt, ZoneCellCooker::kTextFontSize);
        while (!view->typesetter()) platform::RunLoop::main().runUntilIdle(1);
        view->displayIfNeeded();
        if (!view->displayContext() || view->displayContext()->drawCalls().empty()) {
            state.SkipWithError("nothing drawn");
            break;
        }
    }
}
BENCHMARK(BM_OpenLongTopicText)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(7000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Read before the alternating rounds, which run only the two ends of the table.
    const double seven = reporter.seconds("BM_OpenLongTopicText/7000");
    reporter.printAlternatingRatio("8,000 characters laid out and drawn",
                                   "BM_OpenLongTopicText/8000", "1,000",
                                   "BM_OpenLongTopicText/1000", "(goal <= 9)");
    if (seven >= 0)
        std::printf("7,000 characters laid out and drawn: %.2f ms (goal <= 16 ms)\n", seven * 1e3);
    platform::SharedInstances::resetAll();
    benchmark::Shutdown();
    return 0;
}
