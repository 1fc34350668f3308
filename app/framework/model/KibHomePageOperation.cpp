/*
 * Maps the JSON of an app link onto the operation; "id" and "identify" both fill identify_.
 */
#include "app/framework/model/KibHomePageOperation.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& KibHomePageOperation::keyTable() const {
    using T = KibHomePageOperation;
    static const ModelKeyTable table =
        ModelKeyTable("KibHomePageOperation")
            .key("name", &T::name_)
            .key("id", &T::identify_)
            .key("identify", &T::identify_)
            .key("app", &T::app_)
            .convert<T>("link", [](T& operation, const nlohmann::json& value) {
                // initWithLinkUrl makes an object for any value, so a link of the wrong type
                // becomes an empty one, not null.
                operation.link_ = KibHomePageLink::initWithLinkUrl(value);
            });
    return table;
}
