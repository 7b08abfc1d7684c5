// Sound file bytes through the effects' decoder. It opens files by name, so the bytes go into
// a file in memory first, opened by its /proc name like any other.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/SoundDecoder.h"

namespace {
int file = -1;
std::string path;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    file = memfd_create("sound", MFD_CLOEXEC);
    if (file < 0) {
        std::perror("memfd_create");
        std::exit(1);
    }
    path = "/proc/self/fd/" + std::to_string(file);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) != static_cast<ssize_t>(size)) return 0;
    engine::decodeSound(path);
    return 0;
}
