// SPDX-License-Identifier: MIT
// The limit without a toolkit: one plain xcb window, its 300 x 400 picture put from shared memory every 20 ms, 1 px further down.
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

namespace {

// Opens a window, shares one picture with the server, then loops on a fixed timetable. Each pass
// drains events, and once the deadline has come it collects the reply from the frame before, puts
// the next slice of the picture and sends a small request behind it. The scroll offset, the next
// deadline and the pending request carry over from frame to frame. Setup errors exit through Fail,
// while a lost connection ends the loop with status 0.
constexpr int Width = 300;
constexpr int Height = 400;
constexpr long PeriodNs = 20'000'000;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "limit_window: %s\n", what);
    std::exit(1);
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (!reply) Fail("no atom");
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// The picture twice, one above the other: a put that starts a row higher
// each frame scrolls it without a pixel written by the program.
std::uint32_t* MakePicture(xcb_connection_t* connection, xcb_shm_seg_t segment)
{
    // Two pictures of 300 x 400 pixels at 4 bytes each: 960,000 bytes.
    const int id = shmget(IPC_PRIVATE, Width * Height * 2 * 4, IPC_CREAT | 0600);
    if (id < 0) Fail("no shared memory");
    void* memory = shmat(id, nullptr, 0);
    // shmat reports failure as -1, not as a null pointer.
    if (memory == reinterpret_cast<void*>(-1)) Fail("cannot attach the shared memory");
    // The checked request waits for the server's verdict, so the server has attached, read-only,
    // or refused before the segment is marked for removal.
    xcb_generic_error_t* error = xcb_request_check(connection, xcb_shm_attach_checked(connection, segment, static_cast<std::uint32_t>(id), 1));
    // The kernel frees a marked segment once its last user detaches, so nothing stays behind
    // however the program ends. Marking it before the error test covers the refusal too.
    shmctl(id, IPC_RMID, nullptr);
    if (error) Fail("the server refused the shared memory");
    auto* pixels = static_cast<std::uint32_t*>(memory);
    for (int y = 0; y < Height * 2; ++y)
        for (int x = 0; x < Width; ++x) {
            const bool line = x % 75 == 0 || x % 75 == 74 || y % 100 == 0 || y % 100 == 99;
            pixels[y * Width + x] = line ? 0x000000 : 0xFFFFFF;
        }
    return pixels;
}

// The carry must reach tv_sec before the remainder is taken: 5 s + 990,000,000 ns plus 20,000,000
// ns gives 1,010,000,000 ns, hence 6 s + 10,000,000 ns.
timespec After(timespec at, long ns)
{
    at.tv_nsec += ns;
    at.tv_sec += at.tv_nsec / 1'000'000'000;
    at.tv_nsec %= 1'000'000'000;
    return at;
}

// Rounds up, so 1 ns left gives 1 ms. Zero therefore means the deadline has come, which the main
// loop relies on, and poll is not called with a zero timeout just before it.
int MsUntil(const timespec& at)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = (at.tv_sec - now.tv_sec) * 1'000'000'000LL + (at.tv_nsec - now.tv_nsec);
    return ns <= 0 ? 0 : static_cast<int>((ns + 999'999) / 1'000'000);
}

} // namespace

int main()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) Fail("cannot open the display");
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!shm || !shm->present) Fail("the server has no MIT-SHM");
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // The put below passes a depth of 24, which has to match the window's.
    if (screen->root_depth != 24) Fail("the screen is not 24 bits deep");

    const xcb_window_t window = xcb_generate_id(connection);
    // The values must follow the order of their mask bits: background pixel first, then event
    // mask.
    const std::uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, Width, Height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 5, "Limit");
    const auto pid = static_cast<std::uint32_t>(getpid());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(connection, gc, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    const xcb_shm_seg_t segment = xcb_generate_id(connection);
    MakePicture(connection, segment);
    xcb_map_window(connection, window);
    xcb_flush(connection);

    std::optional<xcb_get_input_focus_cookie_t> pending;
    int offset = 0;
    timespec next;
    // The first deadline is now, so the first frame goes out without a wait.
    clock_gettime(CLOCK_MONOTONIC, &next);
    pollfd server = {xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        if (poll(&server, 1, MsUntil(next)) < 0 && errno != EINTR) Fail("poll failed");
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) std::free(event);
        if (xcb_connection_has_error(connection)) return 0;
        // An event can end the poll early; the frame still waits for its deadline.
        if (MsUntil(next) > 0) continue;
        // Counted from the old deadline, not from the present time, so a late wake-up does not
        // shift later frames: due at 100 ms and woken at 103, the next is due at 120.
        next = After(next, PeriodNs);
        // As the game's presenter does: the answer to the request behind the
        // last put is collected now, when it has long arrived.
        if (pending) std::free(xcb_get_input_focus_reply(connection, *pending, nullptr));
        offset = (offset + 1) % Height;
        // Offset 1 shows rows 399 to 798, offset 399 rows 1 to 400, and offset 0 rows 400 to 799,
        // so the slice stays within the 800 rows.
        xcb_shm_put_image(connection, window, gc, Width, Height * 2, 0, static_cast<std::uint16_t>(Height - offset), Width,
                          Height, 0, 0, 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment, 0);
        // The server answers requests in order, so this reply shows that the put before it was
        // handled.
        pending = xcb_get_input_focus(connection);
        xcb_flush(connection);
    }
}
