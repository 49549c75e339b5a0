#pragma once

#include <QGroupBox>

class QLabel;
class QPushButton;

namespace pluvane {

// The conventions dialog's group for the user's events: "予定ファイル..."
// chooses an iCalendar or CSV file in Qt's own file dialog, the chosen file's
// name is shown beside it (its full path as the tooltip), and "解除" clears
// it. It only holds the path; the window reads the file at every make.
//
// The parts carry the object names "eventFile", "eventFileName" and
// "clearEventFile"; the file dialog is "eventFileDialog".
class EventFileChooser : public QGroupBox {
    Q_OBJECT

public:
    explicit EventFileChooser(QWidget* parent = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString& path);

private:
    void choose();

    QString m_path;
    QPushButton* m_choose;
    QLabel* m_name;
    QPushButton* m_clear;
};

} // namespace pluvane
