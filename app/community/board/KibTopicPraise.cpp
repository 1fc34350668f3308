/*
 * Sends praise for a topic and, on success, marks it in the host's current list. The topic's id
 * stays in running_ from the tap until success, failure or cancel, which blocks a second request
 * meanwhile; the host then learns the row.
 */
#include "app/community/board/KibTopicPraise.h"

#include "app/community/model/KibTopic.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/StatusOverlay.h"

KibTopicPraise::~KibTopicPraise() {
    cancel();
}

void KibTopicPraise::cancel() {
    if (request_) request_->cancel();
    // Forgetting the ids lets a topic whose praise was cancelled be praised again.
    running_.clear();
}

void KibTopicPraise::praise(const std::shared_ptr<KibTopic>& topic) {
    if (!topic) return;
    if (platform::Json::boolean(topic->voted()).value_or(false)) {
        platform::StatusOverlay::showErrorWithStatus(kAlreadyPraised);
        return;
    }
    const auto topicId = platform::Json::text(topic->topicId()).value_or("");
    if (!running_.insert(topicId).second) return;
    if (host_.busyWhileSending)
        platform::StatusOverlay::showWithStatus(
            platform::Bundle::main().localizedStringForKey("PleaseWait", "PleaseWait"));
    // Only this object owns alive_, so the weak copy expires with it and a late answer never uses
    // the bare this.
    std::weak_ptr<bool> alive = alive_;
    request_ = KibHTTPEngine::sharedEngine()->praiseTopic(
        topicId,
        [this, alive, topicId](const std::string&) {
            if (!alive.expired()) succeeded(topicId);
        },
        [this, alive, topicId](const OrvRequestError& error) {
            if (alive.expired()) return;
            running_.erase(topicId);
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}

void KibTopicPraise::succeeded(const std::string& topicId) {
    running_.erase(topicId);
    if (host_.busyWhileSending) {
        platform::StatusOverlay::dismiss();
    } else {
        platform::StatusOverlay::showSuccessWithStatus(kPraised);
    }
    auto& topics = host_.topics();
    for (std::size_t row = 0; row < topics.size(); ++row) {
        const auto& topic = topics[row];
        if (!topic || platform::Json::text(topic->topicId()).value_or("") != topicId) continue;
        // A refreshed list may already include this praise; adding one again would turn a correct
        // 5 into 6.
        if (platform::Json::boolean(topic->voted()).value_or(false)) return;
        topic->setVoted(true);
        topic->setVoteCount(platform::Json::integer(topic->voteCount()).value_or(0) + 1);
        if (host_.praised) host_.praised(row);
        return;
    }
}
