// SPDX-License-Identifier: MIT
// Holds shared-memory segments all green, as another program might, and prints their ids; ends when killed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 8;
    const std::size_t pixels = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1280 * 960;
    for (int i = 0; i < count; ++i) {
        const int id = shmget(IPC_PRIVATE, pixels * 4, IPC_CREAT | 0600);
        void* memory = id < 0 ? reinterpret_cast<void*>(-1) : shmat(id, nullptr, 0);
        if (memory == reinterpret_cast<void*>(-1)) {
            std::perror("shm_holder");
            return 1;
        }
        auto* pixel = static_cast<std::uint32_t*>(memory);
        for (std::size_t p = 0; p < pixels; ++p) pixel[p] = 0x00FF00;
        std::printf("%d\n", id);
    }
    std::fflush(stdout);
    pause();
}
