#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/foundation/KeyedArchive.h"

// Models held by other models inside an archive: an owned model is kept under its owner's key as
// its own keyed archive (its class and its archived fields), and reads back only as that class.
class ModelArchive {
  public:
    template <class M>
    static constexpr bool archivable = requires(const M& model, M& target,
                                                platform::KeyedArchive& coder) {
        model.encodeWithCoder(coder);
        target.initWithCoder(coder);
    };

    template <class M>
    static nlohmann::json archivedValue(const M& model) {
        platform::KeyedArchive archive(model.className());
        model.encodeWithCoder(archive);
        return archive.value();
    }

    // The model of class M kept in the value; null when the value is no archive or holds another
    // class.
    template <class M>
    static std::shared_ptr<M> unarchiveValue(const nlohmann::json& value) {
        auto archive = platform::KeyedArchive::fromValue(value);
        if (!archive) return nullptr;
        auto model = std::make_shared<M>();
        if (archive->className() != model->className()) return nullptr;
        model->initWithCoder(*archive);
        return model;
    }
};
