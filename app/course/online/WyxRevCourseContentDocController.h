#pragma once

#include "app/course/players/WyxCourseContentDocController.h"

// The document player of an online course: the face-to-face one on grey.
class WyxRevCourseContentDocController : public WyxCourseContentDocController {
  protected:
    platform::Color pageColor() const override;
    platform::Color coverColor() const override;
};
