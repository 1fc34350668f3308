// The heights of 1,000 course comment rows at 375 points through the self-sizing height
// calculator, on its first pass and on its cached pass, against the row's own height sum over
// the same text measurements (name, text, time, and each reply's the same). Goals: the first
// pass within 10x of the sum, the cached pass at least 20x faster than the first.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/course/comments/WyxCourseCommentCell.h"
#include "app/course/model/WyxRevClassComment.h"
#include "bench/support/BenchSupport.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Font.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TemplateCellHeightCalculator.h"
#include "platform/ui/TextMeasurer.h"

namespace {

constexpr double kWidth = 375;
constexpr std::size_t kRows = 1000;
const char* const kIdentifier = WyxCourseCommentCell::kIdentifier;

// Makes one comment of the given length, counted in Chinese characters; 0 gives an empty text.
// Rows and replies are both made here.
std::shared_ptr<WyxRevClassComment> comment(std::size_t i, std::size_t units) {
    static const std::string kWords = "课程内容很实用案例贴近工作讲得清楚收获很多";
    std::string text;
    // Each of the 21 characters in kWords takes three bytes in UTF-8, so the cut must start at a
    // multiple of 3 to keep characters whole. For u = 22 the index is 1, and bytes 3 to 5 give 程.
    for (std::size_t u = 0; u < units; ++u) text += kWords.substr((u % 21) * 3, 3);
    auto made = makeModel<WyxRevClassComment>(nlohmann::json{{"id", "c" + std::to_string(i)},
                                                             {"userName", "李娜"},
                                                             {"comment", text},
                                                             {"praiseNum", i % 7},
                                                             {"timeCreated", 1765790000000.0}});
    return made;
}

const std::vector<std::shared_ptr<WyxRevClassComment>>& comments() {
    static const auto made = [] {
        std::vector<std::shared_ptr<WyxRevClassComment>> all;
        for (std::size_t i = 0; i < kRows; ++i) {
            // 37 and 301 have no common factor, so the lengths run through all values from 0 to
            // 300 before they repeat. Row 10 gets 370 % 301 = 69 characters.
            auto shown = comment(i, (i * 37) % 301);
            // From none to five replies, of up to 119 characters. Row 10 has four, and its third
            // one (r = 2) is (10 + 106) % 120 = 116 characters long.
            const std::size_t replies = i % 6;
            WyxRevClassComment::Comments stack;
            for (std::size_t r = 0; r < replies; ++r)
                stack.push_back(comment(r, (i + r * 53) % 120));
            shown->setSubCommentNum(static_cast<long long>(replies));
            shown->setSubComments(stack);
            // Only rows with replies are unfolded. formulaHeight() goes by the same flag when it
            // decides whether to add the replies, so both sides count the same content.
            shown->setIsUnfold(replies > 0);
            all.push_back(shown);
        }
        return all;
    }();
    return made;
}

// A table with its height calculator. The calculator is built from *table, so the table is
// declared first: members are destroyed in reverse order, and the calculator goes before the table
// does.
struct Table {
    std::shared_ptr<platform::TableView> table;
    std::unique_ptr<platform::TemplateCellHeightCalculator> heights;

    Table() {
        table = std::make_shared<platform::TableView>(platform::Rect{0, 0, kWidth, 667});
        table->registerClass<WyxCourseCommentCell>(kIdentifier);
        heights = std::make_unique<platform::TemplateCellHeightCalculator>(*table);
    }
    // Asks for the height of every row and adds them up. The row number is part of the index path
    // the heights are cached under, so a row must stand for the same comment on each pass; the
    // list from comments() never changes its order.
    double pass() {
        double total = 0;
        const auto& all = comments();
        for (std::size_t i = 0; i < all.size(); ++i) {
            total += heights->heightForCellWithIdentifier_cacheByIndexPath(
                kIdentifier, {1, static_cast<long>(i)}, [&](platform::TableViewCell& cell) {
                    // The cast holds because the constructor registered WyxCourseCommentCell under
                    // this identifier.
                    static_cast<WyxCourseCommentCell&>(cell).setComment(all[i]);
                });
        }
        return total;
    }
};

// The same rows summed from their text measurements.
double formulaHeight(const WyxRevClassComment& shown) {
    // The fonts are made once, so that the formula's figure shows the measuring and not the making
    // of fonts.
    static const auto name = platform::Font::systemFontOfSize(12);
    static const auto text = platform::Font::systemFontOfSize(13);
    static const auto time = platform::Font::systemFontOfSize(11);
    auto measure = [](const std::string& value, const platform::Font& font, double width) {
        return platform::TextMeasurer::sizeOfText(value, font, {width, 0}).height;
    };
    // Height of one comment without its outer margins: three measured texts plus 5 + 5 + 10 = 20
    // points of gaps. The time is measured from a fixed text and not from the comment's own date.
    const auto body = [&](const WyxRevClassComment& c, double width) {
        return measure(c.userName().get<std::string>(), name, 0) + 5 +
               measure(c.comment().get<std::string>(), text, width) + 5 +
               measure("12-15 09:20", time, 0) + 10;
    };
    double stack = 0;
    // An unfolded row adds 8 points and then the body of each reply, measured at 375 − 90 − 80 =
    // 205 points where the row's own text has 285. With two replies the fixed parts come to 15 +
    // 20 + 8 + 2 × 20 + 5 = 88 points; a folded row has 40.
    if (shown.isUnfold()) {
        stack = 8;
        for (const auto& reply : shown.subComments()) stack += body(*reply, kWidth - 90 - 80);
    }
    return 15 + body(shown, kWidth - 90) + stack + 5;
}

void BM_CalculatorFirstPass(benchmark::State& state) {
    Table table;
    for (auto _ : state) {
        // Dropped inside the timed loop, so that each iteration has to work out all heights again.
        // The table itself is kept from one iteration to the next.
        table.heights->invalidateAllHeights();
        benchmark::DoNotOptimize(table.pass());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kRows));
}
BENCHMARK(BM_CalculatorFirstPass)->Unit(benchmark::kMillisecond);

void BM_CalculatorCachedPass(benchmark::State& state) {
    Table table;
    // Fills the cache before timing starts; without this pass the first iteration would also pay
    // for computing the heights.
    table.pass();
    for (auto _ : state) benchmark::DoNotOptimize(table.pass());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kRows));
}
BENCHMARK(BM_CalculatorCachedPass)->Unit(benchmark::kMillisecond);

void BM_FormulaOverMeasurements(benchmark::State& state) {
    const auto& all = comments();
    for (auto _ : state) {
        double total = 0;
        for (const auto& shown : all) total += formulaHeight(*shown);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kRows));
}
BENCHMARK(BM_FormulaOverMeasurements)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The first pass is the leading figure in both lines, so a good result is small against the
    // sum and large against the cached pass.
    reporter.printRatio("1,000 comment rows, the calculator's first pass", "BM_CalculatorFirstPass",
                        "the height sum over the same measurements", "BM_FormulaOverMeasurements",
                        " (goal <= 10)");
    reporter.printRatio("the first pass", "BM_CalculatorFirstPass", "the cached pass",
                        "BM_CalculatorCachedPass", " (goal >= 20)");
    platform::SharedInstances::resetAll();
    benchmark::Shutdown();
    return 0;
}
