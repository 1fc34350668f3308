/*
 * Binds the album's attachments and paging record to their keys, in one table built on first use.
 */
#include "app/training/model/KibAlbums.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& KibAlbums::keyTable() const {
    static const ModelKeyTable table =
        ModelKeyTable("KibAlbums").key("items", &KibAlbums::items_).key("page", &KibAlbums::page_);
    return table;
}
