/*
 * Checks the basic controls through their public calls: measured sizes, values per state, event
 * delivery, value limits and image lookup. Expected sizes rest on simple font arithmetic, where a
 * Chinese character is as wide as the font size and a Latin letter or blank half of that. Taps go
 * through sendTap, which drives a control's own behaviour and then its registered targets. Most
 * checks need no window, but image names and the bundle's resource root are shared state that a
 * test sets up before it looks an image up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>

#include "UiTest.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Switch.h"

namespace platform {
namespace {

class ControlsTest : public UiTest {};

// Measured sizes are rounded up to whole pixels of the 2x screen.
double pixels(double points) {
    // Doubling turns points into pixels, and ceil takes the next whole one: 10.2 points are 20.4
    // pixels, which become 21 and so 10.5 points. The small subtraction keeps a floating-point
    // excess on an exact value from costing another half point.
    return std::ceil(points * 2 - 1e-9) / 2;
}

TEST_F(ControlsTest, LabelSizesComeFromTheSharedMeasurement) {
    struct Case {
        const char* text;
        int lines;
        double maxWidth;
        Size expected;
    };
    const double line = 17 * Font::kLineHeight;
    // At size 17 two characters fit in 50 points (34, while three need 51), so five of them make
    // lines of 2, 2 and 1, with 34 as the widest. "ab cd" is 42.5 wide and breaks at its blank for
    // a limit of 30, leaving 17, so the blank at the break is not counted. The height is rounded
    // once for the whole block, not line by line.
    const Case cases[] = {
        {"确定", 1, 0, {34, pixels(line)}},
        {"OK", 1, 0, {17, pixels(line)}},
        {"", 1, 0, {0, 0}},
        {"一二三四五", 1, 50, {85, pixels(line)}},  // one line ignores the width
        {"一二三四五", 0, 50, {34, pixels(3 * line)}},
        {"一二三四五", 2, 50, {50, pixels(2 * line)}},  // a cut text fills its width
        {"ab cd", 0, 30, {17, pixels(2 * line)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto label = std::make_shared<Label>();
        label->setText(c.text);
        label->setNumberOfLines(c.lines);
        label->setPreferredMaxLayoutWidth(c.maxWidth);
        EXPECT_EQ(label->intrinsicContentSize(), c.expected);
        // Fitting must agree with the natural size when given the same width. The 1000 is simply
        // more height than any case needs.
        EXPECT_EQ(label->sizeThatFits({c.maxWidth, 1000}), c.expected);
    }
    Label attributed;
    AttributedString text("a中");
    TextAttributes big;
    big.font = Font::systemFontOfSize(20);
    // The range is a start and a length, so only the second character gets size 20. The width adds
    // up per character, 8.5 + 20, and the larger font decides the line height.
    text.addAttributes(big, {1, 1});
    attributed.setAttributedText(text);
    EXPECT_EQ(attributed.text(), "a中");
    EXPECT_EQ(attributed.intrinsicContentSize(), Size(8.5 + 20, 24));
    EXPECT_FALSE(attributed.isUserInteractionEnabled());
}

TEST_F(ControlsTest, LabelWrapsAtTheWidthItsConstraintsGive) {
    auto parent = std::make_shared<View>(Rect(0, 0, 70, 500));
    auto label = std::make_shared<Label>();
    label->setNumberOfLines(0);
    label->setFont(Font::systemFontOfSize(10));
    label->setText("一二三四五六七八九十");
    parent->addSubview(label);
    // Nothing constrains the bottom or the height, so the label has to supply its height itself,
    // and it can do that only once the width is known: 70 less 5 on either side.
    label->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().right().top().equalTo(parent).insets({0, 5, 0, 5});
    });
    parent->layoutIfNeeded();
    // 60 wide: six characters a line, two lines.
    EXPECT_EQ(label->frame(), Rect(5, 0, 60, 24));
}

// A label keeps its sizes per width; every setter that moves them must drop what it kept, so a
// label measured before a change answers as one set up after it.
TEST_F(ControlsTest, ALabelsKeptSizesGoWhenWhatTheyDependOnChanges) {
    const auto setUp = [](Label& label) {
        label.setFont(Font::systemFontOfSize(10));
        label.setNumberOfLines(0);
        label.setPreferredMaxLayoutWidth(40);
        // At size 10 each of these characters is 5 wide, 45 in all, so the text does not fit in 40
        // and breaks into "abc" and "defgh". The second word is 25 wide and just fits the
        // narrowest width measured below.
        label.setText("abc defgh");
    };
    // The natural size, a fit at 40 and the height at 25.
    const auto sizes = [](const Label& label) {
        // Each entry asks in a different way, so a kept size that survives in just one of them
        // still shows up as a difference in the tuple.
        return std::tuple(label.intrinsicContentSize(), label.sizeThatFits({40, 1000}),
                          label.intrinsicHeightForWidth(25));
    };
    // `first` sets the label up further before it is measured; `then` is the change.
    struct Case {
        const char* change;
        std::function<void(Label&)> then;
        std::function<void(Label&)> first = [](Label&) {};
    };
    // Two cases need `first`. The basic text already takes two lines, so a limit of two would
    // change nothing; the longer one takes four at 40 and is cut. Plain text after attributed text
    // must replace what was set before it.
    const Case cases[] = {
        {"text", [](Label& l) { l.setText("abc defgh ijklm"); }},
        {"attributed text",
         [](Label& l) {
             AttributedString text("abc defgh");
             TextAttributes big;
             big.font = Font::systemFontOfSize(16);
             text.addAttributes(big, {0, 3});
             l.setAttributedText(text);
         }},
        {"plain text after attributed text", [](Label& l) { l.setText("abc defgh"); },
         [](Label& l) { l.setAttributedText(AttributedString("一二三四五六七八")); }},
        {"font", [](Label& l) { l.setFont(Font::systemFontOfSize(14)); }},
        {"one line", [](Label& l) { l.setNumberOfLines(1); }},
        {"a line limit", [](Label& l) { l.setNumberOfLines(2); },
         [](Label& l) { l.setText("abc defgh ijklm nopq"); }},
        {"line break mode", [](Label& l) { l.setLineBreakMode(LineBreakMode::ByCharWrapping); }},
        {"preferred width", [](Label& l) { l.setPreferredMaxLayoutWidth(20); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Label label;
        setUp(label);
        c.first(label);
        // This first measurement fills what the label keeps, which the change must then
        // invalidate. The repeated call checks that an answer given from kept sizes equals the
        // measured one.
        const auto before = sizes(label);
        EXPECT_EQ(sizes(label), before);
        c.then(label);
        // The fresh label goes through the same steps but is not measured until they are done, so
        // it cannot hold an outdated size.
        Label fresh;
        setUp(fresh);
        c.first(fresh);
        c.then(fresh);
        // This guards the case itself: a change that moved no size would let the comparison with
        // the fresh label pass without proving anything.
        EXPECT_NE(sizes(label), before);
        EXPECT_EQ(sizes(label), sizes(fresh));
    }
}

TEST_F(ControlsTest, ButtonShowsTheNormalValuesWhereAStateHasNone) {
    Image::registerNamedImage("icon", {20, 20});
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setTitle("关注", control_state::Normal);
    button->setTitle("已关注", control_state::Selected);
    button->setTitleColor(Color::redColor(), control_state::Highlighted);
    button->setImage(Image::imageNamed("icon"), control_state::Normal);
    EXPECT_EQ(button->currentTitle(), "关注");
    // A colour given for the highlighted state does not leak into the normal one, which keeps the
    // white default of a custom button.
    EXPECT_EQ(button->currentTitleColor(), Color::whiteColor());
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "已关注");
    EXPECT_EQ(button->titleLabel()->text(), "已关注");
    // Selected and highlighted together has nothing of its own: the normal title shows.
    button->setHighlighted(true);
    EXPECT_EQ(button->currentTitle(), "关注");
    // Going through the plain state leaves highlighted as the only state set, and then the red
    // colour registered for exactly that state applies.
    button->setHighlighted(false);
    button->setSelected(false);
    button->setHighlighted(true);
    EXPECT_EQ(button->currentTitleColor(), Color::redColor());
    EXPECT_EQ(button->imageView()->image()->name(), "icon");
    // An empty optional removes the selected title, so the selected button falls back to the
    // normal one instead of showing nothing.
    button->setTitle(std::nullopt, control_state::Selected);
    button->setHighlighted(false);
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "关注");

    auto system = Button::buttonWithType(ButtonType::System);
    system->setTitle("Go", control_state::Normal);
    // A system button without a title colour of its own takes its tint colour, where the custom
    // button above is white.
    EXPECT_EQ(system->currentTitleColor(), system->tintColor());
}

TEST_F(ControlsTest, ButtonLaysImageAndTitleSideBySide) {
    Image::registerNamedImage("icon", {20, 20});
    auto button = std::make_shared<Button>(Rect(0, 0, 100, 40));
    button->setTitle("确定", control_state::Normal);
    button->setImage(Image::imageNamed("icon"), control_state::Normal);
    button->layoutIfNeeded();
    // The image (20) and the title (30) make 50, centred in 100: the image starts at 25 and the
    // title follows at 45. Vertically each is centred by itself, (40 - 20) / 2 = 10 and (40 - 18)
    // / 2 = 11.
    EXPECT_EQ(button->imageView()->frame(), Rect(25, 10, 20, 20));
    EXPECT_EQ(button->titleLabel()->frame(), Rect(45, 11, 30, 18));
    EXPECT_EQ(button->intrinsicContentSize(), Size(50, 20));
    // Insets run top, left, bottom, right. The opposite values on left and right shift the image
    // by 15, from 25 to 10, without resizing it. The 10 at the bottom leaves 30 of the height, so
    // the image moves up to (30 - 20) / 2 = 5, and the natural height grows from 20 to 30.
    button->setImageEdgeInsets({0, -15, 0, 15});
    button->setContentEdgeInsets({0, 0, 10, 0});
    button->layoutIfNeeded();
    EXPECT_EQ(button->imageView()->frame(), Rect(10, 5, 20, 20));
    EXPECT_EQ(button->intrinsicContentSize(), Size(50, 30));
}

// The methods cover the action forms a control accepts: without a sender, with the right sender
// type and with another control's type. Each leaves its own trace, and the -1 of `switched` would
// stand out among the tags.
class Page : public Object {
  public:
    int plain = 0;
    std::vector<long> tags;
    // Read during the touch-down action itself, because the highlight is gone again by the time
    // sendTap returns.
    bool highlightedOnTouchDown = false;
    void clicked() { ++plain; }
    void clickedBy(Button& sender) { tags.push_back(sender.tag()); }
    void touchedDown(Button& sender) { highlightedOnTouchDown = sender.isHighlighted(); }
    void switched(Switch& sender) { tags.push_back(-1); }
};

TEST_F(ControlsTest, TargetActionReachesLiveTargetsOnly) {
    auto page = std::make_shared<Page>();
    auto button = std::make_shared<Button>(Rect(0, 0, 10, 10));
    button->setTag(7);
    button->addTarget(page, &Page::clicked, control_events::TouchUpInside);
    // The target may be given as a shared or a raw pointer. Neither keeps the page alive, as the
    // expired weak pointer shows later.
    button->addTarget(page.get(), &Page::clickedBy, control_events::TouchUpInside);
    button->addTarget(page, &Page::touchedDown, control_events::TouchDown);
    button->addTarget(page, &Page::switched, control_events::TouchUpInside);  // wrong sender
    int handled = 0;
    int owner = 0;
    // For a function the first argument is only a key: the address of `owner` names the
    // registration so that removeTarget can find it again.
    button->addTarget(
        &owner, [&](Control&) { ++handled; }, control_events::TouchUpInside);
    // One tap goes through touch down and then touch up inside, so actions for both events run
    // within this call.
    EXPECT_TRUE(button->sendTap());
    EXPECT_EQ(page->plain, 1);
    EXPECT_EQ(page->tags, std::vector<long>{7});
    EXPECT_TRUE(page->highlightedOnTouchDown);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(handled, 1);

    button->removeTarget(&owner, control_events::TouchUpInside);
    button->setEnabled(false);
    EXPECT_FALSE(button->sendTap());
    button->setEnabled(true);
    std::weak_ptr<Page> gone = page;
    page.reset();
    EXPECT_TRUE(gone.expired());
    // The return value tells that the enabled control took the tap, not that an action ran.
    // `handled` stays at 1 because its function was removed above.
    EXPECT_TRUE(button->sendTap());  // the page's actions are skipped
    EXPECT_EQ(handled, 1);
    // A null target stands for all targets, including the entries whose page is gone, so the count
    // reaches zero.
    button->removeTarget(nullptr, control_events::AllEvents);
    EXPECT_EQ(button->targetCount(), 0u);
}

TEST_F(ControlsTest, EnabledIsObservable) {
    auto button = std::make_shared<Button>();
    std::vector<std::pair<bool, std::optional<bool>>> seen;
    // The trailing true asks for a call at once with the current value. It has no old value, hence
    // the empty optional in the first pair; the later change reports true as the old one.
    button->enabledObservable().observe(
        [&](const bool& now, const std::optional<bool>& old) {
            seen.push_back({now, old});
        },
        true);
    button->setEnabled(false);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, std::optional<bool>>>{{true, std::nullopt},
                                                                       {false, true}}));
    EXPECT_EQ(button->state(), control_state::Disabled);
}

TEST_F(ControlsTest, SwitchPageControlIndicatorAndProgress) {
    auto toggle = std::make_shared<Switch>(Rect(10, 10, 100, 100));
    // The switch keeps the origin it was given but sets its own size, whatever the frame asked
    // for.
    EXPECT_EQ(toggle->frame(), Rect(10, 10, 51, 31));
    int changes = 0;
    toggle->addTarget(
        &changes, [&](Control&) { ++changes; }, control_events::ValueChanged);
    toggle->sendTap();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes, 1);

    auto dots = std::make_shared<PageControl>();
    dots->setNumberOfPages(3);
    // Pages count from zero, so with three pages the 9 is brought down to 2.
    dots->setCurrentPage(9);
    EXPECT_EQ(dots->currentPage(), 2);
    dots->setCurrentPage(1);
    // A tap moves one page on, from 1 to 2.
    dots->sendTap();
    dots->sendTap();  // stays on the last page
    EXPECT_EQ(dots->currentPage(), 2);
    EXPECT_EQ(dots->sizeForNumberOfPages(3), Size(39, 37));
    dots->setNumberOfPages(1);
    dots->setHidesForSinglePage(true);
    EXPECT_FALSE(dots->showsDots());

    ActivityIndicatorView spinner(ActivityIndicatorViewStyle::Gray);
    // The indicator is visible only between start and stop, so a new one is hidden without being
    // told.
    EXPECT_TRUE(spinner.isHidden());
    spinner.startAnimating();
    EXPECT_FALSE(spinner.isHidden());
    spinner.stopAnimating();
    EXPECT_TRUE(spinner.isHidden());
    EXPECT_EQ(spinner.frame().size, Size(20, 20));

    ProgressView bar(Rect(0, 0, 200, 10));
    EXPECT_EQ(bar.frame().size, Size(200, 2));
    bar.setProgress(0.5f, true);
    EXPECT_EQ(bar.progress(), 0.5f);
    // The animated change leaves one record with the animator, the first in this test. The later
    // call does not ask for animation and only checks that 2.0 is held to 1.0.
    EXPECT_EQ(Application::sharedApplication().animator().records().size(), 1u);
    bar.setProgress(2.0f);
    EXPECT_EQ(bar.progress(), 1.0f);
}

TEST_F(ControlsTest, NamedImagesComeFromRegistrationOrTheBundle) {
    EXPECT_EQ(Image::imageNamed("nothing"), nullptr);
    const auto dir = std::filesystem::temp_directory_path() / "kib-image-test";
    std::filesystem::create_directories(dir);
    {
        // The inner scope closes the stream before the image is looked up; otherwise the bytes
        // could still sit in its buffer. There is a header but no picture data, so the size has to
        // come from the header alone.
        std::ofstream png(dir / "guide_btn@2x.png", std::ios::binary);
        const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                        'I',  'H', 'D', 'R', 0,    0,    0,    220,  0, 0, 0, 60};
        png.write(reinterpret_cast<const char*>(header), sizeof header);
    }
    {
        std::ofstream broken(dir / "broken.png", std::ios::binary);
        broken << "not a picture";
    }
    // Lookups by name search this folder from here on, so both files are written first.
    Bundle::main().setResourceRoot(dir);
    const auto guide = Image::imageNamed("guide_btn");
    ASSERT_TRUE(guide);
    // The name is given without suffix or extension. The @2x in the file name sets the scale, and
    // the size in points is the pixel size divided by it.
    EXPECT_EQ(guide->size(), Size(110, 30));
    EXPECT_EQ(guide->scale(), 2);
    EXPECT_EQ(Image::imageNamed("guide_btn"), guide);  // cached
    // A file that is found but cannot be read as a picture gives null, just like an unknown name.
    EXPECT_EQ(Image::imageNamed("broken"), nullptr);
    // The images derived below come from the loaded object and need no file any more.
    std::filesystem::remove_all(dir);

    // Each call returns an image that carries on what the one before it set: the rendering mode
    // survives the added cap insets, and the name survives both.
    const auto template_ = guide->imageWithRenderingMode(ImageRenderingMode::AlwaysTemplate)
                               ->resizableImageWithCapInsets({10, 10, 10, 10});
    EXPECT_EQ(template_->renderingMode(), ImageRenderingMode::AlwaysTemplate);
    EXPECT_EQ(template_->capInsets(), EdgeInsets(10, 10, 10, 10));
    EXPECT_EQ(template_->name(), "guide_btn");
    EXPECT_EQ(Image::solid(Color::redColor(), {1, 1})->description(), "solid #ff0000");
}

}  // namespace
}  // namespace platform
