#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/people/mine/MineTabFixture.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"

namespace people::test {

// The mine tab's fixture with the demo user's password in the keychain, and the profile pages
// pushed onto the tab's stack as their openers push them.
class ProfileFixture : public MineTabFixture {
  protected:
    static constexpr const char* kPassword = "demo-pass-1";

    void SetUp() override {
        MineTabFixture::SetUp();
        auto& settings = platform::Settings::shared();
        settings.set("operator.appId", gateway::test::kOperatorAppId);
        settings.set("operator.appSecret", gateway::test::kOperatorSecret);
        settings.set("operator.callbackAddress", "http://127.0.0.5:18081");
        UserDefault::sharedUser()->setPassword(std::string(kPassword));
        gateway().recorder().clear();
    }

    template <class Page>
    std::shared_ptr<Page> push(std::shared_ptr<Page> page) {
        stack()->pushViewController(page, false);
        advance();
        return page;
    }
    // A page the registry makes, pushed.
    platform::ViewController* open(const std::string& name,
                                   const KibPageArguments& arguments = {}) {
        auto page = KibPageRegistry::shared().pageWithClassName(name, arguments);
        stack()->pushViewController(page, false);
        advance();
        return page.get();
    }
    // The page presented over the tab, wherever in the chain it was presented from.
    platform::ViewController* presented() const {
        platform::ViewController* page = shell();
        while (page && page->presentedViewController())
            page = page->presentedViewController().get();
        return page == shell() ? nullptr : page;
    }
    template <class Page>
    Page* topAs() const {
        return dynamic_cast<Page*>(top());
    }
    // Whether a status overlay has shown the text since the case began.
    static bool overlaid(const std::string& text) {
        const auto* view = platform::StatusOverlay::current();
        if (!view) return false;
        for (const auto& record : view->history()) {
            if (record.text.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<nlohmann::json> bodies(const std::string& service) {
        std::vector<nlohmann::json> all;
        for (const auto& call : gateway().recorder().callsOf(service)) all.push_back(call.bodyJson);
        return all;
    }
    ::testing::AssertionResult check(const platform::DriverResult& result) {
        advance();
        if (result.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << result.message << "\n" << screen();
    }
};

}  // namespace people::test
