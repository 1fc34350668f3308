/*
 * Runs the shared part of a paged comment list: the table, its header and footer, the paging and
 * the pending requests. A pull on the header rewinds the paging and runs the request given to
 * buildList; the footer runs the same request without rewinding. The reply goes through takeReply
 * into the caller's list, and endLoading then stops the indicators. buildList must come first,
 * because refresh, takeReply and endLoading use the table without a check.
 */
#include "app/course/discussion/WyxCommentListPage.h"

#include "app/course/discussion/WyxCommentPraising.h"
#include "app/course/model/WyxRevClassComments.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshAutoNormalFooter.h"
#include "platform/ui/RefreshNormalHeader.h"

WyxCommentListPage::~WyxCommentListPage() {
    cancelRequests();
}

void WyxCommentListPage::addCommentButton(std::function<void()> action) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setImage(platform::Image::imageNamed(kCommentImage), platform::control_state::Normal);
    button->setTitle(kCommentTitle, platform::control_state::Normal);
    button->titleLabel()->setFont(platform::Font::systemFontOfSize(13));
    // Measures the button, so it must follow the image, title and font.
    button->sizeToFit();
    button->addTarget(
        this, [action = std::move(action)](platform::Control&) { action(); },
        platform::control_events::TouchUpInside);
    navigationItem().setRightBarButtonItem(platform::BarButtonItem::withCustomView(button));
}

void WyxCommentListPage::buildList(double estimatedRowHeight, std::function<void()> request) {
    tableView_ = std::make_shared<WyxTemplateTableView>(
        view()->bounds(), platform::TableViewStyle::Plain, static_cast<WyxCommentListPage*>(this));
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    // Rows take their height from their cells; the estimate stands in for rows not yet measured.
    tableView_->setRowHeight(platform::TableView::kAutomaticDimension);
    tableView_->setEstimatedRowHeight(estimatedRowHeight);
    // The page owns the table and the table its refresh blocks, so a strong reference here would
    // form a cycle and the page would never be destroyed.
    platform::WeakRef<WyxCommentListPage> weakSelf(this);
    tableView_->setMj_header(
        platform::RefreshNormalHeader::headerWithRefreshingBlock([weakSelf, request] {
            if (auto self = weakSelf.lock()) {
                // Rewinds before the request runs, so that the request already sees the paging at
                // its start.
                self->paging_.pageForRefresh();
                request();
            }
        }));
    tableView_->setMj_footer(
        platform::RefreshAutoNormalFooter::footerWithRefreshingBlock([weakSelf, request] {
            if (weakSelf.lock()) request();
        }));
    view()->addSubview(tableView_);
}

void WyxCommentListPage::refresh() {
    tableView_->mj_header()->beginRefreshing();
}

std::shared_ptr<KibPage> WyxCommentListPage::pageToAsk() {
    return paging_.pageForMore();
}

// Call this before endLoading: whether the header is still refreshing decides between replacing
// the list and adding to it, and endLoading clears that state.
std::shared_ptr<WyxRevClassComments> WyxCommentListPage::takeReply(
    const KibHTTPEngine::Payload& payload, Comments& list) {
    // A reply that is no object reads as an empty page, all counts 0.
    auto reply = makeModel<WyxRevClassComments>(payload ? *payload : nlohmann::json());
    // The paging must take the reply before hasMore is read below, and the old records must go
    // before the new ones are added.
    if (paging_.takeReply(*reply, tableView_->mj_header()->isRefreshing())) list.clear();
    auto& footer = *tableView_->mj_footer();
    if (paging_.hasMore()) {
        footer.endRefreshing();
    } else {
        footer.endRefreshingWithNoMoreData();
    }
    if (reply->content()) {
        for (const auto& comment : *reply->content()) {
            // Null entries are skipped, so code that walks the list meets none from here.
            if (comment) list.push_back(comment);
        }
    }
    return reply;
}

void WyxCommentListPage::endLoading() {
    tableView_->mj_header()->endRefreshing();
    // A footer that knows there is no more keeps saying so: set idle at the list's end it
    // would ask again at once, and a failing service would be asked without end.
    auto& footer = *tableView_->mj_footer();
    if (footer.isRefreshing()) footer.endRefreshing();
}

void WyxCommentListPage::askPraiseStates(const Comments& comments,
                                         std::function<void(const Comments&)> done,
                                         std::function<void(const OrvRequestError&)> failed) {
    // Both callbacks run only while the page still exists, so they may use it; after that the
    // answer is dropped.
    platform::WeakRef<WyxCommentListPage> weakSelf(this);
    keep(KibHTTPEngine::sharedEngine()->online_revise_requestPraiseConditionWithComments(
        comments, WyxCommentPraising::kPraiseType,
        [weakSelf, done = std::move(done)](const Comments& marked) {
            if (weakSelf.lock()) done(marked);
        },
        [weakSelf, failed = std::move(failed)](const OrvRequestError& error) {
            if (weakSelf.lock()) failed(error);
        }));
}

void WyxCommentListPage::keep(OrvHTTPEngine::Request request) {
    // A call that started no request hands over null, which must not be stored: the lines below
    // and cancelRequests dereference each entry.
    if (!request) return;
    // Finished requests are dropped on each addition, so the list does not grow with every page
    // loaded.
    std::erase_if(requests_, [](const OrvHTTPEngine::Request& kept) { return kept->isFinished(); });
    requests_.push_back(std::move(request));
}

void WyxCommentListPage::cancelRequests() {
    for (const auto& request : requests_) request->cancel();
    // Emptied after cancelling, so a second call, such as the destructor's after an earlier one,
    // finds nothing to cancel.
    requests_.clear();
}
