/*
 * Shows an article's comments in a paged table with an input bar below it, and posts new comments.
 * setArticleId starts the first request, and the refresh controls repeat it for other pages;
 * replies and successful posts both change topics_ and then reload the table. The bar shares the
 * bottom of the page with the system keyboard and an emoji panel: keyboardWillMoveFrom, the emoji
 * button and finishEditing each work out how far placeBar must lift it, judging by whether the
 * panel is showing.
 */
#include "app/message/pages/WyxSubscribeCommentListController.h"

#include "app/community/model/ZoneTopic.h"
#include "app/community/model/ZoneTopicList.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/KibUser.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/message/cells/WyxSubscribeCommentCell.h"
#include "app/message/pages/WyxListPaging.h"
#include "app/message/views/WyxSubscribeDetailCommentView.h"
#include "app/session/UserDefault.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TextField.h"

namespace {

constexpr double kBarHeight = WyxSubscribeDetailCommentView::kHeight;
constexpr double kEmojiHeight = 216;
constexpr double kBars = 64;

}  // namespace

void WyxSubscribeCommentListController::initNav() {
    setLeftBarButtonBack();
    navigationItem().setTitle(kTitle);
}

void WyxSubscribeCommentListController::initData() {
    page_ = WyxListPaging::firstPage(kPageSize);
    topics_.clear();
}

void WyxSubscribeCommentListController::initView() {
    commentView_ = WyxSubscribeDetailCommentView::viewFromXIB();
    platform::WeakRef<WyxSubscribeCommentListController> weakSelf(this);
    // The bar's callbacks hold this page weakly because the page owns the bar; strong references
    // would form a cycle and keep both alive.
    commentView_->setFireBtnClcked([weakSelf](const std::string& text) {
        if (auto self = weakSelf.lock()) self->commentArticleWithContent(text);
    });
    commentView_->setEmojiBtnClicked([weakSelf](bool selected) {
        auto self = weakSelf.lock();
        if (!self) return;
        auto& field = *self->commentView_->textField();
        // Switching emoji off gives the field the focus; the keyboard then rises, and
        // keyboardWillMoveFrom hides the panel and moves the bar.
        if (!selected) {
            field.becomeFirstResponder();
            return;
        }
        // The panel must be showing before editing ends: the falling keyboard makes
        // keyboardWillMoveFrom check isAppeared, and it would otherwise drop the bar to the bottom
        // instead of leaving it above the panel.
        self->emojiView()->showEmojiView();
        if (field.isFirstResponder()) {
            self->view()->endEditing(true);
        } else {
            // With no keyboard up, no keyboard movement will follow to place the bar, so it is
            // moved here.
            platform::View::animateWithDuration(0.25, [self] { self->placeBar(kEmojiHeight); });
        }
    });
    const auto page = view()->bounds();
    // The table stops where the resting bar begins, so the last row is not covered by it.
    tableView_ = std::make_shared<WyxTemplateTableView>(
        platform::Rect{0, 0, page.width(), page.height() - kBarHeight},
        platform::TableViewStyle::Plain, this);
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setEstimatedRowHeight(150);
    tableView_->registerClass<WyxSubscribeCommentCell>(WyxSubscribeCommentCell::kClassName);
    WyxListPaging::addRefreshControls(
        *tableView_, this, [this]() -> KibPage& { return *page_; }, [this] { requestComments(); });
    view()->addSubview(tableView_);
    view()->addSubview(commentView_);
    placeBar(0);
    // The flexible top margin keeps the bar at the bottom edge when the page's height changes.
    commentView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                      platform::autoresizing::FlexibleTopMargin);
}

void WyxSubscribeCommentListController::viewDidLoad() {
    WyxTemplateViewController::viewDidLoad();
    addKeyboardObserver();
}

// Puts the bar's lower edge bottomOffset above the bottom of the page. On a page 600 high, an
// offset of 216 puts that edge at 384, and 0 puts it at 600.
void WyxSubscribeCommentListController::placeBar(double bottomOffset) {
    const auto page = view()->bounds();
    commentView_->setFrame(
        {0, page.height() - bottomOffset - kBarHeight, page.width(), kBarHeight});
}

void WyxSubscribeCommentListController::setArticleId(const std::string& articleId) {
    articleId_ = articleId;
    requestComments();
}

void WyxSubscribeCommentListController::requestComments() {
    platform::WeakRef<WyxSubscribeCommentListController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->subscribe_requestCommentsWithArticleId(
        articleId_, page_,
        [weakSelf](const std::shared_ptr<ZoneTopicList>& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            // Rows are dropped when the reply arrives, not when the request goes out, so a failed
            // refresh keeps the comments on screen.
            if (WyxListPaging::replaces(*self->tableView_)) self->topics_.clear();
            const auto& items = reply ? reply->items() : std::nullopt;
            for (const auto& topic : items.value_or(Topics{})) {
                if (topic) self->topics_.push_back(topic);
            }
            self->tableView_->reloadData();
            // The size passed on is that of the reply, null entries included: 20 items with one
            // null add 19 rows but count as 20 for the paging.
            WyxListPaging::finish(*self->tableView_, *self->page_, reply ? reply->page() : nullptr,
                                  items ? items->size() : 0);
        },
        [weakSelf](const OrvRequestError& error) {
            if (auto self = weakSelf.lock()) WyxListPaging::failed(*self->tableView_);
            // The message shows even if the page is gone by then; the table is touched only while
            // the page lives.
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        }));
}

void WyxSubscribeCommentListController::commentArticleWithContent(const std::string& content) {
    platform::StatusOverlay::showWithStatus("请稍后");
    platform::WeakRef<WyxSubscribeCommentListController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->subscribe_commentWithArticleId(
        articleId_, content,
        [weakSelf, content](const KibHTTPEngine::Payload&) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->finishEditing();
            platform::StatusOverlay::showSuccessWithStatus("评论成功");
            // The text is cleared on success alone, so after a failure the user can send it again
            // without retyping.
            self->commentView_->textField()->setText("");
            // The new row is put together here from the signed-in user and the sent text, without
            // asking the server for the list again. A missing name or id becomes a JSON null.
            auto user = UserDefault::sharedUser();
            auto creator = std::make_shared<KibUser>();
            creator->setName(user && user->realName() ? nlohmann::json(*user->realName())
                                                      : nlohmann::json());
            creator->setUserId(user && user->userId() ? nlohmann::json(*user->userId())
                                                      : nlohmann::json());
            auto topic = std::make_shared<ZoneTopic>();
            topic->setCreator(creator);
            // The clock value is multiplied by 1000 and its fraction cut off: 12.3456 becomes
            // 12345.
            topic->setCreatedTime(static_cast<long long>(platform::RunLoop::main().now() * 1000));
            topic->setContent(content);
            // The comment goes below the rows loaded so far, and page_ does not move, so the next
            // page asked for stays the same.
            self->topics_.push_back(topic);
            self->tableView_->reloadData();
            if (self->commented_) self->commented_();
        },
        [](const OrvRequestError&) {
            platform::StatusOverlay::showErrorWithStatus("评论失败，请重试");
        }));
}

// Closes whichever input is open, and does nothing when neither the panel nor the keyboard is up,
// which makes it cheap to call at the start of every drag.
void WyxSubscribeCommentListController::finishEditing() {
    const bool emoji = emojiView_ && emojiView_->isAppeared();
    if (!emoji && !commentView_->textField()->isFirstResponder()) return;
    // This must come before hideEmojiView, because hideCommentView lowers the bar only while the
    // panel still counts as showing. With just the keyboard up it does nothing, and the keyboard's
    // own movement lowers the bar.
    hideCommentView();
    if (emojiView_) emojiView_->hideEmojiView();
    view()->endEditing(true);
}

void WyxSubscribeCommentListController::hideCommentView() {
    if (!emojiView_ || !emojiView_->isAppeared()) return;
    platform::View::animateWithDuration(0.25, [this] { placeBar(0); });
}

// Makes the panel on first use and returns the same one afterwards. Code that must not create it
// tests emojiView_ directly, as finishEditing does.
const std::shared_ptr<JixEmojiView>& WyxSubscribeCommentListController::emojiView() {
    if (emojiView_) return emojiView_;
    const auto screen = platform::Screen::mainScreen().bounds();
    emojiView_ = platform::make<JixEmojiView>(
        platform::Rect{0, screen.height() - kBars, screen.width(), kEmojiHeight},
        platform::WeakRef<JixEmojiViewDelegate>(static_cast<JixEmojiViewDelegate*>(this)));
    emojiView_->hideSendBtn();
    view()->addSubview(emojiView_);
    return emojiView_;
}

void WyxSubscribeCommentListController::emojiView_didEmojiClickedWithCode(JixEmojiView&,
                                                                          const std::string& code,
                                                                          const std::string&) {
    auto& field = *commentView_->textField();
    // The whole text is replaced by what textAfterEmojiKey makes of the present text and the key's
    // code.
    field.setText(WyxSubscribeDetailCommentView::textAfterEmojiKey(field.text(), code));
}

void WyxSubscribeCommentListController::keyboardWillMoveFrom(double from, double to,
                                                             double duration) {
    const bool emoji = emojiView_ && emojiView_->isAppeared();
    double offset = 0;
    // Positions grow downwards, so from < to means the keyboard is leaving. The bar then rests on
    // the panel if it is showing, at 216, or else at the bottom.
    if (from < to) {
        offset = emoji ? kEmojiHeight : 0;
    } else {
        if (emojiView_) emojiView_->hideEmojiView();
        // The keyboard's top is measured on the screen, the offset from the bottom of the page,
        // and kBars bridges the two. For a page 603 high and a keyboard top at 400, the offset is
        // 603 - 400 + 64 = 267.
        offset = view()->bounds().height() - to + kBars;
    }
    platform::View::animateWithDuration(duration, [this, offset] { placeBar(offset); });
}

void WyxSubscribeCommentListController::scrollViewWillBeginDragging(platform::ScrollView&) {
    finishEditing();
}

long WyxSubscribeCommentListController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                        long) {
    return static_cast<long>(topics_.size());
}

std::shared_ptr<platform::TableViewCell>
WyxSubscribeCommentListController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                   platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxSubscribeCommentCell>(
        table.dequeueReusableCellWithIdentifier(WyxSubscribeCommentCell::kClassName));
    if (!cell) return cell;
    // at() throws for a row outside topics_, here and in the height method, so each change to
    // topics_ must be followed by a reload before the table asks again.
    cell->setTopic(topics_.at(static_cast<std::size_t>(path.row)));
    cell->setIndexPath(path);
    return cell;
}

std::optional<double> WyxSubscribeCommentListController::tableView_heightForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    // The height depends on the comment and the table's present width; the estimate of 150 set in
    // initView is not used here.
    return WyxSubscribeCommentCell::heightFor(*topics_.at(static_cast<std::size_t>(path.row)),
                                              table.bounds().width());
}

void WyxSubscribeCommentListController::tableView_didSelectRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
}
