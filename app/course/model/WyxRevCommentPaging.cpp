/*
 * Keeps the paging position in a single KibPage handed out by shared pointer, so taking in a reply
 * also moves the page that a caller already holds.
 */
#include "app/course/model/WyxRevCommentPaging.h"

#include "app/course/model/WyxRevClassComments.h"
#include "app/gateway/model/KibPage.h"
#include "platform/foundation/Json.h"

WyxRevCommentPaging::WyxRevCommentPaging() : page_(std::make_shared<KibPage>()) {
    page_->setCurrent_page(0);
    page_->setPage_size(kPageSize);
}

std::shared_ptr<KibPage> WyxRevCommentPaging::pageForRefresh() {
    page_->setCurrent_page(0);
    hasMore_ = true;
    return page_;
}

long long WyxRevCommentPaging::nextPage() const {
    return platform::Json::integer(page_->current_page()).value_or(0);
}

bool WyxRevCommentPaging::takeReply(const WyxRevClassComments& reply, bool headerRefreshing) {
    // With numbers 0 and totalPages 2, next is 1 and more remain; with numbers 1, next is 2 and
    // hasMore_ turns false.
    const long long next = reply.numbers() + 1;
    page_->setCurrent_page(next);
    hasMore_ = next < reply.totalPages();
    return headerRefreshing;
}
