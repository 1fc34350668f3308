#pragma once

#include <utility>

// Declares one model property: the stored value (`name_`), its getter `name()` and its setter
// `setName(value)`. It leaves the class in its private section, so properties go last.
#define MODEL_PROPERTY(Type, name, Name) \
  public:                                \
    const Type& name() const {           \
        return name##_;                  \
    }                                    \
    void set##Name(Type value) {         \
        name##_ = std::move(value);      \
    }                                    \
                                         \
  private:                               \
    Type name##_ {}
