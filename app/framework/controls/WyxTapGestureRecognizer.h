#pragma once

#include <cstdint>

#include "platform/ui/TapGestureRecognizer.h"

// A tap recogniser that carries a number, so one target tells its recognisers apart.
class WyxTapGestureRecognizer : public platform::TapGestureRecognizer {
  public:
    using TapGestureRecognizer::TapGestureRecognizer;

    std::uint64_t tag() const { return tag_; }
    void setTag(std::uint64_t tag) { tag_ = tag; }

  private:
    std::uint64_t tag_ = 0;
};
