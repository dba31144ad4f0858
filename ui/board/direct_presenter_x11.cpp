// SPDX-License-Identifier: MIT
// The X11 presenter: the picture lives in memory shared with the server, put with one request a frame on a connection of its own.
#include "direct_presenter.h"

#include <QGuiApplication>
#include <QWidget>
#include <X11/Xlib.h>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace {

template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
ReplyPtr<Reply> Owned(Reply* reply)
{
    return {reply, &std::free};
}

// The server must take our pixels as they are: depth 24 in 32-bit little
// endian pixels, red, green and blue where QImage::Format_RGB32 has them.
bool ServerTakesRgb32(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    bool pixels32 = false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
        if (formats.data->depth == 24) pixels32 = formats.data->bits_per_pixel == 32;
    if (!pixels32) return false;

    auto attributes = Owned(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    auto geometry = Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!attributes || !geometry || geometry->depth != 24) return false;
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens))
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == attributes->visual)
                    return visuals.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && visuals.data->red_mask == 0xFF0000 &&
                           visuals.data->green_mask == 0x00FF00 && visuals.data->blue_mask == 0x0000FF;
    return false;
}

// Whether the server takes the memory by file descriptor (MIT-SHM 1.2).
bool ServerTakesFd(xcb_connection_t* connection)
{
    if (qEnvironmentVariableIsSet("TESSMARA_SHM_BY_ID")) return false;  // the older way, for testing it
    auto version = Owned(xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr));
    return version && (version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 2));
}

class X11Presenter : public DirectPresenter {
public:
    X11Presenter(xcb_connection_t* connection, xcb_window_t window)
        : connection_(connection)
        , window_(window)
    {
    }

    ~X11Presenter() override
    {
        WaitUntilRead();
        if (gc_) xcb_free_gc(connection_, gc_);
        if (segment_) xcb_shm_detach(connection_, segment_);
        // Once the server has answered, it has let go of the memory too.
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        xcb_disconnect(connection_);
        if (mapped_) munmap(memory_, bytes_);
        else if (memory_) shmdt(memory_);
    }

    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    // Gives the server the picture's memory. False if it cannot be shared,
    // and, by id, if the server's segment of that id is not our memory, as
    // happens when the game runs in an IPC namespace of its own.
    bool Share(QSize size)
    {
        size_ = size;
        bytes_ = static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height()) * 4;
        if (ServerTakesFd(connection_)) return ShareByFd();
        if (!ShareById()) return false;
        if (Proved()) return true;
        qWarning("The X server shows other memory under the board's picture's id (is the game in an IPC namespace of its "
                 "own?): the board is painted as a widget.");
        return false;
    }

    QImage Picture() override
    {
        return QImage(memory_, size_.width(), size_.height(), size_.width() * 4, QImage::Format_RGB32);
    }

    void WaitUntilRead() override
    {
        if (!pending_) return;
        std::free(xcb_get_input_focus_reply(connection_, *pending_, nullptr));
        pending_.reset();
        // The puts' errors came before the answer and were read with it.
        while (xcb_generic_event_t* event = xcb_poll_for_queued_event(connection_)) {
            if (event->response_type == 0 && failure_.isEmpty()) {
                const auto* error = reinterpret_cast<const xcb_generic_error_t*>(event);
                failure_ = QStringLiteral("the X server refused a put into the board's window (error %1, request %2.%3)")
                               .arg(error->error_code)
                               .arg(error->major_code)
                               .arg(error->minor_code);
            }
            std::free(event);
        }
        if (failure_.isEmpty() && xcb_connection_has_error(connection_))
            failure_ = QStringLiteral("the board's connection to the X server broke");
    }

    void Present(const QRect& area, int firstRow) override
    {
        const QRect put = area & QRect(0, 0, size_.width(), size_.height() - firstRow);
        if (put.isEmpty() || !failure_.isEmpty()) return;
        if (pending_) xcb_discard_reply(connection_, pending_->sequence);
        Put(window_, put.translated(0, firstRow), put.topLeft());
        // Requests are handled in order: once this one is answered, the put
        // before it is done and the memory is ours again.
        pending_ = xcb_get_input_focus(connection_);
        xcb_flush(connection_);
    }

    QString Failure() const override { return failure_; }

private:
    bool ShareByFd()
    {
        const int fd = memfd_create("tessmara-board", MFD_CLOEXEC);
        if (fd < 0) return false;
        void* memory = ftruncate(fd, static_cast<off_t>(bytes_)) == 0
                           ? mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                           : MAP_FAILED;
        if (memory == MAP_FAILED) {
            close(fd);
            return false;
        }
        memory_ = static_cast<uchar*>(memory);
        mapped_ = true;
        segment_ = xcb_generate_id(connection_);
        // The request takes the descriptor and closes it once sent.
        return Attached(xcb_shm_attach_fd_checked(connection_, segment_, fd, 1));
    }

    bool ShareById()
    {
        const int id = shmget(IPC_PRIVATE, bytes_, IPC_CREAT | 0600);
        if (id < 0) return false;
        void* memory = shmat(id, nullptr, 0);
        // Marked for removal at once: it goes when both sides have let go,
        // or with the process, however it ends.
        shmctl(id, IPC_RMID, nullptr);
        if (memory == reinterpret_cast<void*>(-1)) return false;
        memory_ = static_cast<uchar*>(memory);
        segment_ = xcb_generate_id(connection_);
        return Attached(xcb_shm_attach_checked(connection_, segment_, static_cast<std::uint32_t>(id), 1));
    }

    bool Attached(xcb_void_cookie_t attach)
    {
        if (xcb_generic_error_t* error = xcb_request_check(connection_, attach)) {
            std::free(error);
            segment_ = 0;
            return false;
        }
        gc_ = xcb_generate_id(connection_);
        const std::uint32_t noExposures = 0;
        xcb_create_gc(connection_, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
        return true;
    }

    // Puts a pattern of chance pixels from our memory into a small pixmap
    // and reads it back: only the server's segment being ours shows it.
    bool Proved()
    {
        std::array<std::uint32_t, 16> pattern{};
        std::random_device chance;
        for (auto& pixel : pattern) pixel = chance() & 0xFFFFFFu;
        std::memcpy(memory_, pattern.data(), sizeof pattern);

        const xcb_pixmap_t pixmap = xcb_generate_id(connection_);
        xcb_create_pixmap(connection_, 24, pixmap, window_, pattern.size(), 1);
        const QRect row(0, 0, static_cast<int>(pattern.size()), 1);
        Put(pixmap, row, {0, 0});
        auto image = Owned(xcb_get_image_reply(
            connection_, xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, 0, 0, pattern.size(), 1, ~0u), nullptr));
        xcb_free_pixmap(connection_, pixmap);
        if (!image || xcb_get_image_data_length(image.get()) < static_cast<int>(sizeof pattern)) return false;
        const auto* shown = xcb_get_image_data(image.get());
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            std::uint32_t pixel;
            std::memcpy(&pixel, shown + 4 * i, 4);
            if ((pixel & 0xFFFFFFu) != pattern[i]) return false;
        }
        return true;
    }

    void Put(xcb_drawable_t target, const QRect& area, QPoint to)
    {
        xcb_shm_put_image(connection_, target, gc_, static_cast<std::uint16_t>(size_.width()),
                          static_cast<std::uint16_t>(size_.height()), static_cast<std::uint16_t>(area.x()),
                          static_cast<std::uint16_t>(area.y()), static_cast<std::uint16_t>(area.width()),
                          static_cast<std::uint16_t>(area.height()), static_cast<std::int16_t>(to.x()),
                          static_cast<std::int16_t>(to.y()), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, 0);
    }

    xcb_connection_t* connection_;
    xcb_window_t window_;
    QSize size_;
    std::size_t bytes_ = 0;
    uchar* memory_ = nullptr;
    bool mapped_ = false;  // by mmap, else by shmat
    xcb_shm_seg_t segment_ = 0;
    xcb_gcontext_t gc_ = 0;
    std::optional<xcb_get_input_focus_cookie_t> pending_;
    QString failure_;
};

} // namespace

std::unique_ptr<DirectPresenter> CreateX11Presenter(QWidget* widget, QSize memorySize)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* toolkit = x11 ? x11->connection() : nullptr;
    if (!toolkit) return nullptr;

    widget->setAttribute(Qt::WA_NativeWindow);
    const auto window = static_cast<xcb_window_t>(widget->winId());
    // The window is the server's once it has answered the toolkit.
    std::free(xcb_get_input_focus_reply(toolkit, xcb_get_input_focus(toolkit), nullptr));

    // A connection of its own: its answers wake this thread, which waits for
    // them anyway, and not the toolkit's reader, which would wake for each.
    xcb_connection_t* connection = xcb_connect(x11->display() ? DisplayString(x11->display()) : nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    auto presenter = std::make_unique<X11Presenter>(connection, window);
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!shm || !shm->present || !ServerTakesRgb32(connection, window) || !presenter->Share(memorySize)) return nullptr;
    widget->setAttribute(Qt::WA_PaintOnScreen);
    widget->setAttribute(Qt::WA_NoSystemBackground);
    return presenter;
}
