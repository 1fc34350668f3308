#pragma once

#include <memory>
#include <string>

#include "platform/ui/Object.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class View;

enum class LayoutAttribute {
    NotAnAttribute = 0,
    Left,
    Right,
    Top,
    Bottom,
    Leading,
    Trailing,
    Width,
    Height,
    CenterX,
    CenterY,
};

enum class LayoutRelation { LessThanOrEqual = -1, Equal = 0, GreaterThanOrEqual = 1 };

namespace layout_priority {
constexpr double Required = 1000;
constexpr double DefaultHigh = 750;
constexpr double DefaultLow = 250;
constexpr double FittingSizeLevel = 50;
}  // namespace layout_priority

// One attribute of one view, as a constraint's second item names it.
struct ViewAttribute {
    const View* view = nullptr;
    LayoutAttribute attribute = LayoutAttribute::NotAnAttribute;
};

// first.attribute (relation) second.attribute × multiplier + constant. With no second item the
// constant is a size for width and height, and an offset from the superview's matching edge for
// the others. The constraint lives in its first item's list; changing it lays the first item's
// superview out again.
class LayoutConstraint : public Object {
  public:
    static std::shared_ptr<LayoutConstraint> constraintWithItem(
        View* item, LayoutAttribute attribute, LayoutRelation relation, const View* toItem,
        LayoutAttribute toAttribute, double multiplier, double constant);

    // Null once the first item has let the constraint go.
    View* firstItem() const { return first_; }
    LayoutAttribute firstAttribute() const { return attribute_; }
    LayoutRelation relation() const { return relation_; }
    std::shared_ptr<const View> secondItem() const { return second_.lock(); }
    bool hasSecondItem() const { return second_.identity() != nullptr; }
    LayoutAttribute secondAttribute() const { return secondAttribute_; }
    double multiplier() const { return multiplier_; }
    double constant() const { return constant_; }
    void setConstant(double constant);
    double priority() const { return priority_; }
    void setPriority(double priority);
    bool isActive() const { return active_; }
    void setActive(bool active);
    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

    // The same two items, attributes, relation and multiplier.
    bool sameRelationAs(const LayoutConstraint& other) const;

  private:
    friend class View;
    void changed();

    View* first_ = nullptr;
    LayoutAttribute attribute_ = LayoutAttribute::NotAnAttribute;
    LayoutRelation relation_ = LayoutRelation::Equal;
    WeakRef<const View> second_;
    LayoutAttribute secondAttribute_ = LayoutAttribute::NotAnAttribute;
    double multiplier_ = 1;
    double constant_ = 0;
    double priority_ = layout_priority::Required;
    bool active_ = true;
    std::string identifier_;
};

}  // namespace platform
