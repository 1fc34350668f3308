// Pushed pages show the app's picture back button, and it takes the person back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/community/mine/MineTopicViewController.h"
#include "app/enrolment/SignupInputViewController.h"
#include "app/enrolment/SignupScanViewController.h"
#include "app/enrolment/WyxOnlineEnrolInfoController.h"
#include "app/enrolment/attendance/AdminSignMainController.h"
#include "app/enrolment/attendance/WyxAdminPersonSignStatusController.h"
#include "app/enrolment/attendance/WyxAdminSignDetailController.h"
#include "app/enrolment/attendance/WyxAdminSignQRScanController.h"
#include "app/enrolment/attendance/WyxAdminSignQRScanResultController.h"
#include "app/enrolment/attendance/WyxClassSubstituteContainerController.h"
#include "app/enrolment/attendance/WyxStuSignDetailController.h"
#include "app/enrolment/attendance/WyxStuSignMainController.h"
#include "app/evaluation/questionnaire/WyxQuestionnaireViewController.h"
#include "app/evaluation/student/WyxRevEvaluateListController.h"
#include "app/people/containers/WyxMineCollectOrReviewContainerController.h"
#include "app/people/containers/WyxMineCommentsController.h"
#include "app/people/downloads/KibClearCacheViewController.h"
#include "app/support/RootPageFixture.h"
#include "app/transfer/pages/KibReceiptViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/ui/ScreenText.h"

namespace {

// Builds on the root page fixture, which supplies the navigation, root page and driver the test
// uses. The base SetUp runs first, then the bundle is pointed at the program's resources, so
// pictures are looked up there.
class KibAppBackButtonTest : public gateway::test::RootPageFixture {
  protected:
    void SetUp() override {
        RootPageFixture::SetUp();
        platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
    }
};

struct PushedPage {
    const char* name;
    // Holds a maker, not a page, so a page is built only when its turn comes, after SetUp has run
    // and the page before it has been removed.
    std::function<std::shared_ptr<platform::ViewController>()> make;
};

// Page must be constructible without arguments. The lambda captures nothing, and its result
// converts to the base pointer that the table stores.
template <class Page>
PushedPage page(const char* name) {
    return {name, [] { return platform::make<Page>(); }};
}

TEST_F(KibAppBackButtonTest, EveryPushedPageShowsThePictureBackButtonThatGoesBack) {
    const PushedPage pages[] = {
        page<WyxStuSignMainController>("trainee sign-in"),
        page<WyxStuSignDetailController>("trainee sign details"),
        page<AdminSignMainController>("administrator sign-in home"),
        page<WyxAdminSignDetailController>("administrator sign details"),
        page<WyxAdminSignQRScanController>("administrator scanner"),
        page<WyxAdminSignQRScanResultController>("scan results"),
        page<WyxClassSubstituteContainerController>("substitute sign-in"),
        page<WyxAdminPersonSignStatusController>("one trainee's sign status"),
        page<KibClearCacheViewController>("downloads"),
        page<KibReceiptViewController>("transfer receipt"),
        page<SignupScanViewController>("enrolment scanner"),
        page<SignupInputViewController>("enrolment by invitation code"),
        page<WyxRevEvaluateListController>("trainee evaluation list"),
        page<WyxQuestionnaireViewController>("online class questionnaire"),
        page<WyxOnlineEnrolInfoController>("online class enrolment"),
        page<WyxMineCommentsController>("the user's comments"),
        page<WyxMineCollectOrReviewContainerController>("the user's collections"),
        page<MineTopicViewController>("the user's topics"),
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        // Pushed without animation, so one advance is relied on to bring the page and its bar on
        // screen before the text is read.
        nav->pushViewController(p.make(), false);
        advance();
        const auto shown = platform::ScreenText(driver).text();
        // The two markers must be adjacent in the screen text: a title or another item between the
        // bar's start and the picture fails the check, even if the picture is there.
        EXPECT_NE(shown.find("[nav] [image:btn_back_normal]"), std::string::npos) << shown;
        // The result is kept and checked after the advance, so the pop that the tap starts has
        // time to settle before the stack is examined.
        const auto tapped = driver.tap("btn_back_normal");
        advance();
        EXPECT_TRUE(tapped.ok) << tapped.message;
        // One page was pushed above the root, so a single tap must uncover the root itself. A
        // failed expectation doesn't stop the test, so the loop below then removes whatever
        // stayed: a stack of 2 is popped once, while after a working tap the size is already 1 and
        // nothing is popped. The next page therefore starts from the root either way.
        EXPECT_EQ(nav->topViewController(), root.get());
        while (nav->viewControllers().size() > 1) nav->popViewControllerAnimated(false);
        // Lets those pops settle before the next page is made.
        advance();
    }
}

}  // namespace
