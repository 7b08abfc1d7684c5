#pragma once
// Intrusive reference counting for everything the node tree shares: nodes, actions, textures.
// A node that an array, an action or a pending call still holds stays alive after removal.

#include <cstddef>
#include <utility>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() const { ++count_; }
    void release() const {
        if (--count_ == 0) delete this;
    }
    int referenceCount() const { return count_; }

private:
    mutable int count_ = 0;
};

// Owning handle to a Ref. Raw pointers into the tree are fine for "I point at my child";
// anything that must keep an object alive holds a Ptr.
template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* p) : p_(p) { if (p_) p_->retain(); }
    Ptr(const Ptr& o) : p_(o.p_) { if (p_) p_->retain(); }
    Ptr(Ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ptr(const Ptr<U>& o) : p_(o.get()) { if (p_) p_->retain(); }
    ~Ptr() { if (p_) p_->release(); }

    Ptr& operator=(Ptr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

    void reset() { Ptr().swap(*this); }
    void swap(Ptr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

template <class T, class... Args>
Ptr<T> make(Args&&... args) {
    return Ptr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace engine
