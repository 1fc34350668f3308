// The row heights of topic lists from the models alone, against the text-image generator and the
// kit's title measurement called directly on the same cut texts in the same run: goal <= 1.3.
// The same for the class boards' topics and reviews against the generator alone. The generator
// remembers its measurements, so every pass, on both sides, starts with none remembered: a list's
// first layout is the one that must fit a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/community/board/CellCooker.h"
#include "app/community/cells/ZoneCellCooker.h"
#include "app/community/model/KibReview.h"
#include "app/community/model/KibTopic.h"
#include "app/community/model/ZoneTopic.h"
#include "app/composer/emoji/JixXMLParser.h"
#include "app/composer/model/KibAttachment.h"
#include "app/composer/richtext/JixTextImageGenerator.h"
#include "bench/support/BenchSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextMeasurer.h"

namespace {

// Every index into this array is taken modulo 4, so adding or removing a sentence means changing
// those literals too. Texts are joined from neighbouring entries, which gives rows that mix
// Chinese, emoji codes and, through the last entry, English.
const char* const kSentences[] = {
    "今天的案例教学收获很大，分享几点体会：一是要先摸清基层实情，二是要敢于担当",
    "现场教学让我们看到了真实的基层工作，回去以后要把学到的方法用起来",
    "请问周五的结业考试是开卷还是闭卷？",
    "Notes of this week, slides at the usual place; comments welcome",
};
// The image type has to stay first: boardAttachments starts at index 1 to get the types that are
// not pictures.
const char* const kTypes[] = {"image", "audio", "doc", "video_dax"};

// The two vectors run in parallel: cutTexts[i] is the cut content of topics[i], and the direct
// benchmark pairs them by index.
struct Topics {
    std::vector<std::shared_ptr<ZoneTopic>> topics;
    std::vector<std::string> cutTexts;
};

// Built on the first call and then shared, so both benchmarks measure the same topics. They call
// it before their timing loops, which keeps the building out of the results.
const Topics& demoTopics() {
    static const Topics made = [] {
        platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
        const auto emoji = JixXMLParser().getOutputArray();
        Topics t;
        for (std::size_t i = 0; i < 1000; ++i) {
            auto topic = std::make_shared<ZoneTopic>();
            topic->setTopicTitle("学习心得：第" + std::to_string(i) + "篇");
            // The emoji codes are reused in turn when there are fewer than 1000. The list must
            // hold at least one, as the modulo has no meaning for a size of zero.
            const std::string code = (*emoji)[i % emoji->size()].code;
            // Topic 4, for example, gets sentence 0, the code, sentence 1 and the code again;
            // topic 3 gets sentence 3, the code and sentence 0, with nothing after it because 3 %
            // 3 is 0.
            const std::string content = std::string(kSentences[i % 4]) + code +
                                        kSentences[(i + 1) % 4] + (i % 3 ? code : "");
            topic->setContent(content);
            std::vector<std::shared_ptr<KibAttachment>> attachments;
            // Gives 0 to 5 attachments. Topic 8 has two, of types (8 + 0) % 4 = 0, an image, and
            // (8 + 1) % 4 = 1, an audio.
            for (std::size_t a = 0; a < i % 6; ++a) {
                auto attachment = std::make_shared<KibAttachment>();
                attachment->setAttachmentType(kTypes[(i + a) % 4]);
                attachment->setDesc("600_400");
                attachments.push_back(attachment);
            }
            topic->setAttachments(attachments);
            // Cut here, ahead of the timing, so the direct side pays for measuring alone. The flag
            // must match the one BM_HeightForTopic passes to heightForTopic, or the two sides
            // would measure different texts.
            t.cutTexts.push_back(ZoneCellCooker::partOfContent(content, true));
            t.topics.push_back(topic);
        }
        return t;
    }();
    return made;
}

// Called at the start of each timed pass, with the clock stopped so that the clearing itself is
// not counted. Without it, passes after the first could be answered from remembered sizes,
// including those left in the shared generator by the other benchmark.
void forgetMeasurements(benchmark::State& state) {
    state.PauseTiming();
    JixTextImageGenerator::sharedGenerator()->forgetMeasurements();
    state.ResumeTiming();
}

void BM_HeightForTopic(benchmark::State& state) {
    const auto& all = demoTopics().topics;
    for (auto _ : state) {
        forgetMeasurements(state);
        double total = 0;
        for (const auto& topic : all) total += ZoneCellCooker::heightForTopic(*topic, true);
        // Using the sum keeps the compiler from dropping the height calls as work without a
        // result.
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(all.size()));
}
BENCHMARK(BM_HeightForTopic)->Unit(benchmark::kMillisecond);

void BM_GeneratorAndTitleDirect(benchmark::State& state) {
    const auto& made = demoTopics();
    auto generator = JixTextImageGenerator::sharedGenerator();
    // The font and the title width are the same for all rows, so they are fetched once, outside
    // the timed loop.
    const auto font = platform::Font::systemFontOfSize(ZoneCellCooker::kTitleFontSize);
    const double width = ZoneCellCooker::titleWidth();
    for (auto _ : state) {
        forgetMeasurements(state);
        double total = 0;
        for (std::size_t i = 0; i < made.topics.size(); ++i) {
            total += generator->heightForContent(made.cutTexts[i], ZoneCellCooker::kTextFontSize,
                                                 ZoneCellCooker::kTextWidth);
            // The title is turned into a string inside the loop, so that cost counts towards this
            // side's time.
            total += platform::TextMeasurer::sizeOfText(
                         made.topics[i]->topicTitle().get<std::string>(), font, {width, 0})
                         .height;
        }
        benchmark::DoNotOptimize(total);
    }
    // One item is one topic, though two texts are measured for it, so the rate compares directly
    // with BM_HeightForTopic.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(made.topics.size()));
}
BENCHMARK(BM_GeneratorAndTitleDirect)->Unit(benchmark::kMillisecond);

// The class boards: 1,000 topics and their 1,000 reviews of every kind (text only, one picture,
// several pictures, files), with the cut texts the rows measure.
struct BoardItems {
    std::vector<std::shared_ptr<KibTopic>> topics;
    std::vector<std::shared_ptr<KibReview>> reviews;
    // Two entries per index i of the other vectors: texts[2i] is the topic's cut content and
    // texts[2i + 1] its review's reply, 2000 in all.
    std::vector<std::string> texts;
};

std::vector<std::shared_ptr<KibAttachment>> boardAttachments(std::size_t i) {
    std::vector<std::shared_ptr<KibAttachment>> attachments;
    // Kind 0 has no attachments, 1 has one picture, 2 has four pictures and 3 has two files. For i
    // = 7 the kind is 3, and the files are an audio and a doc.
    const std::size_t kind = i % 4;
    const std::size_t count = kind == 0 ? 0 : kind == 1 ? 1 : kind == 2 ? 4 : 2;
    for (std::size_t a = 0; a < count; ++a) {
        auto attachment = std::make_shared<KibAttachment>();
        attachment->setAttachmentType(kind == 3 ? kTypes[1 + a % 3] : "image");
        attachment->setDesc(a % 2 ? "300_600" : "640_480");
        attachments.push_back(attachment);
    }
    return attachments;
}

const BoardItems& boardItems() {
    static const BoardItems made = [] {
        platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
        const auto emoji = JixXMLParser().getOutputArray();
        BoardItems b;
        for (std::size_t i = 0; i < 1000; ++i) {
            const std::string code = (*emoji)[i % emoji->size()].code;
            std::string content = std::string(kSentences[i % 4]) + code + kSentences[(i + 1) % 4];
            // Every fifth topic carries all four sentences, giving longer texts to cut. Topic 5
            // joins sentences 1 and 2, then 3 and 0.
            if (i % 5 == 0) content += kSentences[(i + 2) % 4] + code + kSentences[(i + 3) % 4];
            auto topic = std::make_shared<KibTopic>();
            topic->setContent(content);
            topic->setAttachments(boardAttachments(i));
            b.texts.push_back(CellCooker::partOfContent(content, true));
            b.topics.push_back(topic);
            auto review = std::make_shared<KibReview>();
            const std::string reply = std::string(kSentences[(i + 2) % 4]) + code;
            review->setContent(reply);
            // The offset gives a review another kind than its topic: topic 0 has no attachment
            // while its review has one picture. A review takes just the first attachment, and the
            // check is needed because front() on an empty vector is undefined, as for review 3.
            const auto attachments = boardAttachments(i + 1);
            if (!attachments.empty()) review->setAttachment(attachments.front());
            // Pushed right after the topic's text, since BM_ClassBoardTextsDirect tells the two
            // apart by odd and even index. The reply goes in whole, without the cut that the
            // topic's content gets.
            b.texts.push_back(reply);
            b.reviews.push_back(review);
        }
        return b;
    }();
    return made;
}

void BM_ClassBoardHeights(benchmark::State& state) {
    const auto& items = boardItems();
    for (auto _ : state) {
        forgetMeasurements(state);
        double total = 0;
        for (std::size_t i = 0; i < items.topics.size(); ++i) {
            total += CellCooker::heightForTopic(*items.topics[i], true);
            total += CellCooker::heightForReview(*items.reviews[i]);
        }
        benchmark::DoNotOptimize(total);
    }
    // The number of texts equals the number of rows, topics and reviews together, so both board
    // benchmarks count the same items.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(items.texts.size()));
}
BENCHMARK(BM_ClassBoardHeights)->Unit(benchmark::kMillisecond);

void BM_ClassBoardTextsDirect(benchmark::State& state) {
    const auto& items = boardItems();
    auto generator = JixTextImageGenerator::sharedGenerator();
    for (auto _ : state) {
        forgetMeasurements(state);
        double total = 0;
        // Even entries are topics and odd ones reviews, and the width follows from that: entry 6
        // is topic 3 at the topic width, entry 7 its review at the review width.
        for (std::size_t i = 0; i < items.texts.size(); ++i)
            total += generator->heightForContent(
                items.texts[i], CellCooker::kFontSize,
                i % 2 ? CellCooker::kReviewTextWidth : CellCooker::kTopicTextWidth);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(items.texts.size()));
}
BENCHMARK(BM_ClassBoardTextsDirect)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    // Runs the selected benchmarks once for the table; the two calls below then run their own
    // pairs again by turns.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must equal the registered ones exactly, because the filter made from them is
    // anchored at both ends; a name that matches nothing leaves the ratio line unprinted. The
    // models' side comes first, so a ratio above 1 means it is the slower one.
    reporter.printAlternatingRatio("1,000 topic row heights from the models", "BM_HeightForTopic",
                                   "the generator and the title measured directly",
                                   "BM_GeneratorAndTitleDirect", "(goal <= 1.3)");
    reporter.printAlternatingRatio("1,000 class topics and 1,000 reviews from the models",
                                   "BM_ClassBoardHeights", "their texts through the generator",
                                   "BM_ClassBoardTextsDirect", "(goal <= 1.3)");
    // Comes after the last alternating round, as those rounds still use the shared generator.
    platform::SharedInstances::resetAll();
    benchmark::Shutdown();
    return 0;
}
