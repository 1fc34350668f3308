/*
 * Makes a new page object on each call, numbered from 1, with the caller's size.
 */
#include "app/enrolment/attendance/WyxSignPaging.h"

#include "app/gateway/model/KibPage.h"

std::shared_ptr<KibPage> WyxSignPaging::firstPage(long long size) {
    auto page = std::make_shared<KibPage>();
    page->setCurrent_page(1);
    page->setPage_size(size);
    return page;
}
