/*
 * Builds and updates the pull-to-refresh list shared by the results pages, keeping no state of its
 * own: the table, the page cursor and the reply all come from the caller. The table starts hidden,
 * and after an answer the other functions end the running refresh, settle the footer and show
 * either the rows or the empty view. The cursor must be told of the answer before the footer is
 * settled, because the last-page test reads the page it holds, not the one it asked for.
 */
#include "app/evaluation/EvaluationPagedTable.h"

#include "app/evaluation/EvaluationLayout.h"
#include "app/evaluation/EvaluationPageCursor.h"
#include "app/evaluation/EvaluationPaging.h"
#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshAutoNormalFooter.h"
#include "platform/ui/RefreshNormalHeader.h"
#include "platform/ui/TableView.h"

std::shared_ptr<platform::TableView> EvaluationPagedTable::make(platform::View& page,
                                                                std::function<void()> refresh) {
    const auto bounds = page.bounds();
    auto table = std::make_shared<platform::TableView>(
        platform::Rect{0, 0, bounds.size.width,
                       bounds.size.height - EvaluationLayout::kBottomBarHeight},
        platform::TableViewStyle::Grouped);
    table->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                               platform::autoresizing::FlexibleHeight);
    table->setBackgroundColor(platform::Color::whiteColor());
    table->setEstimatedRowHeight(44);
    table->setHidden(true);
    auto header = platform::RefreshNormalHeader::headerWithRefreshingBlock(std::move(refresh));
    header->lastUpdatedTimeLabel()->setHidden(true);
    table->setMj_header(header);
    return table;
}

void EvaluationPagedTable::endRefreshing(platform::TableView& table) {
    // make sets a header on the table, but the footer is absent until settleFooter has seen rows,
    // so only the footer is tested for null.
    if (table.mj_header()->isRefreshing()) table.mj_header()->endRefreshing();
    if (auto& footer = table.mj_footer(); footer && footer->isRefreshing()) footer->endRefreshing();
}

void EvaluationPagedTable::settleFooter(platform::TableView& table,
                                        const EvaluationPageCursor& cursor,
                                        const nlohmann::json& reply, bool hasRows,
                                        std::function<void()> next) {
    // The footer is created once and keeps the first `next` it was given; later calls drop theirs,
    // so that first action must stay valid as long as the footer does.
    if (hasRows && !table.mj_footer()) {
        table.setMj_footer(
            platform::RefreshAutoNormalFooter::footerWithRefreshingBlock(std::move(next)));
    }
    auto& footer = table.mj_footer();
    // A reply without a "page" record has last page 0, which the cursor's starting page 1 already
    // reaches, so the footer stops asking for more.
    if (footer && cursor.isAtLastPage(EvaluationPaging::lastPageOf(reply))) {
        footer->endRefreshingWithNoMoreData();
    }
}

void EvaluationPagedTable::showRows(TemplateViewController& page, platform::TableView& table,
                                    platform::View& bar, bool hasRows,
                                    const std::string& emptyText) {
    table.reloadData();
    table.setHidden(false);
    if (hasRows) {
        page.hideEmptyView();
    } else {
        page.showEmptyViewWithFrame(page.view()->bounds(), emptyText);
    }
    bar.setHidden(!hasRows);
}
