#include "CalendarWindow.h"

#include "ApplicationTitle.h"
#include "PicturePrinting.h"
#include "PreviewImage.h"
#include "RememberedSettings.h"
#include "events/Events.h"
#include "picture/FontCheck.h"
#include "picture/MakeCalendar.h"
#include "picture/MakePage.h"
#include "picture/binary/MulDiv.h"
#include "picture/output/ClipboardOutput.h"
#include "picture/output/PictureSaving.h"
#include "window/controls/CalendarConventionsDialog.h"
#include "window/controls/CaptionLabel.h"
#include "window/controls/ColorChooser.h"
#include "window/controls/FontChooserDialog.h"
#include "window/controls/MonthCalendar.h"
#include "window/controls/RadioGroup.h"
#include "window/controls/SaveFileDialog.h"
#include "window/controls/SpinEdit.h"
#include "window/controls/TrackBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

// The icon lives in this library's resources, which a static library must
// register itself.
static void registerWindowResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace pluvane {

namespace {

constexpr int designDpi = 96;
constexpr int designWidth = 588; // the client area of the 596 x 477 window
constexpr int designHeight = 450;
// A page's PNG is made at the renderer's default resolution.
constexpr int pagePngDpi = 300;

int logicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInch()) : designDpi;
}

// The scroll area that holds the controls. Its scroll bars come only when
// the window is really smaller than its content: a shortfall of one pixel,
// which rounding the window's size to device pixels and back gives at
// scale factors such as 1.5 and 1.75, shows none, as the content's last
// row and column are blank margin.
class ContentScroller : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        if (const QWidget* content = widget()) {
            const bool fits = content->width() - width() <= 1 && content->height() - height() <= 1;
            const Qt::ScrollBarPolicy policy = fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
            setHorizontalScrollBarPolicy(policy);
            setVerticalScrollBarPolicy(policy);
        }
        QScrollArea::resizeEvent(event);
    }
};

QString executablePathOr(const QString& path)
{
    return path.isEmpty() ? QCoreApplication::applicationFilePath() : path;
}

} // namespace

CalendarWindow::CalendarWindow(WindowServices services, QWidget* parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_boundary(this, applicationTitle(executablePathOr(m_services.executablePath)))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Pluvane Ver 1.0"));
    registerWindowResources();
    setWindowIcon(QIcon(QStringLiteral(":/pluvane.xpm")));

    // The window font is the default font at the screen's resolution; the
    // controls grow with it on screens that are not 96 dots per inch.
    FontSpec windowFont;
    const int dpi = logicalDpi();
    windowFont.height = mulDiv(-12, dpi, designDpi).value_or(-12);
    if (dpi != designDpi)
        m_scale = windowFont.characterHeight() / 12.0;
    setFont(toQFont(windowFont));
    m_canvasFont = windowFont;
    m_firstCanvasFont = windowFont;

    createControls();
    chainTabOrder();
    connectHandlers();
    createShortcuts();
    resize(scaled(designWidth), scaled(designHeight));
    move(17, 2);

    m_boundary.run([this] { FormCreate(); });

    m_store.reset(m_services.settingsPath.isEmpty() ? openUserSettings()
                                                    : new QSettings(m_services.settingsPath, QSettings::IniFormat));
    const RememberedSettings remembered = readRememberedSettings(*m_store);
    // A first start shows the readouts as they always started.
    if (!(remembered == RememberedSettings {}))
        applySettings(remembered);
}

CalendarWindow::~CalendarWindow() = default;

int CalendarWindow::scaled(int designPixels) const
{
    return static_cast<int>(std::lround(designPixels * m_scale));
}

void CalendarWindow::place(QWidget* widget, int left, int top, int width, int height) const
{
    widget->setGeometry(scaled(left), scaled(top), scaled(width), scaled(height));
}

void CalendarWindow::createControls()
{
    // A window smaller than its contents scrolls; resizing moves no control.
    auto* scroll = new ContentScroller(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area only holds the controls; it is no stop of the tab cycle.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    m_content = new QWidget;
    m_content->setFixedSize(scaled(designWidth), scaled(designHeight));
    scroll->setWidget(m_content);
    QWidget* c = m_content;

    auto button = [&](const char* name, const QString& caption, int left, int top, int width) {
        auto* b = new QPushButton(caption, c);
        b->setObjectName(QString::fromLatin1(name));
        place(b, left, top, width, 25);
        return b;
    };
    auto label = [&](const char* name, const QString& caption, TColor background, int left, int top) {
        auto* l = new CaptionLabel(caption, background, c);
        l->setObjectName(QString::fromLatin1(name));
        l->move(scaled(left), scaled(top));
        return l;
    };
    auto track
        = [&](const char* name, int minimum, int maximum, int position, int left, int top, int width, int height) {
              auto* t = new TrackBar(minimum, maximum, position, c);
              t->setObjectName(QString::fromLatin1(name));
              place(t, left, top, width, height);
              return t;
          };

    // In creation order, which is also the painting order: the paper first.
    Shape1 = new PaperShape(c);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    place(Shape1, 24, 32, 280, 210);
    Image1 = new PreviewImage(c);
    Image1->setObjectName(QStringLiteral("Image1"));
    place(Image1, 24, 32, 280, 210);
    Label1 = label("Label1", QStringLiteral("X= 10"), clYellow, 352, 168);
    Label2 = label("Label2", QStringLiteral("Y= 10"), clYellow, 352, 224);
    Label3 = label("Label3", QStringLiteral("MAX X="), clYellow, 384, 112);
    Label4 = label("Label4", QStringLiteral("MAX Y="), clYellow, 480, 112);
    Label5 = label("Label5", QStringLiteral("日付枠の横の長さ"), clAqua, 400, 144);
    Label6 = label("Label6", QStringLiteral("日付枠の縦の長さ"), clAqua, 400, 200);
    Label7 = label("Label7", QStringLiteral("月の文字の大きさ"), clAqua, 400, 256);
    Label8 = label("Label8", QStringLiteral("年"), clAqua, 8, 296);
    Label9 = label("Label9", QStringLiteral("月"), clAqua, 88, 296);
    Button1 = button("Button1", QStringLiteral("作成"), 392, 24, 81);
    Button2 = button("Button2", QStringLiteral("フォント設定"), 480, 24, 73);
    Calendar1 = new MonthCalendar(c);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    place(Calendar1, 8, 320, 153, 113);
    Spinyear = new SpinEdit(1900, 2500, 4, c);
    Spinyear->setObjectName(QStringLiteral("Spinyear"));
    place(Spinyear, 24, 288, 57, 21);
    Spinyear->setValue(1900); // the design value, replaced at start-up
    Spinmon = new SpinEdit(1, 12, 2, c);
    Spinmon->setObjectName(QStringLiteral("Spinmon"));
    place(Spinmon, 104, 288, 57, 21);
    Spinmon->setValue(1);
    xtrack = track("xtrack", 2, 100, 10, 392, 160, 177, 25);
    ytrack = track("ytrack", 1, 100, 10, 392, 216, 177, 25);
    Button3 = button("Button3", QStringLiteral("保存"), 392, 64, 81);
    Button4 = button("Button4", QStringLiteral("コピー"), 480, 64, 73);
    // Printing goes beside saving and copying, in the free space between
    // the preview and "保存", where it moves no control of the form. It is
    // no stop of the form's sixteen-control tab cycle; Ctrl+P reaches it.
    Button9 = button("Button9", QStringLiteral("印刷..."), 312, 64, 73);
    Button9->setFocusPolicy(Qt::NoFocus);
    montrack = track("montrack", 20, 100, 20, 392, 280, 169, 33);
    tukiiti = new RadioGroup(
        QStringLiteral("月の位置"), { QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右") }, 1, c);
    tukiiti->setObjectName(QStringLiteral("tukiiti"));
    place(tukiiti, 488, 320, 81, 121);
    Button5 = button("Button5", QStringLiteral("月の色設定"), 392, 328, 81);
    Button6 = button("Button6", QStringLiteral("曜日の色設定"), 392, 368, 81);
    ptn = new RadioGroup(QStringLiteral("パターン"),
        { QStringLiteral("パターン　１"), QStringLiteral("パターン　２"), QStringLiteral("パターン　３") }, 0, c);
    ptn->setObjectName(QStringLiteral("ptn"));
    place(ptn, 184, 336, 129, 97);
    Button7 = button("Button7", QStringLiteral("罫線の色設定"), 392, 408, 81);
    Button8 = button("Button8", QStringLiteral("詳細設定..."), 184, 296, 129);
    m_status = new QLabel(c);
    m_status->setObjectName(QStringLiteral("statusLine"));
    place(m_status, 24, 248, 280, 16);

    // Screen readers name every control; the captions beside the boxes and
    // sliders are their buddies.
    Spinyear->setAccessibleNames(QStringLiteral("年"));
    Spinmon->setAccessibleNames(QStringLiteral("月"));
    Label8->setBuddy(Spinyear);
    Label9->setBuddy(Spinmon);
    for (auto [caption, slider] : { std::pair { Label5, xtrack }, { Label6, ytrack }, { Label7, montrack } }) {
        slider->setAccessibleName(caption->caption());
        caption->setBuddy(slider);
    }
    Calendar1->setAccessibleName(QStringLiteral("月のカレンダー"));
    Image1->setAccessibleName(QStringLiteral("プレビュー"));

    FontDialog1 = new FontChooserDialog(this);
    FontDialog1->setObjectName(QStringLiteral("FontDialog1"));
    ColorDialog1 = std::make_unique<ColorChooser>(this);
    ConventionsDialog1 = new CalendarConventionsDialog(*ColorDialog1, this);
    SaveDialog1 = new SaveFileDialog(this,
        { QStringLiteral("メタファイル形式 (*.wmf)"), QStringLiteral("EMF (*.emf)"), QStringLiteral("SVG (*.svg)"),
            QStringLiteral("PDF (*.pdf)"), QStringLiteral("PNG (*.png)") });
    SaveDialog1->targetPath
        = [](const QString& name) { return QString::fromStdString(saveTargetFor(name.toStdString()).path); };
}

QList<QWidget*> CalendarWindow::tabOrder() const
{
    return { Button1, Button2, Calendar1, Spinyear, Spinmon, xtrack, ytrack, Button3, Button4, montrack, tukiiti,
        Button5, Button6, ptn, Button7, Button8 };
}

void CalendarWindow::chainTabOrder()
{
    const QList<QWidget*> order = tabOrder();
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // The window opens with the focus on the first control.
    order.constFirst()->setFocus(Qt::OtherFocusReason);
}

void CalendarWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt draws the focus only after the first Tab; this window shows it from
    // the start, so the user sees which button Enter or Space will press.
    if (!event->spontaneous())
        setAttribute(Qt::WA_KeyboardFocusChange);
}

void CalendarWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the focused button as Space does, as people coming from
    // other desktops expect; Qt's buttons take Enter only inside dialogs. The
    // spin boxes refuse Enter themselves, so it never arrives here from them.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !event->isAutoRepeat()) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

std::function<void()> CalendarWindow::guarded(void (CalendarWindow::*handler)())
{
    return [this, handler] {
        m_boundary.run([this, handler] {
            (this->*handler)();
            showPreviewState();
        });
    };
}

void CalendarWindow::connectHandlers()
{
    connect(Spinyear, &SpinEdit::changed, this, guarded(&CalendarWindow::SpinyearChange));
    connect(Spinmon, &SpinEdit::changed, this, guarded(&CalendarWindow::SpinmonChange));
    connect(xtrack, &TrackBar::changed, this, guarded(&CalendarWindow::xtrackChange));
    connect(ytrack, &TrackBar::changed, this, guarded(&CalendarWindow::ytrackChange));
    connect(montrack, &TrackBar::changed, this, guarded(&CalendarWindow::montrackChange));
    connect(Button1, &QPushButton::clicked, this, guarded(&CalendarWindow::Button1Click));
    connect(Button2, &QPushButton::clicked, this, guarded(&CalendarWindow::Button2Click));
    connect(Button3, &QPushButton::clicked, this, guarded(&CalendarWindow::Button3Click));
    connect(Button4, &QPushButton::clicked, this, guarded(&CalendarWindow::Button4Click));
    connect(Button9, &QPushButton::clicked, this, guarded(&CalendarWindow::Button9Click));
    connect(Button5, &QPushButton::clicked, this, guarded(&CalendarWindow::Button5Click));
    connect(Button6, &QPushButton::clicked, this, guarded(&CalendarWindow::Button6Click));
    connect(Button7, &QPushButton::clicked, this, guarded(&CalendarWindow::Button7Click));
    connect(Button8, &QPushButton::clicked, this, guarded(&CalendarWindow::Button8Click));
    connect(ConventionsDialog1, &CalendarConventionsDialog::defaultsRestored, this,
        guarded(&CalendarWindow::restoreDefaults));
    connect(tukiiti, &RadioGroup::changed, this, &CalendarWindow::showPreviewState);
    connect(ptn, &RadioGroup::changed, this, &CalendarWindow::showPreviewState);
}

void CalendarWindow::createShortcuts()
{
    auto shortcut = [this](const QKeySequence& keys, void (CalendarWindow::*handler)()) {
        auto* s = new QShortcut(keys, this);
        connect(s, &QShortcut::activated, this, guarded(handler));
    };
    // The keys press the buttons, so a key does exactly what a click does.
    auto pressing = [this](const QKeySequence& keys, QPushButton* button) {
        auto* s = new QShortcut(keys, this);
        connect(s, &QShortcut::activated, button, [button] {
            // As a click would, so an error box gives the focus back to it.
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
        });
    };
    pressing(QKeySequence(Qt::CTRL | Qt::Key_S), Button3);
    pressing(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), Button4);
    pressing(QKeySequence(Qt::CTRL | Qt::Key_P), Button9);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_C), &CalendarWindow::copyCommand);
    shortcut(QKeySequence(Qt::Key_F1), &CalendarWindow::showHelp);
    for (const QKeySequence& quit : { QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::CTRL | Qt::Key_W) }) {
        auto* s = new QShortcut(quit, this);
        connect(s, &QShortcut::activated, this, &QWidget::close);
    }
}

void CalendarWindow::showPreviewState()
{
    if (!madeflag)
        return;
    const bool outOfDate = !(settings() == m_madeSettings) || pageSettings() != m_madePage
        || ConventionsDialog1->conventions().eventFile != m_madeEventFile;
    Image1->setOutOfDate(outOfDate);
    QString status;
    if (outOfDate)
        status = QStringLiteral("作成を押すと更新されます");
    else if (m_madePage && m_madePage->layout == PageLayout::Year
        && (!m_madeSettings.cellText.empty() || !m_madeSettings.events.empty()))
        status = QStringLiteral("年間のページには日付の下の表示と予定を描きません");
    m_status->setText(status);
}

void CalendarWindow::copyCommand()
{
    // Ctrl+C copies the selected text of a box that has one, as everywhere,
    // and the picture otherwise.
    if (auto* text = qobject_cast<QLineEdit*>(QApplication::focusWidget()); text && text->hasSelectedText()) {
        text->copy();
        return;
    }
    Button4->setFocus(Qt::ShortcutFocusReason);
    Button4->click();
}

void CalendarWindow::showHelp()
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Pluvane のヘルプ"),
        QStringLiteral("年と月、フォント、日付枠の大きさ、月の文字、パターンと色を選んで「作成」を押すと、"
                       "カレンダーがプレビューに表示されます。「保存」でファイルに、「コピー」でクリップボードに"
                       "出力します。設定は次回の起動に引き継がれます（「詳細設定...」の「既定に戻す」で初期値に"
                       "戻ります）。\n\n"
                       "Enter / Space: フォーカスのあるボタンを押す\n"
                       "Ctrl+S: 保存\n"
                       "Ctrl+C, Ctrl+Shift+C: コピー\n"
                       "Ctrl+P: 印刷\n"
                       "Ctrl+Q, Ctrl+W: 終了\n"
                       "↑ ↓, マウスホイール: 年と月を一つずつ変える\n"
                       "F1: このヘルプ"),
        QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("helpBox"));
    box.exec();
}

CalendarSettings CalendarWindow::settings() const
{
    CalendarSettings s;
    s.year = Spinyear->value();
    s.month = Spinmon->value();
    s.titlemonth = Calendar1->month();
    s.font = m_canvasFont;
    s.daycolor = FontDialog1->selectedFont().color;
    s.xtrack = xtrack->position();
    s.ytrack = ytrack->position();
    s.montrack = montrack->position();
    s.tukiiti = tukiiti->itemIndex();
    s.ptn = ptn->itemIndex();
    s.moncolor = moncolor;
    s.weekcolor = weekcolor;
    s.linecolor = linecolor;
    const CalendarConventions& conventions = ConventionsDialog1->conventions();
    conventions.applyTo(s);
    if (!conventions.eventFile.isEmpty() && conventions.eventFile == m_readEvents.file && s.year == m_readEvents.year
        && s.month == m_readEvents.month)
        s.events = m_readEvents.days;
    return s;
}

std::optional<PageSettings> CalendarWindow::pageSettings() const
{
    return ConventionsDialog1->pageChoice().pageSettings();
}

RememberedSettings CalendarWindow::rememberedSettings() const
{
    RememberedSettings r;
    if (m_fontChosen) {
        r.font = m_canvasFont;
        r.font->color = FontDialog1->selectedFont().color;
    }
    r.xtrack = xtrack->position();
    r.ytrack = ytrack->position();
    r.montrack = montrack->position();
    r.tukiiti = tukiiti->itemIndex();
    r.ptn = ptn->itemIndex();
    r.moncolor = moncolor;
    r.weekcolor = weekcolor;
    r.linecolor = linecolor;
    r.conventions = ConventionsDialog1->conventions();
    r.page = ConventionsDialog1->pageChoice();
    r.saveFolder = SaveDialog1->lastFolder();
    r.saveType = SaveDialog1->lastFilter();
    return r;
}

void CalendarWindow::applySettings(const RememberedSettings& r)
{
    m_fontChosen = r.font.has_value();
    m_canvasFont = r.font.value_or(m_firstCanvasFont);
    FontDialog1->setSelectedFont(r.font.value_or(FontSpec {}));
    xtrack->setPosition(r.xtrack);
    ytrack->setPosition(r.ytrack);
    montrack->setPosition(r.montrack);
    Label1->setCaption(QStringLiteral("X= ") + QString::number(xtrack->position()));
    Label2->setCaption(QStringLiteral("Y= ") + QString::number(ytrack->position()));
    tukiiti->setItemIndex(r.tukiiti);
    ptn->setItemIndex(r.ptn);
    moncolor = r.moncolor;
    weekcolor = r.weekcolor;
    linecolor = r.linecolor;
    ColorDialog1->setColor(clBlack);
    ConventionsDialog1->setConventions(r.conventions);
    ConventionsDialog1->setPageChoice(r.page);
    SaveDialog1->setLastFolder(r.saveFolder);
    SaveDialog1->setLastFilter(r.saveType);
    sizeset();
}

void CalendarWindow::restoreDefaults()
{
    applySettings(RememberedSettings {});
}

void CalendarWindow::closeEvent(QCloseEvent* event)
{
    writeRememberedSettings(*m_store, rememberedSettings());
    QWidget::closeEvent(event);
}

void CalendarWindow::FormCreate()
{
    Spinyear->setValue(Calendar1->year());
    Spinmon->setValue(Calendar1->month());
    moncolor = 0;
    weekcolor = 0;
    linecolor = 0;
}

void CalendarWindow::SpinyearChange()
{
    Calendar1->setYear(Spinyear->value());
}
void CalendarWindow::SpinmonChange()
{
    Calendar1->setMonth(Spinmon->value());
}

void CalendarWindow::xtrackChange()
{
    Label1->setCaption(QStringLiteral("X= ") + QString::number(xtrack->position()));
    sizeset();
}

void CalendarWindow::ytrackChange()
{
    Label2->setCaption(QStringLiteral("Y= ") + QString::number(ytrack->position()));
    sizeset();
}

void CalendarWindow::montrackChange()
{
    sizeset();
}

void CalendarWindow::sizeset()
{
    const SizeReadout readout = sizeReadout(settings(), m_measurer);
    Label3->setCaption(QString::fromStdString(readout.maxX));
    Label4->setCaption(QString::fromStdString(readout.maxY));
}

void CalendarWindow::Button1Click()
{
    // A key can press "作成" while a box still holds what was typed; the
    // picture is drawn from what the boxes then show.
    Spinyear->settle();
    Spinmon->settle();
    CalendarSettings current = settings();
    // The events file is read again at every make, so an edited file shows
    // at once; a file that cannot be read stops the make here, before the
    // preview changes.
    if (const QString file = ConventionsDialog1->conventions().eventFile; !file.isEmpty()) {
        const std::chrono::year_month shown { std::chrono::year { current.year },
            std::chrono::month { static_cast<unsigned>(current.month) } };
        current.events = events::dayEventsOf(
            events::eventsOfMonth({ file.toStdString() }, shown, events::CalendarZone::environment()));
        m_readEvents = { file, current.year, current.month, current.events };
    }
    const std::optional<PageSettings> page = pageSettings();
    // With a page, the page is made with the renderer's layout, and the
    // readouts keep describing the picture the cell sliders would give.
    Picture picture;
    BoxSize previewBox;
    SizeReadout readout;
    if (page) {
        MadePage made = makePage(current, *page, m_measurer);
        picture = std::move(made.picture);
        previewBox = made.previewBox;
        readout = sizeReadout(current, m_measurer);
    } else {
        MadeCalendar made = makeCalendar(current, m_measurer, m_services.screen());
        picture = std::move(made.picture);
        previewBox = made.previewBox;
        readout = made.readout;
    }
    // Text no installed font has fails the make, as it would show as empty
    // boxes; a face that other fonts stand in for is said once a run.
    QStringList newWarnings;
    for (const std::string& warning : checkPictureFonts(picture))
        if (m_fontWarningsShown.insert(warning).second)
            newWarnings << QString::fromStdString(warning);
    // The save dialog suggests the picture's month as the name, "2027-05",
    // or the year of a year page, "2027".
    m_pictureName = QStringLiteral("%1").arg(current.year, 4, 10, QLatin1Char('0'));
    if (!page || page->layout != PageLayout::Year)
        m_pictureName += QStringLiteral("-%1").arg(current.month, 2, 10, QLatin1Char('0'));
    place(Image1, 24, 32, previewBox.width, previewBox.height);
    Image1->setPicture(picture);
    Label3->setCaption(QString::fromStdString(readout.maxX));
    Label4->setCaption(QString::fromStdString(readout.maxY));
    madeflag = true;
    m_madeSettings = current;
    m_madePage = page;
    m_madeEventFile = ConventionsDialog1->conventions().eventFile;
    if (!newWarnings.isEmpty())
        m_boundary.warn(newWarnings.join(QStringLiteral("; ")));
}

void CalendarWindow::Button2Click()
{
    if (FontDialog1->run()) {
        m_canvasFont = FontDialog1->selectedFont();
        m_fontChosen = true;
    }
    sizeset();
}

void CalendarWindow::Button3Click()
{
    if (!madeflag) {
        QApplication::beep();
        m_status->setText(QStringLiteral("保存の前に「作成」を押してください"));
        return;
    }
    const std::optional<QString> name = SaveDialog1->run(m_pictureName);
    if (!name)
        return;
    // A page's PNG has the sheet's size at a printing resolution.
    SaveOptions options;
    if (m_madePage)
        options.dpi = pagePngDpi;
    const SaveWarnings warnings = savePicture(Image1->picture(), saveTargetFor(name->toStdString()), options);
    QStringList lines;
    for (const std::string& warning : warnings)
        lines << QString::fromStdString(warning);
    if (!lines.isEmpty())
        m_boundary.warn(lines.join(QStringLiteral("; ")));
}

void CalendarWindow::Button4Click()
{
    if (!madeflag) {
        QApplication::beep();
        m_status->setText(QStringLiteral("コピーの前に「作成」を押してください"));
        return;
    }
    copyPictureToClipboard(Image1->picture());
}

void CalendarWindow::Button9Click()
{
    if (!madeflag) {
        QApplication::beep();
        m_status->setText(QStringLiteral("印刷の前に「作成」を押してください"));
        return;
    }
    // The dialog opens on the printer and choices of the last print.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setDocName(m_pictureName);
    // A page sets the paper; the user may still choose another in the dialog.
    if (m_madePage)
        choosePaperFor(*m_printer, *m_madePage);
    const QPageSize offered = m_printer->pageLayout().pageSize();
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (m_madePage)
        keepPaperAfterDialog(*m_printer, *m_madePage, offered);
    printPicture(*m_printer, Image1->picture());
    const QString file = m_printer->outputFileName();
    m_status->setText(QStringLiteral("%1 に送りました").arg(file.isEmpty() ? m_printer->printerName() : file));
}

void CalendarWindow::Button5Click()
{
    // The dialog opens on the colour it sets.
    ColorDialog1->setColor(moncolor);
    if (const auto color = ColorDialog1->run(QStringLiteral("月の色")))
        moncolor = *color;
}

void CalendarWindow::Button6Click()
{
    // The dialog opens on the colour it sets.
    ColorDialog1->setColor(weekcolor);
    if (const auto color = ColorDialog1->run(QStringLiteral("曜日の色")))
        weekcolor = *color;
}

void CalendarWindow::Button7Click()
{
    // The dialog opens on the colour it sets.
    ColorDialog1->setColor(linecolor);
    if (const auto color = ColorDialog1->run(QStringLiteral("罫線の色")))
        linecolor = *color;
}

void CalendarWindow::Button8Click()
{
    // The conventions reach the picture through settings() at the next make;
    // the cell text changes the cell height, which the readout shows at once,
    // as it does for the font.
    if (ConventionsDialog1->run(settings()))
        sizeset();
}

} // namespace pluvane
