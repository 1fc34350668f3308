#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

class WyxTriangleView;

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

// The circle home's header: the circle's icon, name, topic and member counts and organisers
// over a background picture, which the themed circle has of its own. The background and the
// pointer mark stay hidden until the first fill. Made from the layout of its own name.
class WyxCircleTableHeaderView : public platform::View {
  public:
    static constexpr const char* kLayoutName = "WyxCircleTableHeaderView";
    static constexpr const char* kPlaceholderImage = "rev_default_circle";
    static constexpr const char* kBackgroundImage = "circle_header_bg";
    static constexpr const char* kThemedImage = "heartWish";
    static constexpr const char* kThemedCircleId = "8aff86c6595f84d2015995a943327d77";
    static constexpr const char* kInfoFormat = "话题%@ 关注%@";
    static constexpr double kHeight = 94;

    WyxCircleTableHeaderView();
    static std::shared_ptr<WyxCircleTableHeaderView> viewFromXIB();

    void awakeFromNib() override;
    void setImageURL(const std::string& imageURL, const std::string& title,
                     const std::string& topicNum, const std::string& focusNum,
                     const std::string& org, const std::string& circleId);
    void setSignInBlock(std::function<void()> block) { signInBlock_ = std::move(block); }
    void signInBtnClicked();

    std::shared_ptr<platform::ImageView> imageView() const { return imageView_.lock(); }
    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<platform::Label> infoLabel() const { return infoLabel_.lock(); }
    std::shared_ptr<platform::Label> orgLabel() const { return orgLabel_.lock(); }
    std::shared_ptr<platform::Button> signInBtn() const { return signInBtn_.lock(); }
    std::shared_ptr<platform::ImageView> bgImageView() const { return bgImageView_.lock(); }
    std::shared_ptr<WyxTriangleView> triangleView() const { return triangleView_.lock(); }

  private:
    friend struct WyxCircleTableHeaderViewLayout;
    std::weak_ptr<platform::ImageView> imageView_;
    std::weak_ptr<platform::Label> titleLabel_;
    std::weak_ptr<platform::Label> infoLabel_;
    std::weak_ptr<platform::Label> orgLabel_;
    std::weak_ptr<platform::Button> signInBtn_;
    std::weak_ptr<platform::ImageView> bgImageView_;
    std::weak_ptr<WyxTriangleView> triangleView_;
    std::function<void()> signInBlock_;
};
