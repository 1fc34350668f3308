#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/web/ScriptValue.h"

namespace platform {

// A native object the app exports to a page's scripts under a name: each method a script calls
// gets the call's arguments (an object or array as its JSON text) and answers a value
// (undefined when it has nothing to say). The methods are read when the object is installed.
class ScriptExport {
  public:
    using Method = std::function<ScriptValue(const std::vector<ScriptValue>& arguments)>;

    void setMethod(const std::string& name, Method method) { methods_[name] = std::move(method); }
    const std::map<std::string, Method>& methods() const { return methods_; }
    const Method* method(const std::string& name) const {
        auto it = methods_.find(name);
        return it == methods_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, Method> methods_;
};

}  // namespace platform
