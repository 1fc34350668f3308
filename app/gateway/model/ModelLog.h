#pragma once

#include <string>

// The one way out for the models' log lines, so that where they go is decided in one place.
// A console line is a plain info-level line of the levelled logger; an error line is logged at
// error level. The defaults capture the caller's place.
class ModelLog {
  public:
    enum class Kind { Console, Error };

    static void write(Kind kind, const std::string& message, const char* file = __builtin_FILE(),
                      const char* function = __builtin_FUNCTION(), int line = __builtin_LINE());
};
