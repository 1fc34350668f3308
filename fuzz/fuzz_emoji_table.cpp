// Hostile bytes as the emoji table, and texts cooked and measured with what was read: nothing
// may crash, and every emoji kept has a code and a picture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/composer/emoji/JixXMLParser.h"
#include "app/composer/emoji/RuvEmojiCooker.h"
#include "app/composer/richtext/JixTextImageGenerator.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"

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
    return 0;
}
