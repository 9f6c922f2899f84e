#pragma once

#include "render/ClassSetFiles.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

namespace vetrama {

// A class set made off the GUI thread (MakeClassSet in a thread of its
// own), so the window that asked for it keeps painting and answering while
// the variants are drawn, solved and laid out. Progress and the result
// come back as signals in the thread the job lives in; cancel() asks the
// work to stop at its next progress report, after which the disk is as it
// was (MakeClassSet writes all of its files or none).
//
// Destroying a job that runs cancels the work and waits for its thread.
class ClassSetJob final : public QObject
{
    Q_OBJECT

public:
    explicit ClassSetJob(QObject *parent = nullptr);
    ~ClassSetJob() override;

    // Starts making the set; false, and nothing started, while a set is
    // still being made. The options are copied for the work.
    bool start(const ClassSetParameters &parameters, const QString &folder,
               const ClassSetWriteOptions &options);
    // Asks the work to stop; finished() still comes, Cancelled unless the
    // work had already got past its last chance to stop.
    void cancel();
    // From start() until just before finished() is emitted.
    [[nodiscard]] bool isRunning() const { return m_thread != nullptr; }

signals:
    // done of total units, in order, all of them before finished().
    void progressed(int done, int total);
    void finished(const vetrama::ClassSetMade &made);

private:
    void threadEnded();

    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_cancelled{false};
    // Written by the work's thread, read after it has ended.
    ClassSetMade m_made;
};

} // namespace vetrama
