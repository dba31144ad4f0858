// SPDX-License-Identifier: MIT
// Preloaded into the game by a test: after some good shared-memory puts, each names a segment the server never gave.
#include <cstdlib>
#include <dlfcn.h>
#include <xcb/shm.h>

extern "C" xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* connection, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                               uint16_t totalWidth, uint16_t totalHeight, uint16_t srcX, uint16_t srcY,
                                               uint16_t srcWidth, uint16_t srcHeight, int16_t dstX, int16_t dstY,
                                               uint8_t depth, uint8_t format, uint8_t sendEvent, xcb_shm_seg_t segment,
                                               uint32_t offset)
{
    using Put = decltype(&xcb_shm_put_image);
    static const auto next = reinterpret_cast<Put>(dlsym(RTLD_NEXT, "xcb_shm_put_image"));
    static const char* const after = std::getenv("REFUSE_PUTS_AFTER");
    static long good = after ? std::atol(after) : 100;
    if (good > 0)
        --good;
    else
        segment = 0;  // no resource of the server has id 0
    return next(connection, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX, dstY, depth,
                format, sendEvent, segment, offset);
}
