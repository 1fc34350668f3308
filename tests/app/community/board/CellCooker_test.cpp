/*
 * Checks the row heights, shortened texts and picture addresses that CellCooker works out for
 * topics and reviews, mostly with tables of inputs and expected numbers. Small helpers build
 * attachments and topics in memory. Expected text heights come from the shared text generator, so
 * the tables spell out only the fixed parts around the text. The cut of a text needs no session
 * and runs as a plain test, while the rest runs signed in. The last test lays out real cells at
 * the measured height, which ties the numbers to what a row draws.
 */
#include "app/community/board/CellCooker.h"

#include <gtest/gtest.h>

#include "app/community/board/KibReviewCell.h"
#include "app/community/board/KibTopicCell.h"
#include "app/community/model/KibReview.h"
#include "app/community/model/KibTopic.h"
#include "app/composer/model/KibAttachment.h"
#include "app/composer/richtext/JixTextImageGenerator.h"
#include "app/composer/richtext/JixTextImageView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibUser.h"
#include "app/support/GatewayFixture.h"
#include "platform/ui/Label.h"

namespace {

using json = nlohmann::json;
using Attachments = std::vector<std::shared_ptr<KibAttachment>>;

// The resource id and file name follow from the type, so an "image" has the id r-image that
// addressAt asks for. Leaving desc out gives a JSON null, which is also how the "no desc" case is
// built.
std::shared_ptr<KibAttachment> attachment(const std::string& type, json desc = nullptr) {
    auto made = std::make_shared<KibAttachment>();
    made->setAttachmentType(type);
    made->setDesc(std::move(desc));
    made->setResourceId("r-" + type);
    made->setFileName(type + ".file");
    return made;
}

// All the pictures of a list share one id and one desc. The default 600_400 serves the cases where
// only the number of pictures matters.
Attachments pictures(int count, json desc = "600_400") {
    Attachments list;
    for (int i = 0; i < count; ++i) list.push_back(attachment("image", desc));
    return list;
}

std::shared_ptr<KibTopic> topic(std::string content, Attachments attachments = {}) {
    auto made = std::make_shared<KibTopic>();
    made->setContent(content);
    made->setAttachments(std::move(attachments));
    return made;
}

// The font size is fixed at 15. Topic text is measured 300 wide and review text 250 wide, so the
// width has to match the kind of row.
double textHeight(const std::string& text, double width) {
    return JixTextImageGenerator::sharedGenerator()->heightForContent(text, 15, width);
}

// Asking the engine for the address leaves only the requested size to be compared, whatever form
// the address takes.
json addressAt(const std::string& resolution) {
    return json(*KibHTTPEngine::sharedEngine()->imageUrlWithResourceId("r-image", resolution));
}

class CellCookerTest : public gateway::test::GatewayFixture {
  protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        startSignedIn("10001");
    }
};

// The limit counts UTF-16 units, not bytes. Exactly 100 units pass unchanged; a longer text keeps
// at most 100 and gains three dots on top of them. With false as the second argument the text
// comes back whole.
TEST(CellCookerCut, AListRowShowsAHundredUnitsAndNeverHalfACharacter) {
    const std::string hundred(100, 'a');
    EXPECT_EQ(CellCooker::partOfContent(hundred, true), hundred);
    EXPECT_EQ(CellCooker::partOfContent(hundred + "b", true), hundred + "...");
    EXPECT_EQ(CellCooker::partOfContent(hundred + "b", false), hundred + "b");
    // Unit 100 would be the first half of the emoji's pair: the cut stops before it.
    const std::string pair = std::string(99, 'a') + "😀" + "b";
    EXPECT_EQ(CellCooker::partOfContent(pair, true), std::string(99, 'a') + "...");
    // A Chinese character is one unit of three bytes: it is kept or left whole.
    const std::string chinese = std::string(99, 'a') + "班级" + "b";
    // 99 letters and the first Chinese character make exactly 100 units but 102 bytes, so a cut by
    // bytes would split that character.
    EXPECT_EQ(CellCooker::partOfContent(chinese, true), std::string(99, 'a') + "班...");
}

// An empty topic is 107 high. Text adds its own height and 10, hence t + 117, and attachments add
// their block and another 10.
TEST_F(CellCookerTest, TopicHeightsFollowTheRowsLayout) {
    const std::string text = "今天的课/微笑很好";
    const double t = textHeight(text, 300);
    // A zero text height would hide whether the text is added to the row at all.
    ASSERT_GT(t, 0);
    Attachments clipAndPicture{attachment("audio", "15000"), attachment("image", "600_300")};
    // A single picture is fitted into a square of 150: 300_600 becomes 75x150 and 600_300 becomes
    // 150x75. A desc that does not give two positive numbers falls back to 150x112.5. Several
    // pictures sit in rows of 80, so three need one row and four need two. An audio clip or file
    // takes 55, so the clip with a wide picture adds 55 + 75 + 10.
    const struct {
        const char* what;
        std::shared_ptr<KibTopic> topic;
        double height;
    } cases[] = {
        {"nothing", topic(""), 107},
        {"text", topic(text), t + 117},
        {"tall picture", topic("", pictures(1, "300_600")), 107 + 150 + 10},
        {"wide picture", topic("", pictures(1, "600_300")), 107 + 75 + 10},
        {"desc without _", topic("", pictures(1, "300")), 107 + 112.5 + 10},
        {"zero width", topic("", pictures(1, "0_300")), 107 + 112.5 + 10},
        {"three parts", topic("", pictures(1, "1_2_3")), 107 + 112.5 + 10},
        {"not numbers", topic("", pictures(1, "w_h")), 107 + 112.5 + 10},
        {"negative", topic("", pictures(1, "-3_4")), 107 + 112.5 + 10},
        {"no desc", topic("", pictures(1, nullptr)), 107 + 112.5 + 10},
        {"four pictures", topic("", pictures(4)), 107 + 160 + 10},
        {"three pictures", topic("", pictures(3)), 107 + 80 + 10},
        {"two files", topic("", {attachment("doc"), attachment("video")}), 107 + 110 + 10},
        {"clip and picture", topic("", clipAndPicture), 107 + 55 + 75 + 10},
        {"text and file", topic(text, {attachment("doc")}), t + 117 + 55 + 10},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CellCooker::heightForTopic(*c.topic, true), c.height) << c.what;
}

TEST_F(CellCookerTest, AListMeasuresTheCutTextAndTheDetailTheWholeOne) {
    const std::string longText(300, 'a');
    auto long_ = topic(longText);
    // The dots belong to the measured text, because the list row draws them too and they can
    // change where a line wraps.
    EXPECT_DOUBLE_EQ(CellCooker::heightForTopic(*long_, true),
                     textHeight(std::string(100, 'a') + "...", 300) + 117);
    EXPECT_DOUBLE_EQ(CellCooker::heightForTopic(*long_, false), textHeight(longText, 300) + 117);
}

// A review has 35 above its text and 10 at the end. Its attachment adds no further gap, unlike a
// topic's: with an audio clip the row is r + 35 + 55 + 10 = r + 100.
TEST_F(CellCookerTest, ReviewHeightsAddTheirOneAttachment) {
    const double r = textHeight("谢谢分享", 250);
    const struct {
        std::shared_ptr<KibAttachment> attachment;
        double extra;
    } cases[] = {{nullptr, 0},
                 {attachment("audio", "15000"), 55},
                 {attachment("doc"), 55},
                 {attachment("image", "300_600"), 150},
                 {attachment("image", "600_300"), 75},
                 {attachment("image", "bad"), 112.5}};
    for (const auto& c : cases) {
        KibReview review;
        review.setContent("谢谢分享");
        review.setAttachment(c.attachment);
        EXPECT_DOUBLE_EQ(CellCooker::heightForReview(review), r + 35 + c.extra + 10);
    }
}

TEST_F(CellCookerTest, CookingPointsPicturesAtTheSizeTheyAreShown) {
    // The requested size is twice the shown one. 300_600 is shown at 75x150 and asked for at
    // 150x300, and an unusable desc asks for 300x225, twice the fallback of 150x112.5. With more
    // than one picture the desc no longer matters: each is a square of 80, asked for at 160x160.
    const struct {
        json desc;
        int count;
        const char* resolution;
    } cases[] = {{"300_600", 1, "150x300"}, {"600_300", 1, "300x150"}, {"300", 1, "300x225"},
                 {"0_0", 1, "300x225"},     {"600_300", 4, "160x160"}, {"bad", 2, "160x160"}};
    for (const auto& c : cases) {
        auto cooked = topic("", pictures(c.count, c.desc));
        // Cooking writes into the topic's own attachments, so the results are read from the same
        // object.
        CellCooker::cookTopic(*cooked);
        for (const auto& picture : *cooked->attachments())
            EXPECT_EQ(picture->attachmentPath(), addressAt(c.resolution)) << c.desc;
    }
    // A file the store does not hold keeps no local path.
    auto withFile = topic("", {attachment("doc")});
    CellCooker::cookTopic(*withFile);
    EXPECT_TRUE((*withFile->attachments())[0]->attachmentPath().is_null());
}

TEST_F(CellCookerTest, TheTopicRowNamesTheAuthorByRole) {
    // Role 01 gets its role name in full-width brackets, while 04 does not although it has one. A
    // null name counts as empty text and leaves just the brackets.
    const struct {
        json name, roleId, roleName;
        const char* shown;
    } cases[] = {{"张华", "04", "学员", "张华"},
                 {"王老师", "01", "班主任", "王老师（班主任）"},
                 {"李明", "03", nullptr, "李明"},
                 {nullptr, "01", "班主任", "（班主任）"}};
    for (const auto& c : cases) {
        auto user = std::make_shared<KibUser>();
        user->setName(c.name);
        user->setRoleId(c.roleId);
        user->setRoleName(c.roleName);
        EXPECT_EQ(KibTopicCell::nameText(user), c.shown);
    }
    EXPECT_EQ(KibTopicCell::nameText(nullptr), "");
}

TEST_F(CellCookerTest, RowsLayOutWhereTheCookerMeasured) {
    auto shown = topic(std::string(120, 'b'), pictures(1, "600_300"));
    auto cell = std::make_shared<KibTopicCell>(platform::TableViewCellStyle::Subtitle, "TopicCell");
    cell->setTopic(shown, platform::IndexPath::indexPathForRow(2, 0), true);
    const double height = CellCooker::heightForTopic(*shown, true);
    cell->setFrame({0, 0, 320, height});
    // Layout is forced here because the frames are read straight afterwards.
    cell->layoutIfNeeded();
    // Card gap 10 + bar 33 + padding below the bar: the bar ends 10 + 37 above the row's end.
    const auto bar = cell->footerView()->frame();
    EXPECT_DOUBLE_EQ(bar.origin.y + bar.height() + 4 + 10, height);
    // Text starts at 60 with 10 below it. The whole row is 60 + text + 10 + 75 + 10 + 33 + 4 + 10
    // = text + 202, the same as the cooker's text + 117 + 75 + 10.
    EXPECT_EQ(cell->attachmentsView()->frame().origin.y,
              60 + cell->textView()->frame().height() + 10);

    KibReview review;
    auto first = std::make_shared<KibReview>();
    first->setContent("第一条");
    auto reviewCell =
        std::make_shared<KibReviewCell>(platform::TableViewCellStyle::Subtitle, "KibReviewCell");
    reviewCell->setReview(first, platform::IndexPath::indexPathForRow(0, 1), nullptr);
    EXPECT_TRUE(reviewCell->line()->isHidden());
    // The same cell is filled again, as a table does when it reuses rows, so the line hidden for
    // row 0 has to come back for row 1.
    reviewCell->setReview(first, platform::IndexPath::indexPathForRow(1, 1), nullptr);
    EXPECT_FALSE(reviewCell->line()->isHidden());
}

}  // namespace
