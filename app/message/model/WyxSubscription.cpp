/*
 * Fills an article record by one of two routes: from JSON through the key table, or from a stored
 * message by copying its values. Both end in the same fields, but the message route sets only some
 * of them and leaves counters, content and votes at their defaults. WyxArticleMyComment builds its
 * table on this one, so a key changed here changes there too.
 */
#include "app/message/model/WyxSubscription.h"

#include "app/gateway/model/ModelKeyTable.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/message/model/KibMessageExtend.h"

std::shared_ptr<WyxSubscription> WyxSubscription::initWithMessageCustom(
    const KibMessageCustom& message) {
    auto record = std::make_shared<WyxSubscription>();
    record->setStatus(true);
    record->setArticleDate(message.time());
    const auto& extend = message.extend();
    // A message without an extension still gives a record, never null, but one with only the
    // status and the arrival time set.
    if (!extend) return record;
    record->setSubscribeId(extend->subscribeId());
    record->setSubscribeIcon(extend->subscribeIcon());
    record->setSubscribeName(extend->subscribeName());
    // Only articlePostDate is set on this route and postDate stays unset, whereas the reply key
    // "postDate" fills both. Code that shows stored articles should read articlePostDate.
    record->setArticlePostDate(extend->articlePostDate());
    record->setPureText(extend->subscribePureText());
    record->setArticleId(extend->articleId());
    // The extension calls this title, the record articleTitle; pureText likewise comes from
    // subscribePureText above.
    record->setArticleTitle(extend->title());
    record->setArticleIcon(extend->articleIcon());
    return record;
}

const ModelKeyTable& WyxSubscription::keyTable() const {
    using T = WyxSubscription;
    // "postDate" needs also() because it feeds a second field, articlePostDate_, which has a key
    // of its own as well. "welcome" is dropped so that a reply cannot turn an article into the
    // page's own welcome row.
    static const ModelKeyTable table = ModelKeyTable("WyxSubscription")
                                           .key("subscribeId", &T::subscribeId_)
                                           .key("subscribeIcon", &T::subscribeIcon_)
                                           .key("subscribeName", &T::subscribeName_)
                                           .key("subscribeDescription", &T::subscribeDescription_)
                                           .key("userCreated", &T::userCreated_)
                                           .key("orgName", &T::orgName_)
                                           .key("status", &T::status_)
                                           .key("articleDate", &T::articleDate_)
                                           .key("articlePostDate", &T::articlePostDate_)
                                           .key("pureText", &T::pureText_)
                                           .key("articleId", &T::articleId_)
                                           .key("articleTitle", &T::articleTitle_)
                                           .key("articleIcon", &T::articleIcon_)
                                           .key("postDate", &T::postDate_)
                                           .also("postDate", &T::articlePostDate_)
                                           .key("articleContent", &T::articleContent_)
                                           .key("shareUrl", &T::shareUrl_)
                                           .drop("welcome")
                                           .key("unreadNum", &T::unreadNum_)
                                           .key("isCheck", &T::isCheck_)
                                           .key("voteCount", &T::voteCount_)
                                           .key("voted", &T::voted_)
                                           .key("collectCount", &T::collectCount_)
                                           .key("collected", &T::collected_)
                                           .key("reviewCount", &T::reviewCount_)
                                           .key("clickAmount", &T::clickAmount_)
                                           .key("articlePureText", &T::articlePureText_)
                                           .key("articleType", &T::articleType_);
    return table;
}
