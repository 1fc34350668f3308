/*
 * Fills the two-list container with a topic page and an article page and hands both the same type.
 * The base asks the two factories for the pages and keeps them; the typed getters cast what it
 * holds and give null while there is no page. setType therefore passes the type on only to pages
 * already made.
 */
#include "app/people/containers/WyxMineCollectOrReviewContainerController.h"

#include "app/community/mine/MineTopicViewController.h"
#include "app/message/pages/WyxMineArticleViewController.h"

void WyxMineCollectOrReviewContainerController::setType(unsigned long type) {
    type_ = type;
    if (auto left = leftVC()) left->setMineTopicType(static_cast<long long>(type));
    if (auto right = rightVC()) right->setType(type);
}

std::shared_ptr<MineTopicViewController> WyxMineCollectOrReviewContainerController::leftVC() const {
    return std::dynamic_pointer_cast<MineTopicViewController>(leftPage());
}

std::shared_ptr<WyxMineArticleViewController> WyxMineCollectOrReviewContainerController::rightVC()
    const {
    return std::dynamic_pointer_cast<WyxMineArticleViewController>(rightPage());
}

std::shared_ptr<platform::ViewController>
WyxMineCollectOrReviewContainerController::makeLeftPage() {
    return platform::make<MineTopicViewController>();
}

std::shared_ptr<platform::ViewController>
WyxMineCollectOrReviewContainerController::makeRightPage() {
    return platform::make<WyxMineArticleViewController>();
}
