#pragma once

#include <memory>

#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/WeakRef.h"

class KibClass;

namespace platform {
class Label;
}

// The class menu shown as the class drawer's right side: it knows the class and the class's
// forum page, which it brings back to the centre. Here it shows the class it is the menu of.
class MenusViewController : public TemplateViewController {
  public:
    void viewDidLoad() override;

    std::shared_ptr<platform::ViewController> topicVC() const { return topicVC_.lock(); }
    void setTopicVC(platform::WeakRef<platform::ViewController> page) {
        topicVC_ = std::move(page);
    }
    const std::shared_ptr<KibClass>& course() const { return course_; }
    void setCourse(std::shared_ptr<KibClass> course);

  private:
    platform::WeakRef<platform::ViewController> topicVC_;
    std::shared_ptr<KibClass> course_;
    std::shared_ptr<platform::Label> classLabel_;
};
