/*
 * Lays out one piece of advice with its date below, both placed by the measured height of the
 * text. The table asks heightFor for the row's height before or apart from any cell, so it is
 * static and repeats the measurement that setModel makes. The two must use the same font, margins
 * and gaps, or the text and date would no longer fit the row.
 */
#include "app/evaluation/results/EvaluationFeedbackTableViewCell.h"

#include "app/evaluation/model/EvaluationFeedbackModel.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMeasurer.h"

namespace {

// Left margin 15, face 36 and gap 10 put the text at x = 61.
constexpr double kTextLeft = 15 + 36 + 10;
constexpr double kTop = 15;

// One font for both measuring and drawing; a different one in either place would make the measured
// height wrong.
platform::Font adviceFont() {
    return platform::Font::systemFontOfSize(15);
}

}  // namespace

EvaluationFeedbackTableViewCell::EvaluationFeedbackTableViewCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kIdentifier) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    auto face = std::make_shared<platform::ImageView>(platform::Rect{15, kTop, 36, 36});
    face->setImage(platform::Image::imageNamed("advice_icon_face"));
    // Half of the 36 side turns the square into a circle, which shows only with clipping on.
    face->layer().setCornerRadius(18);
    face->setClipsToBounds(true);
    adviceLabel_ = std::make_shared<platform::Label>(platform::Rect{kTextLeft, kTop, 300, 20});
    adviceLabel_->setFont(adviceFont());
    adviceLabel_->setTextColor(platform::Color::colorWithWhite(0.2));
    // Zero lifts the limit on lines.
    adviceLabel_->setNumberOfLines(0);
    dateLabel_ = std::make_shared<platform::Label>(platform::Rect{kTextLeft, kTop + 30, 300, 16});
    dateLabel_->setFont(platform::Font::systemFontOfSize(13));
    dateLabel_->setTextColor(platform::Color::lightGrayColor());
    contentView()->addSubview(face);
    contentView()->addSubview(adviceLabel_);
    contentView()->addSubview(dateLabel_);
}

std::optional<std::string> EvaluationFeedbackTableViewCell::dateText(
    const EvaluationFeedbackModel& model) {
    const auto seconds = model.releaseSeconds();
    if (!seconds) return std::nullopt;
    return platform::DateFormatter(kDateFormat).stringFromDate(static_cast<double>(*seconds));
}

double EvaluationFeedbackTableViewCell::heightFor(const EvaluationFeedbackModel& model,
                                                  double width) {
    const auto text = model.adviceContent().value_or("");
    // With a width of 375 the text gets 375 - 61 - 15 = 299, the same as in setModel.
    const double textHeight =
        platform::TextMeasurer::sizeOfText(text, adviceFont(), {width - kTextLeft - 15, 0}).height;
    // Top margin, text, gap, date and bottom margin: a text 36 high gives 15 + 36 + 10 + 16 + 15 =
    // 92.
    return kTop + textHeight + 10 + 16 + kTop;
}

void EvaluationFeedbackTableViewCell::setModel(std::shared_ptr<EvaluationFeedbackModel> model) {
    model_ = std::move(model);
    if (!model_) return;
    const double width = 375 - kTextLeft - 15;
    const auto text = model_->adviceContent().value_or("");
    const double textHeight =
        platform::TextMeasurer::sizeOfText(text, adviceFont(), {width, 0}).height;
    adviceLabel_->setFrame({kTextLeft, kTop, width, textHeight});
    adviceLabel_->setText(text);
    // The date moves down with the text: a height of 36 puts it at 15 + 36 + 10 = 61.
    dateLabel_->setFrame({kTextLeft, kTop + textHeight + 10, width, 16});
    dateLabel_->setText(dateText(*model_).value_or(""));
}
