/*
 * Shows an item's page in a web view and keeps a study session around it. Handing over an item
 * rebuilds the web view, loads the address if allowsNavigationTo accepts it, and opens a session
 * when beginTime is 0. A timer then sends trace records until shouldNoteEndTime adds the minutes
 * to the item, stops the timer and sends the end record. Since a beginTime of 0 means that no
 * session is open, the old session has to end before the next item is handed over.
 */
#include "app/course/online/WyxRevCourseContentWebController.h"

#include "app/course/model/KibCourseDetail.h"
#include "app/course/online/WyxRevCourseContentCommon.h"
#include "app/framework/web/WyxProgressWebView.h"
#include "app/session/helpers/NSTimer_Extension.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/Timer.h"
#include "platform/net/URLParts.h"
#include "platform/ui/View.h"

WyxRevCourseContentWebController::WyxRevCourseContentWebController() = default;

WyxRevCourseContentWebController::~WyxRevCourseContentWebController() {
    // The timer is held weakly, so letting go of the pointer would not stop it.
    if (auto running = timer_.lock()) running->invalidate();
}

platform::Color WyxRevCourseContentWebController::pageColor() const {
    return WyxRevCourseContentCommon::pageColor();
}

void WyxRevCourseContentWebController::setCourseDetail(std::shared_ptr<KibCourseDetail> detail) {
    // The base class stores the item first, because configureView reads it back through
    // courseDetail().
    WyxCourseContentBaseViewController::setCourseDetail(std::move(detail));
    configureView();
}

void WyxRevCourseContentWebController::configureView() {
    (void)view();
    // The same player serves item after item, so the web view of the item before must leave the
    // container first.
    if (webView_) webView_->removeFromSuperview();
    webView_ = platform::make<WyxProgressWebView>(topContainerView()->bounds(),
                                                  platform::WKWebViewConfiguration{});
    webView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                  platform::autoresizing::FlexibleHeight);
    webView_->setNavigationDelegate(platform::WeakRef<platform::WKNavigationDelegate>(
        static_cast<platform::WKNavigationDelegate*>(this)));
    topContainerView()->addSubview(webView_);
    // Binding to a const reference keeps a temporary alive to the end of the method, which matters
    // because index points into list.
    const auto& list = courseDetail() ? courseDetail()->playList() : nlohmann::json();
    const auto* index = platform::Json::member(list, "index");
    const auto address = index ? platform::Json::text(*index) : std::nullopt;
    // The item's own address obeys the same rule as every later navigation.
    if (address && allowsNavigationTo(*address))
        webView_->loadRequest(platform::URLRequest::requestWithURL(*address));
    // A page that cannot load is studied all the same.
    if (beginTime() == 0) openSession();
}

void WyxRevCourseContentWebController::openSession() {
    setBeginTime(nowMillis());
    sendStudyAndUpdate("start");
    // The interval is in seconds: a session of 11 minutes sends a trace after 5 and after 10.
    timer_ = NSTimer_Extension::wyxScheduledTimerWithTimeInterval(
        kTraceInterval, platform::sharedFrom(this),
        [](WyxRevCourseContentWebController& page, platform::Timer& timer) { page.action(timer); },
        {}, true);
}

void WyxRevCourseContentWebController::action(platform::Timer&) {
    KIB_LOG_INFO(WyxRevCourseContentCommon::tickLine(++ticks_));
    sendStudyAndUpdate("trace");
}

void WyxRevCourseContentWebController::shouldNoteEndTime() {
    setEndTime(nowMillis());
    // No session is open, so there is no time to add and no end record to send; a second call in a
    // row stops here.
    if (beginTime() < 1) return;
    if (const auto& item = courseDetail()) {
        // Whole seconds of each end, in single precision as the minutes were always kept.
        const auto seconds = endTime() / 1000 - beginTime() / 1000;
        // A begin of 1,500 ms and an end of 91,200 ms give 91 - 1 = 90 seconds, so 1.5 minutes are
        // added.
        const float minutes = static_cast<float>(seconds) / 60.0f;
        item->setProgress(item->progress() + static_cast<double>(minutes));
    }
    // Stopped before the end record goes out, so that no trace follows it.
    if (auto running = timer_.lock()) running->invalidate();
    timer_.reset();
    sendStudyAndUpdate("end");
    // Cleared only after the end record is sent; the 0 lets configureView open a session for the
    // next item.
    setBeginTime(0);
    setEndTime(0);
}

bool WyxRevCourseContentWebController::allowsNavigationTo(std::string_view address) {
    // An address that cannot be parsed is refused just like one with another scheme.
    const auto parts = platform::net::URLParts::parse(address);
    return parts && (parts->scheme == "http" || parts->scheme == "https");
}

void WyxRevCourseContentWebController::webView_decidePolicyForNavigationAction(
    platform::WKWebView&, const platform::WKNavigationAction& action,
    std::function<void(platform::WKNavigationActionPolicy)> decisionHandler) {
    decisionHandler(allowsNavigationTo(action.request.URL)
                        ? platform::WKNavigationActionPolicy::Allow
                        : platform::WKNavigationActionPolicy::Cancel);
}
