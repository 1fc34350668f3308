/*
 * Binds the JSON keys of a login result to the text fields that hold them.
 */
#include "app/session/login/model/OrvTovraResultModel.h"

#include "platform/foundation/JsonPropertyList.h"

const platform::JsonPropertyList& OrvTovraResultModel::jsonProperties() const {
    // Built on the first call and shared by all instances, since it holds member pointers, not
    // values.
    static const platform::JsonPropertyList list =
        platform::JsonPropertyList()
            .text("result", &OrvTovraResultModel::result_)
            .text("accessToken", &OrvTovraResultModel::accessToken_)
            .text("refreshToken", &OrvTovraResultModel::refreshToken_)
            .text("openId", &OrvTovraResultModel::openId_);
    return list;
}
