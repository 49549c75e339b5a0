#include "SaveFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace pluvane {

namespace {

// The extension a file type such as "SVG (*.svg)" stands for, with its dot;
// empty for a type without one simple pattern.
QString extensionOf(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\(\\*(\\.[A-Za-z0-9]+)\\)$"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

bool SaveFileDialog::hasOfferedExtension(const QString& fileName) const
{
    // Only the file's own name counts: a "." in a folder's name is no
    // extension, and "R9.5 カレンダー" has the extension ".5 カレンダー".
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString extension = fileName.mid(dot);
    return std::any_of(m_filters.begin(), m_filters.end(),
        [&](const QString& filter) { return extensionOf(filter).compare(extension, Qt::CaseInsensitive) == 0; });
}

SaveFileDialog::SaveFileDialog(QWidget* parent, QStringList filters)
    : QObject(parent)
    , m_parent(parent)
    , m_filters(std::move(filters))
{
}

QFileDialog* SaveFileDialog::dialog() const
{
    return m_dialog.data();
}

void SaveFileDialog::setLastFilter(const QString& filter)
{
    if (filter.isEmpty() || m_filters.contains(filter))
        m_lastFilter = filter;
}

QString SaveFileDialog::startFolder() const
{
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir())
        return m_lastFolder;
    for (auto location : { QStandardPaths::PicturesLocation, QStandardPaths::DocumentsLocation }) {
        const QString folder = QStandardPaths::writableLocation(location);
        // Without a desktop's user folders both name the home folder itself.
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

bool SaveFileDialog::replaceConfirmed(const QString& path) const
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("名前を付けて保存"),
        QStringLiteral("%1 は既に存在します。\n置き換えますか?").arg(QFileInfo(path).fileName()),
        QMessageBox::Yes | QMessageBox::No, m_dialog ? m_dialog.data() : m_parent.data());
    box.setObjectName(QStringLiteral("replaceQuestion"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("置き換える(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
    // Enter alone must not replace a file: the safe answer is the default.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> SaveFileDialog::run(const QString& suggestedName)
{
    QFileDialog dialog(m_parent, QString(), startFolder());
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    // Qt's own dialog behaves the same on every desktop and leaves the name
    // exactly as typed; the question before replacing is our own, about the
    // file that will really be written.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(m_filters);
    dialog.setDefaultSuffix(QString());
    if (!m_lastFilter.isEmpty())
        dialog.selectNameFilter(m_lastFilter);
    dialog.selectFile(suggestedName);
    m_dialog = &dialog;
    std::optional<QString> chosen;
    while (!chosen) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            break;
        QString name = dialog.selectedFiles().constFirst();
        const QString filter = dialog.selectedNameFilter();
        if (m_filters.indexOf(filter) > 0 && !hasOfferedExtension(QFileInfo(name).fileName()))
            name += extensionOf(filter);
        const QString target = targetPath(name);
        if (QFileInfo::exists(target) && !replaceConfirmed(target))
            continue; // back to the dialog, on the name typed
        m_lastFilter = filter;
        chosen = name;
    }
    m_dialog = nullptr;
    if (!chosen)
        return std::nullopt;
    m_lastName = *chosen;
    m_lastFolder = QFileInfo(*chosen).absolutePath();
    return chosen;
}

} // namespace pluvane
