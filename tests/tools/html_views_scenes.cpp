// Scenes of the HTML views: the desktop page from the installed template with
// demo portfolios, the web view with its favourites pane, and the add (both
// kinds) and edit dialogs of the favourites.
#include "tests/tools/render_registry.h"
#include "tests/tools/browser_scene.h"

#include "platform/browser/web_browser.h"
#include "platform/grid/grid.h"
#include "vd/core/core_context.h"
#include "vd/core/installation.h"
#include "vd/core/installation_folders.h"
#include "vd/core/modSettings.h"
#include "vd/html_views/VIEW_frmDesktop.h"
#include "vd/html_views/VIEW_frmWeb.h"
#include "vd/html_views/WEB_frmAddURL.h"
#include "vd/html_views/WEB_frmEditURL.h"
#include "vd/html_views/favourite_entry.h"
#include "vd/html_views/html_views_context.h"
#include "vd/html_views/modBrowser.h"
#include "vd/html_views/modDesktop.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

using namespace vd;
using namespace vd::html_views;
using vd_tools::busyUntilLoaded;

// An installation of its own with the installed HTML folder copied in, and favourites.
const QTemporaryDir& sceneInstallation()
{
    // Being static, the folder outlives every scene, and its destructor removes it with its
    // contents when the program ends normally.
    static const QTemporaryDir folder;
    // The initialiser of this static runs on the first call only. Later scenes share the same
    // folder and favourites without copying them again.
    static const bool filled = [] {
        const QString stage = QStringLiteral(VD_RENDER_STAGE_DIR "/Data/HTML/");
        vd::setInstallationFolder(folder.path());
        core().HtmlPath = folders::pathOf(folders::kHtml);
        core().UrlPath = folders::pathOf(folders::kUrl);
        for (const QString& sub : {QStringLiteral("TEMPLATE_Desktop/"), QStringLiteral("IMAGES_Desktop/")}) {
            // QFile::copy creates no directories, so the target folder has to exist before the
            // loop over its files.
            QDir().mkpath(core().HtmlPath + sub);
            for (const QString& name : QDir(stage + sub).entryList(QDir::Files))
                QFile::copy(stage + sub + name, core().HtmlPath + sub + name);
        }
        QDir().mkpath(core().UrlPath);
        // The heading becomes the file name, and the encoded links are written one after another
        // with no separator added here. If the file can't be opened, nothing is written and the
        // scene goes on.
        const auto write = [](const QString& heading, const QList<FavouriteEntry>& links) {
            QFile file(core().UrlPath + heading + QStringLiteral(".vdu"));
            if (file.open(QIODevice::WriteOnly))
                for (const FavouriteEntry& link : links)
                    file.write(encodeFavourite(link));
        };
        // DemoSources::quickLinks reads this file back by name, so the heading here and the name
        // there must stay the same.
        write(QStringLiteral("Quick Links"), {{QStringLiteral("Example Markets"), QStringLiteral("https://www.example.com/markets")},
                                              {QStringLiteral("Example News"), QStringLiteral("https://www.example.com/news")}});
        write(QStringLiteral("Research"), {{QStringLiteral("Annual Reports"), QStringLiteral("https://www.example.org/reports")}});
        modSettings::record().UserSettings.General.DesktopTemplate = QStringLiteral("Default");
        modSettings::record().Browser.BrowserURLsOut = 1;
        return true;
    }();
    (void)filled;
    return folder;
}

// Demo lists for the desktop page.
struct DemoSources : DesktopSources {
    // A fixed day keeps the picture the same whenever the tool is run.
    QDate today() override { return {2026, 3, 9}; }
    QList<DesktopPortfolio> portfolios() override
    {
        // The third portfolio has a negative first amount, so the page also has a figure below
        // zero to show. Of the symbols held, only BHP gets default flags from alertFlags.
        return {{QStringLiteral("Long Term Shares"), 2450.10, 48210.55, {{QStringLiteral("BHP"), 200}, {QStringLiteral("CBA"), 50}}},
                {QStringLiteral("Trading Account"), 812.00, 9120.40, {{QStringLiteral("WES"), 30}}},
                {QStringLiteral("Super Fund"), -150.25, 120345.00, {{QStringLiteral("NAB"), 400}}}};
    }
    AlertFlags alertFlags(const QString& symbol) override
    {
        // The three cases of the flags are both set (CBA, NAB, ANZ), only the second set (WES),
        // and the defaults for any other symbol.
        if (symbol == QLatin1String("CBA") || symbol == QLatin1String("NAB") || symbol == QLatin1String("ANZ"))
            return {-1, -1};
        return symbol == QLatin1String("WES") ? AlertFlags{0, -1} : AlertFlags{};
    }
    std::optional<QList<FavouriteEntry>> quickLinks() override
    {
        // Works on the file written by sceneInstallation, which therefore has to run before the
        // page asks for its links.
        return readFavouriteFile(core().UrlPath + QStringLiteral("Quick Links.vdu"));
    }
    QStringList moduleNames() override { return {QStringLiteral("Vendrel Sample Module")}; }
    QStringList prioritySymbols() override
    {
        // ANZ is in this list but in no demo portfolio, so its flags matter here alone.
        return {QStringLiteral("BHP"), QStringLiteral("CBA"), QStringLiteral("NAB"), QStringLiteral("ANZ")};
    }
    QStringList reportNames() override
    {
        return {QStringLiteral("Trans History - Sorted by Symbol"), QStringLiteral("Trans History - Sorted by Type"),
                QStringLiteral("Trans History - Sorted by Date"), QStringLiteral("Portfolio Performance")};
    }
    QString notificationRows() override
    {
        // A ready-made table row. The image paths are relative and begin with IMAGES_Desktop, one
        // of the two folders that sceneInstallation copies.
        return QStringLiteral(
            "<tr><td><img src='IMAGES_Desktop/arrow_neutral.jpg' width='10' height='10' border='0'></td><td>There are "
            "<b>3</b> unprocessed price data file(s) in your incoming price data directory.</td><td><a "
            "href='#VD_MODULE|||Data Processor'><img src='IMAGES_Desktop/GoToNotification.gif' width='30' height='18' "
            "border='0'></a></td></tr>");
    }
};

// Marks `widget` busy until `browser` has loaded its page; the render tool
// waits for that before it grabs.
VIEW_frmWeb* loadedWebView()
{
    sceneInstallation();
    auto* view = new VIEW_frmWeb;
    // The context holds a plain pointer into this view, so the view must live as long as the
    // pointer is used. The dialog scenes keep it in a static variable.
    vd::htmlViews().FavouritesGrid = &view->lstURLs();
    view->resize(1000, 640);
    view->Load();
    // The size is set again after Load, so the layout calls below start from 1000 by 640 whatever
    // Load did to it.
    view->resize(1000, 640);
    view->Layout_Static();
    view->Layout(1);
    return view;
}

} // namespace

VD_RENDERABLE("VIEW_frmDesktop")
{
    sceneInstallation();
    // The demo lists are in place before the view is created and updated, so the page is filled
    // from them.
    vd::htmlViews().DesktopSources = std::make_unique<DemoSources>();
    auto* view = new VIEW_frmDesktop;
    view->resize(1000, 640);
    // The wait is set up before the update, so a page load started there is not missed.
    busyUntilLoaded(view, view->Desktop());
    view->DESKTOP_Update();
    view->Layout();
    return view;
}

VD_RENDERABLE("VIEW_frmWeb")
{
    VIEW_frmWeb* view = loadedWebView();
    view->lstUrls_DblClick(1, 1);
    view->addToHistory(QStringLiteral("https://www.example.com/"));
    // Set up before Navigate, for the same reason as in the desktop scene.
    busyUntilLoaded(view, view->Browser());
    // The page shown is a template from the copied folder, so the picture needs no network; the
    // web address above is only added to the history.
    view->Browser().Navigate(core().HtmlPath + QStringLiteral("TEMPLATE_Desktop/Compact.html"));
    return view;
}

VD_RENDERABLE("WEB_frmAddURL-link")
{
    // Made once and kept, since the dialog is returned alone while the favourites grid it may use
    // belongs to this view.
    static VIEW_frmWeb* web = loadedWebView();
    web->lstURLs().setSelectedRow(1);
    auto* dialog = new WEB_frmAddURL;
    dialog->prefill(QStringLiteral("Example Domain"), QStringLiteral("https://www.example.com/"));
    dialog->Load();
    return dialog;
}

VD_RENDERABLE("WEB_frmAddURL-heading")
{
    static VIEW_frmWeb* web = loadedWebView();
    (void)web;
    auto* dialog = new WEB_frmAddURL;
    dialog->Load();
    // The heading kind and the name are entered after Load, so they are applied on top of whatever
    // it puts into the fields.
    dialog->cmbType().setCurrentIndex(1);
    dialog->txtName().setText(QStringLiteral("Brokers"));
    return dialog;
}

VD_RENDERABLE("WEB_frmEditURL")
{
    static VIEW_frmWeb* web = loadedWebView();
    // The web view comes first, so the favourites list is in place when Edit_Entry is called with
    // its number.
    auto* dialog = new WEB_frmEditURL;
    dialog->Edit_Entry(2);
    (void)web;
    return dialog;
}
