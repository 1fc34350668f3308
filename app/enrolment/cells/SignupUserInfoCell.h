#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/ui/TableViewCell.h"

class KibUser;

namespace platform {
class Label;
}

// The trainee's profile as a business card, each absent field replaced by a prompt to
// complete it, with "编辑名片" leading to the profile.
class SignupUserInfoCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "SignupUserInfoCell";
    static constexpr const char* kEditTitle = "编辑名片";
    static constexpr double kHeight = 150;

    // The field's text, or the prompt when the profile lacks it; an empty text stays empty.
    static std::string textOr(const nlohmann::json& field, const char* prompt);
    // "女 | 汉族": "性别" for a code other than 0 and 1, "民族" without an ethnic group.
    static std::string genderLine(const KibUser& user);

    SignupUserInfoCell(platform::TableViewCellStyle style, std::string reuseIdentifier);
    void setModel(const std::shared_ptr<KibUser>& model);
    void setEditBlock(std::function<void()> block) { editBlock_ = std::move(block); }

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& phoneLabel() const { return phoneLabel_; }
    const std::shared_ptr<platform::Label>& jobLabel() const { return jobLabel_; }
    const std::shared_ptr<platform::Label>& genderLabel() const { return genderLabel_; }
    const std::shared_ptr<platform::Label>& companyLabel() const { return companyLabel_; }
    const std::shared_ptr<platform::Label>& sectionLabel() const { return sectionLabel_; }

  private:
    void editClicked();

    std::shared_ptr<KibUser> model_;
    std::function<void()> editBlock_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> phoneLabel_;
    std::shared_ptr<platform::Label> jobLabel_;
    std::shared_ptr<platform::Label> genderLabel_;
    std::shared_ptr<platform::Label> companyLabel_;
    std::shared_ptr<platform::Label> sectionLabel_;
};
