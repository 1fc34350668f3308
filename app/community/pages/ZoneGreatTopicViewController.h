#pragma once

#include <memory>
#include <string>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPRequest.h"

namespace platform {
class Label;
}

// The featured topics of the open circle (the circle context of ZoneMenuManager). It stands in
// its least form: it names itself and the circle it lists, and can be adjusted for a push from
// outside the circle screen.
class ZoneGreatTopicViewController : public TemplateViewController {
  public:
    static constexpr const char* kClassName = "ZoneGreatTopicViewController";

    void viewDidLoad() override;

    // For a list pushed from outside the circle screen: the standard back button, the running
    // request cancelled, the header rebuilt for the circle that is open now.
    void changeStyleToAdjustEnteredFromHomePage();
    bool isEnteredFromHomePage() const { return enteredFromHomePage_; }

    const std::shared_ptr<OrvHTTPRequest>& request() const { return request_; }
    void setRequest(std::shared_ptr<OrvHTTPRequest> request) { request_ = std::move(request); }
    // "circleId: …", and " categoryId: …" when the context has a category.
    std::string headerText() const;

  private:
    void rebuildHeader();

    std::shared_ptr<OrvHTTPRequest> request_;
    std::shared_ptr<platform::Label> header_;
    bool enteredFromHomePage_ = false;
};
