// SPDX-License-Identifier: MIT
// The Wayland presenter: the board is a sub-surface of the window's surface with
// shared-memory buffers of its own, committed apart from the rest of the window.
#include "direct_presenter.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>
#include <wayland-client.h>

namespace {

struct Globals {
    wl_compositor* compositor = nullptr;
    wl_subcompositor* subcompositor = nullptr;
    wl_shm* shm = nullptr;
};

void Announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto* globals = static_cast<Globals*>(data);
    // Damage in buffer pixels needs the fourth version of the compositor.
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && version >= 4 && !globals->compositor)
        globals->compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0 && !globals->subcompositor)
        globals->subcompositor = static_cast<wl_subcompositor*>(wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
    else if (std::strcmp(interface, wl_shm_interface.name) == 0 && !globals->shm)
        globals->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}

const wl_registry_listener registryListener = {Announced, [](void*, wl_registry*, std::uint32_t) {}};

// A buffer the compositor reads until it releases it.
struct Buffer {
    wl_buffer* buffer = nullptr;
    uchar* pixels = nullptr;
    bool held = false;
};

const wl_buffer_listener bufferListener = {[](void* data, wl_buffer*) { static_cast<Buffer*>(data)->held = false; }};

class WaylandPresenter final : public QObject, public DirectPresenter {
public:
    WaylandPresenter(QWidget* widget, wl_display* display, QSize memorySize, double scale)
        : widget_(widget)
        , display_(display)
        , queue_(wl_display_create_queue(display))
        , memorySize_(memorySize)
        , picture_(static_cast<std::size_t>(memorySize.width()) * static_cast<std::size_t>(memorySize.height()))
        , scale_(scale)
    {
        widget->window()->installEventFilter(this);
        // A running compositor lets a buffer go within a few milliseconds of the next commit.
        retry_.setSingleShot(true);
        retry_.setInterval(10);
        connect(&retry_, &QTimer::timeout, this, [this] { Advance(false); });
    }

    ~WaylandPresenter() override
    {
        Detach();
        for (Buffer& buffer : buffers_)
            if (buffer.buffer) wl_buffer_destroy(buffer.buffer);
        if (pool_) wl_shm_pool_destroy(pool_);
        if (memory_) munmap(memory_, bytes_);
        if (globals_.shm) wl_shm_destroy(globals_.shm);
        if (globals_.subcompositor) wl_subcompositor_destroy(globals_.subcompositor);
        if (globals_.compositor) wl_compositor_destroy(globals_.compositor);
        if (registry_) wl_registry_destroy(registry_);
        if (answer_) wl_callback_destroy(answer_);
        if (queuedDisplay_) wl_proxy_wrapper_destroy(queuedDisplay_);
        wl_display_flush(display_);
        wl_event_queue_destroy(queue_);
    }

    // The compositor's globals, asked for on a queue of our own so that the
    // toolkit's events are neither taken nor delayed.
    bool Bind()
    {
        queuedDisplay_ = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
        if (!queuedDisplay_) return false;
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(queuedDisplay_), queue_);
        registry_ = wl_display_get_registry(queuedDisplay_);
        wl_registry_add_listener(registry_, &registryListener, &globals_);
        if (wl_display_roundtrip_queue(display_, queue_) < 0) return false;
        return globals_.compositor && globals_.subcompositor && globals_.shm && MakeMemory();
    }

    // Room for two buffers as large as the picture's memory, in a memory file the
    // compositor maps: no id to collide and nothing left behind. Only the
    // pages the board's buffers use are ever touched.
    bool MakeMemory()
    {
        bytes_ = static_cast<std::size_t>(memorySize_.width()) * static_cast<std::size_t>(memorySize_.height()) * 4 *
                 buffers_.size();
        const int file = memfd_create("tessmara-board", MFD_CLOEXEC);
        if (file < 0) return false;
        void* memory = MAP_FAILED;
        if (ftruncate(file, static_cast<off_t>(bytes_)) == 0)
            memory = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        if (memory != MAP_FAILED) {
            memory_ = memory;
            pool_ = wl_shm_create_pool(globals_.shm, file, static_cast<std::int32_t>(bytes_));
        }
        close(file);
        return memory_ != nullptr;
    }

    // A new image on the same memory each time, so that painting into it
    // never makes a copy of its own.
    QImage Picture() override
    {
        return QImage(reinterpret_cast<uchar*>(picture_.data()), memorySize_.width(), memorySize_.height(),
                      memorySize_.width() * 4, QImage::Format_RGB32);
    }

    // The compositor reads only the buffers, never the picture.
    void WaitUntilRead() override {}
    QString Failure() const override { return failure_; }

    void Present(const QRect& area, int firstRow) override
    {
        // A tick moves the picture in its memory, changing all of it: each frame is the whole board.
        firstRow_ = firstRow;
        unshown_ = unshown_ || !area.isEmpty();
        Advance(true);
    }

protected:
    // The window's surface goes when the window is hidden; ours goes with it.
    // The window paints once it has a surface again (the toolkit paints no
    // board, which paints on screen): ours is then made on it, in time to
    // appear with the window's commit that follows.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && (event->type() == QEvent::Hide ||
                                   (event->type() == QEvent::PlatformSurface &&
                                    static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                                        QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)))
            Detach();
        else if (watched == widget_->window() && event->type() == QEvent::Paint && !subsurface_)
            Present(QRect(), firstRow_);
        return QObject::eventFilter(watched, event);
    }

private:
    // The board's road. Showing: each frame goes into a buffer the compositor
    // has let go of. Holding: frames found both held; the latest is shown when
    // one comes back (the retry looks between frames), and the road is Showing
    // again. Past MaxHeldFrames in a row the compositor is asked for an answer;
    // when it comes (from a stopped one, once it runs again: a widget would
    // wait for it in the toolkit's backing store) the board has SteppedAside, as on any failure.
    enum class Road { Showing, Holding, SteppedAside };

    // A new frame, or the retry of one that waits.
    void Advance(bool newFrame)
    {
        const bool waits = !Show();
        if (answered_)
            Move(Road::SteppedAside, QStringLiteral("the compositor has not released the board's buffers for %1 frames").arg(MaxHeldFrames));
        else if (!waits && road_ == Road::Holding)
            Move(Road::Showing);
        else if (waits && road_ == Road::Showing)
            Move(Road::Holding);
        else if (waits && newFrame && ++heldFrames_ > MaxHeldFrames && !answer_)
            AskForAnswer();
        if (waits && road_ == Road::Holding) retry_.start();
    }

    // Every move of the road is made here; the last is for good.
    void Move(Road to, const QString& failure = {})
    {
        if (road_ == Road::SteppedAside) return;
        road_ = to;
        heldFrames_ = to == Road::Holding ? 1 : 0;
        failure_ = failure;
        if (to != Road::Holding) retry_.stop();
    }

    void AskForAnswer()
    {
        static const wl_callback_listener answered = {
            [](void* data, wl_callback*, std::uint32_t) { static_cast<WaylandPresenter*>(data)->answered_ = true; }};
        answer_ = wl_display_sync(queuedDisplay_);
        wl_callback_add_listener(answer_, &answered, this);
        wl_display_flush(display_);
    }

    // Our sub-surface on the window's current surface, made when there is one.
    bool Attach()
    {
        QWindow* window = widget_->window()->windowHandle();
        QPlatformWindow* platform = window ? window->handle() : nullptr;
        if (!platform || !window->isVisible() || window->devicePixelRatio() != scale_) return false;
        auto* parent = static_cast<wl_surface*>(
            QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window));
        if (!parent) return false;
        if (parent != parent_ || window != window_) {
            Detach();
            if (!MakeBuffers(platform)) return false;
            if (window != window_) {
                if (window_) window_->removeEventFilter(this);
                window_ = window;
                window->installEventFilter(this);
            }
        }
        const std::optional<QPoint> at = Place(*platform);
        if (!at) return false;
        if (!subsurface_) {
            surface_ = wl_compositor_create_surface(globals_.compositor);
            // Presses on the board go through to the window beneath.
            wl_region* nowhere = wl_compositor_create_region(globals_.compositor);
            wl_surface_set_input_region(surface_, nowhere);
            wl_region_destroy(nowhere);
            wl_surface_set_buffer_scale(surface_, bufferScale_);
            subsurface_ = wl_subcompositor_get_subsurface(globals_.subcompositor, surface_, parent);
            wl_subsurface_set_desync(subsurface_);
            parent_ = parent;
            position_ = QPoint(-1, -1);
            unshown_ = true;
        }
        if (*at != position_) {
            wl_subsurface_set_position(subsurface_, at->x(), at->y());
            position_ = *at;
        }
        return true;
    }

    // The sub-surface's place in the window surface's coordinates, past the
    // decoration: where the widget would paint the board, its corner at the
    // device pixel nearest the widget's. A sub-surface sits on whole pixels
    // of the surface, so the corner must fall on one; else none.
    std::optional<QPoint> Place(const QPlatformWindow& platform)
    {
        const QPoint inWindow = widget_->mapTo(widget_->window(), QPoint(0, 0));
        const QPoint corner(qRound(inWindow.x() * scale_), qRound(inWindow.y() * scale_));
        if (corner.x() % bufferScale_ || corner.y() % bufferScale_) {
            Move(Road::SteppedAside, QStringLiteral("the board's corner, at device pixel (%1, %2), falls between two pixels of its surface at scale %3")
                           .arg(corner.x()).arg(corner.y()).arg(bufferScale_));
            return std::nullopt;
        }
        const QMargins margins = platform.frameMargins();
        return QPoint(margins.left() + corner.x() / bufferScale_, margins.top() + corner.y() / bufferScale_);
    }

    void Detach()
    {
        if (subsurface_) wl_subsurface_destroy(std::exchange(subsurface_, nullptr));
        if (surface_) wl_surface_destroy(std::exchange(surface_, nullptr));
        parent_ = nullptr;
    }

    // Two buffers of the board's size in the screen's pixels, in the memory file.
    bool MakeBuffers(QPlatformWindow* platform)
    {
        const QSize size(static_cast<int>(std::ceil(widget_->width() * scale_)),
                         static_cast<int>(std::ceil(widget_->height() * scale_)));
        const int bufferScale = std::max(1, static_cast<int>(std::lround(platform->devicePixelRatio())));
        if (size == size_ && bufferScale == bufferScale_ && buffers_[0].buffer) return true;
        if (size.isEmpty()) return false;
        // A buffer must cover whole surface pixels, and the picture the whole buffer.
        if (size.width() % bufferScale || size.height() % bufferScale || size.width() > memorySize_.width() ||
            size.height() > memorySize_.height()) {
            Move(Road::SteppedAside, QStringLiteral("the board's %1 x %2 pixels are not whole pixels of its surface at scale %3")
                          .arg(size.width()).arg(size.height()).arg(bufferScale));
            return false;
        }
        for (Buffer& buffer : buffers_)
            if (buffer.buffer) wl_buffer_destroy(buffer.buffer);
        buffers_ = {};
        const std::size_t one = bytes_ / buffers_.size();
        for (std::size_t i = 0; i < buffers_.size(); ++i) {
            Buffer& buffer = buffers_[i];
            buffer.buffer = wl_shm_pool_create_buffer(pool_, static_cast<std::int32_t>(one * i), size.width(),
                                                      size.height(), size.width() * 4, WL_SHM_FORMAT_XRGB8888);
            buffer.pixels = static_cast<uchar*>(memory_) + one * i;
            wl_buffer_add_listener(buffer.buffer, &bufferListener, &buffer);
        }
        size_ = size;
        bufferScale_ = bufferScale;
        return true;
    }

    // Commits the picture, if it changed, into a buffer the compositor has
    // let go of. False while the picture waits for one. The toolkit's threads
    // read what the compositor sends into our queue: here it is only handled.
    bool Show()
    {
        if (wl_display_dispatch_queue_pending(display_, queue_) < 0) ConnectionFailed();
        if (road_ == Road::SteppedAside || !Attach() || !unshown_) return true;
        const auto buffer = std::find_if(buffers_.begin(), buffers_.end(), [](const Buffer& b) { return !b.held; });
        if (buffer == buffers_.end()) return false;

        const auto rowBytes = static_cast<std::size_t>(size_.width()) * 4;
        const QRgb* const picture = picture_.data() + static_cast<std::ptrdiff_t>(firstRow_) * memorySize_.width();
        // No row past the memory's end, wherever in it the picture starts.
        for (int y = 0; y < std::min(size_.height(), memorySize_.height() - firstRow_); ++y)
            std::memcpy(buffer->pixels + y * rowBytes, picture + static_cast<std::ptrdiff_t>(y) * memorySize_.width(), rowBytes);
        wl_surface_attach(surface_, buffer->buffer, 0, 0);
        wl_surface_damage_buffer(surface_, 0, 0, size_.width(), size_.height());
        wl_surface_commit(surface_);
        buffer->held = true;
        unshown_ = false;
        // A full socket takes the rest with the next frame's flush, or the toolkit's.
        if (wl_display_flush(display_) < 0 && errno != EAGAIN) ConnectionFailed();
        return true;
    }

    // The connection is gone, most often for an error of the protocol, which the compositor named.
    void ConnectionFailed()
    {
        const wl_interface* interface = nullptr;
        std::uint32_t id = 0;
        const std::uint32_t code = wl_display_get_protocol_error(display_, &interface, &id);
        Move(Road::SteppedAside, interface ? QStringLiteral("the compositor reported error %1 of %2 %3").arg(code).arg(QLatin1String(interface->name)).arg(id)
                                           : QStringLiteral("the connection to the compositor failed: %1").arg(QString::fromLocal8Bit(std::strerror(wl_display_get_error(display_)))));
    }

    QWidget* widget_;
    wl_display* display_;
    wl_event_queue* queue_;
    wl_display* queuedDisplay_ = nullptr;  // the display, its answers sent to our queue
    wl_registry* registry_ = nullptr;
    Globals globals_;
    QSize memorySize_;
    std::vector<QRgb> picture_;
    int firstRow_ = 0;  // where the picture starts in it
    double scale_;
    QPointer<QWindow> window_;
    wl_surface* parent_ = nullptr;
    wl_surface* surface_ = nullptr;
    wl_subsurface* subsurface_ = nullptr;
    QPoint position_;
    QSize size_;
    int bufferScale_ = 1;
    void* memory_ = nullptr;
    std::size_t bytes_ = 0;
    wl_shm_pool* pool_ = nullptr;
    std::array<Buffer, 2> buffers_;
    bool unshown_ = false;  // the picture changed since the last commit
    Road road_ = Road::Showing;
    // Frames in a row that found both buffers held, and how many make a failure.
    static constexpr int MaxHeldFrames = 25;
    int heldFrames_ = 0;
    wl_callback* answer_ = nullptr;  // asked for once the frames pass the bound
    bool answered_ = false;
    QTimer retry_;
    QString failure_;  // why the board stepped aside
};

} // namespace

std::unique_ptr<DirectPresenter> CreateWaylandPresenter(QWidget* widget, QSize pictureSize)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
    if (!display) return nullptr;
    auto presenter = std::make_unique<WaylandPresenter>(widget, display, pictureSize, widget->devicePixelRatioF());
    if (!presenter->Bind()) return nullptr;
    widget->setAttribute(Qt::WA_PaintOnScreen);
    widget->setAttribute(Qt::WA_NoSystemBackground);
    return presenter;
}
