/*
 * Keeps a list's place in a paged answer: the page to ask for next and whether the end was
 * reached. Each take filters the items of one answer and passes the number kept to advance, which
 * moves the place on. restart goes back to page 1 for a reload.
 */
#include "app/community/pages/ZoneListPaging.h"

#include "app/community/model/KibReviewList.h"
#include "app/community/model/KibTopicList.h"
#include "app/community/model/ZonePage.h"
#include "app/community/model/ZoneReviewList.h"
#include "app/community/model/ZoneTopic.h"
#include "app/community/model/ZoneTopicList.h"
#include "platform/foundation/Json.h"

ZoneListPaging::ZoneListPaging(long long firstPageSize, bool followsServer)
    : firstPageSize_(firstPageSize),
      followsServer_(followsServer),
      page_(std::make_shared<ZonePage>()) {
    page_->setCurrent_page(1);
    page_->setPage_size(firstPageSize_);
}

void ZoneListPaging::restart() {
    // Pages count from 1. The page size is not reset, so one taken from the server remains in
    // force.
    page_->setCurrent_page(1);
    atEnd_ = false;
}

long long ZoneListPaging::pageSize() const {
    const auto size = platform::Json::integer(page_->page_size());
    // A missing, unreadable, zero or negative size falls back to the first one; against a size of
    // 0 no answer would ever count as short.
    return size && *size > 0 ? *size : firstPageSize_;
}

void ZoneListPaging::advance(const std::shared_ptr<KibPage>& got, std::size_t items) {
    if (got) {
        // Counts from the page the answer names, not the one asked for; without a page object the
        // place stays put.
        page_->setCurrent_page(platform::Json::integer(got->current_page()).value_or(0) + 1);
        if (followsServer_) page_->setPage_size(got->page_size());
    }
    // Compared after the server's size is taken over. At size 20, 19 items end the list and 20 do
    // not, so exactly 40 topics need a third, empty answer.
    atEnd_ = static_cast<long long>(items) < pageSize();
}

std::vector<std::shared_ptr<ZoneTopic>> ZoneListPaging::take(const ZoneTopicList& answer) {
    std::vector<std::shared_ptr<ZoneTopic>> topics;
    if (answer.items()) {
        for (const auto& item : *answer.items())
            if (auto topic = std::dynamic_pointer_cast<ZoneTopic>(item)) topics.push_back(topic);
    }
    advance(answer.page(), topics.size());
    return topics;
}

std::vector<std::shared_ptr<ZoneReview>> ZoneListPaging::take(const ZoneReviewList& answer) {
    std::vector<std::shared_ptr<ZoneReview>> reviews;
    if (answer.items()) {
        for (const auto& item : *answer.items())
            if (auto review = std::dynamic_pointer_cast<ZoneReview>(item))
                reviews.push_back(review);
    }
    advance(answer.page(), reviews.size());
    return reviews;
}

namespace {

// Every item that is present, in order.
template <class Item>
std::vector<std::shared_ptr<Item>> present(
    const std::optional<std::vector<std::shared_ptr<Item>>>& items) {
    std::vector<std::shared_ptr<Item>> kept;
    // Absent items give an empty result, which advance then takes as the end.
    if (items)
        for (const auto& item : *items)
            if (item) kept.push_back(item);
    return kept;
}

}  // namespace

std::vector<std::shared_ptr<KibTopic>> ZoneListPaging::take(const KibTopicList& answer) {
    auto topics = present(answer.items());
    advance(answer.page(), topics.size());
    return topics;
}

std::vector<std::shared_ptr<KibReview>> ZoneListPaging::take(const KibReviewList& answer) {
    auto reviews = present(answer.items());
    advance(answer.page(), reviews.size());
    return reviews;
}
