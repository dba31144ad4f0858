// SPDX-License-Identifier: MIT
// Starts a program; prints the ms until its window is mapped, until the first drawing into it shows, and of CPU used by then.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// Times a program's start as the X server sees it. It first subscribes to window maps and to
// drawing anywhere on the screen, and only then starts the clock and forks the program. An event
// loop records the first ordinary window's map and area, then the first drawing that meets this
// area. After that the child is stopped, its CPU use read, and it is killed. A failure on the way
// ends through Fail with status 1.
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "launch_time: %s\n", what);
    std::exit(1);
}

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    // Edges are half-open, so touching is not meeting: with x = 10 and width = 5, a rectangle
    // starting at 15 misses and one starting at 14 overlaps.
    bool Meets(const xcb_rectangle_t& r) const
    {
        return r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) Fail("usage: launch_time PROGRAM [ARGUMENTS...]");
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) Fail("cannot open the display");
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!extension || !extension->present) Fail("the server has no DAMAGE");
    // The DAMAGE protocol wants the version negotiated before its other requests; the reply itself
    // is not needed.
    std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;

    // Damage on the root window reports drawing into every window on the screen.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_damage_create(connection, xcb_generate_id(connection), root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // A round trip: once this reply is back, the server has handled the subscriptions above, so no
    // early event of the child is missed.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) Fail("cannot start the program");
    if (child == 0) {
        execvp(argv[1], argv + 1);
        // Reached only when execvp fails; the parent then sees the child end in the waitpid of its
        // loop.
        _exit(127);
    }

    double mapped = -1, content = -1;
    Area window;
    pollfd server = {xcb_get_file_descriptor(connection), POLLIN, 0};
    while (content < 0 && MsSince(start) < 20000) {
        // The 100 ms limit lets the loop notice a dead child or the 20 s deadline even when the
        // server sends nothing.
        poll(&server, 1, 100);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            // The top bit only marks events sent by another client, so it is masked off before
            // comparing.
            const auto type = event->response_type & 0x7F;
            if (type == XCB_MAP_NOTIFY && mapped < 0) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (!map->override_redirect) {
                    mapped = MsSince(start);
                    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
                        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, map->window), nullptr), &std::free);
                    if (geometry) window = {geometry->x, geometry->y, geometry->width, geometry->height};
                }
            } else if (type == extension->first_event + XCB_DAMAGE_NOTIFY && mapped >= 0 && content < 0) {
                const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                if (window.Meets(damage->area)) content = MsSince(start);
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection)) Fail("the display went away");
        if (waitpid(child, nullptr, WNOHANG) == child) Fail("the program ended before it showed a window");
    }
    // Stopping the child freezes its CPU time, and WUNTRACED lets wait4 report usage for a child
    // that is stopped but not dead. SIGKILL also ends a stopped process, and the last waitpid
    // reaps it.
    kill(child, SIGSTOP);
    rusage used{};
    wait4(child, nullptr, WUNTRACED, &used);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    if (content < 0) Fail("no window was drawn into within 20 s");
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    std::printf("%.1f %.1f %.1f\n", mapped, content, ms(used.ru_utime) + ms(used.ru_stime));
    return 0;
}
