/*
 * Holds a page's unfinished requests so that they can be asked about or cancelled as a group.
 */
#include "app/framework/base/KibPageRequests.h"

#include <algorithm>
#include <utility>

void KibPageRequests::keep(const OrvHTTPEngine::Request& request) {
    std::erase_if(requests_, [](const OrvHTTPEngine::Request& kept) {
        return kept->isFinished() || kept->isCancelled();
    });
    if (request) requests_.push_back(request);
}

bool KibPageRequests::isWaiting() const {
    return std::any_of(requests_.begin(), requests_.end(), [](const OrvHTTPEngine::Request& kept) {
        return !kept->isFinished() && !kept->isCancelled();
    });
}

void KibPageRequests::cancelAll() {
    // The list is emptied before the first cancel, so a callback that calls keep() does not change
    // the list being walked.
    for (const auto& request : std::exchange(requests_, {})) request->cancel();
}
