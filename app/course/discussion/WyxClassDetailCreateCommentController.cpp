/*
 * Lets the user type a comment, checks its length and sends it. A tap on the publish button goes
 * through checkLength, builds the comment from the text and the values the opener set, and passes
 * it to createComment, which allows one submit at a time. On success the opener is told first and
 * the editor then dismisses itself; on failure it stays open. Meanwhile the keyboard observer
 * keeps the text view above the keyboard through bottomOffset_.
 */
#include "app/course/discussion/WyxClassDetailCreateCommentController.h"

#include "app/course/discussion/WyxCommentFields.h"
#include "app/course/model/WyxRevClassComment.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/training/model/WyxRevClass.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusOverlay.h"

WyxClassDetailCreateCommentController::WyxClassDetailCreateCommentController() = default;

// Cancels a submit still running and takes the keyboard observer off, so neither outlives the
// editor.
WyxClassDetailCreateCommentController::~WyxClassDetailCreateCommentController() {
    cancelSubmit();
    removeKeyboardObserver();
}

// Counts UTF-16 units, not bytes or visible characters. 140 common Chinese characters fit, while
// an emoji that takes two units counts twice: 70 of them make 140 and fit, 71 make 142 and are too
// long. Only zero units is Empty, so a text of spaces passes.
WyxClassDetailCreateCommentController::LengthCheck
WyxClassDetailCreateCommentController::checkLength(const std::string& text) {
    const auto units = platform::Utf16::length(text);
    if (units == 0) return LengthCheck::Empty;
    return units > kMaxUnits ? LengthCheck::TooLong : LengthCheck::Fits;
}

void WyxClassDetailCreateCommentController::initNav() {
    navigationItem().setTitle(kTitle);
    createButton_ = platform::Button::buttonWithType(platform::ButtonType::System);
    createButton_->setTitle(kPublish, platform::control_state::Normal);
    createButton_->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    createButton_->titleLabel()->setFont(platform::Font::systemFontOfSize(17));
    // The size is taken after title and font are set, since both decide it.
    createButton_->sizeToFit();
    createButton_->addTarget(this, &WyxClassDetailCreateCommentController::didCreateButtonClicked,
                             platform::control_events::TouchUpInside);
    navigationItem().setRightBarButtonItem(platform::BarButtonItem::withCustomView(createButton_));
}

void WyxClassDetailCreateCommentController::initView() {
    textView_ = std::make_shared<platform::TextView>(view()->bounds());
    textView_->setDelegate(platform::WeakRef<platform::TextViewDelegate>(
        static_cast<platform::TextViewDelegate*>(this)));
    textView_->setPlaceholder(kHint);
    textView_->setTextContainerInset({20, 20, 20, 20});
    textView_->setAccessibilityIdentifier("textView");
    view()->addSubview(textView_);
    // Replaces the initial full-size frame with one that follows bottomOffset_, and records the
    // top that keyboard moves reuse.
    placeTextView(0);
}

void WyxClassDetailCreateCommentController::viewDidLoad() {
    WyxClassDetailBaseController::viewDidLoad();
    platform::WeakRef<WyxClassDetailCreateCommentController> weakSelf(this);
    // The keyboard is asked for half a second after loading. The observer below is added at once,
    // so it is in place before this focus brings the keyboard up.
    platform::RunLoop::main().postAfter(kKeyboardDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->textView_->becomeFirstResponder();
    });
    addKeyboardObserver();
}

// bottomOffset_ is zero or negative, so adding it shortens the view: in a page 800 high with top 0
// and offset -300 the text view is 500 high. The maximum with 0 prevents a negative height when
// little room is left.
void WyxClassDetailCreateCommentController::placeTextView(double top) {
    textTop_ = top;
    const auto bounds = view()->bounds();
    textView_->setFrame(
        {0, top, bounds.width(), std::max(0.0, bounds.height() - top + bottomOffset_)});
    textView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                   platform::autoresizing::FlexibleHeight);
}

// Works from where the keyboard's top edge ends up. On a screen 844 high, a move to 508 gives a
// height of 336 and an offset of -336; a move to 844 means it is hidden and gives 0. The offset is
// stored before the animation, whose block reads it through placeTextView.
void WyxClassDetailCreateCommentController::keyboardWillMoveFrom(double, double to,
                                                                 double duration) {
    const double screenHeight = platform::Screen::mainScreen().bounds().size.height;
    const double height = screenHeight - to;
    bottomOffset_ = to >= screenHeight || height <= 0 ? 0 : -height;
    platform::WeakRef<WyxClassDetailCreateCommentController> weakSelf(this);
    // A reported duration below 0.15 seconds, including 0, is raised to that value so the view
    // still glides.
    platform::View::animateWithDuration(std::max(duration, kShortestMove), [weakSelf] {
        if (auto self = weakSelf.lock()) self->placeTextView(self->textTop_);
    });
}

// Refuses only a lone line break typed into an empty editor. Longer input is let through here; the
// limit is applied when the publish button is tapped.
bool WyxClassDetailCreateCommentController::textView(platform::TextView& view, platform::Utf16Range,
                                                     const std::string& replacement) {
    return replacement != "\n" || !view.text().empty();
}

void WyxClassDetailCreateCommentController::didCreateButtonClicked() {
    const auto text = textView_->text();
    switch (checkLength(text)) {
        case LengthCheck::Empty:
            return platform::StatusOverlay::showInfoWithStatus(kEmpty);
        case LengthCheck::TooLong:
            return platform::StatusOverlay::showInfoWithStatus(kTooLong);
        case LengthCheck::Fits:
            break;
    }
    // The keyboard goes down only once the text has passed, so after a rejected tap the user can
    // type on.
    textView_->resignFirstResponder();
    // Without a class the id is passed as a JSON null. parentId_ is what makes the comment a
    // reply.
    auto comment =
        WyxCommentFields::newComment(onlineClass() ? onlineClass()->class_id() : nlohmann::json(),
                                     parentId_, tag_, commentType_, text);
    createComment(comment);
}

void WyxClassDetailCreateCommentController::createComment(
    const std::shared_ptr<WyxRevClassComment>& comment) {
    if (submitting_) return;
    // Set before the request starts, so a second tap during the wait returns at the check above
    // instead of posting the comment twice.
    submitting_ = true;
    platform::StatusOverlay::showWithStatus(kBusy);
    platform::WeakRef<WyxClassDetailCreateCommentController> weakSelf(this);
    // The request is kept in a member so that cancelSubmit can reach it.
    createCommentReq_ = KibHTTPEngine::sharedEngine()->online_revise_createCommentWithComment(
        comment,
        [weakSelf, comment](const KibHTTPEngine::Payload&) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->submitting_ = false;
            platform::StatusOverlay::dismiss();
            // The comment is stamped before the opener receives it. The callback captured the same
            // object that was sent, so the opener gets exactly that one, along with the index it
            // handed in.
            WyxCommentFields::stampSent(*comment);
            if (self->createSuccess_)
                self->createSuccess_(self->parentId_.has_value(), self->index_, comment);
            self->dismissViewControllerAnimated(true, nullptr);
        },
        [weakSelf](const OrvRequestError& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            // The typed text stays in the editor for another try.
            self->submitting_ = false;
            platform::StatusOverlay::showInfoWithStatus(error.message().value_or(""));
        });
}

// Runs as well when the editor closes after a success. It also takes down the busy overlay, which
// a cancelled submit has no callback left to remove.
void WyxClassDetailCreateCommentController::viewWillDisappear(bool animated) {
    WyxClassDetailBaseController::viewWillDisappear(animated);
    platform::StatusOverlay::dismiss();
    cancelSubmit();
}

// A cancelled request calls neither callback, so the flag is cleared here; otherwise an editor
// that came back on screen would ignore each further tap.
void WyxClassDetailCreateCommentController::cancelSubmit() {
    if (createCommentReq_) createCommentReq_->cancel();
    submitting_ = false;
}
