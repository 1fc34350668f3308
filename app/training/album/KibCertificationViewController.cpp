/*
 * Shows a class's certificate as one picture filling the page, and opens it in the photo browser
 * when tapped. Giving the class starts the request, and loadDataAgain repeats it for the same
 * class. A reply leads to the picture or to the empty view, while a failure shows the network
 * error view only if the network was the cause. certificationUrl_ links the two halves: it is set
 * when a granted certificate arrives and read on a tap.
 */
#include "app/training/album/KibCertificationViewController.h"

#include "app/composer/DruPhotoAdapter.h"
#include "app/composer/DruPhotoBrowserAdapter.h"
#include "app/framework/base/KibPageFit.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/training/model/KibCertification.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Json.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Button_WebCache.h"
#include "platform/ui/WebImageManager.h"

void KibCertificationViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    KibPageFit::standBelowBars(*view());
    certificationButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    certificationButton_->setFrame(view()->bounds());
    KibPageFit::fills(*certificationButton_);
    // The button is the picture, so the usual darkening on touch would dim the entire certificate.
    certificationButton_->setAdjustsImageWhenHighlighted(false);
    // Keeps the certificate's proportions, leaving margins where its shape differs from the
    // page's.
    certificationButton_->imageView()->setContentMode(platform::ContentMode::ScaleAspectFit);
    certificationButton_->addTarget(this, &KibCertificationViewController::certificationTapped,
                                    platform::control_events::TouchUpInside);
    view()->addSubview(certificationButton_);
}

void KibCertificationViewController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    // The request handle is empty if no class was ever given, hence the check.
    if (getCertificationRequest_) getCertificationRequest_->cancel();
}

void KibCertificationViewController::setCourse(std::shared_ptr<KibClass> course) {
    course_ = std::move(course);
    requestCertification();
}

void KibCertificationViewController::loadDataAgain() {
    requestCertification();
}

void KibCertificationViewController::requestCertification() {
    // No class or no readable id becomes an empty optional, and the engine is called all the same.
    const auto classId = course_ ? platform::Json::text(course_->class_id()) : std::nullopt;
    // Both callbacks hold the page weakly, so a reply that outlives it is dropped.
    platform::WeakRef<KibCertificationViewController> weakSelf(this);
    getCertificationRequest_ = KibHTTPEngine::sharedEngine()->getCertificationWithClassId(
        classId,
        [weakSelf](const std::shared_ptr<KibCertification>& certification) {
            if (auto self = weakSelf.lock()) self->certificationArrived(certification);
        },
        [weakSelf](const OrvRequestError& error) {
            if (auto self = weakSelf.lock()) self->requestFailed(error);
        });
}

void KibCertificationViewController::certificationArrived(
    const std::shared_ptr<KibCertification>& certification) {
    if (certification && certification->isGranted()) {
        hideEmptyView();
        // A granted certificate without an image path gives an empty address, which
        // certificationTapped then ignores.
        setCertificationUrl(platform::Json::text(certification->certImgPath()).value_or(""));
    } else {
        showEmptyViewWithFrame(view()->bounds(), kEmptyText);
    }
    // Any successful reply proves that the network works, so the error view goes whether or not a
    // certificate was granted.
    hideNetworkErrorView();
}

void KibCertificationViewController::requestFailed(const OrvRequestError& error) {
    if (error.messageCode() == OrvHTTPEngine::kNetworkErrorCode) {
        showNetworkErrorWithFrame(view()->bounds());
    } else {
        // Other failures bring up no view of their own; they only take away a network error left
        // from an earlier try.
        hideNetworkErrorView();
    }
}

void KibCertificationViewController::setCertificationUrl(std::string url) {
    certificationUrl_ = std::move(url);
    // The filter belongs to the shared image manager, so clearing it affects the other users of
    // that manager as well. It is cleared before the load, which looks up its cache key at that
    // point.
    platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
    platform::Button_WebCache::setImageWithURL(*certificationButton_, certificationUrl_,
                                               platform::control_state::Normal);
}

void KibCertificationViewController::certificationTapped() {
    // Until a certificate with an address has arrived, there is nothing to enlarge and a tap does
    // nothing.
    if (certificationUrl_.empty()) return;
    auto photo = platform::make<DruPhotoAdapter>();
    photo->initWithURL(certificationUrl_);
    auto browser = std::make_shared<DruPhotoBrowserAdapter>();
    browser->initWithPhotos({photo}, platform::WeakRef<platform::ViewController>(this));
    browser->showBrowserWithType(DruPhotoBrowserAdapter::kPresented, 0, true);
}
