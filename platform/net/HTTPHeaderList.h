#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::net {

// Header fields in the order they were given or received; names compare without case. A reply
// may repeat a field ("Set-Cookie"), so lookups come in a first-value and an all-values form.
class HTTPHeaderList {
  public:
    using Field = std::pair<std::string, std::string>;

    void add(std::string name, std::string value);
    // Replaces every field of that name by one, at the place of the first.
    void set(std::string name, std::string value);
    void remove(std::string_view name);
    std::optional<std::string> find(std::string_view name) const;
    std::vector<std::string> findAll(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name).has_value(); }
    const std::vector<Field>& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }
    void clear() { fields_.clear(); }
    std::size_t byteSize() const;

    static bool sameName(std::string_view a, std::string_view b);

  private:
    std::vector<Field> fields_;
};

}  // namespace platform::net
