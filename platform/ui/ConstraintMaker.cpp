/*
 * Records chained layout descriptions and turns them into constraints. A chain started on the
 * maker gets its own item, which gathers attributes, one relation and modifiers; nothing is made
 * until build reads them, so modifiers may come before or after the relation. Once constraints are
 * in installed_, setOffset and setInsets recompute their constants in place, and uninstall takes
 * them off their views.
 */
#include "platform/ui/ConstraintMaker.h"

#include "platform/ui/View.h"

namespace platform {

ConstraintItem& ConstraintMaker::item() {
    // Items live on the heap, so the reference returned here stays valid while items_ grows, and
    // constraint() needs them to be held by a shared_ptr.
    items_.push_back(std::make_shared<ConstraintItem>(view_));
    return *items_.back();
}

ConstraintItem& ConstraintItem::add(LayoutAttribute attribute) {
    attributes_.push_back(attribute);
    return *this;
}

ConstraintItem& ConstraintItem::edges() {
    return top().left().bottom().right();
}

ConstraintItem& ConstraintItem::size() {
    return width().height();
}

ConstraintItem& ConstraintItem::center() {
    return centerX().centerY();
}

ConstraintItem& ConstraintItem::relate(LayoutRelation relation, const View* view) {
    // NotAnAttribute is resolved in build, where each named attribute is matched with the same one
    // of the other view.
    return relate(relation, ViewAttribute{view, LayoutAttribute::NotAnAttribute});
}

ConstraintItem& ConstraintItem::relate(LayoutRelation relation, ViewAttribute attribute) {
    relation_ = relation;
    // Clears whatever an earlier relation left, including constantOnly; the last relation in a
    // chain wins.
    target_ = {};
    target_.view = attribute.view;
    target_.attribute = attribute.attribute;
    related_ = true;
    return *this;
}

ConstraintItem& ConstraintItem::relateConstant(LayoutRelation relation, Target target) {
    relation_ = relation;
    target_ = target;
    target_.constantOnly = true;
    related_ = true;
    return *this;
}

ConstraintItem& ConstraintItem::equalTo(ViewAttribute attribute) {
    return relate(LayoutRelation::Equal, attribute);
}

ConstraintItem& ConstraintItem::relateNumber(LayoutRelation relation, double constant) {
    Target t;
    t.constant = constant;
    return relateConstant(relation, t);
}

ConstraintItem& ConstraintItem::equalTo(Size size) {
    Target t;
    t.kind = Target::Kind::Size;
    t.size = size;
    return relateConstant(LayoutRelation::Equal, t);
}

ConstraintItem& ConstraintItem::equalTo(Point offset) {
    Target t;
    t.kind = Target::Kind::Point;
    t.point = offset;
    return relateConstant(LayoutRelation::Equal, t);
}

ConstraintItem& ConstraintItem::offset(double offset) {
    offset_ = offset;
    return *this;
}

ConstraintItem& ConstraintItem::insets(EdgeInsets insets) {
    insets_ = insets;
    return *this;
}

ConstraintItem& ConstraintItem::sizeOffset(Size offset) {
    sizeOffset_ = offset;
    return *this;
}

ConstraintItem& ConstraintItem::centerOffset(Point offset) {
    centerOffset_ = offset;
    return *this;
}

ConstraintItem& ConstraintItem::multipliedBy(double multiplier) {
    multiplier_ = multiplier;
    return *this;
}

ConstraintItem& ConstraintItem::dividedBy(double divider) {
    // Replaces the multiplier instead of combining with it: multipliedBy(3) followed by
    // dividedBy(2) gives 0.5. A zero divider leaves the multiplier as it was.
    multiplier_ = divider != 0 ? 1.0 / divider : multiplier_;
    return *this;
}

ConstraintItem& ConstraintItem::priority(double priority) {
    priority_ = priority;
    return *this;
}

// The modifiers' share of one attribute's constant.
double ConstraintItem::constantFor(LayoutAttribute a) const {
    // Right and bottom insets are subtracted because coordinates grow to the right and downwards,
    // so a positive inset moves every edge inwards. With an offset of 5 and insets of 10, left
    // gets 15 and right gets -5.
    double c = offset_;
    switch (a) {
        case LayoutAttribute::Left:
        case LayoutAttribute::Leading:
            return c + insets_.left;
        case LayoutAttribute::Right:
        case LayoutAttribute::Trailing:
            return c - insets_.right;
        case LayoutAttribute::Top:
            return c + insets_.top;
        case LayoutAttribute::Bottom:
            return c - insets_.bottom;
        case LayoutAttribute::Width:
            return c + sizeOffset_.width;
        case LayoutAttribute::Height:
            return c + sizeOffset_.height;
        case LayoutAttribute::CenterX:
            return c + centerOffset_.x;
        case LayoutAttribute::CenterY:
            return c + centerOffset_.y;
        default:
            return c;
    }
}

// The number a constant-only target gives one attribute.
double ConstraintItem::targetConstantFor(LayoutAttribute a) const {
    switch (target_.kind) {
        case Target::Kind::Size:
            // A size speaks only for width and height; other attributes get 0 from it.
            return a == LayoutAttribute::Width    ? target_.size.width
                   : a == LayoutAttribute::Height ? target_.size.height
                                                  : 0;
        case Target::Kind::Point:
            return a == LayoutAttribute::CenterX || a == LayoutAttribute::Left ||
                           a == LayoutAttribute::Right || a == LayoutAttribute::Leading ||
                           a == LayoutAttribute::Trailing
                       ? target_.point.x
                       : target_.point.y;
        default:
            return target_.constant;
    }
}

std::vector<std::shared_ptr<LayoutConstraint>> ConstraintItem::build() {
    std::vector<std::shared_ptr<LayoutConstraint>> made;
    // A chain that never named a relation, such as a bare make.left(), produces no constraints.
    if (!related_) return made;
    for (LayoutAttribute a : attributes_) {
        const double constant = constantFor(a);
        std::shared_ptr<LayoutConstraint> c;
        // The multiplier is not used here. For example, width().equalTo(100).offset(5) gives a
        // constant of 105.
        if (target_.constantOnly) {
            // No second item: a size, or an offset from the superview's same attribute.
            c = LayoutConstraint::constraintWithItem(view_, a, relation_, nullptr, a, 1,
                                                     targetConstantFor(a) + constant);
        } else {
            // So edges().equalTo(view) pairs top with top and left with left, while an explicit
            // attribute is used for every attribute in the chain.
            const LayoutAttribute second =
                target_.attribute == LayoutAttribute::NotAnAttribute ? a : target_.attribute;
            c = LayoutConstraint::constraintWithItem(view_, a, relation_, target_.view, second,
                                                     multiplier_, constant);
        }
        c->setPriority(priority_);
        made.push_back(std::move(c));
    }
    // Each call makes new constraints and leaves installed_ alone.
    return made;
}

void ConstraintItem::setOffset(double offset) {
    offset_ = offset;
    for (auto& c : installed_) {
        // The constant is rebuilt from the target's number, not added to the current one: a width
        // of 100 becomes 120 after setOffset(20) and 130 after a later setOffset(30). Against
        // another view the base is 0, as that view's value is not part of the constant.
        const double base = target_.constantOnly ? targetConstantFor(c->firstAttribute()) : 0;
        c->setConstant(base + constantFor(c->firstAttribute()));
    }
}

void ConstraintItem::setInsets(EdgeInsets insets) {
    insets_ = insets;
    // Runs the same recomputation with the offset unchanged, since constantFor reads the new
    // insets.
    setOffset(offset_);
}

void ConstraintItem::uninstall() {
    for (auto& c : installed_) {
        // A constraint whose first item is null has no view to be removed from and is simply
        // dropped.
        if (View* first = c->firstItem()) first->removeConstraint(c.get());
    }
    // After this, setOffset and setInsets only store their values, and a second uninstall does
    // nothing.
    installed_.clear();
}

}  // namespace platform
