/*
 * Checks how the joined circle row turns a circle's data into its title, icon, button and creation
 * day. Each test fills the one cell that SetUp() loads from its nib, often several times over, so
 * a fill must also undo what the previous one left behind.
 */
#include "app/framework/circles/KibHomeJoinedCircleCell.h"

#include <gtest/gtest.h>

#include "app/community/model/ZoneCircle.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/WebImageManager.h"

namespace {

using json = nlohmann::json;

class JoinedCircleCellTest : public platform::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // The icon's full address is built on this one, so the expected address below starts with
        // it.
        platform::Settings::shared().set("resourceProxy.address", "http://127.0.0.1:9");
        auto objects = platform::Nib::loadNibNamed(KibHomeJoinedCircleCell::kClassName, nullptr);
        ASSERT_FALSE(objects.empty());
        cell = std::dynamic_pointer_cast<KibHomeJoinedCircleCell>(objects.front());
        ASSERT_NE(cell, nullptr);
    }
    void fill(const json& circle, unsigned long type = 1) {
        // The type goes in before the circle, so it is known when the row is filled.
        cell->setContentType(type);
        cell->setZoneCircle(makeModel<ZoneCircle>(circle));
    }

    std::shared_ptr<KibHomeJoinedCircleCell> cell;
};

TEST_F(JoinedCircleCellTest, TheRowShowsTheCircleWithItsIconByAddress) {
    // A filter that keeps just the last three characters. Icon addresses end in "120x120", so each
    // would get the key "120" and different circles would share one cached picture. Filling the
    // row has to remove the filter.
    platform::WebImageManager::sharedManager().setCacheKeyFilter(
        [](const std::string& url) { return url.substr(url.size() - 3); });
    fill({{"id", "c1001"},
          {"training_name", "新任干部培训班"},
          {"training_icon", "circle1.png"},
          {"checkStatus", "0"}});
    EXPECT_EQ(cell->reuseIdentifier(), KibHomeJoinedCircleCell::kClassName);
    EXPECT_EQ(cell->circleTitleLabel()->text(), "新任干部培训班");
    EXPECT_EQ(platform::ImageView_WebCache::imageURL(*cell->iconImageView()),
              "http://127.0.0.1:9/player/img/open/circle1.png/resolution/120x120");
    EXPECT_FALSE(platform::WebImageManager::sharedManager().cacheKeyFilter())
        << "the whole address is the key";
    // A radius of half the width, together with the clipping checked next, makes the icon round.
    EXPECT_EQ(cell->iconImageView()->layer().cornerRadius(),
              cell->iconImageView()->frame().width() / 2);
    EXPECT_TRUE(cell->iconImageView()->layer().masksToBounds());
    EXPECT_FALSE(cell->enterButton()->isUserInteractionEnabled());
}

TEST_F(JoinedCircleCellTest, TheEnterButtonIsEnabledOnlyWhileTheCircleIsNotChecked) {
    struct Case {
        json checked;
        bool enabled;
    };
    const Case cases[] = {{"1", false}, {true, false}, {"true", false}, {"0", true},
                          {"", true},   {false, true}, {nullptr, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checked.dump());
        json circle = {{"id", "c1"}, {"training_name", "圈"}};
        // The null case leaves the field out altogether, which must count as not checked, like an
        // empty text.
        if (!c.checked.is_null()) circle["checkStatus"] = c.checked;
        fill(circle);
        auto button = cell->enterButton();
        EXPECT_EQ(button->isEnabled(), c.enabled);
        EXPECT_EQ(button->layer().borderWidth(), 1);
        EXPECT_EQ(button->layer().cornerRadius(), 5);
        // The title colour depends on whether the button is enabled, so the border has to be set
        // after the state.
        EXPECT_EQ(button->layer().borderColor(), button->currentTitleColor())
            << "the border follows the title colour of the state";
    }
}

TEST_F(JoinedCircleCellTest, TheCreationDayIsTheCalendarDayInThePhonesZone) {
    struct Case {
        int zone;
        double milliseconds;
        const char* text;
    };
    const Case cases[] = {
        // 2025-12-29 08:00 at +8: its week already counts to 2026, its year does not.
        {8 * 3600, 1766966400000.0, "创建时间:2025.12.29"},
        // 2025-12-31 20:00 UTC is New Year's Day at +8.
        {8 * 3600, 1767211200000.0, "创建时间:2026.01.01"},
        {0, 1767211200999.0, "创建时间:2025.12.31"},
    };
    for (const Case& c : cases) {
        // Set before the fill, because the day is worked out for the zone in force at that moment.
        platform::TimeZone::setDevice(platform::TimeZone::fixed(c.zone));
        // The last case is the second one's instant plus 999 milliseconds. At zone 0 it is still
        // 20:00 on 31 December, so the zone alone changes the day and the fraction does not
        // matter.
        fill({{"id", "c1"}, {"createdDate", c.milliseconds}});
        EXPECT_EQ(cell->timeLabel()->text(), c.text);
    }
    // The cell still shows the day of the last case here, so a circle without a date has to clear
    // it.
    fill({{"id", "c1"}});
    EXPECT_EQ(cell->timeLabel()->text(), "创建时间:") << "no date shows no made-up day";
}

TEST_F(JoinedCircleCellTest, ThePlaceholderFollowsTheKindOfList) {
    // Two registered images of different sizes, so that each kind of list can be told apart by its
    // placeholder: type 0 shows the first, type 1 the second.
    platform::Image::registerNamedImage("b_640@2x", {64, 64});
    platform::Image::registerNamedImage("c_640@2x", {32, 32});
    fill({{"id", "c1"}, {"training_icon", "x"}}, 0);
    EXPECT_EQ(cell->iconImageView()->image(), platform::Image::imageNamed("b_640@2x"));
    fill({{"id", "c1"}, {"training_icon", "x"}}, 1);
    EXPECT_EQ(cell->iconImageView()->image(), platform::Image::imageNamed("c_640@2x"));
}

}  // namespace
