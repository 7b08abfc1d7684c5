/*
 * Fills a table of function addresses from libraries opened at run time: every library is opened
 * first, then each name is asked of the handles in order, the first hit winning.
 */
#include "engine/system/LateBinding.h"

#include <dlfcn.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine::system {

bool bindLibraries(const char* what, std::initializer_list<const char*> sonames, std::span<const char* const> names,
                   std::span<void*> slots) {
    std::vector<void*> handles;
    for (const char* soname : sonames) {
        void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            log::error("cannot load %s: %s", what, dlerror());
            return false;
        }
        handles.push_back(handle);
    }
    std::string missing;
    for (std::size_t i = 0; i < names.size() && i < slots.size(); ++i) {
        for (void* handle : handles)
            if ((slots[i] = dlsym(handle, names[i]))) break;
        if (!slots[i]) missing += (missing.empty() ? "" : ", ") + std::string(names[i]);
    }
    if (!missing.empty()) {
        log::error("cannot load %s: %s not found", what, missing.c_str());
        // A single missing name clears the addresses already found, since each caller tests only
        // its own slot and would otherwise run a half-bound library.
        for (void*& slot : slots) slot = nullptr;
        return false;
    }
    return true;
}

}  // namespace engine::system
