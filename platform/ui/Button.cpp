/*
 * Keeps a button's content per control state and shows what fits the current state in a label and
 * an image view. Setters for titles, colours and images store into a map and call refreshContent,
 * as do changes of the state itself; that pushes the resolved values into the two subviews and
 * asks for a new layout and size. Measuring and layout then read the label back, so they rely on
 * refreshContent having run since the last change. The constructor runs it once to start from a
 * consistent state.
 */
#include "platform/ui/Button.h"

#include <algorithm>

namespace platform {

Button::Button(ButtonType type)
    : type_(type),
      titleLabel_(std::make_shared<Label>()),
      imageView_(std::make_shared<ImageView>()) {
    titleLabel_->setFont(Font::systemFontOfSize(kTitleFontSize));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(imageView_);
    addSubview(titleLabel_);
    refreshContent();
}

// Delegating first means the label and image view exist before the frame is set.
Button::Button(const Rect& frame) : Button(ButtonType::Custom) {
    setFrame(frame);
}

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) {
    return std::make_shared<Button>(type);
}

template <class Value>
std::optional<Value> Button::lookup(const PerState<Value>& values, ControlState state) {
    // Only the exact state and then the normal one are tried. A button both highlighted and
    // selected does not pick up a value stored for highlighted alone.
    if (auto it = values.find(state); it != values.end()) return it->second;
    if (auto it = values.find(control_state::Normal); it != values.end()) return it->second;
    return std::nullopt;
}

template <class Value>
static void store(std::map<ControlState, Value>& values, std::optional<Value> value,
                  ControlState state) {
    // No value removes the entry, so the state falls back to the normal one again. An empty string
    // is still a value and hides the normal title.
    if (value) {
        values[state] = std::move(*value);
    } else {
        values.erase(state);
    }
}

void Button::setTitle(std::optional<std::string> title, ControlState state) {
    store(titles_, std::move(title), state);
    refreshContent();
}

std::optional<std::string> Button::titleForState(ControlState state) const {
    return lookup(titles_, state);
}

void Button::setTitleColor(std::optional<Color> color, ControlState state) {
    store(titleColors_, color, state);
    refreshContent();
}

std::optional<Color> Button::titleColorForState(ControlState state) const {
    return lookup(titleColors_, state);
}

void Button::setAttributedTitle(std::optional<AttributedString> title, ControlState state) {
    store(attributedTitles_, std::move(title), state);
    refreshContent();
}

std::optional<AttributedString> Button::attributedTitleForState(ControlState state) const {
    return lookup(attributedTitles_, state);
}

void Button::setImage(std::shared_ptr<const Image> image, ControlState state) {
    // A null image is turned into no value, so the map never holds null and a lookup can go on to
    // the normal image.
    store(images_, image ? std::optional(image) : std::nullopt, state);
    refreshContent();
}

std::shared_ptr<const Image> Button::imageForState(ControlState state) const {
    return lookup(images_, state).value_or(nullptr);
}

void Button::setBackgroundImage(std::shared_ptr<const Image> image, ControlState state) {
    store(backgrounds_, image ? std::optional(image) : std::nullopt, state);
}

std::shared_ptr<const Image> Button::backgroundImageForState(ControlState state) const {
    return lookup(backgrounds_, state).value_or(nullptr);
}

std::string Button::currentTitle() const {
    // An attributed title wins even when it is only the normal state's fallback: with one set for
    // normal and a plain title for highlighted, the highlighted button still shows the attributed
    // one.
    if (auto attributed = attributedTitleForState(state())) return attributed->string();
    return titleForState(state()).value_or("");
}

Color Button::currentTitleColor() const {
    // A colour stored for the normal state also applies when disabled, so the grey below is
    // reached only if neither state has a colour and the type is not Custom.
    if (auto color = titleColorForState(state())) return *color;
    if (type_ == ButtonType::Custom) return Color::whiteColor();
    return isEnabled() ? tintColor() : Color::colorWithWhite(0.5, 0.5);
}

void Button::setContentEdgeInsets(EdgeInsets insets) {
    contentInsets_ = insets;
    setNeedsLayout();
    invalidateIntrinsicContentSize();
}

void Button::setTitleEdgeInsets(EdgeInsets insets) {
    // These insets only move the title and are not part of the intrinsic size, so unlike the
    // content insets they do not invalidate it. The image insets work the same way.
    titleInsets_ = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(EdgeInsets insets) {
    imageInsets_ = insets;
    setNeedsLayout();
}

void Button::setEnabled(bool enabled) {
    // The base class goes first, because refreshContent resolves everything through state(), which
    // must already reflect the change. The same order holds in setSelected and setHighlighted.
    Control::setEnabled(enabled);
    refreshContent();
}

void Button::setSelected(bool selected) {
    Control::setSelected(selected);
    refreshContent();
}

void Button::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    refreshContent();
}

void Button::refreshContent() {
    if (auto attributed = attributedTitleForState(state())) {
        titleLabel_->setAttributedText(*attributed);
    } else {
        titleLabel_->setText(titleForState(state()).value_or(""));
    }
    titleLabel_->setTextColor(currentTitleColor());
    imageView_->setImage(currentImage());
    setNeedsLayout();
    invalidateIntrinsicContentSize();
}

Size Button::contentSize() const {
    const Size image = currentImage() ? currentImage()->size() : Size();
    // An empty title counts as no size at all, whatever the label reports, so a button with just
    // an image is exactly as large as the image.
    const Size title = currentTitle().empty() ? Size() : titleLabel_->intrinsicContentSize();
    return {image.width + title.width, std::max(image.height, title.height)};
}

void Button::layoutSubviews() {
    const Rect content = bounds().inset(contentInsets_);
    const Size image = currentImage() ? currentImage()->size() : Size();
    const Size title = currentTitle().empty() ? Size() : titleLabel_->intrinsicContentSize();
    // The title gets what is left of the width beside the image.
    const double titleWidth = std::min(title.width, std::max(0.0, content.width() - image.width));
    // Image and title are centred as one group. In a content width of 100 starting at 0, an image
    // of 20 and a title of 40 start at 20 and 40; a title of 120 is cut to 80 and the group starts
    // at 0.
    const double left = content.midX() - (image.width + titleWidth) / 2;
    // Half the difference of opposite insets, so a left inset of 10 alone moves the piece 5 to the
    // right and equal insets cancel out. The piece keeps its size.
    const auto shift = [](const EdgeInsets& e) {
        return Point((e.left - e.right) / 2, (e.top - e.bottom) / 2);
    };
    const Point imageShift = shift(imageInsets_);
    const Point titleShift = shift(titleInsets_);
    imageView_->setFrame({left + imageShift.x, content.midY() - image.height / 2 + imageShift.y,
                          image.width, image.height});
    titleLabel_->setFrame({left + image.width + titleShift.x,
                           content.midY() - title.height / 2 + titleShift.y, titleWidth,
                           title.height});
}

// The offered size is ignored; the content alone decides.
Size Button::sizeThatFits(Size) const {
    return intrinsicContentSize();
}

Size Button::intrinsicContentSize() const {
    const Size content = contentSize();
    return {content.width + contentInsets_.left + contentInsets_.right,
            content.height + contentInsets_.top + contentInsets_.bottom};
}

}  // namespace platform
