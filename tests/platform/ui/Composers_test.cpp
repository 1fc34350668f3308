// The device's mail and message composers: what the app fills in shows on the screen while the
// composer is on top, each of the person's answers reaches the listener once, and the device's
// two answers (a mail account, texting) are the test's to set.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/MessageComposeViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// A page that presents the composers and closes them when told, as the app's pages do.
class ComposingPage : public ViewController,
                      public MailComposeViewControllerDelegate,
                      public MessageComposeViewControllerDelegate {
  public:
    // Both listener methods record the answer first and then dismiss. Neither uses the composer
    // passed in, and the third mail parameter, an optional string, is ignored, so the tests judge
    // by the result alone.
    void mailComposeController_didFinishWithResult(MailComposeViewController&,
                                                   MailComposeResult result,
                                                   const std::optional<std::string>&) override {
        mailResults.push_back(result);
        dismissViewControllerAnimated(true, nullptr);
    }
    void messageComposeViewController_didFinishWithResult(MessageComposeViewController&,
                                                          MessageComposeResult result) override {
        messageResults.push_back(result);
        dismissViewControllerAnimated(true, nullptr);
    }
    std::vector<MailComposeResult> mailResults;
    std::vector<MessageComposeResult> messageResults;
};

// The window holds a navigation controller with the page in it. The page is therefore both the
// presenter of a composer and its listener, and it outlives each composer a test makes.
class ComposersTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        page = make<ComposingPage>();
        window->setRootViewController(make<NavigationController>(page));
        window->makeKeyAndVisible();
        loop().runFor(1);
    }
    // A plain substring search in the driver's text of the screen, so a passing check says that
    // the text is visible somewhere, not where.
    bool shows(const std::string& text) { return driver.screen().find(text) != std::string::npos; }
    std::shared_ptr<Window> window;
    std::shared_ptr<ComposingPage> page;
    Driver driver;
};

TEST_F(ComposersTest, TheMailComposerShowsItsFieldsAndEachAnswerReachesTheListenerOnce) {
    struct Case {
        const char* button;
        MailComposeResult result;
    };
    for (const Case& c :
         {Case{"发送", MailComposeResult::Sent}, Case{"取消", MailComposeResult::Cancelled}}) {
        SCOPED_TRACE(c.button);
        // The page serves both rounds. Without the clearing, the second round would hold Sent and
        // Cancelled and fail the comparison with a single result.
        page->mailResults.clear();
        auto mail = make<MailComposeViewController>();
        mail->setMailComposeDelegate(page);
        mail->setSubject("");
        mail->setToRecipients({"li.lei@example.cn"});
        page->presentViewController(mail, true, nullptr);
        loop().runFor(1);
        EXPECT_TRUE(shows("收件人：li.lei@example.cn")) << driver.screen();
        // A failed tap ends the test here, because everything below depends on an answer having
        // been given.
        ASSERT_TRUE(driver.tap(c.button));
        // The composer stays until its presenter takes it away; a second tap is no answer.
        mail->sendButtonClicked();
        loop().runFor(1);
        // Comparing with a one-element vector checks the kind of answer and the count together: a
        // result reported again by the direct second call would make two elements.
        EXPECT_EQ(page->mailResults, std::vector<MailComposeResult>{c.result});
        EXPECT_TRUE(mail->isFinished());
        EXPECT_EQ(window->rootViewController()->presentedViewController(), nullptr);
        // Only the label in front of the address is searched for, so the check holds whatever the
        // recipients were.
        EXPECT_FALSE(shows("收件人："));
    }
}

TEST_F(ComposersTest, TheMessageComposerShowsItsRecipientsAndEndsWithItsResult) {
    auto text = make<MessageComposeViewController>();
    text->setMessageComposeDelegate(page);
    text->setRecipients({"13800001001", "13800001002"});
    text->setBody("明天八点集合");
    page->presentViewController(text, false, nullptr);
    loop().runFor(1);
    // Two recipients are shown in the order given, joined by a comma and a blank.
    EXPECT_TRUE(shows("收件人：13800001001, 13800001002")) << driver.screen();
    EXPECT_TRUE(shows("明天八点集合"));
    ASSERT_TRUE(driver.tap("发送"));
    loop().runFor(1);
    EXPECT_EQ(page->messageResults, std::vector<MessageComposeResult>{MessageComposeResult::Sent});
}

TEST_F(ComposersTest, AComposerWithoutListenerStaysUpAndTheDevicesAnswersAreSetAndReset) {
    auto mail = make<MailComposeViewController>();
    page->presentViewController(mail, false, nullptr);
    loop().runFor(1);
    ASSERT_TRUE(driver.tap("取消"));
    loop().runFor(1);
    // No listener was set, so nobody called dismiss and the cancelled composer is still up. The
    // page presented it, yet the window's root, the navigation controller around the page, is the
    // one that reports it.
    EXPECT_EQ(window->rootViewController()->presentedViewController(), mail);

    EXPECT_TRUE(MailComposeViewController::canSendMail());
    EXPECT_TRUE(MessageComposeViewController::canSendText());
    // Both answers are static and belong to no composer. They start as true, and the reset of the
    // shared instances brings that back, so a false set here does not outlive it.
    MailComposeViewController::setCanSendMail(false);
    MessageComposeViewController::setCanSendText(false);
    EXPECT_FALSE(MailComposeViewController::canSendMail());
    EXPECT_FALSE(MessageComposeViewController::canSendText());
    SharedInstances::resetAll();
    EXPECT_TRUE(MailComposeViewController::canSendMail());
    EXPECT_TRUE(MessageComposeViewController::canSendText());
}

}  // namespace
}  // namespace platform
