#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/gateway/model/KeyValueModel.h"
#include "app/gateway/model/ModelArchive.h"
#include "platform/foundation/Json.h"

// A model's keys, declared once: each JSON key names the member that takes its value, and the
// member's type says how (the JSON value as it stands, a number or flag read as the platform
// reads one, a nested model, a list of models). Flags say where else the key appears (the request
// dictionary, the archive). Each model class keeps one static table:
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
        kBuiltFromNull = 1u << 3,  // a nested model: a JSON null too gives an (empty) model
        kArchiveKey = 1u << 4,     // a key of the archive only: no dictionary key builds it
    };

    struct Entry {
        using Setter = std::function<void(KeyValueModel&, const nlohmann::json&)>;
        using Getter = std::function<nlohmann::json(const KeyValueModel&)>;

        Entry(std::string key, unsigned forms, Setter set, Getter get)
            : key(std::move(key)), forms(forms), set(std::move(set)), get(std::move(get)) {}

        std::string key;
        unsigned forms = kBuilt;
        Setter set;
        Getter get;  // JSON-valued members only
        // The request dictionary's and the archive's forms where they are not get and set: a
        // nested model is sent as its dictionary and archived as its own archive.
        Getter send;
        Getter encode;
        Setter decode;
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

    // A whole number as the platform reads one: a fraction cut toward zero, a flag as 0 or 1, a
    // text by its leading integer; JSON null, or a value with no such reading, gives 0.
    template <class M>
    ModelKeyTable& key(std::string key, long long M::*member, unsigned forms = kBuilt) {
        return scalar(std::move(key), member, forms, [](const nlohmann::json& v) -> long long {
            return platform::Json::integer(v).value_or(0);
        });
    }

    // A real number read the same way; 0 when there is none.
    template <class M>
    ModelKeyTable& key(std::string key, double M::*member, unsigned forms = kBuilt) {
        return scalar(std::move(key), member, forms, [](const nlohmann::json& v) {
            return platform::Json::number(v).value_or(0.0);
        });
    }

    // A flag: a boolean, a number other than 0, or a text that reads true ("YES", "true", "1");
    // false otherwise.
    template <class M>
    ModelKeyTable& key(std::string key, bool M::*member, unsigned forms = kBuilt) {
        return scalar(std::move(key), member, forms, [](const nlohmann::json& v) {
            return platform::Json::boolean(v).value_or(false);
        });
    }

    // A flag read the same way that stays unset for JSON null or a value with no truth value.
    template <class M>
    ModelKeyTable& key(std::string key, std::optional<bool> M::*member, unsigned forms = kBuilt) {
        return add({std::move(key), forms,
                    [member](KeyValueModel& m, const nlohmann::json& v) {
                        static_cast<M&>(m).*member = platform::Json::boolean(v);
                    },
                    [member](const KeyValueModel& m) {
                        const auto& flag = static_cast<const M&>(m).*member;
                        return flag ? nlohmann::json(*flag) : nlohmann::json();
                    }});
    }

    // A nested model built from the value (a JSON null is absent where the model drops nulls,
    // unless kBuiltFromNull). Sent as its dictionary, archived as its own archive. Built names the
    // class to build where it is a subclass of the member's class.
    template <class Built = void, class M, class Sub>
    ModelKeyTable& key(std::string key, std::shared_ptr<Sub> M::*member, unsigned forms = kBuilt) {
        using B = std::conditional_t<std::is_void_v<Built>, Sub, Built>;
        Entry entry{std::move(key), forms,
                    [member, forms](KeyValueModel& m, const nlohmann::json& v) {
                        auto& field = static_cast<M&>(m).*member;
                        bool absent =
                            v.is_null() && !m.keepsNullValues() && !(forms & kBuiltFromNull);
                        field = absent ? nullptr : makeModel<B>(v);
                    },
                    nullptr};
        entry.send = [member](const KeyValueModel& m) {
            const auto& field = static_cast<const M&>(m).*member;
            return field ? field->dictionary() : nlohmann::json();
        };
        if constexpr (ModelArchive::archivable<B>) {
            entry.encode = [member](const KeyValueModel& m) {
                const auto& field = static_cast<const M&>(m).*member;
                return field ? ModelArchive::archivedValue(*field) : nlohmann::json();
            };
            entry.decode = [member](KeyValueModel& m, const nlohmann::json& v) {
                static_cast<M&>(m).*member = ModelArchive::unarchiveValue<B>(v);
            };
        }
        return add(std::move(entry));
    }

    // A list of models, one per element in order; JSON null, or a value that is no array, gives
    // an empty list (an absent key leaves the list absent). Sent as the array of the elements'
    // dictionaries (empty when absent); archived as the array of their archives.
    template <class Built = void, class M, class Sub>
    ModelKeyTable& key(std::string key, std::optional<std::vector<std::shared_ptr<Sub>>> M::*member,
                       unsigned forms = kBuilt) {
        using B = std::conditional_t<std::is_void_v<Built>, Sub, Built>;
        Entry entry{std::move(key), forms,
                    [member](KeyValueModel& m, const nlohmann::json& v) {
                        std::vector<std::shared_ptr<Sub>> list;
                        if (v.is_array()) {
                            list.reserve(v.size());
                            for (const auto& element : v) list.push_back(makeModel<B>(element));
                        }
                        static_cast<M&>(m).*member = std::move(list);
                    },
                    nullptr};
        entry.send = [member](const KeyValueModel& m) {
            auto out = nlohmann::json::array();
            if (const auto& list = static_cast<const M&>(m).*member) {
                for (const auto& e : *list) out.push_back(e ? e->dictionary() : nlohmann::json());
            }
            return out;
        };
        if constexpr (ModelArchive::archivable<B>) {
            entry.encode = [member](const KeyValueModel& m) {
                const auto& list = static_cast<const M&>(m).*member;
                if (!list) return nlohmann::json();
                auto out = nlohmann::json::array();
                for (const auto& e : *list) {
                    if (e) out.push_back(ModelArchive::archivedValue(*e));
                }
                return out;
            };
            entry.decode = [member](KeyValueModel& m, const nlohmann::json& v) {
                auto& field = static_cast<M&>(m).*member;
                field.reset();
                if (!v.is_array()) return;
                field.emplace();
                for (const auto& element : v) {
                    if (auto model = ModelArchive::unarchiveValue<B>(element)) {
                        field->push_back(std::move(model));
                    }
                }
            };
        }
        return add(std::move(entry));
    }

    // A time sent as milliseconds since 1970 (a number or a numeric text), kept as seconds; JSON
    // null, or a value with no number reading, leaves it absent. Archived as the seconds.
    template <class M>
    ModelKeyTable& millisecondsDate(std::string key, std::optional<double> M::*member,
                                    unsigned forms = kBuilt) {
        Entry entry{std::move(key), forms,
                    [member](KeyValueModel& m, const nlohmann::json& v) {
                        auto milliseconds = platform::Json::number(v);
                        auto& field = static_cast<M&>(m).*member;
                        field.reset();
                        if (milliseconds) field = *milliseconds / 1000.0;
                    },
                    [member](const KeyValueModel& m) {
                        const auto& seconds = static_cast<const M&>(m).*member;
                        return seconds ? nlohmann::json(*seconds) : nlohmann::json();
                    }};
        entry.decode = [member](KeyValueModel& m, const nlohmann::json& v) {
            static_cast<M&>(m).*member = platform::Json::number(v);
        };
        return add(std::move(entry));
    }

    // A key declared before that also stores its value, as it stands, in a second member.
    template <class M>
    ModelKeyTable& also(const std::string& key, nlohmann::json M::*member) {
        auto it = index_.find(key);
        if (it == index_.end()) return *this;
        auto& entry = entries_[it->second];
        entry.set = [set = std::move(entry.set), member](KeyValueModel& m,
                                                         const nlohmann::json& v) {
            set(m, v);
            static_cast<M&>(m).*member = v;
        };
        return *this;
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
    // The entry that building from a dictionary uses for the key; none for an archive's key.
    const Entry* find(const std::string& key) const;
    const std::vector<Entry>& entries() const { return entries_; }
    bool sendsAny() const;

  private:
    ModelKeyTable& add(Entry entry);

    template <class M, class T, class Read>
    ModelKeyTable& scalar(std::string key, T M::*member, unsigned forms, Read read) {
        return add({std::move(key), forms,
                    [member, read](KeyValueModel& m, const nlohmann::json& v) {
                        static_cast<M&>(m).*member = read(v);
                    },
                    [member](const KeyValueModel& m) {
                        return nlohmann::json(static_cast<const M&>(m).*member);
                    }});
    }

    std::string className_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};
