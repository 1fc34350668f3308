#include "app/message/pages/WyxListPaging.h"

#include "app/framework/base/WyxTemplateViewController.h"
#include "app/gateway/model/KibPage.h"
#include "platform/foundation/Json.h"
#include "platform/ui/RefreshAutoNormalFooter.h"
#include "platform/ui/RefreshNormalHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

std::shared_ptr<KibPage> WyxListPaging::firstPage(long size) {
    auto page = std::make_shared<KibPage>();
    page->setCurrent_page(1);
    page->setPage_size(size);
    return page;
}

bool WyxListPaging::replaces(const platform::ScrollView& list) {
    const auto& header = list.mj_header();
    return header && header->isRefreshing();
}

void WyxListPaging::finish(platform::ScrollView& list, KibPage& next,
                           const std::shared_ptr<KibPage>& replyPage, std::size_t received) {
    if (replyPage) {
        const auto current = platform::Json::integer(replyPage->current_page());
        if (current) next.setCurrent_page(*current + 1);
        if (!replyPage->page_size().is_null()) next.setPage_size(replyPage->page_size());
    }
    const auto size = platform::Json::integer(next.page_size()).value_or(0);
    if (const auto& footer = list.mj_footer()) {
        if (static_cast<long long>(received) < size) {
            footer->endRefreshingWithNoMoreData();
        } else {
            footer->endRefreshing();
        }
    }
    if (const auto& header = list.mj_header()) header->endRefreshing();
}

void WyxListPaging::failed(platform::ScrollView& list) {
    if (const auto& header = list.mj_header()) header->endRefreshing();
    if (const auto& footer = list.mj_footer()) footer->endRefreshing();
}

void WyxListPaging::restart(KibPage& next) {
    next.setCurrent_page(1);
}

void WyxListPaging::addRefreshControls(platform::ScrollView& list,
                                       const platform::WeakRef<platform::Object>& owner,
                                       std::function<KibPage&()> next,
                                       std::function<void()> fetch) {
    list.setMj_header(
        platform::RefreshNormalHeader::headerWithRefreshingBlock([owner, next, fetch] {
            auto alive = owner.lock();
            if (!alive) return;
            restart(next());
            fetch();
        }));
    list.setMj_footer(platform::RefreshAutoNormalFooter::footerWithRefreshingBlock(
        [owner, fetch = std::move(fetch)] {
            if (auto alive = owner.lock()) fetch();
        }));
}

void WyxListPaging::shown(WyxTemplateViewController& page, platform::TableView& list, bool empty) {
    page.removeNetworkErrorView();
    list.reloadData();
    if (empty) {
        page.showEmptyView();
    } else {
        page.removeEmptyView();
    }
}
