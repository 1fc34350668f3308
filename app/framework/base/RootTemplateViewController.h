#pragma once

#include <memory>
#include <string>

#include "app/framework/base/TemplateViewController.h"

class KibClass;

// The second level of the page chain: the QR scan and the dispatch of what it read, opening a
// circle's home and a class's forum.
class RootTemplateViewController : public TemplateViewController {
  public:
    // Starts the QR scan; what the scan page does not handle itself comes back here.
    virtual void didsignupButtonClicked(const std::shared_ptr<platform::Object>& sender);
    // Opens the circle screen on the circle (and category, which may be empty).
    virtual void gotoSubCircleWithCircleId(const std::string& circleId,
                                           const std::string& circleName,
                                           const std::string& categoryId,
                                           const std::string& categoryName);
    // Opens the class's forum inside the class drawer.
    virtual void pushTopicViewWithClass(const std::shared_ptr<KibClass>& klass);
};
