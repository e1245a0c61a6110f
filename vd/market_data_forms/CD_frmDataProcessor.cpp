/*
 * Drives an import from its window. Invoke prepares a new engine and its file queue, Start
 * switches the window to its running look and sets a timer, and the timer's handler runs the
 * engine to the end. The engine reports back through hooks that move the bars and let waiting
 * events in, so clicks on this window are handled in the middle of a run. Closing during a run is
 * therefore only noted in m_closeWhenRunEnds and carried out once the run has returned.
 */
#include "vd/market_data_forms/CD_frmDataProcessor.h"

#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/nested_loops.h"
#include "platform/ui/platform_message_box.h"
#include "platform/ui/skin_style.h"
#include "platform/ui/twips.h"
#include "vd/core/clock.h"
#include "vd/core/fatal_error.h"
#include "vd/core/long_work.h"
#include "vd/core/modSettings.h"
#include "vd/core/passing_over_errors.h"
#include "vd/core/unusable_place.h"
#include "vd/market_data/market_data_context.h"
#include "vd/market_data_forms/data_processor_pictures.h"
#include "vd/market_data_forms/data_processor_views.h"
#include "vd/market_watch/modAlerts.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/CD_frmWorking.h"
#include "vd/ui_common/window_pictures.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

#include <initializer_list>

namespace vd {

namespace {

const QString kFormName = QStringLiteral("CD_frmDataProcessor");
constexpr char kModule[] = "CD_frmDataProcessor";

namespace layout = data_processor_pictures::data_processor;

using Controls = std::initializer_list<QWidget*>;

// The platform's own message box with the error icon, which the date-order
// warning shows instead of the program's box.
void showPlatformError(const QString& text, const QString& title)
{
    platform::ui::platformMessageBox(text, title, platform::ui::PlatformBoxIcon::Error);
}

// The store's notices go to the program's message box unless the program
// has routed them elsewhere.
void routeStoreNotices()
{
    if (!marketData().messageBox)
        marketData().messageBox = [](const QString& text, const QString& title) {
            CD_frmMsgbox::VD_Msgbox(text, CD_frmMsgbox::OkOnly, title);
        };
}

// Lets the window repaint and take clicks (Exit, the stop box) during a run.
void letEventsRun()
{
    platform::ui::passEventsDuringWork();
}

QCheckBox* checkBox(const QString& name, const QRect& geometry, QWidget* parent)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

// A bar that grows from the left of its trough in the background.
QLabel* progressBar(const QString& name, const QRect& trough, QWidget* parent)
{
    auto* bar = new QLabel(parent);
    bar->setObjectName(name);
    bar->setGeometry(trough.x(), trough.y(), 0, trough.height());
    bar->setScaledContents(true);
    bar->setPixmap(window_pictures::filledBar(trough.size()));
    return bar;
}

// The width in pixels of `current` / `total` of a full bar.
int barWidth(double current, double total)
{
    // A share of 3 in 12 gives a quarter of kFullBarWidth, in twips, and is then turned into
    // pixels. Nothing here caps the width, so `current` must not exceed `total`. Both failures are
    // raised inside the guarded blocks of the two progress methods.
    if (total == 0)
        VD_FAIL(QStringLiteral("Division by zero"));
    const double twips = current / total * CD_frmDataProcessor::kFullBarWidth;
    if (twips < 0)
        VD_FAIL(QStringLiteral("Invalid property value"));
    return platform::ui::twipsToPixels(twips);
}

} // namespace

// The engine is made before the controls exist. That works because the hooks only keep `this` and
// look up the label and the bars when they are called, which must not happen before the
// constructor is done.
CD_frmDataProcessor::CD_frmDataProcessor()
    : DialogForm(kFormName)
    , m_engine(std::make_unique<DataProcessorEngine>(engineHooks()))
{
    setFixedSize(layout::kWindow);
    setWindowTitle(QStringLiteral("Data Processor"));

    chkPriceInCents = checkBox(QStringLiteral("chkPriceInCents"), layout::kPriceInCents, this);
    chkUsePrioritySymbols = checkBox(QStringLiteral("chkUsePrioritySymbols"), layout::kUsePrioritySymbols, this);
    chkCloseAfterFileCompletes =
        checkBox(QStringLiteral("chkCloseAfterFileCompletes"), layout::kCloseAfterFile, this);
    // The lambda reads m_engine at each toggle, not when it is connected, so it also reaches the
    // engines that Invoke puts in later.
    connect(chkCloseAfterFileCompletes, &QCheckBox::toggled, this,
            [this](bool ticked) { m_engine->setStopAfterCurrentFile(ticked); });

    lblCurrentFile = new QLabel(this);
    // The label would otherwise guess the format, and text that looks like markup would be drawn
    // as such.
    lblCurrentFile->setTextFormat(Qt::PlainText);
    lblCurrentFile->setObjectName(QStringLiteral("lblCurrentFile"));
    lblCurrentFile->setGeometry(layout::kStatusLine);
    QFont statusFont = platform::ui::skin::captionFont(9, false);
    statusFont.setPixelSize(12);
    lblCurrentFile->setFont(statusFont);
    QPalette ink = lblCurrentFile->palette();
    ink.setColor(QPalette::WindowText, platform::ui::skin::colour(platform::ui::skin::Colour::Ink));
    lblCurrentFile->setPalette(ink);

    picFiles = progressBar(QStringLiteral("picFiles"), layout::kFilesBar, this);
    picProgress = progressBar(QStringLiteral("picProgress"), layout::kProgressBar, this);

    // The buttons are drawn in the backgrounds; the labels take their clicks.
    lblStart = new platform::ui::ClickableLabel(QStringLiteral("lblStart"), this);
    lblStart->setGeometry(layout::kStart);
    connect(lblStart, &platform::ui::ClickableLabel::clicked, this, &CD_frmDataProcessor::lblStart_Click);
    lblExit = new platform::ui::ClickableLabel(QStringLiteral("lblExit"), this);
    lblExit->setGeometry(layout::kExit);
    connect(lblExit, &platform::ui::ClickableLabel::clicked, this, &CD_frmDataProcessor::lblExit_Click);

    tmrMain = new QTimer(this);
    tmrMain->setObjectName(QStringLiteral("tmrMain"));
    // One shot with no delay: the run begins as soon as the event loop is reached again, and once
    // for each start.
    tmrMain->setSingleShot(true);
    tmrMain->setInterval(0);
    connect(tmrMain, &QTimer::timeout, this, &CD_frmDataProcessor::tmrMain_Timer);

    showSettings();
}

CD_frmDataProcessor::~CD_frmDataProcessor() = default;

CD_frmDataProcessor& CD_frmDataProcessor::instance()
{
    return platform::ui::formInstanceOf<CD_frmDataProcessor>(kFormName);
}

DataProcessorHooks CD_frmDataProcessor::engineHooks()
{
    // The lambdas hold a bare `this`. The form owns the engine that receives them, so the engine
    // goes when the form does.
    DataProcessorHooks hooks;
    hooks.exception = [](const QString& message) { CD_frmExceptionHandler::EXCEPTION_Add(message); };
    // Events are let in after the bar has moved, so the new width can be painted. Any slot of this
    // form may run at this point, while the engine is still on the call stack.
    hooks.filesComplete = [this](int current, int total) {
        Files_Complete(current, total);
        letEventsRun();
    };
    hooks.percentageComplete = [this](qint64 current, qint64 total) {
        Percentage_Complete(current, total);
        letEventsRun();
    };
    // No events are passed here; the new text is painted when they are next let in.
    hooks.statusChanged = [this](const QString& text) { lblCurrentFile->setText(text); };
    hooks.platformMessageBox = &showPlatformError;
    return hooks;
}

void CD_frmDataProcessor::Invoke(bool silent)
{
    guarded(kModule, "Invoke", [&] {
        // A second call during a run must not go on: replacing m_engine below would destroy the
        // engine whose run is still on the call stack.
        if (isLoaded() && importRunning())
            return;
        routeStoreNotices();
        Load(); // the only enabled form from here on
        m_engine = std::make_unique<DataProcessorEngine>(engineHooks());
        // One entry stands in place 0, which runOptions leaves out, so the list holds no symbols
        // until Start fills it.
        m_prioritySymbols = QStringList{QString()};
        m_closeWhenRunEnds = false;
        const auto& options = modSettings::record().UserSettings.DataProcessor;
        chkUsePrioritySymbols->setChecked(options.UsePSymbols);
        chkPriceInCents->setChecked(options.PriceInCents);
        // This must come after the new engine is in place: if the box was still ticked from the
        // last time, unticking it sends the change to m_engine.
        chkCloseAfterFileCompletes->setChecked(false);
        showSettings();
        buildQueue();
        // A silent call shows the window only when there is something to import. This is known
        // only now, because the queue has just been built.
        if (silent && m_engine->fileQueue().isEmpty()) {
            Unload();
            return;
        }
        centreOnScreen();
        Show();
    });
}

void CD_frmDataProcessor::buildQueue()
{
    lblCurrentFile->clear();
    CD_frmWorking& working = CD_frmWorking::instance();
    working.Invoke(this);
    // Gives the working window a chance to paint before openIncoming keeps this thread busy.
    letEventsRun();
    m_engine->openIncoming();
    working.Unload(); // hands the enabled state back to this window
}

// Undoes showRunning and enables again what Start and closeAfterRun disabled. The form is used for
// several openings, so Invoke calls this each time and not only the constructor.
void CD_frmDataProcessor::showSettings()
{
    setPicture(data_processor_pictures::picture(QStringLiteral("DATAPROCESSOR_SETTINGS")));
    for (QWidget* control : Controls{chkPriceInCents, chkUsePrioritySymbols, lblStart})
        control->show();
    for (QWidget* control : Controls{picFiles, picProgress, chkCloseAfterFileCompletes})
        control->hide();
    chkPriceInCents->setEnabled(true);
    chkUsePrioritySymbols->setEnabled(true);
    chkCloseAfterFileCompletes->setEnabled(true);
    picFiles->resize(0, picFiles->height());
    picProgress->resize(0, picProgress->height());
    // The status line tells, on the plain ground, when there is nothing to import.
    lblCurrentFile->setContentsMargins(0, 0, 0, 0);
    lblCurrentFile->show();
}

void CD_frmDataProcessor::showRunning()
{
    chkPriceInCents->hide();
    chkUsePrioritySymbols->hide();
    for (QWidget* control : Controls{lblCurrentFile, picFiles, picProgress, chkCloseAfterFileCompletes})
        control->show();
    setPicture(data_processor_pictures::picture(QStringLiteral("DATAPROCESSOR_MAIN")));
    lblCurrentFile->setContentsMargins(5, 0, 5, 0); // inside its field
    // The button itself is part of the background, so hiding the label is what takes its clicks
    // away. It comes back only through showSettings, which the end of a run does not call: another
    // import needs a new Invoke.
    lblStart->hide();
}

void CD_frmDataProcessor::Percentage_Complete(qint64 current, qint64 total)
{
    guarded(kModule, "Percentage_Complete", [&] {
        picProgress->resize(barWidth(static_cast<double>(current), static_cast<double>(total)),
                            picProgress->height());
    });
}

void CD_frmDataProcessor::Files_Complete(int current, int total)
{
    guarded(kModule, "Files_Complete",
            [&] { picFiles->resize(barWidth(current, total), picFiles->height()); });
}

void CD_frmDataProcessor::lblStart_Click()
{
    guarded(kModule, "lblStart_Click", [&] {
        showRunning();
        auto& settings = modSettings::record().UserSettings;
        settings.DataProcessor.UsePSymbols = chkUsePrioritySymbols->isChecked();
        settings.DataProcessor.PriceInCents = chkPriceInCents->isChecked();
        if (importRunning())
            return;
        m_prioritySymbols = modAlerts::configuredPrioritySymbols();
        // runOptions reads both boxes only when the timer fires, so they are locked from here on
        // to keep the run in step with the settings just noted.
        chkPriceInCents->setEnabled(false);
        chkUsePrioritySymbols->setEnabled(false);
        // The import is left to the timer so that this click handler has returned before the long
        // run begins.
        tmrMain->start();
    });
}

ImportRunOptions CD_frmDataProcessor::runOptions() const
{
    ImportRunOptions options;
    options.priceInCents = chkPriceInCents->isChecked();
    options.usePrioritySymbols = chkUsePrioritySymbols->isChecked();
    // Symbols count from 1, so entry 0 is dropped; a list with that entry alone gives no priority
    // symbols.
    options.prioritySymbols = m_prioritySymbols.mid(1);
    return options;
}

// Carries the whole run and what follows it. Each step is wrapped on its own, not all of them
// together, so that an error in the import does not take the exception list and the closing of the
// window with it.
void CD_frmDataProcessor::tmrMain_Timer()
{
    const LongWork work(QStringLiteral("The session ended during the import: the files it had not imported wait "
                                       "in the incoming folder for the next import."));
    // The run the user's Start set going, with its alert check: what it
    // cannot use is told at every import.
    const ToldAtAction toldAtImport;
    passingOverErrors([&] { tmrMain->stop(); });
    // Returns only when the import has ended. Clicks are handled inside this call through the
    // progress hooks, so m_closeWhenRunEnds may have been set by the time the code below reads it.
    passingOverErrors([&] { m_engine->run(runOptions(), dateFromOle(currentDateTime())); });
    // The program ends: the run stopped after its file in hand, and no one
    // is left to read the list or answer the window's questions.
    if (endingRequested()) {
        passingOverErrors([&] { Unload(); });
        return;
    }
    passingOverErrors([] { CD_frmExceptionHandler::EXCEPTION_Display(); });
    if (m_closeWhenRunEnds)
        passingOverErrors([&] { closeWindow(); });
}

void CD_frmDataProcessor::lblExit_Click()
{
    guarded(kModule, "lblExit_Click", [&] {
        if (m_closeWhenRunEnds)
            return; // confirmed already; the window closes when the run has stopped
        if (m_engine->exitNeedsConfirmation()
            && CD_frmMsgbox::VD_Msgbox(QStringLiteral("Are you sure you want to exit the Data Processor?"),
                                       CD_frmMsgbox::YesNo, QStringLiteral("Confirm exit"))
                   == CD_frmMsgbox::No)
            return;
        // During a run this click is handled inside a progress hook, with the engine further down
        // the call stack. The window can then only ask for the stop; tmrMain_Timer closes it after
        // the engine has returned.
        if (importRunning())
            closeAfterRun();
        else
            closeWindow();
    });
}

// Asks for the stop through the check box: ticking it fires the toggled signal, which tells the
// engine to stop after the current file. If the user had ticked it before, no signal comes, but
// the engine has already been told. The box is then disabled so that the request cannot be taken
// back.
void CD_frmDataProcessor::closeAfterRun()
{
    m_closeWhenRunEnds = true;
    chkCloseAfterFileCompletes->setChecked(true);
    chkCloseAfterFileCompletes->setEnabled(false);
}

void CD_frmDataProcessor::closeWindow()
{
    // A start that is still waiting in the timer must not begin a run once the window is closed.
    tmrMain->stop();
    CD_frmExceptionHandler::EXCEPTION_Display();
    // Taken before Unload, so that the answer does not depend on what unloading does to the form
    // and its engine.
    const bool importDone = m_engine->importDone();
    // Unloading can be refused, as Form_QueryUnload does during a run; the window then stays and
    // the price views are not refreshed.
    if (!Unload())
        return;
    refreshPriceDataViews(importDone, PriceDataViews::program());
}

void CD_frmDataProcessor::Form_QueryUnload(bool& cancel)
{
    // The run must not go on against a closed window: it stops after the
    // current file, and the window closes then. The program's end waits
    // for it too.
    if (importRunning()) {
        // Unlike Exit, this way asks no question. The refusal holds only for this attempt:
        // closeWindow tries again from tmrMain_Timer.
        cancel = true;
        closeAfterRun();
    }
}

void CD_frmDataProcessor::Form_KeyUp(int keyCode, int shift)
{
    guarded(kModule, "Form_KeyUp", [&] { DialogForm::Form_KeyUp(keyCode, shift); });
}

void CD_frmDataProcessor::Form_MouseDown(int button, int shift, int x, int y)
{
    guarded(kModule, "Form_MouseDown", [&] { DialogForm::Form_MouseDown(button, shift, x, y); });
}

} // namespace vd
