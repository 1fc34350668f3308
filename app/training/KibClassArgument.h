#pragma once

#include <nlohmann/json.hpp>

class KibClass;
class WyxRevClass;

// A class in the wire form its model is built from, as the class pages hand it to pages they
// open by name: every field the class holds under its own key, absent ones left out.
class KibClassArgument {
  public:
    static nlohmann::json of(const KibClass& klass);
    // The face-to-face fields and the online ones.
    static nlohmann::json ofOnline(const WyxRevClass& klass);
};
