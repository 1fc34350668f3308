#include "app/framework/router/ZoneLinkModels.h"

#include "app/community/model/ZoneCategory.h"
#include "app/community/model/ZoneCircle.h"
#include "app/community/model/ZoneLink.h"
#include "app/community/model/ZoneOperation.h"

std::shared_ptr<ZoneCircle> ZoneLinkModels::circleOf(const KibHomePageLink& link) {
    auto circle = std::make_shared<ZoneCircle>();
    circle->setClass_id(link.trainId());
    circle->setClass_name(link.trainName());
    return circle;
}

std::shared_ptr<ZoneCategory> ZoneLinkModels::categoryOf(const KibHomePageLink& link) {
    auto category = std::make_shared<ZoneCategory>();
    category->setCategoryId(link.categoryId());
    category->setCategoryName(link.categoryName());
    return category;
}

nlohmann::json ZoneLinkModels::topicArgument(const KibHomePageLink& link) {
    auto argument = nlohmann::json::object();
    if (!link.topicId().is_null()) argument["topicId"] = link.topicId();
    return argument;
}

std::shared_ptr<ZoneLink> ZoneLinkModels::zoneLinkOf(const KibHomePageLink& link) {
    auto copy = std::make_shared<ZoneLink>();
    copy->setLinkUrl(link.linkUrl());
    copy->setType(link.type());
    copy->setTrainId(link.trainId());
    copy->setCategoryId(link.categoryId());
    copy->setTopicId(link.topicId());
    copy->setTrainName(link.trainName());
    copy->setCategoryName(link.categoryName());
    return copy;
}

std::shared_ptr<ZoneOperation> ZoneLinkModels::operationWithLink(std::shared_ptr<ZoneLink> link) {
    auto operation = std::make_shared<ZoneOperation>();
    operation->setLink(std::move(link));
    return operation;
}

std::shared_ptr<ZoneOperation> ZoneLinkModels::operationWithLinkUrl(const std::string& address) {
    auto link = std::make_shared<ZoneLink>();
    link->setLinkUrl(address);
    return operationWithLink(std::move(link));
}
