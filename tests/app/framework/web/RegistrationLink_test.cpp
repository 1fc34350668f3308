#include "WebPageFixture.h"
#include "app/framework/KibMainTabPresenter.h"
#include "app/framework/KibPageRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/NavigationItem.h"

namespace webpage::test {
namespace {

// The application delegate as far as a registration page's last link reaches it.
class ShellDelegate : public platform::ApplicationDelegate, public KibMainTabPresenter {
  public:
    void presentMainTabAnimated(bool animated) override { presented.push_back(animated); }
    std::vector<bool> presented;
};

class RegistrationLinkTest : public WebPageFixture {
  protected:
    void SetUp() override {
        WebPageFixture::SetUp();
        platform::Application::sharedApplication().setDelegate(
            platform::WeakRef<platform::ApplicationDelegate>(shell));
    }
    std::shared_ptr<ShellDelegate> shell = std::make_shared<ShellDelegate>();
};

// The whole way a first-time user leaves the registration page: the page's link, the web page's
// navigation policy, the link router, the application delegate.
TEST_F(RegistrationLinkTest, TheRegistrationPagesLastLinkPresentsTheMainShell) {
    auto page = std::dynamic_pointer_cast<WyxKibWebViewController>(
        KibPageRegistry::shared().pageWithClassName(WyxKibWebViewController::kClassName,
                                                    {{"urlString", pageUrl("register")}}));
    ASSERT_TRUE(page);
    std::vector<std::string> seen;
    page->setDecideToLoad([&seen](const std::string& address) { seen.push_back(address); });
    show(page);
    EXPECT_EQ(page->navigationItem().title(), "澄川研修院");
    ASSERT_TRUE(shell->presented.empty());

    ASSERT_TRUE(driver.webLink("完成"));
    settleAll();
    EXPECT_EQ(shell->presented, std::vector<bool>{true});
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().rfind("kib://jump?", 0), 0u) << seen.back();
    // The app's own link never reaches the server.
    EXPECT_EQ(page->wkWebView()->URL(), pageUrl("register"));
}

}  // namespace
}  // namespace webpage::test
