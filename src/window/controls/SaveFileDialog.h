#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

namespace pluvane {

// The window's save dialog: a file dialog with the typed-name field. It opens
// on the name it is given to suggest, in the folder of the last save (or the
// folder set by setLastFolder), else in the user's Pictures folder, else in
// Documents, else in the home folder, and with the file type last chosen.
//
// The first file type leaves the name exactly as typed, for the caller's own
// rule. Any later type, such as "PDF (*.pdf)", adds its extension to a file
// name whose extension is none of the offered types' ("cal", "R9.5 カレンダー",
// "カレンダー.jpg"), so the file is always of a kind the user chose.
//
// When the file the name will be written as (targetPath) exists, it asks
// before replacing it; "いいえ" brings the dialog back.
class SaveFileDialog : public QObject {
    Q_OBJECT

public:
    explicit SaveFileDialog(QWidget* parent, QStringList filters);

    // Shows the dialog modally; the full path chosen, or nothing when cancelled.
    std::optional<QString> run(const QString& suggestedName);

    QString lastName() const { return m_lastName; }
    QString lastFolder() const { return m_lastFolder; }
    void setLastFolder(const QString& folder) { m_lastFolder = folder; }
    QString lastFilter() const { return m_lastFilter; }
    // A type that is not offered is ignored; empty: the first type.
    void setLastFilter(const QString& filter);

    // The path a chosen name will be written at, for the question before
    // replacing a file; the name itself unless set.
    std::function<QString(const QString&)> targetPath = [](const QString& name) { return name; };

    // The dialog while run() waits, for driving it in tests.
    QFileDialog* dialog() const;

private:
    bool hasOfferedExtension(const QString& fileName) const;
    QString startFolder() const;
    bool replaceConfirmed(const QString& path) const;

    QPointer<QWidget> m_parent;
    QStringList m_filters;
    QString m_lastName;
    QString m_lastFolder;
    QString m_lastFilter;
    QPointer<QFileDialog> m_dialog;
};

} // namespace pluvane
