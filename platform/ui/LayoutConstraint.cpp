/*
 * Builds constraints between view attributes and tells the first item's view about later changes
 * to constant, priority or active flag, each setter storing its value before it calls changed().
 */
#include "platform/ui/LayoutConstraint.h"

#include "platform/ui/View.h"

namespace platform {

std::shared_ptr<LayoutConstraint> LayoutConstraint::constraintWithItem(
    View* item, LayoutAttribute attribute, LayoutRelation relation, const View* toItem,
    LayoutAttribute toAttribute, double multiplier, double constant) {
    auto made = std::make_shared<LayoutConstraint>();
    made->first_ = item;
    made->attribute_ = attribute;
    made->relation_ = relation;
    made->second_ = toItem;
    // Without a second item the passed attribute is dropped, so it cannot make sameRelationAs()
    // tell two such constraints apart.
    made->secondAttribute_ = toItem ? toAttribute : LayoutAttribute::NotAnAttribute;
    made->multiplier_ = multiplier;
    made->constant_ = constant;
    return made;
}

void LayoutConstraint::setConstant(double constant) {
    constant_ = constant;
    changed();
}

void LayoutConstraint::setPriority(double priority) {
    priority_ = priority;
    changed();
}

void LayoutConstraint::setActive(bool active) {
    active_ = active;
    changed();
}

bool LayoutConstraint::sameRelationAs(const LayoutConstraint& other) const {
    // Constant, priority and active flag are left out: constraints that differ only in these count
    // as the same.
    return first_ == other.first_ && attribute_ == other.attribute_ &&
           relation_ == other.relation_ && second_.identity() == other.second_.identity() &&
           secondAttribute_ == other.secondAttribute_ && multiplier_ == other.multiplier_;
}

void LayoutConstraint::changed() {
    // With no first item the change is stored and nobody is told.
    if (first_) first_->constraintsChanged();
}

}  // namespace platform
