/*
 * Pairs a reply's paging record with its list of courses; the list is optional, so an unset list
 * can be told from an empty one.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/course/model/KibCourse.h"
#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/ModelProperty.h"

// One page of a class's courses ("kib.onlinecourse.newlist"), in server order.
class KibCourses : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(std::shared_ptr<KibPage>, page, Page);
    MODEL_PROPERTY(std::optional<std::vector<std::shared_ptr<KibCourse>>>, items, Items);
};
