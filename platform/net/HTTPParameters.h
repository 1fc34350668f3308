#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::net {

// An operation's parameters: names with JSON values, in the order they were given. A name given
// twice keeps its first place and takes the later value, as a dictionary would.
class HTTPParameters {
  public:
    using Entry = std::pair<std::string, nlohmann::json>;

    HTTPParameters() = default;
    HTTPParameters(std::initializer_list<Entry> entries);
    // The members of a JSON object in the object's iteration order; anything else gives none.
    static HTTPParameters fromJSON(const nlohmann::json& object);
    static HTTPParameters fromJSON(const nlohmann::ordered_json& object);

    void set(std::string name, nlohmann::json value);
    const nlohmann::json* find(std::string_view name) const;
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }

    // Flat name and text pairs, as form fields and query items carry them: nested objects become
    // "name[key]", arrays "name[]"; strings as they are, numbers in JSON notation, booleans as
    // "1" and "0", null as the empty text (so a null field is still sent).
    std::vector<std::pair<std::string, std::string>> fieldPairs() const;
    // Percent-escaped "a=1&b=2" (everything but letters, digits and "-._~" escaped, spaces
    // as "%20"), for a query or an application/x-www-form-urlencoded body.
    std::string formEncoded() const;

  private:
    std::vector<Entry> entries_;
};

}  // namespace platform::net
