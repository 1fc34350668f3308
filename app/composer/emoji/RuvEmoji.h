#pragma once

#include <memory>
#include <string>

// One emoji shown in a text: its bundle picture's name and its code.
class RuvEmoji {
  public:
    static std::shared_ptr<RuvEmoji> emojiWithUrl(std::string url, std::string code);

    const std::string& url() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& code() const { return code_; }
    void setCode(std::string code) { code_ = std::move(code); }
    // "url:<url>\ncode:<code>".
    std::string description() const;

  private:
    std::string url_;
    std::string code_;
};
