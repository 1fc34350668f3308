#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/Color.h"

class KibUser;
namespace platform {
class Label;
}

// "实名认证": the account's real-name status by its type (1 registered, 2 and 3 verified, with
// what the staff-records system knows), the user's name and ID number, on a background and a
// bar in the status colour while it is shown. Other types change nothing.
class WyxVerifiedController : public TemplateViewController {
  public:
    static constexpr const char* kClassName = "WyxVerifiedController";
    static constexpr const char* kTitle = "实名认证";

    struct Status {
        const char* first;
        const char* third;
        platform::Color color;
    };
    // The status of a type; none for a type outside 1 to 3.
    static std::optional<Status> statusOf(std::uint64_t type);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    std::uint64_t accountType() const { return accountType_; }
    void setAccountType(std::uint64_t type);
    const std::shared_ptr<KibUser>& user() const { return user_; }
    void setUser(std::shared_ptr<KibUser> user);
    const std::optional<platform::Color>& bgColor() const { return bgColor_; }

    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::Label>& firstLabel() const { return firstLabel_; }
    const std::shared_ptr<platform::Label>& secondLabel() const { return secondLabel_; }
    const std::shared_ptr<platform::Label>& thirdLabel() const { return thirdLabel_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& identityLabel() const { return identityLabel_; }

  private:
    std::uint64_t accountType_ = 0;
    std::shared_ptr<KibUser> user_;
    std::optional<platform::Color> bgColor_;
    std::optional<platform::Color> originNavBarColor_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::Label> firstLabel_;
    std::shared_ptr<platform::Label> secondLabel_;
    std::shared_ptr<platform::Label> thirdLabel_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> identityLabel_;
};
