#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ViewController.h"

namespace platform {

class View;

enum class DrawerSide { None = 0, Left, Right };

using OpenDrawerGestureMode = unsigned;
namespace open_drawer_gesture_mode {
constexpr OpenDrawerGestureMode None = 0;
constexpr OpenDrawerGestureMode PanningNavigationBar = 1 << 1;
constexpr OpenDrawerGestureMode PanningCenterView = 1 << 2;
constexpr OpenDrawerGestureMode BezelPanningCenterView = 1 << 3;
constexpr OpenDrawerGestureMode Custom = 1 << 4;
constexpr OpenDrawerGestureMode All =
    PanningNavigationBar | PanningCenterView | BezelPanningCenterView | Custom;
}  // namespace open_drawer_gesture_mode

using CloseDrawerGestureMode = unsigned;
namespace close_drawer_gesture_mode {
constexpr CloseDrawerGestureMode None = 0;
constexpr CloseDrawerGestureMode PanningNavigationBar = 1 << 1;
constexpr CloseDrawerGestureMode PanningCenterView = 1 << 2;
constexpr CloseDrawerGestureMode BezelPanningCenterView = 1 << 3;
constexpr CloseDrawerGestureMode TapNavigationBar = 1 << 4;
constexpr CloseDrawerGestureMode TapCenterView = 1 << 5;
constexpr CloseDrawerGestureMode PanningDrawerView = 1 << 6;
constexpr CloseDrawerGestureMode Custom = 1 << 7;
constexpr CloseDrawerGestureMode All = PanningNavigationBar | PanningCenterView |
                                       BezelPanningCenterView | TapNavigationBar | TapCenterView |
                                       PanningDrawerView | Custom;
}  // namespace close_drawer_gesture_mode

// Where a person's finger acts on the drawer container (the driver's and the host's entry).
enum class DrawerGesture {
    PanNavigationBar,
    PanCenterView,
    BezelPanCenterView,
    PanDrawerView,
    TapNavigationBar,
    TapCenterView,
};

// A side-drawer container: a centre page over a left and a right drawer page. Opening a side
// slides the centre aside by that drawer's width (an animation recorded on the application's
// animator, completing on the main run loop); the open side changes when the motion has ended.
// While a side is open the centre takes no touches of its own: a tap on it, or a pan, closes the
// drawer as the close modes allow, and an optional dimming view lies over it. The drawer page
// is on screen (will/did appear) only while its side is open.
class DrawerController : public ViewController {
  public:
    using DrawerCompletion = std::function<void(bool finished)>;

    static constexpr double kDefaultDrawerWidth = 280;
    // Points per second of the open and close motion, and the shortest motion.
    static constexpr double kAnimationVelocity = 840;
    static constexpr double kMinimumAnimationDuration = 0.15;
    static constexpr double kDimmingAlpha = 0.3;

    DrawerController() = default;
    DrawerController(std::shared_ptr<ViewController> center,
                     std::shared_ptr<ViewController> leftDrawer,
                     std::shared_ptr<ViewController> rightDrawer);
    ~DrawerController() override;

    const std::shared_ptr<ViewController>& centerViewController() const { return center_; }
    void setCenterViewController(std::shared_ptr<ViewController> page);
    const std::shared_ptr<ViewController>& leftDrawerViewController() const { return left_; }
    void setLeftDrawerViewController(std::shared_ptr<ViewController> page);
    const std::shared_ptr<ViewController>& rightDrawerViewController() const { return right_; }
    void setRightDrawerViewController(std::shared_ptr<ViewController> page);

    double maximumLeftDrawerWidth() const { return leftWidth_; }
    void setMaximumLeftDrawerWidth(double width);
    double maximumRightDrawerWidth() const { return rightWidth_; }
    void setMaximumRightDrawerWidth(double width);

    OpenDrawerGestureMode openDrawerGestureModeMask() const { return openModes_; }
    void setOpenDrawerGestureModeMask(OpenDrawerGestureMode mask) { openModes_ = mask; }
    CloseDrawerGestureMode closeDrawerGestureModeMask() const { return closeModes_; }
    void setCloseDrawerGestureModeMask(CloseDrawerGestureMode mask) { closeModes_ = mask; }

    bool showsShadow() const { return showsShadow_; }
    void setShowsShadow(bool shows);
    bool showsStatusBarBackgroundView() const { return showsStatusBarBackground_; }
    void setShowsStatusBarBackgroundView(bool shows) { showsStatusBarBackground_ = shows; }
    bool shouldStretchDrawer() const { return shouldStretch_; }
    void setShouldStretchDrawer(bool stretch) { shouldStretch_ = stretch; }
    bool dimsCenterWhenOpen() const { return dimsCenter_; }
    void setDimsCenterWhenOpen(bool dims);

    DrawerSide openSide() const { return openSide_; }
    void openDrawerSide(DrawerSide side, bool animated, DrawerCompletion completion);
    void closeDrawerAnimated(bool animated, DrawerCompletion completion);
    void toggleDrawerSide(DrawerSide side, bool animated, DrawerCompletion completion);

    // The container's pan recogniser: pages turn it off while a finger must not open the drawer
    // (hold-to-talk), and say whether it cancels the touches of the views under it.
    PanGestureRecognizer& panGesture() { return *pan_; }

    // A person's gesture. A pan towards `side` opens it (when closed) or closes the open side
    // (towards the other side); a tap closes. False when the modes, the pan switch or the pages
    // leave nothing to do.
    bool performGesture(DrawerGesture gesture, DrawerSide side = DrawerSide::None);

    // The centre's view wrapper and the dimming view over it, for tests and dumps.
    const std::shared_ptr<View>& centerContainerView();
    const std::shared_ptr<View>& centerDimmingView();

    void loadView() override;
    std::vector<ViewController*> appearanceChildren() override;

  private:
    class ContainerView;
    class CenterContainer;
    friend class CenterContainer;

    bool onScreen();
    const std::shared_ptr<ViewController>& pageOf(DrawerSide side) const;
    double widthOf(DrawerSide side) const;
    void replacePage(std::shared_ptr<ViewController>& slot, std::shared_ptr<ViewController> page,
                     DrawerSide side);
    void layoutContents();
    void installCenter();
    void installDrawer(DrawerSide side);
    void applyLook();
    // The centre's place with this side open.
    Rect centerFrame(DrawerSide side);
    double durationFor(DrawerSide from, DrawerSide to) const;
    void move(DrawerSide to, bool animated, DrawerCompletion completion);
    void finishMove(std::uint64_t generation, DrawerSide from, DrawerSide to,
                    const DrawerCompletion& completion);
    bool allowsOpen(DrawerGesture gesture) const;
    bool allowsClose(DrawerGesture gesture) const;

    std::shared_ptr<ViewController> center_;
    std::shared_ptr<ViewController> left_;
    std::shared_ptr<ViewController> right_;
    std::shared_ptr<View> centerContainer_;
    std::shared_ptr<View> dimming_;
    double leftWidth_ = kDefaultDrawerWidth;
    double rightWidth_ = kDefaultDrawerWidth;
    OpenDrawerGestureMode openModes_ = open_drawer_gesture_mode::None;
    CloseDrawerGestureMode closeModes_ = close_drawer_gesture_mode::None;
    bool showsShadow_ = true;
    bool showsStatusBarBackground_ = false;
    bool shouldStretch_ = true;
    bool dimsCenter_ = false;
    DrawerSide openSide_ = DrawerSide::None;
    // The side the centre stands aside for (ahead of openSide_ while a motion runs).
    DrawerSide shownSide_ = DrawerSide::None;
    std::uint64_t generation_ = 0;
    std::shared_ptr<PanGestureRecognizer> pan_ = make<PanGestureRecognizer>();
};

}  // namespace platform
