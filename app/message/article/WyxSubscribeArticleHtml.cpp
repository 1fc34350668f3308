#include "app/message/article/WyxSubscribeArticleHtml.h"

#include <cmath>

#include "app/message/model/WyxSubscription.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/web/WebAddress.h"

using platform::WebViewNavigationType;

namespace {

constexpr std::string_view kFormatMark = "%@";
constexpr int kFills = 3;

// A count as the template shows it: 0 when the article has none.
std::string countText(const nlohmann::json& count) {
    if (count.is_number_integer()) return std::to_string(count.get<long long>());
    const auto value = platform::Json::number(count);
    return value ? std::to_string(static_cast<long long>(std::trunc(*value))) : "0";
}

std::string textEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string WyxSubscribeArticleHtml::headOf(const std::string& title) {
    return "<head><title>" + textEscaped(title) + "</title>" + kStyle + "</head>";
}

std::string WyxSubscribeArticleHtml::filledTemplate(const std::string& format,
                                                    const std::string& first,
                                                    const std::string& second,
                                                    const std::string& third) {
    const std::string* values[kFills] = {&first, &second, &third};
    std::string page;
    std::size_t from = 0;
    for (const auto* value : values) {
        const auto at = format.find(kFormatMark, from);
        if (at == std::string::npos) break;
        page.append(format, from, at - from);
        page += *value;
        from = at + kFormatMark.size();
    }
    page.append(format, from, std::string::npos);
    return page;
}

std::string WyxSubscribeArticleHtml::pageOf(const WyxSubscription& article,
                                            const std::optional<std::string>& format,
                                            const std::string& defaultTitle) {
    const auto title = platform::Json::text(article.articleTitle()).value_or("");
    std::string page = headOf(title.empty() ? defaultTitle : title);
    page += platform::Json::text(article.articleContent()).value_or("");
    if (!format) return page;
    return page + filledTemplate(*format, countText(article.clickAmount()),
                                 article.voted() ? kPraisedFile : kPraiseFile,
                                 countText(article.voteCount()));
}

WyxSubscribeArticleHtml::Effect WyxSubscribeArticleHtml::effectOf(WebViewNavigationType type,
                                                                  const std::string& address) {
    if (type == WebViewNavigationType::Other) {
        if (address == kPraiseMessage) return Effect::Praise;
        if (address == kCollectMessage) return Effect::Nothing;
        return Effect::Load;
    }
    if (type != WebViewNavigationType::LinkClicked) return Effect::Load;
    if (address.starts_with("tel")) return Effect::Phone;
    if (address.starts_with("URL") || address.starts_with("http")) return Effect::WebPage;
    if (address.starts_with("kib://")) return Effect::AppLink;
    return Effect::Nothing;
}

bool WyxSubscribeArticleHtml::mayLoad(const std::string& address,
                                      const std::optional<std::filesystem::path>& bundleFolder) {
    const auto scheme = platform::WebAddress::scheme(address);
    if (scheme == "http" || scheme == "https") return true;
    if (scheme != "file" || !bundleFolder) return false;
    const auto file = platform::WebAddress::confinedFile(address);
    if (!file) return false;
    std::error_code error;
    const auto folder = std::filesystem::weakly_canonical(*bundleFolder, error);
    if (error) return false;
    const auto relative = file->lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

std::optional<std::filesystem::path> WyxSubscribeArticleHtml::bundleFolder() {
    const auto file = templateFile();
    if (!file) return std::nullopt;
    return file->parent_path();
}

std::optional<std::filesystem::path> WyxSubscribeArticleHtml::templateFile() {
    return platform::Bundle::main().pathForResource(kTemplate, "html",
                                                    std::string(kBundle) + ".bundle");
}
