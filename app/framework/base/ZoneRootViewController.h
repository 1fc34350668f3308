#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/framework/base/RootTemplateViewController.h"
#include "app/gateway/OrvHTTPRequest.h"

class KibHomePageLink;
class KibHomePageOperation;
class ZoneCategory;
class ZoneCircle;
class ZoneOperation;

// The third level of the page chain: the link router, the one place that turns a link into a
// page, and the rules for entering a circle. A link is an address (opened in the app-wide web
// page), a "kib://" app link, or six fields naming a link type, a circle, a category and a topic.
class ZoneRootViewController : public RootTemplateViewController {
  public:
    ZoneRootViewController();
    ~ZoneRootViewController() override;

    // Opens what the operation's link names; some links finish after a server answer.
    virtual void handleJumpWith(const std::shared_ptr<ZoneOperation>& operation);
    // Opens the circle (with the category, which may be null) once the user's membership is
    // settled; then pushes `page` when one is given. The page is not kept: when the user has to
    // join first and nobody else keeps the page, the circle's own home opens instead.
    virtual void pushCircle(const std::shared_ptr<ZoneCircle>& circle,
                            const std::shared_ptr<ZoneCategory>& category,
                            const std::shared_ptr<platform::ViewController>& page);
    // Opens a closed circle (members only) or a community (others join first); exactly one of
    // the two is given.
    virtual void rev_pushCircle(const std::shared_ptr<ZoneCircle>& circle,
                                const std::shared_ptr<ZoneCircle>& community,
                                const std::shared_ptr<ZoneCategory>& category);
    // Opens a circle the user belongs to: pushes the page inside the circle's context, or, with
    // no page, presents the circle's own home.
    virtual void pushCircleViewControllerWithCircle(
        const std::shared_ptr<ZoneCircle>& circle, const std::shared_ptr<ZoneCategory>& category,
        const std::shared_ptr<platform::ViewController>& page);
    void addToUserCircles();
    // The verification-code page's answer: the user is now a member of currentCircle. (A
    // cancelled code gets the root page's answer.)
    void zoneCertificationViewControllerVerifySuccessed() override;

    const std::shared_ptr<ZoneCategory>& currentCategory() const { return currentCategory_; }
    void setCurrentCategory(std::shared_ptr<ZoneCategory> category);
    const std::shared_ptr<ZoneCircle>& currentCircle() const { return currentCircle_; }
    void setCurrentCircle(std::shared_ptr<ZoneCircle> circle);
    std::shared_ptr<platform::ViewController> currentVC() const { return currentVC_.lock(); }
    void setCurrentVC(const std::shared_ptr<platform::ViewController>& page);
    const std::shared_ptr<OrvHTTPRequest>& registerInnerUserCircleRequest() const {
        return registerInnerUserCircleRequest_;
    }
    void setRegisterInnerUserCircleRequest(std::shared_ptr<OrvHTTPRequest> request);

    // App links routed again inside app links stop at this depth.
    static constexpr int kMaxInnerLinkDepth = 8;

  private:
    void routeLink(const std::shared_ptr<ZoneOperation>& operation, const KibHomePageLink& link);
    void routeOperationLink(const KibHomePageLink& link);
    void routeAppLink(const KibHomePageOperation& appLink);
    void routeInnerLink(const std::shared_ptr<KibHomePageLink>& link);
    void pushWebPage(const std::shared_ptr<ZoneOperation>& operation);
    void openOtherApp(const KibHomePageOperation& appLink);
    void presentCertificationPage();
    // Registers the user in currentCircle; on success the circle opens with the category and
    // the page (when it still exists); a failure shows the text when one is given.
    void registerInCurrentCircle(const std::shared_ptr<ZoneCategory>& category,
                                 std::optional<std::string> failureText);
    void presentMainShell();

    std::shared_ptr<ZoneCategory> currentCategory_;
    std::shared_ptr<ZoneCircle> currentCircle_;
    std::weak_ptr<platform::ViewController> currentVC_;
    std::shared_ptr<OrvHTTPRequest> registerInnerUserCircleRequest_;
    int innerLinkDepth_ = 0;
};
