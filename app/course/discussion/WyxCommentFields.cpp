#include "app/course/discussion/WyxCommentFields.h"

#include "app/course/model/WyxRevClassComment.h"
#include "app/session/helpers/DateHelper.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/WebImageManager.h"

void WyxCommentFields::showAvatar(platform::ImageView& view, const WyxRevClassComment& comment,
                                  const char* placeholder) {
    platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
    const auto userId = platform::Json::text(comment.userid()).value_or("");
    platform::ImageView_WebCache::setImageWithURL(view, Utility::avatarUrlWithString(userId),
                                                  platform::Image::imageNamed(placeholder));
}

std::string WyxCommentFields::timeText(const WyxRevClassComment& comment) {
    return DateHelper::sharedInstence()->MM_dd_HH_mm()->stringFromDate(comment.timeCreated() /
                                                                       1000);
}

std::string WyxCommentFields::text(const WyxRevClassComment& comment) {
    return platform::Json::text(comment.comment()).value_or("");
}

std::string WyxCommentFields::quote(const std::string& text) {
    if (platform::Utf16::length(text) <= kQuoteUnits) return text;
    return platform::Utf16::prefix(text, kQuoteUnits) + "...";
}

bool WyxCommentFields::showsTaskLabel(const WyxRevClassComment& comment) {
    const auto tag = platform::Json::text(comment.tag()).value_or("");
    return !tag.empty() && tag != platform::Json::text(comment.trainingid()).value_or("");
}
