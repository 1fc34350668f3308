/*
 * Shows one evaluation item as a card: its title and average on top, then five rows of stars with
 * the number of people who gave each rating. viewDidLoad only sets up the navigation bar and
 * schedules delayLoadView, which builds everything in one pass from the model. The card is laid
 * out downwards with a running y, and its height is known only at the end. The texts come from two
 * static helpers that need no view.
 */
#include "app/evaluation/results/EvaluationItemDetailViewController.h"

#include "app/evaluation/EvaluationFormats.h"
#include "app/evaluation/EvaluationStars.h"
#include "app/evaluation/model/EvaluationDetailModel.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StarRatingView.h"

namespace {

// Used both to build the text and to find where the number begins, so the two can't drift apart;
// the trailing space counts as part of the caption.
constexpr const char* kAverageCaption = "平均分 ";

std::shared_ptr<platform::View> line(double x, double y, double width) {
    auto made = std::make_shared<platform::View>(platform::Rect{x, y, width, 0.5});
    made->setBackgroundColor(platform::Color::colorWithWhite(0.92));
    return made;
}

}  // namespace

std::string EvaluationItemDetailViewController::averageText(const EvaluationDetailModel& model) {
    return kAverageCaption + EvaluationFormats::twoDecimals(model.averageScore());
}

std::string EvaluationItemDetailViewController::countText(long long count) {
    return std::to_string(count) + "人";
}

void EvaluationItemDetailViewController::viewDidLoad() {
    EvaluationNotBaseViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    platform::WeakRef<EvaluationItemDetailViewController> weakSelf(this);
    // The delayed call holds the controller weakly, so leaving the screen before it fires is
    // harmless.
    platform::RunLoop::main().postAfter(kLoadDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->delayLoadView();
    });
}

void EvaluationItemDetailViewController::delayLoadView() {
    // The card is built once. built_ is set only after the model check, so a call without a model
    // leaves a later one free to build it.
    if (built_ || !model_) return;
    built_ = true;
    view()->setBackgroundColor(platform::Color::colorWithWhite(0.96));
    const double width = view()->bounds().size.width;
    // The height of 0 is a placeholder until the rows are placed.
    auto card = std::make_shared<platform::View>(platform::Rect{0, 0, width, 0});
    card->setBackgroundColor(platform::Color::whiteColor());
    auto icon = std::make_shared<platform::ImageView>(platform::Rect{19, 25, 20, 20});
    icon->setImage(platform::Image::imageNamed(kIcon));
    auto title = std::make_shared<platform::Label>(platform::Rect{49, 25, 150, 20});
    title->setText(model_->assessTitle().value_or(""));
    title->setFont(platform::Font::systemFontOfSize(17));
    title->setTextColor(platform::Color::colorWithWhite(0.1));
    // A long title shrinks to as little as half its size to fit the 150 width.
    title->setAdjustsFontSizeToFitWidth(true);
    title->setMinimumScaleFactor(0.5);
    // The right edge stays 15 from the card's: at a width of 375 the label starts at 375 - 15 -
    // 160 = 200.
    auto average = std::make_shared<platform::Label>(platform::Rect{width - 15 - 160, 15, 160, 35});
    average->setTextAlignment(platform::TextAlignment::Right);
    const std::string text = averageText(*model_);
    platform::AttributedString shown(text);
    platform::TextAttributes caption;
    caption.font = platform::Font::boldSystemFontOfSize(13);
    caption.foregroundColor = platform::Color::grayColor();
    platform::TextAttributes number;
    number.font = platform::Font::boldSystemFontOfSize(25);
    number.foregroundColor = platform::Color::colorWithWhite(0.1);
    // Measured as an attributed string because ranges count in its units, not in bytes; in UTF-8
    // the caption takes 10 bytes for 4 characters.
    const auto captionLength = platform::AttributedString(kAverageCaption).length();
    shown.addAttributes(caption, {0, captionLength});
    shown.addAttributes(number, {captionLength, shown.length() - captionLength});
    average->setAttributedText(shown);
    // Inside this loop `view` is the subview and hides the controller's view().
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{icon, title, average}) {
        card->addSubview(view);
    }
    // The icon ends at 25 + 20 = 45, so the first line lies at y = 70.
    double y = icon->frame().maxY() + 25;
    card->addSubview(line(50, y, width - 50));
    // Runs from five stars down to one, to match the value 5 - row below; reordering either would
    // put counts beside the wrong stars.
    const long long counts[] = {model_->fiveNumber(), model_->fourNumber(), model_->threeNumber(),
                                model_->twoNumber(), model_->oneNumber()};
    for (int row = 0; row < 5; ++row) {
        // Each row takes 10 + 25 = 35, so the rows start at 80, 115, 150, 185 and 220, and y
        // leaves the loop at 245.
        y += 10;
        auto stars = EvaluationStars::makeStars({50, y, 180, 25}, 5);
        stars->setReadOnly(true);
        stars->setValue(5 - row);
        auto count = std::make_shared<platform::Label>(platform::Rect{width - 15 - 60, y, 60, 25});
        count->setTextAlignment(platform::TextAlignment::Right);
        count->setText(countText(counts[row]));
        card->addSubview(stars);
        card->addSubview(count);
        y += 25;
    }
    y += 25;
    card->addSubview(line(0, y, width));
    // The final height includes the closing line: 245 + 25 + 0.5 = 270.5.
    card->setFrame({0, 0, width, y + 0.5});
    view()->addSubview(card);
    showBottomView();
}
