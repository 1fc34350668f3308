/*
 * Turns comment records into what the views show, and builds the records that the editors send.
 * The functions keep no state of their own, but they use the shared image manager, date formatters
 * and signed-in user. Fields held as JSON are read as text with "" as the fallback. A new record
 * is made in two steps: newComment fills what is sent, and stampSent later adds the time and name
 * needed to show it.
 */
#include "app/course/discussion/WyxCommentFields.h"

#include "app/course/model/WyxRevClassComment.h"
#include "app/session/UserDefault.h"
#include "app/session/helpers/DateHelper.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/WebImageManager.h"

void WyxCommentFields::showAvatar(platform::ImageView& view, const WyxRevClassComment& comment,
                                  const char* placeholder) {
    // The manager is shared, so this reset outlasts the call and affects later loads elsewhere; it
    // comes first so that the load below already runs under it.
    platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
    const auto userId = platform::Json::text(comment.userid()).value_or("");
    platform::ImageView_WebCache::setImageWithURL(view, Utility::avatarUrlWithString(userId),
                                                  platform::Image::imageNamed(placeholder));
}

std::string WyxCommentFields::timeText(const WyxRevClassComment& comment) {
    // The record counts milliseconds and the formatter takes seconds: 1700000000000 is passed on
    // as 1700000000.
    return DateHelper::sharedInstence()->MM_dd_HH_mm()->stringFromDate(comment.timeCreated() /
                                                                       1000);
}

std::string WyxCommentFields::longTimeText(const WyxRevClassComment& comment) {
    return DateHelper::sharedInstence()->yyyy_M_dd__HH_mm()->stringFromDate(comment.timeCreated() /
                                                                            1000);
}

std::string WyxCommentFields::filled(const std::string& pattern, const std::string& text) {
    const auto at = pattern.find("%@");
    if (at == std::string::npos) return pattern;
    // The 2 skips both characters of the mark. "a %@ b %@" filled with "x" gives "a x b %@"; a
    // pattern without a mark comes back unchanged and the text is not used.
    return pattern.substr(0, at) + text + pattern.substr(at + 2);
}

std::string WyxCommentFields::countTitle(const WyxRevClassComment& comment) {
    return filled(" %@", std::to_string(comment.praiseNum()));
}

std::string WyxCommentFields::text(const WyxRevClassComment& comment) {
    return platform::Json::text(comment.comment()).value_or("");
}

std::string WyxCommentFields::quote(const std::string& text) {
    // Exactly 50 units pass whole; 51 are cut to at most 50 plus the three dots.
    if (platform::Utf16::length(text) <= kQuoteUnits) return text;
    return platform::Utf16::prefix(text, kQuoteUnits) + "...";
}

bool WyxCommentFields::showsTaskLabel(const WyxRevClassComment& comment) {
    const auto tag = platform::Json::text(comment.tag()).value_or("");
    // The class's own id as tag marks a comment on the class itself, so in class "7" the tag "7"
    // shows no label and "12" does.
    return !tag.empty() && tag != platform::Json::text(comment.trainingid()).value_or("");
}

std::shared_ptr<WyxRevClassComment> WyxCommentFields::newComment(
    nlohmann::json trainingid, const std::optional<std::string>& parentId, const std::string& tag,
    long long type, const std::string& text) {
    auto comment = std::make_shared<WyxRevClassComment>();
    comment->setTrainingid(std::move(trainingid));
    // Left unset for a plain comment instead of being set to "", so only a reply carries a parent.
    if (parentId) comment->setParentid(*parentId);
    const auto& userId = UserDefault::sharedUser()->userId();
    comment->setUserid(userId ? nlohmann::json(*userId) : nlohmann::json());
    comment->setTag(tag);
    comment->setType(type);
    comment->setComment(text);
    return comment;
}

void WyxCommentFields::stampSent(WyxRevClassComment& comment) {
    // Seconds to milliseconds, the unit that timeText and longTimeText divide back.
    comment.setTimeCreated(platform::RunLoop::main().now() * 1000);
    const auto& realName = UserDefault::sharedUser()->realName();
    comment.setUserName(realName ? nlohmann::json(*realName) : nlohmann::json());
}
