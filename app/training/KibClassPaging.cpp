/*
 * Creates the paging state for a list and moves it on after each reply, falling back to fixed
 * defaults when a number is unusable.
 */
#include "app/training/KibClassPaging.h"

#include "app/gateway/model/KibPage.h"
#include "platform/foundation/Json.h"

std::shared_ptr<KibPage> KibClassPaging::firstPage() {
    auto page = std::make_shared<KibPage>();
    page->setCurrent_page(kFirstPage);
    page->setPage_size(kPageSize);
    return page;
}

void KibClassPaging::advance(KibPage& page, const KibPage* reply, bool takeSize) {
    const auto replied = reply ? platform::Json::integer(reply->current_page()) : std::nullopt;
    const auto asked = platform::Json::integer(page.current_page()).value_or(kFirstPage);
    // A reply naming page 3 gives 4; without one, asked page 2 gives 3, and an unreadable asked
    // page counts as 1 and gives 2.
    page.setCurrent_page(replied.value_or(asked) + 1);
    if (takeSize && reply) {
        const auto size = platform::Json::integer(reply->page_size());
        if (size && *size > 0) page.setPage_size(*size);
    }
}

long KibClassPaging::sizeOf(const KibPage& page) {
    const auto size = platform::Json::integer(page.page_size());
    return size && *size > 0 ? static_cast<long>(*size) : kPageSize;
}
