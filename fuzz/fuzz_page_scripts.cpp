// Hostile pages and scripts through the script engine and its DOM binding: a page's own scripts,
// its click handlers, its timers and the app's evaluations. None may fault, and none may run
// much past the time budget.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/RunLoop.h"
#include "platform/web/HTMLDocument.h"
#include "platform/web/HTMLText.h"
#include "platform/web/ScriptHost.h"

namespace {

constexpr double kBudget = 0.01;
constexpr std::size_t kMaxTaps = 40;

void check(bool holds) {
    if (!holds) std::abort();
}

std::shared_ptr<platform::VirtualClock> virtualClock() {
    static auto shared = [] {
        auto made = std::make_shared<platform::VirtualClock>(1.7e9);
        platform::RunLoop::main().setClock(made);
        platform::Logger::shared().setLevelMask(0);
        return made;
    }();
    return shared;
}

// Every element the page shows, tapped by its position now (a handler may drop the rest).
void tapAll(platform::ScriptHost& host, platform::HTMLDocument& document) {
    for (std::size_t i = 0; i < kMaxTaps; ++i) {
        auto all = document.elements([](const platform::HTMLElement&) { return true; });
        if (i >= all.size()) break;
        platform::HTMLElement& element = *all[i];
        (void)host.hasClickHandler(element);
        auto again = host.keep(element);
        (void)host.dispatchClick(element);
        // Its handlers may have taken it off the page.
        platform::HTMLElement* still = again();
        if (still && still->tagName() == "form") (void)host.dispatchSubmit(*still);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    (void)virtualClock();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The page, then after a line "--" the app's scripts, one a line.
    const std::size_t cut = input.find("\n--\n");
    const std::string_view html = input.substr(0, cut);
    std::string_view scripts = cut == std::string_view::npos ? "" : input.substr(cut + 4);

    auto document = platform::HTMLDocument::parse(html);
    const auto started = std::chrono::steady_clock::now();
    {
        platform::ScriptHost host;
        host.setTimeBudget(kBudget);
        platform::ScriptHost::Actions actions;
        actions.confirm = [](const std::string&) { return true; };
        actions.prompt = [](const std::string&, const std::string& value) {
            return std::optional<std::string>(value);
        };
        host.setActions(actions);
        // A closed port: a page's requests fail at once.
        host.pageShown(document, "http://127.0.0.1:1/page.html");
        bool ran = false;
        host.runScripts([&ran] { ran = true; });
        check(ran);
        tapAll(host, *document);
        platform::RunLoop::main().runFor(0.3);
        while (!scripts.empty()) {
            const std::size_t end = scripts.find('\n');
            auto outcome = host.evaluate(std::string(scripts.substr(0, end)), document.get(),
                                         "http://127.0.0.1:1/page.html");
            check(!outcome.exception || outcome.value.isUndefined());
            scripts = end == std::string_view::npos ? "" : scripts.substr(end + 1);
        }
        const auto tappable = [&host](const platform::HTMLElement& e) {
            return host.hasClickHandler(const_cast<platform::HTMLElement&>(e));
        };
        (void)platform::HTMLText::screenLines(*document, tappable);
        (void)document->title();
    }
    platform::RunLoop::main().runFor(0.05);
    // Each run stops at its budget; a page has a bounded number of them.
    check(std::chrono::steady_clock::now() - started < std::chrono::seconds(30));
    return 0;
}
