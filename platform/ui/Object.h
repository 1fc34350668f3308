#pragma once

#include <memory>
#include <utility>

namespace platform {

// The root of the kit's objects with identity (views, layers, pages). They live in
// std::shared_ptr; the lifetime token lets a WeakRef made from a plain `this` (in a constructor,
// before any shared_ptr owns the object) still tell when the object is gone.
class Object : public std::enable_shared_from_this<Object> {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The creation hook: make<T>() runs it once the object is constructed and owned, so that
    // virtual calls reach the subclass (they do not from a constructor).
    virtual void didCreate() {}

    std::weak_ptr<const void> lifetimeToken() const { return token_; }
    // Owned by a shared_ptr (false while constructing, and for an object on the stack).
    bool isShared() const;

  private:
    std::shared_ptr<const char> token_;
};

// The one factory for objects with a creation hook: constructs, then runs didCreate().
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
    auto made = std::make_shared<T>(std::forward<Args>(args)...);
    made->didCreate();
    return made;
}

// A shared_ptr to an object that a shared_ptr owns, or null (while it is being constructed, or
// when nothing owns it).
template <class T>
std::shared_ptr<T> sharedFrom(T* object) {
    if (!object) return nullptr;
    std::shared_ptr<const Object> owner = object->weak_from_this().lock();
    if (!owner) return nullptr;
    return std::shared_ptr<T>(std::const_pointer_cast<Object>(owner), object);
}

}  // namespace platform
