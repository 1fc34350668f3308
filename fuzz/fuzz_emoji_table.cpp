// Hostile bytes as the emoji table, and texts cooked, measured, laid out and drawn with what was
// read: nothing may crash, every emoji kept has a code and a picture, and the lines the view made
// hold the whole text, each after the one before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/composer/emoji/JixXMLParser.h"
#include "app/composer/emoji/RuvEmojiCooker.h"
#include "app/composer/richtext/JixTextImageGenerator.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/WorkQueue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto box = platform::Sandbox::makeTemporary();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::SharedInstances::resetAll();
    platform::Bundle::main().setResourceRoot(box->root());
    if (!platform::FileManager::writeFile(box->root() / "arrays.xml", bytes).ok()) return 0;
    const auto emoji = JixXMLParser().getOutputArray();
    for (const auto& entry : *emoji) {
        if (entry.code.empty() || entry.url.empty()) std::abort();
    }
    // The document's own bytes as a text with whatever codes it holds.
    const auto cooked = RuvEmojiCooker::sharedInstence()->cookEmojiPlainString(bytes);
    (void)cooked.length();
    auto generator = JixTextImageGenerator::sharedGenerator();
    (void)generator->heightForContent(bytes, 15, 280);
    (void)generator->getComponentsOfContent(bytes);
    // On the topic detail page: 300 wide, 12 points.
    auto view = generator->generateTextImageViewWithFrame({0, 0, 300, 0}, bytes, std::nullopt, 12);
    platform::WorkQueue::global().drain();
    platform::RunLoop::main().runUntilIdle();
    view->displayIfNeeded();
    if (const auto& frame = view->ctFrame()) {
        std::size_t next = 0;
        for (const auto& line : frame->lines()) {
            if (line.stringRange().location != next) std::abort();
            next = line.stringRange().end();
        }
        if (next != view->attrEmotionString()->length()) std::abort();
    }
    return 0;
}
