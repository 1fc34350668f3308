/*
 * Supplies the two-list container with its topic comments page and its article comments page. The
 * base makes and keeps both; the getters cast its pages and give null before then. Since titles()
 * is empty here, the title view uses its default texts.
 */
#include "app/people/containers/WyxMineCommentsController.h"

#include "app/community/mine/WyxMineCommentsTopicController.h"
#include "app/message/pages/WyxMineCommentsSubscribeController.h"

std::shared_ptr<WyxMineCommentsTopicController> WyxMineCommentsController::leftVC() const {
    return std::dynamic_pointer_cast<WyxMineCommentsTopicController>(leftPage());
}

std::shared_ptr<WyxMineCommentsSubscribeController> WyxMineCommentsController::rightVC() const {
    return std::dynamic_pointer_cast<WyxMineCommentsSubscribeController>(rightPage());
}

std::shared_ptr<platform::ViewController> WyxMineCommentsController::makeLeftPage() {
    return platform::make<WyxMineCommentsTopicController>();
}

std::shared_ptr<platform::ViewController> WyxMineCommentsController::makeRightPage() {
    return platform::make<WyxMineCommentsSubscribeController>();
}
