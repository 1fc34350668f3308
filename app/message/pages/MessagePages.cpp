// The message pages that other subsystems open by class name.
#include "app/framework/KibPageRegistry.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/message/model/WyxSubscription.h"
#include "app/message/pages/KibZoneMsgViewController.h"
#include "app/message/pages/WyxCircleSubscribePages.h"
#include "app/message/pages/WyxMineArticleViewController.h"
#include "app/message/pages/WyxMineCommentsSubscribeController.h"
#include "app/message/pages/WyxSubscribeCommentListController.h"
#include "app/message/pages/WyxSubscribeContentViewController.h"
#include "app/message/pages/WyxSubscribeDetailViewController.h"
#include "app/message/pages/WyxSubscribeHistoryViewController.h"
#include "app/message/pages/WyxSubscribeInfoViewController.h"
#include "app/message/pages/WyxSubscribeListViewController.h"
#include "app/message/pages/WyxSubscribeMessageViewController.h"
#include "platform/foundation/Json.h"

namespace {

void configureInfo(WyxSubscribeInfoViewController& page, const KibPageArguments& arguments) {
    if (auto id = platform::Json::text(KibPageRegistry::argument(arguments, "subscribeId"))) {
        page.setSubscribeId(*id);
    }
}

// An account page takes its account in the record's wire form.
template <class Page>
void configureAccount(Page& page, const KibPageArguments& arguments) {
    const auto& subscription = KibPageRegistry::argument(arguments, "subscription");
    if (subscription.is_object()) page.setSubscription(makeModel<WyxSubscription>(subscription));
}

// An article's pages take its id.
template <class Page>
void configureArticle(Page& page, const KibPageArguments& arguments) {
    if (auto id = platform::Json::text(KibPageRegistry::argument(arguments, "articleId"))) {
        page.setArticleId(*id);
    }
}

// The mine tab's collections give the list its type.
void configureCollected(WyxMineArticleViewController& page, const KibPageArguments& arguments) {
    const auto& type = KibPageRegistry::argument(arguments, "type");
    if (type.is_number_unsigned() || type.is_number_integer()) {
        page.setType(type.get<unsigned long>());
    }
}

// A class's page takes the class's message in its wire form.
void configureClass(KibZoneMsgViewController& page, const KibPageArguments& arguments) {
    const auto& message = KibPageRegistry::argument(arguments, "message");
    if (message.is_object()) page.setMessage(makeModel<KibMessageCustom>(message));
}

void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<KibZoneMsgViewController>(KibZoneMsgViewController::kClassName,
                                                         &configureClass);
    registry.registerPageClass<WyxMineCommentsSubscribeController>(
        WyxMineCommentsSubscribeController::kClassName);
    registry.registerPageClass<WyxMineArticleViewController>(
        WyxMineArticleViewController::kClassName, &configureCollected);
    registry.registerPageClass<WyxCircleSubscribeHistoryController>(
        WyxCircleSubscribeHistoryController::kClassName,
        &configureAccount<WyxCircleSubscribeHistoryController>);
    registry.registerPageClass<WyxCircleSubscribeContentViewController>(
        WyxCircleSubscribeContentViewController::kClassName,
        &configureAccount<WyxCircleSubscribeContentViewController>);
    registry.registerPageClass<WyxSubscribeHistoryViewController>(
        WyxSubscribeHistoryViewController::kClassName,
        &configureAccount<WyxSubscribeHistoryViewController>);
    registry.registerPageClass<WyxSubscribeCommentListController>(
        WyxSubscribeCommentListController::kClassName,
        &configureArticle<WyxSubscribeCommentListController>);
    registry.registerPageClass<WyxSubscribeDetailViewController>(
        WyxSubscribeDetailViewController::kClassName,
        &configureArticle<WyxSubscribeDetailViewController>);
    registry.registerPageClass<WyxSubscribeContentViewController>(
        WyxSubscribeContentViewController::kClassName,
        &configureAccount<WyxSubscribeContentViewController>);
    registry.registerPageClass<WyxSubscribeMessageViewController>(
        WyxSubscribeMessageViewController::kClassName);
    registry.registerPageClass<WyxSubscribeListViewController>(
        WyxSubscribeListViewController::kClassName);
    registry.registerPageClass<WyxSubscribeInfoViewController>(
        WyxSubscribeInfoViewController::kClassName, &configureInfo);
}

const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
