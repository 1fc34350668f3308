#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

// The one error value every error callback receives: the server's "message_code" and
// "description", or the code and text of a failed transfer.
class OrvRequestError {
  public:
    std::int64_t messageCode() const { return messageCode_; }
    void setMessageCode(std::int64_t code) { messageCode_ = code; }
    const std::optional<std::string>& message() const { return message_; }
    void setMessage(std::optional<std::string> message) { message_ = std::move(message); }

  private:
    std::int64_t messageCode_ = 0;
    std::optional<std::string> message_;
};
