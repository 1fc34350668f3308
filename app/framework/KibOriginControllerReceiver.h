#pragma once

#include <memory>

namespace platform {
class ViewController;
}

// A page that goes back to the page that opened it when its flow ends (the enrolment pages).
// Pages opened through the page registry get their origin through this, since a page is no
// argument value; the origin is not owned.
class KibOriginControllerReceiver {
  public:
    virtual ~KibOriginControllerReceiver() = default;
    virtual void setOriginController(const std::weak_ptr<platform::ViewController>& origin) = 0;
};
