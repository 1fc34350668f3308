#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

class KibClass;
class WyxRevClass;

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

// One card of the training tab: a heading with a more button, and the class under way (icon,
// name, dates) or the empty text, under an error area that a failed request fades in. The
// callbacks run only when set.
class WyxRevClassHomeClassView : public platform::View {
  public:
    using Callback = std::function<void()>;

    static constexpr double kHeight = 130;
    static constexpr const char* kMoreTitle = "更多";
    static constexpr const char* kDefaultError = "网络错误，点击重新加载";
    static constexpr const char* kReloading = "重新加载中...";
    static constexpr const char* kEmptyImage = "zanwu";
    static constexpr const char* kCheckImage = "list_icon_check";
    static constexpr const char* kEnrollImage = "list_icon_enroll";
    static constexpr const char* kOnlineImage = "jinxing";
    static constexpr double kErrorFadeDuration = 0.25;
    static constexpr double kErrorHideDuration = 1.0;

    WyxRevClassHomeClassView();

    void setTitle(const std::string& heading, const std::string& emptyText);
    void setCurrentOfflineClass(std::shared_ptr<KibClass> klass);
    void setCurrentOnlineClass(std::shared_ptr<WyxRevClass> klass);
    void configureEmpty();
    // The default text when none (or an empty one) is given.
    void configureErrorWithString(const std::optional<std::string>& text);
    void setupDeadlineWithPart1(const std::string& part1, const std::string& part2,
                                const std::string& part3);

    void mainViewGesture();
    void reloadGesture();
    void moreBtnClicked();

    void setMoreBtnClicked(Callback callback) { moreBtnClicked_ = std::move(callback); }
    void setMainViewTapped(Callback callback) { mainViewTapped_ = std::move(callback); }
    void setErrorViewTapped(Callback callback) { errorViewTapped_ = std::move(callback); }

    const std::shared_ptr<KibClass>& currentOfflineClass() const { return offlineClass_; }
    const std::shared_ptr<WyxRevClass>& currentOnlineClass() const { return onlineClass_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::Label>& classTitleLabel() const { return classTitleLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::Label>& emptyLabel() const { return emptyLabel_; }
    const std::shared_ptr<platform::View>& mainView() const { return mainView_; }
    const std::shared_ptr<platform::View>& errorView() const { return errorView_; }
    const std::shared_ptr<platform::Label>& errorLabel() const { return errorLabel_; }
    const std::shared_ptr<platform::Button>& moreBtn() const { return moreBtn_; }

    void layoutSubviews() override;

  private:
    void build();
    // Hides the error area (curled away when it shows), then the class state or the empty one.
    void showClass(bool hasClass);
    void hideError();

    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::ImageView> imageView_;
    std::shared_ptr<platform::Label> classTitleLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::Label> emptyLabel_;
    std::shared_ptr<platform::View> mainView_;
    std::shared_ptr<platform::View> errorView_;
    std::shared_ptr<platform::Label> errorLabel_;
    std::shared_ptr<platform::Button> moreBtn_;
    std::shared_ptr<KibClass> offlineClass_;
    std::shared_ptr<WyxRevClass> onlineClass_;
    Callback moreBtnClicked_;
    Callback mainViewTapped_;
    Callback errorViewTapped_;
};
