/*
 * Ties the wire keys of a menu item to its fields, nested items included.
 */
#include "app/message/model/WyxSubscriptionMenu.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxSubscriptionMenu::keyTable() const {
    using T = WyxSubscriptionMenu;
    // "subMenu" leads to a list of this same class, so sub-items share these keys. "order" is only
    // stored; nothing here sorts by it.
    static const ModelKeyTable table = ModelKeyTable("WyxSubscriptionMenu")
                                           .key("menuName", &T::menuName_)
                                           .key("menuId", &T::menuId_)
                                           .key("order", &T::order_)
                                           .key("contentType", &T::contentType_)
                                           .key("articleId", &T::articleId_)
                                           .key("url", &T::url_)
                                           .key("subMenu", &T::subMenu_);
    return table;
}
