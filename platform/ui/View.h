#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/InlineBuffer.h"
#include "platform/ui/AffineTransform.h"
#include "platform/ui/AnimationOptions.h"
#include "platform/ui/Color.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Responder.h"

namespace platform {

class ConstraintMaker;
class GestureRecognizer;
class GraphicsContext;
class Layer;
class ViewController;
class Window;

using AutoresizingMask = unsigned;
namespace autoresizing {
constexpr AutoresizingMask None = 0;
constexpr AutoresizingMask FlexibleLeftMargin = 1 << 0;
constexpr AutoresizingMask FlexibleWidth = 1 << 1;
constexpr AutoresizingMask FlexibleRightMargin = 1 << 2;
constexpr AutoresizingMask FlexibleTopMargin = 1 << 3;
constexpr AutoresizingMask FlexibleHeight = 1 << 4;
constexpr AutoresizingMask FlexibleBottomMargin = 1 << 5;
}  // namespace autoresizing

enum class ContentMode {
    ScaleToFill = 0,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// A view, headless: nothing is drawn, every property is kept and readable. Views live in
// std::shared_ptr; a view holds its subviews, its superview is a plain back pointer that the
// superview clears, so a view may build and wire its children in its constructor.
//
// Layout follows the platform: setNeedsLayout marks a view, and the window lays out what is
// marked on the next turn of the main run loop (or at once through layoutIfNeeded). A layout
// pass first applies the constraints of the subviews, then calls layoutSubviews.
class View : public Responder {
  public:
    using Animations = std::function<void()>;
    using Completion = std::function<void(bool finished)>;

    View();
    explicit View(const Rect& frame);
    ~View() override;

    // Geometry. The frame is derived from the centre, the bounds' size and the transform.
    Rect frame() const;
    virtual void setFrame(const Rect& frame);
    Rect bounds() const { return bounds_; }
    virtual void setBounds(const Rect& bounds);
    Point center() const { return center_; }
    void setCenter(Point center) { center_ = center; }
    const AffineTransform& transform() const { return transform_; }
    void setTransform(const AffineTransform& transform) { transform_ = transform; }

    // Appearance.
    double alpha() const { return alpha_; }
    // Set in an animations block, a lower alpha holds the alpha it fades from on the screen
    // until the animation ends (the view fades out in sight); a higher one shows at once.
    void setAlpha(double alpha);
    // The alpha the screen shows now: the one a running fade started from, else alpha().
    double presentationAlpha() const;
    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden) { hidden_ = hidden; }
    std::optional<Color> backgroundColor() const { return backgroundColor_; }
    virtual void setBackgroundColor(std::optional<Color> color) { backgroundColor_ = color; }
    // Its own, else the nearest ancestor's, else the platform's blue.
    Color tintColor() const;
    void setTintColor(std::optional<Color> color);
    bool clipsToBounds() const;
    void setClipsToBounds(bool clips);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode) { contentMode_ = mode; }
    Layer& layer() const { return *layer_; }
    const std::shared_ptr<Layer>& layerPointer() const { return layer_; }

    // Identity for lookups.
    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }
    // The outlet name a layout gave the view, for the driver.
    const std::string& accessibilityIdentifier() const { return identifier_; }
    void setAccessibilityIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
    // This view or the first one in its subtree (depth first) with the tag.
    std::shared_ptr<View> viewWithTag(long tag);

    // Touch handling.
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isMultipleTouchEnabled() const { return multipleTouch_; }
    void setMultipleTouchEnabled(bool enabled) { multipleTouch_ = enabled; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }
    // What a finger's tap on this view (or on a view inside it that took none) does: false for
    // a view that takes no taps, which passes it on to its superview.
    virtual bool receiveTap() { return false; }
    // The deepest visible, interactive view under the point (in this view's coordinates).
    virtual std::shared_ptr<View> hitTest(Point point);
    virtual bool pointInside(Point point) const;
    // Gesture recognisers, in the order added; the view holds them. Adding one that another
    // view holds moves it here.
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const {
        return gestureRecognizers_;
    }
    void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);

    // Hierarchy.
    std::shared_ptr<View> superview() const;
    View* superviewPointer() const { return superview_; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    Window* window() const;
    // The window this view is, if it is one: what window() asks of the root of a tree.
    virtual Window* asWindow() const { return nullptr; }
    void addSubview(std::shared_ptr<View> view);
    // An index past the end appends.
    void insertSubview(std::shared_ptr<View> view, std::size_t index);
    void insertSubview_belowSubview(std::shared_ptr<View> view, const View* sibling);
    void insertSubview_aboveSubview(std::shared_ptr<View> view, const View* sibling);
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void exchangeSubviewAtIndex(std::size_t index, std::size_t otherIndex);
    void removeFromSuperview();
    bool isDescendantOfView(const View* view) const;
    // The page whose root view this is.
    ViewController* viewController() const { return controller_; }

    // Hooks.
    virtual void willMoveToSuperview(View* newSuperview) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(Window* newWindow) {}
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(View* subview) {}
    virtual void willRemoveSubview(View* subview) {}
    // After a layout resource (Nib) made this view and filled its outlets.
    virtual void awakeFromNib() {}

    // Layout.
    virtual void layoutSubviews() {}
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    void layoutIfNeeded();
    // The platform's default: the current size.
    virtual Size sizeThatFits(Size size) const;
    // Keeps the origin.
    void sizeToFit();
    virtual Size intrinsicContentSize() const;
    // The height this view wants at a width its constraints give it: the intrinsic height, or
    // for a wrapping text the height at that width.
    virtual double intrinsicHeightForWidth(double width) const;
    void invalidateIntrinsicContentSize();
    AutoresizingMask autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(AutoresizingMask mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool resizes) { autoresizesSubviews_ = resizes; }

    // Drawing: drawRect runs on the display pass for a view marked by setNeedsDisplay (every
    // view is marked when made) that has a size.
    virtual void drawRect(const Rect& rect) {}
    void setNeedsDisplay();
    bool needsDisplay() const { return needsDisplay_; }
    void displayIfNeeded();
    // The context of the last display pass, current while drawRect ran: what it drew, recorded.
    const std::shared_ptr<GraphicsContext>& displayContext() const { return displayContext_; }

    // Objects other parts of the kit attach to a view under a key (an image load in flight);
    // setting null removes one.
    std::shared_ptr<void> associatedObject(const std::string& key) const;
    void setAssociatedObject(const std::string& key, std::shared_ptr<void> object);

    // Coordinates. A null view means the window (or the root of a tree that has none).
    Point convertPoint_toView(Point point, const View* view) const;
    Point convertPoint_fromView(Point point, const View* view) const;
    Rect convertRect_toView(const Rect& rect, const View* view) const;
    Rect convertRect_fromView(const Rect& rect, const View* view) const;

    // Editing: resigns the first responder when it is this view or one inside it.
    bool endEditing(bool force);

    // Constraints (see ConstraintMaker). Each returns the constraints it installed.
    std::vector<std::shared_ptr<LayoutConstraint>> mas_makeConstraints(
        const std::function<void(ConstraintMaker&)>& block);
    std::vector<std::shared_ptr<LayoutConstraint>> mas_updateConstraints(
        const std::function<void(ConstraintMaker&)>& block);
    std::vector<std::shared_ptr<LayoutConstraint>> mas_remakeConstraints(
        const std::function<void(ConstraintMaker&)>& block);
    ViewAttribute mas_left() const { return {this, LayoutAttribute::Left}; }
    ViewAttribute mas_right() const { return {this, LayoutAttribute::Right}; }
    ViewAttribute mas_top() const { return {this, LayoutAttribute::Top}; }
    ViewAttribute mas_bottom() const { return {this, LayoutAttribute::Bottom}; }
    ViewAttribute mas_leading() const { return {this, LayoutAttribute::Leading}; }
    ViewAttribute mas_trailing() const { return {this, LayoutAttribute::Trailing}; }
    ViewAttribute mas_width() const { return {this, LayoutAttribute::Width}; }
    ViewAttribute mas_height() const { return {this, LayoutAttribute::Height}; }
    ViewAttribute mas_centerX() const { return {this, LayoutAttribute::CenterX}; }
    ViewAttribute mas_centerY() const { return {this, LayoutAttribute::CenterY}; }
    // The constraints whose first item is this view, in the order they were added.
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const {
        return constraints_;
    }
    void addConstraint(std::shared_ptr<LayoutConstraint> constraint);
    void removeConstraint(const LayoutConstraint* constraint);
    void removeAllConstraints();

    // Animations (see Animator): final values at once, completion on the run loop.
    static void animateWithDuration(double duration, const Animations& animations);
    static void animateWithDuration(double duration, const Animations& animations,
                                    Completion completion);
    static void animateWithDuration(double duration, double delay, AnimationOptions options,
                                    const Animations& animations, Completion completion);
    // The spring form.
    static void animateWithDuration(double duration, double delay, double damping, double velocity,
                                    AnimationOptions options, const Animations& animations,
                                    Completion completion);
    static void transitionWithView(const std::shared_ptr<View>& view, double duration,
                                   AnimationOptions options, const Animations& animations,
                                   Completion completion);
    static void performWithoutAnimation(const Animations& actions);

    // Responder.
    Responder* nextResponder() const override;
    Window* responderWindow() const override { return window(); }

  protected:
    // Called when the bounds' size changed (after autoresizing the subviews).
    virtual void boundsSizeDidChange(Size oldSize) {}

  private:
    friend class ViewController;
    friend class LayoutConstraint;
    // The page passes itself twice: as the page and as the next responder.
    void setViewController(ViewController* controller, Responder* asResponder) {
        controller_ = controller;
        controllerResponder_ = asResponder;
    }
    // The subviews as a pass over them starts: a layout or a callback may add or remove
    // subviews under the pass, which still visits the ones it started with and keeps them alive.
    using SubviewSnapshot = InlineBuffer<std::shared_ptr<View>, 8>;

    void insertSubviewAt(std::shared_ptr<View> view, std::size_t index);
    // Marks the ancestors up to one already marked: that one's own ancestors are marked, or it
    // is still to be visited by the pass under way.
    void markAncestors(bool View::*subtreeFlag);
    // Runs a pass on the subviews the marks lead to, and keeps the mark for what it left.
    void passDown(bool View::*mark, bool View::*subtreeMark, void (View::*pass)());
    void detachSubview(View* view);
    // `current` is the window the whole moving tree is in now.
    void notifyWillMoveToWindow(Window* current, Window* window);
    void notifyDidMoveToWindow();
    void sizeChanged(Size oldSize);
    void autoresizeSubviews(Size oldSize);
    void applySubviewConstraints();
    std::size_t indexOfSubview(const View* view) const;
    Point toSuperview(Point point) const;
    Point fromSuperview(Point point) const;
    Point toRoot(Point point) const;
    Point fromRoot(Point point) const;
    void constraintsChanged();

    Point center_;
    Rect bounds_;
    AffineTransform transform_;
    double alpha_ = 1;
    double fadingFromAlpha_ = 1;
    std::uint64_t fadeAnimation_ = 0;
    bool hidden_ = false;
    std::optional<Color> backgroundColor_;
    std::optional<Color> tintColor_;
    bool opaque_ = true;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    std::shared_ptr<Layer> layer_;
    long tag_ = 0;
    std::string identifier_;
    bool userInteractionEnabled_ = true;
    bool multipleTouch_ = false;
    bool exclusiveTouch_ = false;
    std::vector<std::shared_ptr<View>> subviews_;
    View* superview_ = nullptr;
    ViewController* controller_ = nullptr;
    Responder* controllerResponder_ = nullptr;
    bool needsLayout_ = true;
    bool needsDisplay_ = true;
    // A view below is marked for layout or display: the passes go down only where these lead,
    // so that a pass after one label changed does not visit every view of the window.
    bool subtreeNeedsLayout_ = false;
    bool subtreeNeedsDisplay_ = false;
    AutoresizingMask autoresizingMask_ = autoresizing::None;
    bool autoresizesSubviews_ = true;
    std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
    std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers_;
    std::shared_ptr<GraphicsContext> displayContext_;
    std::vector<std::pair<std::string, std::shared_ptr<void>>> associated_;
};

}  // namespace platform
