/*
 * Sends praise, collect and delete requests for topics and applies the results to the host's list.
 * A toggle reads the topic's present flag to choose between giving and withdrawing, marks that
 * kind and topic as running, and changes flag and count after the server has agreed. Rows are
 * looked up by topic id when an answer arrives, since the list may have changed meanwhile.
 * Requests are stored under action names, which the two cancelling methods use, and handlers test
 * a shared token before they touch the object.
 */
#include "app/community/pages/ZoneTopicSocialActions.h"

#include <algorithm>

#include "app/community/ZoneHTTPEngine.h"
#include "app/community/model/ZoneTopic.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/StatusOverlay.h"

namespace {

// Running marks and row lookups both use this text form, so ids compare alike in either place.
std::string idOf(const ZoneTopic& topic) {
    return platform::Json::text(topic.topicId()).value_or("");
}

bool flag(const nlohmann::json& value) {
    return platform::Json::boolean(value).value_or(false);
}

// A count that is missing or not readable as a number is taken as 0, and a negative one is raised
// to 0, so -3 gives 0.
long long count(const nlohmann::json& value) {
    return std::max<long long>(0, platform::Json::integer(value).value_or(0));
}

}  // namespace

ZoneTopicSocialActions::~ZoneTopicSocialActions() {
    cancelAll();
}

std::string ZoneTopicSocialActions::localized(const char* key) {
    return platform::Bundle::main().localizedStringForKey(key, key);
}

void ZoneTopicSocialActions::cancelAll() {
    for (auto& [name, request] : requests_)
        if (request) request->cancel();
    // The running marks go together with the requests; a mark left behind would block that topic's
    // button for good.
    requests_.clear();
    keys_.clear();
    running_.clear();
}

// Cancels everything except a running collect withdrawal, which keeps its request, key and running
// mark.
void ZoneTopicSocialActions::cancelAllButCollectWithdrawal() {
    for (auto it = requests_.begin(); it != requests_.end();) {
        if (it->first == "decollect") {
            ++it;
            continue;
        }
        if (it->second) it->second->cancel();
        // The stored key tells which kind and topic this request had marked as running, so that
        // mark alone is lifted and the topic can be toggled again.
        if (auto key = keys_.find(it->first); key != keys_.end()) {
            running_.erase(key->second);
            keys_.erase(key);
        }
        // Erasing returns the next position, which keeps the walk valid while entries are removed.
        it = requests_.erase(it);
    }
}

std::optional<std::size_t> ZoneTopicSocialActions::rowOf(const std::string& topicId) {
    const auto& topics = host_.topics();
    // Gives the first row with the id and skips null entries; no value means the topic is no
    // longer listed.
    for (std::size_t row = 0; row < topics.size(); ++row)
        if (topics[row] && idOf(*topics[row]) == topicId) return row;
    return std::nullopt;
}

void ZoneTopicSocialActions::togglePraise(const std::shared_ptr<ZoneTopic>& topic,
                                          const std::optional<std::string>& circleId) {
    // A topic already voted for is withdrawn, any other is praised; a flag that cannot be read
    // counts as not voted.
    if (topic) start(Kind::Praise, topic, circleId, flag(topic->voted()));
}

void ZoneTopicSocialActions::toggleCollect(const std::shared_ptr<ZoneTopic>& topic,
                                           const std::optional<std::string>& circleId) {
    if (topic) start(Kind::Collect, topic, circleId, flag(topic->collected()));
}

void ZoneTopicSocialActions::start(Kind kind, const std::shared_ptr<ZoneTopic>& topic,
                                   const std::optional<std::string>& circleId, bool withdraw) {
    // Nothing is sent for a topic whose created time is null.
    if (topic->createdTime().is_null()) return;
    // Giving and withdrawing share one key, so a second press is ignored while the first is on its
    // way. Praise and collect differ in kind and may run side by side for the same topic.
    const auto key = std::make_pair(static_cast<int>(kind), idOf(*topic));
    if (!running_.insert(key).second) return;
    // The handlers capture a bare this, so each checks this token before using a member.
    std::weak_ptr<bool> alive = alive_;
    auto done = [this, alive, key, kind, topic, withdraw](const std::string&) {
        if (alive.expired()) return;
        // Both outcomes lift the mark; otherwise the topic would ignore later presses of this
        // button.
        running_.erase(key);
        succeeded(kind, topic, withdraw);
    };
    const double errorDuration = kind == Kind::Collect && withdraw
                                     ? kDecollectErrorDuration
                                     : platform::StatusOverlay::kDefaultDuration;
    auto failed = [this, alive, key, errorDuration](const OrvRequestError& error) {
        if (alive.expired()) return;
        running_.erase(key);
        platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""), errorDuration);
    };
    auto engine = ZoneHTTPEngine::sharedEngine();
    keys_[kind == Kind::Praise ? (withdraw ? "depraise" : "praise")
                               : (withdraw ? "decollect" : "collect")] = key;
    // Of the four requests, the two that give carry the circle id and the two that withdraw do
    // not.
    if (kind == Kind::Praise && !withdraw)
        requests_["praise"] = engine->praiseTopic(topic, circleId, done, failed);
    if (kind == Kind::Praise && withdraw)
        requests_["depraise"] = engine->depraiseTopic(topic, done, failed);
    if (kind == Kind::Collect && !withdraw)
        requests_["collect"] = engine->collectTopic(topic, circleId, done, failed);
    if (kind == Kind::Collect && withdraw)
        requests_["decollect"] = engine->decollectTopic(topic, done, failed);
}

void ZoneTopicSocialActions::succeeded(Kind kind, const std::shared_ptr<ZoneTopic>& started,
                                       bool withdraw) {
    const bool praise = kind == Kind::Praise;
    platform::StatusOverlay::showSuccessWithStatus(
        localized(praise ? (withdraw ? "CancelPraise" : "Praised")
                         : (withdraw ? "CancelCollect" : "Collected")),
        kSuccessDuration);
    // The topic it started on, and the one that stands in its row now when a refresh brought
    // a new object for the same id.
    const auto row = rowOf(idOf(*started));
    std::vector<std::shared_ptr<ZoneTopic>> targets{started};
    if (row && host_.topics()[*row] != started) targets.push_back(host_.topics()[*row]);
    for (const auto& topic : targets) {
        // A topic is changed only if its flag still shows the state from before the request.
        // Praising one at 5 gives 6, while a refreshed object that already came as voted with 6
        // stays at 6.
        const bool was = flag(praise ? topic->voted() : topic->collected());
        if (was != withdraw) continue;
        const long long counted = count(praise ? topic->voteCount() : topic->collectCount());
        // Withdrawing from a count of 0 stays at 0 instead of going negative.
        const long long changed = withdraw ? std::max<long long>(0, counted - 1) : counted + 1;
        if (praise) {
            topic->setVoted(!withdraw);
            topic->setVoteCount(changed);
        } else {
            topic->setCollected(!withdraw);
            topic->setCollectCount(changed);
        }
    }
    // Reloaded after the objects have changed; when the topic has left the list, just the object
    // it started on is updated.
    if (row) host_.reloadRow(*row);
}

void ZoneTopicSocialActions::deleteTopic(const std::shared_ptr<ZoneTopic>& topic) {
    if (!topic) return;
    platform::StatusOverlay::showWithStatus(kDeleteBusyText);
    std::weak_ptr<bool> alive = alive_;
    // The handler keeps the id and not the row: if a refresh puts two new topics on top, the topic
    // at row 4 is removed from row 6.
    const auto topicId = idOf(*topic);
    requests_["delete"] = ZoneHTTPEngine::sharedEngine()->deleteTopic(
        topic,
        [this, alive, topicId](const ZoneHTTPEngine::Payload&) {
            if (alive.expired()) return;
            platform::StatusOverlay::showSuccessWithStatus(kDeletedText);
            // Where the topic stands now; nothing when a refresh has dropped it.
            const auto row = rowOf(topicId);
            if (row) host_.removeRow(*row);
        },
        [alive](const OrvRequestError& error) {
            // A failed deletion leaves the row in place, since removal happens only in the success
            // handler; the error takes over from the busy overlay.
            if (alive.expired()) return;
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}
