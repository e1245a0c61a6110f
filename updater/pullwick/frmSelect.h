// The "Update Selection" window: the offered updates with their state
// icons, a group filter, the information page of the update clicked, and
// "Download Selected". It holds the transfer object and receives its events.
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/com/connection_point.h"
#include "platform/com/interfaces.h"
#include "platform/grid/image_list.h"
#include "platform/ui/form.h"

class QComboBox;
class QPushButton;

namespace platform::browser {
class WebBrowser;
}

namespace platform::grid {
class Grid;
}

namespace pullwick {

class frmSelect : public platform::ui::Form {
    Q_OBJECT
public:
    frmSelect();
    ~frmSelect() override;

    // The transfer object (Dravent's clsAsyncTransfer); its events come to
    // the two handlers below while it is held.
    platform::com::ComPtr<platform::com::IDispatch> AsyncDownloader;
    void setAsyncDownloader(platform::com::ComPtr<platform::com::IDispatch> transfer);
    // Patch downloads that have reported progress and not yet finished.
    int NumberOfFilesToDownload = 0;

    // Fills the window from the offered updates and shows it modally.
    void Invoke();
    // The filling alone: the filter items, one row per offered update and
    // the summary page.
    void fillFromUpdateList();

    void AsyncDownloader_FileReadProgress(const QString& key, int kind, platform::com::IDispatch* property,
                                          const QString& data);
    void AsyncDownloader_FileReadComplete(const QString& key, int kind, platform::com::IDispatch* property,
                                          const QString& data);

    // Event handlers (rows and columns from 1).
    void cmbSelect_Click();
    void lstUpdates_Click(int row, int column);
    void btnDownload_Click();

    QComboBox* cmbSelect = nullptr;
    platform::grid::Grid* lstUpdates = nullptr;
    // Shows the information page of the server, with scripts turned off.
    platform::browser::WebBrowser* webView = nullptr;
    QPushButton* btnDownload = nullptr;

    // The path of the page the window shows (it is written through the open
    // work folder).
    QString infoPagePath() const;

protected:
    void Form_Unload(bool& cancel) override;

private:
    void showPage(const QString& html);
    void receiveEvent(platform::com::DISPID event, const std::vector<platform::com::Variant>& arguments);

    platform::grid::ImageList m_icons;
    platform::com::EventConnection m_events;
};

} // namespace pullwick
