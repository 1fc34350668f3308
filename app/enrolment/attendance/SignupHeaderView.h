#pragma once

#include <string>

#include "platform/ui/View.h"

// The class name and the person on top of the sign detail tables: a white panel over a 10 pt
// strip of the page grey, as tall as the wrapped name needs.
class SignupHeaderView : public platform::View {
  public:
    SignupHeaderView(const platform::Rect& frame, const std::string& className,
                     const std::string& userName);
};
