// The portfolio window: its panes and controls, its load and set-up, the six
// choice controls and what the settings read of them. The layouts are in
// VIEW_frmPortfolio_layout.cpp, the grid events and buttons in
// VIEW_frmPortfolio_events.cpp.
#include "vd/portfolio_view/VIEW_frmPortfolio.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/twips.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modSettings.h"
#include "vd/core/window_hooks.h"
#include "vd/portfolio/holdings_columns.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_display/portfolio_display.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmBuy.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmExercise.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmModifyHoldings.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmPortfolioDetails.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmSell.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmTransactionInfo.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmUpdateBalance.h"
#include "vd/portfolio_view/chart_entries.h"
#include "vd/portfolio_view/modPieChart.h"
#include "vd/portfolio_view/modPortfolioCharting.h"
#include "vd/portfolio_view/pane_geometry.h"
#include "vd/portfolio_view/portfolio_view_pictures.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/modFonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace vd {

namespace {

// Builds the portfolio window and connects it to the portfolio engine. The constructor creates the
// panes, controls and chart objects and collects the ones the engine needs in m_surface. Loading
// registers that surface, installs the window hooks, restores the saved choices and then displays
// a portfolio, and from there the engine writes to the controls directly. A changed choice runs a
// handler that has the history or a chart rebuilt from the current combo indexes, unless the
// splash window is up. The destructor takes back the surface and the hooks, both of which refer to
// this object.
const QString kFormName = QStringLiteral("VIEW_frmPortfolio");
constexpr char kModule[] = "VIEW_frmPortfolio";

namespace size = portfolio_view::ControlSize;
using platform::grid::Grid;
using platform::ui::ClickableLabel;

// The captions of the two total labels end in eight blanks.
const QString kValueCaption = QStringLiteral("Current Value:        ");
const QString kCashCaption = QStringLiteral("Current Cash:        ");

// The control sizes are kept in twips, while Qt's resize wants pixels.
int pixels(double twips) { return platform::ui::twipsToPixels(twips); }

QWidget* addPane(QWidget* window, const char* name)
{
    // The window is the pane's Qt parent and deletes it, as each pane does with its own controls.
    auto* pane = new QWidget(window);
    pane->setObjectName(QString::fromLatin1(name));
    // The pane covers the window's surface; only the frame around it shows.
    pane->setAutoFillBackground(true);
    // An explicit hide keeps the pane hidden when the window itself is shown; otherwise Qt would
    // show it along with its parent.
    pane->hide();
    return pane;
}

QLabel* addLabel(QWidget* pane, const char* name, const QString& caption = QString())
{
    auto* label = new QLabel(caption, pane);
    // Portfolio names go into these labels. Qt would otherwise guess the format and could render a
    // name that looks like rich text instead of showing it as typed.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    // Only the height is fixed here; the width stays as Qt made it.
    label->resize(label->width(), pixels(size::kLabelHeight));
    return label;
}

int gridAlignment(portfolio_view::HeaderAlign align)
{
    switch (align) {
    case portfolio_view::HeaderAlign::Left: return platform::grid::kHeaderLeft;
    case portfolio_view::HeaderAlign::Right: return platform::grid::kHeaderRight;
    case portfolio_view::HeaderAlign::Centre: return platform::grid::kHeaderCentre;
    }
    // Reached only by a value outside the three alignments, which is treated as left.
    return platform::grid::kHeaderLeft;
}

// Both grids: white, black text, a border.
void styleGrid(Grid& grid)
{
    grid.setBackColor(Qt::white);
    grid.setForeColor(Qt::black);
}

} // namespace

// The services the running program uses: each entry opens the real dialog. The window calls
// dialogs through this table, so a caller of the constructor can pass other functions in their
// place.
VIEW_frmPortfolio::Services VIEW_frmPortfolio::Services::program()
{
    Services services;
    // Assigns only the SymbolServices base part of the object; the dialog entries belong to the
    // derived part and are filled in one by one below.
    static_cast<SymbolServices&>(services) = SymbolServices::program();
    services.openBuy = [](std::int16_t portfolio, const QString& symbol) { PORTFOLIO_frmBuy::Invoke(portfolio, symbol); };
    services.openSell = [](const QString& symbol) { PORTFOLIO_frmSell::Invoke(symbol); };
    services.openExercise = [](const QString& symbol) { PORTFOLIO_frmExercise::Invoke(symbol); };
    services.openUpdateBalance = [](const QString& symbol) { PORTFOLIO_frmUpdateBalance::Invoke(symbol); };
    services.openModifyHoldings = [] { PORTFOLIO_frmModifyHoldings::Invoke(); };
    services.openPortfolioDetails = [](bool notesPage) {
        // The dialog takes a 16-bit number for the page: -1 asks for the notes page, 0 does not.
        PORTFOLIO_frmPortfolioDetails::Invoke(static_cast<std::int16_t>(notesPage ? -1 : 0));
    };
    services.openTransactionDetails = [](std::int16_t first, std::int16_t second) {
        PORTFOLIO_frmTransactionInfo::INVOKE_TransactionDetails(first, second);
    };
    return services;
}

VIEW_frmPortfolio::VIEW_frmPortfolio(Services services)
    : Form(kFormName, Placement::Hosted)
    , m_services(std::move(services))
{
    // These calls only build and connect. No saved choice is applied until SETUP_PortfolioView
    // runs, so no choice handler fires during construction.
    createHoldingsPane();
    createHistoryPane();
    createChartPanes();
}

VIEW_frmPortfolio::~VIEW_frmPortfolio()
{
    // Withdraws the surface only while it is still this window's own, so one registered later by
    // somebody else stays. Left registered, m_surface would be a dangling pointer for the engine.
    if (portfolioSurface() == &m_surface)
        registerPortfolioSurface(nullptr);
    // The hooks capture this window and must not outlive it. The flag keeps a window that was
    // never loaded from clearing hooks it did not install.
    if (m_installedHooks) {
        windowHooks().portfolioChoices = nullptr;
        windowHooks().informationStored = nullptr;
        windowHooks().portfolioLayoutAgain = nullptr;
    }
}

void VIEW_frmPortfolio::createHoldingsPane()
{
    PortfolioSurface& s = m_surface;
    // PV has to come first: the grid, the labels and every button made by addButton are its
    // children.
    s.PV = addPane(this, "PV");
    s.lstPV = new Grid(QStringLiteral("lstPV"), s.PV);
    s.lblPortfolioName = addLabel(s.PV, "lblPortfolioName");
    s.lblPortfolioName->setFont(modFonts::Font_Arial9Bold());
    // The name spans the top row behind the small buttons; centred, it stays readable.
    s.lblPortfolioName->setAlignment(Qt::AlignCenter);
    lblValueLabel = addLabel(s.PV, "lblValueLabel", kValueCaption);
    s.lblCurrentValue = addLabel(s.PV, "lblCurrentValue");
    lblCashLabel = addLabel(s.PV, "lblCashLabel", kCashCaption);
    s.lblCashBalance = addLabel(s.PV, "lblCashBalance");
    for (QLabel* caption : {lblValueLabel, lblCashLabel})
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The alerts picture has neither a tool tip nor an entry in the click table below, and it
    // starts hidden.
    s.picAlerts = addButton("picAlerts", "PORTFOLIO_ALERTS", nullptr);
    s.picAlerts->hide();
    s.picBuy = addButton("picBuy", "PORTFOLIO_BUY", "buy selected symbol");
    s.picSell = addButton("picSell", "PORTFOLIO_SELL", "sell selected symbol");
    s.picDividend = addButton("picDividend", "PORTFOLIO_DIVIDEND", "add dividend to selected symbol");
    s.picInstalment = addButton("picInstalment", "PORTFOLIO_INSTALMENT", "add installment to selected symbol");
    s.picContribute = addButton("picContribute", "PORTFOLIO_CONTRIBUTE", "add contribution to the selected symbol");
    s.picExercise = addButton("picExercise", "PORTFOLIO_EXERCISE", "exercise selected symbol");
    s.picOBalance =
        addButton("picOBalance", "PORTFOLIO_OBALANCE", "update the outstanding balance of the selected symbol");
    // These seven buttons act on the selected holding and start hidden. The four created after
    // them do not depend on a selection and are not hidden.
    for (QWidget* button : {s.picBuy, s.picSell, s.picDividend, s.picInstalment, s.picContribute, s.picExercise,
                            s.picOBalance})
        button->hide();
    picPortfolioDetails = addButton("picPortfolioDetails", "PORTFOLIO_DETAILS", "view portfolio details");
    picPortfolioNotes = addButton("picPortfolioNotes", "PORTFOLIO_NOTES", "view portfolio notes");
    picModifyHoldings = addButton("picModifyHoldings", "PORTFOLIO_MODIFYHOLDINGS", "modify holdings");
    picColumnControl = addButton("picColumnControl", "PORTFOLIO_COLUMNCONTROL", "column arrangement");

    // Pairs each button with its handler. A new button needs an entry here, or clicking it does
    // nothing.
    const std::vector<std::pair<QWidget*, void (VIEW_frmPortfolio::*)()>> clicks = {
        {s.picBuy, &VIEW_frmPortfolio::picBuy_Click},
        {s.picSell, &VIEW_frmPortfolio::picSell_Click},
        {s.picDividend, &VIEW_frmPortfolio::picDividend_Click},
        {s.picInstalment, &VIEW_frmPortfolio::picInstalment_Click},
        {s.picContribute, &VIEW_frmPortfolio::picContribute_Click},
        {s.picExercise, &VIEW_frmPortfolio::picExercise_Click},
        {s.picOBalance, &VIEW_frmPortfolio::picOBalance_Click},
        {picPortfolioDetails, &VIEW_frmPortfolio::picPortfolioDetails_Click},
        {picPortfolioNotes, &VIEW_frmPortfolio::picPortfolioNotes_Click},
        {picModifyHoldings, &VIEW_frmPortfolio::picModifyHoldings_Click},
        {picColumnControl, &VIEW_frmPortfolio::picColumnControl_Click},
    };
    // The surface holds the buttons as plain QWidget pointers. The downcast is valid because every
    // button in the table came from addButton, which creates a ClickableLabel; a widget of another
    // class must not be listed.
    for (const auto& [button, handler] : clicks)
        connect(static_cast<ClickableLabel*>(button), &ClickableLabel::clicked, this, handler);

    Grid* grid = s.lstPV;
    styleGrid(*grid);
    grid->setHighlightColors(Qt::blue, Qt::white);
    connect(grid, &Grid::ColumnClick, this, [this](int column) { lstPV_ColumnClick(column); });
    connect(grid, &Grid::DblClick, this, [this](int row, int column) { lstPV_DblClick(row, column); });
    // The handler needs none of the four mouse arguments, so the lambda drops them.
    connect(grid, &Grid::MouseUp, this, [this](int, int, int, int) { lstPV_MouseUp(); });
    connect(grid, &Grid::SelectionChange, this, [this](int row, int column) { lstPV_SelectionChange(row, column); });
}

// Creates a picture button on the holdings pane, so PV must exist already. The name becomes the
// control's name, and a null toolTip means no tool tip.
ClickableLabel* VIEW_frmPortfolio::addButton(const char* name, const char* picture, const char* toolTip)
{
    auto* button = new ClickableLabel(QString::fromLatin1(name), m_surface.PV);
    const QPixmap pixmap = portfolio_view_pictures::picture(QString::fromLatin1(picture));
    button->setPicture(pixmap);
    // The button is exactly as large as its picture, so changing a picture also changes the space
    // it takes.
    button->resize(pixmap.size());
    if (toolTip)
        button->setToolTip(QString::fromLatin1(toolTip));
    return button;
}

QComboBox* VIEW_frmPortfolio::addCombo(QWidget* pane, const char* name, const QStringList& items, double width)
{
    auto* combo = new QComboBox(pane);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    // Adding items to an empty combo box makes Qt select the first one. Going back to -1 means
    // nothing is chosen yet, and it lets a restored index 0 count as a change and raise its
    // handler. The callers connect their handlers afterwards, so neither step here triggers one.
    combo->setCurrentIndex(-1);
    combo->setFont(modFonts::Font_Arial8());
    // The width is given in twips like the height constant, and both are converted here.
    combo->resize(pixels(width), pixels(size::kComboHeight));
    return combo;
}

void VIEW_frmPortfolio::createHistoryPane()
{
    PortfolioSurface& s = m_surface;
    s.PS = addPane(this, "PS");
    s.lstTransHistory = new Grid(QStringLiteral("lstTransHistory"), s.PS);
    styleGrid(*s.lstTransHistory);
    // The grid's two columns, Main and Details, are added by each history rebuild, so none are set
    // up here.
    s.lstTransHistory->setHeaderVisible(false);
    connect(s.lstTransHistory, &Grid::DblClick, this,
            [this](int row, int column) { lstTransHistory_DblClick(row, column); });
    // The position of each item is the view number passed to Update_TransHistoryAuto: 0 by date, 1
    // by symbol, 2 by type. The index is also what gets saved, so reordering the items would
    // change the meaning of stored settings.
    s.cmbTransView = addCombo(s.PS, "cmbTransView",
                              {QStringLiteral("Sort  By Date"), QStringLiteral("Sort  By Symbol"),
                               QStringLiteral("Sort  By Type")},
                              size::kComboWidth);
    // Update_TransactionHistory reads these positions as 0 current only, 1 both and 2 prior only,
    // so the order must stay as it is.
    s.cmbTransHistoryMode = addCombo(s.PS, "cmbTransHistoryMode",
                                     {QStringLiteral("Current Holdings"), QStringLiteral("All Holdings"),
                                      QStringLiteral("Prior Holdings")},
                                     size::kComboWidth);
    s.chkShowCashTransactions = new QCheckBox(QStringLiteral("Show Cash Transactions"), s.PS);
    s.chkShowCashTransactions->setObjectName(QStringLiteral("chkShowCashTransactions"));
    s.chkShowCashTransactions->setFont(modFonts::Font_Arial8());
    s.chkShowCashTransactions->resize(pixels(size::kCashCheckWidth), pixels(size::kCashCheckHeight));
    // Setting a choice raises its click event, as a click by the user does.
    connect(s.cmbTransView, &QComboBox::currentIndexChanged, this, [this] { cmbTransView_Click(); });
    connect(s.cmbTransHistoryMode, &QComboBox::currentIndexChanged, this, [this] { cmbTransHistoryMode_Click(); });
    connect(s.chkShowCashTransactions, &QCheckBox::stateChanged, this, [this] { chkShowCashTransactions_Click(); });
}

void VIEW_frmPortfolio::createChartPanes()
{
    PortfolioSurface& s = m_surface;
    s.PPContainer = addPane(this, "PPContainer");
    m_PP = new platform::chart::ChartControl(s.PPContainer);
    m_PP->setObjectName(QStringLiteral("PP"));
    // The engine sees the chart as a plain widget; m_PP keeps the full type for the model and
    // mouse events used below.
    s.PP = m_PP;
    s.cmbPortfolioChartView = addCombo(s.PPContainer, "cmbPortfolioChartView",
                                       {QStringLiteral("Current"), QStringLiteral("All"), QStringLiteral("Prior")},
                                       size::kComboWidth);
    s.cmbPortfolioChartMode = addCombo(s.PPContainer, "cmbPortfolioChartMode",
                                       {QStringLiteral("Holdings"), QStringLiteral("Winners"), QStringLiteral("Losers")},
                                       size::kComboWidth);
    connect(m_PP, &platform::chart::ChartControl::mouseMove, this,
            [this](int, int, int x, int y) { PP_MouseMove(x, y); });
    // Connected before m_performance exists. That works because no combo index changes between
    // here and its creation, so the handlers cannot run early.
    connect(s.cmbPortfolioChartView, &QComboBox::currentIndexChanged, this, [this] { cmbPortfolioChartView_Click(); });
    connect(s.cmbPortfolioChartMode, &QComboBox::currentIndexChanged, this, [this] { cmbPortfolioChartMode_Click(); });

    s.PCContainer = addPane(this, "PCContainer");
    m_PC = new platform::chart::ChartControl(s.PCContainer);
    m_PC->setObjectName(QStringLiteral("PC"));
    // The positions are the pie view numbers 0 value, 1 units and 2 cost that
    // Update_PortfolioPieChartView takes.
    s.cmbPieChartView = addCombo(s.PCContainer, "cmbPieChartView",
                                 {QStringLiteral("View By Value"), QStringLiteral("View By Number of Units"),
                                  QStringLiteral("View By Holding Cost")},
                                 size::kWideComboWidth);
    connect(s.cmbPieChartView, &QComboBox::currentIndexChanged, this, [this] { cmbPieChartView_Click(); });

    // Both chart objects work on the models of the controls created above, so the controls must
    // exist first; connectChartEntries in turn needs both objects.
    m_performance = std::make_unique<modPortfolioCharting>(m_PP->model());
    m_pie = std::make_unique<modPieChart>(m_PC->model());
    connectChartEntries(m_surface, *m_performance, *m_pie);
}

void VIEW_frmPortfolio::registerForm()
{
    platform::ui::registerFormClass<VIEW_frmPortfolio>(kFormName);
}

VIEW_frmPortfolio& VIEW_frmPortfolio::instance()
{
    // Load is called on each request, before the caller gets the window.
    auto& view = platform::ui::formInstanceOf<VIEW_frmPortfolio>(kFormName);
    view.Load();
    return view;
}

VIEW_frmPortfolio* VIEW_frmPortfolio::existing()
{
    // Gives a pointer instead of a reference and does not call Load, for callers that want the
    // window only if it is already there.
    return platform::ui::existingFormOf<VIEW_frmPortfolio>(kFormName);
}

void VIEW_frmPortfolio::Form_Load()
{
    guarded(kModule, "Form_Load", [&] {
        // The engine fills this window from here on.
        registerPortfolioSurface(&m_surface);
        // Done before the choices are restored, so the hooks are in place when the controls first
        // change.
        installWindowHooks();
        SETUP_PortfolioView();
        // While the splash window is up, the handlers raised by restoring the choices do nothing,
        // so the history is filled here explicitly.
        modPortfolio::Update_TransactionHistory();
        UTIL_modForm::FORMS_FitView(*this);
        Layout(modSettings::record().Portfolio.DefaultLayout, true);
        const QString saved = modSettings::record().Portfolio.DefaultPortfolio.trimmed();
        // The saved portfolio is displayed if it still exists, otherwise the first real one.
        // Portfolios count from 1 and entry 0 stands for none, so a list of size 1 displays
        // nothing.
        if (modPortfolio::PORTFOLIO_Exists(saved))
            modPortfolio::PORTFOLIO_Display(saved);
        else if (portfolios().PortfolioList.size() > 1)
            modPortfolio::PORTFOLIO_Display(portfolios().PortfolioList[1].Name.trimmed());
    });
}

void VIEW_frmPortfolio::SETUP_PortfolioView()
{
    guarded(kModule, "SETUP_PortfolioView", [&] {
        PortfolioSurface& s = m_surface;
        s.lstPV->setFont(modFonts::Font_Arial8());
        platform::ui::placeTwips(*s.PV, portfolio_view::kPaneGap, portfolio_view::kPaneGap, 0, 0);
        m_PP->move(0, 0);
        m_PC->move(0, 0);
        // The chart area is anchored at the chart's top-left corner; Resize_PP sizes it.
        m_pie->SetUp_PieChart();
        // Both grids draw their icons from the same shared list; it is set before the holdings
        // columns, whose headers refer to icons by number.
        s.lstTransHistory->setImageList(&platform::grid::sharedImageList());
        s.lstPV->setImageList(&platform::grid::sharedImageList());
        addHoldingsColumns();
        // Last on purpose: each choice that changes raises its handler, and with no splash window
        // up that handler fills grids and charts which must be ready by then.
        restoreChoices();
    });
}

void VIEW_frmPortfolio::addHoldingsColumns()
{
    // Grid columns count from 1, and their order follows kKeys.
    for (int column = 1; column <= static_cast<int>(holdings_columns::kKeys.size()); ++column) {
        const portfolio_view::HoldingsHeader header = portfolio_view::holdingsHeader(column);
        // In the header table icon 0 means a text column, while the grid expects -1 for no icon: 0
        // is passed as -1, 5 as 5.
        m_surface.lstPV->AddColumn(header.key, header.caption, gridAlignment(header.align),
                                   header.icon == 0 ? -1 : header.icon);
        // Only text columns are fitted to their typical text; icon columns keep the width
        // AddColumn gave them.
        if (header.icon == 0)
            m_surface.lstPV->FitColumnWidth(column, header.typical, column == 1);
    }
}

void VIEW_frmPortfolio::restoreChoices()
{
    const auto& saved = modSettings::record().Portfolio;
    PortfolioSurface& s = m_surface;
    // The history mode is still -1 at this point, so the rebuild this may raise returns early and
    // leaves the grid alone. The next line, which sets the mode, is the first that can fill it.
    s.cmbTransView->setCurrentIndex(saved.DefaultTransactionView);
    s.cmbTransHistoryMode->setCurrentIndex(saved.DefaultTransactionMode);
    s.cmbPortfolioChartView->setCurrentIndex(saved.DefaultPortfolioChartView);
    s.cmbPortfolioChartMode->setCurrentIndex(saved.DefaultPortfolioChartMode);
    s.cmbPieChartView->setCurrentIndex(saved.DefaultPieChartView);
    // The setting is a number and only 1 ticks the box; the portfolioChoices hook writes it back
    // as 1 or 0.
    s.chkShowCashTransactions->setChecked(saved.DefaultShowCashTransactions == 1);
}

// The settings writer reads the choices back from the controls, and the
// information wizard reports what it has stored.
void VIEW_frmPortfolio::installWindowHooks()
{
    // Tells the destructor that the hooks below, which all capture this window, are its own to
    // clear.
    m_installedHooks = true;
    windowHooks().portfolioChoices = [this] {
        const PortfolioSurface& s = m_surface;
        // An index of -1, for nothing chosen, survives the narrowing and is reported as it is.
        const auto index = [](const QComboBox* combo) { return static_cast<std::int16_t>(combo->currentIndex()); };
        // The values are matched to the fields by position, so this order must follow the
        // declaration of PortfolioViewChoices.
        return PortfolioViewChoices{index(s.cmbTransView),          index(s.cmbTransHistoryMode),
                                    index(s.cmbPortfolioChartView), index(s.cmbPortfolioChartMode),
                                    index(s.cmbPieChartView),
                                    static_cast<std::int16_t>(s.chkShowCashTransactions->isChecked() ? 1 : 0)};
    };
    // The buttons follow information stored for the selected holding.
    windowHooks().informationStored = [this](const QString& symbol) {
        // Row 0 means no selection. Column 1 holds the symbol; when it matches, the selection
        // handler runs again as if the row had just been chosen. News about any other symbol is
        // ignored.
        const int row = m_surface.lstPV->SelectedRow();
        if (row != 0 && m_surface.lstPV->CellText(row, 1).trimmed() == symbol.trimmed())
            lstPV_SelectionChange(row, 1);
    };
    windowHooks().portfolioLayoutAgain = [this] { layoutAgain(); };
}

// --- Choice handlers: nothing while the splash window is up ---------------------------

void VIEW_frmPortfolio::cmbTransView_Click()
{
    // The handler passes nothing on, since the rebuild reads view, mode and check box afresh from
    // the controls. That is why all three history handlers are alike.
    guarded(kModule, "cmbTransView_Click", [] {
        if (!core().SplashDisplayed)
            modPortfolio::Update_TransactionHistory();
    });
}

void VIEW_frmPortfolio::cmbTransHistoryMode_Click()
{
    guarded(kModule, "cmbTransHistoryMode_Click", [] {
        if (!core().SplashDisplayed)
            modPortfolio::Update_TransactionHistory();
    });
}

void VIEW_frmPortfolio::chkShowCashTransactions_Click()
{
    guarded(kModule, "chkShowCashTransactions_Click", [] {
        if (!core().SplashDisplayed)
            modPortfolio::Update_TransactionHistory();
    });
}

void VIEW_frmPortfolio::cmbPortfolioChartView_Click()
{
    guarded(kModule, "cmbPortfolioChartView_Click", [&] {
        if (core().SplashDisplayed)
            return;
        // The chart depends on both combos, so either handler passes both indexes.
        m_performance->pChart_Update(m_surface.cmbPortfolioChartView->currentIndex(),
                                     m_surface.cmbPortfolioChartMode->currentIndex());
        // Shows the data errors collected so far once the chart has been rebuilt; the handler for
        // the chart mode does not.
        CD_frmExceptionHandler::EXCEPTION_Display();
    });
}

void VIEW_frmPortfolio::cmbPortfolioChartMode_Click()
{
    guarded(kModule, "cmbPortfolioChartMode_Click", [&] {
        if (!core().SplashDisplayed)
            m_performance->pChart_Update(m_surface.cmbPortfolioChartView->currentIndex(),
                                         m_surface.cmbPortfolioChartMode->currentIndex());
    });
}

void VIEW_frmPortfolio::cmbPieChartView_Click()
{
    // Only the sizes and labels of the existing slices change; choosing another view adds or
    // removes none.
    guarded(kModule, "cmbPieChartView_Click", [&] {
        if (!core().SplashDisplayed)
            modPortfolio::Update_PortfolioPieChartView(m_surface.cmbPieChartView->currentIndex());
    });
}

} // namespace vd
