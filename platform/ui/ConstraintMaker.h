#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/ui/EdgeInsets.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Point.h"
#include "platform/ui/Size.h"

namespace platform {

class View;

// One chained description in a constraint block: the attributes it names (left().right()…),
// what they relate to and the modifiers. After the block the maker installs it; the item then
// keeps its installed constraints, so an owner that kept it (constraint()) can change its offset
// or uninstall it later.
class ConstraintItem : public std::enable_shared_from_this<ConstraintItem> {
  public:
    explicit ConstraintItem(View* view) : view_(view) {}

    ConstraintItem& left() { return add(LayoutAttribute::Left); }
    ConstraintItem& right() { return add(LayoutAttribute::Right); }
    ConstraintItem& top() { return add(LayoutAttribute::Top); }
    ConstraintItem& bottom() { return add(LayoutAttribute::Bottom); }
    ConstraintItem& leading() { return add(LayoutAttribute::Leading); }
    ConstraintItem& trailing() { return add(LayoutAttribute::Trailing); }
    ConstraintItem& width() { return add(LayoutAttribute::Width); }
    ConstraintItem& height() { return add(LayoutAttribute::Height); }
    ConstraintItem& centerX() { return add(LayoutAttribute::CenterX); }
    ConstraintItem& centerY() { return add(LayoutAttribute::CenterY); }
    ConstraintItem& edges();
    ConstraintItem& size();
    ConstraintItem& center();

    // Each named attribute against the same attribute of the view.
    ConstraintItem& equalTo(const View* view) { return relate(LayoutRelation::Equal, view); }
    ConstraintItem& equalTo(const std::shared_ptr<View>& view) { return equalTo(view.get()); }
    ConstraintItem& equalTo(ViewAttribute attribute);
    // A size for width/height; an offset from the superview's edge or centre for the others.
    // (A template, so that a literal 0 is a number and not a null view.)
    template <class N, std::enable_if_t<std::is_arithmetic_v<N>, int> = 0>
    ConstraintItem& equalTo(N constant) {
        return relateNumber(LayoutRelation::Equal, static_cast<double>(constant));
    }
    ConstraintItem& equalTo(Size size);
    ConstraintItem& equalTo(Point offset);
    ConstraintItem& greaterThanOrEqualTo(const View* view) {
        return relate(LayoutRelation::GreaterThanOrEqual, view);
    }
    ConstraintItem& greaterThanOrEqualTo(const std::shared_ptr<View>& view) {
        return relate(LayoutRelation::GreaterThanOrEqual, view.get());
    }
    ConstraintItem& greaterThanOrEqualTo(ViewAttribute attribute) {
        return relate(LayoutRelation::GreaterThanOrEqual, attribute);
    }
    template <class N, std::enable_if_t<std::is_arithmetic_v<N>, int> = 0>
    ConstraintItem& greaterThanOrEqualTo(N constant) {
        return relateNumber(LayoutRelation::GreaterThanOrEqual, static_cast<double>(constant));
    }
    ConstraintItem& lessThanOrEqualTo(const View* view) {
        return relate(LayoutRelation::LessThanOrEqual, view);
    }
    ConstraintItem& lessThanOrEqualTo(const std::shared_ptr<View>& view) {
        return relate(LayoutRelation::LessThanOrEqual, view.get());
    }
    ConstraintItem& lessThanOrEqualTo(ViewAttribute attribute) {
        return relate(LayoutRelation::LessThanOrEqual, attribute);
    }
    template <class N, std::enable_if_t<std::is_arithmetic_v<N>, int> = 0>
    ConstraintItem& lessThanOrEqualTo(N constant) {
        return relateNumber(LayoutRelation::LessThanOrEqual, static_cast<double>(constant));
    }

    // Added as is to every attribute.
    ConstraintItem& offset(double offset);
    // Into the view on every side: left/top +, right/bottom −.
    ConstraintItem& insets(EdgeInsets insets);
    ConstraintItem& inset(double inset) { return insets({inset, inset, inset, inset}); }
    ConstraintItem& sizeOffset(Size offset);
    ConstraintItem& centerOffset(Point offset);
    ConstraintItem& multipliedBy(double multiplier);
    ConstraintItem& dividedBy(double divider);
    ConstraintItem& priority(double priority);
    ConstraintItem& priorityLow() { return priority(layout_priority::DefaultLow); }
    ConstraintItem& priorityHigh() { return priority(layout_priority::DefaultHigh); }

    // This item, to keep and change after the block.
    std::shared_ptr<ConstraintItem> constraint() { return shared_from_this(); }

    // After installation: changes the installed constraints' constants, or removes them.
    void setOffset(double offset);
    void setInsets(EdgeInsets insets);
    void uninstall();
    const std::vector<std::shared_ptr<LayoutConstraint>>& installed() const { return installed_; }

    // The constraints this item describes (made once).
    std::vector<std::shared_ptr<LayoutConstraint>> build();

  private:
    struct Target {
        const View* view = nullptr;
        LayoutAttribute attribute = LayoutAttribute::NotAnAttribute;  // none: same as first
        bool constantOnly = false;
        double constant = 0;
        Size size;
        Point point;
        enum class Kind { Number, Size, Point } kind = Kind::Number;
    };

    ConstraintItem& add(LayoutAttribute attribute);
    ConstraintItem& relate(LayoutRelation relation, const View* view);
    ConstraintItem& relate(LayoutRelation relation, ViewAttribute attribute);
    ConstraintItem& relateConstant(LayoutRelation relation, Target target);
    ConstraintItem& relateNumber(LayoutRelation relation, double constant);
    double constantFor(LayoutAttribute attribute) const;
    double targetConstantFor(LayoutAttribute attribute) const;

    View* view_;
    std::vector<LayoutAttribute> attributes_;
    LayoutRelation relation_ = LayoutRelation::Equal;
    Target target_;
    bool related_ = false;
    double offset_ = 0;
    EdgeInsets insets_;
    Size sizeOffset_;
    Point centerOffset_;
    double multiplier_ = 1;
    double priority_ = layout_priority::Required;
    std::vector<std::shared_ptr<LayoutConstraint>> installed_;
    friend class ConstraintMaker;
    friend class View;
};

// The block argument of mas_makeConstraints and its kin: make.top().equalTo(view).offset(10).
class ConstraintMaker {
  public:
    explicit ConstraintMaker(View* view) : view_(view) {}

    ConstraintItem& left() { return item().left(); }
    ConstraintItem& right() { return item().right(); }
    ConstraintItem& top() { return item().top(); }
    ConstraintItem& bottom() { return item().bottom(); }
    ConstraintItem& leading() { return item().leading(); }
    ConstraintItem& trailing() { return item().trailing(); }
    ConstraintItem& width() { return item().width(); }
    ConstraintItem& height() { return item().height(); }
    ConstraintItem& centerX() { return item().centerX(); }
    ConstraintItem& centerY() { return item().centerY(); }
    ConstraintItem& edges() { return item().edges(); }
    ConstraintItem& size() { return item().size(); }
    ConstraintItem& center() { return item().center(); }

    const std::vector<std::shared_ptr<ConstraintItem>>& items() const { return items_; }

  private:
    ConstraintItem& item();

    View* view_;
    std::vector<std::shared_ptr<ConstraintItem>> items_;
};

}  // namespace platform
