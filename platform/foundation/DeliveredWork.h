#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "platform/foundation/RunLoop.h"

namespace platform {

// Work that, where it runs, hands its result (none for void work) to `done` on `target`: the
// one shape of every queue's asyncThenMain.
template <class Produce, class Done>
auto deliveredWork(RunLoop& target, Produce work, Done done) {
    return [target = &target, work = std::move(work), done = std::move(done)]() mutable {
        using Result = std::invoke_result_t<Produce&>;
        if constexpr (std::is_void_v<Result>) {
            work();
            target->post(std::move(done));
        } else {
            // Shared so that the posted task stays copyable for any result type.
            auto result = std::make_shared<Result>(work());
            target->post([done = std::move(done), result] { done(std::move(*result)); });
        }
    };
}

}  // namespace platform
