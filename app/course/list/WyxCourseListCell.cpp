/*
 * Builds and fills one row of the course list. The constructor makes the subviews once,
 * layoutSubviews places them at fixed offsets, and setCourse puts a course's values into them, so
 * one cell can serve many courses in turn. The cover is the only part that arrives later:
 * showCover starts its load by an address made from the resource id, and has to stop the previous
 * course's load when there is no new one.
 */
#include "app/course/list/WyxCourseListCell.h"

#include <cmath>
#include <cstdio>

#include "app/course/model/KibCourse.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PercentEscapeSet.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URLEscaping.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/WebImageManager.h"

namespace {

std::shared_ptr<platform::Label> makeLabel(double size) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(platform::Font::systemFontOfSize(size));
    return label;
}

}  // namespace

WyxCourseListCell::WyxCourseListCell(platform::TableViewCellStyle style,
                                     std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    bgImageView_ = std::make_shared<platform::ImageView>();
    // When the image cannot be found the view stays empty and the cell still works. The insets of
    // 2 and 5 keep the card's edges from being stretched with its middle.
    if (auto image = platform::Image::imageNamed(kBackground)) {
        bgImageView_->setImage(
            image->resizableImageWithCapInsets(platform::EdgeInsets(2, 0, 5, 0)));
    }
    courseImageView_ = std::make_shared<platform::ImageView>();
    courseImageView_->setContentMode(platform::ContentMode::ScaleAspectFill);
    // Aspect fill scales the cover until it covers the frame, so the surplus would spill over the
    // neighbouring labels without clipping.
    courseImageView_->setClipsToBounds(true);
    nameLabel_ = makeLabel(15);
    typeLabel_ = makeLabel(12);
    studyLabel_ = makeLabel(11);
    studyLabel_->setTextColor(platform::Color::whiteColor());
    studyLabel_->setTextAlignment(platform::TextAlignment::Center);
    progressLabel_ = makeLabel(12);
    // Later subviews lie over earlier ones, so the background has to come first in this list.
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             bgImageView_, courseImageView_, nameLabel_, typeLabel_, studyLabel_, progressLabel_}) {
        contentView()->addSubview(view);
    }
}

void WyxCourseListCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    bgImageView_->setFrame(bounds);
    courseImageView_->setFrame({10, 10, 120, 80});
    const double left = 140;
    // The text starts at 140 and stops 10 before the right edge: bounds 320 wide give 170. Below
    // 150 the difference would be negative, hence the floor of 0.
    const double width = std::max(0.0, bounds.width() - left - 10);
    nameLabel_->setFrame({left, 12, width, 20});
    typeLabel_->setFrame({left, 40, width, 16});
    studyLabel_->setFrame({left, 66, 36, 18});
    progressLabel_->setFrame({bounds.width() - 60, 66, 50, 18});
}

std::string WyxCourseListCell::coverAddress(const std::string& imageUrl) {
    // The id is one segment of the address: no "/", "?", "#" or "%" of its own can reach
    // another path or the query, and a bare "." or ".." cannot climb out of the folder.
    auto keep = platform::PercentEscapeSet::queryValue();
    // Only these two whole ids get the dot escaped; an id such as "a.b" is escaped with the plain
    // query-value set.
    if (imageUrl == "." || imageUrl == "..") keep = keep.escaping(".");
    return platform::Settings::shared().string("resourceProxy.address") + kCoverPath +
           platform::URLEscaping::escape(imageUrl, keep) + kCoverResolution;
}

std::string WyxCourseListCell::percentText(double percent) {
    char text[64];
    // Rounds to a whole number, so 66.6 gives "67%".
    std::snprintf(text, sizeof text, "%.0f", percent);
    return std::string(text) + "%";
}

void WyxCourseListCell::setCourse(std::shared_ptr<KibCourse> course) {
    course_ = std::move(course);
    if (!course_) return;
    showCover();
    const auto kind = platform::Json::text(course_->typeTranslate()).value_or("");
    // The 2 is the length of "%@". The format must contain that mark, or find returns npos and
    // replace throws. A course without a kind label shows the bare prefix.
    std::string type = kTypeFormat;
    type.replace(type.find("%@"), 2, kind);
    typeLabel_->setText(type);
    nameLabel_->setText(platform::Json::text(course_->title()).value_or(""));
    if (course_->stuType() == 0) {
        studyLabel_->setText(kCompulsory);
        studyLabel_->setBackgroundColor(platform::Color::colorWithRed(1.0, 0.463, 0.149));
    } else if (course_->stuType() == 1) {
        studyLabel_->setText(kElective);
        studyLabel_->setBackgroundColor(platform::Color::colorWithRed(0.267, 0.584, 0.306));
    }
    progressLabel_->setText(percentText(course_->percent()));
}

void WyxCourseListCell::showCover() {
    // The whole address is the key of the covers.
    platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
    const auto placeholder = platform::Image::imageNamed(kPlaceholder);
    const auto id = platform::Json::text(course_->imageUrl());
    // Without an id no new load replaces the one a reused cell may still be running, and its late
    // image would cover the placeholder. It is therefore cancelled before the placeholder is set.
    if (!id || id->empty()) {
        platform::ImageView_WebCache::cancelCurrentImageLoad(*courseImageView_);
        courseImageView_->setImage(placeholder);
        return;
    }
    platform::ImageView_WebCache::setImageWithURL(*courseImageView_, coverAddress(*id),
                                                  placeholder);
}
