#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "app/composer/social/KibSocialView.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

namespace platform {
class Button;
class ImageView;
}  // namespace platform

// The circle topic row's bar: praise, comment and collect buttons (tags 0, 1, 2), each showing
// its count as " %@" and the user's own state as its selection.
class WyxCircleSocialView : public platform::View {
  public:
    static constexpr const char* kClassName = "WyxCircleSocialView";
    static constexpr double kHeight = 33;

    // viewFromXIB: the buttons and separators of the bar's layout.
    static std::shared_ptr<WyxCircleSocialView> viewFromXIB();
    explicit WyxCircleSocialView(const platform::Rect& frame);

    void setDelegate(platform::WeakRef<KibSocialViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    // Praise and collect counts below 0 show as 0; the comment count shows as it is.
    void setPraiseCount(const nlohmann::json& count);
    void setCommentCount(const nlohmann::json& count);
    void setCollectCount(const nlohmann::json& count);
    void setIsPraised(bool praised);
    void setIsCollected(bool collected);
    void funcBtnClicked(platform::Button& button);

    const std::shared_ptr<platform::Button>& praiseBtn() const { return praiseBtn_; }
    const std::shared_ptr<platform::Button>& commentBtn() const { return commentBtn_; }
    const std::shared_ptr<platform::Button>& collectBtn() const { return collectBtn_; }
    const nlohmann::json& praiseCount() const { return praiseCount_; }
    const nlohmann::json& commentCount() const { return commentCount_; }
    const nlohmann::json& collectCount() const { return collectCount_; }
    bool isPraised() const { return isPraised_; }
    bool isCollected() const { return isCollected_; }

    // " %@" of the count; a count below 0 as 0 when floored; a lone space without a number.
    static std::string countTitle(const nlohmann::json& count, bool floored);

  private:
    std::shared_ptr<platform::Button> makeButton(long tag, const char* image,
                                                 const char* selectedImage);

    platform::WeakRef<KibSocialViewDelegate> delegate_;
    std::shared_ptr<platform::Button> praiseBtn_;
    std::shared_ptr<platform::Button> commentBtn_;
    std::shared_ptr<platform::Button> collectBtn_;
    std::shared_ptr<platform::ImageView> line0_;
    std::shared_ptr<platform::ImageView> line1_;
    nlohmann::json praiseCount_;
    nlohmann::json commentCount_;
    nlohmann::json collectCount_;
    nlohmann::json shareCount_;
    bool isPraised_ = false;
    bool isCollected_ = false;
};
