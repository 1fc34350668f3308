/*
 * Reads and writes a view's geometry one value at a time, and adds cross-dissolves, layout loading
 * and hairline borders. Edge and size setters copy the frame, change one value and set the whole
 * frame again; the centre setters go through the view's centre instead. The shorter addBorderLine
 * overloads fill in a colour or insets and hand over to the full one, which does the work.
 */
#include "app/session/extensions/UIView_Extension.h"

#include "platform/foundation/Logger.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Nib.h"

using platform::Rect;
using platform::View;

namespace {

Rect withX(Rect r, double x) {
    r.origin.x = x;
    return r;
}
Rect withY(Rect r, double y) {
    r.origin.y = y;
    return r;
}

constexpr double kHairline = 0.5;

}  // namespace

double UIView_Extension::left(const View& view) {
    return view.frame().origin.x;
}
void UIView_Extension::setLeft(View& view, double left) {
    view.setFrame(withX(view.frame(), left));
}
double UIView_Extension::top(const View& view) {
    return view.frame().origin.y;
}
void UIView_Extension::setTop(View& view, double top) {
    view.setFrame(withY(view.frame(), top));
}
double UIView_Extension::width(const View& view) {
    return view.frame().size.width;
}
void UIView_Extension::setWidth(View& view, double width) {
    // The origin stays, so the right edge moves: at x 10, a width changed from 50 to 80 takes it
    // from 60 to 90.
    Rect r = view.frame();
    r.size.width = width;
    view.setFrame(r);
}
double UIView_Extension::height(const View& view) {
    return view.frame().size.height;
}
void UIView_Extension::setHeight(View& view, double height) {
    Rect r = view.frame();
    r.size.height = height;
    view.setFrame(r);
}
double UIView_Extension::right(const View& view) {
    return view.frame().maxX();
}
void UIView_Extension::setRight(View& view, double right) {
    // With a width of 50, a right edge of 200 gives x = 150. When both change, set the width
    // first, since a later setWidth moves the right edge again.
    view.setFrame(withX(view.frame(), right - view.frame().size.width));
}
double UIView_Extension::bottom(const View& view) {
    return view.frame().maxY();
}
void UIView_Extension::setBottom(View& view, double bottom) {
    // With a height of 40, a bottom of 100 gives y = 60; here too the size has to be set first.
    view.setFrame(withY(view.frame(), bottom - view.frame().size.height));
}
double UIView_Extension::centerX(const View& view) {
    return view.center().x;
}
void UIView_Extension::setCenterX(View& view, double centerX) {
    view.setCenter({centerX, view.center().y});
}
double UIView_Extension::centerY(const View& view) {
    return view.center().y;
}
void UIView_Extension::setCenterY(View& view, double centerY) {
    view.setCenter({view.center().x, centerY});
}

void UIView_Extension::crossDissolveViews(const std::vector<std::shared_ptr<View>>& views) {
    for (const auto& view : views) {
        // Null entries are skipped. Each view flips its own flag, so a list of one shown and one
        // hidden view swaps the two. The block's own shared pointer keeps the view alive as long
        // as the block exists.
        if (!view) continue;
        View::transitionWithView(
            view, kCrossDissolveDuration, platform::animation_options::TransitionCrossDissolve,
            [view] { view->setHidden(!view->isHidden()); }, nullptr);
    }
}

std::shared_ptr<View> UIView_Extension::viewFromXIB(const std::string& className) {
    const auto objects = platform::Nib::loadNibNamed(className, nullptr);
    // An empty layout and a first object that is not a view both end as null and share the log
    // line below.
    auto view = objects.empty() ? nullptr : std::dynamic_pointer_cast<View>(objects.front());
    if (!view) KIB_LOG_INFO("从xib创建视图失败，当前类是：" + className);
    return view;
}

void UIView_Extension::addBorderLine(View& view, int kind, platform::Color lineColor,
                                     platform::EdgeInsets insets) {
    auto topLine = std::make_shared<View>();
    auto bottomLine = std::make_shared<View>();
    topLine->setBackgroundColor(lineColor);
    bottomLine->setBackgroundColor(lineColor);
    topLine->setTag(kTopLineTag);
    bottomLine->setTag(kBottomLineTag);
    // Both lines are added before constraints are made, since a constraint between a line and the
    // view needs them in one view hierarchy. The line that is not wanted is taken out again below.
    view.addSubview(topLine);
    view.addSubview(bottomLine);
    const auto sides = [&view, insets](platform::ConstraintMaker& make) {
        make.left().equalTo(view.mas_left()).offset(insets.left);
        make.right().equalTo(view.mas_right()).offset(-insets.right);
        make.height().equalTo(kHairline);
    };
    // Only 1 and 2 are singled out, so any other kind, not just 0, draws both lines.
    if (kind == 2) {
        topLine->removeFromSuperview();
    } else {
        topLine->mas_makeConstraints([&](platform::ConstraintMaker& make) {
            make.top().equalTo(view.mas_top());
            sides(make);
        });
    }
    if (kind == 1) {
        bottomLine->removeFromSuperview();
    } else {
        bottomLine->mas_makeConstraints([&](platform::ConstraintMaker& make) {
            make.bottom().equalTo(view.mas_bottom());
            sides(make);
        });
    }
}

void UIView_Extension::addBorderLine(View& view, int kind, platform::Color lineColor) {
    addBorderLine(view, kind, lineColor, {});
}

void UIView_Extension::addBorderLine(View& view, int kind) {
    addBorderLine(view, kind, platform::Color::lightGrayColor());
}
