/*
 * Reuses the list page of its base class and replaces the title, the empty text and the two
 * requests, which go to the questionnaire calls of the engine. The class and project ids must be
 * set before the list is requested, because requestList reads them at each call.
 */
#include "app/evaluation/results/WyxQuestionnaireNotListViewController.h"

#include "platform/ui/NavigationItem.h"

void WyxQuestionnaireNotListViewController::didCreate() {
    // The base runs first, so the title set after it is the one that stays.
    EvaluationNotListViewController::didCreate();
    navigationItem().setTitle(kTitle);
}

void WyxQuestionnaireNotListViewController::requestList(long page, Completion completion,
                                                        KibHTTPEngine::ErrorBlock error) {
    pageRequests().keep(KibHTTPEngine::sharedEngine()->getQuestionnaireNotListWith(
        classId_, proj_id_, static_cast<int>(page), std::move(completion), std::move(error)));
}

void WyxQuestionnaireNotListViewController::requestReminder(const std::string& ids,
                                                            Completion completion,
                                                            KibHTTPEngine::ErrorBlock error) {
    pageRequests().keep(KibHTTPEngine::sharedEngine()->sendNoQuestionnaireTips(
        classId_, ids, std::move(completion), std::move(error)));
}
