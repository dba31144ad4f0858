#include "board_image.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

BoardImage::BoardImage(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
}

void BoardImage::ShowPicture()
{
    if (surface_.Finish()) update();
}

void BoardImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect() & rect();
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
