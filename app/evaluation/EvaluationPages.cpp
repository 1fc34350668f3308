// The evaluation and questionnaire pages that other subsystems open by class name, with the
// arguments their openers pass: a class id, an evaluation type, the class record as "mainClass"
// or "course", and an online class with its task as "revClass" and "task".
#include "app/evaluation/questionnaire/WyxAdminQuestionnaireListController.h"
#include "app/evaluation/questionnaire/WyxQuestionnaireViewController.h"
#include "app/evaluation/questionnaire/WyxStuQuestionnaireListController.h"
#include "app/evaluation/results/EvaluationViewController.h"
#include "app/evaluation/student/KibAppraiseViewController.h"
#include "app/evaluation/student/WyxEvaluateStuParentController.h"
#include "app/evaluation/student/WyxRevEvaluateListController.h"
#include "app/framework/KibPageRegistry.h"
#include "app/training/model/KibClass.h"
#include "app/training/model/WyxRevClass.h"
#include "app/training/model/WyxRevTask.h"
#include "platform/foundation/Json.h"

namespace {

// When the argument yields no text the id becomes the empty string, so setClassId gets a string in
// either case.
std::string classIdOf(const KibPageArguments& arguments) {
    return platform::Json::text(KibPageRegistry::argument(arguments, "classId")).value_or("");
}

// Builds a Model only from an argument that is a JSON object. Anything else, such as null or plain
// text, gives a null pointer, which the configure functions pass on to the page's setter.
template <class Model>
std::shared_ptr<Model> modelOf(const KibPageArguments& arguments, std::string_view key) {
    const auto& value = KibPageRegistry::argument(arguments, key);
    return value.is_object() ? makeModel<Model>(value) : nullptr;
}

// The pages that take the class id alone.
template <class Page>
void configureClassId(Page& page, const KibPageArguments& arguments) {
    page.setClassId(classIdOf(arguments));
}

// The type falls back to 0 when the argument yields no integer, and the class record may be null;
// neither stops the page from being configured.
void configureSummary(EvaluationViewController& page, const KibPageArguments& arguments) {
    page.setClassId(classIdOf(arguments));
    page.setType(platform::Json::integer(KibPageRegistry::argument(arguments, "type")).value_or(0));
    page.setMainClass(modelOf<KibClass>(arguments, "mainClass"));
}

void configureAppraise(KibAppraiseViewController& page, const KibPageArguments& arguments) {
    page.setCourse(modelOf<KibClass>(arguments, "course"));
}

// The two records are read independently, so the page can receive one of them together with a null
// pointer for the other.
void configureTask(WyxQuestionnaireViewController& page, const KibPageArguments& arguments) {
    page.setRevClass(modelOf<WyxRevClass>(arguments, "revClass"));
    page.setTask(modelOf<WyxRevTask>(arguments, "task"));
}

// Pairs each page's class name with the function that copies the opener's arguments into that
// page. The function must take the page type being registered, so a new page needs its own
// configure function or an instantiation of configureClassId.
void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<EvaluationViewController>(EvaluationViewController::kClassName,
                                                         &configureSummary);
    // configureClassId is instantiated separately for each page type, so these pages need no
    // common base class, only a setClassId that accepts a string.
    registry.registerPageClass<WyxRevEvaluateListController>(
        WyxRevEvaluateListController::kClassName, &configureClassId<WyxRevEvaluateListController>);
    registry.registerPageClass<WyxEvaluateStuParentController>(
        WyxEvaluateStuParentController::kClassName,
        &configureClassId<WyxEvaluateStuParentController>);
    registry.registerPageClass<WyxAdminQuestionnaireListController>(
        WyxAdminQuestionnaireListController::kClassName,
        &configureClassId<WyxAdminQuestionnaireListController>);
    registry.registerPageClass<WyxStuQuestionnaireListController>(
        WyxStuQuestionnaireListController::kClassName,
        &configureClassId<WyxStuQuestionnaireListController>);
    registry.registerPageClass<KibAppraiseViewController>(KibAppraiseViewController::kClassName,
                                                          &configureAppraise);
    registry.registerPageClass<WyxQuestionnaireViewController>(
        WyxQuestionnaireViewController::kClassName, &configureTask);
}

// Constructing this object during static initialization hands registerPages to the registry.
// Nothing refers to kPages by name, yet removing it would leave the pages above unregistered, as
// registerPages is visible only in this file.
const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
