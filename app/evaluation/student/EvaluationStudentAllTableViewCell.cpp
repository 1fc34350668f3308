/*
 * Draws a class as an icon with its name and a line of dates beside it. The constructor builds
 * empty views in fixed frames, and setStudentModel fills them with the help of iconOf and
 * datesLine.
 */
#include "app/evaluation/student/EvaluationStudentAllTableViewCell.h"

#include "app/evaluation/model/EvaluationStudentModel.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

EvaluationStudentAllTableViewCell::EvaluationStudentAllTableViewCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kIdentifier) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // The icon spans 20 to 50, the middle of the 70-point row; the name ends at 34 and the dates
    // begin at 38.
    icon_ = std::make_shared<platform::ImageView>(platform::Rect{15, 20, 30, 30});
    nameLabel_ = std::make_shared<platform::Label>(platform::Rect{55, 12, 305, 22});
    nameLabel_->setFont(platform::Font::boldSystemFontOfSize(16));
    nameLabel_->setNumberOfLines(0);
    datesLabel_ = std::make_shared<platform::Label>(platform::Rect{55, 38, 305, 18});
    datesLabel_->setFont(platform::Font::systemFontOfSize(13));
    datesLabel_->setTextColor(platform::Color::colorWithWhite(0.6));
    contentView()->addSubview(icon_);
    contentView()->addSubview(nameLabel_);
    contentView()->addSubview(datesLabel_);
}

const char* EvaluationStudentAllTableViewCell::iconOf(long long trainStatus) {
    if (trainStatus == 0 || trainStatus == 1) return "enroll_icon_coursing";
    if (trainStatus == 2) return "enroll_icon_coursed";
    return nullptr;
}

// Missing parts become empty text while the fixed words stay: A, B and 3 give "A至B 共3天", and a
// model with none of them gives "至 共天".
std::string EvaluationStudentAllTableViewCell::datesLine(const EvaluationStudentModel& model) {
    return model.startDate().value_or("") + "至" + model.endDate().value_or("") + " 共" +
           model.dayCount().value_or("") + "天";
}

void EvaluationStudentAllTableViewCell::setStudentModel(
    std::shared_ptr<EvaluationStudentModel> model) {
    studentModel_ = std::move(model);
    // A null model returns before the views are touched, so they keep what they showed.
    if (!studentModel_) return;
    const char* icon = iconOf(studentModel_->trainStatus());
    // A status without an icon clears the image, so a reused cell does not keep the one from an
    // earlier class.
    icon_->setImage(icon ? platform::Image::imageNamed(icon) : nullptr);
    nameLabel_->setText(studentModel_->trainingName().value_or(""));
    datesLabel_->setText(datesLine(*studentModel_));
}
