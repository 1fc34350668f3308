/*
 * Pushes the web page for an answer and watches its navigations, popping the page and reporting
 * back when the student area is reached.
 */
#include "app/evaluation/EvaluationWebPage.h"

#include <memory>

#include "app/framework/web/WyxKibWebViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WeakRef.h"

void EvaluationWebPage::push(platform::NavigationController& navigation, const std::string& address,
                             std::function<void()> finished) {
    auto page = platform::make<WyxKibWebViewController>();
    page->hideShareBtn();
    // The page stores this callback, so capturing the page strongly would make it own itself and
    // never be freed.
    std::weak_ptr<WyxKibWebViewController> weakPage = page;
    page->setDecideToLoad([weakPage, finished = std::move(finished)](const std::string& url) {
        if (url.find(kStudentArea) == std::string::npos) return;
        auto shown = weakPage.lock();
        if (!shown) return;
        auto* stack = shown->navigationController();
        // A page already on its way out has reported its end.
        if (!stack || stack->topViewController() != shown.get()) return;
        // The pop comes before `finished`, so the caller's action runs once the page has been told
        // to leave.
        stack->popViewControllerAnimated(true);
        if (finished) finished();
    });
    page->setUrlString(address);
    navigation.pushViewController(page, true);
}
