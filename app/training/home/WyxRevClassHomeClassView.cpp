/*
 * Builds and updates one class card whose labels and icon are shared by two kinds of class, so the
 * setter called last decides what it shows. Each class setter first goes through showClass, which
 * hides the error area and resets the card to its class or empty state, and then fills in name,
 * icon and dates. The error area lies over the class area and takes its taps while visible, so a
 * tap there asks for a reload instead of opening the class. Subviews are created once in build and
 * get their frames in layoutSubviews.
 */
#include "app/training/home/WyxRevClassHomeClassView.h"

#include "app/session/extensions/UIView_Extension.h"
#include "app/session/helpers/DateHelper.h"
#include "app/session/helpers/NSDateFormatter_Extension.h"
#include "app/training/model/KibClass.h"
#include "app/training/model/WyxRevClass.h"
#include "platform/foundation/Json.h"
#include "platform/ui/AnimationOptions.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr double kMargin = 15;
constexpr double kHeadingHeight = 40;
constexpr double kIconSide = 60;
constexpr double kMoreWidth = 60;
constexpr int kBottomLine = 2;
constexpr double kTimeFontSize = 13;

// A value without text becomes "", so a missing name or date leaves a gap in the line rather than
// stopping it.
std::string textOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

std::shared_ptr<platform::Label> makeLabel(double size) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(platform::Font::systemFontOfSize(size));
    return label;
}

}  // namespace

// The width starts at 0 and just the height is fixed; the owner sets the real width, and
// layoutSubviews derives the frames from it.
WyxRevClassHomeClassView::WyxRevClassHomeClassView() : View(platform::Rect{0, 0, 0, kHeight}) {
    build();
}

// The order matters: the error area is added after the class area so that it lies on top, and
// configureEmpty runs last because it touches the labels and the icon made before it.
void WyxRevClassHomeClassView::build() {
    setBackgroundColor(platform::Color::whiteColor());
    titleLabel_ = makeLabel(15);
    addSubview(titleLabel_);
    moreBtn_ = std::make_shared<platform::Button>();
    moreBtn_->setTitle(kMoreTitle, platform::control_state::Normal);
    moreBtn_->setTitleColor(platform::Color::grayColor(), platform::control_state::Normal);
    moreBtn_->addTarget(this, &WyxRevClassHomeClassView::moreBtnClicked,
                        platform::control_events::TouchUpInside);
    addSubview(moreBtn_);

    mainView_ = std::make_shared<platform::View>();
    mainView_->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        this, &WyxRevClassHomeClassView::mainViewGesture));
    addSubview(mainView_);
    imageView_ = std::make_shared<platform::ImageView>();
    classTitleLabel_ = makeLabel(15);
    timeLabel_ = makeLabel(kTimeFontSize);
    emptyLabel_ = makeLabel(14);
    emptyLabel_->setTextColor(platform::Color::grayColor());
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             imageView_, classTitleLabel_, timeLabel_, emptyLabel_})
        mainView_->addSubview(part);

    errorView_ = std::make_shared<platform::View>();
    errorView_->setBackgroundColor(platform::Color::whiteColor());
    // Hidden and transparent are two separate states: hideError reads the hidden flag to see
    // whether there is anything to remove, and the zero alpha is where the fade-in starts.
    errorView_->setAlpha(0);
    errorView_->setHidden(true);
    errorView_->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        this, &WyxRevClassHomeClassView::reloadGesture));
    errorLabel_ = makeLabel(14);
    errorLabel_->setTextAlignment(platform::TextAlignment::Center);
    errorView_->addSubview(errorLabel_);
    addSubview(errorView_);
    UIView_Extension::addBorderLine(*this, kBottomLine, platform::Color::colorWithWhite(0.784));
    configureEmpty();
}

void WyxRevClassHomeClassView::layoutSubviews() {
    View::layoutSubviews();
    const double width = bounds().width();
    // Leaves both margins, the icon and a gap of 10 free. At a width of 320 the text is 320 - 30 -
    // 60 - 10 = 220 wide and starts at 85, so it ends at 305, one margin from the edge.
    const double text = width - 2 * kMargin - kIconSide - 10;
    // The heading stops where the button begins: at a width of 320 it runs from 15 for 230 points
    // to 245, which is also the button's left edge.
    titleLabel_->setFrame({kMargin, 0, width - 2 * kMargin - kMoreWidth, kHeadingHeight});
    moreBtn_->setFrame({width - kMargin - kMoreWidth, 0, kMoreWidth, kHeadingHeight});
    // Class and error area share this rectangle, 130 - 40 = 90 high, so the error covers the class
    // but leaves the heading and the more button usable.
    const platform::Rect body{0, kHeadingHeight, width, kHeight - kHeadingHeight};
    mainView_->setFrame(body);
    errorView_->setFrame(body);
    errorLabel_->setFrame({0, 0, width, body.height()});
    imageView_->setFrame({kMargin, 10, kIconSide, kIconSide});
    const double textLeft = kMargin + kIconSide + 10;
    classTitleLabel_->setFrame({textLeft, 12, text, 22});
    timeLabel_->setFrame({textLeft, 44, text, 20});
    // Overlaps the name (12 to 34) and the dates (44 to 64), which works because the empty text is
    // hidden whenever those two are shown.
    emptyLabel_->setFrame({textLeft, 28, text, 22});
}

void WyxRevClassHomeClassView::setTitle(const std::string& heading, const std::string& emptyText) {
    titleLabel_->setText(heading);
    emptyLabel_->setText(emptyText);
}

// Does nothing when no error is showing, so each class update can call it. The blocks hold the
// error view itself and not the card, so they stay valid if the card goes away during the
// animation.
void WyxRevClassHomeClassView::hideError() {
    if (errorView_->isHidden()) return;
    auto error = errorView_;
    platform::View::transitionWithView(
        error, kErrorHideDuration, platform::animation_options::TransitionCurlUp,
        [error] { error->setAlpha(0); },
        [error](bool) {
            // An error that arrives while the old one curls away sets alpha back to 1; this check
            // then keeps the view from being hidden under the new message.
            if (error->alpha() < 0.01) error->setHidden(true);
        });
}

void WyxRevClassHomeClassView::showClass(bool hasClass) {
    hideError();
    if (!hasClass) return configureEmpty();
    classTitleLabel_->setHidden(false);
    timeLabel_->setHidden(false);
    emptyLabel_->setHidden(true);
    // Clears the empty picture or the previous class's icon; the calling setter puts its own in
    // afterwards, so it must call showClass first.
    imageView_->setImage(nullptr);
}

// Changes just the class area: an error on show stays, and the stored class objects are kept.
void WyxRevClassHomeClassView::configureEmpty() {
    classTitleLabel_->setHidden(true);
    timeLabel_->setHidden(true);
    emptyLabel_->setHidden(false);
    imageView_->setImage(platform::Image::imageNamed(kEmptyImage));
}

void WyxRevClassHomeClassView::setCurrentOfflineClass(std::shared_ptr<KibClass> klass) {
    offlineClass_ = std::move(klass);
    showClass(offlineClass_ != nullptr);
    if (!offlineClass_) return;
    classTitleLabel_->setText(textOf(offlineClass_->class_name()));
    // A user_checked of 0 gives the enroll icon and any other value the check icon.
    imageView_->setImage(platform::Image::imageNamed(
        offlineClass_->user_checked() != 0 ? kCheckImage : kEnrollImage));
    // The number of days is the class's own field here, not computed from the dates: a length of 5
    // ends the line with " 共 5 天", the 5 in bold.
    setupDeadlineWithPart1(
        textOf(offlineClass_->start_date()) + "至" + textOf(offlineClass_->end_date()) + " 共 ",
        textOf(offlineClass_->trainTimeLength()), " 天");
}

void WyxRevClassHomeClassView::setCurrentOnlineClass(std::shared_ptr<WyxRevClass> klass) {
    onlineClass_ = std::move(klass);
    showClass(onlineClass_ != nullptr);
    if (!onlineClass_) return;
    classTitleLabel_->setText(textOf(onlineClass_->class_name()));
    imageView_->setImage(platform::Image::imageNamed(kOnlineImage));
    const std::string start = textOf(onlineClass_->start_date());
    const std::string end = textOf(onlineClass_->end_date());
    // showClass has just made the date line visible, so it is hidden again for a class without a
    // start date; returning here also avoids a day calculation with an empty date.
    timeLabel_->setHidden(start.empty());
    if (start.empty()) return;
    // Unlike the offline class, the length is worked out from the two dates.
    const auto days = NSDateFormatter_Extension::calculateDifferDayWithStartDate(
        *DateHelper::sharedInstence()->yyyy_MM_dd(), start, end);
    setupDeadlineWithPart1(start + "至" + end + " 共 ", days, " 天");
}

// Joins the parts into one line in which the middle one stands out in bold dark text between two
// lighter grey ones. The parts get no separators, so callers include the spaces.
void WyxRevClassHomeClassView::setupDeadlineWithPart1(const std::string& part1,
                                                      const std::string& part2,
                                                      const std::string& part3) {
    platform::TextAttributes plain;
    plain.font = platform::Font::systemFontOfSize(kTimeFontSize);
    plain.foregroundColor = platform::Color::colorWithWhite(2.0 / 3.0);
    platform::TextAttributes bold;
    bold.font = platform::Font::boldSystemFontOfSize(kTimeFontSize);
    bold.foregroundColor = platform::Color::darkTextColor();
    platform::AttributedString text(part1, plain);
    text.appendAttributedString(platform::AttributedString(part2, bold));
    text.appendAttributedString(platform::AttributedString(part3, plain));
    timeLabel_->setAttributedText(text);
}

void WyxRevClassHomeClassView::configureErrorWithString(const std::optional<std::string>& text) {
    errorLabel_->setText(text && !text->empty() ? *text : kDefaultError);
    // Must be unhidden before the fade, since a hidden view draws nothing whatever its alpha.
    errorView_->setHidden(false);
    auto error = errorView_;
    platform::View::animateWithDuration(kErrorFadeDuration, [error] { error->setAlpha(1); });
    bringSubviewToFront(errorView_.get());
}

// Also runs when the card shows the empty text, so the callback has to cope with there being no
// class.
void WyxRevClassHomeClassView::mainViewGesture() {
    if (mainViewTapped_) mainViewTapped_();
}

void WyxRevClassHomeClassView::reloadGesture() {
    // Without a callback nothing would reload, so the message is left as it is rather than changed
    // to the reloading text. Once changed, that text stays until a class setter hides the area or
    // a new error replaces it.
    if (!errorViewTapped_) return;
    errorLabel_->setText(kReloading);
    errorViewTapped_();
}

void WyxRevClassHomeClassView::moreBtnClicked() {
    if (moreBtnClicked_) moreBtnClicked_();
}
