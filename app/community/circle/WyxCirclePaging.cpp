/*
 * Keeps the page number and size for a paged list and brings table and page views in line after an
 * answer or a failure.
 */
#include "app/community/circle/WyxCirclePaging.h"

#include "app/community/model/ZonePage.h"
#include "app/framework/base/TemplateViewController.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "platform/foundation/Json.h"

WyxCirclePaging::WyxCirclePaging() : page_(std::make_shared<ZonePage>()) {
    restart();
    page_->setPage_size(kPageSize);
}

long long WyxCirclePaging::currentPage() const {
    return platform::Json::integer(page_->current_page()).value_or(1);
}

void WyxCirclePaging::restart() {
    // The size stays as the last answer set it; only the number goes back.
    page_->setCurrent_page(1);
}

bool WyxCirclePaging::moveOn(const std::shared_ptr<ZonePage>& answerPage, std::size_t received) {
    if (answerPage) {
        // An answer for page 2 makes 3 the next page; one without a readable number leads back to
        // page 1.
        page_->setCurrent_page(platform::Json::integer(answerPage->current_page()).value_or(0) + 1);
        page_->setPage_size(answerPage->page_size());
    }
    const auto size = platform::Json::integer(page_->page_size());
    // With a size of 20, 20 items leave the list open and 7 end it. A missing or zero size falls
    // back to kPageSize, since no count is below 0 and the list would never end.
    return static_cast<long long>(received) < (size && *size > 0 ? *size : kPageSize);
}

void WyxCirclePaging::finish(TemplateViewController& page, PullingRefreshTableView& table,
                             bool empty, const std::string& emptyText, bool atEnd) {
    page.showEmptyViewWhen(empty, table.bounds(), emptyText);
    table.setReachedTheEnd(atEnd);
    table.setIsRefreshing(false);
    table.tableViewDidFinishedLoading();
    table.reloadData();
    page.hideNetworkErrorView();
}

void WyxCirclePaging::fail(TemplateViewController& page, PullingRefreshTableView& table) {
    // The paging is left alone, so the next request names the failed page again.
    page.showNetworkErrorWithFrame(page.view()->bounds());
    table.setIsRefreshing(false);
    table.tableViewDidFinishedLoading();
}
