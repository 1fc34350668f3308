// The course pages that other subsystems open by class name.
#include "app/course/discussion/WyxClassDetailDiscussionController.h"
#include "app/course/list/WyxCourseViewController.h"
#include "app/framework/KibPageRegistry.h"
#include "app/training/model/KibClass.h"
#include "app/training/model/WyxRevClass.h"

namespace {

void configureCourseList(WyxCourseViewController& page, const KibPageArguments& arguments) {
    const auto& klass = KibPageRegistry::argument(arguments, "course");
    if (klass.is_object()) page.setCourse(makeModel<KibClass>(klass));
}

// The online class tab bar's "讨论", given the class.
void configureDiscussion(WyxClassDetailDiscussionController& page,
                         const KibPageArguments& arguments) {
    const auto& klass = KibPageRegistry::argument(arguments, "onlineClass");
    if (klass.is_object()) page.setOnlineClass(makeModel<WyxRevClass>(klass));
}

void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<WyxCourseViewController>(WyxCourseViewController::kClassName,
                                                        &configureCourseList);
    registry.registerPageClass<WyxClassDetailDiscussionController>(
        WyxClassDetailDiscussionController::kClassName, &configureDiscussion);
}

const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
