#include "board_image.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {

QSize PictureSize() { return {ImageSurface::SurfaceWidth, ImageSurface::SurfaceHeight}; }

} // namespace

BoardImage::BoardImage(QWidget* parent)
    : QWidget(parent)
    , presenter_(DirectPresenter::Create(this, PictureSize()))
    , surface_(presenter_ ? ImageSurface(presenter_->Picture()) : ImageSurface())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
}

BoardImage::~BoardImage() = default;

void BoardImage::ShowPicture()
{
    if (!surface_.HasPass()) return;  // a tick that drew nothing shows nothing anew
    if (presenter_) presenter_->WaitUntilRead();
    surface_.Finish();
    if (presenter_)
        presenter_->Present(rect());
    else
        update();
}

QPaintEngine* BoardImage::paintEngine() const
{
    return presenter_ ? nullptr : QWidget::paintEngine();
}

void BoardImage::paintEvent(QPaintEvent* event)
{
    const QRect area = event->rect() & rect();
    if (presenter_) {
        presenter_->Present(area);
        return;
    }
    QPainter painter(this);
    painter.drawImage(area, surface_.Image(), area);
}

void BoardImage::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    emit MouseDown(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
}

void BoardImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}
