/*
 * Sends the praise or withdrawal of a comment and applies the result to the record. send marks the
 * record's key as running, and both outcomes clear the mark before the caller's callback, so that
 * callback may send again. The record stays untouched until the success callback.
 */
#include "app/course/discussion/WyxCommentPraising.h"

#include "app/course/model/WyxRevClassComment.h"
#include "app/gateway/KibHTTPEngine.h"
#include "platform/ui/StatusOverlay.h"

nlohmann::json WyxCommentPraising::targetOf(const WyxRevClassComment& comment) {
    return comment.id().is_null() ? nlohmann::json("") : comment.id();
}

std::string WyxCommentPraising::keyOf(const WyxRevClassComment& comment) {
    // The JSON form keeps the type apart: the number 5 gives 5, the string "5" gives it with
    // quotes, so they are different keys.
    return targetOf(comment).dump();
}

bool WyxCommentPraising::isRunning(const WyxRevClassComment& comment) const {
    return running_->isRunning(keyOf(comment));
}

bool WyxCommentPraising::send(const std::shared_ptr<WyxRevClassComment>& comment, bool praise,
                              Done done, Failed failed) {
    // When send returns false, neither callback will run.
    if (!comment) return false;
    const auto key = keyOf(*comment);
    if (!running_->begin(key)) return false;
    // Shared with the callbacks, so the mark can still be cleared after the object that sent the
    // request is gone.
    auto running = running_;
    auto answered = [running, key, comment, praise,
                     done = std::move(done)](const KibHTTPEngine::Payload&) {
        running->end(key);
        platform::StatusOverlay::showSuccessWithStatus(praise ? kPraised : kWithdrawn);
        const auto state =
            WyxRevPraiseUpdate::after({comment->isPraised(), comment->praiseNum()}, praise);
        comment->setIsPraised(state.praised);
        comment->setPraiseNum(state.count);
        if (done) done();
    };
    auto refused = [running, key, failed = std::move(failed)](const OrvRequestError& error) {
        running->end(key);
        if (failed) failed(error);
    };
    auto* engine = KibHTTPEngine::sharedEngine().get();
    if (praise) {
        engine->online_revise_praiseCommentOrClassWithId(targetOf(*comment), kPraiseType,
                                                         std::move(answered), std::move(refused));
    } else {
        engine->online_revise_depraiseCommentOrClassWithId(targetOf(*comment), kPraiseType,
                                                           std::move(answered), std::move(refused));
    }
    return true;
}
