/*
 * Paints the preview and the white paper under it. PreviewImage repaints only on a new picture or
 * a real change of the out-of-date flag, and washes a stale picture with translucent white;
 * PaperShape fills its box white.
 */
#include "PreviewImage.h"

#include "picture/player/PicturePlayer.h"

#include <QPainter>

namespace pluvane {

PreviewImage::PreviewImage(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void PreviewImage::setPicture(const Picture& picture)
{
    m_picture = picture;
    update();
}

void PreviewImage::setOutOfDate(bool outOfDate)
{
    // An unchanged flag returns early, so no needless repaint is queued.
    if (outOfDate == m_outOfDate)
        return;
    m_outOfDate = outOfDate;
    update();
}

void PreviewImage::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    // The picture fills the box from its first to its last pixel.
    playEmfBytes(painter, m_picture.bytes(), QRectF(0, 0, width() - 1, height() - 1));
    // White at alpha 160 of 255 dims the picture without hiding it.
    if (m_outOfDate)
        painter.fillRect(rect(), QColor(255, 255, 255, 160));
}

PaperShape::PaperShape(QWidget* parent) : QWidget(parent)
{
}

void PaperShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace pluvane
