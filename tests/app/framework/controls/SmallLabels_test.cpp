/*
 * Checks a number badge, a label with text insets and a button that stacks its image over its
 * title, mostly by comparing frames with values worked out by hand. Each control is brought
 * through its own update step before it is read: display() for the badge's number, a layout pass
 * for the button and a layout and display pass for the label. Most cases build a fresh control so
 * that nothing carries over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ControlsPage.h"
#include "app/framework/controls/WyxBadgeView.h"
#include "app/framework/controls/WyxCenterButton.h"
#include "app/framework/controls/WyxInsetsLabel.h"
#include "platform/ui/Layer.h"

using namespace platform;

namespace {

class SmallLabelsTest : public ControlsPageTest {};

TEST_F(SmallLabelsTest, BadgeGeometryFollowsTheHeightItWasMadeWith) {
    struct Case {
        double height;
        double radius;
        double side;
    };
    // The radius is half the height, and the label is the largest square inside that circle: 14 /
    // √2 = 9.8995 and 20 / √2 = 14.1421.
    for (const Case& c : {Case{14, 7, 9.8995}, Case{20, 10, 14.1421}}) {
        SCOPED_TRACE(c.height);
        auto badge = std::make_shared<WyxBadgeView>(Rect(0, 0, c.height, c.height));
        page->view()->addSubview(badge);
        EXPECT_EQ(badge->layer().cornerRadius(), c.radius);
        EXPECT_TRUE(badge->layer().masksToBounds());
        EXPECT_EQ(badge->layer().backgroundColor(), Color::fromRGB255(241, 69, 65));
        badge->setNumber("3");
        badge->display();
        badge->layoutIfNeeded();
        const Rect square = badge->textLabel()->frame();
        EXPECT_NEAR(square.width(), c.side, 1e-3);
        EXPECT_NEAR(square.height(), c.side, 1e-3);
        EXPECT_NEAR(square.center().x, c.height / 2, 1e-9);
        EXPECT_NEAR(square.center().y, c.height / 2, 1e-9);
        EXPECT_EQ(badge->textLabel()->font().pointSize, 10);
        EXPECT_EQ(badge->textLabel()->textColor(), Color::whiteColor());
        EXPECT_EQ(badge->textLabel()->textAlignment(), TextAlignment::Center);
        // A later height leaves them as they were.
        badge->setFrame({0, 0, c.height, c.height * 2});
        EXPECT_EQ(badge->layer().cornerRadius(), c.radius);
        // height() still gives the 14 or 20 the badge was made with, although its frame is now
        // twice as tall.
        EXPECT_EQ(badge->height(), c.height);
        badge->removeFromSuperview();
    }
}

TEST_F(SmallLabelsTest, BadgeShowsItsNumberUnchangedAndHidesAtZero) {
    auto badge = std::make_shared<WyxBadgeView>(Rect(100, 100, 14, 14));
    page->view()->addSubview(badge);
    struct Case {
        std::optional<std::string> number;
        bool hidden;
    };
    // The cases fit a reading of the leading integer, with a badge hidden when that is 0: "abc"
    // and "00" give 0, "99+" gives 99, " 7" gives 7 and "-1" is not zero.
    const Case cases[] = {
        {std::nullopt, true}, {"0", true},  {"", true},    {"abc", true}, {"12", false},
        {"99+", false},       {"00", true}, {" 7", false}, {"-1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number.value_or("(none)"));
        auto fresh = std::make_shared<WyxBadgeView>(Rect(100, 100, 14, 14));
        page->view()->addSubview(fresh);
        if (c.number) fresh->setNumber(*c.number);
        fresh->display();
        EXPECT_EQ(fresh->isHidden(), c.hidden);
        // The text is stored as given even when the badge is hidden, so "abc" is still in the
        // label though nobody sees it.
        EXPECT_EQ(fresh->textLabel()->text(), c.number.value_or(""));
        // A missing or empty number leaves no text to look for on screen.
        if (c.number && !c.number->empty())
            EXPECT_EQ(driver.findText(*c.number) != nullptr, !c.hidden);
        fresh->removeFromSuperview();
    }
    // Nothing new shows before display.
    badge->setNumber("5");
    EXPECT_EQ(driver.screen(), "");
    badge->display();
    EXPECT_EQ(driver.screen(), "\"5\"\n");

    badge->setBadgeColor(Color::blueColor());
    EXPECT_EQ(badge->backgroundColor(), Color::blueColor());
    // Clears the layer behind the badge's back; the reset brings back the blue set last, not the
    // red it was made with.
    badge->layer().setBackgroundColor(Color::clearColor());
    badge->resetBadgeColor();
    EXPECT_EQ(badge->layer().backgroundColor(), Color::blueColor());
}

TEST_F(SmallLabelsTest, InsetsLabelSizesAndDrawsInsideItsInsets) {
    struct Case {
        EdgeInsets insets;
        Size grows;
    };
    // Insets run top, left, bottom, right, so {2, 8, 4, 0} adds 8 + 0 to the width and 2 + 4 to
    // the height.
    const Case cases[] = {
        {{5, 5, 5, 5}, {10, 10}},
        {{2, 8, 4, 0}, {8, 6}},
        {{}, {0, 0}},
    };
    for (const auto& c : cases) {
        auto plain = std::make_shared<Label>();
        auto label = std::make_shared<WyxInsetsLabel>();
        // A plain label with the same text supplies the natural size, so no font measurements are
        // written into the expectations.
        for (Label* l : {plain.get(), static_cast<Label*>(label.get())}) l->setText("话题标签");
        label->setTextInsets(c.insets);
        const Size natural = plain->intrinsicContentSize();
        EXPECT_EQ(label->intrinsicContentSize(),
                  Size(natural.width + c.grows.width, natural.height + c.grows.height));

        // Sized to its natural size, its text fills what the insets leave.
        label->setFrame(
            {10, 10, label->intrinsicContentSize().width, label->intrinsicContentSize().height});
        page->view()->addSubview(label);
        window->layoutAndDisplay();
        // The text starts at (left, top), (8, 2) in the second case, and keeps its natural size
        // because the frame grew by exactly the insets.
        EXPECT_EQ(label->drawnTextRect(),
                  Rect(c.insets.left, c.insets.top, natural.width, natural.height));
        label->removeFromSuperview();
    }
    WyxInsetsLabel same;
    same.setEdgeInset(5);
    EXPECT_EQ(same.textInsets(), EdgeInsets(5, 5, 5, 5));
}

TEST_F(SmallLabelsTest, CenterButtonStacksItsImageOverItsTitle) {
    Image::registerNamedImage("func_icon", {30, 30});
    struct Case {
        const char* title;
        double imageCenterY;
    };
    // With a title, the image centre moves up 8 to 32, so a 30-point image spans 17 to 47 and the
    // title starts at 49. An empty title leaves the image centred at 40.
    for (const Case& c : {Case{"签到", 40 - 8}, Case{"", 40}}) {
        SCOPED_TRACE(c.title);
        auto button = std::make_shared<WyxCenterButton>(Rect(0, 0, 90, 80));
        button->setImage(Image::imageNamed("func_icon"), control_state::Normal);
        button->setTitle(std::string(c.title), control_state::Normal);
        button->layoutIfNeeded();
        EXPECT_EQ(button->imageView()->center(), Point(45, c.imageCenterY));
        const Rect title = button->titleLabel()->frame();
        EXPECT_EQ(title.minX(), 0);
        EXPECT_EQ(title.width(), 90);
        EXPECT_EQ(title.minY(), button->imageView()->frame().maxY() + 2);
        EXPECT_EQ(button->titleLabel()->textAlignment(), TextAlignment::Center);
    }
}

}  // namespace
