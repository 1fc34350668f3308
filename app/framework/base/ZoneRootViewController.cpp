#include "app/framework/base/ZoneRootViewController.h"

void ZoneRootViewController::handleJumpWith(const std::shared_ptr<ZoneOperation>& operation) {}

void ZoneRootViewController::pushCircle(const std::shared_ptr<ZoneCircle>& circle,
                                        const std::shared_ptr<ZoneCategory>& category,
                                        const std::shared_ptr<platform::ViewController>& page) {}
