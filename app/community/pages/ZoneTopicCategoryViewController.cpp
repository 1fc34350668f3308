/*
 * Lists the categories of the circle held by the shared menu manager and writes the chosen one
 * back to that manager. Loading starts once the table exists and can be repeated through
 * loadDataAgain; an answer rebuilds the row vector with the catch-all entry in front and reloads
 * the table. Row numbers index that vector directly, so the drawing and selection code both check
 * the range first.
 */
#include "app/community/pages/ZoneTopicCategoryViewController.h"

#include "app/community/ZoneHTTPEngine.h"
#include "app/community/ZoneMenuManager.h"
#include "app/community/model/ZoneCategory.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace {

// The one message code that brings up the network error view here; after other failures the rows
// stay as they are.
constexpr long long kTopicCategoryPageNoNetwork = -123456;

}  // namespace

void ZoneTopicCategoryViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    categoryTable_ =
        std::make_shared<platform::TableView>(view()->bounds(), platform::TableViewStyle::Plain);
    categoryTable_->setDataSource(this);
    categoryTable_->setDelegate(this);
    categoryTable_->setTableFooterView(std::make_shared<platform::View>());
    categoryTable_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                        platform::autoresizing::FlexibleHeight);
    view()->addSubview(categoryTable_);
    // Comes last because both answer handlers use the table, one to reload it and the other for
    // its frame.
    getCategoriesList();
}

void ZoneTopicCategoryViewController::getCategoriesList() {
    platform::WeakRef<ZoneTopicCategoryViewController> weak(this);
    // The circle id is read at each call, so a repeated load asks for the circle that is current
    // then.
    getCategoriesRequest_ = ZoneHTTPEngine::sharedEngine()->getCircleCategoriesWithCircleId(
        ZoneMenuManager::shared()->circleId(),
        [weak](const ZoneHTTPEngine::Models<ZoneCategory>& categories) {
            if (auto page = weak.lock()) page->categoriesArrived(categories);
        },
        [weak](const OrvRequestError& error) {
            auto page = weak.lock();
            if (page && error.messageCode() == kTopicCategoryPageNoNetwork)
                page->showNetworkErrorWithFrame(page->categoryTable_->frame());
        });
}

void ZoneTopicCategoryViewController::categoriesArrived(
    const std::vector<std::shared_ptr<ZoneCategory>>& categories) {
    // Starting from an empty vector keeps a repeated load from doubling the rows. Two categories
    // from the server give three rows, with the catch-all at row 0.
    categories_.clear();
    // This entry gets a name but no id; choosing it therefore leaves the context without a
    // category.
    auto all = std::make_shared<ZoneCategory>();
    all->setCategoryName(kAllCategories);
    categories_.push_back(all);
    // Null entries are dropped because the row code dereferences the elements without a check.
    for (const auto& category : categories)
        if (category) categories_.push_back(category);
    hideEmptyView();
    platform::StatusOverlay::dismiss();
    categoryTable_->reloadData();
    hideNetworkErrorView();
}

void ZoneTopicCategoryViewController::loadDataAgain() {
    getCategoriesList();
}

long ZoneTopicCategoryViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(categories_.size());
}

std::shared_ptr<platform::TableViewCell>
ZoneTopicCategoryViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                 platform::IndexPath path) {
    auto cell = table.dequeueReusableCellWithIdentifier(kReuseIdentifier);
    // Fonts and colours are set once, when a cell is made, and survive reuse; the text below is
    // set anew for each row.
    if (!cell) {
        cell = platform::make<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                       kReuseIdentifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
        cell->setBackgroundColor(platform::Color::whiteColor());
        cell->textLabel()->setFont(platform::Font::systemFontOfSize(17));
        cell->textLabel()->setTextColor(platform::Color::darkGrayColor());
    }
    if (path.row >= 0 && path.row < static_cast<long>(categories_.size())) {
        cell->textLabel()->setText(
            platform::Json::text(categories_[static_cast<std::size_t>(path.row)]->categoryName())
                .value_or(""));
    }
    return cell;
}

std::optional<double> ZoneTopicCategoryViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return kRowHeight;
}

void ZoneTopicCategoryViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                        platform::IndexPath path) {
    // Done before the range check, so the highlight fades whatever the row turns out to be.
    table.deselectRowAtIndexPath(path, true);
    if (path.row < 0 || path.row >= static_cast<long>(categories_.size())) return;
    const auto& category = *categories_[static_cast<std::size_t>(path.row)];
    // The optional is compared with the literal by content, and one without a value is unequal to
    // it. A server category that is also called "全部分类" would clear the name too, but would still
    // pass on its own id.
    auto name = platform::Json::text(category.categoryName());
    auto menu = ZoneMenuManager::shared();
    // The name first: the lists that watch the id read the whole context when it changes.
    menu->setCategoryName(name == kAllCategories ? std::nullopt : name);
    // Set last, since this is the change the watching lists act on.
    menu->setCategoryId(platform::Json::text(category.categoryId()));
    categoryTable_->reloadData();
}
