#pragma once

#include <vector>

#include "app/gateway/OrvHTTPEngine.h"
#include "app/gateway/OrvHTTPRequest.h"

// The requests a page waits on. The page cancels them together when it leaves for good, so that
// no late answer ends another page's wait, shows its message over another page or moves the
// navigation the person has already left.
class KibPageRequests {
  public:
    // Keeps the request (none is ignored) and lets the finished ones go.
    void keep(const OrvHTTPEngine::Request& request);
    void cancelAll();
    // One of them is still waiting for its answer.
    bool isWaiting() const;

  private:
    std::vector<OrvHTTPEngine::Request> requests_;
};
