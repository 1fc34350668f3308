/*
 * Gives the online document player the shared grey page and cover colours in place of its base
 * class's own.
 */
#include "app/course/online/WyxRevCourseContentDocController.h"

#include "app/course/online/WyxRevCourseContentCommon.h"

platform::Color WyxRevCourseContentDocController::pageColor() const {
    return WyxRevCourseContentCommon::pageColor();
}

platform::Color WyxRevCourseContentDocController::coverColor() const {
    return WyxRevCourseContentCommon::coverColor();
}
