#pragma once

#include <functional>
#include <string>

// The one way out for the models' log lines, so that where they go is decided in one place.
// A console line is the plain line of the console logger; an error line goes to the levelled
// logger at error level. The defaults capture the caller's place.
class ModelLog {
  public:
    enum class Kind { Console, Error };

    static void write(Kind kind, const std::string& message, const char* file = __builtin_FILE(),
                      const char* function = __builtin_FUNCTION(), int line = __builtin_LINE());

    // Tests read the lines here until the levelled logger carries them.
    using Sink = std::function<void(Kind, const std::string&)>;
    static void setSinkForTesting(Sink sink);
};
