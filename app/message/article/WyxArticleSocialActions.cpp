#include "app/message/article/WyxArticleSocialActions.h"

#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/message/model/WyxSubscription.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/ui/StatusOverlay.h"

namespace {

using Kind = WyxArticleSocialActions::Kind;

std::string idOf(const WyxSubscription& article) {
    return platform::Json::text(article.articleId()).value_or("");
}

std::pair<int, std::string> keyOf(Kind kind, const WyxSubscription& article) {
    return {static_cast<int>(kind), idOf(article)};
}

nlohmann::json moved(const nlohmann::json& count, bool up) {
    const auto value = platform::Json::integer(count).value_or(0);
    return up ? value + 1 : value - 1;
}

const char* successKey(Kind kind, bool state) {
    if (kind == Kind::Praise) return state ? "Praised" : "CancelPraise";
    return state ? "Collected" : "CancelCollect";
}

std::optional<nlohmann::json> postDateOf(const WyxSubscription& article) {
    if (article.articlePostDate().is_null()) return std::nullopt;
    return article.articlePostDate();
}

}  // namespace

bool WyxArticleSocialActions::isRunning(Kind kind, const WyxSubscription& article) const {
    return running_.contains(keyOf(kind, article));
}

bool WyxArticleSocialActions::toggle(Kind kind, const std::shared_ptr<WyxSubscription>& article,
                                     Done done) {
    if (!article || isRunning(kind, *article)) return false;
    const auto key = keyOf(kind, *article);
    running_.insert(key);
    const bool state = kind == Kind::Praise ? !article->voted() : !article->collected();
    std::weak_ptr<bool> alive = alive_;
    auto onAnswer = [this, alive, kind, article, state,
                     done](const KibHTTPEngine::Payload& answer) {
        if (!alive.lock()) return;
        answered(kind, article, state, answer && *answer == true, done);
    };
    auto onError = [this, alive, kind, article, state, done](const OrvRequestError& error) {
        if (!alive.lock()) return;
        running_.erase(keyOf(kind, *article));
        platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        if (done) done(article, false, state);
    };
    auto& engine = *KibHTTPEngine::sharedEngine();
    if (kind == Kind::Praise) {
        engine.subscribe_praiseArticleWithArticleId(idOf(*article), postDateOf(*article), state,
                                                    onAnswer, onError);
    } else {
        engine.subscribe_collectArticleWithArticleId(idOf(*article), postDateOf(*article), state,
                                                     onAnswer, onError);
    }
    return true;
}

void WyxArticleSocialActions::answered(Kind kind, const std::shared_ptr<WyxSubscription>& article,
                                       bool state, bool taken, const Done& done) {
    running_.erase(keyOf(kind, *article));
    if (!taken) {
        if (saysRefusal_) platform::StatusOverlay::showErrorWithStatus(kRefused);
        if (done) done(article, false, state);
        return;
    }
    const auto key = successKey(kind, state);
    platform::StatusOverlay::showSuccessWithStatus(
        platform::Bundle::main().localizedStringForKey(key, key), kSuccessDuration);
    if (kind == Kind::Praise) {
        article->setVoted(state);
        article->setVoteCount(moved(article->voteCount(), state));
    } else {
        article->setCollected(state);
        article->setCollectCount(moved(article->collectCount(), state));
    }
    if (done) done(article, true, state);
}
