#pragma once

#include <memory>
#include <vector>

class KibPage;
class WyxRevClassComments;

// How the comment lists page: 20 a page from page 0; a pull-down asks page 0 again; after a
// reply the next page is its "numbers" + 1, and there is no more once that reaches
// "totalPages". A reply that arrives while the header refreshes replaces the list; any other
// is added to its end.
class WyxRevCommentPaging {
  public:
    static constexpr long long kPageSize = 20;

    WyxRevCommentPaging();

    // The page to ask for: the first after a pull-down, else the next.
    std::shared_ptr<KibPage> pageForRefresh();
    std::shared_ptr<KibPage> pageForMore() const { return page_; }
    bool hasMore() const { return hasMore_; }
    long long nextPage() const;

    // Takes a reply in: true when it replaces the list (the header was refreshing).
    bool takeReply(const WyxRevClassComments& reply, bool headerRefreshing);

  private:
    std::shared_ptr<KibPage> page_;
    bool hasMore_ = true;
};
