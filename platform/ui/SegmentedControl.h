#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Observable.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

namespace platform {

// A row of segments, each a title or an image, at most one selected. The selected index is
// observable (every set is told, as the platform's key-value observation does) and is
// kNoSegment when none is. Code that selects sends nothing; a person picking a segment sends
// "value changed" (a momentary control shows no segment selected afterwards). The colour of
// the frame and of the selected segment is the view's tint colour.
class SegmentedControl : public Control {
  public:
    static constexpr long kNoSegment = -1;
    static constexpr double kHeight = 29;
    static constexpr double kFontSize = 13;
    // Space on each side of a segment's content.
    static constexpr double kSegmentPadding = 8;

    SegmentedControl();
    explicit SegmentedControl(const Rect& frame);
    // The platform's initWithItems: with titles.
    explicit SegmentedControl(const std::vector<std::string>& items);

    long numberOfSegments() const { return static_cast<long>(segments_.size()); }
    // An index past the end appends.
    void insertSegmentWithTitle(std::string title, long segment, bool animated);
    void insertSegmentWithImage(std::shared_ptr<const Image> image, long segment, bool animated);
    void removeSegmentAtIndex(long segment, bool animated);
    void removeAllSegments();

    // Nothing for a segment that does not exist (or shows an image).
    std::optional<std::string> titleForSegmentAtIndex(long segment) const;
    void setTitle(std::optional<std::string> title, long segment);
    std::shared_ptr<const Image> imageForSegmentAtIndex(long segment) const;
    void setImage(std::shared_ptr<const Image> image, long segment);
    bool isEnabledForSegmentAtIndex(long segment) const;
    void setEnabled_forSegmentAtIndex(bool enabled, long segment);
    // 0: as wide as the segments' share.
    double widthForSegmentAtIndex(long segment) const;
    void setWidth(double width, long segment);

    long selectedSegmentIndex() const { return selected_.get(); }
    // kNoSegment or an existing segment; any other index is ignored.
    void setSelectedSegmentIndex(long segment);
    Observable<long>& selectedSegmentIndexObservable() { return selected_; }
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool momentary) { momentary_ = momentary; }

    void setTitleTextAttributes(std::optional<TextAttributes> attributes, ControlState state);
    std::optional<TextAttributes> titleTextAttributesForState(ControlState state) const;

    // A finger on the segment: selects it and sends "value changed". False (nothing sent) for
    // a missing or disabled segment, or while the control is disabled.
    bool selectSegmentByUser(long segment);

    Size intrinsicContentSize() const override;
    Size sizeThatFits(Size) const override { return intrinsicContentSize(); }

  private:
    struct Segment {
        std::optional<std::string> title;
        std::shared_ptr<const Image> image;
        double width = 0;
        bool enabled = true;
    };
    bool exists(long segment) const { return segment >= 0 && segment < numberOfSegments(); }
    void insert(Segment segment, long index);
    double contentWidth(const Segment& segment) const;

    std::vector<Segment> segments_;
    Observable<long> selected_{kNoSegment};
    bool momentary_ = false;
    std::map<ControlState, TextAttributes> titleAttributes_;
};

}  // namespace platform
