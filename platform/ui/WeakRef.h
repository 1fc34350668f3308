#pragma once

#include <memory>
#include <type_traits>

#include "platform/ui/Object.h"

namespace platform {

// A weak reference to a listener, a target or a parent, as the platform holds them.
//
// Made from a shared_ptr it is a std::weak_ptr. Made from a plain pointer to an Object (a view
// wiring its own children in its constructor, a page passing `this`), it follows the object's
// lifetime token and ownership: gone once the object's destruction has begun. A plain pointer to
// something that is not an Object is held as the platform's unretained ("assign") reference:
// the caller keeps it alive.
template <class T>
class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    WeakRef(const std::shared_ptr<U>& object) : weak_(object), raw_(object.get()) {}
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    WeakRef(const std::weak_ptr<U>& object) : weak_(object), raw_(object.lock().get()) {}
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    WeakRef(U* object) : raw_(object) {
        if (!object) return;
        if (const Object* base = asObject(object)) {
            object_ = base;
            token_ = base->lifetimeToken();
            plain_ = false;
            // Already shared: a plain weak_ptr says it all.
            if (auto owner = sharedFrom(const_cast<Object*>(base))) {
                weak_ = std::shared_ptr<T>(owner, object);
                object_ = nullptr;
            }
        } else {
            plain_ = true;
        }
    }

    // The object while it lives, else null. While it is being constructed (or lives on the
    // stack) the pointer does not own it.
    std::shared_ptr<T> lock() const {
        if (!raw_) return nullptr;
        if (plain_) return std::shared_ptr<T>(std::shared_ptr<T>(), raw_);
        if (!object_) return weak_.lock();
        if (token_.expired()) return nullptr;
        if (object_->isShared()) {
            std::shared_ptr<const Object> owner = object_->weak_from_this().lock();
            return owner ? std::shared_ptr<T>(std::const_pointer_cast<Object>(owner), raw_)
                         : nullptr;
        }
        return std::shared_ptr<T>(std::shared_ptr<T>(), raw_);
    }

    bool expired() const { return lock() == nullptr; }
    // Identity, whether or not the object still lives.
    const T* identity() const { return raw_; }
    bool refersTo(const T* object) const { return raw_ && raw_ == object; }

  private:
    template <class U>
    static const Object* asObject(U* object) {
        if constexpr (std::is_base_of_v<Object, U>) {
            return object;
        } else if constexpr (std::is_polymorphic_v<U>) {
            return dynamic_cast<const Object*>(object);
        } else {
            return nullptr;
        }
    }

    std::weak_ptr<T> weak_;
    T* raw_ = nullptr;
    const Object* object_ = nullptr;
    std::weak_ptr<const void> token_;
    bool plain_ = false;
};

}  // namespace platform
