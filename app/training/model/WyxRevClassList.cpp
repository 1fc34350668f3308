/*
 * Maps the keys of a page reply onto the list's fields, on top of the table of its base class.
 */
#include "app/training/model/WyxRevClassList.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxRevClassList::keyTable() const {
    using T = WyxRevClassList;
    // Built once and shared by all instances. The base call is qualified on purpose: a plain
    // keyTable() would re-enter this function while its static is still being made.
    static const ModelKeyTable table = ModelKeyTable("WyxRevClassList", KibClassList::keyTable())
                                           .key<WyxRevClass>("items", &KibClassList::items_)
                                           .key("numbers", &T::numbers_)
                                           .key("size", &T::size_)
                                           .key("totalElements", &T::totalElements_)
                                           .key("totalPages", &T::totalPages_)
                                           .key("content", &T::content_);
    return table;
}
