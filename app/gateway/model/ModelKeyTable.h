#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/gateway/model/KeyValueModel.h"

// A model's keys, declared once: each JSON key names the member that takes its value, and the
// member's type says how (the JSON value as it stands, a nested model, a list of models). Flags
// say where else the key appears (the request dictionary, the archive). Each model class keeps
// one static table:
//
//   const ModelKeyTable& KibPage::keyTable() const {
//       static const ModelKeyTable table = ModelKeyTable("KibPage")
//           .key("page_size", &KibPage::page_size_, ModelKeyTable::kSent)
//           .key("total_page", &KibPage::total_page_);
//       return table;
//   }
class ModelKeyTable {
  public:
    enum Form : unsigned {
        kBuilt = 0,                // only read from the JSON the model is built from
        kSent = 1u << 0,           // in dictionary(), JSON null when absent
        kSentIfPresent = 1u << 1,  // in dictionary(), only when present
        kArchived = 1u << 2,       // in the keyed archive, under the key
    };

    struct Entry {
        std::string key;
        unsigned forms = kBuilt;
        std::function<void(KeyValueModel&, const nlohmann::json&)> set;
        std::function<nlohmann::json(const KeyValueModel&)> get;  // JSON-valued members only
    };

    explicit ModelKeyTable(std::string className) : className_(std::move(className)) {}
    // A subclass's table: the base's keys, then its own (a key declared again replaces the base's).
    ModelKeyTable(std::string className, const ModelKeyTable& base);

    // A JSON value as it stands; JSON null is absent.
    template <class M>
    ModelKeyTable& key(std::string key, nlohmann::json M::*member, unsigned forms = kBuilt) {
        return add({std::move(key), forms,
                    [member](KeyValueModel& m, const nlohmann::json& v) {
                        static_cast<M&>(m).*member = v;
                    },
                    [member](const KeyValueModel& m) { return static_cast<const M&>(m).*member; }});
    }

    // A JSON value that keeps a JSON null apart from an absent key, where the model keeps nulls.
    template <class M>
    ModelKeyTable& key(std::string key, std::optional<nlohmann::json> M::*member,
                       unsigned forms = kBuilt) {
        return add({std::move(key), forms,
                    [member](KeyValueModel& m, const nlohmann::json& v) {
                        auto& field = static_cast<M&>(m).*member;
                        if (v.is_null() && !m.keepsNullValues()) {
                            field.reset();
                        } else {
                            field = v;
                        }
                    },
                    [member](const KeyValueModel& m) {
                        return (static_cast<const M&>(m).*member).value_or(nullptr);
                    }});
    }

    // A nested model built from the value (a JSON null is absent where the model drops nulls).
    template <class M, class Sub>
    ModelKeyTable& key(std::string key, std::shared_ptr<Sub> M::*member) {
        return add({std::move(key), kBuilt,
                    [member](KeyValueModel& m, const nlohmann::json& v) {
                        auto& field = static_cast<M&>(m).*member;
                        field = v.is_null() && !m.keepsNullValues() ? nullptr : makeModel<Sub>(v);
                    },
                    nullptr});
    }

    // A list of models, one per element in order; JSON null, or a value that is no array, gives
    // an empty list (an absent key leaves the list absent).
    template <class M, class Sub>
    ModelKeyTable& key(std::string key,
                       std::optional<std::vector<std::shared_ptr<Sub>>> M::*member) {
        return add({std::move(key), kBuilt,
                    [member](KeyValueModel& m, const nlohmann::json& v) {
                        std::vector<std::shared_ptr<Sub>> list;
                        if (v.is_array()) {
                            list.reserve(v.size());
                            for (const auto& element : v) list.push_back(makeModel<Sub>(element));
                        }
                        static_cast<M&>(m).*member = std::move(list);
                    },
                    nullptr});
    }

    // A key with a conversion of its own.
    template <class M>
    ModelKeyTable& convert(std::string key, std::function<void(M&, const nlohmann::json&)> set) {
        return add({std::move(key), kBuilt,
                    [set = std::move(set)](KeyValueModel& m, const nlohmann::json& v) {
                        set(static_cast<M&>(m), v);
                    },
                    nullptr});
    }

    // A key the model knows and drops without a log line.
    ModelKeyTable& drop(std::string key);

    const std::string& className() const { return className_; }
    const Entry* find(const std::string& key) const;
    const std::vector<Entry>& entries() const { return entries_; }
    bool sendsAny() const;

  private:
    ModelKeyTable& add(Entry entry);

    std::string className_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};
