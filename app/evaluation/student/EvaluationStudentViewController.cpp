/*
 * Shows one shared model as a grouped table, lets the cells' star callbacks act on that model, and
 * sends its scores and text. setModel is the way in: it stores the model, builds the table if
 * there is none yet, and reloads it. Template item 0 stands in section 0 under a summary row,
 * while the items from index 1 on fill section 1, so the row number there is one less than the
 * item's index. The counting, cell and height methods all depend on this split and have to change
 * together.
 */
#include "app/evaluation/student/EvaluationStudentViewController.h"

#include "app/evaluation/EvaluationLayout.h"
#include "app/evaluation/model/EvaluationStudentModel.h"
#include "app/evaluation/student/EvaluationStudentAllTableViewCell.h"
#include "app/evaluation/student/EvaluationStudentItemFirstCell.h"
#include "app/evaluation/student/EvaluationStudentItemLastCell.h"
#include "app/evaluation/student/EvaluationStudentItemTotalCell.h"
#include "app/evaluation/student/EvaluationStudentSubmission.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyboardAvoidingTableView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"

void EvaluationStudentViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
}

bool EvaluationStudentViewController::hasTemplate() const {
    return model_ && !model_->tempList().empty();
}

// Either list is enough: a model with entries but no template items still counts as content, and a
// null model does not.
bool EvaluationStudentViewController::hasContent() const {
    return hasTemplate() || (model_ && !model_->assessList().empty());
}

void EvaluationStudentViewController::setModel(std::shared_ptr<EvaluationStudentModel> model) {
    model_ = std::move(model);
    // The model has to be stored before this call, because buildForm asks hasContent whether to
    // add the bottom bar and shorten the table.
    if (!tableView_) buildForm();
    tableView_->reloadData();
    const auto bounds = view()->bounds();
    if (hasContent()) {
        hideEmptyView();
        tableView_->setScrollEnabled(true);
    } else {
        // The empty view starts kEmptyTop below the top and takes the rest of the page: with a
        // height of 667 it gets 667 - 104 = 563. Scrolling is switched off while it is up and
        // switched on again when a model with content arrives.
        showEmptyViewWithFrame({0, kEmptyTop, bounds.size.width, bounds.size.height - kEmptyTop},
                               kEmpty);
        tableView_->setScrollEnabled(false);
    }
}

void EvaluationStudentViewController::buildForm() {
    const auto bounds = view()->bounds();
    double bottom = bounds.size.height;
    // The table gives up the bar's height only when there is a bar, so the last rows do not end up
    // behind it and a page without a bar leaves no gap.
    if (hasContent()) {
        addBottomBar();
        bottom -= EvaluationLayout::kBottomBarHeight;
    }
    tableView_ = std::make_shared<platform::KeyboardAvoidingTableView>(
        platform::Rect{0, 0, bounds.size.width, bottom}, platform::TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    tableView_->setEstimatedRowHeight(44);
    // The page owns the table, so the table gets only weak references back; strong ones would keep
    // the two alive in a circle.
    tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(this));
    tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(this));
    // Under the bar, which keeps to the page's bottom edge.
    view()->insertSubview(tableView_, 0);
}

void EvaluationStudentViewController::addBottomBar() {
    const auto bounds = view()->bounds();
    const double height = EvaluationLayout::kBottomBarHeight;
    auto bar = std::make_shared<platform::View>(
        platform::Rect{0, bounds.size.height - height, bounds.size.width, height});
    bar->setBackgroundColor(platform::Color::whiteColor());
    // The flexible top margin keeps the bar at the bottom edge when the page's height changes, and
    // the flexible width stretches it with the page.
    bar->setAutoresizingMask(platform::autoresizing::FlexibleTopMargin |
                             platform::autoresizing::FlexibleWidth);
    anonymityButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    anonymityButton_->setFrame({0, 0, 110, height});
    anonymityButton_->setTitle(kAnonymity, platform::control_state::Normal);
    anonymityButton_->setTitleColor(platform::Color::grayColor(), platform::control_state::Normal);
    anonymityButton_->setImage(platform::Image::imageNamed("assessment_btn_chose_normal"),
                               platform::control_state::Normal);
    anonymityButton_->setImage(platform::Image::imageNamed("assessment_btn_chose_press"),
                               platform::control_state::Selected);
    anonymityButton_->setSelected(true);
    auto send = platform::Button::buttonWithType(platform::ButtonType::Custom);
    send->setFrame({bounds.size.width - 90, 0, 90, height});
    send->setTitle(kSend, platform::control_state::Normal);
    send->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    send->setBackgroundColor(platform::Color::colorWithRed(0.012, 0.663, 0.957));
    send->addTarget(this, &EvaluationStudentViewController::submit,
                    platform::control_events::TouchUpInside);
    bar->addSubview(anonymityButton_);
    bar->addSubview(send);
    // sendButton_ is a weak pointer and the local one ends with this method, so the button lives
    // on through the bar it was added to. sendButton() gives null when no bar was built, which is
    // why its callers test the result.
    sendButton_ = send;
    view()->addSubview(bar);
}

// Works in two stages: the model is checked and turned into an array first, and a refusal is shown
// without any request or change to the button. Only an accepted outcome goes to the server,
// together with the class id and the model's feedback text.
void EvaluationStudentViewController::submit() {
    if (!model_) return;
    auto outcome = EvaluationStudentSubmission::of(*model_);
    if (outcome.refusal) {
        platform::StatusOverlay::showErrorWithStatus(*outcome.refusal);
        return;
    }
    // The button stays off while the request is running, so a second tap cannot send the same
    // scores twice. Both callbacks switch it on again, and a new way to finish the request would
    // have to do the same.
    if (auto button = sendButton()) button->setEnabled(false);
    // The callbacks hold the page strongly, so its button and members are still there when the
    // answer comes, even if the user has left the page.
    auto self = platform::sharedFrom(this);
    // The name is copied before sending, so the analytics event reports the training that was
    // submitted even if setModel replaces the model in the meantime.
    const std::string name = model_->trainingName().value_or("");
    pageRequests().keep(KibHTTPEngine::sharedEngine()->submitEvaluationStudent(
        classId_, outcome.contentArray, model_->feedback(),
        [self, name](const KibHTTPEngine::Payload&) {
            if (auto button = self->sendButton()) button->setEnabled(true);
            platform::AnalyticsClient::shared().event(kEvaluateEvent, name);
            platform::StatusOverlay::showSuccessWithStatus(kSubmitted);
            // The delayed close holds the page only weakly. If the page is gone when the delay
            // ends, neither submitSuc_ nor the pop runs; otherwise the opener's block is called
            // first, while the page has not yet been popped.
            platform::WeakRef<EvaluationStudentViewController> weakSelf(self.get());
            platform::RunLoop::main().postAfter(kCloseDelay, [weakSelf] {
                auto page = weakSelf.lock();
                if (!page) return;
                if (page->submitSuc_) page->submitSuc_();
                if (auto* navigation = page->navigationController())
                    navigation->popViewControllerAnimated(true);
            });
        },
        [self](const OrvRequestError& error) {
            if (auto button = self->sendButton()) button->setEnabled(true);
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        }));
}

// Runs after the overall stars change and relies on the new score already being in item 0. While
// changeOtherStar is on, scores of 4, 0, 2 become 4, 4, 4; once it is off, only the first has
// changed and the others keep their values.
void EvaluationStudentViewController::overallStarsMoved() {
    if (!model_ || model_->tempList().empty()) return;
    if (model_->changeOtherStar()) {
        const long long score = model_->tempList().front()->assessScore();
        for (const auto& item : model_->tempList()) {
            if (item) item->setAssessScore(score);
        }
    }
    // Only the section with the other items is reloaded, so the overall row, whose stars are just
    // being moved, is not replaced under the user's finger.
    tableView_->reloadSections({1}, platform::TableViewRowAnimation::None);
}

long EvaluationStudentViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                      long section) {
    const long items = model_ ? static_cast<long>(model_->tempList().size()) : 0;
    // Four template items give two rows here and three in section 1. The second row exists only
    // when there is a template, and the cell method relies on that when it takes the list's first
    // item.
    if (section == 0) {
        if (items > 0) return 2;
        return hasContent() ? 0 : 1;
    }
    if (section == 1) return items > 1 ? items - 1 : 0;
    return 0;
}

std::shared_ptr<platform::TableViewCell> EvaluationStudentViewController::itemCell(
    platform::TableView& table, long row) {
    // This is the number of rows in section 1, not of template items. With four items it is 3, so
    // rows 0, 1 and 2 get the first, middle and last cell; with two items it is 1, and the only
    // row becomes a first cell because that test comes before the one for the last.
    const long count = static_cast<long>(model_->tempList().size()) - 1;
    std::shared_ptr<EvaluationStudentItemTableViewCell> cell;
    const char* identifier = row == 0           ? EvaluationStudentItemFirstCell::kIdentifier
                             : row == count - 1 ? EvaluationStudentItemLastCell::kIdentifier
                                                : EvaluationStudentItemTableViewCell::kIdentifier;
    // A cell has to be queued and created under the same row test, or a row could get a reused
    // cell of the wrong shape. A failed cast gives null and leads to a new cell.
    cell = std::dynamic_pointer_cast<EvaluationStudentItemTableViewCell>(
        table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        if (row == 0)
            cell = std::make_shared<EvaluationStudentItemFirstCell>();
        else if (row == count - 1)
            cell = std::make_shared<EvaluationStudentItemLastCell>();
        else
            cell = std::make_shared<EvaluationStudentItemTableViewCell>();
    }
    // The item and the block are set on reused cells too, replacing what the cell held for its
    // previous row. The added 1 skips the overall item.
    cell->setModel(model_->tempList().at(static_cast<std::size_t>(row + 1)));
    platform::WeakRef<EvaluationStudentViewController> weakSelf(this);
    // Moving one of these stars by hand ends the filling from the overall row. The page reference
    // is weak because the page holds the table, which in turn holds its cells and their blocks.
    cell->setItemStarBlock([weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->model_) self->model_->setChangeOtherStar(false);
    });
    return cell;
}

std::shared_ptr<platform::TableViewCell>
EvaluationStudentViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                 platform::IndexPath path) {
    if (path.section == 1) return itemCell(table, path.row);
    if (path.row == 0) {
        auto cell = std::dynamic_pointer_cast<EvaluationStudentAllTableViewCell>(
            table.dequeueReusableCellWithIdentifier(
                EvaluationStudentAllTableViewCell::kIdentifier));
        if (!cell) cell = std::make_shared<EvaluationStudentAllTableViewCell>();
        cell->setStudentModel(model_);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<EvaluationStudentItemTotalCell>(
        table.dequeueReusableCellWithIdentifier(EvaluationStudentItemTotalCell::kIdentifier));
    if (!cell) cell = std::make_shared<EvaluationStudentItemTotalCell>();
    cell->setModel(model_->tempList().front());
    cell->setStudentModel(model_);
    platform::WeakRef<EvaluationStudentViewController> weakSelf(this);
    cell->setItemStarBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->overallStarsMoved();
    });
    return cell;
}

std::optional<double> EvaluationStudentViewController::tableView_heightForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    if (path.section == 0 && path.row == 0) return EvaluationStudentAllTableViewCell::kHeight;
    if (path.section == 0) return EvaluationStudentItemTotalCell::kRowHeight;
    // The order of these tests must match itemCell, first before last, or a single row would get
    // the height of a different cell from the one shown.
    const long count = model_ ? static_cast<long>(model_->tempList().size()) - 1 : 0;
    if (path.row == 0) return EvaluationStudentItemFirstCell::kRowHeight;
    if (path.row == count - 1) return EvaluationStudentItemLastCell::kRowHeight;
    return EvaluationStudentItemTableViewCell::kRowHeight;
}

std::optional<double> EvaluationStudentViewController::tableView_heightForHeaderInSection(
    platform::TableView&, long) {
    return EvaluationLayout::kMinimalHeight;
}

std::optional<double> EvaluationStudentViewController::tableView_heightForFooterInSection(
    platform::TableView&, long) {
    // With a template, every section ends in a gap of 10; without one, the footers shrink to the
    // minimal height.
    return hasTemplate() ? 10 : EvaluationLayout::kMinimalHeight;
}
