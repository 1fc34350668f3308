/*
 * Lays out the result page of a reviewed homework and fills it. viewDidLoad creates the labels,
 * the remark's scroll view and the button, and setHomework then writes the homework's texts into
 * them, so the view has to be loaded first. The homework is kept so that the button can hand the
 * same object on to the description page.
 */
#include "app/training/homework/KibHomeworkMarkedController.h"

#include "app/training/homework/WyxHomeworkDetailViewController.h"
#include "app/training/homework/WyxHomeworkListCell.h"
#include "app/training/model/Homework.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"

using platform::Rect;

namespace {

constexpr double kTopHeight = 140;

}  // namespace

void KibHomeworkMarkedController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    const auto bounds = view()->bounds();
    topView_ = std::make_shared<platform::View>(Rect(0, 0, bounds.width(), kTopHeight));
    // The same blue as 3, 169, 244 out of 255: 3 / 255 is about 0.012, 169 / 255 about 0.663 and
    // 244 / 255 about 0.957.
    topView_->setBackgroundColor(platform::Color::colorWithRed(0.012, 0.663, 0.957, 1));
    titleLabel_ = std::make_shared<platform::Label>(Rect(15, 20, bounds.width() - 30, 24));
    titleLabel_->setFont(platform::Font::systemFontOfSize(17));
    titleLabel_->setTextColor(platform::Color::whiteColor());
    scoreLabel_ = std::make_shared<platform::Label>(Rect(15, 60, bounds.width() - 30, 50));
    scoreLabel_->setFont(platform::Font::systemFontOfSize(40));
    scoreLabel_->setTextColor(platform::Color::whiteColor());
    topView_->addSubview(titleLabel_);
    topView_->addSubview(scoreLabel_);
    // The 60 points left free at the bottom hold the button. In a view 568 high the remark runs
    // from 140 to 508 and the button from 513 to 557.
    remarkScroll_ = std::make_shared<platform::ScrollView>(
        Rect(0, kTopHeight, bounds.width(), bounds.height() - kTopHeight - 60));
    remarkScroll_->setAutoresizingMask(platform::autoresizing::FlexibleHeight |
                                       platform::autoresizing::FlexibleWidth);
    // The height starts at 0 because setHomework sizes the label to its text; zero lines means no
    // limit on wrapping.
    remarkLabel_ = std::make_shared<platform::Label>(Rect(15, 15, bounds.width() - 30, 0));
    remarkLabel_->setFont(platform::Font::systemFontOfSize(15));
    remarkLabel_->setNumberOfLines(0);
    remarkScroll_->addSubview(remarkLabel_);
    detailButton_ =
        std::make_shared<platform::Button>(Rect(15, bounds.height() - 55, bounds.width() - 30, 44));
    // Kept at the bottom when the page takes its place under the bar.
    detailButton_->setAutoresizingMask(platform::autoresizing::FlexibleTopMargin |
                                       platform::autoresizing::FlexibleWidth);
    detailButton_->setTitle(kDetailButton, platform::control_state::Normal);
    detailButton_->setTitleColor(platform::Color::colorWithRed(0.012, 0.663, 0.957, 1),
                                 platform::control_state::Normal);
    detailButton_->addTarget(this, &KibHomeworkMarkedController::detailButtonClicked,
                             platform::control_events::TouchUpInside);
    view()->addSubview(topView_);
    view()->addSubview(remarkScroll_);
    view()->addSubview(detailButton_);
}

// A null homework is stored but leaves the earlier texts standing, and the button then does
// nothing.
void KibHomeworkMarkedController::setHomework(std::shared_ptr<Homework> homework) {
    homework_ = std::move(homework);
    if (!homework_) return;
    // A title or remark that gives no text is shown as empty.
    titleLabel_->setText(platform::Json::text(homework_->jobTitle()).value_or(""));
    scoreLabel_->setText(WyxHomeworkListCell::scoreText(*homework_));
    remarkLabel_->setText(platform::Json::text(homework_->remark()).value_or(""));
    remarkLabel_->sizeToFit();
    // Has to follow sizeToFit, since it reads the label's new bottom edge. A remark 200 high ends
    // at 15 + 200 = 215, which makes the content 230 high with the lower margin.
    remarkScroll_->setContentSize(
        {remarkScroll_->bounds().width(), remarkLabel_->frame().maxY() + 15});
}

void KibHomeworkMarkedController::detailButtonClicked() {
    auto* navigation = navigationController();
    // Without a navigation controller there is nowhere to push, and without a homework nothing to
    // show.
    if (!navigation || !homework_) return;
    auto detail = platform::make<WyxHomeworkDetailViewController>();
    detail->setHomework(homework_);
    navigation->pushViewController(detail, true);
}
