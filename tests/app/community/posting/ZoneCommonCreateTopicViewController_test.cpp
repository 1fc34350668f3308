// The circle topic posting page driven as a person does, posting to the in-process demo: the
// order of the uploaded attachments, one attempt at a time, late uploads of an ended attempt,
// the long-content question and the page's outcome.
#include "app/community/posting/ZoneCommonCreateTopicViewController.h"

#include <gtest/gtest.h>

#include "PostingPageFixture.h"
#include "app/community/model/WyxClassification.h"
#include "app/community/model/ZoneTopic.h"
#include "app/composer/model/CreatedAttachment.h"
#include "app/composer/model/KibPhoto.h"
#include "app/composer/picker/ZelImagePickerController.h"
#include "app/session/files/KibFileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/media/AssetsGroup.h"
#include "platform/media/ImagePickerController.h"
#include "platform/media/PhotoLibrary.h"
#include "platform/ui/AlertPresentation.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"

namespace community::test {
namespace {

using CommonCreateTopicPage = ZoneCommonCreateTopicViewController;

// A listener of the page that counts what it is told.
class CreationListener : public platform::Object, public ZoneCreateTopicViewControllerDelegate {
  public:
    void zoneCreateTopicViewControllerCreateTopicSuccess() override { ++successes; }
    void zoneCreateTopicViewControllerBackBtnClicked() override { ++backs; }
    int successes = 0;
    int backs = 0;
};

class ZoneCreateTopicTest : public PostingPageFixture {
  protected:
    std::shared_ptr<CommonCreateTopicPage> openPage(const KibPageArguments& extra = {},
                                                    const KibPageLinks& links = {}) {
        KibPageArguments arguments{{"circleId", "c1001"}, {"categoryId", nullptr}};
        for (const auto& [key, value] : extra) arguments[key] = value;
        return open<CommonCreateTopicPage>(CommonCreateTopicPage::kClassName, arguments, links);
    }
    void type(const std::string& text) {
        ASSERT_TRUE(driver.tapView(page->textView()));
        ASSERT_TRUE(driver.type(text));
    }
    std::string addPhoto(int number, double width, double height) {
        const auto path = photoFile(number, width, height);
        page->setPhotoPath(path);
        return path;
    }
    std::vector<json> posts() { return sent("kib.v2.topic.post"); }

    std::shared_ptr<CommonCreateTopicPage> page;
};

TEST_F(ZoneCreateTopicTest, FourUploadsAnsweredInAnyOrderPostOnceWithTheVoiceFirst) {
    ZoneMenuManager::shared()->setCategoryId("cat02");
    page = openPage({{"categoryId", "cat01"}});
    type("三张图片和一段语音");
    const auto first = addPhoto(1, 600, 800);
    const auto second = addPhoto(2, 640, 480);
    const auto third = addPhoto(3, 300, 301);
    holdVoice(page->voiceBtn(), 3.2);
    advance();
    ASSERT_NE(page->voiceRecordAttachment(), nullptr);
    const std::vector<std::string> files = {nameOf(first), nameOf(second), nameOf(third),
                                            "record.mp3"};
    for (const auto& file : files) proxy().uploadGate().hold(file, json::array());

    tapPost(*page);
    runUntil([&] { return proxy().uploadGate().waiting() == 4; });
    EXPECT_EQ(page->requestCount(), 4);
    EXPECT_TRUE(shown("请稍候..."));
    // Answered last photo first and the voice clip third: the post waits for the fourth.
    for (const auto& file : {files[2], files[0], files[3]}) {
        const auto before = page->requestCount();
        proxy().uploadGate().release(file);
        runUntil([&] { return page->requestCount() == before - 1; });
        EXPECT_TRUE(posts().empty()) << file;
    }
    proxy().uploadGate().release(files[1]);
    advance();
    ASSERT_EQ(posts().size(), 1u);
    const auto payload = posts()[0];
    EXPECT_EQ(payload[0], "10001");
    EXPECT_EQ(payload[1], "c1001");
    EXPECT_EQ(payload[2], "cat01");
    const auto& topic = payload[3];
    EXPECT_EQ(topic["content"], "三张图片和一段语音");
    EXPECT_EQ(topic["categoryId"], "cat01");
    EXPECT_EQ(topic["hasAttachment"], true);
    EXPECT_EQ(topic["isPost"], false);
    EXPECT_EQ(topic["topicType"], "01");
    ASSERT_EQ(topic["attachments"].size(), 4u);
    const auto& clip = topic["attachments"][0];
    EXPECT_EQ(clip["attachmentType"], "audio");
    EXPECT_EQ(clip["desc"], "3000");
    const std::vector<std::string> descs = {"300_400", "320_240", "150_150"};
    const std::vector<std::string> paths = {first, second, third};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& photo = topic["attachments"][i + 1];
        EXPECT_EQ(photo["attachmentType"], "image");
        EXPECT_EQ(photo["fileName"], files[i]);
        EXPECT_EQ(photo["desc"], descs[i]);
        char size[64];
        std::snprintf(size, sizeof size, "%f",
                      static_cast<double>(KibFileManager::fileSizeAtPath(paths[i])));
        EXPECT_EQ(photo["fileSize"], size);
        auto stored = proxy().store().get(photo["resourceId"].get<std::string>());
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->name, files[i]);
        EXPECT_EQ(stored->resourceType, "6");
        EXPECT_EQ(photo["attachmentUrl"], proxy().downloadUrl(stored->id));
    }
    auto clipFile = proxy().store().get(clip["resourceId"].get<std::string>());
    ASSERT_TRUE(clipFile);
    EXPECT_EQ(clipFile->resourceType, "0");
    // The page pops itself and announces the topic under the circle's category.
    EXPECT_TRUE(shown("发布成功 1.5s"));
    EXPECT_EQ(nav->topViewController(), root.get());
    const auto announced = platform::NotificationCenter::defaultCenter().posts(
        CommonCreateTopicPage::kCreatedNotification);
    ASSERT_EQ(announced.size(), 1u);
    ASSERT_NE(announced[0].find("categoryId"), nullptr);
    EXPECT_EQ(*announced[0].find("categoryId")->text(), "cat02");
    EXPECT_TRUE(page->isRequestFinished());
}

TEST_F(ZoneCreateTopicTest, ALateUploadOfAFailedAttemptNeverCountsTowardTheNextOne) {
    page = openPage();
    type("两张图片");
    const auto a = nameOf(addPhoto(1, 200, 100));
    const auto b = nameOf(addPhoto(2, 200, 100));
    proxy().uploadGate().hold(a + "#1", json::array());
    proxy().uploadGate().hold(a + "#2", json::array());
    proxy().failNextUploadOf(b);
    tapPost(*page);
    runUntil([&] { return page->isRequestFinished(); });
    EXPECT_EQ(overlays().back(), std::string(KibTopicPostPipeline::kUploadFailed) + " 1.5s");
    // A tap while the first attempt's upload still runs starts a second attempt.
    tapPost(*page);
    runUntil([&] { return proxy().uploadGate().waiting() == 2 && page->requestCount() == 1; });
    proxy().uploadGate().release(a + "#1");
    runUntil([&] { return platform::RunLoop::main().externalWorkCount() == 1; });
    platform::RunLoop::main().runFor(0.2);
    EXPECT_TRUE(posts().empty());
    EXPECT_EQ(page->requestCount(), 1);
    EXPECT_FALSE(page->isRequestFinished());
    proxy().uploadGate().release(a + "#2");
    advance();
    ASSERT_EQ(posts().size(), 1u);
    const auto posted = posts()[0][3]["attachments"];
    for (const auto& attachment : posted)
        EXPECT_TRUE(attachment.contains("resourceId")) << attachment;
}

TEST_F(ZoneCreateTopicTest, TwoThousandUnitsPostAtOnceAndOneMoreAsksFirst) {
    page = openPage();
    page->textView()->setText(std::string(2000, 'a'));
    tapPost(*page);
    advance();
    EXPECT_EQ(posts().size(), 1u);

    page = openPage();
    page->textView()->setText(std::string(2000, 'a') + "b");
    tapPost(*page);
    advance();
    ASSERT_NE(page->longContentAlert(), nullptr);
    EXPECT_EQ(page->longContentAlert()->title(), "发布内容已超过2000字");
    EXPECT_EQ(page->longContentAlert()->message(), "是否继续发送");
    // Another tap while the question is up starts nothing.
    tapPost(*page);
    ASSERT_TRUE(driver.answerAlert("取消"));
    advance();
    EXPECT_EQ(posts().size(), 1u);
    EXPECT_TRUE(page->isRequestFinished());
    tapPost(*page);
    advance();
    ASSERT_TRUE(driver.answerAlert("继续"));
    advance();
    ASSERT_EQ(posts().size(), 2u);
    EXPECT_EQ(platform::Utf16::length(posts()[1][3]["content"].get<std::string>()), 2001u);
}

TEST_F(ZoneCreateTopicTest, AMissingPhotoFileIsSizedZeroAndFailsItsUpload) {
    page = openPage();
    page->setPhotoPath("/nonexistent/0101000000.jpg");
    tapPost(*page);
    advance();
    EXPECT_TRUE(posts().empty());
    EXPECT_EQ(overlays().back(), std::string(KibTopicPostPipeline::kUploadFailed) + " 1.5s");
    ASSERT_NE(page->topic(), nullptr);
    const auto& attachments = *page->topic()->attachments();
    ASSERT_EQ(attachments.size(), 1u);
    EXPECT_EQ(attachments[0]->fileSize(), "0.000000");
    EXPECT_EQ(attachments[0]->desc(), "0_0");
    EXPECT_TRUE(page->isRequestFinished());
}

TEST_F(ZoneCreateTopicTest, ATitleAloneIsRefusedAndAVoiceClipAloneIsPosted) {
    page = openPage({{"topicRequestType", "99"}});
    ASSERT_TRUE(driver.type("只有标题"));
    tapPost(*page);
    advance();
    EXPECT_EQ(overlays().back(), "内容不能为空 1.5s");
    EXPECT_TRUE(page->isRequestFinished());
    holdVoice(page->voiceBtn(), 2);
    advance();
    tapPost(*page);
    advance();
    ASSERT_EQ(posts().size(), 1u);
    const auto topic = posts()[0][3];
    EXPECT_EQ(topic["topicTitle"], "只有标题");
    EXPECT_EQ(topic["content"], "");
    // A page told it posts on board "99" marks the topic as a post.
    EXPECT_EQ(topic["isPost"], true);
    ASSERT_EQ(topic["attachments"].size(), 1u);
    EXPECT_EQ(topic["attachments"][0]["desc"], "2000");
}

TEST_F(ZoneCreateTopicTest, AChosenForumNamesThePostAndTheListenerClosesThePage) {
    auto listener = std::make_shared<CreationListener>();
    KibPageLinks links;
    links.listener = listener;
    const json forum = {{"forumId", "f110"}, {"title", "学习心得"}};
    page = openPage({{"classification", forum}}, links);
    EXPECT_EQ(page->textView()->placeholder(), "话题内容，发布到《学习心得》。");
    type("心得");
    tapPost(*page);
    advance();
    ASSERT_EQ(posts().size(), 1u);
    EXPECT_EQ(posts()[0][2], "f110");
    EXPECT_EQ(page->topic()->forumId(), "f110");
    EXPECT_EQ(page->topic()->forumName(), "学习心得");
    EXPECT_EQ(listener->successes, 1);
    EXPECT_EQ(listener->backs, 0);
    // The listener closes the page: it is still there.
    EXPECT_EQ(nav->topViewController(), page.get());
    page->didBackButtonClicked();
    EXPECT_EQ(listener->backs, 1);
}

// A post answered with a refused key goes out once more with the renewed key: the topic is posted
// once, the wait ends and the listener hears of it.
TEST_F(ZoneCreateTopicTest, APostAfterTheSessionsExpireCompletesOnce) {
    auto listener = std::make_shared<CreationListener>();
    KibPageLinks links;
    links.listener = listener;
    page = openPage({}, links);
    type("会话过期后发布");
    demo().command("sessions expire");
    tapPost(*page);
    advance();
    const auto calls = gateway().recorder().callsOf("kib.v2.topic.post");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].httpStatus, 401);
    EXPECT_EQ(calls[1].messageCode, 10000);
    EXPECT_TRUE(page->isRequestFinished());
    EXPECT_EQ(listener->successes, 1);
    EXPECT_FALSE(
        platform::StatusOverlay::current() && platform::StatusOverlay::current()->isShowing() &&
        platform::StatusOverlay::current()->last()->kind == platform::StatusOverlayKind::Busy);
}

TEST_F(ZoneCreateTopicTest, ThePlaceholderNamesTheCircleWithoutAForum) {
    ZoneMenuManager::shared()->setCircleName("新任干部培训班");
    page = openPage();
    EXPECT_EQ(page->textView()->placeholder(), "话题内容，发布到《新任干部培训班》。");
    EXPECT_EQ(page->titleTF()->placeholder(), "标题(选填)");
    EXPECT_TRUE(page->titleTF()->isFirstResponder());
    EXPECT_TRUE(page->attachmentsView()->isHidden());
    EXPECT_EQ(page->title(), "发布话题");
}

TEST_F(ZoneCreateTopicTest, TheSendKeyPostsOnlyWithContentAndEmojiGoWhole) {
    page = openPage();
    addPhoto(1, 100, 100);
    page->emojiView_didEmojiClickedWithCode(*page->emojiView(), "send", "");
    advance();
    EXPECT_TRUE(posts().empty());
    EXPECT_TRUE(page->isRequestFinished());
    page->emojiView_didEmojiClickedWithCode(*page->emojiView(), "/微笑", "");
    page->emojiView_didEmojiClickedWithCode(*page->emojiView(), "/色", "");
    EXPECT_EQ(page->textView()->text(), "/微笑/色");
    page->emojiView_didEmojiClickedWithCode(*page->emojiView(), "delete", "");
    EXPECT_EQ(page->textView()->text(), "/微笑");
    page->emojiView_didEmojiClickedWithCode(*page->emojiView(), "send", "");
    advance();
    ASSERT_EQ(posts().size(), 1u);
    EXPECT_EQ(posts()[0][3]["content"], "/微笑");
}

TEST_F(ZoneCreateTopicTest, LeavingThePageEndsTheAttemptAndPostsNothing) {
    page = openPage();
    type("离开");
    const auto a = nameOf(addPhoto(1, 100, 100));
    proxy().uploadGate().hold(a, json::array());
    tapPost(*page);
    runUntil([&] { return proxy().uploadGate().waiting() == 1; });
    nav->popViewControllerAnimated(false);
    advance();
    EXPECT_TRUE(page->isRequestFinished());
    proxy().uploadGate().release(a);
    advance();
    EXPECT_TRUE(posts().empty());
}

TEST_F(ZoneCreateTopicTest, LongPressesAskBeforeAPhotoOrTheVoiceClipGoes) {
    page = openPage();
    addPhoto(1, 100, 100);
    addPhoto(2, 100, 100);
    ASSERT_TRUE(driver.longPressView(page->zonePhotosView()->photoViewsArray()[0]));
    advance();
    ASSERT_TRUE(driver.answerAlert("删除"));
    advance();
    ASSERT_EQ(page->zonePhotosView()->photos().size(), 1u);
    EXPECT_EQ(page->zonePhotosView()->photos()[0]->index(), 0);
    holdVoice(page->voiceBtn(), 2);
    advance();
    holdVoice(page->voiceBtn(), 3);
    advance();
    // The second clip replaced the first: one voice row.
    EXPECT_EQ(page->voiceRecordAttachment()->desc(), "3000");
    EXPECT_TRUE(page->uploadAttachmentsView()->hasVoiceAttachment());
    EXPECT_EQ(page->uploadAttachmentsView()->frame().height(), 55);
    ASSERT_TRUE(driver.longPressView(page->uploadAttachmentsView()->voiceAttachmentView()));
    advance();
    ASSERT_TRUE(driver.answerAlert("删除"));
    advance();
    EXPECT_EQ(page->voiceRecordAttachment(), nullptr);
    EXPECT_FALSE(page->uploadAttachmentsView()->hasVoiceAttachment());
}

TEST_F(ZoneCreateTopicTest, ACameraPhotoGoesToTheAlbumAndTheLibraryOffersTheRoomLeft) {
    page = openPage();
    auto saved = platform::PhotoLibrary::shared().savedPhotos();
    const auto before = saved->numberOfAssets();
    ASSERT_TRUE(driver.tapView(page->toolView()->subviews()[0]));
    advance();
    platform::ImagePickerController* camera = nullptr;
    for (auto* shown = driver.visiblePage(); shown && !camera;
         shown = shown->parentViewController())
        camera = dynamic_cast<platform::ImagePickerController*>(shown);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(camera->pickImageFile(platform::ProgramTree::path("/demo/data/photos/IMG_0002.png"),
                                      json::object()));
    advance();
    ASSERT_TRUE(platform::RunLoop::main().runUntilIdle(20.0));
    advance();
    EXPECT_TRUE(shown("处理图片中..."));
    EXPECT_EQ(saved->numberOfAssets(), before + 1);
    EXPECT_EQ(page->zonePhotosView()->photos().size(), 1u);
    EXPECT_EQ(page->selectedPhotos().size(), 1u);
    EXPECT_FALSE(page->attachmentsView()->isHidden());
    ASSERT_TRUE(driver.tapView(page->toolView()->subviews()[1]));
    advance();
    ASSERT_NE(page->imagePickerController(), nullptr);
    EXPECT_EQ(page->imagePickerController()->maximumNumberOfPhotosToBeSelected(), 8u);
    EXPECT_FALSE(page->imagePickerController()->shouldShowSavedPhotosOnTop());
}

TEST_F(ZoneCreateTopicTest, NinePhotosRefuseBothPhotoButtons) {
    page = openPage();
    for (int i = 0; i < 9; ++i) addPhoto(i, 40, 40);
    for (long button : {0, 1}) {
        ASSERT_TRUE(driver.tapView(page->toolView()->subviews()[button]));
        advance();
        EXPECT_EQ(overlays().back(), "图片不能超过9张 1.5s");
        EXPECT_EQ(page->presentedViewController(), nullptr);
    }
    // Nine photos lie in three rows of four.
    EXPECT_EQ(page->zonePhotosView()->frame().height(), 225);
    EXPECT_EQ(page->uploadAttachmentsView()->frame().origin.y, 5 + 225 + 10);
}

}  // namespace
}  // namespace community::test
