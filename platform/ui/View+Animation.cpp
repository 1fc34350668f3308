/*
 * Hands animations to the application's shared animator and keeps the view's own list of
 * constraints. Each animated call fills an AnimationRecord and passes it, with its blocks, to the
 * animator; setAlpha asks that same animator whether an animation is open, so a fade is tied to
 * the animation it was set in. The constraint methods collect what a block describes through a
 * ConstraintMaker, store it in constraints_, and then mark the superview, whose next layout pass
 * solves them.
 */
#include <algorithm>
#include <cmath>

#include "platform/ui/Animator.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

Animator& animator() {
    return Application::sharedApplication().animator();
}

}  // namespace

void View::setAlpha(double alpha) {
    // Read before alpha_ changes: during a running fade this is the alpha that fade started from,
    // so a second fade carries on from what is visible.
    const double shown = presentationAlpha();
    // NaN needs its own case because std::clamp compares with < and would let it through.
    alpha_ = std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 1.0);
    const auto fade = animator().animating();
    if (fade != 0 && alpha_ < shown) {
        fadingFromAlpha_ = shown;
        fadeAnimation_ = fade;
    } else {
        fadeAnimation_ = 0;
    }
}

double View::presentationAlpha() const {
    // The id is kept after the animation ends; from then on isRunning is false and alpha_ counts
    // again. Zero stands for no fade.
    if (fadeAnimation_ != 0 && animator().isRunning(fadeAnimation_)) return fadingFromAlpha_;
    return alpha_;
}

void View::animateWithDuration(double duration, const Animations& animations) {
    animateWithDuration(duration, 0, 0, animations, nullptr);
}

void View::animateWithDuration(double duration, const Animations& animations,
                               Completion completion) {
    animateWithDuration(duration, 0, 0, animations, std::move(completion));
}

void View::animateWithDuration(double duration, double delay, AnimationOptions options,
                               const Animations& animations, Completion completion) {
    AnimationRecord record;
    record.duration = duration;
    record.delay = delay;
    record.options = options;
    animator().run(record, animations, std::move(completion));
}

void View::animateWithDuration(double duration, double delay, double damping, double velocity,
                               AnimationOptions options, const Animations& animations,
                               Completion completion) {
    AnimationRecord record;
    record.kind = AnimationRecord::Kind::Spring;
    record.duration = duration;
    record.delay = delay;
    record.damping = damping;
    record.velocity = velocity;
    record.options = options;
    animator().run(record, animations, std::move(completion));
}

void View::transitionWithView(const std::shared_ptr<View>& view, double duration,
                              AnimationOptions options, const Animations& animations,
                              Completion completion) {
    AnimationRecord record;
    record.kind = AnimationRecord::Kind::Transition;
    record.duration = duration;
    record.options = options;
    record.view = view;
    animator().run(record, animations, std::move(completion));
}

void View::performWithoutAnimation(const Animations& actions) {
    if (actions) actions();
}

std::vector<std::shared_ptr<LayoutConstraint>> View::mas_makeConstraints(
    const std::function<void(ConstraintMaker&)>& block) {
    // The maker only gathers descriptions while the block runs; nothing is installed until build()
    // is called on its items, and an empty block installs nothing.
    ConstraintMaker maker(this);
    if (block) block(maker);
    std::vector<std::shared_ptr<LayoutConstraint>> installed;
    for (const auto& item : maker.items()) {
        for (auto& c : item->build()) {
            item->installed_.push_back(c);
            installed.push_back(c);
            // The move comes last because it empties c, which the two lists above still had to
            // copy.
            constraints_.push_back(std::move(c));
        }
    }
    constraintsChanged();
    return installed;
}

std::vector<std::shared_ptr<LayoutConstraint>> View::mas_updateConstraints(
    const std::function<void(ConstraintMaker&)>& block) {
    ConstraintMaker maker(this);
    if (block) block(maker);
    std::vector<std::shared_ptr<LayoutConstraint>> installed;
    for (const auto& item : maker.items()) {
        for (auto& c : item->build()) {
            // Looks for an installed constraint with the same relation. If there is one, it takes
            // the new constant and priority and stays the same object, so pointers held elsewhere
            // remain valid: an installed constant of 8 updated with 12 leaves one constraint, now
            // 12.
            auto same = std::find_if(constraints_.begin(), constraints_.end(),
                                     [&](const auto& old) { return old->sameRelationAs(*c); });
            if (same != constraints_.end()) {
                (*same)->constant_ = c->constant();
                (*same)->priority_ = c->priority();
                // From here c is the installed object, so the maker's item and the caller get the
                // one in force and not the discarded copy.
                c = *same;
            } else {
                constraints_.push_back(c);
            }
            item->installed_.push_back(c);
            installed.push_back(c);
        }
    }
    constraintsChanged();
    return installed;
}

std::vector<std::shared_ptr<LayoutConstraint>> View::mas_remakeConstraints(
    const std::function<void(ConstraintMaker&)>& block) {
    removeAllConstraints();
    return mas_makeConstraints(block);
}

void View::addConstraint(std::shared_ptr<LayoutConstraint> constraint) {
    if (!constraint) return;
    constraint->first_ = this;
    constraints_.push_back(std::move(constraint));
    constraintsChanged();
}

void View::removeConstraint(const LayoutConstraint* constraint) {
    auto it = std::find_if(constraints_.begin(), constraints_.end(),
                           [&](const auto& c) { return c.get() == constraint; });
    if (it == constraints_.end()) return;
    (*it)->first_ = nullptr;
    constraints_.erase(it);
    constraintsChanged();
}

void View::removeAllConstraints() {
    for (auto& c : constraints_) c->first_ = nullptr;
    constraints_.clear();
    constraintsChanged();
}

// A view's constraints are solved by its superview's layout pass, so that is the one to mark.
// Without a superview there is nothing to do yet; insertion into one marks it for layout.
void View::constraintsChanged() {
    if (superview_) superview_->setNeedsLayout();
}

}  // namespace platform
