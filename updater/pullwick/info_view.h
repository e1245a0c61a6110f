// Where the selection window shows an update's information page. The page
// is HTML from the update server, so it is shown without running scripts.
#pragma once

#include <QString>
#include <QWidget>

namespace pullwick {

class InfoView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Shows the page stored in the file.
    virtual void Navigate(const QString& path) = 0;
    // The file shown last.
    virtual QString LocationPath() const = 0;
};

// The view the selection window uses (named "webView").
InfoView* createInfoView(QWidget* parent);

} // namespace pullwick
