#pragma once

#include <functional>
#include <string>

namespace platform {
class NavigationController;
}

// The app-wide web page on which a trainee answers an evaluation or a questionnaire: no share
// button, and once one of its navigations reaches the service's student area ("kib/student")
// the answer is in, so the page is popped and `finished` runs (once).
class EvaluationWebPage {
  public:
    static constexpr const char* kStudentArea = "kib/student";

    static void push(platform::NavigationController& navigation, const std::string& address,
                     std::function<void()> finished);
};
