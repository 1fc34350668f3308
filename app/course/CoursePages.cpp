// The course pages that other subsystems open by class name.
#include "app/course/discussion/WyxClassDetailDiscussionController.h"
#include "app/course/list/WyxCourseViewController.h"
#include "app/course/online/WyxRevCourseViewController.h"
#include "app/framework/KibPageRegistry.h"
#include "app/training/model/KibClass.h"
#include "app/training/model/WyxRevClass.h"
#include "app/training/model/WyxRevClassDetail.h"
#include "app/training/model/WyxRevTask.h"

namespace {

// The model of the argument under the key, none when it was not given as a dictionary.
template <class Model>
std::shared_ptr<Model> modelArgument(const KibPageArguments& arguments, std::string_view key) {
    const auto& value = KibPageRegistry::argument(arguments, key);
    return value.is_object() ? makeModel<Model>(value) : nullptr;
}

// Without a usable "course" the setter isn't called at all, so the page keeps the state it was
// made with.
void configureCourseList(WyxCourseViewController& page, const KibPageArguments& arguments) {
    if (auto klass = modelArgument<KibClass>(arguments, "course")) page.setCourse(klass);
}

// Here each setter is called whatever was given: a missing or non-dictionary argument reaches the
// page as a null pointer, and the three don't depend on each other.
void configureOnlineCourse(WyxRevCourseViewController& page, const KibPageArguments& arguments) {
    page.setRevClass(modelArgument<WyxRevClass>(arguments, "revClass"));
    page.setClassDetail(modelArgument<WyxRevClassDetail>(arguments, "classDetail"));
    page.setTask(modelArgument<WyxRevTask>(arguments, "task"));
}

// The online class tab bar's "讨论", given the class.
void configureDiscussion(WyxClassDetailDiscussionController& page,
                         const KibPageArguments& arguments) {
    // As with the course list, the page's setter is skipped when the argument isn't a dictionary,
    // so no null class is passed.
    const auto& klass = KibPageRegistry::argument(arguments, "onlineClass");
    if (klass.is_object()) page.setOnlineClass(makeModel<WyxRevClass>(klass));
}

// Ties each page's class name to its type and to the function that fills it from the arguments.
// The function's page parameter must be the type named in the template argument.
void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<WyxCourseViewController>(WyxCourseViewController::kClassName,
                                                        &configureCourseList);
    registry.registerPageClass<WyxRevCourseViewController>(WyxRevCourseViewController::kClassName,
                                                           &configureOnlineCourse);
    registry.registerPageClass<WyxClassDetailDiscussionController>(
        WyxClassDetailDiscussionController::kClassName, &configureDiscussion);
}

// Built during static initialization, with registerPages handed to its constructor. Nothing else
// here refers to it, so it must stay even though it looks unused.
const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
