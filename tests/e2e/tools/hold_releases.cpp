// SPDX-License-Identifier: MIT
// Preloaded into the game by a test: the compositor's releases of the board's buffers never arrive. The board's
// buffers are those whose listener lies in the program itself; the toolkit's lie in its libraries.
#include <cstring>
#include <dlfcn.h>
#include <wayland-client-core.h>

namespace {

void Released(void*, wl_proxy*) {}
void (*held[])(void) = {reinterpret_cast<void (*)(void)>(Released)};

} // namespace

extern "C" int wl_proxy_add_listener(wl_proxy* proxy, void (**implementation)(void), void* data)
{
    using Add = decltype(&wl_proxy_add_listener);
    static const auto next = reinterpret_cast<Add>(dlsym(RTLD_NEXT, "wl_proxy_add_listener"));
    Dl_info where{};
    if (std::strcmp(wl_proxy_get_class(proxy), "wl_buffer") == 0 && dladdr(reinterpret_cast<void*>(implementation), &where) &&
        where.dli_fname && !std::strstr(where.dli_fname, ".so"))
        implementation = held;
    return next(proxy, implementation, data);
}
