#pragma once
// Functions of a shared library that the program calls as if it were linked, bound when the
// first of them is called. The program then does not load the library (and everything it
// pulls in) before main, only when, and if, something needs it.
//
// A library file lists its functions once, F(result, name, (parameters), (arguments)), and
// defines them with STACCATO_LATE_BOUND_LIBRARY: the compiler checks each definition
// against the library's own header, and each passes straight into the library. The program
// exports none of them, so the library's own calls between its functions stay its own.

#include <cstddef>
#include <initializer_list>
#include <span>
#include <type_traits>

namespace engine::system {

// Opens `sonames` in order (for the rest of the process) and looks up each of `names` in
// them, writing the addresses into `slots`. False when a library or a function is missing:
// one error line naming `what`, and every slot left null.
bool bindLibraries(const char* what, std::initializer_list<const char*> sonames, std::span<const char* const> names,
                   std::span<void*> slots);

// What a function returns when its library could not be bound: -1 for a number, null for a
// pointer, nothing for void. Numbers and pointers read as failures in every library used.
template <class R>
R unbound() {
    if constexpr (std::is_void_v<R>)
        return;
    else if constexpr (std::is_pointer_v<R>)
        return nullptr;
    else
        return static_cast<R>(-1);
}

}  // namespace engine::system

// The definitions of every function of LIST (an F-list), bound together on the first call
// by bindLibraries(what, {sonames...}).
#define STACCATO_LATE_BOUND_LIBRARY(LIST, what, ...)                                              \
    namespace {                                                                                   \
    enum { LIST(STACCATO_LATE_BOUND_INDEX) lateBoundCount };                                      \
    constexpr const char* kLateBoundNames[] = {LIST(STACCATO_LATE_BOUND_NAME)};                   \
    void* const* lateBoundSlots() {                                                               \
        static void* slots[lateBoundCount];                                                       \
        [[maybe_unused]] static const bool bound =                                                \
            engine::system::bindLibraries(what, {__VA_ARGS__}, kLateBoundNames, slots);          \
        return slots;                                                                             \
    }                                                                                             \
    }                                                                                             \
    LIST(STACCATO_LATE_BOUND_DEFINE)

// For STACCATO_LATE_BOUND_LIBRARY: an enumerator per function, its name as text, and its
// definition, which passes straight into the library (or returns unbound<result>()).
#define STACCATO_LATE_BOUND_INDEX(result, name, params, args) lateBound_##name,
#define STACCATO_LATE_BOUND_NAME(result, name, params, args) #name,
#define STACCATO_LATE_BOUND_DEFINE(result, name, params, args)                                 \
    extern "C" result name params {                                                          \
        auto* fn = reinterpret_cast<decltype(&::name)>(lateBoundSlots()[lateBound_##name]);  \
        return fn ? fn args : engine::system::unbound<result>();                            \
    }
