#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace pluvane {

// The one place where a failure of a handler is caught: it runs the handler
// and, should it throw, shows the message with "." appended (or, where the
// failure gives its reason, ". (reason)") in a critical message box captioned
// with the application title, with the window disabled while the box is up.
// The tool then goes on with the next event. Every message is shown as one
// line, its control characters escaped.
class ErrorBoundary {
public:
    ErrorBoundary(QWidget* window, QString title) : m_window(window), m_title(std::move(title)) {}

    void run(const std::function<void()>& handler) const;

    // Shows what went only partly right (a save that could not keep a
    // file's owner) in a warning box, the same way.
    void warn(const QString& message) const;

    const QString& title() const { return m_title; }

private:
    void show(const QString& message, bool critical = true) const;

    QWidget* m_window;
    QString m_title;
};

} // namespace pluvane
