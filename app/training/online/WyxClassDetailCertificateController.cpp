/*
 * Fetches the certificate of the current class and period and switches between two overlapping
 * views: the picture, and a panel of three labels. viewDidLoad builds both hidden, viewDidAppear
 * sends the request, and the answer reaches setCer, which picks what to show. Because the same
 * views serve each answer, setCer also undoes what an earlier answer hid or wrote. It writes to
 * the views unchecked, so the view has to be loaded before a certificate is set.
 */
#include "app/training/online/WyxClassDetailCertificateController.h"

#include "app/gateway/KibHTTPEngine.h"
#include "app/training/model/WyxRevCertificate.h"
#include "app/training/model/WyxRevClass.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PercentEscapeSet.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URLEscaping.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

void WyxClassDetailCertificateController::viewDidLoad() {
    WyxClassDetailBaseController::viewDidLoad();
    const auto bounds = view()->bounds();
    // The picture keeps a margin of 20 on each side, so a 375 wide view gives it 335; aspect fit
    // then scales it without distortion.
    cerImageView_ = std::make_shared<platform::ImageView>(
        platform::Rect{20, 20, bounds.width() - 40, bounds.height() - 40});
    cerImageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
    cerUnreleaseView_ = std::make_shared<platform::View>(bounds);
    desLabel_ = std::make_shared<platform::Label>(platform::Rect{40, 120, bounds.width() - 80, 24});
    desLabel_->setText(kFixedText);
    desLabel_->setTextAlignment(platform::TextAlignment::Center);
    statusLabel_ =
        std::make_shared<platform::Label>(platform::Rect{40, 80, bounds.width() - 80, 24});
    statusLabel_->setTextAlignment(platform::TextAlignment::Center);
    // Placed from the label above it, so desLabel_ has to exist first: 120 + 24 + 10 puts it at
    // 154.
    purposeLabel_ = std::make_shared<platform::Label>(
        platform::Rect{40, desLabel_->frame().maxY() + 10, bounds.width() - 80, 60});
    purposeLabel_->setTextColor(platform::Color::fromRGB255(110, 110, 110));
    purposeLabel_->setFont(platform::Font::systemFontOfSize(12));
    // Zero lifts the limit on lines, so a long description can wrap within the 60 high frame.
    purposeLabel_->setNumberOfLines(0);
    purposeLabel_->setTextAlignment(platform::TextAlignment::Center);
    for (const std::shared_ptr<platform::View>& label :
         {std::static_pointer_cast<platform::View>(statusLabel_),
          std::static_pointer_cast<platform::View>(desLabel_),
          std::static_pointer_cast<platform::View>(purposeLabel_)}) {
        cerUnreleaseView_->addSubview(label);
    }
    // Both stay hidden until an answer arrives, so neither a blank picture nor the unissued text
    // shows while the request is pending.
    cerImageView_->setHidden(true);
    cerUnreleaseView_->setHidden(true);
    view()->addSubview(cerImageView_);
    view()->addSubview(cerUnreleaseView_);
}

void WyxClassDetailCertificateController::viewDidAppear(bool animated) {
    WyxClassDetailBaseController::viewDidAppear(animated);
    requestCer();
}

void WyxClassDetailCertificateController::setOnlineClass(std::shared_ptr<WyxRevClass> onlineClass) {
    WyxClassDetailBaseController::setOnlineClass(std::move(onlineClass));
    // A null class leaves the title as it was. The new class's certificate is not requested here
    // but when the page appears or reloads.
    if (this->onlineClass())
        navigationItem().setTitle(
            platform::Json::text(this->onlineClass()->class_name()).value_or(""));
}

void WyxClassDetailCertificateController::requestCer() {
    // Without a class there are no ids to ask with, so the page stays as it is.
    if (!onlineClass()) return;
    // The handlers hold the page strongly, so it stays alive for as long as they do and they can
    // use it without a check.
    auto self = platform::sharedFrom(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->online_revise_getCertificateWithClassId(
        platform::Json::text(onlineClass()->class_id()),
        platform::Json::text(onlineClass()->period_id()),
        [self](const std::shared_ptr<WyxRevCertificate>& cer) {
            // Clears the error view a failed attempt may have left, before the new state is shown.
            self->removeNetworkErrorView();
            self->setCer(cer);
        },
        [self](const OrvRequestError&) { self->showNetworkErrorView(); }));
}

std::string WyxClassDetailCertificateController::pictureAddress(const std::string& resId) {
    // The id is one segment: a "/" or "?" in it cannot reach another path or a query.
    return platform::Settings::shared().string("resourceProxy.address") + kPicturePath +
           platform::URLEscaping::escape(resId,
                                         platform::PercentEscapeSet::legacyReservedEscaped());
}

void WyxClassDetailCertificateController::setCer(std::shared_ptr<WyxRevCertificate> cer) {
    cer_ = std::move(cer);
    // A null answer is stored but changes nothing on screen.
    if (!cer_) return;
    // The period has no certificate: the panel stays with its status line alone, and the other two
    // labels are hidden.
    if (!cer_->isCertificate()) {
        purposeLabel_->setHidden(true);
        desLabel_->setHidden(true);
        cerImageView_->setHidden(true);
        cerUnreleaseView_->setHidden(false);
        statusLabel_->setText(kNoCertificate);
        return;
    }
    // An earlier answer without a certificate may have hidden these two, so they are restored
    // before the panel can be used again.
    purposeLabel_->setHidden(false);
    desLabel_->setHidden(false);
    // Status 1 is the issued state and shows the picture; any other value falls through to the
    // panel.
    if (cer_->status() == 1) {
        cerUnreleaseView_->setHidden(true);
        cerImageView_->setHidden(false);
        view()->bringSubviewToFront(cerImageView_.get());
        platform::ImageView_WebCache::setImageWithURL(
            *cerImageView_, pictureAddress(platform::Json::text(cer_->resId()).value_or("")));
        return;
    }
    cerUnreleaseView_->setHidden(false);
    cerImageView_->setHidden(true);
    view()->bringSubviewToFront(cerUnreleaseView_.get());
    // Empties the line that an earlier answer may have set to "当前批次未开启证书", which would contradict
    // the description below it.
    statusLabel_->setText("");
    purposeLabel_->setText(platform::Json::text(cer_->des()).value_or(""));
}
