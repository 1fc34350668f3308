/*
 * Fetches reviews page by page through the host's fetch function and keeps them for one table
 * section. Each load asks for the page where paging_ stands; arrived() passes the answer through
 * paging_, which yields the reviews to add and the end mark. Whether an answer replaces or extends
 * the list depends on the table's refreshing mark at that moment.
 */
#include "app/community/detail/ZoneReviewPages.h"

#include "app/community/model/KibReviewList.h"
#include "app/community/model/ZonePage.h"
#include "app/community/model/ZoneReviewList.h"
#include "app/framework/base/TemplateViewController.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/net/HTTPOperation.h"

template <class Review, class List>
ZoneReviewPages<Review, List>::ZoneReviewPages(TemplateViewController& page, long section,
                                               Host host, long long firstPageSize,
                                               bool followsServer)
    : page_(page),
      section_(section),
      firstPageSize_(firstPageSize),
      followsServer_(followsServer),
      paging_(firstPageSize, followsServer),
      host_(std::move(host)) {}

template <class Review, class List>
ZoneReviewPages<Review, List>::~ZoneReviewPages() = default;

template <class Review, class List>
void ZoneReviewPages<Review, List>::load() {
    if (!host_.fetch) return;
    platform::WeakRef<TemplateViewController> weak(&page_);
    // The callbacks use a raw this, which is valid only while the owning page lives, so they lock
    // the page first.
    request_ = host_.fetch(
        paging_.page(),
        [this, weak](const std::shared_ptr<List>& list) {
            if (weak.lock()) arrived(list);
        },
        [this, weak](const OrvRequestError& error) {
            if (weak.lock()) failed(error);
        });
}

template <class Review, class List>
void ZoneReviewPages<Review, List>::startOver() {
    // The old reviews stay until the answer comes. Nothing here marks the table as refreshing;
    // arrived() replaces the list only if the table already is.
    paging_.restart();
    if (table_) table_->setReachedTheEnd(false);
    load();
}

template <class Review, class List>
void ZoneReviewPages<Review, List>::reload() {
    // The mark must be set before loading, as arrived() would otherwise append page 1 to the old
    // list.
    if (table_) table_->setIsRefreshing(true);
    paging_.restart();
    load();
}

template <class Review, class List>
void ZoneReviewPages<Review, List>::clear() {
    reviews_.clear();
    paging_ = ZoneListPaging(firstPageSize_, followsServer_);
}

template <class Review, class List>
void ZoneReviewPages<Review, List>::cancel() {
    if (request_) request_->cancel();
}

template <class Review, class List>
std::shared_ptr<Review> ZoneReviewPages<Review, List>::at(platform::IndexPath path) const {
    // With 3 reviews, rows 0 to 2 are valid and row 3 gives null.
    if (path.section != section_ || path.row < 0 || path.row >= count()) return nullptr;
    return reviews_[static_cast<std::size_t>(path.row)];
}

template <class Review, class List>
void ZoneReviewPages<Review, List>::arrived(const std::shared_ptr<List>& list) {
    if (!table_) return;
    // This has to be read before tableViewDidFinishedLoading takes the mark away. A null list
    // during a refresh still empties the reviews.
    if (table_->isRefreshing()) reviews_.clear();
    if (list)
        for (const auto& review : paging_.take(*list)) reviews_.push_back(review);
    table_->setReachedTheEnd(paging_.atEnd());
    if (host_.arrived) host_.arrived();
    table_->reloadData();
    table_->tableViewDidFinishedLoading();
    page_.hideNetworkErrorView();
}

template <class Review, class List>
void ZoneReviewPages<Review, List>::failed(const OrvRequestError& error) {
    if (error.messageCode() == OrvHTTPEngine::kNetworkErrorCode) {
        page_.showNetworkErrorWithFrame(host_.errorFrame ? host_.errorFrame() : platform::Rect{});
        return;
    }
    // Any other error keeps the reviews already shown and only ends the loading state.
    if (table_) table_->tableViewDidFinishedLoading();
    page_.hideNetworkErrorView();
}

// The template bodies live in this .cpp, so a new pair of types needs its own line here or it will
// not link.
template class ZoneReviewPages<ZoneReview, ZoneReviewList>;
template class ZoneReviewPages<KibReview, KibReviewList>;
