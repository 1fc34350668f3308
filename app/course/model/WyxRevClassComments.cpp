/*
 * Maps the paging numbers and the comment list of one reply to their fields. The table is a
 * function-local static, so the first call builds it and later calls return the same one.
 */
#include "app/course/model/WyxRevClassComments.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxRevClassComments::keyTable() const {
    using T = WyxRevClassComments;
    static const ModelKeyTable table = ModelKeyTable("WyxRevClassComments")
                                           .key("numbers", &T::numbers_)
                                           .key("size", &T::size_)
                                           .key("totalElements", &T::totalElements_)
                                           .key("totalPages", &T::totalPages_)
                                           .key("content", &T::content_);
    return table;
}
