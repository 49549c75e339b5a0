/*
 * Shows and edits one events file path in a group box: a button opens Qt's file dialog, a label
 * shows the file name with the full path as tooltip, and a clear button empties the path. setPath
 * changes the path and all three widgets together, and every route to a new path goes through it.
 */
#include "EventFileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace pluvane {

EventFileChooser::EventFileChooser(QWidget* parent)
    : QGroupBox(QStringLiteral("予定"), parent)
    , m_choose(new QPushButton(QStringLiteral("予定ファイル..."), this))
    , m_name(new QLabel(this))
    , m_clear(new QPushButton(QStringLiteral("解除(&X)"), this))
{
    setObjectName(QStringLiteral("events"));
    m_choose->setObjectName(QStringLiteral("eventFile"));
    m_name->setObjectName(QStringLiteral("eventFileName"));
    m_clear->setObjectName(QStringLiteral("clearEventFile"));
    m_name->setTextInteractionFlags(Qt::NoTextInteraction);
    auto* row = new QHBoxLayout(this);
    row->addWidget(m_choose);
    // Stretch factor 1 gives the name label the spare width between the buttons.
    row->addWidget(m_name, 1);
    row->addWidget(m_clear);
    connect(m_choose, &QPushButton::clicked, this, &EventFileChooser::choose);
    connect(m_clear, &QPushButton::clicked, this, [this] { setPath(QString()); });
    setPath(QString());
}

void EventFileChooser::setPath(const QString& path)
{
    m_path = path;
    // An empty path reads なし and leaves the tooltip empty.
    m_name->setText(path.isEmpty() ? QStringLiteral("なし") : QFileInfo(path).fileName());
    m_name->setToolTip(QDir::toNativeSeparators(path));
    m_clear->setEnabled(!path.isEmpty());
}

void EventFileChooser::choose()
{
    // Opens in the home folder, or in the folder of the file already chosen.
    const QString folder = m_path.isEmpty() ? QDir::homePath() : QFileInfo(m_path).absolutePath();
    QFileDialog dialog(this, QStringLiteral("予定ファイル"), folder);
    dialog.setObjectName(QStringLiteral("eventFileDialog"));
    // Qt's own dialog, as for saving: the same on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        { QStringLiteral("予定ファイル (*.ics *.csv *.ICS *.CSV)"), QStringLiteral("iCalendar (*.ics *.ICS)"),
            QStringLiteral("CSV (*.csv *.CSV)"), QStringLiteral("すべてのファイル (*)") });
    if (!m_path.isEmpty())
        dialog.selectFile(m_path);
    // A cancel or an empty selection keeps the path as it was.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        setPath(dialog.selectedFiles().constFirst());
}

} // namespace pluvane
