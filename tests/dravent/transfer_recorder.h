// Records the events a transfer control raises, so a test can wait for the
// completions it expects and then look at everything that was delivered.
#pragma once

#include "dravent/ctlAsyncTransfer.h"

#include <QList>
#include <QString>

struct TransferEvent {
    QString key;
    int type = 0;
    dravent::AsyncPropertyPtr property;
    QString data;
};

class TransferRecorder {
public:
    explicit TransferRecorder(dravent::ctlAsyncTransfer& control);

    // Pumps the event loop until `count` completions have arrived in all;
    // false when they have not within the time limit.
    bool waitForCompletions(int count, int timeoutMs = 30000) const;
    // Pumps the event loop for a while, so events that should not come can.
    void settle(int milliseconds = 300) const;

    // The completion of one key and kind, or nullptr.
    const TransferEvent* completionOf(const QString& key, int type) const;
    QList<TransferEvent> progressOf(const QString& key, int type) const;

    QList<TransferEvent> progress;
    QList<TransferEvent> completions;
};
