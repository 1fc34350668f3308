#pragma once

#include <functional>
#include <string>

namespace platform {
class ViewController;
}

// What the two batch pages share: the confirmation of how many sign-ins on behalf and leaves a
// batch holds, and the message when it holds none.
class WyxSignBatch {
  public:
    static constexpr const char* kNothingMarked = "请选择代签或准假";

    // "代签%@次，准假%@次".
    static std::string message(long long onBehalf, long long leave);
    // The alert without title, "确定" running `send`, "取消" doing nothing.
    static void confirm(platform::ViewController& page, long long onBehalf, long long leave,
                        std::function<void()> send);
};
