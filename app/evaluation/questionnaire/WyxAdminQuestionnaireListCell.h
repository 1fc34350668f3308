/*
 * Declares the administrator's list row, which shows one record and hands taps on its button to
 * whoever set the block. The list sets index, record and block each time it supplies the cell,
 * since a reused cell still carries those of its former row.
 */
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/TableViewCell.h"

class KibQuestionnaire;

namespace platform {
class Button;
class Label;
}  // namespace platform

// A questionnaire of the administrator's list, from the layout named after the class: its name,
// its participation rate and the publish button.
class WyxAdminQuestionnaireListCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "WyxAdminQuestionnaireListCell";
    static constexpr const char* kUnpublished = "发布";
    static constexpr const char* kPublished = "已发布";

    using DistributeBlock = std::function<void(unsigned long index, platform::Button& button)>;

    WyxAdminQuestionnaireListCell();

    const std::shared_ptr<KibQuestionnaire>& questionnaire() const { return questionnaire_; }
    void setQuestionnaire(std::shared_ptr<KibQuestionnaire> questionnaire);
    void setIndex(unsigned long index) { index_ = index; }
    void setDistributeBlock(DistributeBlock block) { distributeBlock_ = std::move(block); }
    void distributeBtnClicked();

    std::shared_ptr<platform::Label> qsTitleLabel() const { return qsTitleLabel_.lock(); }
    std::shared_ptr<platform::Label> rateLabel() const { return rateLabel_.lock(); }
    std::shared_ptr<platform::Button> distributeBtn() const { return distributeBtn_.lock(); }

  private:
    // Lets the layout fill the private control references below.
    friend struct WyxAdminQuestionnaireListCellLayout;

    std::shared_ptr<KibQuestionnaire> questionnaire_;
    // Row in the list's vector, given back to the block on a tap.
    unsigned long index_ = 0;
    DistributeBlock distributeBlock_;
    // The three controls are owned by the content view; the getters return null once they are
    // gone.
    std::weak_ptr<platform::Label> qsTitleLabel_;
    std::weak_ptr<platform::Label> rateLabel_;
    std::weak_ptr<platform::Button> distributeBtn_;
};
