/*
 * Builds the editor panel in code and keeps its counter and send button in step with the typed
 * text. A static registration ties the class name to the build function, and the factory loads the
 * panel by that same name. Building sets the weak links to text view, send button and counter,
 * which the wake-up step then needs to subscribe to text changes. From there each change recounts
 * the whole text, while taps on the two buttons are passed to callbacks set by the owner.
 */
#include "app/course/comments/WyxRevCourseCreateCommentView.h"

#include "app/course/discussion/WyxCommentFields.h"
#include "app/session/extensions/UIView_Extension.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"

// The panel's layout: the text view over the panel less a 44-point bar, where cancel, the
// counter and send sit about the middle (a phone narrower than the panel still shows them).
struct WyxRevCourseCreateCommentViewLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto panel = std::make_shared<WyxRevCourseCreateCommentView>();
        panel->setFrame({0, 0, 500, 300});
        panel->setBackgroundColor(platform::Color::whiteColor());
        auto text = std::make_shared<platform::TextView>();
        text->setFont(platform::Font::systemFontOfSize(15));
        text->setPlaceholder(WyxRevCourseCreateCommentView::kHint);
        text->setAccessibilityIdentifier("textView");
        // The panel has two base classes, so the cast picks the delegate part explicitly. The
        // reference is weak because the panel already owns the text view as a subview.
        text->setDelegate(platform::WeakRef<platform::TextViewDelegate>(
            static_cast<platform::TextViewDelegate*>(panel.get())));
        auto cancel = platform::Button::buttonWithType(platform::ButtonType::System);
        cancel->setTitle(WyxRevCourseCreateCommentView::kCancel, platform::control_state::Normal);
        cancel->addTarget(panel.get(), &WyxRevCourseCreateCommentView::cancelBtnClicked,
                          platform::control_events::TouchUpInside);
        auto send = platform::Button::buttonWithType(platform::ButtonType::System);
        send->setTitle(WyxRevCourseCreateCommentView::kSend, platform::control_state::Normal);
        send->addTarget(panel.get(), &WyxRevCourseCreateCommentView::sendBtnClicked,
                        platform::control_events::TouchUpInside);
        auto count = std::make_shared<platform::Label>();
        count->setFont(platform::Font::systemFontOfSize(13));
        count->setTextColor(platform::Color::lightGrayColor());
        count->setTextAlignment(platform::TextAlignment::Center);
        // Filling the format with "0" gives "0/140", the same text the change handler would write
        // for an empty editor.
        count->setText(WyxCommentFields::filled(WyxRevCourseCreateCommentView::kCountFormat, "0"));
        for (const std::shared_ptr<platform::View>& view :
             std::initializer_list<std::shared_ptr<platform::View>>{text, cancel, send, count}) {
            // All four become subviews before any constraint is made, since a constraint needs its
            // two views in one hierarchy.
            panel->addSubview(view);
        }
        const auto* bar = panel.get();
        // In a panel of 500 by 300 the text view runs from 70 to 430, so it is 360 wide, and its
        // height is 300 - 44 = 256.
        text->mas_makeConstraints([&](platform::ConstraintMaker& make) {
            make.top().equalTo(bar);
            make.left().equalTo(bar->mas_left()).offset(70);
            make.right().equalTo(bar->mas_right()).offset(-70);
            make.bottom().equalTo(bar->mas_bottom()).offset(-44);
        });
        // The buttons are placed from the middle, not from the edges: in a panel 500 wide, cancel
        // is centred at 250 - 110 = 140 and send at 360.
        cancel->mas_makeConstraints([&](platform::ConstraintMaker& make) {
            make.centerX().equalTo(bar->mas_centerX()).offset(-110);
            make.bottom().equalTo(bar->mas_bottom());
            make.height().equalTo(44);
        });
        send->mas_makeConstraints([&](platform::ConstraintMaker& make) {
            make.centerX().equalTo(bar->mas_centerX()).offset(110);
            make.bottom().equalTo(bar->mas_bottom());
            make.height().equalTo(44);
        });
        count->mas_makeConstraints([&](platform::ConstraintMaker& make) {
            make.centerX().equalTo(bar->mas_centerX());
            make.centerY().equalTo(send->mas_centerY());
        });
        // These members are weak. The subview list keeps the three alive once the local pointers
        // go, which is another reason to add them first.
        panel->textView_ = text;
        panel->sendBtn_ = send;
        panel->numLabel_ = count;
        return {panel};
    }
};

namespace {
// Being a namespace-scope constant, it registers the layout during static initialisation, before
// normal code asks for a panel.
const platform::Nib::Registration kLayout(WyxRevCourseCreateCommentView::kClassName,
                                          WyxRevCourseCreateCommentViewLayout::build);
}  // namespace

std::shared_ptr<WyxRevCourseCreateCommentView> WyxRevCourseCreateCommentView::viewFromXIB() {
    return UIView_Extension::viewFromXIB<WyxRevCourseCreateCommentView>(kClassName);
}

WyxRevCourseCreateCommentView::~WyxRevCourseCreateCommentView() {
    // The subscription was made under this address, so it must be withdrawn before the address can
    // belong to another object.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// Relies on the links set while building: without the text view nothing is subscribed, and without
// the send button nothing is disabled.
void WyxRevCourseCreateCommentView::awakeFromNib() {
    layer().setCornerRadius(10);
    setClipsToBounds(true);
    auto text = textView();
    if (text) {
        // Only this panel's own text view moves the counter.
        platform::WeakRef<WyxRevCourseCreateCommentView> weakSelf(this);
        platform::NotificationCenter::defaultCenter().addObserver(
            this, platform::UITextViewTextDidChangeNotification,
            platform::NotificationCenter::identity(text.get()),
            [weakSelf](const platform::Notification&) {
                if (auto self = weakSelf.lock()) self->textViewTextDidChange();
            });
        text->setTextContainerInset({20, 20, 20, 20});
    }
    // The editor opens empty and no change has been announced yet, so the disabled state must be
    // set by hand.
    if (auto send = sendBtn()) send->setEnabled(false);
}

void WyxRevCourseCreateCommentView::textViewTextDidChange() {
    auto text = textView();
    if (!text) return;
    // Counting the full text each time also covers pasting and deleting. Three characters outside
    // the basic plane show "6/140", and 141 plain letters show "141/140" with send still enabled,
    // because the limit is enforced by the editor when sending.
    const auto units = platform::Utf16::length(text->text());
    if (auto count = numLabel())
        count->setText(WyxCommentFields::filled(kCountFormat, std::to_string(units)));
    if (auto send = sendBtn()) send->setEnabled(units > 0);
}

bool WyxRevCourseCreateCommentView::textView(platform::TextView& view, platform::Utf16Range,
                                             const std::string& replacement) {
    // Refuses a change only if it is a single line break in an empty editor, so a comment cannot
    // be started with the return key. After "ab" the same key is accepted, and so is any other
    // replacement.
    return replacement != "\n" || !view.text().empty();
}

void WyxRevCourseCreateCommentView::cancelBtnClicked(platform::Button&) {
    // Calling an empty std::function throws, so a tap with no callback set does nothing.
    if (cancel_) cancel_();
}

void WyxRevCourseCreateCommentView::sendBtnClicked(platform::Button&) {
    if (send_) send_();
}
