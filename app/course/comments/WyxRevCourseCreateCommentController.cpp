/*
 * Runs the comment editor from opening to answer. It loads the panel, hooks the panel's cancel and
 * send to itself, checks the length of the text, builds a record from the ids it was given and
 * posts it. One flag guards the send: it is raised before the request and lowered by either answer
 * or by leaving the page. The ids, tag, index and success callback are read only when sending or
 * when the answer comes, so the opener has to set them before that.
 */
#include "app/course/comments/WyxRevCourseCreateCommentController.h"

#include "app/course/comments/WyxRevCourseCreateCommentView.h"
#include "app/course/discussion/WyxCommentFields.h"
#include "app/course/model/WyxRevClassComment.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/StatusBarAppearance.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TextView.h"

WyxRevCourseCreateCommentController::~WyxRevCourseCreateCommentController() {
    if (createCommentReq_) createCommentReq_->cancel();
}

void WyxRevCourseCreateCommentController::initView() {
    platform::StatusBarAppearance::setModalPresentationCapturesStatusBarAppearance(*this, true);
    coreView_ = WyxRevCourseCreateCommentView::viewFromXIB();
    if (!coreView_) return;
    // The controller owns the panel and the panel keeps these closures, so a strong capture would
    // form a cycle and neither would be freed.
    platform::WeakRef<WyxRevCourseCreateCommentController> weakSelf(this);
    coreView_->setCancel([weakSelf] {
        if (auto self = weakSelf.lock()) self->dismissViewControllerAnimated(true, nullptr);
    });
    coreView_->setSend([weakSelf] {
        if (auto self = weakSelf.lock()) self->sendComment();
    });
    view()->addSubview(coreView_);
    const auto* page = view().get();
    coreView_->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.center().equalTo(page);
        make.width().equalTo(kPanelWidth);
        make.height().equalTo(kPanelHeight);
    });
}

void WyxRevCourseCreateCommentController::viewDidLoad() {
    WyxTemplateViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::colorWithWhite(0, 0.6));
}

void WyxRevCourseCreateCommentController::sendComment() {
    auto textView = coreView_ ? coreView_->textView() : nullptr;
    if (!textView) return;
    const auto text = textView->text();
    // Exactly 140 units pass and 141 are refused. A character outside the basic plane takes two
    // units, so 70 of those fill the limit. Empty text is not tested here; the panel keeps its
    // send button disabled for it.
    if (platform::Utf16::length(text) > kMaxUnits)
        return platform::StatusOverlay::showInfoWithStatus(kTooLong);
    view()->endEditing(true);
    createComment(WyxCommentFields::newComment(classId_, parentId_, tag_, kCommentType, text));
}

void WyxRevCourseCreateCommentController::createComment(
    const std::shared_ptr<WyxRevClassComment>& comment) {
    if (submitting_) return;
    // Raised before the request starts, so a second tap during the send returns at the test above.
    submitting_ = true;
    platform::StatusOverlay::showWithStatus(kBusy);
    platform::WeakRef<WyxRevCourseCreateCommentController> weakSelf(this);
    // The success closure holds the record itself, which keeps it alive until the answer, but
    // holds the controller only weakly.
    createCommentReq_ = KibHTTPEngine::sharedEngine()->online_revise_createCommentWithComment(
        comment,
        [weakSelf, comment](const KibHTTPEngine::Payload&) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->submitting_ = false;
            platform::StatusOverlay::showSuccessWithStatus(kSent);
            // The stamp comes before the callback, so the opener receives a record that already
            // carries it.
            WyxCommentFields::stampSent(*comment);
            if (self->createSuccess_)
                self->createSuccess_(self->parentId_.has_value(), self->index_, comment);
            self->dismissViewControllerAnimated(true, nullptr);
        },
        [weakSelf](const OrvRequestError& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            // The typed text stays in the editor for another try.
            self->submitting_ = false;
            platform::StatusOverlay::showInfoWithStatus(error.message().value_or(""));
        });
}

void WyxRevCourseCreateCommentController::viewWillDisappear(bool animated) {
    WyxTemplateViewController::viewWillDisappear(animated);
    platform::StatusOverlay::dismiss();
    if (createCommentReq_) createCommentReq_->cancel();
    // A cancelled request runs no callback that could lower the flag, so it is lowered here;
    // otherwise a page shown again could never send.
    submitting_ = false;
}
