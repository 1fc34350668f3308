/*
 * Draws a stage header from a WyxRevTask. setModel writes the name, the progress and a state text,
 * which headerStatusText works out from the task, a formatter and a given moment. A task under way
 * is described by its deadline, the other states by a fixed table. The right-hand part can be
 * hidden for sign-up, and setModel does not bring it back.
 */
#include "app/training/online/WyxCRevCourseHeaderCell.h"

#include "app/session/helpers/NSDateFormatter_Extension.h"
#include "app/training/model/WyxRevTask.h"
#include "app/training/online/WyxRevClassProgressView.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextReading.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace {

// Indexed by the task state, so the order matters and the length has to match the range check in
// statusText.
constexpr const char* kStatusTexts[] = {"未开始",     "进行中", "已完成",    "逾期完成",
                                        "逾期未完成", "未通过", "逾期未通过"};

// Replaces the first "%@" and leaves a format without one unchanged: "剩余：%@天" with "3" gives
// "剩余：3天".
std::string filled(std::string format, const std::string& value) {
    const auto at = format.find("%@");
    if (at != std::string::npos) format.replace(at, 2, value);
    return format;
}

}  // namespace

WyxCRevCourseHeaderCell::WyxCRevCourseHeaderCell(platform::TableViewCellStyle style,
                                                 std::string reuseIdentifier)
    : platform::TableViewCell(style, std::move(reuseIdentifier)) {
    // The frames are fixed: title from 15 to 235, progress from 245 to 275, state text from 280 to
    // 365.
    contentView()->setBackgroundColor(platform::Color::colorWithRed(0.925, 0.925, 0.945));
    titleLabel_ = std::make_shared<platform::Label>(platform::Rect{15, 10, 220, 30});
    titleLabel_->setFont(platform::Font::systemFontOfSize(15));
    progressView_ = std::make_shared<WyxRevClassProgressView>(platform::Rect{245, 10, 30, 30});
    statusLabel_ = std::make_shared<platform::Label>(platform::Rect{280, 10, 85, 30});
    statusLabel_->setFont(platform::Font::systemFontOfSize(12));
    statusLabel_->setTextAlignment(platform::TextAlignment::Right);
    // The casts give the list a single element type, which the braced loop needs.
    for (const std::shared_ptr<platform::View>& view :
         {std::static_pointer_cast<platform::View>(titleLabel_),
          std::static_pointer_cast<platform::View>(progressView_),
          std::static_pointer_cast<platform::View>(statusLabel_)}) {
        contentView()->addSubview(view);
    }
}

const platform::DateFormatter& WyxCRevCourseHeaderCell::dateFormatter() {
    // Made on first use and then kept, so refilling a reused cell does not build a formatter
    // again.
    if (!dateFormatter_)
        dateFormatter_ = std::make_shared<platform::DateFormatter>(kDeadlineFormat);
    return *dateFormatter_;
}

std::optional<std::string> WyxCRevCourseHeaderCell::statusText(long long status) {
    // Guards the table below against an index outside 0 to 6.
    if (status < 0 || status > 6) return std::nullopt;
    return kStatusTexts[status];
}

std::string WyxCRevCourseHeaderCell::headerStatusText(const WyxRevTask& task,
                                                      const platform::DateFormatter& formatter,
                                                      double now) {
    // State 1 alone goes on to the deadline. An unknown state gives an empty text.
    if (task.status() != 1) return statusText(task.status()).value_or("");
    const auto end = platform::Json::text(task.endDate()).value_or("");
    // Without a deadline there are no days to count, so the plain text for under way is used.
    if (end.empty()) return kUnderWay;
    // An unreadable deadline counts from long ago, so it reads as overdue.
    const auto days = NSDateFormatter_Extension::calculateDifferDayWithEndDate(formatter, end, now);
    // Fewer than one whole day counts as overdue: "0" and "-2" give "已超时", "1" gives "剩余：1天".
    if (platform::TextReading::integerValue(days) < 1) return kOverdue;
    return filled(kDaysLeft, days);
}

void WyxCRevCourseHeaderCell::setModel(std::shared_ptr<WyxRevTask> model) {
    model_ = std::move(model);
    // A null model is stored, but the labels keep the previous task's texts.
    if (!model_) return;
    titleLabel_->setText(platform::Json::text(model_->name()).value_or(""));
    progressView_->setProgress(model_->progress());
    statusLabel_->setText(
        headerStatusText(*model_, dateFormatter(), platform::RunLoop::main().now()));
}

void WyxCRevCourseHeaderCell::shouldHideRightPart(bool hide) {
    // Both views stay as set here until the next call, so a cell reused outside sign-up needs a
    // call with false.
    progressView_->setHidden(hide);
    statusLabel_->setHidden(hide);
}

void WyxCRevCourseHeaderCell::switchToSignUpStyle() {
    shouldHideRightPart(true);
}
