#pragma once

// The window keeps every setting in its controls, in three colours and in the
// conventions dialog. Each handler reads them as one CalendarSettings
// snapshot, calls the plain functions of the layout and picture code, and
// shows what they return; a failure goes to the one ErrorBoundary.

#include "ErrorBoundary.h"
#include "layout/CalendarSettings.h"
#include "layout/page/PageSettings.h"
#include "picture/qt/Fonts.h"
#include "picture/qt/ScreenMetrics.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QPushButton;
class QPrinter;
class QSettings;
class QShowEvent;

namespace pluvane {

class CalendarConventionsDialog;
class CaptionLabel;
class ColorChooser;
class FontChooserDialog;
class MonthCalendar;
class PaperShape;
class PreviewImage;
class RadioGroup;
class SaveFileDialog;
class SpinEdit;
class TrackBar;
struct RememberedSettings;

// What the window takes from its surroundings, replaceable in tests.
struct WindowServices {
    std::function<ScreenMetrics()> screen = primaryScreenMetrics;
    QString executablePath; // for the error box's caption; the running program's when empty
    QString settingsPath;   // the remembered settings' file; the user's (RememberedSettings.h) when empty
};

class CalendarWindow : public QWidget {
    Q_OBJECT

public:
    explicit CalendarWindow(WindowServices services = {}, QWidget* parent = nullptr);
    ~CalendarWindow() override;

    // The settings as the controls hold them at this moment.
    CalendarSettings settings() const;
    // The page to make, as the "詳細設定" dialog holds it; none for a
    // picture of its own size.
    std::optional<PageSettings> pageSettings() const;

    bool madeflag = false;
    TColor moncolor = clBlack;
    TColor weekcolor = clBlack;
    TColor linecolor = clBlack;
    const FontSpec& canvasFont() const { return m_canvasFont; }
    const ErrorBoundary& errorBoundary() const { return m_boundary; }

    // What the window would remember if it were closed now.
    RememberedSettings rememberedSettings() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void connectHandlers();
    void createShortcuts();
    void applySettings(const RememberedSettings& remembered);
    void restoreDefaults();
    void copyCommand();
    // Dims the preview and says so while the settings differ from the made
    // picture's.
    void showPreviewState();
    void showHelp();
    // The controls in the order Tab visits them, which is the whole cycle;
    // a new control takes its place in this list.
    QList<QWidget*> tabOrder() const;
    void chainTabOrder();
    // Positions in design pixels, scaled on screens of another resolution.
    void place(QWidget* widget, int left, int top, int width, int height) const;
    int scaled(int designPixels) const;
    std::function<void()> guarded(void (CalendarWindow::*handler)());

    void FormCreate();
    void SpinyearChange();
    void SpinmonChange();
    void xtrackChange();
    void ytrackChange();
    void montrackChange();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button9Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void sizeset();

    WindowServices m_services;
    ErrorBoundary m_boundary;
    QtTextMeasurer m_measurer;
    // The font warnings already shown: each is shown once a run.
    std::set<std::string> m_fontWarningsShown;
    FontSpec m_canvasFont;
    FontSpec m_firstCanvasFont; // the window font, the canvas font at first start
    bool m_fontChosen = false;  // a font was confirmed, in this run or an earlier one
    double m_scale = 1.0;
    std::unique_ptr<QSettings> m_store;
    std::unique_ptr<QPrinter> m_printer;    // the last print's printer and choices, for the next
    QString m_pictureName;                  // the made picture's month, "2027-05"
    CalendarSettings m_madeSettings;        // what the preview shows
    std::optional<PageSettings> m_madePage; // the page it is on, if any
    // The events last read for a make: their file, month and days. The
    // settings carry the days while the file and month are those of that
    // make, so the readouts and the preview's state count their lines.
    struct ReadEvents {
        QString file;
        int year = 0;
        int month = 0;
        std::vector<DayEvent> days;
    } m_readEvents;
    QString m_madeEventFile;    // the events file of the made picture; empty: none
    QLabel* m_status = nullptr; // one line under the preview

    QWidget* m_content = nullptr;
    PaperShape* Shape1 = nullptr;
    PreviewImage* Image1 = nullptr;
    CaptionLabel* Label1 = nullptr;
    CaptionLabel* Label2 = nullptr;
    CaptionLabel* Label3 = nullptr;
    CaptionLabel* Label4 = nullptr;
    CaptionLabel* Label5 = nullptr;
    CaptionLabel* Label6 = nullptr;
    CaptionLabel* Label7 = nullptr;
    CaptionLabel* Label8 = nullptr;
    CaptionLabel* Label9 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    MonthCalendar* Calendar1 = nullptr;
    SpinEdit* Spinyear = nullptr;
    SpinEdit* Spinmon = nullptr;
    TrackBar* xtrack = nullptr;
    TrackBar* ytrack = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    TrackBar* montrack = nullptr;
    RadioGroup* tukiiti = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    RadioGroup* ptn = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr; // "印刷..."
    FontChooserDialog* FontDialog1 = nullptr;
    SaveFileDialog* SaveDialog1 = nullptr;
    std::unique_ptr<ColorChooser> ColorDialog1;
    CalendarConventionsDialog* ConventionsDialog1 = nullptr;
};

} // namespace pluvane
