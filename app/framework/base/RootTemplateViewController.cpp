#include "app/framework/base/RootTemplateViewController.h"

void RootTemplateViewController::gotoSubCircleWithCircleId(const std::string& circleId,
                                                           const std::string& circleName,
                                                           const std::string& categoryId,
                                                           const std::string& categoryName) {}

void RootTemplateViewController::pushTopicViewWithClass(const std::shared_ptr<KibClass>& klass) {}

void RootTemplateViewController::didsignupButtonClicked(
    const std::shared_ptr<platform::Object>& sender) {}
