#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"

class KibUser;
namespace platform {
class ImageView;
class Label;
class ScrollView;
}  // namespace platform

// "个人名片": one user's business card as the user-detail service gives it. Read-only cards
// show "保密" for the mobile number; the signed-in user's own editable card shows the number and
// leads to the card editor. It loads itself again whenever the stored avatar changes.
class KibCardViewController : public TemplateViewController {
  public:
    static constexpr const char* kClassName = "KibCardViewController";
    static constexpr const char* kTitle = "个人名片";
    static constexpr const char* kSecret = "保密";
    static constexpr double kLabelWidth = 170;

    void viewDidLoad() override;
    void loadDataAgain() override;

    const std::string& userId() const { return userId_; }
    // Loads the card.
    void setUserId(std::string userId);
    const std::optional<std::string>& classId() const { return classId_; }
    bool editable() const { return editable_; }
    void setEditable(bool editable);
    const std::shared_ptr<KibUser>& user() const { return user_; }
    void setUser(std::shared_ptr<KibUser> user);
    void getUserInfo();
    void didEditButtonClicked();
    // (0, 0, 170, the height the text needs at 170 points wide).
    static platform::Rect setLabelBoundsWithFont(const platform::Font& font,
                                                 const std::string& content);

    const std::shared_ptr<platform::ImageView>& iconImgView() const { return iconImgView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& organizationLabel() const { return organizationLabel_; }
    const std::shared_ptr<platform::Label>& companyLabel() const { return companyLabel_; }
    const std::shared_ptr<platform::Label>& mobileLabel() const { return mobileLabel_; }
    const std::shared_ptr<platform::Label>& phoneLabel() const { return phoneLabel_; }
    const std::shared_ptr<platform::Label>& emailLabel() const { return emailLabel_; }

  private:
    std::string userId_;
    std::optional<std::string> classId_;
    bool editable_ = false;
    std::shared_ptr<KibUser> user_;
    std::weak_ptr<OrvHTTPRequest> getUserDetailRequest_;
    std::shared_ptr<platform::ScrollView> mainScrollView_;
    std::shared_ptr<platform::View> detailView_;
    std::shared_ptr<platform::ImageView> iconImgView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> organizationLabel_;
    std::shared_ptr<platform::Label> companyLabel_;
    std::shared_ptr<platform::Label> mobileLabel_;
    std::shared_ptr<platform::Label> phoneLabel_;
    std::shared_ptr<platform::Label> emailLabel_;
};
