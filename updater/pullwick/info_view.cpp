// The information page in a rich-text browser: it renders the HTML of the
// page and never runs a script.
#include "updater/pullwick/info_view.h"

#include "vd/core/record_codec.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace pullwick {

namespace {

class TextInfoView final : public InfoView {
public:
    explicit TextInfoView(QWidget* parent)
        : InfoView(parent)
        , m_browser(new QTextBrowser(this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_browser);
        // Links inside a page lead nowhere: the page is information only.
        m_browser->setOpenLinks(false);
    }

    void Navigate(const QString& path) override
    {
        m_path = path;
        QFile file(path);
        m_browser->setHtml(file.open(QIODevice::ReadOnly) ? vd::fromCp1252(file.readAll()) : QString());
    }
    QString LocationPath() const override { return m_path; }

private:
    QTextBrowser* m_browser;
    QString m_path;
};

} // namespace

InfoView* createInfoView(QWidget* parent)
{
    auto* view = new TextInfoView(parent);
    view->setObjectName(QStringLiteral("webView"));
    return view;
}

} // namespace pullwick
