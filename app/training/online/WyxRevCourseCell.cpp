/*
 * Fills a table row from a task, with the resource type deciding the icon, the detail line and
 * what stands at the right. Types 6 and 7 are exams and show a status text there; the others show
 * a progress ring. setModel() resets the row before choosing, so a reused cell carries nothing
 * over from its last task. switchToSignUpStyle() hides both right-hand views and must follow
 * setModel(), which makes one of them visible again.
 */
#include "app/training/online/WyxRevCourseCell.h"

#include "app/training/model/WyxRevTask.h"
#include "app/training/online/WyxCRevCourseHeaderCell.h"
#include "app/training/online/WyxRevClassProgressView.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

// Image names indexed by resource type, 0 to 7; the two exam types share one picture. iconName()
// checks against this length.
constexpr const char* kIcons[] = {"视频", "文档", "案例", "问卷", "外链", "作业", "考试", "考试"};

// Fills in the first "%@" only; a format without one would make replace() throw.
std::string revCourseCellFilled(const char* format, long long value) {
    std::string text = format;
    text.replace(text.find("%@"), 2, std::to_string(value));
    return text;
}

}  // namespace

WyxRevCourseCell::WyxRevCourseCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : platform::TableViewCell(style, std::move(reuseIdentifier)) {
    iconImageView_ = std::make_shared<platform::ImageView>(platform::Rect{15, 18, 30, 30});
    titleLael_ = std::make_shared<platform::Label>(platform::Rect{55, 8, 200, 25});
    titleLael_->setFont(platform::Font::systemFontOfSize(15));
    durationLabel_ = std::make_shared<platform::Label>(platform::Rect{55, 35, 200, 20});
    durationLabel_->setFont(platform::Font::systemFontOfSize(12));
    progressView_ = std::make_shared<WyxRevClassProgressView>(platform::Rect{320, 18, 30, 30});
    examStatusLabel_ = std::make_shared<platform::Label>(platform::Rect{270, 18, 90, 30});
    examStatusLabel_->setFont(platform::Font::systemFontOfSize(12));
    examStatusLabel_->setTextAlignment(platform::TextAlignment::Right);
    examStatusLabel_->setHidden(true);
    // The casts give the list one element type, which the loop needs to deduce it from differing
    // view classes.
    for (const std::shared_ptr<platform::View>& view :
         {std::static_pointer_cast<platform::View>(iconImageView_),
          std::static_pointer_cast<platform::View>(titleLael_),
          std::static_pointer_cast<platform::View>(durationLabel_),
          std::static_pointer_cast<platform::View>(progressView_),
          std::static_pointer_cast<platform::View>(examStatusLabel_)}) {
        contentView()->addSubview(view);
    }
}

std::string WyxRevCourseCell::iconName(long long resType) {
    if (resType < 0 || resType > 7) return "";
    return kIcons[resType];
}

// The same duration field is read as minutes for type 0, pages for 1 and 2, and a pass mark for
// exams. An evaluated exam with 60 gives "及格：60分"; with 0, or without evaluation, the line is
// empty.
std::string WyxRevCourseCell::detailText(const WyxRevTask& task) {
    switch (task.resType()) {
        case 0:
            return revCourseCellFilled("%@分钟", task.duration());
        case 1:
        case 2:
            return revCourseCellFilled("%@页", task.duration());
        case 6:
        case 7:
            if (task.duration() >= 1 && task.isEvaluation())
                return revCourseCellFilled("及格：%@分", task.duration());
            return "";
        default:
            return "";
    }
}

// For exams, progress serves as a registration state: 0 is not registered and 50 is registered.
// Other values defer to the status text, empty if there is none.
std::string WyxRevCourseCell::examStatusText(const WyxRevTask& task) {
    if (task.progress() == 0) return "未报名";
    if (task.progress() == 50) return "已报名";
    return WyxCRevCourseHeaderCell::statusText(task.status()).value_or("");
}

void WyxRevCourseCell::setModel(std::shared_ptr<WyxRevTask> model) {
    model_ = std::move(model);
    // A null model leaves the row's earlier contents on screen.
    if (!model_) return;
    titleLael_->setText(platform::Json::text(model_->name()).value_or(""));
    progressView_->setProgress(model_->progress());
    // Back to the ring layout first, since the cell may last have shown an exam.
    examStatusLabel_->setText("");
    examStatusLabel_->setHidden(true);
    progressView_->setHidden(false);
    const auto icon = iconName(model_->resType());
    // An unknown type clears the picture, so the previous row's icon can't remain.
    iconImageView_->setImage(icon.empty() ? nullptr : platform::Image::imageNamed(icon));
    durationLabel_->setText(detailText(*model_));
    // Has to come last, as it undoes the ring layout set above.
    if (isExam(model_->resType())) configureExamStatus();
}

void WyxRevCourseCell::configureExamStatus() {
    examStatusLabel_->setText(model_ ? examStatusText(*model_) : "");
    examStatusLabel_->setHidden(false);
    progressView_->setHidden(true);
}

void WyxRevCourseCell::switchToSignUpStyle() {
    progressView_->setHidden(true);
    examStatusLabel_->setHidden(true);
}
