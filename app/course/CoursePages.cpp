// The course pages that other subsystems open by class name.
#include "app/course/list/WyxCourseViewController.h"
#include "app/framework/KibPageRegistry.h"
#include "app/training/model/KibClass.h"

namespace {

void configureCourseList(WyxCourseViewController& page, const KibPageArguments& arguments) {
    const auto& klass = KibPageRegistry::argument(arguments, "course");
    if (klass.is_object()) page.setCourse(makeModel<KibClass>(klass));
}

void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<WyxCourseViewController>(WyxCourseViewController::kClassName,
                                                        &configureCourseList);
}

const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
