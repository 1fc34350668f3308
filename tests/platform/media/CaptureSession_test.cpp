/*
 * Drives a QR scanner end to end without a real camera: codes are injected into the running
 * capture session and have to come out at the scanner's delegate. The scanner joins the default
 * camera, a session and a metadata output, and its delegate stops the session at the first code.
 * An injected code is accepted or refused at once, but it is delivered only when the main run loop
 * turns. Camera presence, permission and the answer to the permission prompt are shared settings,
 * so they are reset between tests and between the cases of the permission table.
 */
#include "platform/media/CaptureSession.h"

#include <gtest/gtest.h>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/CaptureDeviceInput.h"
#include "platform/media/CaptureVideoPreviewLayer.h"

namespace platform {
namespace {

// A scanner as the scan pages build one: the camera as input, a QR reader on the main queue.
class Scanner : public CaptureMetadataOutputObjectsDelegate {
  public:
    // False when the camera cannot be used.
    bool setUp() {
        std::string error;
        // Without a camera the default device is null, and the input then comes back null as well.
        auto input = CaptureDeviceInput::deviceInputWithDevice(
            CaptureDevice::defaultDeviceWithMediaType(MediaTypeVideo), &error);
        session->setSessionPreset(CaptureSessionPreset1920x1080);
        if (input && session->canAddInput(input)) session->addInput(input);
        // The output joins the session before its types are set, because QR codes are accepted
        // only when the session behind it has a camera input.
        if (session->canAddOutput(output)) session->addOutput(output);
        // The output gets a plain pointer back to the scanner, so the scanner has to outlive any
        // delivery still waiting on the main queue.
        output->setMetadataObjectsDelegate(this, &RunLoop::main());
        typesAccepted = output->setMetadataObjectTypes({MetadataObjectTypeQRCode});
        return input != nullptr;
    }
    // Called from the main run loop, not from inside injectCode(). Since it stops the session, a
    // test that wants another code has to start the session again.
    void captureOutput(
        CaptureMetadataOutput&,
        const std::vector<std::shared_ptr<MetadataMachineReadableCodeObject>>& objects) override {
        for (const auto& o : objects) texts.push_back(o->stringValue);
        // What a scan page does with the first code: stop until it has handled it.
        session->stopRunning();
    }

    std::shared_ptr<CaptureSession> session = make<CaptureSession>();
    std::shared_ptr<CaptureMetadataOutput> output = std::make_shared<CaptureMetadataOutput>();
    std::vector<std::string> texts;
    bool typesAccepted = false;
};

class CaptureSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SharedInstances::resetAll();
        RunLoop::main().setClock(std::make_shared<VirtualClock>(1000));
    }
    void TearDown() override { SharedInstances::resetAll(); }
};

TEST_F(CaptureSessionTest, ACodeReachesARunningScannerOnMainOnceAndNoneWhileStopped) {
    CaptureDevice::setAuthorizationStatus(AuthorizationStatus::Authorized);
    Scanner scanner;
    ASSERT_TRUE(scanner.setUp());
    EXPECT_TRUE(scanner.typesAccepted);
    EXPECT_EQ(scanner.session->sessionPreset(), CaptureSessionPreset1920x1080);

    EXPECT_FALSE(CaptureSession::injectCode("KibUserId=1"));  // not started
    scanner.session->startRunning();
    ASSERT_TRUE(CaptureSession::injectCode("KibUserId=42"));
    EXPECT_TRUE(scanner.texts.empty());  // delivered on the main queue, not inside the call
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(scanner.texts, std::vector<std::string>{"KibUserId=42"});
    EXPECT_FALSE(scanner.session->isRunning());
    // Refused because the delegate stopped the session when the first code arrived.
    EXPECT_FALSE(CaptureSession::injectCode("KibUserId=43"));

    // Stopped between the frame and its delivery: nothing arrives.
    scanner.session->startRunning();
    // Accepted, since the session is running at this moment. The running state counts again at
    // delivery, so the stop that follows drops the code and the count stays at one.
    ASSERT_TRUE(CaptureSession::injectCode("KibUserId=44"));
    scanner.session->stopRunning();
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(scanner.texts.size(), 1u);
}

TEST_F(CaptureSessionTest, TheRectOfInterestLimitsWhereCodesAreRead) {
    CaptureDevice::setAuthorizationStatus(AuthorizationStatus::Authorized);
    Scanner scanner;
    ASSERT_TRUE(scanner.setUp());
    // A scan frame in the middle of a portrait screen, in the camera's turned coordinates.
    scanner.output->setRectOfInterest({0.3, 0.2, 0.4, 0.6});
    scanner.session->startRunning();
    struct Case {
        Rect at;
        bool read;
    };
    // The area spans 0.3 to 0.7 across and 0.2 to 0.8 down. The third code reaches from 0.65 to
    // 0.75 and from 0.75 to 0.85, so it is only partly inside and is still read: overlapping is
    // enough. The last one begins at 0.75, beyond the right edge.
    for (const Case& c : {Case{{0.45, 0.45, 0.1, 0.1}, true}, Case{{0.0, 0.0, 0.1, 0.1}, false},
                          Case{{0.65, 0.75, 0.1, 0.1}, true}, Case{{0.75, 0.5, 0.1, 0.1}, false}}) {
        EXPECT_EQ(CaptureSession::injectCode("code", c.at), c.read)
            << c.at.minX() << "," << c.at.minY();
        RunLoop::main().runUntilIdle();
        // A code that was read has stopped the session. Without a restart the next case would be
        // refused for that reason and not for its place.
        scanner.session->startRunning();
    }
    // Only the kinds asked for.
    EXPECT_FALSE(CaptureSession::injectCode("bar", {0.45, 0.45, 0.1, 0.1}, "org.gs1.EAN-13"));
}

TEST_F(CaptureSessionTest, PermissionStatesDecideWhetherTheCameraCanBeUsed) {
    struct Case {
        const char* name;
        bool camera;
        AuthorizationStatus status;
        bool answer;
        bool inputMade;
        bool reads;
        AuthorizationStatus after;
        int prompts;
    };
    using S = AuthorizationStatus;
    // An undecided permission does not keep the input from being made. In "not asked, no" the
    // set-up therefore succeeds, but the prompt is answered with no and nothing is read. Settled
    // states never prompt, and a refusal among them already fails the input.
    const Case cases[] = {
        {"granted", true, S::Authorized, true, true, true, S::Authorized, 0},
        {"denied", true, S::Denied, true, false, false, S::Denied, 0},
        {"restricted", true, S::Restricted, true, false, false, S::Restricted, 0},
        {"not asked, yes", true, S::NotDetermined, true, true, true, S::Authorized, 1},
        {"not asked, no", true, S::NotDetermined, false, true, false, S::Denied, 1},
        {"no camera", false, S::Authorized, true, false, false, S::Authorized, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the prompt count and the settings of the previous case, so the expected numbers
        // hold for this case alone.
        SharedInstances::resetAll();
        CaptureDevice::setCameraAvailable(c.camera);
        CaptureDevice::setAuthorizationStatus(c.status);
        CaptureDevice::setAccessAnswer(c.answer);
        EXPECT_EQ(CaptureDevice::defaultDeviceWithMediaType(MediaTypeVideo) != nullptr, c.camera);
        Scanner scanner;
        EXPECT_EQ(scanner.setUp(), c.inputMade);
        // Without a camera input there is nothing to read QR codes from.
        EXPECT_EQ(scanner.typesAccepted, c.inputMade);
        scanner.session->startRunning();
        // The session is started even when the set-up failed; with no usable camera input the code
        // still has to be refused.
        EXPECT_EQ(CaptureSession::injectCode("x"), c.reads);
        EXPECT_EQ(CaptureDevice::authorizationStatusForMediaType(MediaTypeVideo), c.after);
        EXPECT_EQ(CaptureDevice::accessPromptCount(), c.prompts);
        // Delivers an accepted code while this round's scanner still exists.
        RunLoop::main().runUntilIdle();
    }

    // Asking once decided answers without a prompt, on a later turn.
    SharedInstances::resetAll();
    std::vector<bool> answers;
    // After the reset the permission is undecided again. Both requests are made before the loop
    // turns, yet only the first prompts; both blocks get the same no, and neither is called inside
    // its request.
    CaptureDevice::setAccessAnswer(false);
    CaptureDevice::requestAccessForMediaType(MediaTypeVideo, [&](bool g) { answers.push_back(g); });
    CaptureDevice::requestAccessForMediaType(MediaTypeVideo, [&](bool g) { answers.push_back(g); });
    EXPECT_TRUE(answers.empty());
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(CaptureDevice::accessPromptCount(), 1);
}

// The layer needs neither a permission nor a started session: it is made from an empty one, and
// setting its frame afterwards leaves the session and the gravity as they were.
TEST_F(CaptureSessionTest, APreviewLayerKeepsItsCaptureAndGravity) {
    auto session = make<CaptureSession>();
    auto layer = CaptureVideoPreviewLayer::layerWithSession(session);
    layer->setVideoGravity(LayerVideoGravityResizeAspectFill);
    layer->setFrame({0, 0, 375, 667});
    EXPECT_EQ(layer->session(), session);
    EXPECT_EQ(layer->videoGravity(), LayerVideoGravityResizeAspectFill);
}

}  // namespace
}  // namespace platform
