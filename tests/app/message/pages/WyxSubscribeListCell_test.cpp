// The shared row's three fills, their cache-key rules and the open images they load from the
// demo's resource proxy; the open-image address rule.
#include "app/message/cells/WyxSubscribeListCell.h"

#include "app/framework/controls/WyxBadgeView.h"
#include "app/message/model/WyxSubscribeImageURL.h"
#include "app/message/model/WyxSubscription.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/WebImageManager.h"
#include "tests/app/message/pages/MessagePageFixture.h"

namespace message::test {
namespace {

// The address is the configured base, the id and a size suffix joined together. The base ends in a
// slash, so none is added before the id.
TEST(WyxSubscribeImageURLRule, AnIdBecomesTheOpenImageAddressAtItsSize) {
    platform::Settings::shared().set(WyxSubscribeImageURL::kSettingKey,
                                     "http://proxy/player/img/open/");
    const std::pair<const char*, std::string> suffixes[] = {
        {WyxSubscribeImageURL::kIconSuffix, "/resolution/120x120"},
        {WyxSubscribeImageURL::kMessageIconSuffix, "/resolution/60x60"},
        {WyxSubscribeImageURL::kArticleCoverSuffix, "/resolution/548x260"}};
    for (const auto& [suffix, text] : suffixes) {
        EXPECT_EQ(WyxSubscribeImageURL::imageUrl("res-1", suffix),
                  "http://proxy/player/img/open/res-1" + text);
    }
    // An id never reaches another path; an absent one is the empty id.
    EXPECT_EQ(WyxSubscribeImageURL::imageUrl("../a/b", WyxSubscribeImageURL::kIconSuffix),
              "http://proxy/player/img/open/..%2Fa%2Fb/resolution/120x120");
    // Null is treated as an empty id, which leaves two slashes in a row and not an error.
    EXPECT_EQ(WyxSubscribeImageURL::imageUrl(nullptr, WyxSubscribeImageURL::kIconSuffix),
              "http://proxy/player/img/open//resolution/120x120");
    // A cover that already has an http or https address is used unchanged. Any other text is taken
    // as an id and gets the cover's size, as "res-2" does below.
    EXPECT_EQ(WyxSubscribeImageURL::articleIconUrl("http://cdn/x.png"), "http://cdn/x.png");
    EXPECT_EQ(WyxSubscribeImageURL::articleIconUrl("https://cdn/x.png"), "https://cdn/x.png");
    EXPECT_EQ(WyxSubscribeImageURL::articleIconUrl("res-2"),
              "http://proxy/player/img/open/res-2/resolution/548x260");
    // This test has no fixture to clean up after it, so it resets the shared objects itself;
    // otherwise its proxy address would remain set for later tests in the same process.
    platform::SharedInstances::resetAll();
}

// Loads the row from its nib and looks at the cache-key rule that a fill leaves behind.
class WyxSubscribeListCellTest : public MessagePageFixture {
  protected:
    // Takes the first top-level object of the nib, so the row must come first there. An empty nib
    // or an object of another type gives null.
    static std::shared_ptr<WyxSubscribeListCell> cell() {
        auto objects = platform::Nib::loadNibNamed(WyxSubscribeListCell::kClassName, nullptr);
        return objects.empty() ? nullptr
                               : std::dynamic_pointer_cast<WyxSubscribeListCell>(objects.front());
    }
    // The filter sits on the shared image manager and not on the row, so what one fill sets
    // applies to other image loads as well. "(none)" marks the case where no filter is set and
    // addresses are cached under the manager's own rule.
    static std::string keyOf(const std::string& url) {
        const auto& filter = platform::WebImageManager::sharedManager().cacheKeyFilter();
        return filter ? filter(url) : "(none)";
    }
};

// The same row is filled twice, as a list does when it reuses rows. The second account lacks the
// count, the date and the article title, so whatever the first fill showed must be cleared.
TEST_F(WyxSubscribeListCellTest, AnAccountShowsTheServersCountAndDayAndHidesWhatIsAbsent) {
    auto row = cell();
    ASSERT_TRUE(row);
    row->setSubscription(
        makeModel<WyxSubscription>(nlohmann::json{{"subscribeId", "s8001"},
                                                  {"subscribeName", "培训中心通知"},
                                                  {"subscribeIcon", "res-s8001"},
                                                  {"unreadNum", 2},
                                                  {"articleTitle", "年度计划"},
                                                  {"articleDate", 1765760000000LL}}));
    EXPECT_EQ(row->subscribeNameLabel()->text(), "培训中心通知");
    EXPECT_FALSE(row->timeLabel()->isHidden());
    // The exact day depends on the clock and time zone, so the check just looks for the month sign
    // in the text.
    EXPECT_NE(row->timeLabel()->text().find("月"), std::string::npos);
    EXPECT_FALSE(row->badgeView()->isHidden());
    EXPECT_EQ(row->badgeView()->number(), "2");
    EXPECT_EQ(keyOf("x"), "(none)");
    EXPECT_NE(platform::ImageView_WebCache::imageURL(*row->subscribeIconView())
                  .find("/player/img/open/res-s8001/resolution/120x120"),
              std::string::npos);

    row->setSubscription(makeModel<WyxSubscription>(
        nlohmann::json{{"subscribeId", "s8002"}, {"subscribeName", "安全生产之窗"}}));
    EXPECT_TRUE(row->timeLabel()->isHidden());
    // Hiding is not enough: the old time must be emptied too, so that it cannot reappear when the
    // label is shown again.
    EXPECT_EQ(row->timeLabel()->text(), "");
    EXPECT_TRUE(row->articleTitleLabel()->isHidden());
    EXPECT_TRUE(row->badgeView()->isHidden());
}

// The unread count is not read from the message but passed beside it, here first 3 and then 0, and
// 0 hides the badge.
TEST_F(WyxSubscribeListCellTest, AnArticleMessageLoadsItsOpenIconFromTheDemoAndHidesAnAbsentTime) {
    auto row = cell();
    auto wire = demoMessage("m7501");
    row->setMessage(*message(wire), 3);
    EXPECT_EQ(row->subscribeNameLabel()->text(), "培训中心通知");
    EXPECT_EQ(row->articleTitleLabel()->text(), "2027年度培训计划发布");
    EXPECT_FALSE(row->timeLabel()->isHidden());
    EXPECT_EQ(row->badgeView()->number(), "3");
    EXPECT_EQ(keyOf("x"), "(none)");
    // The icon is fetched from the demo's proxy and is not there right after the fill; the wait
    // lets the load finish before the image is checked.
    advance();
    EXPECT_NE(platform::ImageView_WebCache::loadedImage(*row->subscribeIconView()), nullptr);

    // The time comes from this wire field. Once it is erased the same row must hide its time label
    // and not keep the earlier one.
    wire.erase("e");
    row->setMessage(*message(wire), 0);
    EXPECT_TRUE(row->timeLabel()->isHidden());
    EXPECT_TRUE(row->badgeView()->isHidden());
}

// This fill installs a cache-key filter, unlike the other two.
TEST_F(WyxSubscribeListCellTest, AClassMessageKeepsOneCacheEntryPerIconAndSize) {
    auto row = cell();
    row->setClassMessage(*message(demoMessage("m7001")), 1);
    EXPECT_EQ(row->subscribeNameLabel()->text(), "开班通知");
    EXPECT_EQ(row->articleTitleLabel()->text(), "新任干部培训班将于12月15日开班，请准时报到。");
    // The key is built from the icon's file name and its size, "photo.png" and "120x120", and
    // takes nothing from the address passed in. Two addresses that differ in their token therefore
    // share one entry, and a new token does not cause a new download.
    EXPECT_EQ(keyOf("http://any/address?token=1"), "photo.png120x120");
    EXPECT_EQ(keyOf("http://any/address?token=2"), "photo.png120x120");
    EXPECT_EQ(row->badgeView()->number(), "1");
}

}  // namespace
}  // namespace message::test
