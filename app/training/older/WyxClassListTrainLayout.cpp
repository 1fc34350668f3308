// The class card's layout: the top block of the class, the middle block of its enrolment
// period and contact, the row of sign-in, evaluation and enter, the more button, and help and
// the switch to the enrolment page at the foot.
#include "app/training/older/WyxClassListTrainController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

using platform::Rect;

namespace {

using Action = void (WyxClassListTrainController::*)();

// Frames are in the coordinates of the enclosing block. On a 375 wide screen the margin leaves an
// inner width of 375 - 30 = 345.
constexpr double kMargin = 15;
constexpr double kLineHeight = 22;
const platform::Color kCaptionColor = platform::Color::colorWithWhite(0.4);
const platform::Color kClassListTrainLayoutModuleBlue = platform::Color::fromRGB255(3, 169, 244);

// Makes a label and hands it to the block at once, so the block holds it too. The returned pointer
// lets build store the labels whose text arrives later.
std::shared_ptr<platform::Label> label(platform::View& block, Rect frame, double size,
                                       bool bold = false) {
    auto made = std::make_shared<platform::Label>(frame);
    made->setFont(bold ? platform::Font::boldSystemFontOfSize(size)
                       : platform::Font::systemFontOfSize(size));
    block.addSubview(made);
    return made;
}

// Returns nothing because a caption's text is fixed here and the page has no need to reach it
// again.
void caption(platform::View& block, Rect frame, const char* text) {
    auto made = label(block, frame, 14);
    made->setText(text);
    made->setTextColor(kCaptionColor);
}

// A white strip on the page. The gaps between strips show the page's own background.
std::shared_ptr<platform::View> block(platform::View& page, Rect frame) {
    auto made = std::make_shared<platform::View>(frame);
    made->setBackgroundColor(platform::Color::whiteColor());
    page.addSubview(made);
    return made;
}

// The action is a member function of the controller without arguments, which is why the page's
// click handlers all share that signature.
std::shared_ptr<platform::Button> button(platform::View& block, Rect frame, const char* title,
                                         WyxClassListTrainController* owner, Action action) {
    auto made = std::make_shared<platform::Button>(frame);
    made->setTitle(title, platform::control_state::Normal);
    made->setTitleColor(kClassListTrainLayoutModuleBlue, platform::control_state::Normal);
    // Without a controller the button is still built and placed, but a touch on it calls nothing.
    if (owner) made->addTarget(owner, action, platform::control_events::TouchUpInside);
    block.addSubview(made);
    return made;
}

}  // namespace

// The controller names this struct as a friend, which is what lets build fill its private view
// fields. Renaming it here means renaming it there as well.
struct WyxClassListTrainLayout {
    using Page = WyxClassListTrainController;

    // Builds the whole tree first and connects it to the page at the end. The vertical positions
    // are fixed numbers, so a change in one block's height has to be carried down to those below
    // it.
    static platform::Nib::Objects build(platform::Object* owner) {
        // Null when the owner is absent or of another type. The views are then built all the same,
        // without targets and without being stored.
        auto* page = dynamic_cast<Page*>(owner);
        const double width = platform::Screen::mainScreen().bounds().width();
        const double inner = width - 2 * kMargin;
        auto view = std::make_shared<platform::View>(platform::Screen::mainScreen().bounds());
        auto top = block(*view, {0, 10, width, 122});
        // The label stops short of the state picture on the same row: at width 375 it runs from 15
        // to 310 and the picture from 316 to 360.
        auto org = label(*top, {kMargin, 8, inner - 50, kLineHeight}, 13);
        auto state = std::make_shared<platform::ImageView>(Rect(width - kMargin - 44, 8, 44, 20));
        top->addSubview(state);
        auto name = label(*top, {kMargin, 34, inner, 26}, 17, true);
        auto time = label(*top, {kMargin, 64, inner, kLineHeight}, 14);
        auto address = label(*top, {kMargin, 90, inner, kLineHeight}, 14);

        // Starts at 132, exactly where the top block ends (10 + 122), so the two touch; the
        // controller's border line on this block is drawn at that seam's strip. The action row
        // follows after a gap of 10, at 226.
        auto middle = block(*view, {0, 132, width, 84});
        caption(*middle, {kMargin, 6, 80, kLineHeight}, "报名截止:");
        // The value starts where its 80 wide caption ends, at 95, and takes the rest of the inner
        // width.
        auto signEnd = label(*middle, {kMargin + 80, 6, inner - 80, kLineHeight}, 14);
        caption(*middle, {kMargin, 30, 80, kLineHeight}, "开班时间:");
        auto start = label(*middle, {kMargin + 80, 30, inner - 80, kLineHeight}, 14);
        auto contactName = label(*middle, {kMargin, 54, inner / 2, kLineHeight}, 14);
        // Name and contact share the row in halves: at width 375 each is 172.5 wide and the
        // contact starts at 187.5.
        auto contact = label(*middle, {kMargin + inner / 2, 54, inner / 2, kLineHeight}, 14);

        auto actions = block(*view, {0, 226, width, 60});
        // Three equal buttons fill the row without gaps, 125 each on a 375 wide screen.
        const double third = width / 3;
        button(*actions, {0, 8, third, 44}, "签到", page, &Page::signUpBtnClicked);
        button(*actions, {third, 8, third, 44}, "评估", page, &Page::evaluateBtnClicked);
        button(*actions, {2 * third, 8, third, 44}, "进入培训班", page, &Page::enterClassClicked);
        auto more = button(*view, {0, 296, width, 44}, "更多培训班", page, &Page::moreBtnClicked);
        more->setBackgroundColor(platform::Color::whiteColor());
        button(*view, {kMargin, 350, 100, 36}, "帮助", page, &Page::helpBtnClicked);
        button(*view, {width - kMargin - 100, 350, 100, 36}, "去报名", page, &Page::toggleBtn);

        if (page) {
            // Gives the page its view, which loadView checks for after the nib call. The fields
            // below share ownership with the view tree, and the controller writes to the labels
            // without testing them, so each label field has to be set here.
            page->setView(view);
            page->topContainerView_ = top;
            page->middleContainerView_ = middle;
            page->moreButtonView_ = more;
            page->orgLabel_ = org;
            page->stateImgView_ = state;
            page->nameLabel_ = name;
            page->timeLabel_ = time;
            page->addressLabel_ = address;
            page->signEndLabel_ = signEnd;
            page->startLabel_ = start;
            page->contactNameLabel_ = contactName;
            page->contactLabel_ = contact;
        }
        return {view};
    }
};

namespace {
// Registers build during static initialisation under the same name that loadView asks for; the two
// have to stay equal.
const platform::Nib::Registration kLayout(WyxClassListTrainController::kClassName,
                                          WyxClassListTrainLayout::build);
}  // namespace
