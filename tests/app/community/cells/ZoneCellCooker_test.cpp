/*
 * Checks how community topics and reviews are prepared and measured before they are shown, and how
 * the cells and views then display them. Most expected heights are built from the same text
 * measuring the app uses plus fixed margins, so they follow the font and not a recorded number.
 * The fixture signs a user in before each test that needs the gateway or the views, while the
 * plain tests call static functions only. Several view tests fill one view more than once, since a
 * reused view has to undo what its former content left behind.
 */
#include "app/community/cells/ZoneCellCooker.h"

#include <gtest/gtest.h>

#include "app/community/cells/WyxCircleTopicCell.h"
#include "app/community/cells/ZoneGreatTopicCell.h"
#include "app/community/model/ZoneReview.h"
#include "app/community/model/ZoneTopic.h"
#include "app/community/views/WyxCircleSocialView.h"
#include "app/community/views/ZoneAttachmentsView.h"
#include "app/composer/model/KibAttachment.h"
#include "app/composer/richtext/JixTextImageGenerator.h"
#include "app/framework/controls/WyxInsetsLabel.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibUser.h"
#include "app/support/GatewayFixture.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"

namespace {

using json = nlohmann::json;
using Attachments = std::vector<std::shared_ptr<KibAttachment>>;

// The desc holds different things by type: a picture's width and height as "600_400", or an
// audio's length as "15000". Left out, desc and size are JSON null, which the code under test has
// to accept.
std::shared_ptr<KibAttachment> attachment(const std::string& type, json desc = nullptr,
                                          json size = nullptr) {
    auto made = std::make_shared<KibAttachment>();
    made->setAttachmentType(type);
    made->setDesc(std::move(desc));
    made->setFileSize(std::move(size));
    made->setResourceId("r-" + type);
    made->setFileName(type + ".file");
    return made;
}

Attachments pictures(int count) {
    Attachments list;
    for (int i = 0; i < count; ++i) list.push_back(attachment("image", "600_400"));
    return list;
}

// The title is JSON and not a string so that a test can pass null for a topic without a title.
std::shared_ptr<ZoneTopic> topic(json title, std::string content, Attachments attachments = {}) {
    auto made = std::make_shared<ZoneTopic>();
    made->setTopicTitle(std::move(title));
    made->setContent(content);
    made->setAttachments(std::move(attachments));
    return made;
}

// Measures the title on its own at 14 points and the cooker's title width. A change of either in
// the cooker must be repeated here, or the height tests fail.
double titleHeight(const std::string& title) {
    return platform::TextMeasurer::sizeOfText(title, platform::Font::systemFontOfSize(14),
                                              {ZoneCellCooker::titleWidth(), 0})
        .height;
}

// Rounds up to whole points, as the expected topic heights do. The 12 and 300 are the font size
// and width a topic's text is measured with; reviews use 15 and 250.
double textHeight(const std::string& text) {
    return std::ceil(JixTextImageGenerator::sharedGenerator()->heightForContent(text, 12, 300));
}

class ZoneCellCookerTest : public gateway::test::GatewayFixture {
  protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        startSignedIn("10001");
    }
};

TEST(ZoneCellCookerFileSize, SizesReadAsTheRowShowsThem) {
    // Units change at exact powers of 1024: 1023 stays in bytes, 1024 becomes 1.00 K and 1048576
    // becomes 1.00 M. A numeric string counts as its number, while null, a negative number, other
    // text and an array all read as zero bytes.
    const std::pair<json, std::string> cases[] = {
        {1023, "1023.00 B"}, {1024, "1.00 K"},         {1536, "1.50 K"}, {1048576, "1.00 M"},
        {0, "0.00 B"},       {nullptr, "0.00 B"},      {-5, "0.00 B"},   {"2048", "2.00 K"},
        {"大", "0.00 B"},    {json::array(), "0.00 B"}};
    for (const auto& [size, text] : cases)
        EXPECT_EQ(ZoneCellCooker::formatFileSize(size), text) << size;
}

TEST(ZoneCellCookerCut, AListShowsSixtyTwoUnitsAndNeverHalfAPair) {
    // Sixty-two units is the last length shown whole. One more brings the cut and the dots, which
    // come on top of the 62, and with false the text is never shortened.
    const std::string sixtyTwo(62, 'a');
    EXPECT_EQ(ZoneCellCooker::partOfContent(sixtyTwo, true), sixtyTwo);
    EXPECT_EQ(ZoneCellCooker::partOfContent(sixtyTwo + "b", true), sixtyTwo + "...");
    EXPECT_EQ(ZoneCellCooker::partOfContent(sixtyTwo + "b", false), sixtyTwo + "b");
    // Unit 62 would be the first half of the emoji's pair: the cut stops before it.
    const std::string pair = std::string(61, 'a') + "😀" + "b";
    // The text has 61 letters, two units for the emoji and one more letter, 64 in all. It is
    // therefore cut, and 61 units remain instead of 62.
    EXPECT_EQ(ZoneCellCooker::partOfContent(pair, true), std::string(61, 'a') + "...");
}

TEST_F(ZoneCellCookerTest, CookingGivesFilesTheirSizeTextAndPicturesTheirDisplaySize) {
    // Expected addresses come from the engine itself, so these checks are about the resolution
    // asked for and not about the form of the address.
    const auto addressAt = [](const char* resolution) {
        return json(*KibHTTPEngine::sharedEngine()->imageUrlWithResourceId("r-image", resolution));
    };
    // The document does not count as a picture, so this picture is alone. 600_400 gives a height
    // to width ratio of 0.667, hence 150 × 100 on screen, and the address asks for twice that,
    // 300x200.
    auto alone = topic("t", "c", {attachment("image", "600_400"), attachment("doc")});
    ZoneCellCooker::cookTopic(*alone);
    EXPECT_EQ((*alone->attachments())[0]->attachmentPath(), addressAt("300x200"));
    EXPECT_EQ((*alone->attachments())[1]->fileSize(), "0.00 B");

    // Among several pictures the height is held at 150 and the width follows: 150 / 0.667 = 225,
    // doubled to 450x300.
    auto several = topic("t", "c", {attachment("image", "600_400"), attachment("image", "x")});
    ZoneCellCooker::cookTopic(*several);
    EXPECT_EQ((*several->attachments())[0]->attachmentPath(), addressAt("450x300"));
    // A malformed desc counts as 0.75: 200 × 150 among several, 150 × 112.5 alone.
    EXPECT_EQ((*several->attachments())[1]->attachmentPath(), addressAt("400x300"));
    // True means the picture is alone: the width is fixed at 150 and the height is 150 × 0.75 =
    // 112.5. With false the height is fixed and the width is 150 / 0.75 = 200.
    EXPECT_EQ(ZoneCellCooker::thumbnailSize(0.75, true), (platform::Size{150, 112.5}));
    EXPECT_EQ(ZoneCellCooker::thumbnailSize(0.75, false), (platform::Size{200, 150}));
}

TEST_F(ZoneCellCookerTest, TopicHeightsComeFromTheModelAlone) {
    const std::string title = "标题";
    const std::string text = "正文/微笑";
    const double t = titleHeight(title);
    const double c = textHeight(text);
    Attachments mixed = pictures(4);
    mixed.push_back(attachment("doc"));
    // Four pictures take two rows of 100, the document takes a row of 55, and the 10 comes on top
    // only because there are attachments. The topic without any, below, ends at 127.
    EXPECT_DOUBLE_EQ(ZoneCellCooker::heightForTopic(*topic(title, text, mixed), true),
                     t + c + 127 + 55 + 200 + 10);
    EXPECT_DOUBLE_EQ(ZoneCellCooker::heightForTopic(*topic(title, text), true), t + c + 127);
    EXPECT_DOUBLE_EQ(ZoneCellCooker::heightForTopic(*topic(nullptr, ""), true), 127);
    // The cut text is what is measured.
    const std::string longText(200, 'a');
    EXPECT_DOUBLE_EQ(ZoneCellCooker::heightForTopic(*topic(nullptr, longText), true),
                     textHeight(std::string(62, 'a') + "...") + 127);
}

TEST_F(ZoneCellCookerTest, ReviewHeightsAddTheirAttachment) {
    // The extra height depends on the type: a picture takes 100, an audio the 55 of a file row,
    // and a missing attachment nothing.
    const std::pair<std::shared_ptr<KibAttachment>, double> cases[] = {
        {attachment("image"), 100}, {attachment("audio", "15000"), 55}, {nullptr, 0}};
    const double r = JixTextImageGenerator::sharedGenerator()->heightForContent("好", 15, 250);
    for (const auto& [added, extra] : cases) {
        ZoneReview review;
        review.setContent("好");
        review.setAttachment(added);
        EXPECT_DOUBLE_EQ(ZoneCellCooker::heightForReview(review), r + 40 + extra + 34);
    }
}

TEST_F(ZoneCellCookerTest, FeaturedCardsMeasureByTheirList) {
    auto bare = std::make_shared<ZoneTopic>();
    EXPECT_DOUBLE_EQ(
        ZoneGreatTopicCell::heightForTopic(*bare, ZoneGreatTopicCell::HeightForm::Search), 267.5);
    // A featured card without an icon collapses to 80, and the icon adds 177.5. The search form
    // has one height here although the topic has no icon.
    EXPECT_DOUBLE_EQ(
        ZoneGreatTopicCell::heightForTopic(*bare, ZoneGreatTopicCell::HeightForm::Featured), 80);
    bare->setTopicIcon("photo.png");
    EXPECT_DOUBLE_EQ(
        ZoneGreatTopicCell::heightForTopic(*bare, ZoneGreatTopicCell::HeightForm::Featured), 257.5);
}

TEST_F(ZoneCellCookerTest, TheBlockPlacesPicturesAndRowsAndHidesWhatAFillNoLongerNeeds) {
    auto block = platform::make<ZoneAttachmentsView>(platform::Rect{10, 0, 300, 0});
    Attachments list = pictures(4);
    // The document goes in between the pictures, so the list reads picture, picture, document,
    // picture, picture, audio. This shows that pictures and file rows are laid out apart, whatever
    // their order in the list.
    list.insert(list.begin() + 2, attachment("doc", nullptr, "1.00 K"));
    list.push_back(attachment("audio", "15000"));
    (*list.rbegin())->setClickCount("3");
    block->setAttachments(list, nullptr);
    EXPECT_EQ(block->allImgView()->frame(), (platform::Rect{0, 0, 300, 200}));
    EXPECT_EQ(block->allAttachmentView()->frame().origin.y, 200);
    // Two picture rows of 100 and two file rows of 55 make 200 + 110 = 310.
    EXPECT_EQ(block->frame().height(), 310);
    // The index is the place in the whole attachment list, 2 and 5, and not the place among the
    // file rows.
    EXPECT_EQ(block->attachmentViews()[0]->index(), 2);
    EXPECT_EQ(block->attachmentViews()[1]->index(), 5);
    // Pictures stand three to a row of 300, so the fourth starts the second row at the left edge.
    EXPECT_EQ(block->attachmentImgViews()[3]->frame(), (platform::Rect{0, 100, 100, 100}));
    // The desc of an audio is in milliseconds: 15000 shows as 15 seconds. The document below has
    // no click count, and its label leaves the number out instead of showing zero.
    EXPECT_EQ(block->attachmentViews()[1]->detailLabel()->text(), "长度：15\"    播放次数：3");
    EXPECT_EQ(block->attachmentViews()[0]->detailLabel()->text(), "大小：1.00 K    下载次数：次");

    // Views made for an earlier fill are kept and hidden, so the counts stay at 4 and 2. Code that
    // walks these lists must check isHidden and not rely on the size.
    block->setAttachments({attachment("doc")}, nullptr);
    EXPECT_EQ(block->attachmentImgViews().size(), 4u);
    EXPECT_EQ(block->attachmentViews().size(), 2u);
    EXPECT_TRUE(block->attachmentViews()[1]->isHidden());
    EXPECT_TRUE(block->allImgView()->isHidden());
    EXPECT_EQ(block->frame().height(), 55);
    // A type that is no plain word shows as a document.
    block->setAttachments({attachment("../x")}, nullptr);
    EXPECT_EQ(block->attachmentViews()[0]->iconImgView()->image()->name(), "attachment_doc");
}

TEST(ZoneCircleSocialTitles, CountsShowAfterASpace) {
    // With true a count of -1 shows as 0, with false it shows as it is. Text passes through, and
    // null leaves only the space.
    EXPECT_EQ(WyxCircleSocialView::countTitle(-1, true), " 0");
    EXPECT_EQ(WyxCircleSocialView::countTitle(-1, false), " -1");
    EXPECT_EQ(WyxCircleSocialView::countTitle("12", true), " 12");
    EXPECT_EQ(WyxCircleSocialView::countTitle(nullptr, true), " ");
}

TEST_F(ZoneCellCookerTest, TheCircleCellShowsRolesForumsAndTheSpecialTheme) {
    auto cell =
        platform::make<WyxCircleTopicCell>(platform::TableViewCellStyle::Subtitle, "TopicCell");
    auto made = topic("t", "c");
    auto creator = std::make_shared<KibUser>();
    // Role 05 keeps the role label empty although a role name is set; the same name appears once
    // the role is 02.
    creator->setRoleId("05");
    creator->setRoleName("学员");
    made->setCreator(creator);
    made->setForumName("");
    cell->setTopic(made, {0, 0}, true);
    EXPECT_EQ(cell->roleLabel()->text(), "");
    EXPECT_TRUE(cell->classificationBtn()->isHidden());
    EXPECT_EQ(cell->nameLabel()->text(), "");

    creator->setRoleId("02");
    made->setForumName("课程讨论");
    // The theme depends on the topic's trainingId being equal to the id stored in this setting, so
    // both are set before the cell is filled.
    platform::Settings::shared().set(WyxCircleTopicCell::kSpecialCircleSetting,
                                     "8aff86c6595f84d2015995a943327d77");
    made->setTrainingId("8aff86c6595f84d2015995a943327d77");
    cell->setTopic(made, {0, 1}, true);
    EXPECT_EQ(cell->roleLabel()->text(), "学员");
    EXPECT_FALSE(cell->classificationBtn()->isHidden());
    EXPECT_TRUE(cell->showsSpecialTheme());
    ASSERT_NE(cell->lanternView(), nullptr);
    // Reused for another circle's topic, the theme and the lantern go.
    made->setTrainingId("c1001");
    cell->setTopic(made, {0, 2}, true);
    EXPECT_FALSE(cell->showsSpecialTheme());
    // The lantern view stays in the cell and is only hidden, which is why it can still be
    // dereferenced here.
    EXPECT_TRUE(cell->lanternView()->isHidden());
}

TEST(ZoneHighlight, TheKeywordIsMarkedAsTyped) {
    // The plus signs and the lone bracket below have a meaning in regular expressions, so the
    // keyword must be matched as plain text. The character between the two matches keeps them as
    // separate runs, giving a count of two.
    const auto marked = ZoneTopicCell::highlightString("学C++和C++", "C++");
    int green = 0;
    for (const auto& run : marked.runs())
        if (run.attributes.foregroundColor == ZoneTopicCell::highlightColor()) green += 1;
    EXPECT_EQ(green, 2);
    EXPECT_TRUE(ZoneTopicCell::highlightString("(a", "(").runs().size() >= 1);
    EXPECT_EQ(ZoneGreatTopicCell::highlightString(nullptr, nullptr).string(), "");
}

}  // namespace
