// SPDX-License-Identifier: MIT
// The X11 presenter: the picture lives in a shared-memory segment that the
// server reads with one put request a frame, and the request's completion is
// collected a frame later instead of waited for.
#include "direct_presenter.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sys/ipc.h>
#include <sys/shm.h>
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
        xcb_flush(connection_);
        if (memory_) shmdt(memory_);
    }

    bool Attach(QSize size)
    {
        size_ = size;
        const auto bytes = static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height()) * 4;
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id < 0) return false;
        void* memory = shmat(id, nullptr, 0);
        if (memory == reinterpret_cast<void*>(-1)) {
            shmctl(id, IPC_RMID, nullptr);
            return false;
        }
        memory_ = static_cast<uchar*>(memory);
        segment_ = xcb_generate_id(connection_);
        xcb_generic_error_t* error =
            xcb_request_check(connection_, xcb_shm_attach_checked(connection_, segment_, static_cast<std::uint32_t>(id), 1));
        // Marked for removal now: it goes when both sides have let go.
        shmctl(id, IPC_RMID, nullptr);
        if (error) {
            std::free(error);
            segment_ = 0;
            return false;
        }
        gc_ = xcb_generate_id(connection_);
        const std::uint32_t noExposures = 0;
        xcb_create_gc(connection_, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
        return true;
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
    }

    void Present(const QRect& area) override
    {
        const QRect put = area & QRect(QPoint(0, 0), size_);
        if (put.isEmpty()) return;
        if (pending_) xcb_discard_reply(connection_, pending_->sequence);
        xcb_shm_put_image(connection_, window_, gc_, static_cast<std::uint16_t>(size_.width()),
                          static_cast<std::uint16_t>(size_.height()), static_cast<std::uint16_t>(put.x()),
                          static_cast<std::uint16_t>(put.y()), static_cast<std::uint16_t>(put.width()),
                          static_cast<std::uint16_t>(put.height()), static_cast<std::int16_t>(put.x()),
                          static_cast<std::int16_t>(put.y()), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, 0);
        // Requests are handled in order: once this one is answered, the puts
        // before it are done and the memory is ours again.
        pending_ = xcb_get_input_focus(connection_);
        xcb_flush(connection_);
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t window_;
    QSize size_;
    uchar* memory_ = nullptr;
    xcb_shm_seg_t segment_ = 0;
    xcb_gcontext_t gc_ = 0;
    std::optional<xcb_get_input_focus_cookie_t> pending_;
};

} // namespace

std::unique_ptr<DirectPresenter> CreateX11Presenter(QWidget* widget, QSize pictureSize)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return nullptr;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!shm || !shm->present) return nullptr;

    widget->setAttribute(Qt::WA_NativeWindow);
    const auto window = static_cast<xcb_window_t>(widget->winId());
    if (!ServerTakesRgb32(connection, window)) return nullptr;
    auto presenter = std::make_unique<X11Presenter>(connection, window);
    if (!presenter->Attach(pictureSize)) return nullptr;
    widget->setAttribute(Qt::WA_PaintOnScreen);
    widget->setAttribute(Qt::WA_NoSystemBackground);
    return presenter;
}
