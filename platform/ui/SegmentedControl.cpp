/*
 * Keeps the list of segments and the selected index in step. Inserting or removing shifts the
 * index so that it follows its segment, and a change to titles, images, widths or title attributes
 * invalidates the intrinsic size, which is worked out anew from the segments when asked for.
 * Getters and setters given an index that does not exist return an empty result or do nothing.
 * Selection by code only sets the observable index, while selectSegmentByUser also sends the
 * event.
 */
#include "platform/ui/SegmentedControl.h"

#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMeasurer.h"

namespace platform {

SegmentedControl::SegmentedControl() = default;

SegmentedControl::SegmentedControl(const Rect& frame) : Control(frame) {}

SegmentedControl::SegmentedControl(const std::vector<std::string>& items) {
    for (const auto& item : items) insert({item, nullptr}, numberOfSegments());
    // Sized once, after the last item is in, because the size depends on the widest segment.
    setFrame({{0, 0}, intrinsicContentSize()});
}

void SegmentedControl::insert(Segment segment, long index) {
    // A negative index inserts at the front, and one past the end appends.
    const long at = std::clamp(index, 0L, numberOfSegments());
    segments_.insert(segments_.begin() + at, std::move(segment));
    // The selected segment stays selected where it moved to.
    if (selected_.get() != kNoSegment && selected_.get() >= at) selected_.set(selected_.get() + 1);
    invalidateIntrinsicContentSize();
}

void SegmentedControl::insertSegmentWithTitle(std::string title, long segment, bool) {
    insert({std::move(title), nullptr}, segment);
}

void SegmentedControl::insertSegmentWithImage(std::shared_ptr<const Image> image, long segment,
                                              bool) {
    insert({std::nullopt, std::move(image)}, segment);
}

void SegmentedControl::removeSegmentAtIndex(long segment, bool) {
    if (!exists(segment)) return;
    // Erased before the index is set, so whoever observes the selection already sees the shortened
    // list. With segment 2 selected, removing 0 makes the selection 1; removing 2 itself leaves
    // none selected.
    segments_.erase(segments_.begin() + segment);
    const long selected = selected_.get();
    if (selected == segment) {
        selected_.set(kNoSegment);
    } else if (selected > segment) {
        selected_.set(selected - 1);
    }
    invalidateIntrinsicContentSize();
}

void SegmentedControl::removeAllSegments() {
    segments_.clear();
    // Setting notifies even when the value is unchanged, so the check avoids telling observers
    // about a selection that was already empty.
    if (selected_.get() != kNoSegment) selected_.set(kNoSegment);
    invalidateIntrinsicContentSize();
}

std::optional<std::string> SegmentedControl::titleForSegmentAtIndex(long segment) const {
    return exists(segment) ? segments_[static_cast<std::size_t>(segment)].title : std::nullopt;
}

void SegmentedControl::setTitle(std::optional<std::string> title, long segment) {
    if (!exists(segment)) return;
    auto& s = segments_[static_cast<std::size_t>(segment)];
    s.title = std::move(title);
    // A segment shows a title or an image, so a new title drops the image. Clearing the title
    // leaves the image as it is; setImage mirrors this.
    if (s.title) s.image.reset();
    invalidateIntrinsicContentSize();
}

std::shared_ptr<const Image> SegmentedControl::imageForSegmentAtIndex(long segment) const {
    return exists(segment) ? segments_[static_cast<std::size_t>(segment)].image : nullptr;
}

void SegmentedControl::setImage(std::shared_ptr<const Image> image, long segment) {
    if (!exists(segment)) return;
    auto& s = segments_[static_cast<std::size_t>(segment)];
    s.image = std::move(image);
    if (s.image) s.title.reset();
    invalidateIntrinsicContentSize();
}

bool SegmentedControl::isEnabledForSegmentAtIndex(long segment) const {
    return exists(segment) && segments_[static_cast<std::size_t>(segment)].enabled;
}

void SegmentedControl::setEnabled_forSegmentAtIndex(bool enabled, long segment) {
    if (exists(segment)) segments_[static_cast<std::size_t>(segment)].enabled = enabled;
}

double SegmentedControl::widthForSegmentAtIndex(long segment) const {
    return exists(segment) ? segments_[static_cast<std::size_t>(segment)].width : 0;
}

void SegmentedControl::setWidth(double width, long segment) {
    if (!exists(segment)) return;
    // A negative width becomes 0, which puts the segment back among those sized by content.
    segments_[static_cast<std::size_t>(segment)].width = std::max(0.0, width);
    invalidateIntrinsicContentSize();
}

void SegmentedControl::setSelectedSegmentIndex(long segment) {
    // Only existence is checked here, so code can select a disabled segment although a person
    // cannot.
    if (segment != kNoSegment && !exists(segment)) return;
    selected_.set(segment);
}

void SegmentedControl::setTitleTextAttributes(std::optional<TextAttributes> attributes,
                                              ControlState state) {
    if (attributes) {
        titleAttributes_[state] = *attributes;
    } else {
        titleAttributes_.erase(state);
    }
    invalidateIntrinsicContentSize();
}

std::optional<TextAttributes> SegmentedControl::titleTextAttributesForState(
    ControlState state) const {
    auto it = titleAttributes_.find(state);
    if (it == titleAttributes_.end()) return std::nullopt;
    return it->second;
}

bool SegmentedControl::selectSegmentByUser(long segment) {
    if (!isEnabled() || !isUserInteractionEnabled() || !isEnabledForSegmentAtIndex(segment))
        return false;
    // The control's own state is used after the handlers run, so it must outlive a handler that
    // releases it.
    auto self = sharedFrom(this);
    selected_.set(segment);
    sendActionsForControlEvents(control_events::ValueChanged);
    // Cleared only after the event, so handlers can still read which segment was picked. Observers
    // are told twice: the pick, then no selection.
    if (momentary_) selected_.set(kNoSegment);
    return true;
}

double SegmentedControl::contentWidth(const Segment& segment) const {
    if (segment.image) return segment.image->size().width;
    if (!segment.title) return 0;
    // Only the normal state's font counts for the width; attributes set for other states do not
    // affect it. Without a font there, the system font at kFontSize is measured.
    const auto attributes = titleTextAttributesForState(control_state::Normal);
    const Font font =
        attributes && attributes->font ? *attributes->font : Font::systemFontOfSize(kFontSize);
    return TextMeasurer::widthOfLine(*segment.title, font);
}

// Segments without a width of their own are as wide as the widest content among them.
Size SegmentedControl::intrinsicContentSize() const {
    double widest = 0;
    long automatic = 0;
    double fixed = 0;
    for (const auto& s : segments_) {
        if (s.width > 0) {
            fixed += s.width;
        } else {
            widest = std::max(widest, contentWidth(s) + 2 * kSegmentPadding);
            ++automatic;
        }
    }
    // For example, one segment fixed at 60 and two automatic ones with contents 20 and 34 wide:
    // the widest is 34 + 2 * 8 = 50, so the total is 60 + 2 * 50 = 160, then rounded up to a whole
    // pixel.
    const double width = fixed + static_cast<double>(automatic) * widest;
    return {Screen::mainScreen().ceilToPixel(width), kHeight};
}

}  // namespace platform
