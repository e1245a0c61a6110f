/*
 * Stores a control's progress and completion signals in two lists, in order of arrival. The
 * waiting methods run the event loop so that signals can be delivered, and the lookups then search
 * what was stored.
 */
#include "tests/dravent/transfer_recorder.h"

#include <QTest>

using dravent::AsyncPropertyPtr;
using dravent::ctlAsyncTransfer;

TransferRecorder::TransferRecorder(ctlAsyncTransfer& control)
{
    // Using the control as context ends the connection when it is destroyed.
    QObject::connect(&control, &ctlAsyncTransfer::FileReadProgress, &control,
                     [this](const QString& key, int type, const AsyncPropertyPtr& property, const QString& data) {
                         progress.append({key, type, property, data});
                     });
    QObject::connect(&control, &ctlAsyncTransfer::FileReadComplete, &control,
                     [this](const QString& key, int type, const AsyncPropertyPtr& property, const QString& data) {
                         completions.append({key, type, property, data});
                     });
}

bool TransferRecorder::waitForCompletions(int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return completions.size() >= count; }, timeoutMs);
}

void TransferRecorder::settle(int milliseconds) const
{
    QTest::qWait(milliseconds);
}

// Gives the first match when a key and kind completed more than once. The pointer leads into the
// list, so a later completion may invalidate it.
const TransferEvent* TransferRecorder::completionOf(const QString& key, int type) const
{
    for (const TransferEvent& event : completions) {
        if (event.key == key && event.type == type)
            return &event;
    }
    return nullptr;
}

QList<TransferEvent> TransferRecorder::progressOf(const QString& key, int type) const
{
    QList<TransferEvent> found;
    for (const TransferEvent& event : progress) {
        if (event.key == key && event.type == type)
            found.append(event);
    }
    return found;
}
