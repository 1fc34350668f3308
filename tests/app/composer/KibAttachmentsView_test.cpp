/*
 * Checks how attachments are laid out, labelled, fetched and played. The first tests put views on
 * a bare page and compare frames, texts and icons. The later ones tap rows over a demo gateway: a
 * tap on an attachment without a stored path downloads it and writes the path into the model. A
 * voice clip with a positive length then goes to the shared recorder, with the row as its
 * listener, and other attachments are handed to the owner by index. Owners are passed as weak
 * references, so the fixtures keep them alive, and downloads need the loop to run before results
 * are read.
 */
#include "app/composer/attachments/KibAttachmentsView.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ComposerViewPage.h"
#include "app/composer/JixVoiceRecorder.h"
#include "app/composer/model/KibAttachment.h"
#include "app/session/UserDefault.h"
#include "app/session/files/KibFileManager.h"
#include "app/support/GatewayFixture.h"
#include "demo/resource/ResourceProxySite.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebImageManager.h"
#include "platform/ui/Window.h"

namespace {

using platform::make;
using Attachments = std::vector<std::shared_ptr<KibAttachment>>;

// Leaves the description unset when it is empty, which differs from setting an empty one. The
// resource id comes from the type alone, so two attachments of one type share an id.
std::shared_ptr<KibAttachment> attachment(const char* type, const std::string& desc = "",
                                          const std::string& name = "") {
    auto made = std::make_shared<KibAttachment>();
    made->setAttachmentType(type);
    if (!desc.empty()) made->setDesc(desc);
    made->setFileName(name.empty() ? std::string(type) + ".file" : name);
    made->setResourceId(std::string("r-") + type);
    return made;
}

// Stands in as owner of the whole list or of a single row. Both kinds of click land in one vector,
// so a test sees their order and would notice a click reported twice.
struct Owner : KibAttachmentsViewDelegate, KibAttachmentViewDelegate {
    void attachmentsViewClickedAtIndex(long long index) override { clicked.push_back(index); }
    void attachmentViewClickedAtIndex(long long index) override { clicked.push_back(index); }
    void attachmentViewLongPressedAtIndex(long long index) override { pressed.push_back(index); }
    std::vector<long long> clicked;
    std::vector<long long> pressed;
};

class KibAttachmentsViewTest : public ComposerViewPageTest {
  protected:
    // The view starts with height 0 and sets its own height from the list. The loop runs until
    // idle so that frames are read after pending work is done.
    std::shared_ptr<KibAttachmentsView> filled(const Attachments& list) {
        auto view = shown(make<KibAttachmentsView>(platform::Rect{10, 80, 300, 0}));
        view->setAttachments(list, platform::WeakRef<KibAttachmentsViewDelegate>(owner));
        loop().runUntilIdle();
        return view;
    }
    // Held here because the views get only a WeakRef; an owner made inside the call would be gone
    // before the first tap.
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
};

// The picture is 640 by 480, so at width 150 it is 150 × 0.75 = 112.5 high. The two rows of 55
// start below it, and the total is 112.5 + 110 = 222.5.
TEST_F(KibAttachmentsViewTest, PicturesGoAboveTheRowsWithTheirPlacesInTheWholeList) {
    auto view =
        filled({attachment("doc"), attachment("image", "640_480"), attachment("audio", "61000")});
    EXPECT_FALSE(view->allImgView()->isHidden());
    EXPECT_EQ(view->allImgView()->frame(), (platform::Rect{0, 0, 150, 112.5}));
    EXPECT_EQ(view->allAttachmentView()->frame(), (platform::Rect{0, 112.5, 300, 110}));
    EXPECT_EQ(view->frame(), (platform::Rect{10, 80, 300, 222.5}));
    // Each view carries its place in the list it was given, not its place among pictures or rows.
    // The owner can therefore use the reported index directly on its own list.
    EXPECT_EQ(view->attachmentImgViews()[0]->index(), 1);
    EXPECT_EQ(view->attachmentViews()[0]->index(), 0);
    EXPECT_EQ(view->attachmentViews()[1]->index(), 2);

    ASSERT_TRUE(driver.tapView(view->attachmentImgViews()[0]));
    EXPECT_EQ(owner->clicked, (std::vector<long long>{1}));
}

// A single picture has its longer side set to 150: 480 by 960 becomes 75 by 150. Several pictures
// go into cells of 80, three to a line, so four of them need two lines and a height of 160.
TEST_F(KibAttachmentsViewTest, OnePictureTakesItsRatioAndSeveralASquareGrid) {
    struct Case {
        Attachments list;
        platform::Rect block;
        bool hidden;
        double height;
    };
    const Case cases[] = {
        {{attachment("image", "640_480")}, {0, 0, 150, 112.5}, false, 112.5},
        {{attachment("image", "480_960")}, {0, 0, 75, 150}, false, 150},
        {{attachment("image", "")}, {0, 0, 150, 112.5}, false, 112.5},
        // Parts that are not two positive numbers count as 0.75.
        {{attachment("image", "480_0")}, {0, 0, 150, 112.5}, false, 112.5},
        {{attachment("image", "0_480")}, {0, 0, 150, 112.5}, false, 112.5},
        {{attachment("image"), attachment("image"), attachment("image"), attachment("image")},
         {0, 0, 240, 160},
         false,
         160},
        {{}, {0, 0, 240, 80}, true, 0},
    };
    for (const auto& c : cases) {
        auto view = filled(c.list);
        EXPECT_EQ(view->allImgView()->isHidden(), c.hidden);
        if (!c.hidden) EXPECT_EQ(view->allImgView()->frame(), c.block);
        EXPECT_EQ(view->frame().height(), c.height);
        // Takes the view off the page before the next case puts its own in the same place.
        view->removeFromSuperview();
    }
    auto four = filled(
        {attachment("image"), attachment("image"), attachment("image"), attachment("image")});
    // The fourth picture opens the second line at x 0, y 80. The image fills 75 of the 80 points,
    // which leaves a gap of 5 to its neighbours.
    EXPECT_EQ(four->attachmentImgViews()[3]->frame(), (platform::Rect{0, 80, 80, 80}));
    EXPECT_EQ(four->attachmentImgViews()[3]->imgView()->frame(), (platform::Rect{0, 0, 75, 75}));
}

// A shorter list keeps the views already made. Spare rows are hidden, and spare pictures are
// emptied to index -1 and a zero frame, so code that walks these vectors must not take their size
// for the number of attachments.
TEST_F(KibAttachmentsViewTest, ViewsAreReusedAndThoseNotNeededHidden) {
    auto view = filled({attachment("doc"), attachment("doc"), attachment("doc"),
                        attachment("image"), attachment("image")});
    ASSERT_EQ(view->attachmentViews().size(), 3u);
    ASSERT_EQ(view->attachmentImgViews().size(), 2u);
    const auto firstRow = view->attachmentViews()[0];
    view->setAttachments({attachment("doc")}, platform::WeakRef<KibAttachmentsViewDelegate>(owner));
    EXPECT_EQ(view->attachmentViews().size(), 3u);
    // Compares pointers: the row must be the same object with new content, not an equal one made
    // again.
    EXPECT_EQ(view->attachmentViews()[0], firstRow);
    EXPECT_FALSE(firstRow->isHidden());
    EXPECT_TRUE(view->attachmentViews()[1]->isHidden());
    EXPECT_TRUE(view->attachmentViews()[2]->isHidden());
    EXPECT_EQ(view->attachmentImgViews()[1]->index(), -1);
    EXPECT_EQ(view->attachmentImgViews()[1]->frame(), (platform::Rect{}));
    EXPECT_TRUE(view->allImgView()->isHidden());
    // One row of 55 remains. The hidden picture block adds no height.
    EXPECT_EQ(view->frame().height(), 55);
}

// An audio attachment with a description is a voice row, and one without is an ordinary file shown
// by its name. The description counts milliseconds and is cut to seconds, so 61000 shows 61 and
// 999 shows 0. The download count appears only when it is set.
TEST_F(KibAttachmentsViewTest, RowsShowTheVoiceLengthTheCountAndTheKindsIcon) {
    struct Case {
        std::shared_ptr<KibAttachment> attachment;
        const char* icon;
        const char* title;
        const char* detail;
    };
    auto counted = attachment("audio", "61000");
    counted->setClickCount("7");
    auto downloaded = attachment("doc", "", "plan.pdf");
    // A path alone marks the document as downloaded here; nothing exists at that place, so the row
    // does not look for the file.
    downloaded->setAttachmentPath("/somewhere/plan.pdf");
    const Case cases[] = {
        {counted, "attachment_voice", "语音", "长度：61\"    下载次数：7"},
        {attachment("audio", "999"), "attachment_voice", "语音", "长度：0\""},
        {attachment("audio", "", "song.mp3"), "attachment_audio", "song.mp3", ""},
        {attachment("video", "", "clip.mp4"), "attachment_video", "clip.mp4", ""},
        {downloaded, "attachment_doc", "plan.pdf", ""},
        // A kind that is no plain word is shown as a document.
        {attachment("../../etc", "", "x"), "attachment_doc", "x", ""},
    };
    for (const auto& c : cases) {
        auto row = shown(make<KibAttachmentView>(platform::Rect{0, 300, 300, 55}));
        row->setAttachment(c.attachment, 4, platform::WeakRef<KibAttachmentViewDelegate>(owner));
        EXPECT_EQ(row->titleLabel()->text(), c.title);
        EXPECT_EQ(row->detailLabel()->text(), c.detail);
        // Stops the test when there is no image, since the next line reads the image's name
        // through the pointer.
        ASSERT_TRUE(row->iconImgView()->image()) << c.icon;
        EXPECT_EQ(row->iconImgView()->image()->name(), c.icon);
        const bool voice = KibAttachmentView::isVoiceRow(*c.attachment);
        // The downloaded mark shows only on a row that is not a voice row and has a path that is
        // not empty. A voice row hides it in either state.
        EXPECT_EQ(
            row->downloadedImgView()->isHidden(),
            voice || platform::Json::text(c.attachment->attachmentPath()).value_or("").empty());
        row->removeFromSuperview();
    }
    EXPECT_EQ(KibAttachmentView::iconNameForType("image"), "attachment_image");
    // A type becomes part of an image name, so one with a space, like the empty type, falls back
    // to the document icon.
    EXPECT_EQ(KibAttachmentView::iconNameForType("x y"), "attachment_doc");
    EXPECT_EQ(KibAttachmentView::iconNameForType(""), "attachment_doc");
}

// A long press goes through several states, such as beginning and ending. Reporting more than one
// of them would put the index in the list twice.
TEST_F(KibAttachmentsViewTest, ALongPressIsReportedOnceAsItBegins) {
    auto row = shown(make<KibAttachmentView>(platform::Rect{0, 300, 300, 55}));
    // The index 3 is simply what the caller passed in. A row on its own reports that number back
    // and does not work out a position.
    row->setAttachment(attachment("doc"), 3, platform::WeakRef<KibAttachmentViewDelegate>(owner));
    ASSERT_TRUE(driver.longPressView(row));
    EXPECT_EQ(owner->pressed, (std::vector<long long>{3}));
}

TEST_F(KibAttachmentsViewTest, AThumbnailLoadsItsAddressUnderTheResourceIdAndResolution) {
    auto& loader = platform::WebImageManager::sharedManager();
    auto picture = attachment("image", "640_480");
    picture->setAttachmentPath("http://127.0.0.1:9/img?sig=abc");
    auto thumbnail = make<KibAttachmentImgView>(platform::Rect{0, 0, 80, 80});
    thumbnail->setFrame_attachment({0, 0, 80, 80}, picture);
    // The key is the resource id followed by the size in pixels, and 80 points make 160 here. It
    // does not depend on the address: a quite different URL gives the same key, so a picture whose
    // signed address changes is still found in the cache.
    EXPECT_EQ(loader.cacheKeyForURL("http://anything"), "r-image160x160");
    EXPECT_EQ(loader.loadKeys(), (std::vector<std::string>{"r-image160x160"}));
    // Emptied: no picture, no owner, index -1.
    thumbnail->setFrame_attachment({}, nullptr);
    EXPECT_TRUE(thumbnail->imgView()->isHidden());
    EXPECT_EQ(thumbnail->index(), -1);
}

// A row on a page, over the demo's files and the app's pictures, with a user signed in.
class KibAttachmentDownloadTest : public gateway::test::GatewayFixture {
  protected:
    // The base set-up comes first because the sign-in uses what it builds. The resource root is
    // set before any row exists, since rows look up their icons by name.
    void SetUp() override {
        GatewayFixture::SetUp();
        platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
        startSignedIn("10001");
        page = make<platform::ViewController>();
        window = std::make_shared<platform::Window>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        settle();
    }
    // The demo's voice clip, not yet on the device.
    std::shared_ptr<KibAttachment> demoClip(const std::string& desc) {
        auto clip = std::make_shared<KibAttachment>();
        clip->setAttachmentType("audio");
        if (!desc.empty()) clip->setDesc(desc);
        clip->setResourceId("voice.mp3");
        clip->setFileName("voice.mp3");
        clip->setAttachmentUrl(demo().resourceProxy().downloadUrl("voice.mp3"));
        return clip;
    }
    // Stacks rows by index, 55 points apart from y 80, so that rows of one test do not cover each
    // other and a tap reaches the intended one.
    std::shared_ptr<KibAttachmentView> row(std::shared_ptr<KibAttachment> attachment,
                                           long long index = 0) {
        auto made = make<KibAttachmentView>(platform::Rect{0, 80 + 55.0 * index, 300, 55});
        page->view()->addSubview(made);
        made->setAttachment(std::move(attachment), index,
                            platform::WeakRef<KibAttachmentViewDelegate>(owner));
        return made;
    }
    // Gives an empty string for a row without an image, so a missing icon fails the comparison and
    // does not crash the test.
    static std::string icon(const KibAttachmentView& row) {
        const auto& image = row.iconImgView()->image();
        return image ? image->name() : "";
    }
    static std::shared_ptr<JixVoiceRecorder> recorder() {
        return JixVoiceRecorder::sharedInstence();
    }
    // Every loop of the clip that plays now.
    static double playingTime() {
        return recorder()->voicePlayer()->duration() * (JixVoiceRecorder::kRepeats + 1);
    }
    static const std::vector<unsigned>& sounds() {
        return platform::Application::sharedApplication().playedSystemSounds();
    }

    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    std::shared_ptr<platform::ViewController> page;
    std::shared_ptr<platform::Window> window;
    platform::Driver driver;
};

// Follows one document through both states. The first tap downloads, stores the path, reports the
// click to the gateway and then calls the owner. The second finds the path and goes to the owner
// alone.
TEST_F(KibAttachmentDownloadTest, AnUndownloadedDocumentIsFetchedReportedAndHandedToTheOwner) {
    auto doc = std::make_shared<KibAttachment>();
    doc->setAttachmentType("doc");
    doc->setResourceId("plan.pdf");
    doc->setFileName("plan.pdf");
    doc->setAttachmentUrl(demo().resourceProxy().downloadUrl("plan.pdf"));
    auto view = make<KibAttachmentsView>(platform::Rect{0, 80, 300, 0});
    page->view()->addSubview(view);
    view->setAttachments({doc}, platform::WeakRef<KibAttachmentsViewDelegate>(owner));
    const auto row = view->attachmentViews()[0];
    EXPECT_TRUE(row->downloadedImgView()->isHidden());

    ASSERT_TRUE(driver.tapView(row));
    // Gives the download and the report time to finish; the owner's click and the stored path are
    // results of that work, not of the tap itself.
    advance(2);
    EXPECT_EQ(owner->clicked, (std::vector<long long>{0}));
    // The path is kept as a JSON value, so it is turned into text first, and a value that is no
    // text stops the test.
    const auto stored = platform::Json::text(doc->attachmentPath());
    ASSERT_TRUE(stored);
    EXPECT_TRUE(std::filesystem::exists(*stored));
    EXPECT_FALSE(row->downloadedImgView()->isHidden());
    EXPECT_EQ(gateway().recorder().callsOf("kib.v2.topic.attclick").size(), 1u);

    // On the device now: a tap goes straight to the owner, with no new download.
    ASSERT_TRUE(driver.tapView(row));
    advance(1);
    EXPECT_EQ(owner->clicked, (std::vector<long long>{0, 0}));
    EXPECT_EQ(gateway().recorder().callsOf("kib.v2.topic.attclick").size(), 1u);
}

// Covers a voice row from download to playing, to its natural end, and then to a stop by a second
// tap. The playing icon must last through both plays of the clip, not just the first.
TEST_F(KibAttachmentDownloadTest, AVoiceRowPlaysItsClipAndGetsItsIconBackAfterSound1110) {
    auto clip = demoClip("2000");
    auto voice = row(clip);
    EXPECT_EQ(icon(*voice), KibAttachmentView::kVoiceImage);
    ASSERT_TRUE(driver.tapView(voice));
    settle();
    const auto stored = platform::Json::text(clip->attachmentPath());
    ASSERT_TRUE(stored);
    // A downloaded voice clip is stored in the file manager's audio folder.
    EXPECT_EQ(std::filesystem::path(*stored).parent_path().string(),
              *KibFileManager::sharedInstence()->audioPath());
    ASSERT_TRUE(recorder()->isPlaying());
    EXPECT_EQ(recorder()->voicePlayer()->path(), *stored);
    EXPECT_EQ(icon(*voice), KibAttachmentView::kVoicePlayingImage);
    // A playable clip is not handed to the owner.
    EXPECT_TRUE(owner->clicked.empty());

    const double length = playingTime();
    ASSERT_GT(length, 0.2);
    // Stops 0.1 seconds before the end and then goes 0.1 past it, so the icon change and the sound
    // are both pinned to the moment the last play ends.
    platform::RunLoop::main().runFor(length - 0.1);
    EXPECT_EQ(icon(*voice), KibAttachmentView::kVoicePlayingImage);
    EXPECT_TRUE(sounds().empty());
    platform::RunLoop::main().runFor(0.2);
    EXPECT_EQ(sounds(), (std::vector<unsigned>{JixVoiceRecorder::kFinishedSound}));
    EXPECT_EQ(icon(*voice), KibAttachmentView::kVoiceImage);

    // On the device now: it plays at once, and a second tap while it plays stops it.
    ASSERT_TRUE(driver.tapView(voice));
    EXPECT_EQ(icon(*voice), KibAttachmentView::kVoicePlayingImage);
    ASSERT_TRUE(driver.tapView(voice));
    EXPECT_FALSE(recorder()->isPlaying());
    EXPECT_EQ(icon(*voice), KibAttachmentView::kVoiceImage);
    // Runs longer than a full play. The sound count stays at 1, from the first play, because a
    // clip stopped by hand ends without the sound.
    platform::RunLoop::main().runFor(length + 1);
    EXPECT_EQ(sounds().size(), 1u);
    EXPECT_TRUE(owner->clicked.empty());
}

// The rows share one recorder, which has one listener at a time. Starting the second clip tells
// the first row that its own has ended, and that call is what gives it the idle icon back.
TEST_F(KibAttachmentDownloadTest, ASecondRowsPlayTellsTheFirstItsClipEnded) {
    auto view = make<KibAttachmentsView>(platform::Rect{0, 80, 300, 0});
    page->view()->addSubview(view);
    view->setAttachments({demoClip("2000"), demoClip("3000")},
                         platform::WeakRef<KibAttachmentsViewDelegate>(owner));
    const auto first = view->attachmentViews()[0];
    const auto second = view->attachmentViews()[1];
    ASSERT_TRUE(driver.tapView(first));
    settle();
    ASSERT_EQ(icon(*first), KibAttachmentView::kVoicePlayingImage);

    ASSERT_TRUE(driver.tapView(second));
    settle();
    EXPECT_EQ(icon(*first), KibAttachmentView::kVoiceImage);
    EXPECT_EQ(icon(*second), KibAttachmentView::kVoicePlayingImage);
    // Shows that the recorder now listens for the second row, and not merely that the icons
    // changed.
    EXPECT_TRUE(recorder()->listenerIs(second.get()));
    platform::RunLoop::main().runFor(playingTime() + 0.1);
    EXPECT_EQ(icon(*second), KibAttachmentView::kVoiceImage);
    EXPECT_EQ(sounds().size(), 1u);
    EXPECT_TRUE(owner->clicked.empty());
}

// The recorder must hold its listener weakly. A strong hold would keep a removed row alive, and a
// plain pointer would be called after the row was gone.
TEST_F(KibAttachmentDownloadTest, ARowReleasedWhilePlayingIsNeverCalled) {
    auto voice = row(demoClip("2000"));
    ASSERT_TRUE(driver.tapView(voice));
    settle();
    ASSERT_TRUE(recorder()->isPlaying());
    const std::weak_ptr<KibAttachmentView> gone = voice;
    // Kept only to be compared. The row is destroyed below, so this pointer must not be followed.
    const KibAttachmentView* address = voice.get();
    voice->removeFromSuperview();
    voice.reset();
    // Proves that neither the page nor the recorder still owns the row; without this the checks
    // below would say nothing about a released listener.
    ASSERT_TRUE(gone.expired());
    EXPECT_FALSE(recorder()->listenerIs(address));
    EXPECT_FALSE(recorder()->delegate());

    // The clip plays out with nobody to tell; the next row plays as usual.
    platform::RunLoop::main().runFor(playingTime() + 0.1);
    // The sound belongs to the end of the clip and not to the listener, so it is heard even with
    // nobody left to tell.
    EXPECT_EQ(sounds(), (std::vector<unsigned>{JixVoiceRecorder::kFinishedSound}));
    auto next = row(demoClip("2000"));
    ASSERT_TRUE(driver.tapView(next));
    settle();
    EXPECT_EQ(icon(*next), KibAttachmentView::kVoicePlayingImage);
}

// Whether a row looks like a voice row and whether it plays are two separate decisions. "abc"
// still gets the voice icon because a description is present, but it gives no length above 0, so
// the owner receives the clip.
TEST_F(KibAttachmentDownloadTest, AClipWithoutAPositiveLengthIsHandedToTheOwner) {
    struct Case {
        const char* desc;
        const char* icon;
    };
    // Shown as a voice row while the desc is there, but only a length above 0 plays.
    const Case cases[] = {
        {"0", "attachment_voice"},
        {"-3000", "attachment_voice"},
        {"abc", "attachment_voice"},
        {"", "attachment_audio"},
    };
    // Moves each row down by its index and also makes each reported click different, so a click
    // from an earlier row cannot pass for this one.
    long long index = 0;
    for (const auto& c : cases) {
        auto clip = demoClip(c.desc);
        auto tapped = row(clip, index);
        ASSERT_TRUE(driver.tapView(tapped)) << c.desc;
        advance(2);
        EXPECT_EQ(owner->clicked.back(), index) << c.desc;
        EXPECT_FALSE(recorder()->isPlaying()) << c.desc;
        EXPECT_EQ(icon(*tapped), c.icon) << c.desc;
        // The file is fetched before the decision, so a clip that is not played still ends up on
        // the device with its path set.
        EXPECT_TRUE(platform::Json::text(clip->attachmentPath())) << c.desc;
        ++index;
    }
    // One click for each case in total, so no row reported its tap twice, which the check on the
    // last element alone would miss.
    EXPECT_EQ(owner->clicked.size(), std::size(cases));
    EXPECT_TRUE(sounds().empty());
}

}  // namespace
