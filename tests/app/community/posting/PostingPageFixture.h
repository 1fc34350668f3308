#pragma once

#include <memory>
#include <string>

#include "../pages/CommunityPageFixture.h"
#include "app/community/posting/KibTopicComposerViewController.h"
#include "app/composer/JixVoiceRecorder.h"
#include "app/framework/base/TemplatePictureStore.h"
#include "app/framework/base/TemplateViewController.h"
#include "demo/resource/ResourceProxySite.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"

namespace community::test {

// A posting page pushed by name over a plain page, as its openers push it, with photos written
// into the user's image folder and the demo's resource proxy at hand.
class PostingPageFixture : public CommunityPageFixture {
  protected:
    void SetUp() override {
        CommunityPageFixture::SetUp();
        root = show(platform::make<TemplateViewController>());
    }
    template <class Page>
    std::shared_ptr<Page> open(const char* className, const KibPageArguments& arguments,
                               const KibPageLinks& links = {}) {
        auto page = std::dynamic_pointer_cast<Page>(
            KibPageRegistry::shared().pageWithClassName(className, arguments, links));
        EXPECT_NE(page, nullptr) << className;
        if (page) nav->pushViewController(page, false);
        advance();
        return page;
    }
    // A JPEG of that size in the user's image folder, named as the page framework names them.
    static std::string photoFile(int number, double width, double height) {
        const auto image =
            platform::Image::solid(platform::Color::colorWithWhite(number / 10.0), {width, height});
        return TemplatePictureStore::save(image, 0.5, std::to_string(number)).value_or("");
    }
    static std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }
    demo::ResourceProxySite& proxy() { return demo().resourceProxy(); }
    // A finger on the page's voice button for that long, then lifted inside it.
    void holdVoice(const std::shared_ptr<platform::View>& button, double seconds) {
        ASSERT_TRUE(driver.touchDown(button));
        platform::RunLoop::main().runFor(seconds);
        ASSERT_TRUE(driver.touchUp());
    }
    void tapPost(KibTopicComposerViewController& page) {
        ASSERT_TRUE(driver.tapView(page.createButton()));
    }
    // Runs the loop until the condition holds, while uploads wait in the proxy's gate.
    static void runUntil(const std::function<bool()>& done) {
        ASSERT_TRUE(platform::RunLoop::main().runUntil(done, 20.0));
    }
    static bool shown(const std::string& overlay) {
        const auto all = overlays();
        return std::find(all.begin(), all.end(), overlay) != all.end();
    }

    std::shared_ptr<TemplateViewController> root;
};

}  // namespace community::test
