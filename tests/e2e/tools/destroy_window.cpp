// SPDX-License-Identifier: MIT
// Destroys a window of another program, as a second X client may: destroy_window WINDOW_ID.
#include <cstdlib>
#include <xcb/xcb.h>

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 1;
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_destroy_window_checked(connection, static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0))));
    xcb_disconnect(connection);
    if (!error) return 0;
    std::free(error);
    return 1;
}
