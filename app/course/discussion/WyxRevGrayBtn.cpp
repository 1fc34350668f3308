/*
 * Shows praise as a grey text button whose word and count follow the comment. configureTitle
 * prepares the titles of both states from a record, and the selected flag picks the one on show.
 * Praise and withdrawal share one send, where the caller's blocks, if given, take the place of the
 * button's own reaction. The button stores no record, so each call must bring its own.
 */
#include "app/course/discussion/WyxRevGrayBtn.h"

#include "app/course/model/WyxRevClassComment.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/StatusOverlay.h"

namespace {

std::string counted(const char* word, long long praiseNum) {
    // No count is shown below 1: for 赞, 0 gives " 赞" and 3 gives " 赞(3)".
    if (praiseNum < 1) return std::string(" ") + word;
    return std::string(" ") + word + "(" + std::to_string(praiseNum) + ")";
}

}  // namespace

std::shared_ptr<WyxRevGrayBtn> WyxRevGrayBtn::buttonWithType(platform::ButtonType type) {
    return platform::make<WyxRevGrayBtn>(type);
}

std::string WyxRevGrayBtn::normalTitle(long long praiseNum) {
    return counted("赞", praiseNum);
}

std::string WyxRevGrayBtn::selectedTitle(long long praiseNum) {
    return counted("已赞", praiseNum);
}

WyxRevGrayBtn::WyxRevGrayBtn(platform::ButtonType type) : platform::Button(type) {
    const auto gray = platform::Color::lightGrayColor();
    titleLabel()->setFont(platform::Font::systemFontOfSize(11));
    setTintColor(gray);
    setTitleColor(gray, platform::control_state::Normal);
    // The same grey as the normal state, so being praised shows in the word and not in the colour.
    setTitleColor(gray, platform::control_state::Selected);
    setBackgroundColor(platform::Color::whiteColor());
}

void WyxRevGrayBtn::configureTitle(const WyxRevClassComment& comment) {
    setSelected(comment.isPraised());
    // Both titles carry the current count, so call this again after each change of the record;
    // switching the selected flag alone would show an old number.
    setTitle(normalTitle(comment.praiseNum()), platform::control_state::Normal);
    setTitle(selectedTitle(comment.praiseNum()), platform::control_state::Selected);
}

void WyxRevGrayBtn::praiseComment(const std::shared_ptr<WyxRevClassComment>& comment,
                                  Callback completionBlock, ErrorCallback errorBlock) {
    send(comment, true, std::move(completionBlock), std::move(errorBlock));
}

void WyxRevGrayBtn::depraiseComment(const std::shared_ptr<WyxRevClassComment>& comment,
                                    Callback completionBlock, ErrorCallback errorBlock) {
    send(comment, false, std::move(completionBlock), std::move(errorBlock));
}

void WyxRevGrayBtn::send(const std::shared_ptr<WyxRevClassComment>& comment, bool praise,
                         Callback completionBlock, ErrorCallback errorBlock) {
    // Only the redraw needs the button; the caller's blocks run even if it has gone by then.
    platform::WeakRef<WyxRevGrayBtn> weakSelf(this);
    praising_.send(
        comment, praise,
        [weakSelf, comment, completionBlock = std::move(completionBlock)] {
            // A completion block replaces the redraw, so a caller that passes one must call
            // configureTitle itself to show the new state. The record has been updated by this
            // point.
            if (completionBlock) return completionBlock();
            if (auto self = weakSelf.lock()) self->configureTitle(*comment);
        },
        [errorBlock = std::move(errorBlock)](const OrvRequestError& error) {
            // Likewise an error block replaces the message, and as it gets no argument the reason
            // for the failure does not reach the caller.
            if (errorBlock) return errorBlock();
            platform::StatusOverlay::showInfoWithStatus(error.message().value_or(""));
        });
}
