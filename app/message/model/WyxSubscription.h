#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

class KibMessageCustom;

// A subscription account or one of its articles: the same record serves both. Numbers stay
// absent when the server sends none; flags and counters read as false or 0. The key "postDate"
// gives the publication time in both postDate and articlePostDate.
class WyxSubscription : public KibJsonObject {
  public:
    // The record of one stored article: the account and article fields from the message's
    // extension, the message's time as the arrival time, and subscribed (its articles are
    // stored). Nothing else is set, so the unread badge stays hidden.
    static std::shared_ptr<WyxSubscription> initWithMessageCustom(const KibMessageCustom& message);

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, subscribeId, SubscribeId);
    MODEL_PROPERTY(nlohmann::json, subscribeIcon, SubscribeIcon);
    MODEL_PROPERTY(nlohmann::json, subscribeName, SubscribeName);
    MODEL_PROPERTY(nlohmann::json, subscribeDescription, SubscribeDescription);
    MODEL_PROPERTY(nlohmann::json, userCreated, UserCreated);
    MODEL_PROPERTY(nlohmann::json, orgName, OrgName);
    MODEL_PROPERTY(bool, status, Status);
    // Milliseconds since 1970.
    MODEL_PROPERTY(nlohmann::json, articleDate, ArticleDate);
    MODEL_PROPERTY(nlohmann::json, articlePostDate, ArticlePostDate);
    MODEL_PROPERTY(nlohmann::json, pureText, PureText);
    MODEL_PROPERTY(nlohmann::json, articleId, ArticleId);
    MODEL_PROPERTY(nlohmann::json, articleTitle, ArticleTitle);
    // A full address when it begins with "http", else a resource id.
    MODEL_PROPERTY(nlohmann::json, articleIcon, ArticleIcon);
    MODEL_PROPERTY(nlohmann::json, postDate, PostDate);
    MODEL_PROPERTY(nlohmann::json, articleContent, ArticleContent);
    MODEL_PROPERTY(nlohmann::json, shareUrl, ShareUrl);
    // The content page's own welcome row; never read from a reply.
    MODEL_PROPERTY(bool, welcome, Welcome);
    MODEL_PROPERTY(long long, unreadNum, UnreadNum);
    // The article may not be shared.
    MODEL_PROPERTY(bool, isCheck, IsCheck);
    MODEL_PROPERTY(nlohmann::json, voteCount, VoteCount);
    MODEL_PROPERTY(bool, voted, Voted);
    MODEL_PROPERTY(nlohmann::json, collectCount, CollectCount);
    MODEL_PROPERTY(bool, collected, Collected);
    MODEL_PROPERTY(nlohmann::json, reviewCount, ReviewCount);
    MODEL_PROPERTY(nlohmann::json, clickAmount, ClickAmount);
    // The address of a link article's page.
    MODEL_PROPERTY(nlohmann::json, articlePureText, ArticlePureText);
    // True: a link article, shown from articlePureText; false: built from articleContent.
    MODEL_PROPERTY(bool, articleType, ArticleType);
};
