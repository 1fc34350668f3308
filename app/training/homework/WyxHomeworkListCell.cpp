/*
 * Draws one homework as a white card and turns its raw fields into display text. The constructor
 * builds the views once, and setHomework refills them whenever the cell is reused, so whatever one
 * status sets has to be undone for the next. The static text helpers need no cell, and the
 * homework pages call them for the period and the score.
 */
#include "app/training/homework/WyxHomeworkListCell.h"

#include "app/session/utility/Utility.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

using platform::Rect;

namespace {

std::shared_ptr<platform::Label> label(const Rect& frame, double size) {
    auto made = std::make_shared<platform::Label>(frame);
    made->setFont(platform::Font::systemFontOfSize(size));
    return made;
}

// The day of a millisecond time, the milliseconds dropped; empty for no time.
std::string dayOf(const nlohmann::json& milliseconds) {
    // Whole-number division cuts the milliseconds off: 1500000000999 becomes 1500000000 seconds.
    const auto value = platform::Json::integer(milliseconds);
    if (!value) return "";
    return Utility::sharedInstence()->dateFormatter3()->stringFromDate(
        static_cast<double>(*value / 1000));
}

}  // namespace

// The card is inset by 10 on either side of the 320 width and starts 8 down, so it is 106 - 8 = 98
// high and the 8 shows as a gap between rows.
WyxHomeworkListCell::WyxHomeworkListCell(platform::TableViewCellStyle style,
                                         std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    setFrame(Rect(0, 0, 320, kHeight));
    setBackgroundColor(platform::Color::clearColor());
    auto card = std::make_shared<platform::View>(Rect(10, 8, 300, kHeight - 8));
    card->setBackgroundColor(platform::Color::whiteColor());
    contentView()->addSubview(card);
    statusStrip_ = std::make_shared<platform::View>(Rect(0, 0, 5, kHeight - 8));
    titleLabel_ = label(Rect(15, 10, 270, 22), 16);
    periodLabel_ = label(Rect(15, 38, 270, 18), 13);
    periodLabel_->setTextColor(platform::Color::colorWithWhite(0.467, 1));
    statusLabel_ = label(Rect(15, 64, 150, 18), 13);
    scoreLabel_ = label(Rect(200, 60, 50, 24), 20);
    scoreCaption_ = label(Rect(252, 64, 40, 18), 13);
    scoreCaption_->setText(kScoreCaption);
    // The strip and the labels are different pointer types; the explicit element type converts
    // them to one.
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             statusStrip_, titleLabel_, periodLabel_, statusLabel_, scoreLabel_, scoreCaption_}) {
        card->addSubview(view);
    }
}

std::string WyxHomeworkListCell::statusText(HomeworkStatus status) {
    switch (status) {
        case HomeworkStatus::notSubmitted:
            return "未提交";
        case HomeworkStatus::submitted:
            return "已提交";
        case HomeworkStatus::reviewed:
            return "已点评";
    }
    // Reached for a value outside the three named ones, which then shows no status word and, in
    // statusColor, a clear colour.
    return "";
}

platform::Color WyxHomeworkListCell::statusColor(HomeworkStatus status) {
    switch (status) {
        case HomeworkStatus::notSubmitted:
            return platform::Color::colorWithRed(1.0, 0.463, 0.149, 1);
        case HomeworkStatus::submitted:
            return platform::Color::colorWithRed(0.012, 0.663, 0.957, 1);
        case HomeworkStatus::reviewed:
            return platform::Color::colorWithRed(0.329, 0.710, 0.604, 1);
    }
    return platform::Color::clearColor();
}

// A missing day leaves its side empty, so with neither date the text is just "至".
std::string WyxHomeworkListCell::periodText(const Homework& homework) {
    return dayOf(homework.begDate()) + "至" + dayOf(homework.endDate());
}

// Does not look at the status; setHomework decides whether the score may be shown.
std::string WyxHomeworkListCell::scoreText(const Homework& homework) {
    return platform::Json::text(homework.score()).value_or("");
}

void WyxHomeworkListCell::setHomework(const std::shared_ptr<Homework>& homework) {
    // Returns before touching a view, so a reused cell would keep the previous homework's texts.
    if (!homework) return;
    const auto status = homework->status();
    periodLabel_->setText(periodText(*homework));
    titleLabel_->setText(platform::Json::text(homework->jobTitle()).value_or(""));
    statusStrip_->setBackgroundColor(statusColor(status));
    statusLabel_->setText("状态：" + statusText(status));
    statusLabel_->setTextColor(statusColor(status));
    const bool reviewed = status == HomeworkStatus::reviewed;
    // Blanked as well as filled, because a reused cell may still carry a score: a submitted
    // homework shows none even if its score field has a value.
    scoreLabel_->setText(reviewed ? scoreText(*homework) : "");
    scoreCaption_->setHidden(!reviewed);
}
