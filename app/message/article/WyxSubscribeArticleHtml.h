#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/web/WebView.h"

class WyxSubscription;

// How an article becomes its page and what the page may do: the fixed head, the article's
// content and the bottom template with its three placeholders, and the answer to each
// navigation the page or a tapped link starts.
class WyxSubscribeArticleHtml {
  public:
    static constexpr const char* kStyle =
        "<style>img{max-width:305px !important; height:auto;}</style>";
    static constexpr const char* kBundle = "SubscribeBottomView";
    static constexpr const char* kTemplate = "SubscribeArticleBottomView";
    static constexpr const char* kPraisedFile = "subscribe_praise_press@2x.png";
    static constexpr const char* kPraiseFile = "subscribe_praise@2x.png";
    static constexpr const char* kPraiseMessage = "wyx:PraiseBtnClicked";
    static constexpr const char* kCollectMessage = "wyx:CollectBtnClicked";

    enum class Effect { Praise, Nothing, Load, Phone, WebPage, AppLink };

    // The template with its first three "%@" filled in order; every other "%" stays.
    static std::string filledTemplate(const std::string& format, const std::string& first,
                                      const std::string& second, const std::string& third);
    // The fixed head, titled: the page is loaded from the template's file, whose address would
    // otherwise stand as its title.
    static std::string headOf(const std::string& title);
    // Head, content and the filled template (head and content alone without a template); the
    // head carries the article's title, or `defaultTitle` for an article without one.
    static std::string pageOf(const WyxSubscription& article,
                              const std::optional<std::string>& format,
                              const std::string& defaultTitle);
    // What a navigation does, by its type and address (compared as written).
    static Effect effectOf(platform::WebViewNavigationType type, const std::string& address);
    // Besides the first page, the article's web view loads http and https addresses and files
    // inside the template's folder, nothing else.
    static bool mayLoad(const std::string& address,
                        const std::optional<std::filesystem::path>& bundleFolder);

    // The template's folder and file in the app's resources.
    static std::optional<std::filesystem::path> bundleFolder();
    static std::optional<std::filesystem::path> templateFile();
};
