#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/ui/View.h"

class KibUser;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// The head of one of the user's own comments: an avatar, a name and when it was written. The
// avatar is always the signed-in user's own picture, whichever user the comment names.
class WyxMineCommentsHeadView : public platform::View {
  public:
    static constexpr const char* kPlaceholder = "rev_default_man";
    static constexpr double kHeight = 70;

    explicit WyxMineCommentsHeadView(const platform::Rect& frame);

    void setUser(std::shared_ptr<KibUser> user);
    // Milliseconds since 1970, shown as "MM-dd HH:mm"; anything else shows no time.
    void setCreateTime(const nlohmann::json& createTime);

    const std::shared_ptr<KibUser>& user() const { return user_; }
    const nlohmann::json& createTime() const { return createTime_; }
    const std::shared_ptr<platform::ImageView>& avatarView() const { return avatarView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }

  private:
    std::shared_ptr<KibUser> user_;
    nlohmann::json createTime_;
    std::shared_ptr<platform::ImageView> avatarView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
};
