/*
 * Draws one line of text on grey: the constructor builds a single label and setTask fills it. The
 * public constructor hands the task row's indent of 30 and font size of 14 to the protected one,
 * through which a derived row sets its own.
 */
#include "app/course/discussion/WyxClassDetailDiscussionCell.h"

#include "app/training/model/WyxRevTask.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

WyxClassDetailDiscussionCell::WyxClassDetailDiscussionCell(platform::TableViewCellStyle style,
                                                           std::string reuseIdentifier)
    : WyxClassDetailDiscussionCell(style, std::move(reuseIdentifier), 30, 14) {}

WyxClassDetailDiscussionCell::WyxClassDetailDiscussionCell(platform::TableViewCellStyle style,
                                                           std::string reuseIdentifier,
                                                           double indent, double fontSize)
    : platform::TableViewCell(style, std::move(reuseIdentifier)) {
    const auto background = platform::Color::colorWithRed(0.925, 0.925, 0.945);
    setBackgroundColor(background);
    contentView()->setBackgroundColor(background);
    // Either indent ends the label at x 300: 30 gives a width of 270, 15 gives 285. The mask below
    // then resizes it with the content view.
    label_ = std::make_shared<platform::Label>(platform::Rect{indent, 0, 300 - indent, 44});
    label_->setFont(platform::Font::systemFontOfSize(fontSize));
    label_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                platform::autoresizing::FlexibleHeight);
    contentView()->addSubview(label_);
}

void WyxClassDetailDiscussionCell::setTask(std::shared_ptr<WyxRevTask> task) {
    task_ = std::move(task);
    // A null task or a name without text clears the label, so a reused cell does not keep the last
    // row's name.
    label_->setText(task_ ? platform::Json::text(task_->name()).value_or("") : "");
}
