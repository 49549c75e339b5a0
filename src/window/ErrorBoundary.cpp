#include "ErrorBoundary.h"

#include "layout/Errors.h"
#include "layout/OneLine.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace pluvane {

void ErrorBoundary::run(const std::function<void()>& handler) const
{
    try {
        handler();
    } catch (const PluvaneError& e) {
        show(QString::fromStdString(e.reason().empty() ? e.what() + std::string(".") : messageWithReason(e)));
    } catch (const std::exception& e) {
        // Anything else is still a failure the user should hear about.
        show(QString::fromUtf8(e.what()) + ".");
    }
}

void ErrorBoundary::warn(const QString& message) const
{
    show(message, false);
}

void ErrorBoundary::show(const QString& message, bool critical) const
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    // The control that failed, usually the button pressed, has the focus
    // back once the box is closed, so a key can try it again.
    // A dialog the handler opened may have taken the keyboard: what counts is
    // the window's own focus.
    const QPointer<QWidget> failed = m_window ? m_window->focusWidget() : QApplication::focusWidget();
    // The box has no parent, so disabling the window leaves the box usable.
    QMessageBox box(critical ? QMessageBox::Critical : QMessageBox::Warning, m_title,
        QString::fromStdString(oneLine(message.toStdString())), QMessageBox::Ok);
    box.setObjectName(critical ? QStringLiteral("errorBox") : QStringLiteral("warningBox"));
    box.setWindowModality(Qt::ApplicationModal);
    if (m_window)
        m_window->setEnabled(false);
    box.exec();
    if (m_window)
        m_window->setEnabled(true);
    if (failed) {
        failed->window()->activateWindow();
        failed->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace pluvane
