/*
 * Lays out a fixed-height schedule row and fills it from an activity. The constructor creates the
 * labels and a clock picture once, and setActivity() only replaces texts, so a cell can be reused
 * for another activity. Missing values turn into empty strings through textOf() before they reach
 * a label.
 */
#include "app/training/schedule/KibScheduleCell.h"

#include "app/training/model/KibActivity.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using platform::Rect;

namespace {

constexpr const char* kClockImage = "schedule_icon_time";

std::string textOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

std::shared_ptr<platform::Label> label(const Rect& frame, double size, platform::Color color) {
    auto made = std::make_shared<platform::Label>(frame);
    made->setFont(platform::Font::systemFontOfSize(size));
    made->setTextColor(color);
    return made;
}

}  // namespace

KibScheduleCell::KibScheduleCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : TemplateCell(style, std::move(reuseIdentifier)) {
    setFrame(Rect(0, 0, 320, kHeight));
    const auto dark = platform::Color::colorWithWhite(0.196, 1);
    subjectLabel_ = label(Rect(10, 8, 270, 22), 16, platform::Color::blackColor());
    // Starts with zero width; setActivity() sizes it to its text.
    teacherLabel_ = label(Rect(10, 34, 0, 18), 13, dark);
    // Needs no member, since its picture never changes and the content view keeps it. At 60 to 74
    // it is centred on the time label, which spans 58 to 76.
    auto clock = std::make_shared<platform::ImageView>(Rect(10, 60, 14, 14));
    clock->setImage(platform::Image::imageNamed(kClockImage));
    timeLabel_ = label(Rect(28, 58, 110, 18), 13, dark);
    placeLabel_ = label(Rect(140, 58, 150, 18), 13, dark);
    // The explicit vector type converts labels and image view to one common pointer type.
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             subjectLabel_, teacherLabel_, clock, timeLabel_, placeLabel_}) {
        contentView()->addSubview(view);
    }
    setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
}

std::string KibScheduleCell::teacherText(const KibActivity& activity) {
    // Other kinds return an empty text, which also clears the lecturer left by a reused row.
    if (textOf(activity.activity_type()) != KibActivity::kLecture) return "";
    const auto teacher = textOf(activity.teacher());
    return "主讲人:" + (teacher.empty() ? std::string("-") : teacher);
}

void KibScheduleCell::setActivity(const std::shared_ptr<KibActivity>& activity) {
    // A null activity leaves the row unchanged.
    if (!activity) return;
    subjectLabel_->setText(textOf(activity->subject()));
    // The hyphen is added regardless: "09:00" and "10:30" give "09:00-10:30", and two missing
    // times give just "-".
    timeLabel_->setText(textOf(activity->start_time()) + "-" + textOf(activity->end_time()));
    placeLabel_->setText(textOf(activity->location()));
    teacherLabel_->setText(teacherText(*activity));
    // Must follow setText(), as the width comes from the new text.
    teacherLabel_->sizeToFit();
}
