/*
 * Shows one subscription account and lets the user subscribe to it or enter it. setSubscribeId()
 * starts the request, and its answer goes through setSubscription(), which fills the header, the
 * rows, the title and the footer button. The button calls subscribe(), which either goes to the
 * content page or first asks the server to subscribe. After the content page is pushed, this page
 * and the scan page are taken off the navigation stack, so going back skips them. initView() has
 * to run before an account is set, because setSubscription() uses the table.
 */
#include "app/message/pages/WyxSubscribeInfoViewController.h"

#include <algorithm>

#include "app/enrolment/SignupScanViewController.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/message/cells/WyxSubscribeInfoCell.h"
#include "app/message/model/WyxSubscription.h"
#include "app/message/pages/KibMessageReading.h"
#include "app/message/views/WyxSubscribeInfoTableFooterView.h"
#include "app/message/views/WyxSubscribeInfoTableHeaderView.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMeasurer.h"

using platform::Rect;

namespace {

std::string subscribeInfoPageText(const nlohmann::json& value) {
    return KibMessageReading::textOf(value);
}

}  // namespace

void WyxSubscribeInfoViewController::initView() {
    tableView_ = std::make_shared<WyxTemplateTableView>(view()->bounds(),
                                                        platform::TableViewStyle::Grouped, this);
    // The same 44 that tableView_heightForRowAtIndexPath() uses as its minimum.
    tableView_->setEstimatedRowHeight(44);
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->registerClass<WyxSubscribeInfoCell>(WyxSubscribeInfoCell::kClassName);
    const double width = platform::Screen::mainScreen().bounds().width();
    auto header = std::make_shared<WyxSubscribeInfoTableHeaderView>(
        Rect(0, 0, width, WyxSubscribeInfoTableHeaderView::kHeight));
    auto footer = std::make_shared<WyxSubscribeInfoTableFooterView>(
        Rect(0, 0, width, WyxSubscribeInfoTableFooterView::kHeight));
    // The button stays off until setSubscription() has an account, since its title and its action
    // both depend on the status.
    footer->setBtnEnabled(false);
    // The page owns the table and the table owns the footer, so a strong capture in the footer's
    // callback would keep the page alive for good.
    platform::WeakRef<WyxSubscribeInfoViewController> weakSelf(this);
    footer->setSubscribe([weakSelf] {
        if (auto self = weakSelf.lock()) self->subscribe();
    });
    tableView_->setTableHeaderView(header);
    tableView_->setTableFooterView(footer);
    // Both are kept as weak pointers and locked at each use; the table is what keeps the two views
    // alive.
    tableHeaderView_ = header;
    tableFooterView_ = footer;
    view()->addSubview(tableView_);
}

void WyxSubscribeInfoViewController::viewDidLoad() {
    WyxTemplateViewController::viewDidLoad();
    setLeftBarButtonBack();
}

// Stores the id before the request reads it. subscribe() later sends the same field.
void WyxSubscribeInfoViewController::setSubscribeId(const std::string& subscribeId) {
    subscribeId_ = subscribeId;
    requestSubscriptionInfo();
}

void WyxSubscribeInfoViewController::requestSubscriptionInfo() {
    platform::WeakRef<WyxSubscribeInfoViewController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->subscribe_searchSubscriptionWithId(
        subscribeId_,
        [weakSelf](const KibHTTPEngine::Payload& answer) {
            auto self = weakSelf.lock();
            if (!self) return;
            // An absent answer, or JSON that is not an object such as an array or null, counts as
            // a failure and leaves the current account in place.
            if (!answer || !answer->is_object()) {
                self->showNetworkErrorView();
                return;
            }
            self->setSubscription(makeModel<WyxSubscription>(*answer));
            // Clears the error left by an earlier failed attempt.
            self->removeNetworkErrorView();
        },
        [weakSelf](const OrvRequestError&) {
            if (auto self = weakSelf.lock()) self->showNetworkErrorView();
        }));
}

void WyxSubscribeInfoViewController::setSubscription(
    std::shared_ptr<WyxSubscription> subscription) {
    subscription_ = std::move(subscription);
    // A null account is stored, but the header, the rows and the button keep what they last
    // showed.
    if (!subscription_) return;
    if (auto header = tableHeaderView_.lock()) header->setSubscription(subscription_);
    tableView_->reloadData();
    if (auto footer = tableFooterView_.lock()) {
        footer->setBtnEnabled(true);
        // A true status means already subscribed, so the button offers to enter instead of to
        // subscribe.
        footer->setBtnTitle(subscription_->status() ? kEnterTitle : kSubscribeTitle);
    }
    navigationItem().setTitle(subscribeInfoPageText(subscription_->subscribeName()));
}

bool WyxSubscribeInfoViewController::isContentPage(const platform::ViewController* page) {
    // Recognises the page by the class name in its registry record, so this code needs no header
    // of the content page. A page without a record does not count as one.
    const auto* record = KibPageRegistry::shared().recordOf(page);
    return record && record->className == kContentPage;
}

void WyxSubscribeInfoViewController::subscribe() {
    if (!subscription_) return;
    auto* navigation = navigationController();
    if (subscription_->status()) {
        // The conditional expression yields a temporary vector whose life the reference extends to
        // the end of this block, so the iterators below stay valid. Without a navigation
        // controller it is empty.
        const auto& stack = navigation ? navigation->viewControllers()
                                       : std::vector<std::shared_ptr<platform::ViewController>>{};
        const auto self = std::find_if(stack.begin(), stack.end(),
                                       [this](const auto& page) { return page.get() == this; });
        // Goes back when the content page lies directly beneath, so that it is not opened twice:
        // with list, content, info on the stack, it pops to content. The test against begin()
        // keeps self - 1 inside the vector.
        if (self != stack.end() && self != stack.begin() && isContentPage((self - 1)->get())) {
            navigation->popViewControllerAnimated(true);
            return;
        }
        // Also reached without a navigation controller, in which case the method called here
        // returns without doing anything.
        pushToSubscribeContentVC();
        return;
    }
    platform::WeakRef<WyxSubscribeInfoViewController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->subscribe_subscribeSubscriptionWithId(
        subscribeId_,
        [weakSelf](const KibHTTPEngine::Payload&) {
            auto self = weakSelf.lock();
            if (!self) return;
            // Joined: the content page opens on a subscribed account.
            self->subscription_->setStatus(true);
            // Has to follow setStatus(): the content page receives a wire form made from
            // subscription_ at this moment, and would otherwise get the old status.
            self->pushToSubscribeContentVC();
        },
        [](const OrvRequestError& error) {
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        }));
}

void WyxSubscribeInfoViewController::pushToSubscribeContentVC() {
    auto* navigation = navigationController();
    if (!navigation || !subscription_) return;
    // The page is made by class name and receives the account as JSON, not as a shared object.
    auto content = KibPageRegistry::shared().pageWithClassName(
        kContentPage, {{"subscription", KibMessageReading::wireFormOf(*subscription_)}});
    content->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(content, true);
    // Comes after the push, so the new content page is already part of the stack that gets
    // filtered.
    deletePreviousVC();
}

void WyxSubscribeInfoViewController::deletePreviousVC() {
    auto* navigation = navigationController();
    if (!navigation) return;
    // Works on a copy, so the controller sees one finished change instead of several removals.
    auto keep = navigation->viewControllers();
    // Removes pages by type wherever they are, this one included: list, scan, info, content
    // becomes list, content. Code added after this call must not count on the page still being on
    // the stack.
    std::erase_if(keep, [](const std::shared_ptr<platform::ViewController>& page) {
        return dynamic_cast<WyxSubscribeInfoViewController*>(page.get()) ||
               dynamic_cast<SignupScanViewController*>(page.get());
    });
    // Not animated, because the push just before it brings its own transition.
    navigation->setViewControllers(keep, false);
}

long WyxSubscribeInfoViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                     long section) {
    // Section 0 holds the description and the department; the other section has the single row
    // that leads to the history.
    return section == 0 ? 2 : 1;
}

// Gives an object with exactly one pair, the label as key and the text as value. The height
// calculation reads it through begin(), so a second pair would go unmeasured.
nlohmann::json WyxSubscribeInfoViewController::rowDict(platform::IndexPath path) const {
    if (path.section == 1) return {{"查看历史消息", ""}};
    // Takes the place of the fields while there is no account, so the rows can be built before the
    // answer arrives.
    const nlohmann::json none;
    if (path.row == 0) {
        return {{"功能介绍", subscribeInfoPageText(
                                 subscription_ ? subscription_->subscribeDescription() : none)}};
    }
    return {{"所属部门", subscribeInfoPageText(subscription_ ? subscription_->orgName() : none)}};
}

std::shared_ptr<platform::TableViewCell>
WyxSubscribeInfoViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxSubscribeInfoCell>(
        table.dequeueReusableCellWithIdentifier(WyxSubscribeInfoCell::kClassName));
    if (!cell) return cell;
    cell->setDict(rowDict(path));
    // Matches tableView_didSelectRowAtIndexPath(), where section 1 is the one that reacts to a
    // tap.
    cell->setSelectionStyle(path.section == 0 ? platform::TableViewCellSelectionStyle::None
                                              : platform::TableViewCellSelectionStyle::Default);
    if (path.section == 1)
        cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

std::optional<double> WyxSubscribeInfoViewController::tableView_heightForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    // Measures the same pair the cell is given, so the height follows the text shown.
    const auto dict = rowDict(path);
    const auto font = platform::Font::systemFontOfSize(14);
    const double keyWidth = platform::TextMeasurer::widthOfLine(dict.begin().key(), font);
    // The value gets what the label and three gaps of 15 leave over: a table 320 wide with a label
    // of 56 leaves 219.
    const double valueWidth = table.bounds().width() - 15 - keyWidth - 15 - 15;
    // A long label in a narrow table could make the width zero or negative, so at least 1 is
    // passed on.
    const auto size = platform::TextMeasurer::sizeOfText(
        subscribeInfoPageText(dict.begin().value()), font, {std::max(valueWidth, 1.0), 0});
    // Adds 20 to the text height but stays at 44 or more: text 17 high gives 37 and so 44, while
    // 51 gives 71.
    return std::max(44.0, size.height + 20);
}

void WyxSubscribeInfoViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                       platform::IndexPath path) {
    // Done before the checks, so the highlight also goes away when the tap leads nowhere.
    table.deselectRowAtIndexPath(path, true);
    auto* navigation = navigationController();
    if (path.section != 1 || !navigation || !subscription_) return;
    navigation->pushViewController(
        KibPageRegistry::shared().pageWithClassName(
            "WyxSubscribeHistoryViewController",
            {{"subscription", KibMessageReading::wireFormOf(*subscription_)}}),
        true);
}
