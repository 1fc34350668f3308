#pragma once

#include <map>
#include <memory>
#include <string>

namespace platform {
class Control;
}  // namespace platform

// The sends of a page under way, each named by the record it sends: a second tap while a
// record's send runs does nothing, and the control tapped is inert until the answer (or the
// failure) arrives. One tap, one request, also when the row's cell is reused meanwhile.
class KibSendingMarks {
  public:
    // Marks the record's send begun and the control inert; false when one is under way.
    bool begin(const std::string& key, platform::Control* control);
    // The record's answer is in: a new tap may send it again.
    void end(const std::string& key);
    bool isSending(const std::string& key) const { return running_.count(key) != 0; }

  private:
    std::map<std::string, std::weak_ptr<platform::Control>> running_;
};
