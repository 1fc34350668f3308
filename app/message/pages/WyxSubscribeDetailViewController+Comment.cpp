/*
 * Handles writing a comment on the article page: an input bar and an emoji panel, both built on
 * first use, that take turns with the system keyboard. placeCommentBar positions the bar, and
 * keyboardWillMoveFrom decides how high it goes from the keyboard's direction and from whether the
 * panel is showing. That makes order matter: the panel's state must be right before editing ends.
 * A sent comment clears the draft and raises the count, while a failed one leaves the draft for
 * another try.
 */
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/message/model/WyxSubscription.h"
#include "app/message/pages/WyxSubscribeDetailViewController.h"
#include "app/message/views/WyxSubscribeDetailBottomView.h"
#include "app/message/views/WyxSubscribeDetailCommentView.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TextField.h"

const std::shared_ptr<WyxSubscribeDetailCommentView>&
WyxSubscribeDetailViewController::commentView() {
    if (commentView_) return commentView_;
    commentView_ = WyxSubscribeDetailCommentView::viewFromXIB();
    view()->addSubview(commentView_);
    // Starts the bar out of sight: an offset of minus its own height puts its top exactly on the
    // page's bottom edge. commentView_ must be set by now, as placeCommentBar uses it.
    placeCommentBar(-kBarHeight);
    platform::WeakRef<WyxSubscribeDetailViewController> weakSelf(this);
    commentView_->setFireBtnClcked([weakSelf](const std::string& text) {
        if (auto self = weakSelf.lock()) self->commentArticleWithContent(text);
    });
    commentView_->setEmojiBtnClicked([weakSelf](bool selected) {
        auto self = weakSelf.lock();
        if (!self) return;
        if (selected) {
            // The panel has to appear before editing ends. The falling keyboard makes
            // keyboardWillMoveFrom look at isAppeared, and without the panel it would send the bar
            // off the page.
            self->emojiView()->showEmojiView();
            self->view()->endEditing(true);
        } else {
            // The rising keyboard then hides the panel in keyboardWillMoveFrom.
            self->commentView_->textField()->becomeFirstResponder();
        }
    });
    return commentView_;
}

// The bar's bottom `bottomOffset` above the page's bottom (below it when negative).
void WyxSubscribeDetailViewController::placeCommentBar(double bottomOffset) {
    const auto page = view()->bounds();
    commentView_->setFrame(
        {0, page.height() - bottomOffset - kBarHeight, page.width(), kBarHeight});
}

const std::shared_ptr<JixEmojiView>& WyxSubscribeDetailViewController::emojiView() {
    if (emojiView_) return emojiView_;
    const auto screen = platform::Screen::mainScreen().bounds();
    emojiView_ = platform::make<JixEmojiView>(
        platform::Rect{0, screen.height() - kBars, screen.width(), kEmojiHeight},
        platform::WeakRef<JixEmojiViewDelegate>(static_cast<JixEmojiViewDelegate*>(this)));
    // Sending is done by the input bar's own button.
    emojiView_->hideSendBtn();
    view()->addSubview(emojiView_);
    return emojiView_;
}

void WyxSubscribeDetailViewController::emojiView_didEmojiClickedWithCode(JixEmojiView&,
                                                                         const std::string& code,
                                                                         const std::string&) {
    // Goes through commentView() and not the member, so a bar exists even if none was built yet.
    auto& field = *commentView()->textField();
    field.setText(WyxSubscribeDetailCommentView::textAfterEmojiKey(field.text(), code));
}

// Both positions are measured downwards, so from < to means the keyboard is leaving. The draft is
// then copied to the bottom bar, and the input bar rests on the panel or drops out of sight.
// Otherwise it sits on the keyboard: for a page 740 high with kBars at 60 and the keyboard's top
// at 500, the offset is 300.
void WyxSubscribeDetailViewController::keyboardWillMoveFrom(double from, double to,
                                                            double duration) {
    if (!commentView_) return;
    const bool emoji = emojiView_ && emojiView_->isAppeared();
    double offset = 0;
    if (from < to) {
        if (auto bar = bottomView()) bar->setText(commentView_->textField()->text());
        offset = emoji ? kEmojiHeight : -kBarHeight;
    } else {
        if (emojiView_) emojiView_->hideEmojiView();
        offset = view()->bounds().height() - to + kBars;
    }
    platform::View::animateWithDuration(duration, [this, offset] { placeCommentBar(offset); });
}

void WyxSubscribeDetailViewController::scrollViewWillBeginDragging(platform::ScrollView&) {
    view()->endEditing(true);
    if (!emojiView_ || !emojiView_->isAppeared()) return;
    // hideCommentView must come before hideEmojiView, because it does nothing once the panel is
    // gone.
    hideCommentView();
    emojiView_->hideEmojiView();
    if (auto bar = bottomView(); bar && commentView_) {
        bar->setText(commentView_->textField()->text());
    }
}

// Acts just while the panel is showing; with the system keyboard up, ending the editing brings the
// bar down.
void WyxSubscribeDetailViewController::hideCommentView() {
    if (!commentView_ || !emojiView_ || !emojiView_->isAppeared()) return;
    platform::View::animateWithDuration(0.25, [this] { placeCommentBar(-kBarHeight); });
}

void WyxSubscribeDetailViewController::commentArticleWithContent(const std::string& content) {
    platform::StatusOverlay::showWithStatus(kBusy);
    platform::WeakRef<WyxSubscribeDetailViewController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->subscribe_commentWithArticleId(
        articleId_, content,
        [weakSelf](const KibHTTPEngine::Payload&) {
            auto self = weakSelf.lock();
            if (!self) return;
            // Closed before editing ends, so that the keyboard's move sends the bar off the page
            // and does not leave it at the panel's height.
            if (self->emojiView_ && self->emojiView_->isAppeared()) {
                self->hideCommentView();
                self->emojiView_->hideEmojiView();
            }
            self->view()->endEditing(true);
            platform::StatusOverlay::showSuccessWithStatus(kCommented);
            // Cleared after endEditing, since the keyboard's move copies the draft into this bar.
            if (auto bar = self->bottomView()) bar->setText("");
            self->commentView()->textField()->setText("");
            self->updateCommentNum();
            if (self->comment_) self->comment_(self->indexPath_);
        },
        [](const OrvRequestError&) {
            platform::StatusOverlay::showErrorWithStatus(kCommentFailed);
        }));
}
