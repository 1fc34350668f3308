#pragma once

#include <memory>

#include "platform/ui/Color.h"

namespace platform {
class Label;
class View;
}  // namespace platform

class TemplateViewController;

// The base page's two full-screen notices, laid out for the main screen as it is when they are
// made: the empty view (a picture over one line of text) and the network-error view (a picture,
// a headline, a hint and a reload button that calls the page's loadDataAgain).
class TemplateStatusViews {
  public:
    static constexpr const char* kEmptyImage = "class_certificate_icon";
    static constexpr const char* kNetworkImage = "network_broken";
    static constexpr const char* kNetworkHeadline = "网络不给力哦，请稍后再试！";
    static constexpr const char* kNetworkHint = "请检查您的手机是否联网，点击按钮重新加载";
    static constexpr const char* kReloadTitle = "重新加载";
    static constexpr const char* kReloadNormal = "input_holdon_normal";
    static constexpr const char* kReloadPressed = "input_holdon_press";

    static platform::Color pageBackground() {
        return platform::Color::colorWithRed(0.937, 0.937, 0.957, 1);
    }
    static platform::Color emptyBackground() {
        return platform::Color::colorWithRed(0.925, 0.925, 0.945, 1);
    }
    static platform::Color emptyText() {
        return platform::Color::colorWithRed(0.749, 0.749, 0.671, 1);
    }
    static platform::Color headlineText() { return platform::Color::colorWithWhite(0.196, 1); }
    static platform::Color hintText() { return platform::Color::colorWithWhite(0.467, 1); }

    struct EmptyView {
        std::shared_ptr<platform::View> view;
        std::shared_ptr<platform::Label> label;
    };
    static EmptyView makeEmptyView();
    static std::shared_ptr<platform::View> makeNetworkErrorView(TemplateViewController& page);
};
