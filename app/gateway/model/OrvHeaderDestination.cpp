/*
 * Links the destination's JSON keys to its members through one table that all instances share.
 */
#include "app/gateway/model/OrvHeaderDestination.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& OrvHeaderDestination::keyTable() const {
    using T = OrvHeaderDestination;
    // A function-local static is built once, even with several threads, so the returned reference
    // stays valid after the call.
    static const ModelKeyTable table = ModelKeyTable("OrvHeaderDestination")
                                           .key("source", &T::source_)
                                           .key("target", &T::target_)
                                           .key("service", &T::service_)
                                           .key("version", &T::version_)
                                           .key("mode", &T::mode_)
                                           .key("sync", &T::sync_);
    return table;
}
