/*
 * Builds the composer's page and turns its two buttons into a single answer. viewDidLoad places
 * the buttons and calls refresh, which rebuilds the labels from the subclass's composedLines. Both
 * buttons lead to finishWith, which passes the first answer on to the subclass's finish.
 */
#include "platform/ui/ComposeViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

constexpr double kLineHeight = 24;
constexpr double kTop = 80;
constexpr double kButtonWidth = 60;

std::shared_ptr<Button> barButton(const char* title, double x) {
    auto button = Button::buttonWithType(ButtonType::System);
    button->setTitle(std::string(title), control_state::Normal);
    button->setFrame({x, 24, kButtonWidth, 32});
    return button;
}

}  // namespace

void ComposeViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::whiteColor());
    const double width = view()->bounds().width();
    auto cancel = barButton(kCancelTitle, 8);
    cancel->addTarget(this, &ComposeViewController::cancelButtonClicked,
                      control_events::TouchUpInside);
    auto send = barButton(kSendTitle, width - kButtonWidth - 8);
    send->addTarget(this, &ComposeViewController::sendButtonClicked, control_events::TouchUpInside);
    view()->addSubview(cancel);
    view()->addSubview(send);
    refresh();
}

void ComposeViewController::refresh() {
    // Fields may change before the view is loaded; viewDidLoad ends with a refresh, which picks
    // them up.
    if (!isViewLoaded()) return;
    // The old labels go first, so a shorter list leaves no stale rows behind.
    for (const auto& line : lines_) line->removeFromSuperview();
    lines_.clear();
    double y = kTop;
    for (const auto& text : composedLines()) {
        auto label =
            std::make_shared<Label>(Rect(16, y, view()->bounds().width() - 32, kLineHeight));
        label->setText(text);
        view()->addSubview(label);
        lines_.push_back(std::move(label));
        // Rows start at 80 and are 24 apart, so the third label sits at 128.
        y += kLineHeight;
    }
}

std::string ComposeViewController::joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

void ComposeViewController::finishWith(bool sent) {
    // A second tap while the dismissal runs is not a second answer.
    if (finished_) return;
    // Set before finish runs, so an answer given from inside the listener is ignored too.
    finished_ = true;
    finish(sent);
}

}  // namespace platform
