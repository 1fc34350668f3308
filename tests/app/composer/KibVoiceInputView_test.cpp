// The topic lists' quick-post bar driven as a person does: the switch, the camera and editor
// buttons, and a finger held on the talk button while the drawers keep still.

#include "app/composer/KibVoiceInputView.h"

#include <gtest/gtest.h>

#include "VoiceFixture.h"
#include "app/community/WyxCircleHomeDrawerController.h"
#include "app/community/ZoneMenuManager.h"
#include "app/training/MenuManager.h"
#include "platform/media/MP3Decoder.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanGestureRecognizer.h"

namespace voice::test {
namespace {

namespace fs = std::filesystem;
using Operation = KibVoiceInputViewDelegate::Operation;

// One flag answers for every operation alike, so switching it off must silence the camera and the
// editor together. The calls go into one list, which shows their order as well as their number.
struct VoiceInputViewOwner : KibVoiceInputViewDelegate {
    bool respondsTo(Operation) const override { return answers; }
    void voiceInputViewClickedCamera() override { said.push_back("camera"); }
    void voiceInputViewClickedTextButton() override { said.push_back("editor"); }
    void voiceInputViewEndRecordingWithPath(const std::string& path,
                                            const std::string& duration) override {
        // The duration arrives as text and is kept as it came, so the tests compare its exact
        // spelling. The path depends on the sandbox and is kept apart.
        said.push_back("clip " + duration);
        clipPath = path;
    }
    bool answers = true;
    std::vector<std::string> said;
    std::string clipPath;
};

class KibVoiceInputViewTest : public VoiceFixture {
  protected:
    void SetUp() override {
        // The base class makes the page and the key window, so it has to run before the bar can be
        // added.
        VoiceFixture::SetUp();
        // The bar stands at the foot of a screen of 375 by 667, with its top at 623.
        bar = std::make_shared<KibVoiceInputView>(platform::Rect(0, 667 - 44, 375, 44));
        bar->setDelegate(owner);
        page->view()->addSubview(bar);
        if (withDrawers()) {
            // The class drawer comes from its manager, while the circle drawer is made here and
            // handed to its manager.
            classDrawer = MenuManager::sharedInstence()->menuController();
            circleDrawer = platform::make<WyxCircleHomeDrawerController>();
            ZoneMenuManager::shared()->setMenuController(circleDrawer);
        }
        // This tap brings out the talk button, so each test starts in talking mode and finds the
        // switch selected.
        ASSERT_TRUE(driver.tapView(bar->switchButton()));
    }

    // Called from SetUp and not from a constructor, so the override of a derived fixture is the
    // one that answers.
    virtual bool withDrawers() const { return true; }

    // Down on the talk button, held on the clock; the checks while it is held; then `end`.
    template <class End>
    void hold(double seconds, End end) {
        // A failed ASSERT here leaves only this helper: `end` is then not called, and the test
        // body goes on after hold.
        ASSERT_TRUE(driver.touchDown(bar->voiceButton()));
        platform::RunLoop::main().runFor(seconds);
        // A drawer's pan that took over the touch would end it early, and the later checks would
        // then say nothing about a held finger.
        ASSERT_TRUE(driver.isTouching()) << "the finger's touch ended while it was held";
        EXPECT_TRUE(overlayShown());
        EXPECT_TRUE(ignoringTouches());
        // A second finger must reach nothing while the first one talks.
        EXPECT_FALSE(driver.tapView(bar->cameraButton()));
        EXPECT_FALSE(bar->switchButton()->isEnabled());
        for (auto* pan : pans()) {
            EXPECT_FALSE(pan->isEnabled());
            // Switching this off as well matters, because a pan that is recognised with it on
            // cancels the touch of the view below, here the talk button.
            EXPECT_FALSE(pan->cancelsTouchesInView());
        }
        // The finger is still down at this point; `end` has to lift it, drag it or cancel it.
        end();
    }
    // The pointers belong to the drawers that the fixture holds. Without drawers the list is
    // empty, so the loops do nothing and the null members are not touched.
    std::vector<platform::PanGestureRecognizer*> pans() {
        if (!withDrawers()) return {};
        return {&classDrawer->panGesture(), &circleDrawer->panGesture()};
    }
    // What a person gets back once the finger is off: the window, the switch and both drawers.
    void expectEverythingBack() {
        EXPECT_FALSE(overlayShown());
        EXPECT_FALSE(ignoringTouches());
        EXPECT_TRUE(bar->switchButton()->isEnabled());
        for (auto* pan : pans()) {
            EXPECT_TRUE(pan->isEnabled());
            EXPECT_TRUE(pan->cancelsTouchesInView());
        }
        // The recorder is shared, so a recording left running would reach into the next test.
        EXPECT_FALSE(recorder()->isRecording());
    }

    std::shared_ptr<VoiceInputViewOwner> owner = std::make_shared<VoiceInputViewOwner>();
    std::shared_ptr<KibVoiceInputView> bar;
    std::shared_ptr<platform::DrawerController> classDrawer;
    std::shared_ptr<WyxCircleHomeDrawerController> circleDrawer;
};

TEST_F(KibVoiceInputViewTest, TheSwitchTradesTheEditorButtonForTheTalkButton) {
    EXPECT_TRUE(bar->switchButton()->isSelected());
    EXPECT_FALSE(bar->voiceButton()->isHidden());
    EXPECT_TRUE(bar->textButton()->isHidden());
    ASSERT_TRUE(driver.tapView(bar->switchButton()));
    EXPECT_FALSE(bar->switchButton()->isSelected());
    EXPECT_TRUE(bar->voiceButton()->isHidden());
    EXPECT_FALSE(bar->textButton()->isHidden());
    EXPECT_EQ(bar->voiceButton()->titleForState(platform::control_state::Normal),
              KibVoiceInputView::kHoldTitle);
    // On a screen wider than 320 the camera keeps to the right edge.
    EXPECT_EQ(bar->cameraButton()->frame(), platform::Rect(325, 0, 40, 44));
    // The editor button ends at 60 + 255 = 315, 10 before the camera, and its height of 30 is
    // centred in 44 by a top of 7.
    EXPECT_EQ(bar->textButton()->frame(), platform::Rect(60, 7, 255, 30));
}

TEST_F(KibVoiceInputViewTest, TheEditorButtonNamesAnnouncementsOnTheBroadcastBoard) {
    for (auto [announcement, title] :
         {std::pair{true, "发布新公告"}, std::pair{false, "发布新话题"}}) {
        bar->setIsAnnoucement(announcement);
        EXPECT_EQ(bar->textButton()->titleForState(platform::control_state::Normal), title);
    }
}

TEST_F(KibVoiceInputViewTest, CameraAndEditorAreReportedToAnOwnerThatAnswers) {
    ASSERT_TRUE(driver.tapView(bar->cameraButton()));
    // The editor button is hidden in talking mode, so the switch has to be tapped before it can
    // be.
    ASSERT_TRUE(driver.tapView(bar->switchButton()));
    ASSERT_TRUE(driver.tapView(bar->textButton()));
    owner->answers = false;
    // The taps must still land when the owner does not answer; only the report is left out.
    ASSERT_TRUE(driver.tapView(bar->cameraButton()));
    ASSERT_TRUE(driver.tapView(bar->textButton()));
    EXPECT_EQ(owner->said, (std::vector<std::string>{"camera", "editor"}));
}

TEST_F(KibVoiceInputViewTest, HoldingThreePointSevenSecondsPostsAClipOfThreeSeconds) {
    hold(3.7, [&] {
        EXPECT_EQ(hint(), JixVoiceView::kSlideUpText);
        ASSERT_TRUE(driver.touchUp());
    });
    // The duration is cut to whole seconds and given in thousandths: 3.7 becomes 3 and then 3000,
    // not 4000.
    ASSERT_EQ(owner->said, (std::vector<std::string>{"clip 3000"}));
    EXPECT_EQ(owner->clipPath, (userFolder(kUser) / "record.mp3").string());
    const auto decoded = platform::MP3Decoder::decodeFile(owner->clipPath);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->sampleRate, 8000);
    // Only the reported text is cut; the sound keeps its full length.
    EXPECT_NEAR(decoded->duration(), 3.7, 0.01);
    expectEverythingBack();
}

TEST_F(KibVoiceInputViewTest, HoldingThreeSecondsPostsTheText3000) {
    // This is the edge of the cutting: a length that came out slightly under 3 would be cut to 2
    // and post 2000.
    hold(3, [&] { ASSERT_TRUE(driver.touchUp()); });
    EXPECT_EQ(owner->said, (std::vector<std::string>{"clip 3000"}));
}

TEST_F(KibVoiceInputViewTest, HalfASecondPostsNothingAndSaysTooShort) {
    hold(0.5, [&] { ASSERT_TRUE(driver.touchUp()); });
    EXPECT_TRUE(owner->said.empty());
    EXPECT_EQ(hint(), JixVoiceView::kTooShortText);
    // The overlay outlives the finger here so that the hint can be read. That is why the window is
    // checked for its return only after the fade has run.
    EXPECT_TRUE(overlayShown());
    platform::RunLoop::main().runFor(JixVoiceView::kFadeDuration);
    expectEverythingBack();
    EXPECT_FALSE(fs::exists(userFolder(kUser) / "record.mp3"));
}

TEST_F(KibVoiceInputViewTest, DraggingOutWarnsAndReleasingOutsideThrowsTheRecordingAway) {
    hold(2, [&] {
        ASSERT_TRUE(driver.touchMoveOutside());
        EXPECT_EQ(hint(), JixVoiceView::kReleaseText);
        // Converting to a null view gives window points, which is what the driver's moves take.
        const auto centre =
            bar->voiceButton()->convertPoint_toView(bar->voiceButton()->bounds().center(), nullptr);
        ASSERT_TRUE(driver.touchMove(centre));
        EXPECT_EQ(hint(), JixVoiceView::kSlideUpText);
        // Going out a second time shows that coming back did not settle the matter: the place of
        // the release decides.
        ASSERT_TRUE(driver.touchMoveOutside());
        ASSERT_TRUE(driver.touchUp());
    });
    EXPECT_TRUE(owner->said.empty());
    EXPECT_FALSE(fs::exists(userFolder(kUser) / "record.caf"));
    expectEverythingBack();
}

TEST_F(KibVoiceInputViewTest, ATouchTheSystemCancelsGivesTheWindowTheSwitchAndBothDrawersBack) {
    // At 2.5 seconds the recording is long enough to be posted, so the silence below comes from
    // the cancelling and not from the length.
    hold(2.5, [&] { ASSERT_TRUE(driver.touchCancel()); });
    EXPECT_TRUE(owner->said.empty());
    EXPECT_FALSE(fs::exists(userFolder(kUser) / "record.caf"));
    expectEverythingBack();
    // A tap that lands shows that the window really takes touches again.
    ASSERT_TRUE(driver.tapView(bar->cameraButton()));
    EXPECT_EQ(owner->said, (std::vector<std::string>{"camera"}));
}

// Only the test written for this fixture runs with it; the tests of the base class are not
// repeated.
class KibVoiceInputViewWithoutDrawersTest : public KibVoiceInputViewTest {
  protected:
    bool withDrawers() const override { return false; }
};

TEST_F(KibVoiceInputViewWithoutDrawersTest, ADrawerNotMadeYetIsLeftAlone) {
    hold(1.5, [&] { ASSERT_TRUE(driver.touchUp()); });
    // The class drawer's container is made with its manager; standing nowhere, it keeps its pan.
    EXPECT_TRUE(MenuManager::sharedInstence()->keptMenuController()->panGesture().isEnabled());
    // Holding the button must neither use the missing drawer nor cause one to be made.
    EXPECT_FALSE(ZoneMenuManager::shared()->menuController());
    EXPECT_EQ(owner->said, (std::vector<std::string>{"clip 1000"}));
    expectEverythingBack();
}

}  // namespace
}  // namespace voice::test
