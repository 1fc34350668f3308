#include "app/training/MenusViewController.h"

#include "app/training/model/KibClass.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

void MenusViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    classLabel_ = std::make_shared<platform::Label>(platform::Rect(15, 80, 250, 20));
    view()->addSubview(classLabel_);
}

void MenusViewController::setCourse(std::shared_ptr<KibClass> course) {
    course_ = std::move(course);
    std::string shown;
    if (course_) {
        shown = platform::Json::text(course_->class_name())
                    .value_or(platform::Json::text(course_->class_id()).value_or(""));
    }
    classLabel_->setText(shown);
}
