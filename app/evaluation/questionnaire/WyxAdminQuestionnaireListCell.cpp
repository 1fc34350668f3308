/*
 * Builds the administrator's questionnaire row in code and fills it from a record. The layout
 * struct creates the cell with its two labels and button, and is registered under the class name
 * so that the list controller can ask for it by that name. The controller then sets index, record
 * and block; a tap on the button travels through distributeBtnClicked() to that block. The cell
 * sends nothing itself and does not change the button's state on a tap.
 */
#include "app/evaluation/questionnaire/WyxAdminQuestionnaireListCell.h"

#include "app/evaluation/EvaluationFormats.h"
#include "app/evaluation/model/KibQuestionnaire.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"

using platform::Rect;

// The name above the rate at the left, the publish button at the right.
struct WyxAdminQuestionnaireListCellLayout {
    // The owner argument is unused: the cell made here is itself the target of the button and the
    // only top-level object returned.
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<WyxAdminQuestionnaireListCell>();
        auto title = std::make_shared<platform::Label>(Rect(15, 12, 260, 22));
        title->setFont(platform::Font::systemFontOfSize(15));
        auto rate = std::make_shared<platform::Label>(Rect(15, 42, 200, 20));
        rate->setFont(platform::Font::systemFontOfSize(13));
        rate->setTextColor(platform::Color::grayColor());
        auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
        button->setFrame({290, 22, 70, 30});
        // Both titles are set once; later setSelected() alone switches between them, so no code
        // has to rewrite the text.
        button->setTitle(WyxAdminQuestionnaireListCell::kUnpublished,
                         platform::control_state::Normal);
        button->setTitle(WyxAdminQuestionnaireListCell::kPublished,
                         platform::control_state::Selected);
        button->setTitleColor(platform::Color::colorWithRed(0.012, 0.663, 0.957),
                              platform::control_state::Normal);
        button->layer().setBorderWidth(0.5);
        button->layer().setCornerRadius(4);
        button->addTarget(cell.get(), &WyxAdminQuestionnaireListCell::distributeBtnClicked,
                          platform::control_events::TouchUpInside);
        cell->contentView()->addSubview(title);
        cell->contentView()->addSubview(rate);
        cell->contentView()->addSubview(button);
        // These members are weak, so after this function returns the controls live only as long as
        // the view tree holds them.
        cell->qsTitleLabel_ = title;
        cell->rateLabel_ = rate;
        cell->distributeBtn_ = button;
        return {cell};
    }
};

namespace {
// Registration happens during static initialisation, before any list can ask for the layout.
const platform::Nib::Registration kLayout(WyxAdminQuestionnaireListCell::kClassName,
                                          WyxAdminQuestionnaireListCellLayout::build);
}  // namespace

WyxAdminQuestionnaireListCell::WyxAdminQuestionnaireListCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kClassName) {}

void WyxAdminQuestionnaireListCell::setQuestionnaire(
    std::shared_ptr<KibQuestionnaire> questionnaire) {
    questionnaire_ = std::move(questionnaire);
    // A null record is stored, but the controls keep what they showed before.
    if (!questionnaire_) return;
    if (auto label = qsTitleLabel())
        label->setText(platform::Json::text(questionnaire_->question_name()).value_or(""));
    if (auto label = rateLabel())
        label->setText(EvaluationFormats::questionnaireRate(questionnaire_->referenceRate()));
    if (auto button = distributeBtn()) button->setSelected(questionnaire_->status() != 0);
}

// Passes on the index set last, together with the button, whose selected state still tells the
// status before the tap. Without a block or a button the tap does nothing.
void WyxAdminQuestionnaireListCell::distributeBtnClicked() {
    auto button = distributeBtn();
    if (distributeBlock_ && button) distributeBlock_(index_, *button);
}
