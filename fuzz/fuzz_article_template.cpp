// Hostile bytes where the subscription article page is made and steered: the server's article
// record through the page maker (head, content, the bottom template and its placeholders), the
// template text itself, and each navigation the page or a link may start. Nothing may crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/message/article/WyxSubscribeArticleHtml.h"
#include "app/message/model/WyxSubscription.h"
#include "platform/web/HTMLDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    using Html = WyxSubscribeArticleHtml;

    // The text as the template, and as each placeholder of the real template's shape.
    (void)Html::filledTemplate(text, "1", "2", "3");
    (void)Html::filledTemplate("%@ <b>%@</b> %@ %% %d", text, text, text);

    // The text as the server's article record, and as its content alone.
    auto article = std::make_shared<WyxSubscription>();
    const auto record = nlohmann::json::parse(text, nullptr, false);
    if (record.is_object()) article->initWithDictionary(record);
    const auto page = Html::pageOf(*article, std::string("<div>%@ %@ %@</div>"), "详情");
    (void)platform::HTMLDocument::parse(page);
    auto content = std::make_shared<WyxSubscription>();
    content->initWithDictionary({{"content", text}, {"praiseCount", text}});
    (void)platform::HTMLDocument::parse(Html::pageOf(*content, std::nullopt, text));

    // The text as an address the page navigates to, by every kind of navigation.
    for (int type = 0; type <= 5; ++type)
        (void)Html::effectOf(static_cast<platform::WebViewNavigationType>(type), text);
    (void)Html::mayLoad(text, std::filesystem::path("/nonexistent/SubscribeBottomView.bundle"));
    (void)Html::mayLoad(text, std::nullopt);
    return 0;
}
