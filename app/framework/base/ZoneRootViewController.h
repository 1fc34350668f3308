#pragma once

#include <memory>

#include "app/framework/base/RootTemplateViewController.h"

class ZoneCategory;
class ZoneCircle;
class ZoneOperation;

// The third level of the page chain: the link router, the one place that turns a link into a
// page, and the rules for entering a circle.
class ZoneRootViewController : public RootTemplateViewController {
  public:
    virtual void handleJumpWith(const std::shared_ptr<ZoneOperation>& operation);
    // Opens the circle (with the category, which may be null) once the user's membership is
    // settled; then pushes `page` when one is given.
    virtual void pushCircle(const std::shared_ptr<ZoneCircle>& circle,
                            const std::shared_ptr<ZoneCategory>& category,
                            const std::shared_ptr<platform::ViewController>& page);
};
