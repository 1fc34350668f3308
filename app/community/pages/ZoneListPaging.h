#pragma once

#include <memory>
#include <vector>

class KibPage;
class KibReview;
class KibReviewList;
class KibTopic;
class KibTopicList;
class ZonePage;
class ZoneReview;
class ZoneReviewList;
class ZoneTopic;
class ZoneTopicList;

// The page record of a community list: page 1 of 20 (or the size given) at first, then what
// each answer says (its page plus one, its size). An answer shorter than its page size ends the
// list.
class ZoneListPaging {
  public:
    static constexpr long long kPageSize = 20;

    // With `followsServer` false the record keeps its own page size whatever the answers say.
    explicit ZoneListPaging(long long firstPageSize = kPageSize, bool followsServer = true);

    const std::shared_ptr<ZonePage>& page() const { return page_; }
    void restart();
    // The answer's topics, in order; the record moves on to the next page.
    std::vector<std::shared_ptr<ZoneTopic>> take(const ZoneTopicList& answer);
    // The same for a page of reviews.
    std::vector<std::shared_ptr<ZoneReview>> take(const ZoneReviewList& answer);
    // The same for the pages of a class board and of its topics' reviews.
    std::vector<std::shared_ptr<KibTopic>> take(const KibTopicList& answer);
    std::vector<std::shared_ptr<KibReview>> take(const KibReviewList& answer);
    bool atEnd() const { return atEnd_; }
    // The page size as a positive whole number; the first size when the record holds none.
    long long pageSize() const;

  private:
    // The answer's page record; the end when fewer than a page of items came.
    void advance(const std::shared_ptr<KibPage>& got, std::size_t items);

    long long firstPageSize_;
    bool followsServer_;
    std::shared_ptr<ZonePage> page_;
    bool atEnd_ = false;
};
