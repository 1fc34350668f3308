#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/community/pages/ZoneListPaging.h"
#include "app/gateway/OrvHTTPRequest.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Rect.h"

class KibReview;
class KibReviewList;
class OrvRequestError;
class PullingRefreshTableView;
class TemplateViewController;
class ZonePage;
class ZoneReview;
class ZoneReviewList;

// A topic's reviews as one section of a pulling table, a page at a time: an answer that comes
// while the table is refreshing replaces the list, any other adds to it; the end mark follows the
// answers, and every answer takes the table's loading marks and the page's network error view
// away. A network failure shows that view instead. The page detail, the featured comments and a
// class board's topic detail load theirs so, each through its own service and with its own
// words after an answer. The request's callbacks hold the owning page weakly.
template <class Review, class List>
class ZoneReviewPages {
  public:
    using Reviews = std::vector<std::shared_ptr<Review>>;
    using Arrived = std::function<void(const std::shared_ptr<List>&)>;
    using Failed = std::function<void(const OrvRequestError&)>;
    struct Host {
        // Asks the server for the page of reviews.
        std::function<std::shared_ptr<OrvHTTPRequest>(const std::shared_ptr<ZonePage>& page,
                                                      Arrived arrived, Failed failed)>
            fetch;
        // The list holds the answer; the table reloads next.
        std::function<void()> arrived;
        // Where the network error view goes.
        std::function<platform::Rect()> errorFrame;
    };

    // `page` owns this object; `section` is the table's section of the reviews; the paging
    // record is made as ZoneListPaging's.
    ZoneReviewPages(TemplateViewController& page, long section, Host host,
                    long long firstPageSize = ZoneListPaging::kPageSize, bool followsServer = true);
    ~ZoneReviewPages();

    void setTable(std::shared_ptr<PullingRefreshTableView> table) { table_ = std::move(table); }

    // The page the record stands at.
    void load();
    // Page 1 again, the end not known (a pull to refresh).
    void startOver();
    // Page 1 again in place of the list, the table marked refreshing (after a reply).
    void reload();
    // No reviews, and the record as it was made.
    void clear();
    void cancel();

    Reviews& reviews() { return reviews_; }
    const Reviews& reviews() const { return reviews_; }
    const ZoneListPaging& paging() const { return paging_; }
    long count() const { return static_cast<long>(reviews_.size()); }
    // The review at that row of the section; none elsewhere.
    std::shared_ptr<Review> at(platform::IndexPath path) const;

  private:
    void arrived(const std::shared_ptr<List>& list);
    void failed(const OrvRequestError& error);

    TemplateViewController& page_;
    long section_;
    long long firstPageSize_;
    bool followsServer_;
    ZoneListPaging paging_;
    Host host_;
    Reviews reviews_;
    std::shared_ptr<PullingRefreshTableView> table_;
    std::shared_ptr<OrvHTTPRequest> request_;
};

extern template class ZoneReviewPages<ZoneReview, ZoneReviewList>;
extern template class ZoneReviewPages<KibReview, KibReviewList>;
